/*
 * Carries out row commands on a document as undoable edits. Most commands take the same path:
 * begin() opens the step, has the tasks recorded and notes the timescale, the document is changed,
 * and finish() puts the timescale back, brings the late dates up to date and closes the step.
 * Adding, inserting, removing, indenting and outdenting also settle the summary roll-up before
 * begin() and complete the outline before finish(). The commands that take task pointers open a
 * step of their own and leave the timescale alone. m_scale links begin() to finish(), so a command
 * that calls begin() must clear it again on its way out.
 */
#include "roweditor.h"

#include "actionmanager.h"
#include "clipbdmanager.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vlsummaryrollup.h"
#include "vltaskinfo.h"

#include <algorithm>

RowEditor::RowEditor(VLDocument *doc)
    : m_doc(doc)
{
}

// Covers a null document as well, so a caller that passes this test can use m_doc without checking
// it again.
bool RowEditor::hasTimeline() const
{
    return m_doc && m_doc->taskCollection;
}

// Uses m_doc unchecked, so callers test it first. With allTasks false, nothing is recorded here
// and the caller has to record each task before changing it, as toggleMilestones() does.
UndoStep RowEditor::begin(UndoKind kind, unsigned int scope, bool allTasks)
{
    UndoStep step(m_doc, kind, scope);
    if (allTasks)
        ActionManager::backAllTaskData();
    // Noted before the edit, because the edit itself may refit the scale and keepScale() needs the
    // old values to compare with.
    m_scale = {m_doc->majorUnit, m_doc->minorUnit, m_doc->unitWidth};
    return step;
}

// A row command keeps the scale the chart's header shows: when the model's fit to the range
// chose another one, the scale goes back and the bars are placed for it again.
void RowEditor::keepScale()
{
    VLTaskCollection *timeline = m_doc->taskCollection;
    // A unit width of 0 means that no scale was noted, which is the state finish() leaves behind
    // in m_scale.
    if (!timeline || m_scale.unitWidth <= 0)
        return;
    const Scale now{m_doc->majorUnit, m_doc->minorUnit, m_doc->unitWidth};
    // The timeline holds its own unit width beside the document's, so both are compared. If the
    // document still has 24 but the timeline has gone to 30, the scale is put back all the same.
    if (now.majorUnit == m_scale.majorUnit && now.minorUnit == m_scale.minorUnit
        && now.unitWidth == m_scale.unitWidth && timeline->unitWidth == m_scale.unitWidth)
        return;
    m_doc->majorUnit = m_scale.majorUnit;
    m_doc->minorUnit = m_scale.minorUnit;
    m_doc->unitWidth = timeline->unitWidth = m_scale.unitWidth;
    timeline->updateRageAndTaskPoint();
}

// Closes a command begun with begin(). The step is committed last, so the restored scale and the
// new late dates are in place while it is still open. The result is the changed argument, which
// lets a command return this call directly. The two defaults are the cautious choice: the row
// index is dropped and the late dates are worked out again unless the caller says that it has
// dealt with them.
bool RowEditor::finish(UndoStep &step, bool changed, bool lateDatesDone, bool rowIndexKept)
{
    if (!rowIndexKept)
        m_doc->invalidateRowIndex();
    // Runs for an unchanged command too, since an attempt that changed no task may still have come
    // through code that refits the scale.
    keepScale();
    m_scale = Scale();
    // Late dates and the critical flag are saved with the plan: they follow every row command
    // (the outline edits have already worked them out).
    if (changed && !lateDatesDone)
        m_doc->updateAllTaskEarlyLate();
    if (changed)
        step.commit();
    else
        step.abandon();
    return changed;
}

// Tests for the timeline itself because indent() and outdent() call it after checking only the
// document.
void RowEditor::settleRollup()
{
    if (hasTimeline())
        VLSummaryRollup::of(m_doc).settle(m_doc);
}

// The edit kind travels as an int because the header only forward-declares VLDocument, and a
// nested enum cannot be named from that.
void RowEditor::completeOutline(int edit, const QList<unsigned int> &changedIds)
{
    // Not read again, but it has to be constructed before completeOutlineEdit() and stay alive
    // until that call returns; as a temporary it would be gone before the completion ran.
    const VLSummaryRollup::Branches branches(m_doc, changedIds);
    m_doc->completeOutlineEdit(VLDocument::OutlineEdit(edit));
}

bool RowEditor::addTask()
{
    if (!hasTimeline())
        return false;
    settleRollup();
    UndoStep step = begin(UndoAdd, TaskAction::ScopeTaskList, true);
    m_doc->addTaskInfo();
    // The new task is taken to be the last in the list. Id 0 stands in for an empty list, where
    // last() must not be called.
    const QList<unsigned int> added{m_doc->taskInfoList.isEmpty() ? 0 : m_doc->taskInfoList.last()->id};
    completeOutline(VLDocument::EditAdd, added);
    return finish(step, true, true);
}

// A subtask needs an existing row to go under, while a plain insert also accepts a row past the
// end.
bool RowEditor::insertTask(int row, bool subtask)
{
    if (!hasTimeline() || (subtask && !m_doc->getTaskInfoByRow(row)))
        return false;
    settleRollup();
    UndoStep step = begin(UndoInsert, TaskAction::ScopeTaskList, true);
    // Worked out before the insert, which shifts the tasks from this place on. With pos 4, a plain
    // insert leaves the new task at 4 and the old one at 5; a subtask insert leaves the parent at
    // 4 and the new task at 5. Reading both places afterwards covers either case.
    const int pos = m_doc->getPosByRow(row);
    QList<unsigned int> changed;
    if (const VLTaskInfo *model = m_doc->getTaskInfoAt(pos))
        changed.append(model->id);
    if (subtask)
        m_doc->insertSubTaskByRow(row);
    else
        m_doc->insertTaskByRow(row);
    // The new task is at the row's place, below it (a subtask) or last (past the end).
    for (const VLTaskInfo *task : {m_doc->getTaskInfoAt(pos), m_doc->getTaskInfoAt(pos + 1),
                                   m_doc->taskInfoList.isEmpty() ? nullptr : m_doc->taskInfoList.last()}) {
        // The same id can be added twice: after a plain insert, the task first read at pos turns
        // up again at pos + 1.
        if (task)
            changed.append(task->id);
    }
    completeOutline(subtask ? VLDocument::EditInsertSub : VLDocument::EditInsert, changed);
    // The document's insert takes the new row into the index in place, or drops the index.
    return finish(step, true, true, true);
}

bool RowEditor::removeRows(const QList<int> &selected)
{
    if (!hasTimeline())
        return false;
    // A sorted copy lets the loop work from the bottom row up. Removing row 5 before row 2 leaves
    // row 2 where it was; the other way round, row 5 would have become another task.
    QList<int> rows = selected;
    std::sort(rows.begin(), rows.end());
    settleRollup();
    UndoStep step = begin(UndoDelete, TaskAction::ScopeTaskList, true);
    bool changed = false;
    QList<unsigned int> parents;
    for (int i = rows.size() - 1; i >= 0; --i) {
        // Looked up ahead of the removal because the parent id has to be read while the task is
        // still in the outline.
        const VLTaskInfo *task = m_doc->getTaskInfoByRow(rows.at(i));
        if (!task)
            continue;
        // The summaries the task counted in are its parent's branch (its subtasks move there).
        parents.append(task->parentId);
        // A leaf's row leaves the index in place; a summary's removal drops the index.
        m_doc->removeTaskByRow(rows.at(i));
        changed = true;
    }
    // With no row removed there is no branch to complete, and finish() abandons the step.
    if (changed)
        completeOutline(VLDocument::EditDelete, parents);
    return finish(step, changed, true, true);
}

bool RowEditor::outdent(const QList<int> &tops)
{
    if (!m_doc)
        return false;
    settleRollup();
    UndoStep step = begin(UndoOutdent, TaskAction::ScopeTasks, true);
    bool changed = false;
    QList<unsigned int> moved;
    // Goes from the last row up, so a lower selected sibling has already left the branch when an
    // upper one is outdented and can no longer be adopted by it.
    for (int i = tops.size() - 1; i >= 0; --i) {
        const VLTaskInfo *task = m_doc->getTaskInfoByRow(tops.at(i));
        // Parent id 0 marks a top-level task, which has no level to move out to.
        if (!task || task->parentId == 0)
            continue;
        // The task with the siblings it adopts, and the branch it leaves; the document's
        // outdent keeps the index or reads its rows again.
        moved << task->id << task->parentId;
        m_doc->outdentTaskByRow(tops.at(i));
        changed = true;
    }
    if (changed)
        completeOutline(VLDocument::EditOutdent, moved);
    return finish(step, changed, true, true);
}

bool RowEditor::indent(const QList<int> &tops)
{
    if (!m_doc)
        return false;
    settleRollup();
    UndoStep step = begin(UndoIndent, TaskAction::ScopeTasks, true);
    bool changed = false;
    QList<unsigned int> moved;
    // Goes from the first row down, the reverse of outdent(), so each row is indented against rows
    // above it that have already moved.
    for (int row : tops) {
        VLTaskInfo *task = m_doc->getTaskInfoByRow(row);
        if (!task)
            continue;
        // The document's indent reports nothing that is used here, so a changed parent id is the
        // sign that the task really moved. A task that could not be indented keeps its parent and
        // is passed over.
        const unsigned int parentBefore = task->parentId;
        // The document's indent keeps the index or reads its rows again.
        m_doc->indentTaskByRow(row);
        if (task->parentId == parentBefore)
            continue;
        // The branch the task left and the one it joined.
        moved << task->id << parentBefore << task->parentId;
        changed = true;
        // Done before completeOutline(), so the completion already sees the new parent as an
        // ordinary summary.
        VLTaskInfo *parent = m_doc->getTaskInfoByID(task->parentId);
        if (parent && parent->isParent() && parent->milestone)
            parent->milestone = false;
    }
    if (changed)
        completeOutline(VLDocument::EditIndent, moved);
    return finish(step, changed, true, true);
}

bool RowEditor::setCollapsed(const QList<int> &rows, bool collapse)
{
    if (!m_doc)
        return false;
    UndoStep step = begin(collapse ? UndoCollapse : UndoExpand, TaskAction::ScopeTasks, true);
    bool changed = false;
    // Folding a summary changes which rows below it are visible. Starting from the bottom keeps
    // the row numbers still to be handled valid.
    for (int i = rows.size() - 1; i >= 0; --i) {
        VLTaskInfo *task = m_doc->getTaskInfoByRow(rows.at(i));
        if (!task)
            break;
        // isToggler is true for a collapsed summary, so one already in the wanted state is skipped
        // and does not count as a change.
        if (task->isParent() && task->isToggler != collapse) {
            if (collapse)
                m_doc->collapseTaskInfo(task);
            else
                m_doc->expandTaskInfo(task);
            // Dropped inside the loop, not just in finish(), because the next getTaskInfoByRow()
            // must read the rows as they are after this fold.
            m_doc->invalidateRowIndex();
            changed = true;
        }
    }
    // Bypasses finish(), which would also drop the row index and put the noted scale back. m_scale
    // still has to be cleared here.
    if (!changed) {
        // Dropped at once, keeping the scale as it is.
        step.abandon();
        m_scale = Scale();
        return false;
    }
    // Folding changes which bars have a row, so they are placed again before finish() checks the
    // scale.
    if (m_doc->taskCollection)
        m_doc->taskCollection->updateTaskPoint();
    return finish(step, true);
}

bool RowEditor::foldTasks(UndoKind kind, const QList<VLTaskInfo *> &tasks,
                          const std::function<bool(VLTaskInfo *)> &collapse)
{
    if (!m_doc)
        return false;
    // Opened without begin(), so no scale is noted and none is put back. The tasks come as
    // pointers, so no row numbers can go stale during the loop.
    UndoStep step(m_doc, kind, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    bool changed = false;
    for (VLTaskInfo *task : tasks) {
        if (!task || !task->isParent())
            continue;
        // Asked once for each summary, after the earlier ones have been folded, so the callback
        // sees their new state.
        const bool fold = collapse(task);
        if (fold == task->isToggler)
            continue;
        if (fold)
            m_doc->collapseTaskInfo(task);
        else
            m_doc->expandTaskInfo(task);
        changed = true;
    }
    if (!changed)
        return false;
    step.commit();
    return true;
}

bool RowEditor::toggleSummary(VLTaskInfo *task)
{
    if (!m_doc || !task)
        return false;
    const bool expand = task->isToggler;
    UndoStep step(m_doc, expand ? UndoExpand : UndoCollapse, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    // The flag is set before the subtasks are shown or hidden, and put back if that call reports
    // false. For a collapsed summary, isToggler goes from true to false and the last argument is
    // false (show); on failure it returns to true and the step is dropped.
    task->isToggler = !expand;
    if (VLTaskInfo::recurveShowOrHide(m_doc, task, task, !expand)) {
        step.commit();
        return true;
    }
    task->isToggler = expand;
    step.abandon();
    return false;
}

bool RowEditor::moveRows(const QList<int> &rows, bool down, QList<int> *moved)
{
    QList<int> to;
    if (!m_doc)
        return false;
    UndoStep step = begin(down ? UndoMoveDown : UndoMoveUp, TaskAction::ScopeTaskList, true);
    const int count = rows.size();
    for (int k = 0; k < count; ++k) {
        // The leading row goes first so that selected rows do not swap with each other. Moving
        // rows 2 and 3 down takes 3 to 4, then 2 to 3. The targets come out as 4, 3, and
        // prepending turns them into 3, 4.
        const int row = rows.at(down ? count - 1 - k : k);
        const int target = down ? m_doc->moveDownByRow(row) : m_doc->moveUpByRow(row);
        // A negative target means that the row stayed put. It is left out of the result, which can
        // therefore be shorter than rows.
        if (target < 0)
            continue;
        if (down)
            to.prepend(target);
        else
            to.append(target);
    }
    // Optional for the caller. It is overwritten even when no row moved, but left untouched when
    // there is no document.
    if (moved)
        *moved = to;
    // Only a row that really moved makes a step; the first row has nowhere to go.
    // The document's moves keep its row index current for the rows they touched.
    return finish(step, !to.isEmpty(), false, true);
}

bool RowEditor::link(const QList<int> &rows)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline)
        return false;
    UndoStep step = begin(UndoLink, TaskAction::ScopeTasks, true);
    bool changed = false;
    // Rows 1, 4 and 6 give the links 1 to 4 and 4 to 6. An empty list or a single row gives no
    // pair, and the step is abandoned.
    for (int i = 0; i + 1 < rows.size(); ++i) {
        VLTaskInfo *first = m_doc->getTaskInfoByRow(rows.at(i));
        VLTaskInfo *second = m_doc->getTaskInfoByRow(rows.at(i + 1));
        // taskDependTask() makes the link as well as testing it, so it must come after the null
        // checks. A refused pair is skipped and the later pairs are still tried.
        if (!first || !second || !timeline->taskDependTask(first, second))
            continue;
        timeline->compareTaskAndDepenTask(first, second);
        changed = true;
    }
    return finish(step, changed);
}

bool RowEditor::unlink(const QList<int> &rows)
{
    if (!hasTimeline())
        return false;
    UndoStep step = begin(UndoUnlink, TaskAction::ScopeTasks, true);
    bool changed = false;
    // Visits each pair of rows once: rows 1, 4 and 6 are checked as 1-4, 1-6 and 4-6. The test on
    // a in the inner loop skips a row without a task.
    for (int i = 0; i < rows.size(); ++i) {
        VLTaskInfo *a = m_doc->getTaskInfoByRow(rows.at(i));
        for (int j = i + 1; a && j < rows.size(); ++j) {
            VLTaskInfo *b = m_doc->getTaskInfoByRow(rows.at(j));
            if (!b)
                continue;
            // A link is stored at both ends, as the successor's id in dependIds and the
            // predecessor's id in dependOnIds. Both entries must go together, and the two branches
            // handle the two directions the link can have.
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
    return finish(step, changed);
}

bool RowEditor::linkTasks(VLTaskInfo *predecessor, VLTaskInfo *successor)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    // Asked before a step is opened, so a link that is plainly refused costs no recording of the
    // tasks.
    if (!timeline || !predecessor || !successor || !timeline->canDependTask(predecessor, successor))
        return false;
    UndoStep step(m_doc, UndoLink, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    // Making the link can still fail after the test above, and then the open step is abandoned.
    if (!timeline->taskDependTask(predecessor, successor)) {
        step.abandon();
        return false;
    }
    timeline->compareTaskAndDepenTask(predecessor, successor);
    step.commit();
    return true;
}

bool RowEditor::unlinkTasks(VLTaskInfo *predecessor, VLTaskInfo *successor)
{
    if (!m_doc || !predecessor || !successor)
        return false;
    // One end naming the other is enough to go on. Both ends are then cleared, so a link found at
    // only one of them is removed completely.
    if (!predecessor->dependIds.contains(successor->id) && !successor->dependOnIds.contains(predecessor->id))
        return false;
    UndoStep step(m_doc, UndoUnlink, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    predecessor->removeDependIDByID(successor->id);
    successor->removeDependOnIDByID(predecessor->id);
    step.commit();
    return true;
}

bool RowEditor::replaceLink(VLTaskInfo *oldPredecessor, VLTaskInfo *oldSuccessor, VLTaskInfo *predecessor,
                            VLTaskInfo *successor)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline)
        return false;
    UndoStep step(m_doc, UndoLink, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    // Does nothing unless both old ends are given, which is how a newly filled row passes through.
    const auto removeOld = [&] {
        if (!oldPredecessor || !oldSuccessor)
            return;
        oldPredecessor->removeDependIDByID(oldSuccessor->id);
        oldSuccessor->removeDependOnIDByID(oldPredecessor->id);
    };
    bool changed = false;
    if (!predecessor || !successor) {
        removeOld();
        // Emptying a row that never held a link is no change, so no step is recorded for it.
        changed = oldPredecessor && oldSuccessor;
    } else if (timeline->taskDependTask(predecessor, successor)) {
        // Reached only once the new link has been made. A refusal therefore leaves the old link in
        // place, with nothing to restore.
        removeOld();
        timeline->compareTaskAndDepenTask(predecessor, successor);
        changed = true;
    }
    if (!changed) {
        step.abandon();
        return false;
    }
    // Before the commit, so that the new late dates belong to the same step as the link.
    m_doc->updateAllTaskEarlyLate();
    step.commit();
    return true;
}

bool RowEditor::toggleMilestones(const QList<int> &rows)
{
    if (!hasTimeline())
        return false;
    // The tasks are not recorded as a whole here; the loop below records just the leaf tasks among
    // the rows, before any of them is toggled.
    UndoStep step = begin(UndoMilestone, TaskAction::ScopeTasks, false);
    QList<VLTaskInfo *> tasks;
    for (int row : rows) {
        VLTaskInfo *task = m_doc->getTaskInfoByRow(row);
        if (!task)
            continue;
        if (!task->isParent())
            ActionManager::addChangeTaskInfo(task);
        tasks.append(task);
    }
    const bool changed = TaskEditor(m_doc, TaskEditor::CallersStep).toggleMilestones(tasks);
    return finish(step, changed);
}

bool RowEditor::cut(const QList<int> &rows)
{
    if (!m_doc || rows.isEmpty())
        return false;
    QList<int> cutRows = rows;
    // The cut's own result is not used. A task count that differs afterwards is what tells that
    // something was taken out.
    const int before = m_doc->taskInfoList.size();
    UndoStep step = begin(UndoCut, TaskAction::ScopeTaskList, true);
    m_doc->clipbdManager.cut(cutRows);
    const bool changed = m_doc->taskInfoList.size() != before;
    if (changed) {
        // The basis update comes first, so the late dates are worked out from the plan as it
        // stands after the cut.
        m_doc->basisSubUpdateFromSomeColumn();
        m_doc->updateAllTaskEarlyLate();
    }
    return finish(step, changed);
}

bool RowEditor::paste(int row, const QList<unsigned int> &taskIds)
{
    if (!m_doc)
        return false;
    UndoStep step = begin(UndoPaste, TaskAction::ScopeTaskList, true);
    // Set before paste(), which is given only the row and finds the tasks to put back through this
    // list.
    m_doc->clipbdManager.taskIds = taskIds;
    const bool changed = m_doc->clipbdManager.paste(row);
    if (changed) {
        m_doc->basisSubUpdateFromSomeColumn();
        m_doc->updateAllTaskEarlyLate();
    }
    return finish(step, changed);
}
