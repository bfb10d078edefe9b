#include "gtreeview.h"

#include "actionmanager.h"
#include "clipbdmanager.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "undostep.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <algorithm>

// Commands on whole rows: the model does the work, the grid records the step, moves its
// selection and asks the main window for the refreshes.

namespace {
enum RowUndoKind {
    KindCut = 1, KindPaste = 2, KindAdd = 4, KindInsert = 5, KindDelete = 6, KindIndent = 7, KindOutdent = 8,
    KindMilestone = 9, KindMoveUp = 10, KindMoveDown = 11, KindLink = 12, KindUnLink = 13, KindExpand = 14,
    KindCollapse = 15
};
} // namespace

UndoStep GtTreeView::beginRowStep(int kind, unsigned int scope, bool allTasks)
{
    if (!m_document)
        return UndoStep();
    UndoStep step(m_document, kind, scope);
    if (allTasks)
        ActionManager::backAllTaskData();
    m_stepScale = {m_document->majorUnit, m_document->minorUnit, m_document->unitWidth};
    return step;
}

// A row command keeps the scale the chart's header shows: when the model's fit to the range
// chose another one, the scale goes back and the bars are placed for it again.
void GtTreeView::keepStepScale()
{
    VLTaskCollection *timeline = m_document->taskCollection;
    if (!timeline || m_stepScale.unitWidth <= 0)
        return;
    const StepScale now{m_document->majorUnit, m_document->minorUnit, m_document->unitWidth};
    if (now.majorUnit == m_stepScale.majorUnit && now.minorUnit == m_stepScale.minorUnit
        && now.unitWidth == m_stepScale.unitWidth && timeline->unitWidth == m_stepScale.unitWidth)
        return;
    m_document->majorUnit = m_stepScale.majorUnit;
    m_document->minorUnit = m_stepScale.minorUnit;
    m_document->unitWidth = timeline->unitWidth = m_stepScale.unitWidth;
    timeline->updateRageAndTaskPoint();
}

bool GtTreeView::finishRowStep(UndoStep &step, bool changed, bool lateDatesDone, bool rowIndexKept)
{
    if (!rowIndexKept)
        m_document->invalidateRowIndex();
    keepStepScale();
    m_stepScale = StepScale();
    // Late dates and the critical flag are saved with the plan: they follow every row command
    // (the outline edits have already worked them out).
    if (changed && !lateDatesDone)
        m_document->updateAllTaskEarlyLate();
    return commitStep(step, changed);
}

void GtTreeView::addTask()
{
    if (!m_document || !m_document->taskCollection)
        return;
    showOnlyOne(0);
    m_activeColumn = 1;
    UndoStep step = beginRowStep(KindAdd, TaskAction::ScopeTaskList, true);
    m_document->addTaskInfo();
    m_document->completeOutlineEdit(VLDocument::EditAdd);
    finishRowStep(step, true, true);
    m_activeRow = rowCount() - 1;
    clearSelMutiData();
    setClickMutiRowActive();
    emit chartRefitRequested(false);
    emit dockingPagesUpdateRequested();
    emit uiStatusChangeRequested(UiRows);
    emit viewPortUpdateRequested(true);
    updataItem(m_activeRow, m_activeColumn, true);
}

void GtTreeView::insertTask()
{
    insertAtActiveRow(false);
}

void GtTreeView::addSubTask()
{
    insertAtActiveRow(true);
}

// A new task above the active row, or a first subtask under it.
void GtTreeView::insertAtActiveRow(bool subtask)
{
    if (!m_document || !m_document->taskCollection)
        return;
    m_activeRow = qMax(m_activeRow, 0);
    if (m_activeColumn < 0)
        m_activeColumn = 1;
    if (subtask && !m_document->getTaskInfoByRow(m_activeRow))
        return;
    UndoStep step = beginRowStep(KindInsert, TaskAction::ScopeTaskList, true);
    if (subtask)
        m_document->insertSubTaskByRow(m_activeRow);
    else
        m_document->insertTaskByRow(m_activeRow);
    m_document->completeOutlineEdit(subtask ? VLDocument::EditInsertSub : VLDocument::EditInsert);
    finishRowStep(step, true, true);
    if (subtask)
        ++m_activeRow;
    clearSelMutiData();
    updateControlText(m_activeRow);
    emit chartRefitRequested(false);
    updataItem(m_activeRow, m_activeColumn, true);
    emit dockingPagesUpdateRequested();
    emit uiStatusChangeRequested(UiRows);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::removeTask()
{
    if (!m_document || !m_document->taskCollection || m_activeRow < 0)
        return;
    QList<int> rows = m_selectedRows;
    if (rows.isEmpty())
        rows << m_activeRow;
    std::sort(rows.begin(), rows.end());
    const bool wasLast = m_activeRow == rowCount() - 1;
    UndoStep step = beginRowStep(KindDelete, TaskAction::ScopeTaskList, true);
    bool changed = false;
    for (int i = rows.size() - 1; i >= 0; --i) {
        if (!m_document->getTaskInfoByRow(rows.at(i)))
            continue;
        m_document->removeTaskByRow(rows.at(i));
        m_document->invalidateRowIndex();
        changed = true;
    }
    if (changed)
        m_document->completeOutlineEdit(VLDocument::EditDelete);
    if (!finishRowStep(step, changed, true))
        return;
    if (wasLast || m_activeRow >= rowCount())
        m_activeRow = rowCount() - 1;
    updateControlText(m_activeRow);
    clearSelMutiData();
    setClickMutiRowActive();
    m_document->taskCollection->firstOpenFitWidth();
    emit chartRefitRequested(true);
    emit dockingPagesUpdateRequested();
    emit uiStatusChangeRequested(UiRows);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::outdentTask()
{
    if (!m_document)
        return;
    QList<int> tops;
    getTopMultiRowList(m_selectedRows, tops);
    showOnlyOne(0);
    UndoStep step = beginRowStep(KindOutdent, TaskAction::ScopeTasks, true);
    bool changed = false;
    for (int i = tops.size() - 1; i >= 0; --i) {
        const VLTaskInfo *task = m_document->getTaskInfoByRow(tops.at(i));
        if (!task || task->parentId == 0)
            continue;
        m_document->outdentTaskByRow(tops.at(i));
        m_document->invalidateRowIndex();
        changed = true;
    }
    if (changed)
        m_document->completeOutlineEdit(VLDocument::EditOutdent);
    if (!finishRowStep(step, changed, true))
        return;
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiAfterOutline);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::indentTask()
{
    if (!m_document)
        return;
    QList<int> tops;
    getTopMultiRowList(m_selectedRows, tops);
    showOnlyOne(0);
    UndoStep step = beginRowStep(KindIndent, TaskAction::ScopeTasks, true);
    bool changed = false;
    for (int row : qAsConst(tops)) {
        VLTaskInfo *task = m_document->getTaskInfoByRow(row);
        if (!task)
            continue;
        const unsigned int parentBefore = task->parentId;
        m_document->indentTaskByRow(row);
        m_document->invalidateRowIndex();
        if (task->parentId == parentBefore)
            continue;
        changed = true;
        // A milestone that gains a subtask becomes a summary, which has a length.
        VLTaskInfo *parent = m_document->getTaskInfoByID(task->parentId);
        if (parent && parent->isParent() && parent->milestone)
            parent->milestone = false;
    }
    if (changed)
        m_document->completeOutlineEdit(VLDocument::EditIndent);
    if (!finishRowStep(step, changed, true))
        return;
    outRowSetLastRow();
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiAfterOutline);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::collapseItem()
{
    UndoStep step;
    if (!m_document || !toggleSelectedSummaries(step, true))
        return;
    outRowSetLastRow();
    finishRowStep(step, true);
    emit uiStatusChangeRequested(UiAfterExpand);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::expandItem()
{
    if (!m_document || m_selectedRows.isEmpty())
        return;
    const int first = m_selectedRows.first();
    UndoStep step;
    if (!toggleSelectedSummaries(step, false))
        return;
    m_activeRow = first;
    m_selectedRows = {m_activeRow};
    finishRowStep(step, true);
    emit uiStatusChangeRequested(UiAfterExpand);
    emit viewPortUpdateRequested(true);
}

// Collapses (or expands) the selected summaries from the last row up, stopping at a row past
// the end; a step that changed nothing is dropped. The caller's step is opened here, and the
// caller finishes it when it changed something.
bool GtTreeView::toggleSelectedSummaries(UndoStep &step, bool collapse)
{
    step = beginRowStep(collapse ? KindCollapse : KindExpand, TaskAction::ScopeTasks, true);
    bool changed = false;
    const QList<int> rows = m_selectedRows;
    for (int i = rows.size() - 1; i >= 0; --i) {
        VLTaskInfo *task = m_document->getTaskInfoByRow(rows.at(i));
        if (!task)
            break;
        if (task->isParent() && task->isToggler != collapse) {
            if (collapse)
                m_document->collapseTaskInfo(task);
            else
                m_document->expandTaskInfo(task);
            m_document->invalidateRowIndex();
            changed = true;
        }
    }
    if (!changed) {
        step.abandon();
        return false;
    }
    if (m_document->taskCollection)
        m_document->taskCollection->updateTaskPoint();
    m_activeColumn = -1;
    showOnlyOne(0);
    return true;
}

void GtTreeView::moveUp()
{
    moveSelectedRows(false);
}

void GtTreeView::moveDown()
{
    moveSelectedRows(true);
}

// Moves each selected row one place, the row nearest the move's direction first, and keeps
// the moved rows selected.
void GtTreeView::moveSelectedRows(bool down)
{
    if (!m_document)
        return;
    showOnlyOne(0);
    setFocus();
    UndoStep step = beginRowStep(down ? KindMoveDown : KindMoveUp, TaskAction::ScopeTaskList, true);
    QList<int> moved;
    const int count = m_selectedRows.size();
    for (int k = 0; k < count; ++k) {
        const int row = m_selectedRows.at(down ? count - 1 - k : k);
        const int to = down ? m_document->moveDownByRow(row) : m_document->moveUpByRow(row);
        if (to < 0)
            continue;
        if (down)
            moved.prepend(to);
        else
            moved.append(to);
    }
    // Only a row that really moved makes a step; the first row has nowhere to go.
    // The document's moves keep its row index current for the rows they touched.
    if (!finishRowStep(step, !moved.isEmpty(), false, true))
        return;
    m_selectedRows = moved;
    m_activeRow = moved.first();
    m_bandRect.setHeight(0);
    emit uiStatusChangeRequested(UiAfterMove);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::link()
{
    VLTaskCollection *timeline = m_document ? m_document->taskCollection : nullptr;
    if (!timeline)
        return;
    UndoStep step = beginRowStep(KindLink, TaskAction::ScopeTasks, true);
    bool changed = false;
    for (int i = 0; i + 1 < m_selectedRows.size(); ++i) {
        VLTaskInfo *first = m_document->getTaskInfoByRow(m_selectedRows.at(i));
        VLTaskInfo *second = m_document->getTaskInfoByRow(m_selectedRows.at(i + 1));
        if (!first || !second || !timeline->taskDependTask(first, second))
            continue;
        timeline->compareTaskAndDepenTask(first, second);
        changed = true;
    }
    finishLinkStep(step, changed);
}

void GtTreeView::finishLinkStep(UndoStep &step, bool changed)
{
    if (!finishRowStep(step, changed))
        return;
    emit linkPageUpdateRequested();
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::unLink()
{
    if (!m_document || !m_document->taskCollection)
        return;
    UndoStep step = beginRowStep(KindUnLink, TaskAction::ScopeTasks, true);
    bool changed = false;
    for (int i = 0; i < m_selectedRows.size(); ++i) {
        VLTaskInfo *a = m_document->getTaskInfoByRow(m_selectedRows.at(i));
        for (int j = i + 1; a && j < m_selectedRows.size(); ++j) {
            VLTaskInfo *b = m_document->getTaskInfoByRow(m_selectedRows.at(j));
            if (!b)
                continue;
            if (a->dependIds.contains(b->id)) {
                a->removeDependIDByID(b->id);
                b->removeDependOnIDByID(a->id);
                changed = true;
            } else if (a->dependOnIds.contains(b->id)) {
                a->removeDependOnIDByID(b->id);
                b->removeDependIDByID(a->id);
                changed = true;
            }
        }
    }
    finishLinkStep(step, changed);
}

void GtTreeView::milestone()
{
    if (!m_document || !m_document->taskCollection)
        return;
    UndoStep step = beginRowStep(KindMilestone, TaskAction::ScopeTasks, false);
    QList<VLTaskInfo *> tasks;
    for (int row : qAsConst(m_selectedRows)) {
        VLTaskInfo *task = m_document->getTaskInfoByRow(row);
        if (!task)
            continue;
        if (!task->isParent())
            ActionManager::addChangeTaskInfo(task);
        tasks.append(task);
    }
    const bool changed = TaskEditor(m_document).toggleMilestones(tasks);
    if (!finishRowStep(step, changed))
        return;
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::copy()
{
    if (!m_document)
        return;
    showOnlyOne(0);
    QList<int> rows = m_selectedRows;
    m_document->clipbdManager.copy(rows);
    m_copiedIds = m_document->clipbdManager.taskIds;
    emit viewPortUpdateRequested(true);
}

void GtTreeView::cut()
{
    if (!m_document || m_selectedRows.isEmpty())
        return;
    showOnlyOne(0);
    QList<int> rows = m_selectedRows;
    const int before = m_document->taskInfoList.size();
    UndoStep step = beginRowStep(KindCut, TaskAction::ScopeTaskList, true);
    m_document->clipbdManager.cut(rows);
    m_copiedIds = m_document->clipbdManager.taskIds;
    const bool changed = m_document->taskInfoList.size() != before;
    if (changed) {
        m_document->basisSubUpdateFromSomeColumn();
        m_document->updateAllTaskEarlyLate();
    }
    if (!finishRowStep(step, changed))
        return;
    clearSelMutiData();
    outRowSetLastRow();
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::paste()
{
    if (!m_document)
        return;
    showOnlyOne(0);
    UndoStep step = beginRowStep(KindPaste, TaskAction::ScopeTaskList, true);
    m_document->clipbdManager.taskIds = m_copiedIds;
    const bool changed = m_document->clipbdManager.paste(m_activeRow);
    if (changed) {
        m_document->basisSubUpdateFromSomeColumn();
        m_document->updateAllTaskEarlyLate();
    }
    if (!finishRowStep(step, changed))
        return;
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

namespace {
// Outdent and indent for the tops of the selection: a subtask can go out, and in unless its
// summary is right above it; a top-level task can go in. The plan's first task can do neither.
void outlineMoves(VLDocument *doc, const QList<int> &selected, bool *outdent, bool *indent)
{
    *outdent = *indent = false;
    if (!doc || selected.isEmpty())
        return;
    QList<int> rows = selected;
    doc->clipbdManager.topTaskListByMultiRow(rows);
    bool mayOutdent = false;
    bool mayIndent = false;
    for (unsigned int id : qAsConst(doc->clipbdManager.taskIds)) {
        VLTaskInfo *task = doc->getTaskInfoByID(id);
        if (!task)
            continue;
        const VLTaskInfo *previous = doc->getPreTaskInfoByTaskInfo(task);
        if (!previous)
            return;
        if (task->parentId != 0) {
            mayOutdent = true;
            mayIndent = mayIndent || previous->id != task->parentId;
        } else {
            mayIndent = true;
        }
    }
    *outdent = mayOutdent;
    *indent = mayIndent;
}
} // namespace

bool GtTreeView::canOutdent() const
{
    bool outdent = false;
    bool indent = false;
    outlineMoves(m_document, m_selectedRows, &outdent, &indent);
    return outdent;
}

bool GtTreeView::canIndent() const
{
    bool outdent = false;
    bool indent = false;
    outlineMoves(m_document, m_selectedRows, &outdent, &indent);
    return indent;
}

bool GtTreeView::canMoveUp() const
{
    return m_document && std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(),
                                     [this](int row) { return m_document->isCanMoveUp(row); });
}

bool GtTreeView::canMoveDown() const
{
    return m_document && std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(),
                                     [this](int row) { return m_document->isCanMoveDown(row); });
}

bool GtTreeView::canExpand() const
{
    return m_document && std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(), [this](int row) {
               const VLTaskInfo *task = m_document->getTaskInfoByRow(row);
               return task && task->isParent() && task->isToggler;
           });
}

bool GtTreeView::canCollapse() const
{
    return m_document && std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(), [this](int row) {
               const VLTaskInfo *task = m_document->getTaskInfoByRow(row);
               return task && task->isParent() && !task->isToggler;
           });
}

bool GtTreeView::hasLeafSelected() const
{
    return m_document && std::any_of(m_selectedRows.cbegin(), m_selectedRows.cend(), [this](int row) {
               const VLTaskInfo *task = m_document->getTaskInfoByRow(row);
               return task && !task->isParent();
           });
}

bool GtTreeView::isCurrentMilestone() const
{
    if (!m_document || !m_selectedRows.contains(m_activeRow))
        return false;
    const VLTaskInfo *task = m_document->getTaskInfoByRow(m_activeRow);
    return task && task->milestone;
}
