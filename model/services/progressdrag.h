#ifndef PROGRESSDRAG_H
#define PROGRESSDRAG_H

#include "undostep.h"
#include "vlganttmodule_export.h"

class VLDocument;
class VLTaskInfo;

// The chart's progress drag on one task, as one undo step from the press to the release: the
// press records the task (every task when it lies inside a summary, whose completion follows),
// the view sets the completion while the pointer moves, and the release keeps the step when the
// completion changed, else drops it. A drag left without its release drops its step and puts
// the completion back.
class VLGANTTMODULE_EXPORT ProgressDrag
{
public:
    ProgressDrag() = default;
    ProgressDrag(VLDocument *doc, VLTaskInfo *task);

    bool isActive() const { return m_taskId != 0; }
    // The completion at the press, 0..1.
    double startPercent() const { return m_startPercent; }
    // The completion's progress index, cost left and summaries follow a change; false when the
    // completion is back where it was (the bar is redrawn at it) or the drag is not active.
    bool release();
    void cancel();

private:
    VLDocument *m_doc = nullptr;
    unsigned int m_taskId = 0;
    double m_startPercent = 0;
    UndoStep m_step;
};

#endif
