/*
 * Shows the resource sheet as a table beside a panel of fields and lets the user edit it in either
 * place. An edit from a field, or from a box laid over a table cell, goes through m_editor into
 * the sheet; the row and the panel are then read back from the sheet, and a committed change is
 * announced with undoStepCommitted and resourcesChanged. Rows and sheet positions differ when the
 * sheet has empty entries, so rows are translated with positionOf before the sheet is touched.
 * m_editRow and m_editColumn hold the open cell edit, and -1 in them turns late signals from the
 * boxes into no-ops. Adding, deleting, closing and changing the currency first hand in the open
 * cell edit.
 */
#include "resourcedialog.h"

#include "commandmessage.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "imagepath.h"
#include "plaintooltip.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablewidget.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlversion.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// Scales a length by the display factor and cuts off the fraction: with a factor of 1.25, px(23)
// is 28.75 and becomes 28.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

const char kPopupStyle[] = "QComboBox QAbstractItemView{outline:0px;}";

const char kTableStyle[] =
    "QTableWidget { border: none; outline: 0; }"
    "QTableWidget::item { border-left: none; border-top: none; }"
    "QTableWidget::item:hover { background: #d8e1f2; color: #3c3c3c; }"
    "QTableWidget::item:selected { background: #bdc1cc; color: #3c3c3c; }";

const char kHeaderStyle[] = "QHeaderView::section {background-color: rgb(241, 241, 241); border: 1px solid #bebebe;"
                            "border-left-color: transparent;}";

// Unscaled minimum widths, indexed by column number, so the order must match the header titles set
// in createResourceDialog.
const int kColumnWidths[ResourceDialog::ColumnCount] = {50, 160, 76, 90, 86, 86, 76, 76, 160, 180};

// The position in this list is the unit number held in costUnit and overtimeUnit and passed to
// setRateUnit, so the order must not change. Being a function, it translates the names at the time
// of the call.
QStringList unitNames()
{
    return {ResourceDialog::tr("Minute"), ResourceDialog::tr("Hour"), ResourceDialog::tr("Day"),
            ResourceDialog::tr("Week"), ResourceDialog::tr("Month")};
}
} // namespace

// Without a sheet the constructor stops early: no table, fields or close handling exist then. The
// code that builds them reads m_editor.sheet() without a check and relies on this.
ResourceDialog::ResourceDialog(VLDocument *document, QWidget *parent)
    : FlatDialog(parent), m_document(document), m_editor(document)
{
    setWindowIcon(QPixmap(scaledImagePath(QStringLiteral(":/home/image32/home/edit_resources.svg"))));
    setWindowTitle(tr("Resource"));
    setMouseTracking(true);
    if (!m_editor.sheet())
        return;
    setSizeChanged(true);
    connect(this, &FlatDialog::closeClicked, this, &ResourceDialog::closeDlg);
    createResourceDialog();
    // Needs the table made by createResourceDialog, and fills it by appending, so it is meant to
    // run once.
    updateTableWidget();
    resize(px(1408), height());
    setFocusPolicy(Qt::ClickFocus);
}

ResourceDialog::~ResourceDialog()
{
    // The base hides the dialog after this one is gone: a field losing the focus then must not
    // call back into it.
    const QList<QWidget *> children = findChildren<QWidget *>();
    // findChildren searches recursively, so the line edits inside the combo boxes are silenced as
    // well.
    for (QWidget *child : children)
        child->blockSignals(true);
}

QString ResourceDialog::getCostUintText(int unit)
{
    return ResourceInfoData::getCostUintText(unit);
}

// The base handler is not called, which is what keeps QDialog from closing on Escape.
void ResourceDialog::keyPressEvent(QKeyEvent *event)
{
    // Every edit is already in the document: Escape must not look like a cancel, and Enter
    // belongs to the table and the fields. Escape over an in-cell editor drops its text.
    event->accept();
    if (event->key() == Qt::Key_Escape && cellEditor()) {
        // The row is copied before the reset because endCellEdit needs it to put the sheet's texts
        // back in the cells.
        const int row = m_editRow;
        m_editRow = m_editColumn = -1;
        endCellEdit(row, false);
    }
}

// A press on the bare area of the dialog hands in an open cell edit, as leaving the cell would.
void ResourceDialog::mousePressEvent(QMouseEvent *event)
{
    setTableEditWidgetHide();
    FlatDialog::mousePressEvent(event);
}

// Builds the table, the cell editors, the currency box and the field panel, in that order. The
// last two calls come at the end because they use the labels, fields and group box that
// createFieldPanel makes.
void ResourceDialog::createResourceDialog()
{
    m_table = new ResourceTableWidget(this);
    m_table->setObjectName(QStringLiteral("resourceTable"));
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({tr("ID"), tr("Name"), tr("Max Units"), tr("Type"), tr("Standard Rate"),
                                        tr("Overtime Rate"), tr("Cost Per"), tr("Group"), tr("E-Mail"),
                                        tr("Notes")});
    QHeaderView *header = m_table->horizontalHeader();
    // At least the usual widths; wider where a title would not fit ("Standard Rate").
    for (int column = 0; column < ColumnCount; ++column) {
        const QString text = m_table->horizontalHeaderItem(column)->text();
        // At a factor of 1, a title 70 pixels wide needs 70 + 12 = 82, so a column with a usual
        // width of 76 grows to 82.
        const int title = header->fontMetrics().horizontalAdvance(text) + px(12);
        m_table->setColumnWidth(column, qMax(px(kColumnWidths[column]), title));
    }
    header->setHighlightSections(false);
    header->setFixedHeight(px(30));
    header->setStyleSheet(QString::fromLatin1(kHeaderStyle));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(px(22));
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Qt's own cell editing is off; a double click opens one of the dialog's editors instead, so
    // that the text passes through m_editor.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setStyleSheet(QString::fromLatin1(kTableStyle));
    connect(m_table, &QTableWidget::itemClicked, this, &ResourceDialog::onTableItemClicked);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &ResourceDialog::onTableItemDoubleClicked);
    connect(m_table, &ResourceTableWidget::addRowRequested, this, &ResourceDialog::onAdd);
    connect(m_table, &ResourceTableWidget::deleteRowRequested, this, &ResourceDialog::deleteRow);
    connect(m_table, &ResourceTableWidget::pressed, this, &ResourceDialog::setTableEditWidgetHide);
    // An editor stays over its cell: scrolling or resizing a column ends the edit.
    for (QScrollBar *bar : {m_table->horizontalScrollBar(), m_table->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &ResourceDialog::setTableEditWidgetHide);
    connect(header, &QHeaderView::sectionResized, this, &ResourceDialog::setTableEditWidgetHide);
    createCellEditors();

    m_currencyBox = new QComboBox(this);
    m_currencyBox->setObjectName(QStringLiteral("currencyBox"));
    m_currencyBox->setFixedHeight(px(23));
    m_currencyBox->setMaxVisibleItems(30);
    m_currencyBox->setStyleSheet(QString::fromLatin1(kPopupStyle));
    VLConfig &config = VLDocument::s_config;
    // Stays -1 when the configured code is not in the list; qMax then selects the first unit.
    int chosen = -1;
    for (int i = 0; i < DataFormat::s_currencyUnits.size(); ++i) {
        const DataFormat::FmtUnit &unit = DataFormat::s_currencyUnits.at(i);
        m_currencyBox->addItem(unit.displayString());
        if (unit.code == config.currencyUnit)
            chosen = i;
    }
    if (!DataFormat::s_currencyUnits.isEmpty()) {
        // The mark tells that a currency was chosen, as generalDefUnitChanged records it. Without
        // it the default index is used and its code written to the configuration, but the mark
        // stays unset.
        if (config.formatMarks & VLConfig::MarkCurrencyUnit) {
            m_currencyBox->setCurrentIndex(qMax(0, chosen));
        } else {
            // Keeps a default index beyond the list usable: with 10 units, 12 becomes 9.
            const int index = qBound(0, DataFormat::s_deftCurrencyFmt, DataFormat::s_currencyUnits.size() - 1);
            config.currencyUnit = DataFormat::s_currencyUnits.at(index).code;
            m_currencyBox->setCurrentIndex(index);
        }
    }
    // activated reports choices made by the user, so the setCurrentIndex calls above do not count
    // as a change of currency.
    connect(m_currencyBox, QOverload<int>::of(&QComboBox::activated), this, &ResourceDialog::generalDefUnitChanged);

    auto *currencyLabel = new QLabel(tr("Default currency unit:"), this);
    currencyLabel->setMinimumWidth(122);
    auto *currencyRow = new QHBoxLayout;
    currencyRow->setSpacing(6);
    currencyRow->addWidget(currencyLabel);
    currencyRow->addWidget(m_currencyBox, 1);

    auto *side = new QWidget(this);
    side->setFixedSize(px(340), px(440));
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(px(10));
    sideLayout->addLayout(currencyRow);
    sideLayout->addWidget(createFieldPanel(), 1);

    auto *sideColumn = new QVBoxLayout;
    sideColumn->addWidget(side);
    sideColumn->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(px(9), px(35), px(9), px(9));
    layout->addWidget(m_table, 1);
    layout->addLayout(sideColumn);

    // No row is chosen yet, so the panel starts disabled until onTableItemClicked loads a
    // resource.
    setBtnEnble(false);
    updateGroupComBox(QString());
}

// Makes the panel's labels, fields and buttons and connects each field to the slot that hands its
// content to m_editor. Line edits use editingFinished, which comes with Enter and with the loss of
// focus, so a slot can run without a change in the text.
QWidget *ResourceDialog::createFieldPanel()
{
    auto *panel = new QGroupBox(this);
    auto *rows = new QVBoxLayout(panel);
    rows->setSpacing(px(10));
    const QStringList titles = {tr("Name"), tr("Max Units"), tr("Type"), tr("Standard Rate"), tr("Overtime Rate"),
                                tr("Cost Per"), tr("Group"), tr("E-Mail"), tr("Notes")};
    // Appends the label to m_labels in call order, while title picks its text. setBtnEnble and
    // setChangeTypeEnble find labels by these numbers, so the calls must keep running from 0 to 8.
    auto addRow = [&](int title, QWidget *editor, QWidget *extra = nullptr) {
        auto *label = new QLabel(titles.at(title) + QLatin1Char(':'), panel);
        label->setMinimumWidth(px(85));
        m_labels << label;
        editor->setFixedHeight(px(23));
        auto *row = new QHBoxLayout;
        row->addWidget(label);
        row->addWidget(editor, 1);
        if (extra) {
            extra->setFixedSize(px(80), px(23));
            row->addWidget(extra);
        }
        rows->addLayout(row);
    };
    auto comboBox = [&](const QString &name, bool editable) {
        auto *box = new QComboBox(panel);
        box->setObjectName(name);
        box->setFont(VLVersion::s_font);
        box->setStyleSheet(QString::fromLatin1(kPopupStyle));
        box->setEditable(editable);
        return box;
    };
    auto lineEdit = [&](const QString &name) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(name);
        return edit;
    };

    m_nameEdit = lineEdit(QStringLiteral("nameField"));
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onNameReturn);
    addRow(0, m_nameEdit);
    m_unitsBox = new DoubleSpinBox(panel);
    m_unitsBox->setObjectName(QStringLiteral("unitsField"));
    m_unitsBox->setSingleStep(25);
    m_unitsBox->setDecimals(1);
    m_unitsBox->setSuffix(QStringLiteral("%"));
    connect(m_unitsBox, &DoubleSpinBox::editChagedText, this, &ResourceDialog::onUnit);
    addRow(1, m_unitsBox);
    m_typeBox = comboBox(QStringLiteral("typeBox"), false);
    m_typeBox->addItems(m_editor.sheet()->typeList);
    connect(m_typeBox, &QComboBox::textActivated, this,
            &ResourceDialog::onTypeActivated);
    addRow(2, m_typeBox);
    rows->addSpacing(px(20));
    m_rateEdit = lineEdit(QStringLiteral("rateField"));
    connect(m_rateEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onCostReturn);
    m_rateUnitBox = comboBox(QStringLiteral("rateUnitBox"), false);
    m_rateUnitBox->addItems(unitNames());
    // Hour is shown until a resource is loaded; fillUnitBoxes then replaces the entries.
    m_rateUnitBox->setCurrentIndex(1);
    connect(m_rateUnitBox, QOverload<int>::of(&QComboBox::activated), this, &ResourceDialog::onCostBoxActivated);
    addRow(3, m_rateEdit, m_rateUnitBox);
    m_overtimeEdit = lineEdit(QStringLiteral("overtimeField"));
    connect(m_overtimeEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onOvertime);
    // Starts without entries; fillUnitBoxes adds the units once a resource of type 0 is loaded.
    m_overtimeUnitBox = comboBox(QStringLiteral("overtimeUnitBox"), false);
    connect(m_overtimeUnitBox, QOverload<int>::of(&QComboBox::activated), this, &ResourceDialog::onOvertimeUnit);
    addRow(4, m_overtimeEdit, m_overtimeUnitBox);
    m_costPerEdit = lineEdit(QStringLiteral("costPerField"));
    connect(m_costPerEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onCostPer);
    addRow(5, m_costPerEdit);
    rows->addSpacing(px(20));
    m_groupBox = comboBox(QStringLiteral("groupBox"), true);
    // The group can be picked from the list or typed: textActivated reports the pick, the inner
    // edit's editingFinished the typed text.
    connect(m_groupBox, &QComboBox::textActivated, this,
            &ResourceDialog::onGroupActivated);
    connect(m_groupBox->lineEdit(), &QLineEdit::editingFinished, this, &ResourceDialog::onGroupReturn);
    addRow(6, m_groupBox);
    m_emailEdit = lineEdit(QStringLiteral("emailField"));
    connect(m_emailEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onEmailReturn);
    addRow(7, m_emailEdit);
    m_notesEdit = lineEdit(QStringLiteral("notesField"));
    connect(m_notesEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onNotesReturn);
    addRow(8, m_notesEdit);
    rows->addStretch();
    // One width for all labels keeps the editors in a column.
    int labelWidth = px(85);
    // The widest label has to be known before the first one is set, hence two passes.
    for (const QLabel *label : qAsConst(m_labels))
        labelWidth = qMax(labelWidth, label->sizeHint().width());
    for (QLabel *label : qAsConst(m_labels))
        label->setMinimumWidth(labelWidth);

    auto button = [&](const QString &text, const QString &name) {
        auto *b = new QPushButton(text, panel);
        b->setObjectName(name);
        b->setMinimumSize(px(70), px(23));
        // Push buttons in a QDialog are auto-default unless told otherwise, which would let one of
        // them answer to Enter.
        b->setAutoDefault(false);
        return b;
    };
    m_addButton = button(tr("Add Row"), QStringLiteral("addButton"));
    m_deleteButton = button(tr("Delete Row"), QStringLiteral("deleteButton"));
    m_deleteButton->setEnabled(false);
    m_okButton = button(tr("OK"), QStringLiteral("okButton"));
    connect(m_addButton, &QPushButton::clicked, this, &ResourceDialog::onAdd);
    connect(m_deleteButton, &QPushButton::clicked, this, &ResourceDialog::onDelete);
    connect(m_okButton, &QPushButton::clicked, this, &ResourceDialog::onOk);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_deleteButton);
    buttons->addSpacing(px(20));
    buttons->addWidget(m_okButton);
    rows->addLayout(buttons);
    return panel;
}

// Appends one row for each sheet entry that is not null. Numbering follows in a separate pass.
void ResourceDialog::updateTableWidget()
{
    for (const ResourceInfo *resource : qAsConst(m_editor.sheet()->resourceInfoList)) {
        if (!resource)
            continue;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        fillRow(row, *resource);
    }
    renumber();
}

// Turns a table row into a position in the sheet's list by counting the entries that are not null.
// With the list {A, null, B}, row 0 gives 0, row 1 gives 2 and row 2 gives -1.
int ResourceDialog::positionOf(int row) const
{
    if (row < 0)
        return -1;
    const QVector<ResourceInfo *> &list = m_editor.sheet()->resourceInfoList;
    int seen = -1;
    for (int pos = 0; pos < list.size(); ++pos) {
        // The count goes up just for entries that exist, because && skips the increment for a null
        // one.
        if (list.at(pos) && ++seen == row)
            return pos;
    }
    return -1;
}

// Gives the resource of the table's current row, and through position its place in the sheet, or
// -1 without a current row. The panel's slots take a null result as nothing to edit.
ResourceInfo *ResourceDialog::currentResource(int *position) const
{
    const int pos = m_table ? positionOf(m_table->currentRow()) : -1;
    if (position)
        *position = pos;
    return m_editor.resourceAt(pos);
}

void ResourceDialog::setCell(int row, int column, const QString &text)
{
    QTableWidgetItem *item = m_table->item(row, column);
    // Cells are created on first use and reused afterwards, so refilling a row keeps its item
    // pointers.
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignCenter);
        if (column == ColId)
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(plainToolTip(text));
}

QString ResourceDialog::cellText(int row, int column) const
{
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

// Rewrites the cells from the sheet, apart from the ID, which depends on the entries before it and
// is left to renumber. Running it after an edit replaces typed text with the form the sheet gives
// it.
void ResourceDialog::fillRow(int row, const ResourceInfo &resource)
{
    using Editor = ResourceSheetEditor;
    setCell(row, ColName, resource.name);
    setCell(row, ColMaxUnits, Editor::maxUnitsText(resource));
    setCell(row, ColType, m_editor.sheet()->getTypeTextByIndex(resource.type));
    setCell(row, ColRate, Editor::rateText(resource, Editor::StandardRate));
    setCell(row, ColOvertime, Editor::rateText(resource, Editor::OvertimeRate));
    setCell(row, ColCostPer, Editor::costPerText(resource));
    setCell(row, ColGroup, resource.group);
    setCell(row, ColEmail, resource.email);
    setCell(row, ColNotes, resource.notes);
}

// Column 0 shows the sheet position, so an empty sheet entry still uses up its number.
void ResourceDialog::renumber()
{
    // With the list {A, null, B} the two rows show 1 and 3.
    for (int row = 0; row < m_table->rowCount(); ++row)
        setCell(row, ColId, QString::number(positionOf(row) + 1));
}

// Both boxes are left empty for a type other than 0, and setChangeTypeEnble disables them. For
// type 0 the stored unit numbers serve directly as list indexes.
void ResourceDialog::fillUnitBoxes(const ResourceInfo &resource)
{
    m_rateUnitBox->clear();
    m_overtimeUnitBox->clear();
    if (resource.type == 0) {
        m_rateUnitBox->addItems(unitNames());
        m_overtimeUnitBox->addItems(unitNames());
        m_rateUnitBox->setCurrentIndex(resource.costUnit);
        m_overtimeUnitBox->setCurrentIndex(resource.overtimeUnit);
    }
}

void ResourceDialog::createCellEditors()
{
    // Children of the dialog, not of the table: a key an editor leaves alone reaches the
    // dialog, which swallows it, never the table's own keys (Delete removes a row there).
    m_cellUnitsBox = new QDoubleSpinBox(this);
    m_cellUnitsBox->setObjectName(QStringLiteral("cellUnitsBox"));
    // The default maximum of QDoubleSpinBox is 99.99, which would cut 100% and more.
    m_cellUnitsBox->setMaximum(1e17);
    m_cellUnitsBox->setSingleStep(25);
    m_cellUnitsBox->setDecimals(1);
    m_cellUnitsBox->setSuffix(QStringLiteral("%"));
    m_cellUnitsBox->setValue(0);
    connect(m_cellUnitsBox, &QDoubleSpinBox::editingFinished, this, &ResourceDialog::onTableUnitFinished);

    m_cellTypeBox = new TableTypeComboBox(this);
    m_cellTypeBox->setObjectName(QStringLiteral("cellTypeBox"));
    m_cellTypeBox->resize(px(90), px(22));
    m_cellTypeBox->setStyleSheet(QString::fromLatin1(kPopupStyle));
    m_cellTypeBox->addItems(m_editor.sheet()->typeList);
    connect(m_cellTypeBox, &QComboBox::textActivated, this, &ResourceDialog::onTableTypeActivated);
    connect(m_cellTypeBox, &TableTypeComboBox::returnPressed, this, &ResourceDialog::onTableTypeReturn);

    m_cellRateBox = new TableCostComboBox(this);
    m_cellRateBox->setObjectName(QStringLiteral("cellRateBox"));
    m_cellRateBox->resize(px(76), px(22));
    m_cellRateBox->setStyleSheet(QString::fromLatin1(kPopupStyle));
    connect(m_cellRateBox, QOverload<int>::of(&QComboBox::activated), this,
            &ResourceDialog::onTableCostBoxActivated);
    // Enter can reach the slot through both this signal and returnPressed; the second call finds
    // m_editColumn at -1 and does nothing.
    connect(m_cellRateBox->lineEdit(), &QLineEdit::editingFinished, this, &ResourceDialog::onTableCostBoxFinished);
    connect(m_cellRateBox, &TableCostComboBox::returnPressed, this, &ResourceDialog::onTableCostBoxFinished);

    m_cellLineEdit = new QLineEdit(this);
    m_cellLineEdit->setObjectName(QStringLiteral("cellLineEdit"));
    m_cellLineEdit->resize(px(76), px(22));
    connect(m_cellLineEdit, &QLineEdit::editingFinished, this, &ResourceDialog::onTableLineEditFinished);

    // Children that are not hidden would appear together with the dialog when it is first shown.
    for (QWidget *editor : cellEditors())
        editor->hide();
}

QList<QWidget *> ResourceDialog::cellEditors() const
{
    return {m_cellUnitsBox, m_cellTypeBox, m_cellRateBox, m_cellLineEdit};
}

// Returns the box of the open cell edit. A recorded row and a visible box are both required, so
// the result is null once endCellEdit has reset the row, even while the box is still being hidden.
QWidget *ResourceDialog::cellEditor() const
{
    if (m_editRow < 0)
        return nullptr;
    for (QWidget *editor : cellEditors()) {
        if (editor && editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Opens the editor that suits the column, loaded with the cell's text and laid exactly over the
// cell. Max units and overtime rate can be opened just for type 0, and the ID column has no
// editor.
void ResourceDialog::onTableItemDoubleClicked(QTableWidgetItem *item)
{
    if (!item || !m_table)
        return;
    // Comes first because the editors are shared and there is one m_editRow: the earlier edit must
    // be handed in before its box and state are reused. item survives the refill, as setCell keeps
    // existing items.
    setTableEditWidgetHide();
    const int row = item->row();
    const int column = item->column();
    const ResourceInfo *resource = m_editor.resourceAt(positionOf(row));
    if (!resource || !m_table->item(row, ColType))
        return;
    const bool work = resource->type == 0;
    QWidget *editor = nullptr;
    switch (column) {
    case ColMaxUnits: {
        if (!work)
            return;
        const QSignalBlocker blocker(m_cellUnitsBox);
        m_cellUnitsBox->setValue(DataFormat::numberStringFromString(item->text(), 1).toDouble());
        editor = m_cellUnitsBox;
        break;
    }
    case ColType: {
        const QSignalBlocker blocker(m_cellTypeBox);
        m_cellTypeBox->setCurrentIndex(m_editor.sheet()->getTypeIndex(item->text()));
        editor = m_cellTypeBox;
        break;
    }
    case ColRate:
    case ColOvertime: {
        if (column == ColOvertime && !work)
            return;
        const QSignalBlocker blocker(m_cellRateBox);
        m_cellRateBox->clear();
        // Entries pair the currency sign with a unit, in unit-number order. For other types the
        // list stays empty and the box takes just an amount.
        if (work) {
            const QString sign = ResourceSheetEditor::currencySign();
            for (int unit = 0; unit < 5; ++unit)
                m_cellRateBox->addItem(sign + getCostUintText(unit));
            m_cellRateBox->setCurrentIndex(column == ColRate ? resource->costUnit : resource->overtimeUnit);
        }
        // Has to follow setCurrentIndex, which puts the entry's own text into the edit of an
        // editable box.
        m_cellRateBox->setEditText(item->text());
        editor = m_cellRateBox;
        break;
    }
    case ColName:
    case ColCostPer:
    case ColGroup:
    case ColEmail:
    case ColNotes: {
        const QSignalBlocker blocker(m_cellLineEdit);
        m_cellLineEdit->setText(item->text());
        editor = m_cellLineEdit;
        break;
    }
    default:
        return;
    }
    // Recorded after the checks above, so a double click that opens nothing leaves no edit behind.
    m_editRow = row;
    m_editColumn = column;
    const QRect cell = m_table->visualItemRect(item);
    // The cell's rectangle is relative to the viewport, while the editor is a child of the dialog.
    // A cell at (50, 22) in a viewport that starts at (9, 65) puts the editor at (59, 87).
    editor->setGeometry(QRect(m_table->viewport()->mapTo(this, cell.topLeft()), cell.size()));
    editor->raise();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    if (editor == m_cellUnitsBox) {
        m_cellUnitsBox->selectAll();
    } else if (editor == m_cellRateBox) {
        m_cellRateBox->lineEdit()->selectAll();
    } else if (editor == m_cellLineEdit) {
        // A default name and an amount are replaced by typing; other texts are added to.
        if (column == ColCostPer || (column == ColName && item->text().startsWith(tr("resource"))))
            m_cellLineEdit->selectAll();
        else
            m_cellLineEdit->end(false);
    }
}

// Ends an open cell edit and keeps its value. It serves mouse presses, scrolling, column resizing
// and the dialog's own commands, so it must also work when nothing is being edited.
void ResourceDialog::setTableEditWidgetHide()
{
    QWidget *editor = cellEditor();
    if (!editor) {
        // No edit is recorded, so a box that is still visible is hidden without handing in its
        // content.
        for (QWidget *each : cellEditors()) {
            if (each && each->isVisible())
                each->hide();
        }
        return;
    }
    // The editor hands in what it holds, as leaving it would.
    if (editor == m_cellUnitsBox)
        onTableUnitFinished();
    else if (editor == m_cellRateBox)
        onTableCostBoxFinished();
    else if (editor == m_cellLineEdit)
        onTableLineEditFinished();
    else
        endCellEdit(m_editRow, false);
}

// Common end of a cell edit: closes the box, restores the row and the panel from the sheet and
// announces a committed change. A row of -1 skips the refill and leaves the cells as they are.
void ResourceDialog::endCellEdit(int row, bool committed)
{
    // Must come before the focus moves or a box is hidden: both can make an editor report
    // editingFinished, and the slots return at once when they see -1 here.
    m_editRow = m_editColumn = -1;
    for (QWidget *editor : cellEditors()) {
        if (!editor->isVisible())
            continue;
        // In an editable combo box the focus may be on the inner line edit, so descendants are
        // tested too. Moving it to the table before hiding keeps Qt from passing it on to some
        // other field.
        const bool focused = editor->isAncestorOf(focusWidget()) || editor == focusWidget();
        if (focused)
            m_table->setFocus(Qt::OtherFocusReason);
        // Silences the box itself but not the line edit inside the rate box; for that one the
        // reset at the top does the work.
        const QSignalBlocker blocker(editor);
        editor->hide();
    }
    if (row >= 0 && row < m_table->rowCount()) {
        if (const ResourceInfo *resource = m_editor.resourceAt(positionOf(row)))
            fillRow(row, *resource);
    }
    refreshPanel();
    // The signals go out last, so listeners find the row and the panel already up to date.
    if (committed) {
        emit undoStepCommitted();
        emit resourcesChanged();
    }
}

// Reloads the panel by replaying a click on the current row. Without a current row the panel is
// left as it is.
void ResourceDialog::refreshPanel()
{
    const int row = m_table->currentRow();
    if (row >= 0)
        onTableItemClicked(m_table->item(row, ColName));
}

void ResourceDialog::onTableUnitFinished()
{
    // The box can report editingFinished after its edit has ended, for instance when it loses the
    // focus; such calls stop here.
    if (m_editColumn != ColMaxUnits || !m_cellUnitsBox->isVisible())
        return;
    const int row = m_editRow;
    const bool committed = m_editor.setMaxUnits(positionOf(row), m_cellUnitsBox->value());
    endCellEdit(row, committed);
}

void ResourceDialog::onTableTypeActivated(const QString &text)
{
    if (m_editColumn != ColType)
        return;
    const int row = m_editRow;
    const bool committed = m_editor.setType(positionOf(row), m_editor.sheet()->getTypeIndex(text));
    endCellEdit(row, committed);
}

void ResourceDialog::onTableTypeReturn()
{
    // Enter chooses nothing: the type stays, the row shows the sheet's texts again.
    if (m_editColumn == ColType)
        endCellEdit(m_editRow, false);
}

// Stores a newly picked unit but, unlike the other cell slots, does not call endCellEdit, so
// m_editRow and m_editColumn stay set for the amount that may follow.
void ResourceDialog::onTableCostBoxActivated(int index)
{
    if (m_editColumn != ColRate && m_editColumn != ColOvertime)
        return;
    const int row = m_editRow;
    const int pos = positionOf(row);
    const ResourceInfo *resource = m_editor.resourceAt(pos);
    if (!resource)
        return;
    const auto which = m_editColumn == ColRate ? ResourceSheetEditor::StandardRate
                                               : ResourceSheetEditor::OvertimeRate;
    const bool committed = m_editor.setRateUnit(pos, which, index);
    // The pick has put the entry's unit text into the box. The refilled cell supplies the text
    // with the amount, which is copied back below.
    fillRow(row, *resource);
    refreshPanel();
    // The box stays open on the amount with the unit now stored, ready for a new amount.
    const QSignalBlocker blocker(m_cellRateBox);
    m_cellRateBox->setEditText(cellText(row, m_editColumn));
    m_cellRateBox->lineEdit()->setFocus(Qt::OtherFocusReason);
    m_cellRateBox->lineEdit()->selectAll();
    if (committed) {
        emit undoStepCommitted();
        emit resourcesChanged();
    }
}

void ResourceDialog::onTableCostBoxFinished()
{
    if ((m_editColumn != ColRate && m_editColumn != ColOvertime) || !m_cellRateBox->isVisible())
        return;
    const int row = m_editRow;
    const auto which = m_editColumn == ColRate ? ResourceSheetEditor::StandardRate
                                               : ResourceSheetEditor::OvertimeRate;
    // A unit typed after the amount is not read: the cell keeps the stored unit's suffix.
    const bool committed = m_editor.setRate(positionOf(row), which, m_cellRateBox->currentText());
    endCellEdit(row, committed);
}

// Serves five columns with one line edit, and m_editColumn selects the setter. Refused names and
// amounts bring up a message, and the cell returns to the stored value.
void ResourceDialog::onTableLineEditFinished()
{
    if (m_editRow < 0 || !m_cellLineEdit->isVisible())
        return;
    const int row = m_editRow;
    const int column = m_editColumn;
    const int pos = positionOf(row);
    const QString text = m_cellLineEdit->text();
    ResourceInfo *resource = m_editor.resourceAt(pos);
    if (!resource) {
        setCell(row, column, text);
        // With no sheet entry to read from, -1 prevents a refill that would replace the text just
        // typed.
        endCellEdit(-1, false);
        return;
    }
    // A message box takes the focus: the editor must not hand in its text a second time.
    const QSignalBlocker blocker(m_cellLineEdit);
    bool committed = false;
    switch (column) {
    case ColName: {
        // Copied before the call because rename changes the resource in place. Its result tells
        // whether the name was refused; comparing the names tells whether there is a change to
        // announce.
        const QString before = resource->name;
        if (!m_editor.rename(pos, text)) {
            // The edit is closed before the message box opens its own event loop, so a signal
            // arriving meanwhile finds no edit. The local row and column are used from here on.
            m_editRow = m_editColumn = -1;
            CommandMessage::warning(this, tr("Resource"), m_editor.errorString());
            m_cellLineEdit->setText(cellText(row, column));
            endCellEdit(row, false);
            return;
        }
        committed = resource->name != before;
        break;
    }
    case ColCostPer: {
        const double before = resource->costPer;
        if (!m_editor.setCostPer(pos, text)) {
            // The panel's ruling holds in the cell: a negative amount is refused, the old one stays.
            m_editRow = m_editColumn = -1;
            CommandMessage::warning(this, tr("Resource"), m_editor.errorString());
            m_cellLineEdit->setText(cellText(row, column));
            endCellEdit(row, false);
            return;
        }
        // qFuzzyCompare is relative and of no use near zero, so both sides are shifted by 1. From
        // 0 to 0 compares 1 with 1, no change; from 0 to 5 compares 1 with 6, a change.
        committed = !qFuzzyCompare(before + 1.0, resource->costPer + 1.0);
        break;
    }
    case ColGroup:
        committed = m_editor.setText(pos, ResourceSheetEditor::Group, text);
        if (committed)
            updateGroupComBox(resource->group);
        break;
    case ColEmail:
        committed = m_editor.setText(pos, ResourceSheetEditor::Email, text);
        break;
    case ColNotes:
        committed = m_editor.setText(pos, ResourceSheetEditor::Notes, text);
        break;
    default:
        break;
    }
    endCellEdit(row, committed);
}

// Loads the fields from the sheet entry behind the item's row. Besides answering clicks it is the
// panel's general refresh after edits, additions and deletions; a null item disables the panel.
void ResourceDialog::onTableItemClicked(QTableWidgetItem *item)
{
    if (!item) {
        setBtnEnble(false);
        return;
    }
    const ResourceInfo *resource = m_editor.resourceAt(positionOf(item->row()));
    if (!resource)
        return;
    using Editor = ResourceSheetEditor;
    // The spin box is blocked so that loading a value is not taken for an edit. The other fields
    // need no blocker: editingFinished, activated and textActivated do not follow from setting a
    // value in code.
    const QSignalBlocker unitsBlocker(m_unitsBox);
    m_nameEdit->setText(resource->name);
    // The box adds its own "%".
    if (resource->type == 0)
        m_unitsBox->setValue(100.0 * resource->maxUnits);
    else
        m_unitsBox->lineEdit()->clear();
    m_typeBox->setCurrentText(m_editor.sheet()->getTypeTextByIndex(resource->type));
    fillUnitBoxes(*resource);
    m_rateEdit->setText(Editor::amountText(resource->cost));
    m_overtimeEdit->setText(resource->type == 0 ? Editor::amountText(resource->overtimeCost) : QString());
    m_costPerEdit->setText(Editor::costPerText(*resource));
    m_groupBox->setCurrentText(resource->group);
    m_emailEdit->setText(resource->email);
    m_notesEdit->setText(resource->notes);
    // setBtnEnble looks at the table's current row, not at item, so callers must select the row
    // before they load it.
    setBtnEnble(true);
}

// Switches the whole panel. The overtime label, number 4, is absent from the list because
// setChangeTypeEnble handles it together with the overtime fields.
void ResourceDialog::setBtnEnble(bool on)
{
    for (int i : {0, 2, 3, 6, 7, 8, 1, 5})
        m_labels.at(i)->setEnabled(on);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nameEdit, m_typeBox, m_rateEdit, m_rateUnitBox, m_groupBox,
                                                       m_emailEdit, m_notesEdit, m_unitsBox, m_costPerEdit,
                                                       m_deleteButton})
        w->setEnabled(on);
    if (!on) {
        m_nameEdit->clear();
        m_notesEdit->clear();
    }
    const ResourceInfo *resource = currentResource();
    // Has to run after the loop above: for types other than 0 it switches off again the max units
    // and the rate unit that the loop has just enabled.
    if (on && resource && resource->type == 0) {
        setChangeTypeEnble(true);
    } else {
        m_overtimeEdit->clear();
        setChangeTypeEnble(false);
    }
}

// Switches what applies to type 0 alone: max units (label 1), overtime (label 4) and the unit of
// the standard rate. The standard rate's amount stays as setBtnEnble left it.
void ResourceDialog::setChangeTypeEnble(bool on)
{
    m_labels.at(1)->setEnabled(on);
    m_unitsBox->setEnabled(on);
    m_labels.at(4)->setEnabled(on);
    m_overtimeEdit->setEnabled(on);
    m_overtimeUnitBox->setEnabled(on);
    m_rateUnitBox->setEnabled(on);
}

// Rebuilds the list from the groups in use, in sheet order, without empty names or repeats: "A",
// "", "B", "A" gives A and B.
void ResourceDialog::updateGroupComBox(const QString &current)
{
    const ResourceInfoData *sheet = m_editor.sheet();
    if (!sheet || !m_groupBox || sheet->resourceInfoList.isEmpty())
        return;
    QStringList groups;
    for (const ResourceInfo *resource : sheet->resourceInfoList) {
        if (resource && !resource->group.isEmpty() && !groups.contains(resource->group))
            groups << resource->group;
    }
    const QSignalBlocker blocker(m_groupBox);
    m_groupBox->clear();
    m_groupBox->addItems(groups);
    // A name that is not in the list gives -1, which qMax turns into the first entry. Callers that
    // need the resource's own group shown must reload the panel afterwards.
    m_groupBox->setCurrentIndex(qMax(0, groups.indexOf(current)));
}

// Common end of an edit made in the panel. The row and the fields are read back even when nothing
// was committed, so text the sheet did not take is replaced by the stored value.
void ResourceDialog::afterEdit(bool committed)
{
    const int row = m_table->currentRow();
    if (const ResourceInfo *resource = currentResource())
        fillRow(row, *resource);
    onTableItemClicked(m_table->item(row, ColName));
    if (committed) {
        emit undoStepCommitted();
        emit resourcesChanged();
    }
}

void ResourceDialog::onNameReturn()
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    // A warning box takes the focus from the field, which would report editingFinished again and
    // bring the same text back here.
    const QSignalBlocker blocker(m_nameEdit);
    const QString before = cellText(m_table->currentRow(), ColName);
    // Passing through the field without changing the name ends here, and so does a difference in
    // outer spaces alone.
    if (m_nameEdit->text().trimmed() == before.trimmed())
        return;
    if (!m_editor.rename(pos, m_nameEdit->text())) {
        CommandMessage::warning(this, tr("Resource"), m_editor.errorString());
        m_nameEdit->setText(before);
        return;
    }
    afterEdit(true);
}

// The number is passed on in percent, as displayed: 50% goes to setMaxUnits as 50, while the sheet
// holds 0.5.
void ResourceDialog::onUnit(const QString &text)
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    afterEdit(m_editor.setMaxUnits(pos, DataFormat::numberStringFromString(text, 1).toDouble()));
}

void ResourceDialog::onTypeActivated(const QString &text)
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    // A new type changes which fields apply, so the panel has to be reloaded through afterEdit.
    if (m_editor.setType(pos, m_editor.sheet()->getTypeIndex(text)))
        afterEdit(true);
}

// Hands in the amount alone; the unit has its own box and goes through onCostBoxActivated.
// afterEdit then shows the amount as the sheet formats it.
void ResourceDialog::onCostReturn()
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    const QSignalBlocker blocker(m_rateEdit);
    afterEdit(m_editor.setRate(pos, ResourceSheetEditor::StandardRate, m_rateEdit->text()));
}

void ResourceDialog::onCostBoxActivated(int index)
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    afterEdit(m_editor.setRateUnit(pos, ResourceSheetEditor::StandardRate, index));
}

void ResourceDialog::onOvertime()
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    const QSignalBlocker blocker(m_overtimeEdit);
    afterEdit(m_editor.setRate(pos, ResourceSheetEditor::OvertimeRate, m_overtimeEdit->text()));
}

void ResourceDialog::onOvertimeUnit(int index)
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    afterEdit(m_editor.setRateUnit(pos, ResourceSheetEditor::OvertimeRate, index));
}

void ResourceDialog::onCostPer()
{
    int pos = -1;
    ResourceInfo *resource = currentResource(&pos);
    if (!resource)
        return;
    const QSignalBlocker blocker(m_costPerEdit);
    // Kept because setCostPer reports refusal, not change; the comparison at the end decides
    // whether the edit is announced.
    const double before = resource->costPer;
    if (!m_editor.setCostPer(pos, m_costPerEdit->text())) {
        CommandMessage::warning(this, tr("Resource"), m_editor.errorString());
        m_costPerEdit->setText(ResourceSheetEditor::costPerText(*resource));
        return;
    }
    afterEdit(!qFuzzyCompare(before + 1.0, resource->costPer + 1.0));
}

void ResourceDialog::onGroupActivated(const QString &text)
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    const bool committed = m_editor.setText(pos, ResourceSheetEditor::Group, text);
    // Rebuilding the list may leave a different entry selected, so it comes before afterEdit,
    // which sets the box to the stored group again.
    updateGroupComBox(text);
    afterEdit(committed);
}

void ResourceDialog::onGroupReturn()
{
    int pos = -1;
    if (!currentResource(&pos))
        return;
    // Typed names are trimmed so that outer spaces do not create a second group with the same
    // look.
    const QString text = m_groupBox->currentText().trimmed();
    if (!m_editor.setText(pos, ResourceSheetEditor::Group, text))
        return;
    updateGroupComBox(text);
    afterEdit(true);
}

void ResourceDialog::onEmailReturn()
{
    int pos = -1;
    if (currentResource(&pos))
        afterEdit(m_editor.setText(pos, ResourceSheetEditor::Email, m_emailEdit->text()));
}

void ResourceDialog::onNotesReturn()
{
    int pos = -1;
    if (currentResource(&pos))
        afterEdit(m_editor.setText(pos, ResourceSheetEditor::Notes, m_notesEdit->text()));
}

// Adds an entry to the sheet first and then a row at the end of the table. This matches positionOf
// as long as addResource places the new entry behind the existing ones.
void ResourceDialog::onAdd()
{
    setTableEditWidgetHide();
    m_deleteButton->setEnabled(true);
    const ResourceInfo *resource = m_editor.addResource();
    if (!resource)
        return;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    fillRow(row, *resource);
    renumber();
    // Selected before loading, because setBtnEnble decides from the current row which fields to
    // enable.
    m_table->selectRowAt(row);
    onTableItemClicked(m_table->item(row, ColId));
    emit undoStepCommitted();
    emit resourcesChanged();
}

void ResourceDialog::onDelete()
{
    const int row = m_table->currentRow();
    if (row < 0) {
        m_deleteButton->setEnabled(false);
        return;
    }
    deleteRow(row);
}

// Shared by the Delete Row button and the table's own delete request. The bounds check comes after
// the open edit has been handed in.
void ResourceDialog::deleteRow(int row)
{
    // Must precede the removal: rows below move up by one, and m_editRow would then point at
    // another resource.
    setTableEditWidgetHide();
    if (row < 0 || row >= m_table->rowCount())
        return;
    // positionOf counts sheet entries, so the position has to be found before the sheet changes.
    const bool committed = m_editor.deleteResource(positionOf(row));
    m_table->removeRow(row);
    renumber();
    // The row that moves up is selected next, or the new last row. Deleting row 4 of 5 rows gives
    // min(4, 3) = 3; deleting the sole row gives -1, and the null item then disables the panel.
    const int next = qMin(row, m_table->rowCount() - 1);
    m_table->selectRowAt(next);
    onTableItemClicked(next >= 0 ? m_table->item(next, ColId) : nullptr);
    if (committed) {
        emit undoStepCommitted();
        emit resourcesChanged();
    }
}

void ResourceDialog::onOk()
{
    // Handing in the open edit first lets its signals go out before closedWithEdits.
    setTableEditWidgetHide();
    emit closedWithEdits();
    accept();
}

// Answers the title bar's close button. Edits are kept here just as with OK, since they are
// already in the sheet.
void ResourceDialog::closeDlg()
{
    setTableEditWidgetHide();
    emit closedWithEdits();
}

// The currency is a setting of the program, not of the document: no undo step.
void ResourceDialog::generalDefUnitChanged(int index)
{
    if (!m_editor.sheet() || index < 0 || index >= DataFormat::s_currencyUnits.size())
        return;
    // The open cell's text was written with the old currency, so it is handed in before the
    // settings change.
    setTableEditWidgetHide();
    VLDocument::s_config.currencyUnit = DataFormat::s_currencyUnits.at(index).code;
    // Marks the currency as chosen, so the next dialog looks up the stored code and does not fall
    // back to the default index.
    VLDocument::s_config.formatMarks |= VLConfig::MarkCurrencyUnit;
    DataFormat::s_deftCurrencyFmt = index;
    for (QLineEdit *field : {m_rateEdit, m_overtimeEdit, m_costPerEdit}) {
        // The field's own text is read and formatted anew. Empty fields are skipped, so the
        // overtime field of a resource without overtime does not turn into a zero amount.
        if (!field->text().isEmpty())
            field->setText(ResourceSheetEditor::amountText(ResourceSheetEditor::amountFromText(field->text())));
    }
    // Amounts in the sheet are not converted; the rows are just written again so that their texts
    // follow the new currency.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (const ResourceInfo *resource = m_editor.resourceAt(positionOf(row)))
            fillRow(row, *resource);
    }
    emit currencyChanged(index);
}
