#ifndef ROWEDITOR_H
#define ROWEDITOR_H

#include "undostep.h"
#include "vlganttmodule_export.h"

#include <QList>

#include <functional>

class VLDocument;
class VLTaskInfo;

// The commands on whole rows of one document's task sheet (rows are its visible rows): each does
// the outline work, keeps the late dates and the chart's scale, and records itself as one undo
// step. A command that changes nothing records none and returns false.
class VLGANTTMODULE_EXPORT RowEditor
{
public:
    explicit RowEditor(VLDocument *doc);

    // A new task at the end of the plan.
    bool addTask();
    // A new task above the row, or a first subtask under it.
    bool insertTask(int row, bool subtask);
    bool removeRows(const QList<int> &rows);
    // tops: the selected rows without a selected ancestor. A milestone that gains a subtask
    // becomes a summary, which has a length.
    bool indent(const QList<int> &tops);
    bool outdent(const QList<int> &tops);
    // Collapses (or expands) the summaries among the rows, from the last row up, stopping at a
    // row past the end.
    bool setCollapsed(const QList<int> &rows, bool collapse);
    // Folds each summary among the tasks as collapse says (true: collapsed), as one step of the
    // kind given (the View tab's outline commands); the chart's bars are left to the caller.
    bool foldTasks(UndoKind kind, const QList<VLTaskInfo *> &tasks, const std::function<bool(VLTaskInfo *)> &collapse);
    // The toggler of one summary pressed: it folds or unfolds with what it shows.
    bool toggleSummary(VLTaskInfo *task);
    // Moves each row one place, the row nearest the move's direction first; moved gets the rows
    // they went to, ascending.
    bool moveRows(const QList<int> &rows, bool down, QList<int> *moved);
    // Links each row to the next one; unlink removes every link between two of the rows.
    bool link(const QList<int> &rows);
    bool unlink(const QList<int> &rows);
    // A link drawn on the chart from predecessor to successor: the successor moves after its new
    // predecessor. A link the timeline refuses (the same task, a loop, within one branch) records
    // nothing. The late dates are left to the caller.
    bool linkTasks(VLTaskInfo *predecessor, VLTaskInfo *successor);
    // The chart's link menu: removes the one link from predecessor to successor; the late dates
    // are left to the caller.
    bool unlinkTasks(VLTaskInfo *predecessor, VLTaskInfo *successor);
    // The link page's edit of one row: the row's link from oldPredecessor to oldSuccessor (none
    // for a new row) gives way to one from predecessor to successor (none: the row was emptied).
    // A link that would close a loop or is there already is refused: false, nothing changed.
    // The late dates follow, in the step.
    bool replaceLink(VLTaskInfo *oldPredecessor, VLTaskInfo *oldSuccessor, VLTaskInfo *predecessor,
                     VLTaskInfo *successor);
    // Turns the leaf tasks of the rows into milestones or back.
    bool toggleMilestones(const QList<int> &rows);
    // Cut takes the rows to the document's clipboard; paste puts the tasks named back above row.
    bool cut(const QList<int> &rows);
    bool paste(int row, const QList<unsigned int> &taskIds);

private:
    struct Scale
    {
        unsigned int majorUnit = 0;
        unsigned int minorUnit = 0;
        int unitWidth = 0;
    };
    bool hasTimeline() const;
    UndoStep begin(UndoKind kind, unsigned int scope, bool allTasks);
    // rowIndexKept: the edit kept the document's row index current itself.
    bool finish(UndoStep &step, bool changed, bool lateDatesDone = false, bool rowIndexKept = false);
    void keepScale();
    // The roll-up known to hold before an outline command opens its step, and the command's
    // completion with the tasks it added, moved or took out of a branch (VLDocument::OutlineEdit).
    void settleRollup();
    void completeOutline(int edit, const QList<unsigned int> &changedIds);

    VLDocument *m_doc;
    // The chart's scale when the command began.
    Scale m_scale;
};

#endif
