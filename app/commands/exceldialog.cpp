/*
 * Lets the user pair project fields with Excel columns on three pages: tasks, resources and
 * assignments. The pairing lives in static lists of ExcelTitles, where a record's pos is the index
 * of its partner in the other list and -1 means unpaired. Showing a page fills the table from
 * these lists, and a change in the table rebuilds the page's Excel list from the rows. An export
 * uses check boxes and editable column titles; an import lays one combo box over the clicked cell.
 * The Excel lists are cleared with the dialog, so the result must be read before it is destroyed.
 */
#include "exceldialog.h"

#include "commandmessage.h"
#include "dialogparts.h"
#include "imagepath.h"
#include "rowcolumndata.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vlversion.h"
#include "xlsxdatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Scales a pixel measure to the screen and cuts off the fraction: at a scale of 1.25, 25 becomes
// 31.25 and then 31.
int px(double value)
{
    return int(value * UnitUtil::dpiScale96());
}

// The first record of a list paired with the given index of the other list.
ExcelData *pairedWith(const QList<ExcelData *> &list, int index)
{
    for (ExcelData *data : list) {
        if (data && data->pos == index)
            return data;
    }
    return nullptr;
}

// An item without a check box counts as unchecked, which is why the export tests its required
// fields separately.
bool isChecked(const QTableWidgetItem *item)
{
    return item && (item->flags() & Qt::ItemIsUserCheckable) && item->checkState() == Qt::Checked;
}

// The field list opens at its first field for every row, not scrolled to where the list of the
// row before was left or to the row's own field: the fields keep one order a user learns.
class FieldChooser : public QComboBox
{
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        QComboBox::showPopup();
        view()->scrollToTop();
    }
};
} // namespace

// The order matters: the page number must be set before currentType is used, and prepareExport
// must fill the lists before updateTable reads them. An export creates no chooser, so m_chooser
// stays null and the handlers that use it test for that.
ExcelDialog::ExcelDialog(ExcelTitles::ExportType kind, VLDocument *document, QWidget *parent, bool exportFlag)
    : FlatDialog(parent)
    , m_document(document)
    , m_export(exportFlag)
{
    ExcelTitles::s_nType = qBound(int(ExcelTitles::TaskType), int(kind), int(ExcelTitles::AssignType));
    // The pictures are the program's; a dialog built without them has no icon.
    const QString icon = scaledImagePath(QStringLiteral(":/skin/image32/desktop.svg"));
    if (QFile::exists(icon))
        setWindowIcon(QPixmap(icon));
    m_sheetLabel = new QLabel(this);
    m_sheetLabel->setTextFormat(Qt::PlainText);
    createTable();
    createButtons();
    createLayout();
    if (m_export) {
        setWindowTitle(tr("Velmora Project Map Excel"));
        m_table->setHorizontalHeaderLabels({tr("From Velmora Project:"), tr("Map to excel:")});
        prepareExport();
    } else {
        setWindowTitle(tr("Excel Map Velmora Project"));
        m_table->setHorizontalHeaderLabels({tr("From excel:"), tr("Map to Velmora Project:")});
        createFieldChooser();
    }
    m_previousBtn->setEnabled(ExcelTitles::s_nType > ExcelTitles::TaskType);
    m_nextBtn->setEnabled(ExcelTitles::s_nType < ExcelTitles::AssignType);
    updateTable();
}

// Clears the Excel side of all three pages but leaves the project field lists alone, with whatever
// pairs they hold.
ExcelDialog::~ExcelDialog()
{
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
}

// Compares by title, because a table row carries no column key. It is meant for titles of the task
// page; callers check the page first, as another page may have a field of the same name.
bool ExcelDialog::isRequiredExportField(const QString &title)
{
    static const int keys[] = {RowColumnData::ColId, RowColumnData::ColTask, RowColumnData::ColStart,
                               RowColumnData::ColFinish, RowColumnData::ColOutlineLevel,
                               RowColumnData::ColSuccessors};
    for (int key : keys) {
        if (RowColumnData::s_columnNames.value(key) == title)
            return true;
    }
    return false;
}

// The page number is a plain static int, so it is clamped again on reading to keep the cast within
// the enum.
ExcelTitles::ExportType ExcelDialog::currentType() const
{
    return ExcelTitles::ExportType(qBound(int(ExcelTitles::TaskType), ExcelTitles::s_nType,
                                          int(ExcelTitles::AssignType)));
}

void ExcelDialog::createTable()
{
    m_table = new QTableWidget(0, 2, this);
    m_table->setFixedSize(px(420), px(250));
    QHeaderView *header = m_table->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setFixedHeight(px(25));
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(px(25));
    // Column 1 of an export is edited by double-click through onDoubleClicked only.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setStyleSheet(dialogTableStyle());
    m_table->setColumnWidth(0, px(199));
    m_table->setColumnWidth(1, px(199));
    // This fires for a toggled check box as well as for a finished text edit, so the Excel list
    // follows the table without a separate save step.
    connect(m_table, &QTableWidget::itemChanged, this, &ExcelDialog::onItemChanged);
    connect(m_table, &QTableWidget::itemDoubleClicked, this, &ExcelDialog::onDoubleClicked);
    connect(m_table, &QTableWidget::itemClicked, this, &ExcelDialog::onItemClicked);
    connect(m_table->verticalScrollBar(), &QScrollBar::sliderPressed, this, &ExcelDialog::onSliderPressed);
    // A scrolled table would leave the chooser over another row.
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &ExcelDialog::hideChooser);
}

void ExcelDialog::createButtons()
{
    m_previousBtn = dialogButton(tr("Previous"), this, &ExcelDialog::onPrevious);
    m_nextBtn = dialogButton(tr("Next"), this, &ExcelDialog::onNext);
    m_okBtn = dialogButton(tr("OK"), this, &ExcelDialog::onOk);
    m_cancelBtn = dialogButton(tr("Cancel"), this, &ExcelDialog::onCancel);
}

void ExcelDialog::createLayout()
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(px(6));
    buttons->setContentsMargins(0, 0, px(10), 0);
    buttons->addStretch();
    for (QPushButton *button : {m_previousBtn, m_nextBtn, m_okBtn, m_cancelBtn})
        buttons->addWidget(button);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(px(9), px(1), px(9), px(9));
    body->addWidget(m_sheetLabel);
    body->addWidget(m_table);
    auto *outer = new QVBoxLayout(this);
    // The top margin leaves room for the frame's title band.
    outer->setContentsMargins(px(9), px(30), px(6), px(9));
    outer->addLayout(body);
    outer->addLayout(buttons);
    // The dialog takes its size from the layout, which rests on the table's fixed size, and cannot
    // be resized by the user.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void ExcelDialog::createFieldChooser()
{
    m_chooser = new FieldChooser(m_table);
    m_chooser->setEditable(true);
    // A typed name stays the cell's text; it never joins the list of fields.
    m_chooser->setInsertPolicy(QComboBox::NoInsert);
    m_chooser->setFont(VLVersion::s_font);
    auto *list = new QListView(m_chooser);
    list->setFrameShape(QFrame::NoFrame);
    m_chooser->setView(list);
    m_chooser->hide();
    // textActivated reports a user's pick from the list but not an index set by code; names typed
    // by hand arrive through editingFinished.
    connect(m_chooser, &QComboBox::textActivated, this, &ExcelDialog::importCoBox);
    connect(m_chooser->lineEdit(), &QLineEdit::editingFinished, this, &ExcelDialog::importEditFinished);
}

// Fills the lists an export starts from. The task fields are taken from the grid in the order of
// their positions, each with an Excel column of the same title. Without a document or grid it
// returns early and the lists stay as they were.
void ExcelDialog::prepareExport()
{
    const RowColumnData *grid = m_document ? m_document->rowColumnData : nullptr;
    if (!grid)
        return;
    QList<ExcelData *> &program = ExcelTitles::s_projectTaskTitles;
    QList<ExcelData *> &excel = ExcelTitles::s_excelTaskTitles;
    ExcelTitles::clearExcelTitles(program);
    ExcelTitles::clearExcelTitles(excel);
    for (int pos = 0; pos < grid->columnDataList.size(); ++pos) {
        const RowColumnData::ColumnData *column = grid->getColumnDataByPos(pos);
        if (!column)
            continue;
        // The outline level builds the parents, so it is always offered as shown.
        const bool fieldHidden = column->kind == RowColumnData::ColOutlineLevel ? false : column->isHide;
        program.append(new ExcelData{fieldHidden, -1, column->title});
        // The field was appended just before, so size() - 1 is its index. This can lag behind pos:
        // if position 1 has no column, the column at position 2 gets index 1.
        excel.append(new ExcelData{column->isHide, program.size() - 1, column->title});
    }
    const QString successors = RowColumnData::s_columnNames.value(RowColumnData::ColSuccessors);
    // The successors field is added after the grid's columns and is not taken from them.
    program.append(new ExcelData{false, -1, successors});
    excel.append(new ExcelData{false, program.size() - 1, successors});
    // These pages are filled now because a page the user does not open is not rebuilt from the
    // table. Their field lists are used as found.
    for (ExcelTitles::ExportType type : {ExcelTitles::ResourceType, ExcelTitles::AssignType}) {
        const QList<ExcelData *> &fields = ExcelTitles::projectTitles(type);
        QList<ExcelData *> &columns = ExcelTitles::excelTitles(type);
        ExcelTitles::clearExcelTitles(columns);
        for (int i = 0; i < fields.size(); ++i) {
            if (const ExcelData *field = fields.at(i))
                columns.append(new ExcelData{field->hidden, i, field->title});
        }
    }
}

// The editable flag alone does not open an editor, as the table has no edit triggers;
// onDoubleClicked starts the edit.
QTableWidgetItem *ExcelDialog::newItem(const QString &text, bool editable) const
{
    auto *item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

void ExcelDialog::updateTable()
{
    {
        // Each setItem would otherwise fire itemChanged and rebuild the Excel list from a
        // half-filled table, replacing the records still being read. The rebuild runs once, after
        // the blocker's scope ends.
        const QSignalBlocker blocker(m_table);
        for (int row = m_table->rowCount() - 1; row >= 0; --row)
            m_table->removeRow(row);
        m_sheetLabel->setText(XLSXDataBase::s_xmlNameList.value(currentType()));
        if (m_export)
            addExportRows();
        else
            addImportRows();
    }
    rebuildExcelTitles();
}

void ExcelDialog::addExportRows()
{
    const ExcelTitles::ExportType type = currentType();
    const QList<ExcelData *> &fields = ExcelTitles::projectTitles(type);
    for (int i = 0; i < fields.size(); ++i) {
        const ExcelData *field = fields.at(i);
        if (!field)
            continue;
        // The Excel list holds the chosen fields under their titles, so a page shown again
        // keeps its checks and edits.
        const ExcelData *column = pairedWith(ExcelTitles::excelTitles(type), i);
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QTableWidgetItem *from = newItem(field->title, false);
        // Required task fields get no check box, so the user cannot leave them out.
        if (type != ExcelTitles::TaskType || !isRequiredExportField(field->title)) {
            from->setFlags(from->flags() | Qt::ItemIsUserCheckable);
            // A field without a record shows as unchecked, and column 1 then proposes the field's
            // own title.
            from->setCheckState(column && !column->hidden ? Qt::Checked : Qt::Unchecked);
        }
        m_table->setItem(row, 0, from);
        m_table->setItem(row, 1, newItem(column ? column->title : field->title, true));
    }
}

void ExcelDialog::addImportRows()
{
    const ExcelTitles::ExportType type = currentType();
    QList<ExcelData *> &fields = ExcelTitles::projectTitles(type);
    const QList<ExcelData *> &columns = ExcelTitles::excelTitles(type);
    for (int i = 0; i < columns.size(); ++i) {
        const ExcelData *column = columns.at(i);
        if (!column)
            continue;
        ExcelData *field = pairedWith(fields, i);
        if (!field) {
            // A field of the same title, or of the title other programs give it, is the first
            // guess, unless another column has it.
            const int match = ExcelTitles::guessPos(type, column->title);
            if (match >= 0 && fields.at(match)->pos < 0) {
                field = fields.at(match);
                // The guess is stored at once so that a later column cannot take the same field.
                // If columns 2 and 5 both lead to one field, column 2 gets it and column 5 finds
                // its pos already at 2.
                field->pos = i;
            }
        }
        QString fieldTitle = field ? field->title : QString();
        // The reader takes this column by its own title.
        if (type == ExcelTitles::TaskType && !ExcelTitles::s_predecessorsTitle.isEmpty()
            && ExcelTitles::isPredecessorsTitle(column->title))
            fieldTitle = ExcelTitles::s_predecessorsTitle;
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QTableWidgetItem *from = newItem(column->title, false);
        if (type == ExcelTitles::TaskType) {
            from->setFlags(from->flags() | Qt::ItemIsUserCheckable);
            from->setCheckState(column->hidden ? Qt::Unchecked : Qt::Checked);
        }
        m_table->setItem(row, 0, from);
        m_table->setItem(row, 1, newItem(fieldTitle, false));
    }
}

void ExcelDialog::rebuildExcelTitles()
{
    if (m_export)
        rebuildExportTitles();
    else
        rebuildImportTitles();
    setColumnWidths();
}

// Keeps the required and the checked rows, in table order, with the title from column 1 as the
// Excel title. The pos still counts all fields: with field 1 of 0 to 3 unchecked, the three
// records carry pos 0, 2 and 3.
void ExcelDialog::rebuildExportTitles()
{
    const ExcelTitles::ExportType type = currentType();
    QList<ExcelData *> rebuilt;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *from = m_table->item(row, 0);
        const QTableWidgetItem *to = m_table->item(row, 1);
        if (!from || !to)
            continue;
        const bool required = type == ExcelTitles::TaskType && isRequiredExportField(from->text());
        if (!required && !isChecked(from))
            continue;
        rebuilt.append(new ExcelData{false, ExcelTitles::getPosByTitles(type, from->text()), to->text()});
    }
    // The new list is complete before the old records are cleared; the assignment then hands the
    // new records over to the static list.
    QList<ExcelData *> &columns = ExcelTitles::excelTitles(type);
    ExcelTitles::clearExcelTitles(columns);
    columns = rebuilt;
}

// Makes one record for each row, checked or not, so a row number is also an index into the Excel
// list. importCoBox relies on this.
void ExcelDialog::rebuildImportTitles()
{
    const ExcelTitles::ExportType type = currentType();
    QList<ExcelData *> rebuilt;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem *from = m_table->item(row, 0);
        if (!from)
            continue;
        const QTableWidgetItem *to = m_table->item(row, 1);
        const int pos = to ? ExcelTitles::getPosByTitles(type, to->text()) : -1;
        rebuilt.append(new ExcelData{!isChecked(from), pos, from->text()});
    }
    QList<ExcelData *> &columns = ExcelTitles::excelTitles(type);
    ExcelTitles::clearExcelTitles(columns);
    columns = rebuilt;
}

// The table is 250 high; less the header's 25 that leaves 225, or nine rows of 25. Two columns of
// 208 fill 416 of its 420 width, while two of 199 leave 22 for the scroll bar.
void ExcelDialog::setColumnWidths()
{
    // More than nine rows need the vertical scroll bar.
    const int width = px(ExcelTitles::excelTitles(currentType()).size() > 9 ? 199 : 208);
    m_table->setColumnWidth(0, width);
    m_table->setColumnWidth(1, width);
}

void ExcelDialog::onItemChanged(QTableWidgetItem *)
{
    rebuildExcelTitles();
}

void ExcelDialog::onDoubleClicked(QTableWidgetItem *item)
{
    if (m_export && item && item->column() == 1)
        m_table->editItem(item);
}

// Places the import's combo box over a clicked cell of column 1 and loads it with the page's
// fields. A click in column 0 puts it away.
void ExcelDialog::onItemClicked(QTableWidgetItem *item)
{
    if (!item || !m_chooser)
        return;
    if (item->column() != 1) {
        hideChooser();
        return;
    }
    m_chooserRow = item->row();
    // The item's rectangle is relative to the viewport, but the chooser is a child of the table,
    // so the viewport's offset below the header is added.
    const QRect cell = m_table->visualItemRect(item).translated(m_table->viewport()->geometry().topLeft());
    m_chooser->setGeometry(cell);
    {
        // m_chooserRow already names the new row, so a signal sent while the box is cleared and
        // refilled could change that row's pairing.
        const QSignalBlocker blocker(m_chooser);
        const QSignalBlocker editBlocker(m_chooser->lineEdit());
        m_chooser->clear();
        m_chooser->setFont(QApplication::font());
        for (const ExcelData *field : qAsConst(ExcelTitles::projectTitles(currentType()))) {
            if (field)
                m_chooser->addItem(field->title);
        }
        const int current = item->text().isEmpty() ? -1 : m_chooser->findText(item->text(), Qt::MatchExactly);
        m_chooser->setCurrentIndex(current);
        // A text that is not among the fields, such as a typed name, is still shown for editing.
        if (current < 0)
            m_chooser->setEditText(item->text());
    }
    m_chooser->show();
    m_chooser->raise();
}

// Follows the path of a user's choice: the click must come first, because it sets the row that
// importCoBox works on.
void ExcelDialog::chooseField(int row, const QString &name)
{
    onItemClicked(m_table->item(row, 1));
    importCoBox(name);
}

// Gives the chooser's row the field called name and keeps both lists in step. If another row has
// that field, the user is asked, and on Ok the two rows swap. With "Start" in row 2 and "Finish"
// in row 4, choosing "Finish" for row 2 puts "Start" in row 4, and the fields' pos become 2 for
// "Finish" and 4 for "Start".
void ExcelDialog::importCoBox(const QString &name)
{
    if (!m_chooser)
        return;
    // A box taking the focus ends the chooser's edit; that must not choose a second time.
    const QSignalBlocker blocker(m_chooser);
    const QSignalBlocker editBlocker(m_chooser->lineEdit());
    const int row = m_chooserRow;
    QTableWidgetItem *cell = row >= 0 ? m_table->item(row, 1) : nullptr;
    // A pick from the list may be followed by the end of the edit with the same text; the second
    // call then stops here.
    if (!cell || name == cell->text())
        return;
    const ExcelTitles::ExportType type = currentType();
    const QString oldText = cell->text();
    // Both positions are looked up while the old text is still at hand.
    const int newPos = ExcelTitles::getPosByTitles(type, name);
    const int oldPos = ExcelTitles::getPosByTitles(type, oldText);
    int duplicate = -1;
    // An empty name means no field, and several rows may have none, so it is not searched for as a
    // duplicate.
    for (int other = 0; !name.isEmpty() && other < m_table->rowCount(); ++other) {
        const QTableWidgetItem *otherCell = m_table->item(other, 1);
        if (other != row && otherCell && otherCell->text() == name) {
            duplicate = other;
            break;
        }
    }
    if (duplicate >= 0) {
        if (!CommandMessage::question(this, tr("Modify Map"),
                                      tr("Already exists in this map.<br> Are you sure you want to modify it?"))) {
            // On Cancel the cells are untouched; the chooser alone has to return to the old text.
            const int old = oldText.isEmpty() ? -1 : m_chooser->findText(oldText, Qt::MatchExactly);
            m_chooser->setCurrentIndex(old);
            m_chooser->setEditText(oldText);
            return;
        }
        // This setText and the next one fire itemChanged, which replaces the records of the Excel
        // list. Record pointers may therefore be fetched only after both cells are written, as
        // done below.
        m_table->item(duplicate, 1)->setText(oldText);
    }
    cell->setText(name);
    QList<ExcelData *> &fields = ExcelTitles::projectTitles(type);
    QList<ExcelData *> &columns = ExcelTitles::excelTitles(type);
    if (ExcelData *field = fields.value(newPos))
        field->pos = row;
    // Without a duplicate this stores -1, which frees the old field for another column. The
    // lookups use value(), which gives null for an index of -1, so the last step is then skipped.
    if (ExcelData *field = fields.value(oldPos))
        field->pos = duplicate;
    if (ExcelData *column = columns.value(row))
        column->pos = newPos;
    if (ExcelData *column = columns.value(duplicate))
        column->pos = oldPos;
}

void ExcelDialog::importEditFinished()
{
    if (m_chooser && m_chooserRow >= 0)
        importCoBox(m_chooser->currentText());
}

void ExcelDialog::hideChooser()
{
    if (!m_chooser)
        return;
    // Hiding ends an edit in the chooser, which still applies to its own row.
    m_chooser->hide();
    // The row is reset after hide(), because importEditFinished ignores an edit once the row is
    // negative.
    m_chooserRow = -1;
}

void ExcelDialog::onSliderPressed()
{
    hideChooser();
}

void ExcelDialog::mousePressEvent(QMouseEvent *event)
{
    hideChooser();
    FlatDialog::mousePressEvent(event);
}

// The page number changes before updateTable, which picks its lists by it. The page being left
// needs no saving, as its lists already match the table.
void ExcelDialog::onPrevious()
{
    if (ExcelTitles::s_nType <= ExcelTitles::TaskType)
        return;
    --ExcelTitles::s_nType;
    m_nextBtn->setEnabled(true);
    m_previousBtn->setEnabled(ExcelTitles::s_nType > ExcelTitles::TaskType);
    hideChooser();
    updateTable();
}

// Stops at the last page, so the page number stays within the enum even if called without the
// button.
void ExcelDialog::onNext()
{
    if (ExcelTitles::s_nType >= ExcelTitles::AssignType)
        return;
    ++ExcelTitles::s_nType;
    m_previousBtn->setEnabled(true);
    m_nextBtn->setEnabled(ExcelTitles::s_nType < ExcelTitles::AssignType);
    hideChooser();
    updateTable();
}

void ExcelDialog::onOk()
{
    // Ends a pending edit first, so that a field just typed counts in the check below.
    hideChooser();
    if (!m_export) {
        // The task fields a project cannot do without, whatever page is on show. The rows'
        // order gives the ids, and a finish follows from the duration or the start.
        for (int key : {RowColumnData::ColTask, RowColumnData::ColStart}) {
            const int pos = ExcelTitles::getPosByTaskTitles(RowColumnData::s_columnNames.value(key));
            const ExcelData *field = ExcelTitles::s_projectTaskTitles.value(pos);
            // A negative pos means that no Excel column feeds the field. A field absent from the
            // project list gives null and is not demanded.
            if (field && field->pos < 0) {
                CommandMessage::critical(this, tr("Excel Map Velmora Project"),
                                         tr("Must map at least the Task and Start columns!"));
                return;
            }
        }
    }
    accept();
}

// Nothing is rolled back in the lists, so the caller has to go by the dialog's result.
void ExcelDialog::onCancel()
{
    hideChooser();
    reject();
}
