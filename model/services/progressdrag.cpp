/*
 * Keeps a drag between two calls: the constructor opens the step, and release() or cancel() ends
 * it and zeroes the task id, which makes the drag inactive.
 */
#include "progressdrag.h"

#include "actionmanager.h"
#include "taskaction.h"
#include "vldocument.h"
#include "vltaskinfo.h"

ProgressDrag::ProgressDrag(VLDocument *doc, VLTaskInfo *task)
{
    if (!doc || !task)
        return;
    m_doc = doc;
    m_taskId = task->id;
    m_startPercent = task->percent;
    m_step = UndoStep(doc, UndoChangeProgress, TaskAction::ScopeTasks);
    if (task->parentId == 0)
        ActionManager::addChangeTaskInfo(task);
    else
        ActionManager::backAllTaskData();
}

bool ProgressDrag::release()
{
    // The task is looked up by id again, not held as a pointer, so one that is no longer found
    // just drops the step.
    VLTaskInfo *task = isActive() ? m_doc->getTaskInfoByID(m_taskId) : nullptr;
    m_taskId = 0;
    if (!task) {
        m_step.abandon();
        return false;
    }
    if (task->percent == m_startPercent) {
        m_step.abandon();
        VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
        return false;
    }
    task->progress = int(VLTaskInfo::indexFromPercent(task->percent));
    task->updateRemainCost(m_doc);
    task->updateParentPercent(m_doc);
    m_step.commit();
    return true;
}

void ProgressDrag::cancel()
{
    // The completion goes back to the press's, unless the document has gone since.
    const TaskAction *record = m_step.record();
    // The record's document is compared before m_doc is used, because m_doc may point to a
    // document already gone. The order of the tests matters.
    VLTaskInfo *task = isActive() && record && record->document() == m_doc ? m_doc->getTaskInfoByID(m_taskId) : nullptr;
    if (task && task->percent != m_startPercent) {
        task->percent = m_startPercent;
        VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
    }
    m_step.abandon();
    m_taskId = 0;
}
