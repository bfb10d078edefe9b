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
    // The same for a start (isStart) or a finish named by kind, whether or not its column is on view.
    static bool applyTyped(VLDocument *doc, const QDateTime &value, unsigned int taskId, bool isStart);
    static bool applyStart(VLDocument *doc, VLTaskInfo *task, unsigned int start);
    static bool applyFinish(VLDocument *doc, VLTaskInfo *task, unsigned int lastSecond);

    // The one rule for a start or finish typed in the table or on the task page: the stored
    // value it asks for, on the working-day scale (0 when it cannot be stored), and the value
    // that travels to the chart, where a finish goes as its last included second.
    static unsigned int typedSecs(VLDocument *doc, const QDateTime &typed);
    static QDateTime travelValue(unsigned int secs, bool isStart);

private:
    TaskDateEdit() = delete;
    static bool settle(VLDocument *doc, VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish);
    static void afterChange(VLDocument *doc, VLTaskInfo *task);
};

#endif
