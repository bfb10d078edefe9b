#ifndef TASKDATEEDIT_H
#define TASKDATEEDIT_H

#include <QDateTime>

class VLDocument;
class VLTaskInfo;

// A typed start or finish applied to the schedule through the model's own moves: the task
// keeps its working duration when its start moves, successors are pushed, summaries re-derived,
// late dates recomputed. The caller records the undo step around the call.
class TaskDateEdit
{
public:
    // The table's form: column is the visible column whose title says Start or Finish; a finish
    // comes as its last included second. False when the task did not change.
    static bool apply(VLDocument *doc, const QDateTime &value, unsigned int taskId, int column);
    static bool applyStart(VLDocument *doc, VLTaskInfo *task, unsigned int start);
    static bool applyFinish(VLDocument *doc, VLTaskInfo *task, unsigned int lastSecond);

private:
    TaskDateEdit() = delete;
    static bool settle(VLDocument *doc, VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish);
    static void afterChange(VLDocument *doc, VLTaskInfo *task);
};

#endif
