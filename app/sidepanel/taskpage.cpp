/*
 * Shows the document's active task in a column of editors and turns what the user commits there
 * into undo steps. updateTaskInfoPage() fetches the task anew from the document and fills the
 * fields with the controls' signals blocked, so that filling is not mistaken for typing. The edit
 * slots take an own-edit guard, let shownTask() confirm that the task on show is still the active
 * one, and commit through TaskEditor or, for duration, unit and milestone, through the table. Date
 * edits are also compared with m_lastStart and m_lastFinish, which a refill sets again.
 */
#include "taskpage.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "line.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "translatetext.h"
#include "undostep.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const unsigned int kDaySecs = 86400;
const char kBoxStyle[] = "QComboBox QAbstractItemView{outline:0px;}";

// The cast cuts off the fraction: with a scale factor of 1.25, px(23) is 28, not 28.75.
int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMinimumWidth(px(77));
    return label;
}

// With a null editor the row holds the label alone and the caller adds its own widgets, as the
// milestone row does. The fixed height is set on the editor given here, not on widgets added
// later.
QHBoxLayout *editorRow(QLabel *label, QWidget *editor)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    if (editor) {
        editor->setFixedHeight(px(23));
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->addWidget(editor, 1);
    }
    return row;
}

QFont headingFont(const QFont &base)
{
    QFont font = base;
    font.setPointSize(10);
    font.setWeight(75);
    return font;
}

// Falls back to month, day and year when the format table has no entry for the default format.
QString dateTimeFormat()
{
    return DataFormat::s_dateFormats.value(DataFormat::s_deftDateFmt, QStringLiteral("MM/dd/yyyy"))
        + QStringLiteral("      hh:mm");
}

QDateTime secsToDateTime(unsigned int secs)
{
    return QDateTime::fromSecsSinceEpoch(qint64(secs));
}
} // namespace

// Without a table or a chart no control is created and the pointers stay null, which
// updateTaskInfoPage() and updateTimeFormat() test before they touch one. A complete page starts
// disabled, until a refresh finds an active task.
TaskPage::TaskPage(GtTreeView *treeView, GanttGraphicsView *ganttView, QWidget *parent)
    : QWidget(parent)
    , m_treeView(treeView)
    , m_ganttView(ganttView)
    , m_refresh(new PageRefresh(this, [this] { updateTaskInfoPage(); }))
{
    if (!m_treeView || !m_ganttView)
        return;
    createTaskPage();
    resize(px(305), height());
    setEnabled(false);
}

// The refresh callback captures this page and writes to its controls, so following ends before the
// page is taken apart.
TaskPage::~TaskPage()
{
    m_refresh->follow(nullptr);
}

// The task pointers belong to the old document and are dropped with it. Until the next refresh
// shownTask() therefore returns null and the edit slots do nothing.
void TaskPage::setDocument(VLDocument *document)
{
    m_refresh->follow(document);
    if (document == m_document)
        return;
    m_document = document;
    m_taskCollection = nullptr;
    m_taskInfo = nullptr;
}

// Builds the rows from top to bottom. Start values are set before the matching connect(), so
// setting up the controls does not call the edit slots.
void TaskPage::createTaskPage()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, px(20), 0);
    layout->setSpacing(px(10));

    auto *heading = new QLabel(tr("Information"), this);
    heading->setFont(headingFont(font()));
    layout->addWidget(heading);
    auto *rule = new Line(this);
    rule->setMinimumSize(px(210), 1);
    rule->m_lineStyle = Line::HorizontalSolid;
    rule->m_color = QColor(235, 235, 235);
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(rule);

    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    layout->addLayout(editorRow(rowLabel(tr("Name:"), this), m_nameEdit));
    connect(m_nameEdit, &QLineEdit::editingFinished, this, &TaskPage::nameEidtSolt);

    m_priorityBox = new QComboBox(this);
    m_priorityBox->setObjectName(QStringLiteral("priorityBox"));
    m_priorityBox->setStyleSheet(QLatin1String(kBoxStyle));
    // Entry 0 stands before the eight marks so that the box index is the priority value itself: a
    // task with priority 3 selects "Priority 3", and a chosen index is stored as it is.
    m_priorityBox->addItem(TranslateText::s_translateText.value(0));
    for (int i = 1; i <= 8; ++i)
        m_priorityBox->addItem(QIcon(QStringLiteral(":/marks/image32/marks/%1.svg").arg(i)), tr("Priority %1").arg(i));
    layout->addLayout(editorRow(rowLabel(tr("Priority:"), this), m_priorityBox));
    // activated is emitted for a choice of the user, not for setCurrentIndex(), so filling the
    // page does not set a priority.
    connect(m_priorityBox, QOverload<int>::of(&QComboBox::activated), this, &TaskPage::onPriorityComboBox);

    m_progressBox = new DoubleSpinBox(this);
    m_progressBox->setObjectName(QStringLiteral("progressBox"));
    m_progressBox->setSuffix(QStringLiteral("%"));
    m_progressBox->setDecimals(1);
    layout->addLayout(editorRow(rowLabel(tr("Progress:"), this), m_progressBox));
    connect(m_progressBox, &DoubleSpinBox::editChagedText, this, &TaskPage::onProgressEditText);

    m_milestoneBox = new QCheckBox(this);
    m_milestoneBox->setObjectName(QStringLiteral("milestoneBox"));
    QHBoxLayout *milestoneRow = editorRow(rowLabel(tr("Milestone:"), this), nullptr);
    milestoneRow->addWidget(m_milestoneBox);
    milestoneRow->addStretch();
    layout->addLayout(milestoneRow);
    connect(m_milestoneBox, &QCheckBox::clicked, this, &TaskPage::milestone);

    layout->addLayout(createDateRow(tr("Start Date:"), &m_startEdit));
    m_startEdit->setObjectName(QStringLiteral("startEdit"));
    // A click in the popup calendar commits at once; typing in the editor commits on Enter or when
    // the focus leaves.
    connect(m_startEdit->calendarWidget(), &QCalendarWidget::clicked, this, &TaskPage::startDateEditChanged);
    connect(m_startEdit, &QDateTimeEdit::editingFinished, this, &TaskPage::startEditFinished);
    layout->addLayout(createDateRow(tr("End Date:"), &m_finishEdit));
    m_finishEdit->setObjectName(QStringLiteral("finishEdit"));
    connect(m_finishEdit->calendarWidget(), &QCalendarWidget::clicked, this, &TaskPage::finishDateEditChanged);
    connect(m_finishEdit, &QDateTimeEdit::editingFinished, this, &TaskPage::finishDateEditFinished);

    m_durationBox = new DoubleSpinBox(this);
    m_durationBox->setObjectName(QStringLiteral("durationBox"));
    m_durationBox->setDecimals(1);
    m_durationBox->setValue(1);
    m_unitBox = new QComboBox(this);
    m_unitBox->setObjectName(QStringLiteral("unitBox"));
    m_unitBox->setStyleSheet(QLatin1String(kBoxStyle));
    // The order is the numbering of task->durationUnits: the index is written to and read from the
    // task unchanged, so Workday must stay 4 and Hour 5.
    m_unitBox->addItems({tr("Year"), tr("Quarter"), tr("Month"), tr("Week"), tr("Workday"), tr("Hour"), tr("Minute")});
    // Wide enough for the longest unit name in the font and language in use.
    m_unitBox->setFixedWidth(qMax(px(78), m_unitBox->sizeHint().width()));
    QHBoxLayout *durationRow = editorRow(rowLabel(tr("Duration:"), this), m_durationBox);
    m_unitBox->setFixedHeight(px(23));
    durationRow->addWidget(m_unitBox);
    layout->addLayout(durationRow);
    connect(m_durationBox, &DoubleSpinBox::editChagedText, this, &TaskPage::onDurationEditText);
    // currentIndexChanged is also emitted when code sets the index, so a refill has to block this
    // box or it would change the task's unit. The connection comes after addItems(), which moves
    // the index from -1 to 0.
    connect(m_unitBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &TaskPage::durationUnitChanged);

    auto *rule2 = new Line(this);
    rule2->setMinimumSize(px(210), 1);
    rule2->m_lineStyle = Line::HorizontalSolid;
    rule2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addWidget(rule2);

    auto *resources = new QLabel(tr("Assign Resources:"), this);
    resources->setFont(heading->font());
    resources->setMinimumWidth(px(77));
    m_resourceButton = new QToolButton(this);
    m_resourceButton->setObjectName(QStringLiteral("editResourcesButton"));
    m_resourceButton->setText(tr("Edit Resources"));
    m_resourceButton->setAutoRaise(true);
    m_resourceButton->setFixedSize(px(100), px(20));
    m_resourceButton->setStyleSheet(QStringLiteral("QToolButton::hover{color: rgb(0, 0, 255);}"));
    auto *resourceRow = new QHBoxLayout;
    resourceRow->addWidget(resources);
    resourceRow->addStretch();
    resourceRow->addWidget(m_resourceButton);
    layout->addLayout(resourceRow);
    connect(m_resourceButton, &QToolButton::clicked, this, &TaskPage::showResourceDlg);

    createResourceTree();
    layout->addWidget(m_resourceTree, 1);
}

// Hands the new editor back through edit and returns its row. The popup must be switched on here,
// and the format must contain a date, because calendarWidget() returns null otherwise and
// createTaskPage() connects to it.
QHBoxLayout *TaskPage::createDateRow(const QString &label, QDateTimeEdit **edit)
{
    *edit = new QDateTimeEdit(QDate::currentDate(), this);
    (*edit)->setButtonSymbols(QAbstractSpinBox::NoButtons);
    (*edit)->setCalendarPopup(true);
    (*edit)->setDisplayFormat(dateTimeFormat());
    return editorRow(rowLabel(label, this), *edit);
}

void TaskPage::updateTimeFormat()
{
    if (!m_startEdit || !m_finishEdit)
        return;
    m_startEdit->setDisplayFormat(dateTimeFormat());
    m_finishEdit->setDisplayFormat(dateTimeFormat());
}

// Blocking does not count calls: one call with false unblocks everything, so a blocked stretch
// must not contain another. The calendars are objects of their own and need blocking beside their
// editors. The controls must exist, since the calendars are reached through the date editors.
void TaskPage::btnBlockSignals(bool block)
{
    const QList<QObject *> controls{m_nameEdit, m_priorityBox, m_startEdit, m_finishEdit, m_unitBox, m_milestoneBox,
                                    m_startEdit->calendarWidget(), m_finishEdit->calendarWidget()};
    for (QObject *control : controls)
        control->blockSignals(block);
    // The number fields announce only what the user commits; their own line edits are blocked.
    m_progressBox->blockSignals(block);
    m_durationBox->blockSignals(block);
}

// A parent task keeps its start editable while progress, finish, duration, unit and milestone are
// locked. This runs before the check for several selected rows, which may lock the start again.
void TaskPage::updateTaskPage(VLTaskInfo *task)
{
    const bool leaf = !task->isParent();
    m_progressBox->setEnabled(leaf);
    m_finishEdit->setEnabled(leaf);
    m_durationBox->setEnabled(leaf);
    m_unitBox->setEnabled(leaf);
    m_milestoneBox->setEnabled(leaf);
    m_startEdit->setEnabled(true);
}

void TaskPage::updateTaskInfoPage()
{
    if (!m_treeView || !m_nameEdit)
        return;
    // Both pointers are fetched anew on every refresh, as the active task may have changed since
    // the last one.
    m_taskCollection = m_document ? m_document->taskCollection : nullptr;
    m_taskInfo = m_taskCollection ? m_taskCollection->activeTask : nullptr;
    if (!m_taskInfo) {
        clearTaskFields();
        setEnabled(false);
        return;
    }
    VLTaskInfo *task = m_taskInfo;
    setEnabled(true);
    updateTaskPage(task);
    // With two or more rows selected, the name, the dates and the duration are locked. Priority
    // stays open, and progress too on a leaf, because their slots write to the whole selection
    // through selectedTasks().
    const bool several = m_treeView->selectedRows().size() >= 2;
    m_nameEdit->setEnabled(!several);
    if (several) {
        m_startEdit->setEnabled(false);
        m_finishEdit->setEnabled(false);
        m_unitBox->setEnabled(false);
        m_durationBox->setEnabled(false);
    }

    btnBlockSignals(true);
    m_nameEdit->setText(task->name);
    m_priorityBox->setCurrentIndex(task->priority);
    // The task holds progress as a fraction, the box shows percent: 0.25 becomes 25.
    m_progressBox->setValue(task->percent * 100);
    // Only what the task holds is shown: a refresh never writes to the document. A task without
    // dates shows today, a day long.
    unsigned int start = task->start;
    unsigned int finish = task->finish;
    // A start of 0 means no date. The replacement is midnight of the document's current day, and a
    // finish of 0 becomes 86400 seconds later; a finish the task does hold is kept.
    if (start == 0) {
        start = unsigned(QDateTime::fromSecsSinceEpoch(m_document->currentSecs()).date().startOfDay().toSecsSinceEpoch());
        if (finish == 0)
            finish = start + kDaySecs;
    }
    // These take the task's own values, not the replacements above, so that the date slots can
    // recognise a typed date the task already has.
    m_lastStart = secsToDateTime(task->start);
    m_lastFinish = secsToDateTime(task->finish);
    m_startEdit->setDateTime(VLTaskInfo::showDateTime(m_document, start, true));
    m_finishEdit->setDateTime(VLTaskInfo::showFinishDateTime(m_document, start, finish));
    const unsigned int unit = task->durationUnits;
    // A milestone without duration shows 0 directly instead of a length computed from its dates.
    if (task->milestone && task->durationSecs == 0) {
        m_durationBox->setValue(0);
    } else {
        const unsigned int secs = VLTaskInfo::getDurationSecs(m_document, start, finish, unit);
        // A computed length of a single second is shown as 0 as well.
        m_durationBox->setValue(secs == 1 ? 0 : VLTaskInfo::getDurationValue(m_document, secs, int(unit)));
    }
    m_unitBox->setCurrentIndex(int(unit));
    m_milestoneBox->setChecked(task->milestone);
    btnBlockSignals(false);
    // Comes last because the tree reads m_taskInfo and the page's enabled state, both settled
    // above, and it blocks its own signals.
    updateResourceWidget();
}

void TaskPage::clearTaskFields()
{
    btnBlockSignals(true);
    m_nameEdit->clear();
    m_priorityBox->setCurrentIndex(0);
    m_progressBox->setValue(0);
    m_milestoneBox->setChecked(false);
    m_durationBox->setValue(0);
    btnBlockSignals(false);
    m_lastStart = m_lastFinish = QDateTime();
    if (m_resourceTree) {
        // clear() deletes the rows, so the remembered m_editItem has to go with them. The earlier
        // blocking state is put back rather than simply switched off.
        const bool blocked = m_resourceTree->blockSignals(true);
        m_resourceTree->clear();
        m_resourceTree->blockSignals(blocked);
        m_editText.clear();
        m_editItem = nullptr;
        m_itemEditing = false;
        m_treeRowCount = 0;
    }
}

// If the active task has changed since the page was filled, the fields still describe the old one,
// and null keeps an edit from reaching either task. m_taskInfo is only compared here, not
// dereferenced.
VLTaskInfo *TaskPage::shownTask() const
{
    if (!m_treeView || !m_document || !m_document->taskCollection || !m_taskInfo)
        return nullptr;
    VLTaskInfo *active = m_document->taskCollection->activeTask;
    return active == m_taskInfo ? active : nullptr;
}

QList<VLTaskInfo *> TaskPage::selectedTasks() const
{
    // Last selected row first; without a selection the task on show alone.
    QList<VLTaskInfo *> tasks;
    const QList<int> &rows = m_treeView->selectedRows();
    for (int i = rows.size() - 1; i >= 0; --i) {
        // Rows without a task are left out. For selected rows 2, 5 and 7 the list starts with the
        // task of row 7.
        if (VLTaskInfo *task = m_document->getTaskInfoByRow(rows.at(i)))
            tasks << task;
    }
    if (tasks.isEmpty() && m_taskInfo)
        tasks << m_taskInfo;
    return tasks;
}

bool TaskPage::stepDone(bool changed)
{
    if (changed)
        emit undoStepCommitted();
    return changed;
}

void TaskPage::nameEidtSolt()
{
    // The guard must be a named object: it lasts until the slot returns, so the step committed
    // below counts as the page's own. A temporary would end on this line.
    const auto own = m_refresh->ownEdit();
    VLTaskInfo *task = shownTask();
    if (!task || !m_nameEdit)
        return;
    const QString text = m_nameEdit->text();
    // editingFinished also arrives when the focus leaves an untouched field, and that must not
    // create a step.
    if (text == task->name)
        return;
    TaskEditor editor(m_document);
    if (editor.nameNeedsConfirmation(text)) {
        const int answer = GtTreeView::question(
            this, tr("Velmora"), tr("Sometimes the same name will cause data errors! <br/>Are you sure to do this?"));
        // Answer 0 goes on with the rename; any other answer puts the task's name back.
        if (answer != 0) {
            m_nameEdit->blockSignals(true);
            m_nameEdit->setText(task->name);
            m_nameEdit->blockSignals(false);
            return;
        }
    }
    stepDone(editor.rename(task, text));
}

// The chosen priority goes to all selected tasks in one call, hence as a single edit.
void TaskPage::onPriorityComboBox(int index)
{
    const auto own = m_refresh->ownEdit();
    if (!m_treeView || !m_document || index < 0 || !shownTask())
        return;
    stepDone(TaskEditor(m_document).setPriority(selectedTasks(), index));
}

void TaskPage::onProgressEditText(const QString &text)
{
    const auto own = m_refresh->ownEdit();
    if (!shownTask() || !m_progressBox)
        return;
    const double value = DataFormat::numberStringFromString(text, 10).toDouble();
    if (value > 100)
        m_progressBox->setValue(100);
    if (!stepDone(TaskEditor(m_document).setProgress(selectedTasks(), value)))
        return;
    updateTreeAndGanttView();
}

// The commit goes through the table, so the table's active row must hold the task on show;
// otherwise nothing is done. An unchanged value returns before any step.
void TaskPage::onDurationEditText(const QString &text)
{
    const auto own = m_refresh->ownEdit();
    VLTaskInfo *task = shownTask();
    if (!task || m_document->getTaskInfoByRow(m_treeView->activeRow()) != task)
        return;
    const double value = DataFormat::numberStringFromString(text, 1).toDouble();
    if (value == VLTaskInfo::getDurValueByTaskInfo(m_document, task))
        return;
    // The table commits the duration with its own step and rules.
    if (m_treeView->valueBox())
        m_treeView->valueBox()->setValue(value);
    m_treeView->durationEditChanged(value);
    // The guard keeps the page from refilling itself after its own step, so the slot asks for it
    // to show the resulting dates and length.
    updateTaskInfoPage();
}

// Changing the unit keeps the number: 5 with Workday switched to Week is passed on as 5 with index
// 3. A negative index means that the box has no current entry.
void TaskPage::durationUnitChanged(int index)
{
    const auto own = m_refresh->ownEdit();
    VLTaskInfo *task = shownTask();
    if (!task || index < 0 || m_document->getTaskInfoByRow(m_treeView->activeRow()) != task)
        return;
    // The number in the box becomes a duration in the new unit, the work re-expressed in it, as
    // one step of the table's.
    m_treeView->durationUnitChanged(index, m_durationBox->value());
    updateTaskInfoPage();
}

void TaskPage::milestone()
{
    const auto own = m_refresh->ownEdit();
    if (!m_treeView || !shownTask())
        return;
    // The state of the check box is not passed on. The refill afterwards sets the box to what the
    // task then holds.
    m_treeView->milestone();
    updateTaskInfoPage();
}

// The calendar delivers a day only, so the time comes from the editor: with 08:00 on show, a click
// on the 12th gives the 12th at 08:00.
void TaskPage::startDateEditChanged(const QDate &date)
{
    dealStartDateTime(QDateTime(date, m_startEdit->time()));
}

void TaskPage::startEditFinished()
{
    dealStartDateTime(m_startEdit->dateTime());
}

void TaskPage::finishDateEditChanged(const QDate &date)
{
    dealFinishDateTime(QDateTime(date, m_finishEdit->time()));
}

void TaskPage::finishDateEditFinished()
{
    dealFinishDateTime(m_finishEdit->dateTime());
}

void TaskPage::dealStartDateTime(const QDateTime &typed)
{
    const auto own = m_refresh->ownEdit();
    VLTaskInfo *task = shownTask();
    if (!task || !m_ganttView || !m_document->rowColumnData)
        return;
    const unsigned int secs = TaskEditor::typedSecs(m_document, typed);
    // A result of 0 counts as no usable date. In this case and for an unchanged date nothing is
    // written, and the refill replaces the typed text with the task's date.
    if (secs == 0 || secsToDateTime(secs) == m_lastStart) {
        updateTaskInfoPage();
        return;
    }
    // Stored before the commit, so that the same date announced again meanwhile is not committed
    // twice. The refill in applyTypedDate() then overwrites it with the start the task ended up
    // with.
    m_lastStart = secsToDateTime(secs);
    applyTypedDate(task, secs, true);
}

// Takes the same path as the start, with m_lastFinish as the value to compare against.
void TaskPage::dealFinishDateTime(const QDateTime &typed)
{
    const auto own = m_refresh->ownEdit();
    VLTaskInfo *task = shownTask();
    if (!task || !m_ganttView || !m_document->rowColumnData)
        return;
    // The table's rule: the finish is typed as its last included minute.
    const unsigned int secs = TaskEditor::typedSecs(m_document, typed);
    if (secs == 0 || secsToDateTime(secs) == m_lastFinish) {
        updateTaskInfoPage();
        return;
    }
    m_lastFinish = secsToDateTime(secs);
    applyTypedDate(task, secs, false);
}

// A date equal to the task's makes no step, but the page is refilled all the same, so the editors
// return to the task's state in either case.
void TaskPage::applyTypedDate(VLTaskInfo *task, unsigned int secs, bool isStart)
{
    // The chart follows the committed step itself.
    if (secs != (isStart ? task->start : task->finish))
        stepDone(TaskEditor(m_document).setDate(task->id, secs, isStart ? TaskEditor::StartDate : TaskEditor::FinishDate));
    // The page shows what the schedule made of the date (a day off moved to working time).
    updateTaskInfoPage();
    updateTreeAndGanttView();
}

void TaskPage::updateTreeAndGanttView()
{
    if (!m_treeView || !m_ganttView)
        return;
    // The table repaints itself after a step.
    m_treeView->showOnlyOne(0);
    // A graphics view paints on its viewport, so the update has to be requested there and not on
    // the view.
    m_ganttView->viewport()->update();
}

void TaskPage::showResourceDlg()
{
    emit resourceSheetRequested();
}
