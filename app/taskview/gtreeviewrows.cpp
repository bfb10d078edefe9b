/*
 * Carries out the grid's row commands and answers which of them apply to the current selection. A
 * command ends any open cell edit, lets a temporary RowEditor change the document, and passes the
 * result to stepDone; apart from addTask, a false result ends the command before the refresh
 * signals go out. After a change the command corrects m_activeRow and m_selectedRows where row
 * numbers shifted, then emits its signals. The queries read the same selection without altering
 * it. Copy and cut store the clipboard manager's task IDs in m_copiedIds, from which paste later
 * works.
 */
#include "gtreeview.h"

#include "clipbdmanager.h"
#include "roweditor.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <algorithm>

// Commands on whole rows: the row editor does the work and records the step, the grid moves its
// selection and asks the main window for the refreshes.

void GtTreeView::addTask()
{
    if (!m_document || !m_document->taskCollection)
        return;
    // The edit ends before the row count changes, while the active row and column still name the
    // edited cell.
    finishCellEdit();
    m_activeColumn = 1;
    stepDone(RowEditor(m_document).addTask());
    // The new task is taken to be the last row, so the count is read after the insertion: five
    // rows become six and row 5 turns active.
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
    finishCellEdit();
    // Without an active row (-1) the insertion targets row 0.
    m_activeRow = qMax(m_activeRow, 0);
    if (m_activeColumn < 0)
        m_activeColumn = 1;
    // When nothing was inserted, the corrected active row and column still stay in force.
    if (!stepDone(RowEditor(m_document).insertTask(m_activeRow, subtask)))
        return;
    // A plain insert takes over the active row's number, so the index already fits. A subtask
    // lands one below: under row 3 it becomes row 4.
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
    finishCellEdit();
    QList<int> rows = m_selectedRows;
    if (rows.isEmpty())
        rows << m_activeRow;
    // Read before the removal, because rowCount() changes with it.
    const bool wasLast = m_activeRow == rowCount() - 1;
    if (!stepDone(RowEditor(m_document).removeRows(rows)))
        return;
    // Otherwise the index stays, and the row that moved up into it becomes active. With ten rows
    // and row 9 removed, the active row becomes 8; when no row is left it becomes -1.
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
    finishCellEdit();
    // Reduces the selection to its topmost tasks, and the row editor gets these instead of the
    // full selection.
    getTopMultiRowList(m_selectedRows, tops);
    if (!stepDone(RowEditor(m_document).outdent(tops)))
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
    finishCellEdit();
    getTopMultiRowList(m_selectedRows, tops);
    if (!stepDone(RowEditor(m_document).indent(tops)))
        return;
    outRowSetLastRow();
    setClickMutiRowActive();
    emit uiStatusChangeRequested(UiAfterOutline);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::collapseItem()
{
    if (!m_document)
        return;
    finishCellEdit();
    // The result is tested directly here, since stepDone has to wait until the column and
    // selection are reset below.
    if (!RowEditor(m_document).setCollapsed(m_selectedRows, true))
        return;
    m_activeColumn = -1;
    showOnlyOne(0);
    outRowSetLastRow();
    stepDone(true);
    emit uiStatusChangeRequested(UiAfterExpand);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::expandItem()
{
    if (!m_document || m_selectedRows.isEmpty())
        return;
    finishCellEdit();
    // The emptiness check above makes first() valid. Only this row stays selected, as opening a
    // summary shifts the rows below it: with rows 2 and 5 selected, three subtasks appearing under
    // row 2 push row 5 to 8.
    const int first = m_selectedRows.first();
    if (!RowEditor(m_document).setCollapsed(m_selectedRows, false))
        return;
    m_activeColumn = -1;
    showOnlyOne(0);
    m_activeRow = first;
    m_selectedRows = {m_activeRow};
    stepDone(true);
    emit uiStatusChangeRequested(UiAfterExpand);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::moveUp()
{
    moveSelectedRows(false);
}

void GtTreeView::moveDown()
{
    moveSelectedRows(true);
}

// Moves each selected row one place and keeps the moved rows selected.
void GtTreeView::moveSelectedRows(bool down)
{
    if (!m_document)
        return;
    finishCellEdit();
    setFocus();
    QList<int> moved;
    // The row editor fills moved with the new positions. A true result has to come with at least
    // one entry, because first() is called on the list below.
    if (!stepDone(RowEditor(m_document).moveRows(m_selectedRows, down, &moved)))
        return;
    m_selectedRows = moved;
    m_activeRow = moved.first();
    m_bandRect.setHeight(0);
    emit uiStatusChangeRequested(UiAfterMove);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::link()
{
    if (!m_document || !m_document->taskCollection)
        return;
    finishCellEdit();
    finishLinkStep(RowEditor(m_document).link(m_selectedRows));
}

// Common end of link and unLink: without a change there is no refresh.
void GtTreeView::finishLinkStep(bool changed)
{
    if (!stepDone(changed))
        return;
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::unLink()
{
    if (!m_document || !m_document->taskCollection)
        return;
    finishCellEdit();
    finishLinkStep(RowEditor(m_document).unlink(m_selectedRows));
}

void GtTreeView::milestone()
{
    if (!m_document || !m_document->taskCollection)
        return;
    finishCellEdit();
    if (!stepDone(RowEditor(m_document).toggleMilestones(m_selectedRows)))
        return;
    emit uiStatusChangeRequested(UiUndo);
    emit viewPortUpdateRequested(true);
}

void GtTreeView::copy()
{
    if (!m_document)
        return;
    finishCellEdit();
    // The clipboard manager works on a local list, so the selection stays as it was. The document
    // is not changed, hence no stepDone, just a repaint.
    QList<int> rows = m_selectedRows;
    m_document->clipbdManager.copy(rows);
    m_copiedIds = m_document->clipbdManager.taskIds;
    emit viewPortUpdateRequested(true);
}

void GtTreeView::cut()
{
    if (!m_document || m_selectedRows.isEmpty())
        return;
    finishCellEdit();
    const bool changed = RowEditor(m_document).cut(m_selectedRows);
    // Taken over before the early return, so m_copiedIds matches the clipboard manager even when
    // the cut changed nothing.
    m_copiedIds = m_document->clipbdManager.taskIds;
    if (!stepDone(changed))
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
    finishCellEdit();
    if (!stepDone(RowEditor(m_document).paste(m_activeRow, m_copiedIds)))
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
    // Both answers are already false here, so each early return means that neither command
    // applies.
    if (!doc || selected.isEmpty())
        return;
    QList<int> rows = selected;
    // The tops are not returned but read from the clipboard manager's taskIds, the list copy and
    // cut also read.
    doc->clipbdManager.topTaskListByMultiRow(rows);
    bool mayOutdent = false;
    bool mayIndent = false;
    for (unsigned int id : qAsConst(doc->clipbdManager.taskIds)) {
        VLTaskInfo *task = doc->getTaskInfoByID(id);
        if (!task)
            continue;
        const VLTaskInfo *previous = doc->getPreTaskInfoByTaskInfo(task);
        // Leaves the whole function, not just this task: if the plan's first task is among the
        // tops, both answers stay false whatever the others allow. The results are gathered in
        // locals for this reason.
        if (!previous)
            return;
        if (task->parentId != 0) {
            mayOutdent = true;
            // One suitable top is enough, so an earlier true is kept. With subtasks 2 and 3 under
            // summary 1, task 2 follows its own parent and cannot go in, while task 3 follows task
            // 2 and can.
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
    // outlineMoves writes through both pointers without a null test, so the unused answer needs a
    // variable too.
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
    // One movable row is enough, and an empty selection gives false.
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
               // isToggler set on a summary means it is collapsed. A selection with both open and
               // collapsed summaries can be expanded as well as collapsed.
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
               // Rows without a task do not count as leaves.
               return task && !task->isParent();
           });
}

bool GtTreeView::isCurrentMilestone() const
{
    // The active row counts only while it is part of the selection.
    if (!m_document || !m_selectedRows.contains(m_activeRow))
        return false;
    const VLTaskInfo *task = m_document->getTaskInfoByRow(m_activeRow);
    return task && task->milestone;
}
