/*
 * Opens an editor widget over the active cell of the task table, fills it from the task and turns
 * what the user leaves in it into one document change. pressRowShowBtn picks the editor by column
 * kind and stores task id, kind and displayed text in m_edit. The cell editors' commit slots find
 * the task again through editTask, compare the new text with the stored one and pass a real
 * difference to TaskEditor. stepDone then announces the step, and updateControlText reads the
 * stored values back. m_edit must be cleared before an editor is hidden without a commit, because
 * losing focus can itself trigger the commit slot.
 */
#include "gtreeview.h"

#include "celldatetimeedit.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "gtcelltext.h"
#include "gtcolumnlayout.h"
#include "menu.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "stylebutton.h"
#include "taskeditor.h"
#include "translatetext.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QScrollBar>

#include <cmath>

GtTreeView::QuestionHook GtTreeView::s_questionHook;

namespace {
// Scales a length given for 96 dpi and cuts off the fraction: at a scale of 1.5, px(23) is 34, not
// 34.5.
int px(double pixels)
{
    return int(pixels * UnitUtil::dpiScale96());
}

// The value box shows and reads numbers with one decimal.
QString numberText(double value)
{
    return DataFormat::formatNumber(value, 0, 1, 1);
}

// Counterpart of numberText. Commits send typed text through readNumber and back through
// numberText, so two spellings of the same number compare as equal.
double readNumber(const QString &text)
{
    return DataFormat::numberStringFromString(text, 1).toDouble();
}

QString durationSuffix(VLDocument *doc, const VLTaskInfo *task)
{
    return QLatin1Char(' ') + doc->getNameByMinorUnit(task->durationUnits, false);
}

// A line edit with its drop-down button at the right end.
void withButton(QLineEdit *edit, StyleButton *button)
{
    edit->setFixedHeight(px(23));
    button->setFixedWidth(px(14));
    button->setCheckable(true);
    button->setChecked(true);
    button->setStyleType(StyleButton::Icon);
    // A child widget without a cursor of its own takes its parent's, which here is the text cursor
    // of the line edit.
    button->setCursor(Qt::ArrowCursor);
    auto *layout = new QHBoxLayout(edit);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(px(2));
    // The layout belongs to the line edit itself, so the stretch takes up the free width and
    // pushes the button to the right end at whatever width placeEditor sets later.
    layout->addStretch();
    layout->addWidget(button);
    edit->hide();
}
} // namespace

void GtTreeView::setQuestionHook(const QuestionHook &hook)
{
    s_questionHook = hook;
}

int GtTreeView::question(QWidget *parent, const QString &title, const QString &text)
{
    return s_questionHook ? s_questionHook(parent, title, text) : 1;
}

// Creates the editors once, hidden, as children of the view, so their positions are in view
// coordinates. m_priorityIcons must already hold eight paths, since the priority list reads them
// by index without a check. The other methods take a null m_dateTimeEdit as the sign that this has
// not run yet.
void GtTreeView::createEditors()
{
    m_dateTimeEdit = new CellDateTimeEdit(this);
    m_dateTimeEdit->setLocale(VLVersion::s_locale);
    m_dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    m_dateTimeEdit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_dateTimeEdit->setCalendarPopup(true);
    // A slim frame and a narrow drop-down leave the cell's width to the date and time.
    m_dateTimeEdit->setStyleSheet(QStringLiteral(
        "QDateTimeEdit{border-width:1px; border-style:solid; border-color:rgb(220, 220, 220); padding:0px;}"
        "QDateTimeEdit::drop-down{width:14px; border-width:0px;}"
        "QDateTimeEdit::down-arrow{image:url(:/dock/image32/dock/down.svg); width:9px; height:9px;}"));
    m_dateTimeEdit->setFont(QFont());
    m_dateTimeEdit->hide();
    connect(m_dateTimeEdit, &QDateTimeEdit::editingFinished, this, &GtTreeView::dateTimeEditingFinished);

    m_valueBox = new DoubleSpinBox(this);
    m_valueBox->setObjectName(QStringLiteral("valueBox"));
    m_valueBox->setStyleSheet(QStringLiteral("QLineEdit{border-width:0;border-style:outset}"));
    m_valueBox->setDecimals(1);
    m_valueBox->setFont(QFont());
    m_valueBox->hide();
    connect(m_valueBox, &DoubleSpinBox::editChagedText, this, &GtTreeView::durationEditText);

    m_priorityBox = new QComboBox(this);
    m_priorityBox->setObjectName(QStringLiteral("priorityBox"));
    m_priorityBox->setFont(QFont());
    m_priorityBox->setView(new QListView(m_priorityBox));
    // The position in the list is the priority stored in the task: this entry is 0 and has no
    // icon, while priority 3 is entry 3 with the icon at index 2. pressRowShowBtn and
    // priorityBoxChanged use the index directly, so entries can't be reordered or inserted freely.
    m_priorityBox->addItem(TranslateText::s_translateText.value(0));
    const QString title = RowColumnData::s_columnNames.value(RowColumnData::ColPriority) + QLatin1Char(' ');
    for (int i = 1; i <= 8; ++i)
        m_priorityBox->addItem(QIcon(m_priorityIcons.at(i - 1)), QStringLiteral("%1%2").arg(title).arg(i));
    m_priorityBox->hide();
    // The activated signal reports a choice by the user, even of the entry already current, so the
    // slot has to filter out an unchanged priority itself.
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::activated), this, &GtTreeView::priorityBoxChanged);

    m_textEdit = new QLineEdit(this);
    m_textEdit->setObjectName(QStringLiteral("textEdit"));
    m_textEdit->setStyleSheet(
        QStringLiteral("border-width:1; border-style: solid; border-color: rgb(220, 220, 220);"));
    m_textEdit->hide();
    connect(m_textEdit, &QLineEdit::editingFinished, this, &GtTreeView::taskNameBCostNotesEdit);

    m_editResourcesAction = new QAction(tr("Edit Resources"), this);
    // The menu has no parent and setMenu takes no ownership, so neither the button nor the view's
    // object tree deletes it.
    m_resourcesMenu = new Menu;
    // The entries are rebuilt at each opening, so the names follow the resource sheet and the
    // ticks follow the text now in the cell.
    connect(m_resourcesMenu, &QMenu::aboutToShow, this, &GtTreeView::updateResourcesMenu);
    connect(m_resourcesMenu, &QMenu::aboutToHide, this, &GtTreeView::hideMenu);
    connect(m_resourcesMenu, &Menu::triggered, this, &GtTreeView::resourcesTriggered);

    m_resourcesEdit = new QLineEdit(this);
    m_resourcesEdit->setObjectName(QStringLiteral("resourcesEdit"));
    m_resourcesEdit->setReadOnly(true);
    const QString set = UnitUtil::dpiScale96() == 1.0 ? QStringLiteral("image32") : QStringLiteral("image");
    const QPixmap arrow(QStringLiteral(":/dock/%1/dock/down.svg").arg(set));
    m_resourcesButton = new StyleButton(m_resourcesEdit);
    m_resourcesButton->setIcon(arrow, true);
    m_resourcesButton->setPopupMode(QToolButton::InstantPopup);
    m_resourcesButton->setAutoRaise(true);
    m_resourcesButton->setMenu(m_resourcesMenu);
    withButton(m_resourcesEdit, m_resourcesButton);

    m_baselineEdit = new QLineEdit(this);
    m_baselineEdit->setObjectName(QStringLiteral("baselineEdit"));
    connect(m_baselineEdit, &QLineEdit::editingFinished, this, &GtTreeView::baselineEditFinished);
    m_baselineButton = new StyleButton(m_baselineEdit);
    m_baselineButton->setObjectName(QStringLiteral("baselineButton"));
    m_baselineButton->setIcon(arrow, true);
    connect(m_baselineButton, &StyleButton::clicked, this, &GtTreeView::clickBaselinTimeBtn);
    withButton(m_baselineEdit, m_baselineButton);

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setNavigationBarVisible(true);
    m_calendar->setGridVisible(true);
    // clickBaselinTimeBtn uses the same width of 217 to line up the right edges of calendar and
    // editor, so the two must change together.
    m_calendar->setFixedSize(px(217), px(175));
    m_calendar->setFont(QFont());
    m_calendar->hide();
    connect(m_calendar, &QCalendarWidget::clicked, this, &GtTreeView::baselinStartAndFinish);
}

// Hides the editors other than the given kind but does not show that one; placeEditor does that
// afterwards. Kind 0 matches no editor and so closes them all. Hiding a focused editor can fire
// its editingFinished signal, which is why callers that don't want a commit reset m_edit first.
void GtTreeView::showOnlyOne(int kind)
{
    if (kind > 6 || !m_dateTimeEdit)
        return;
    // The order is fixed by the kind numbers: an editor's kind is its position plus one, so kind 3
    // spares m_valueBox at index 2.
    const QList<QWidget *> editors{m_dateTimeEdit, m_textEdit, m_valueBox, m_priorityBox, m_resourcesEdit,
                                   m_baselineEdit};
    for (int i = 0; i < editors.size(); ++i) {
        if (i + 1 != kind)
            editors.at(i)->hide();
    }
    // The calendar belongs to the baseline editor but is a separate child of the view, so hiding
    // the editor would not take it along.
    if (kind != 6)
        m_calendar->hide();
    // The cell under a closed editor shows its text again.
    viewport()->update();
}

// A row command first applies what is being typed, then closes the editor: left open, it would
// stay on a row that then holds another task.
void GtTreeView::finishCellEdit()
{
    if (!m_dateTimeEdit)
        return;
    // The priority box and the resources cell have no branch here because they apply a choice at
    // the moment it is made and hold nothing pending.
    if (m_textEdit->isVisible())
        taskNameBCostNotesEdit();
    else if (m_dateTimeEdit->isVisible())
        dateTimeEditingFinished();
    else if (m_valueBox->isVisible())
        m_valueBox->finishEditing();
    else if (m_baselineEdit->isVisible())
        baselineEditFinished();
    // This comes after the commit, which needs the target, and before the hiding, whose late
    // editingFinished signal then finds no task and does nothing.
    m_edit = EditTarget();
    showOnlyOne(0);
}

bool GtTreeView::isHaveBtnShow() const
{
    if (!m_dateTimeEdit)
        return false;
    return m_dateTimeEdit->isVisible() || m_textEdit->isVisible() || m_valueBox->isVisible()
        || m_priorityBox->isVisible() || m_resourcesEdit->isVisible() || m_baselineEdit->isVisible();
}

QString GtTreeView::dateTimeFormat() const
{
    return DataFormat::currentDateFormat() + QStringLiteral(" hh:mm");
}

void GtTreeView::placeEditor(QWidget *editor, int x, int y, int width, int height, const QFont &font, bool focus)
{
    editor->setFont(font);
    editor->raise();
    editor->move(x, y);
    // QWidget::setFixedSize is not virtual, so the cast and the plain call reach two different
    // functions, and both are needed for the value box.
    if (editor == m_valueBox) {
        // The box sizes its line edit and arrows itself; the frame follows.
        static_cast<QWidget *>(m_valueBox)->setFixedSize(width, height);
        m_valueBox->setFixedSize(width, height);
    } else {
        editor->setFixedSize(width, height);
    }
    editor->show();
    if (focus) {
        if (editor == m_valueBox)
            m_valueBox->setFocus();
        else
            editor->setFocus(Qt::OtherFocusReason);
    }
}

// Keeps the task's id instead of its pointer, so nothing here refers to a task object between
// opening an editor and committing it. An id of 0 means that no edit is in progress.
void GtTreeView::remember(VLTaskInfo *task, int kind, const QString &shown)
{
    m_edit.taskId = task ? task->id : 0;
    m_edit.column = m_activeColumn;
    m_edit.kind = kind;
    m_edit.shown = shown;
}

// Finds the task the editor was opened for, which need not be the one in the active row by now.
// With no edit in progress it returns null and leaves kind untouched, which is why callers start
// with -1.
VLTaskInfo *GtTreeView::editTask(int *kind) const
{
    if (!hasLayout() || m_edit.taskId == 0)
        return nullptr;
    if (kind)
        *kind = m_edit.kind;
    return m_document->getTaskInfoByID(m_edit.taskId);
}

// Opens the editor that suits the active cell. The caller must have set m_activeRow and
// m_activeColumn first. The steps depend on their order: a press on the expand toggler is dealt
// with, the cell is scrolled clear of the header, the old edit target is dropped, and then the
// column kind decides which editor is filled, remembered and placed.
void GtTreeView::pressRowShowBtn(QMouseEvent *event, VLTaskInfo *task, bool keyboard)
{
    if (!hasLayout() || !m_document->taskCollection)
        return;
    const GtColumnLayout columns(m_document->rowColumnData);
    // The active column is -1 while whole rows are selected, so such a selection ends here with
    // the editors closed.
    if (!task || !columns.isValid(m_activeColumn) || m_activeRow < 0) {
        showOnlyOne(0);
        return;
    }
    const GtColumnLayout::Column &column = columns.at(m_activeColumn);
    bool toggled = false;
    if (!keyboard && event && column.kind == RowColumnData::ColTask && task->isParent()
        && event->button() == Qt::LeftButton) {
        toggled = pressParentToggler(m_document, task, event->pos());
        // The task points are recomputed before the repaint is requested, so that the views draw
        // from the new state. The toggled flag later ends the press without opening the name
        // editor.
        if (toggled) {
            m_document->taskCollection->updateTaskPoint();
            emit viewPortUpdateRequested(false);
            m_document->isModified = true;
        }
    }
    const VLRowIndex &rows = m_document->rowIndex();
    const double rowTop = rows.rowTop(m_activeRow);
    const int h = int(m_document->rowColumnData->getRowHeightByRow(m_activeRow) * UnitUtil::dpiScale96());
    // Turns scene into view coordinates and leaves a small margin for the cell border. At scale 1,
    // a column at 100 that is 80 wide, scrolled by 30, gives x = 100 - 30 + 2 = 72 and a width of
    // 78.
    int x = int(column.left) - m_hOffset + px(2);
    int width = int(column.width()) - px(2);
    int y = int(rowTop) - m_vOffset + px(2);
    // A row partly under the header is scrolled down into view first.
    if (y < px(42)) {
        // At scale 1, with an offset of 100 and a row top of 120, y is 22. The bar moves to 100 -
        // (42 - 22) = 80, which puts the cell at 120 - 80 + 2 = 42, the value y then takes.
        verticalScrollBar()->setValue(m_vOffset - (px(42) - y));
        y = px(42);
    }
    const int height = h - 1;
    // Kept in scene coordinates, so scrolling does not invalidate it. It is set ahead of the exits
    // below, so the active cell moves even when the press opens no editor.
    m_activeCellRect = QRectF(column.left, rowTop, column.width(), h + 1);
    if (!keyboard && event
        && (toggled || event->modifiers() == Qt::ControlModifier || event->button() != Qt::LeftButton)) {
        // m_edit still describes the previous cell here, so an editor closed by this press can
        // still commit its text to its own task.
        showOnlyOne(0);
        return;
    }
    const bool summary = task->isParent();
    const QFont font = task->font;
    // Forget the previous cell first, so that hiding its editor commits nothing to this one.
    m_edit = EditTarget();
    switch (column.kind) {
    case RowColumnData::ColStart:
    case RowColumnData::ColFinish: {
        const bool start = column.kind == RowColumnData::ColStart;
        // A summary's start can be edited but its finish cannot. dateTimeEditingFinished makes the
        // same distinction before it commits.
        if (!start && summary) {
            showOnlyOne(0);
            return;
        }
        showOnlyOne(1);
        const QDateTime shown = start ? VLTaskInfo::showDateTime(m_document, task->start, true)
                                       : VLTaskInfo::showFinishDateTime(m_document, task->start, task->finish);
        // Signals stay blocked while the value is filled in, so that loading a cell is not
        // mistaken for input by the user.
        m_dateTimeEdit->blockSignals(true);
        m_dateTimeEdit->setFormats(DataFormat::currentDateFormat(), QStringLiteral("hh:mm"));
        m_dateTimeEdit->setDateTime(shown);
        m_dateTimeEdit->blockSignals(false);
        m_dateTimeEdit->setEnabled(true);
        // Read back from the box instead of taken from shown, so that an adjustment the box makes
        // to the value does not later count as an edit.
        remember(task, column.kind, m_dateTimeEdit->dateTime().toString(Qt::ISODate));
        placeEditor(m_dateTimeEdit, x, y, width, height, font, true);
        // What is typed replaces the whole date and time.
        m_dateTimeEdit->selectAllText();
        break;
    }
    case RowColumnData::ColBaselineStart:
    case RowColumnData::ColBaselineFinish: {
        showOnlyOne(6);
        // showOnlyOne(6) leaves the calendar alone, so one still open from another baseline cell
        // has to be closed here.
        m_calendar->hide();
        // Kind 6 also spared the baseline editor itself, so for a summary it must be hidden
        // explicitly.
        if (summary) {
            m_baselineEdit->hide();
            m_baselineEdit->setEnabled(false);
            return;
        }
        const bool start = column.kind == RowColumnData::ColBaselineStart;
        // Zero means that no baseline date is set. It is shown as empty text, and
        // baselineEditFinished turns empty text back into zero.
        const unsigned int secs = start ? task->baseStart : task->baseFinish;
        const QString text = secs == 0 ? QString()
                                       : VLVersion::s_locale.toString(
                                             VLTaskInfo::showDateTime(m_document, secs, start), dateTimeFormat());
        m_baselineEdit->blockSignals(true);
        m_baselineEdit->setText(text);
        m_baselineEdit->blockSignals(false);
        m_baselineEdit->setEnabled(true);
        remember(task, column.kind, text);
        placeEditor(m_baselineEdit, x, y, width, height, font, true);
        break;
    }
    case RowColumnData::ColTask: {
        showOnlyOne(2);
        // The name editor starts where the indented name does and loses the same amount of width,
        // so its right edge stays put: x 72 and width 78 with an indent of 20 become 92 and 58,
        // both ending at 150.
        const int indent = int(taskIndent(task));
        m_textEdit->blockSignals(true);
        m_textEdit->setText(task->name);
        m_textEdit->blockSignals(false);
        m_textEdit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        remember(task, column.kind, task->name);
        placeEditor(m_textEdit, x + indent, y, width - indent, height, font, true);
        // A new task's default name is typed over as a whole.
        if (task->name.startsWith(RowColumnData::s_columnNames.value(RowColumnData::ColTask)))
            m_textEdit->selectAll();
        break;
    }
    case RowColumnData::ColBaselineCost:
    case RowColumnData::ColNotes: {
        const bool cost = column.kind == RowColumnData::ColBaselineCost;
        if (cost && summary) {
            showOnlyOne(0);
            return;
        }
        showOnlyOne(2);
        QString text = task->notes;
        if (cost) {
            // A cost that isn't set shows the bare currency symbol, and the remembered text
            // includes the symbol too. Leaving the cell untouched therefore compares equal.
            const QString currency = GtCellText::currencySymbol();
            text = task->baselineCost.isEmpty()
                ? currency
                : currency + DataFormat::formatNumber(
                      DataFormat::numberStringFromString(task->baselineCost, 2).toDouble(), 3, 2, 1);
        }
        m_textEdit->blockSignals(true);
        m_textEdit->setText(text);
        m_textEdit->blockSignals(false);
        m_textEdit->setAlignment(Qt::AlignCenter);
        remember(task, column.kind, text);
        placeEditor(m_textEdit, x, y, width, height, font, true);
        break;
    }
    case RowColumnData::ColProgress:
    case RowColumnData::ColDuration: {
        if (summary) {
            showOnlyOne(0);
            return;
        }
        showOnlyOne(3);
        const bool progress = column.kind == RowColumnData::ColProgress;
        QString number;
        if (progress) {
            m_valueBox->setSuffix(QStringLiteral("%"));
            // task->percent is a fraction, so 0.25 is edited as 25.
            number = numberText(100 * task->percent);
            m_valueBox->setText(number);
        } else {
            m_valueBox->setSuffix(durationSuffix(m_document, task));
            number = numberText(VLTaskInfo::getDurValueByTaskInfo(m_document, task));
            m_valueBox->setValue(number.toDouble());
        }
        // Normalised the same way durationEditText treats the typed text, so both sides of its
        // comparison have one format.
        remember(task, column.kind, numberText(readNumber(number)));
        placeEditor(m_valueBox, x, y, width, height, font, true);
        // A progress value is replaced as a whole, while for a duration the cursor goes between
        // number and unit. With the text "5 days" and the suffix " days" the position is 6 - 5 =
        // 1.
        if (progress)
            m_valueBox->selectAll();
        else
            m_valueBox->setCursorPosition(m_valueBox->text().size() - m_valueBox->suffix().size());
        break;
    }
    case RowColumnData::ColPriority:
        showOnlyOne(4);
        m_priorityBox->blockSignals(true);
        m_priorityBox->setCurrentIndex(task->priority);
        m_priorityBox->blockSignals(false);
        // Keeps the drop-down list readable when the priority column is narrower than its entries.
        m_priorityBox->view()->setMinimumWidth(qMax(px(100), width));
        remember(task, column.kind, QString::number(task->priority));
        placeEditor(m_priorityBox, x, y, width, height, font, false);
        break;
    case RowColumnData::ColResources:
        if (summary) {
            showOnlyOne(0);
            return;
        }
        // This line edit is read-only; the assignment changes through the menu on its button,
        // handled in resourcesTriggered.
        showOnlyOne(5);
        m_resourcesEdit->blockSignals(true);
        m_resourcesEdit->setText(task->resourceNames);
        m_resourcesEdit->blockSignals(false);
        remember(task, column.kind, task->resourceNames);
        placeEditor(m_resourcesEdit, x, y, width, height, font, true);
        break;
    default:
        showOnlyOne(0);
        break;
    }
}

// Takes the result of a TaskEditor call. False emits nothing, so an edit without effect leaves the
// undo buttons alone. The value is passed through so that callers can test it in the same
// expression.
bool GtTreeView::stepDone(bool changed)
{
    if (changed) {
        emit undoStepCommitted();
        emit uiStatusChangeRequested(UiUndo);
    }
    return changed;
}

// Reading the active row back shows the value as the document stored it, for instance after a
// limit was applied. It also renews m_edit.shown for that cell, so a second editingFinished signal
// finds nothing to commit.
void GtTreeView::refreshAfterEdit()
{
    updateControlText(m_activeRow);
    emit viewPortUpdateRequested(true);
    viewport()->update();
}

void GtTreeView::dateTimeEditingFinished()
{
    // The signal can also arrive after m_edit was cleared or filled for another kind of cell, so
    // the kind is checked before the box is read.
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    if (!task || (kind != RowColumnData::ColStart && kind != RowColumnData::ColFinish))
        return;
    // An editor left as it showed the value changes nothing, even where the shown value is
    // rounded to the minute.
    if (m_dateTimeEdit->dateTime().toString(Qt::ISODate) == m_edit.shown)
        return;
    const bool start = kind == RowColumnData::ColStart;
    if (!start && task->isParent())
        return;
    // The task page applies typed dates by the same rule.
    const unsigned int secs = TaskEditor::typedSecs(m_document, m_dateTimeEdit->dateTime());
    // Zero seconds counts as no usable date. A typed date that converts to the stored one ends
    // here as well and creates no step.
    if (secs == 0 || secs == (start ? task->start : task->finish))
        return;
    // The chart follows the committed step itself.
    stepDone(TaskEditor(m_document).setDate(task->id, secs, start ? TaskEditor::StartDate : TaskEditor::FinishDate));
    refreshAfterEdit();
}

// Hours and minutes follow from the day limit and the length of the working day: at 8 hours a day
// that is 17144 * 8 = 137152 hours, or 8229120 minutes. A unit outside the list gives 0 for both
// the limit and the replacement.
double GtTreeView::durationLimit(int unit, int hoursPerDay, double *replacement)
{
    double largest = 0;
    double set = 0;
    switch (unit) {
    case UnitYear: largest = set = 50; break;
    case UnitQuarter: largest = set = 266; break;
    case UnitMonth: largest = set = 800; break;
    // The week limit has a fraction, its replacement none.
    case UnitWeek: largest = 3428.58; set = 3428; break;
    case UnitDay: largest = set = 17144; break;
    case UnitHour: largest = set = 17144.0 * hoursPerDay; break;
    case UnitMinute: largest = set = 1028640.0 * hoursPerDay; break;
    default: break;
    }
    if (replacement)
        *replacement = set;
    return largest;
}

// The value must already be in the box, as fitDuration arranges, because the result is read from
// the box and not from the parameter. A duration of 3429 weeks exceeds 3428.58 and comes back as
// 3428.
double GtTreeView::accordToUnitSetSboxValue(VLDocument *document, int unit, double value)
{
    if (!document)
        return 0;
    double replacement = 0;
    const double largest = durationLimit(unit, VLTaskInfo::dayWorkTime(document), &replacement);
    if (value > largest)
        m_valueBox->setValue(replacement);
    return m_valueBox->value();
}

// Passes the value through the box, so the number committed is the one the box holds afterwards.
// For minutes, 12.3 becomes 13 and 12 stays 12; other units keep their fraction until the box
// takes them.
double GtTreeView::fitDuration(unsigned int unit, double value)
{
    // Minutes are whole: a fraction rounds up.
    if (unit == UnitMinute && value != std::floor(value))
        value = std::floor(value) + 1;
    m_valueBox->setValue(value);
    return accordToUnitSetSboxValue(m_document, int(unit), value);
}

void GtTreeView::durationEditText(const QString &text)
{
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    if (!task || !m_document->taskCollection)
        return;
    if (kind != RowColumnData::ColDuration && kind != RowColumnData::ColProgress)
        return;
    // Grouped text ("1,250", as the arrows write it) is read as the number it shows.
    const double v = readNumber(text);
    // Compared as formatted numbers: typing 5.0 over a shown 5 yields the same text on both sides
    // and records nothing.
    if (numberText(v) == m_edit.shown)
        return;
    // The Finish column need not be on view for the new finish to push the successors.
    TaskEditor editor(m_document);
    // A duration is held to the limit of the task's unit first. Progress is handed over as
    // displayed, so as 25 and not as the 0.25 kept in task->percent.
    stepDone(kind == RowColumnData::ColDuration ? editor.setDuration(task, fitDuration(task->durationUnits, v))
                                                : editor.setProgress(task, v));
    refreshAfterEdit();
}

// Works on the active row and not on m_edit, so it needs no open cell editor. The parameter serves
// to detect an unchanged duration, while the committed number is read from the value box, which
// must therefore already hold the new value.
void GtTreeView::durationEditChanged(double value)
{
    if (!hasLayout() || !m_document->taskCollection)
        return;
    VLTaskInfo *task = m_document->getTaskInfoByRow(m_activeRow);
    if (!task || value == VLTaskInfo::getDurValueByTaskInfo(m_document, task))
        return;
    stepDone(TaskEditor(m_document).setDuration(task, fitDuration(task->durationUnits, m_valueBox->value())));
    refreshAfterEdit();
}

// The range check relies on UnitYear and UnitMinute being the two ends of the unit values.
// TaskEditor receives fitDuration as a callback tied to the new unit, so the limit applied is that
// unit's and not the one of the unit the task had before.
void GtTreeView::durationUnitChanged(int unit, double value)
{
    if (!hasLayout() || !m_document->taskCollection || unit < int(UnitYear) || unit > int(UnitMinute))
        return;
    VLTaskInfo *task = m_document->getTaskInfoByRow(m_activeRow);
    if (!task)
        return;
    // The unit and the work it is counted in belong to the same step as the new duration.
    stepDone(TaskEditor(m_document).setDurationUnit(task, unsigned(unit), value,
                                                    [this, unit](double v) { return fitDuration(unsigned(unit), v); }));
    refreshAfterEdit();
}

void GtTreeView::priorityBoxChanged(int index)
{
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    if (!task || kind != RowColumnData::ColPriority || index == task->priority || index < 0)
        return;
    // The list holds just the edited task, so other selected rows keep their priority.
    stepDone(TaskEditor(m_document).setPriority({task}, index));
    m_edit.shown = QString::number(index);
    viewport()->update();
}

void GtTreeView::commitName(VLTaskInfo *task, const QString &text)
{
    if (text == task->name)
        return;
    // Cleared before the check, so that once a changed name has been handled the flag tells
    // whether the question was asked.
    m_questionShown = false;
    TaskEditor editor(m_document);
    if (editor.nameNeedsConfirmation(text)) {
        const int answer =
            question(this, tr("Velmora"), tr("Sometimes the same name will cause data errors! <br/>Are you sure to do this?"));
        m_questionShown = true;
        clearSelMutiData();
        // Zero means OK. Other answers, including the 1 that question() gives without a hook,
        // leave the task's name as it was.
        if (answer != 0) {
            // The editor shows the name again, so that leaving it does not ask once more.
            m_textEdit->blockSignals(true);
            m_textEdit->setText(task->name);
            m_textEdit->blockSignals(false);
            return;
        }
    }
    stepDone(editor.rename(task, text));
    m_edit.shown = text;
    viewport()->update();
}

void GtTreeView::commitBaselineCost(VLTaskInfo *task, const QString &text)
{
    const QString currency = GtCellText::currencySymbol();
    // The symbol is passed along because the typed text usually still contains the one the editor
    // was opened with.
    const bool changed = TaskEditor(m_document).setBaselineCost(task, text, currency);
    // Rebuilt from the stored cost after the edit, not from the typed text, so the cell shows what
    // the task now holds even if the input was not taken over.
    const QString shown = task->baselineCost.isEmpty()
        ? currency
        : currency + DataFormat::formatNumber(task->baselineCost.toDouble(), 3, 2, 1);
    m_textEdit->blockSignals(true);
    m_textEdit->setText(shown);
    m_textEdit->blockSignals(false);
    m_edit.shown = shown;
    // Announced last, when the editor and m_edit.shown already agree with the task, so a listener
    // that refreshes the cell finds them up to date.
    stepDone(changed);
}

void GtTreeView::taskNameBCostNotesEdit()
{
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    if (!task || m_activeRow < 0)
        return;
    const QString text = m_textEdit->text();
    // One line edit serves three columns, so the remembered kind decides which field the text
    // belongs to.
    switch (kind) {
    case RowColumnData::ColTask:
        commitName(task, text);
        break;
    case RowColumnData::ColBaselineCost:
        // Compared with the displayed text because the editor adds a symbol and formatting to the
        // stored cost.
        if (text != m_edit.shown)
            commitBaselineCost(task, text);
        break;
    case RowColumnData::ColNotes:
        if (stepDone(TaskEditor(m_document).setNotes(task, text)))
            m_edit.shown = text;
        break;
    default:
        break;
    }
    viewport()->update();
}

// Each date format in turn, as a date alone and then with a time; a date alone that ends a
// baseline means the end of that day.
bool GtTreeView::parseBaselineText(const QString &text, bool isFinish, unsigned int *secs) const
{
    // The first format that fits wins, so for text with several possible readings the order of the
    // list decides. Each format is tried both ways before the next one.
    for (const QString &format : qAsConst(DataFormat::s_dateFormats)) {
        const QDate date = VLVersion::s_locale.toDate(text, format);
        if (date.isValid()) {
            QDateTime value = date.startOfDay();
            // A finish typed as 10 May becomes 11 May 00:00, the moment that day ends, while a
            // start stays at 10 May 00:00.
            if (isFinish)
                value = date.addDays(1).startOfDay();
            *secs = unsigned(qMax<qint64>(0, value.toSecsSinceEpoch()));
            // Times before the epoch were raised to 0, and 0 already means "no date", so such
            // input is reported as unreadable instead of clearing the baseline unnoticed.
            return *secs != 0;
        }
        QDateTime value = VLVersion::s_locale.toDateTime(text, format + QStringLiteral(" hh:mm"));
        if (value.isValid()) {
            value = VLTaskInfo::editTimeTransDayTime(m_document, value, true);
            // When startOrFinishHour gives 24, midnight closes the day, so a finish that comes out
            // as 10 May 00:00 is moved to 11 May 00:00.
            if (isFinish && VLTaskInfo::startOrFinishHour(m_document, false) == 24 && value.time() == QTime(0, 0))
                value = value.addDays(1);
            *secs = unsigned(qMax<qint64>(0, value.toSecsSinceEpoch()));
            return *secs != 0;
        }
    }
    return false;
}

void GtTreeView::baselineEditFinished()
{
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    if (!task || (kind != RowColumnData::ColBaselineStart && kind != RowColumnData::ColBaselineFinish))
        return;
    const QString text = m_baselineEdit->text().trimmed();
    if (text == m_edit.shown.trimmed())
        return;
    const bool isFinish = kind == RowColumnData::ColBaselineFinish;
    unsigned int value = 0;
    // Empty text clears the date; text in no known format puts the old value back.
    if (!text.isEmpty() && !parseBaselineText(text, isFinish, &value)) {
        // With the remembered text restored, the next editingFinished signal compares equal and
        // does not try to parse again.
        m_baselineEdit->blockSignals(true);
        m_baselineEdit->setText(m_edit.shown);
        m_baselineEdit->blockSignals(false);
        return;
    }
    if (!stepDone(TaskEditor(m_document).setBaselineDate(task, isFinish, value)))
        return;
    refreshAfterEdit();
}

void GtTreeView::clickBaselinTimeBtn()
{
    if (!m_calendar)
        return;
    if (m_calendar->isVisible()) {
        m_calendar->hide();
        return;
    }
    m_calendar->show();
    m_calendar->raise();
    // Aligns the calendar's right edge with the editor's: at scale 1, an editor at x 300 that is
    // 120 wide puts the calendar at 300 + 120 - 217 = 203.
    m_calendar->move(m_baselineEdit->x() + m_baselineEdit->width() - px(217),
                     m_baselineEdit->y() + m_baselineEdit->height() + 1);
    // Text that does not parse as a date with a time, such as an empty cell, leaves the calendar's
    // previous selection in place.
    const QDateTime shown = VLVersion::s_locale.toDateTime(m_baselineEdit->text(), dateTimeFormat());
    if (shown.isValid())
        m_calendar->setSelectedDate(shown.date());
}

void GtTreeView::baselinStartAndFinish(const QDate &date)
{
    m_baselineEdit->blockSignals(true);
    // Writes the date without a time, so parseBaselineText takes its date-only path and a picked
    // finish day counts to its end. Setting text does not emit editingFinished, so the commit is
    // called directly below.
    m_baselineEdit->setText(VLVersion::s_locale.toString(date, DataFormat::currentDateFormat()));
    m_baselineEdit->blockSignals(false);
    m_calendar->hide();
    baselineEditFinished();
}

void GtTreeView::updateResourcesMenu()
{
    // Deletes the entries the menu owns. The "Edit Resources" action belongs to the view, so it
    // survives and can be added again.
    m_resourcesMenu->clear();
    if (!m_document || !m_document->resourceInfoData)
        return;
    const QStringList assigned = m_resourcesEdit->text().split(QStringLiteral("; "), Qt::SkipEmptyParts);
    const QVector<ResourceInfo *> &sheet = m_document->resourceInfoData->resourceInfoList;
    for (int i = 0; i < sheet.size(); ++i) {
        QAction *entry = m_resourcesMenu->addAction(sheet.at(i)->name);
        entry->setCheckable(true);
        entry->setData(i);
        entry->setChecked(assigned.contains(sheet.at(i)->name));
    }
    m_resourcesMenu->addSeparator();
    m_resourcesMenu->addAction(m_editResourcesAction);
    // The sheet opens only where the main window listens.
    m_editResourcesAction->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&GtTreeView::resourceSheetRequested)));
}

void GtTreeView::resourcesTriggered(int entry, int)
{
    int kind = -1;
    VLTaskInfo *task = editTask(&kind);
    const QList<QAction *> entries = m_resourcesMenu->actions();
    if (!task || kind != RowColumnData::ColResources || entry < 0 || entry >= entries.size())
        return;
    // The entry number is a position in the menu: three resources take 0 to 2, the separator is 3
    // and "Edit Resources" is 4. The order built in updateResourcesMenu must keep that action
    // last.
    if (entry == entries.size() - 1) {
        if (m_editResourcesAction->isEnabled())
            emit resourceSheetRequested();
        m_resourcesMenu->hide();
        return;
    }
    QAction *action = entries.at(entry);
    if (action->isSeparator())
        return;
    const QString name = action->text().trimmed();
    QStringList names = m_resourcesEdit->text().split(QStringLiteral("; "), Qt::SkipEmptyParts);
    // The tick is read as the state before the click, and setChecked below flips it to match the
    // new assignment.
    const bool add = !action->isChecked();
    // Unticking the last name of an empty cell has nothing to take away.
    if (!add && names.isEmpty())
        return;
    action->setChecked(add);
    if (add) {
        names.append(name);
    } else {
        // The name from the menu was trimmed, so the parts are trimmed as well; otherwise a stray
        // space would keep removeAll from finding it.
        for (QString &part : names)
            part = part.trimmed();
        names.removeAll(name);
    }
    m_resourcesEdit->setText(names.join(QStringLiteral("; ")));
    TaskEditor(m_document).setResourceAssigned(task, name, add);
    m_edit.shown = m_resourcesEdit->text();
    stepDone(true);
    viewport()->update();
}

void GtTreeView::hideMenu()
{
    clearSelMutiData();
}

// Reloads the editor of the active column from the task in the given row, without opening or
// moving it. When the row no longer holds a task, the editor closes and the active cell is reset.
// m_edit.shown is renewed only if the open edit is for this very task and column kind.
void GtTreeView::updateControlText(int row)
{
    if (row < 0 || !hasLayout() || !m_document->taskCollection)
        return;
    const GtColumnLayout columns(m_document->rowColumnData);
    if (!columns.isValid(m_activeColumn))
        return;
    VLTaskInfo *task = m_document->getTaskInfoByRow(row);
    if (!task) {
        m_edit = EditTarget();
        showOnlyOne(0);
        m_activeColumn = -1;
        m_activeRow = -1;
        setClickMutiRowActive();
        return;
    }
    // An editor open for another task (its row now holds this one) closes rather than show
    // this task's value under the other's name.
    if (m_edit.taskId != 0 && m_edit.taskId != task->id && isHaveBtnShow()) {
        m_edit = EditTarget();
        showOnlyOne(0);
    }
    QFont font = task->font;
    // Weight 75 is QFont::Bold and 50 is QFont::Normal, so a summary's text is set in bold.
    font.setWeight(task->isParent() ? 75 : 50);
    const int kind = columns.at(m_activeColumn).kind;
    QString shown;
    switch (kind) {
    case RowColumnData::ColTask:
    case RowColumnData::ColNotes:
    case RowColumnData::ColBaselineCost:
        shown = kind == RowColumnData::ColTask ? task->name
            : kind == RowColumnData::ColNotes  ? task->notes
                                               : task->baselineCost;
        // An open cost editor keeps its own text, which carries the currency symbol. Putting the
        // stored cost there would drop the symbol and look like an edit on leaving the cell.
        if (kind == RowColumnData::ColBaselineCost && m_edit.kind == kind)
            shown = m_textEdit->text();
        m_textEdit->blockSignals(true);
        m_textEdit->setText(shown);
        m_textEdit->setFont(font);
        m_textEdit->blockSignals(false);
        break;
    case RowColumnData::ColStart:
    case RowColumnData::ColFinish: {
        const bool start = kind == RowColumnData::ColStart;
        m_dateTimeEdit->blockSignals(true);
        m_dateTimeEdit->setDateTime(start ? VLTaskInfo::showDateTime(m_document, task->start, true)
                                          : VLTaskInfo::showFinishDateTime(m_document, task->start, task->finish));
        m_dateTimeEdit->setFont(font);
        m_dateTimeEdit->blockSignals(false);
        shown = m_dateTimeEdit->dateTime().toString(Qt::ISODate);
        break;
    }
    case RowColumnData::ColDuration:
        // The suffix is renewed along with the number because a step may have changed the task's
        // unit as well.
        m_valueBox->setSuffix(durationSuffix(m_document, task));
        shown = numberText(VLTaskInfo::getDurValueByTaskInfo(m_document, task));
        m_valueBox->setValue(shown.toDouble());
        break;
    case RowColumnData::ColProgress:
        shown = numberText(100 * task->percent);
        m_valueBox->setText(shown);
        break;
    case RowColumnData::ColPriority:
        m_priorityBox->blockSignals(true);
        m_priorityBox->setCurrentIndex(task->priority);
        m_priorityBox->blockSignals(false);
        shown = QString::number(task->priority);
        break;
    case RowColumnData::ColResources:
        m_resourcesEdit->setText(task->resourceNames);
        shown = task->resourceNames;
        break;
    case RowColumnData::ColBaselineStart:
    case RowColumnData::ColBaselineFinish: {
        const bool start = kind == RowColumnData::ColBaselineStart;
        const unsigned int secs = start ? task->baseStart : task->baseFinish;
        shown = secs == 0 ? QString()
                          : VLVersion::s_locale.toString(VLTaskInfo::showDateTime(m_document, secs, start),
                                                         dateTimeFormat());
        m_baselineEdit->blockSignals(true);
        m_baselineEdit->setText(shown);
        m_baselineEdit->blockSignals(false);
        break;
    }
    default:
        break;
    }
    // The refreshed value is what the editor now shows.
    if (m_edit.taskId == task->id && m_edit.kind == kind)
        m_edit.shown = shown;
    setClickMutiRowActive();
}
