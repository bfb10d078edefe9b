#ifndef UNDOTASKBASELINE_H
#define UNDOTASKBASELINE_H

#include "undotaskstate.h"
#include "vlganttmodule_export.h"

#include <QList>

#include <memory>
#include <vector>

class VLTaskInfo;

// The values every task of one document had when an undo step last looked, in list order. A
// step that records every task brings it level with the document (copying only the tasks that
// changed since) instead of copying the whole list, and at its commit takes from it the values
// of just the tasks it changed.
class VLGANTTMODULE_EXPORT UndoTaskBaseline
{
public:
    // Brings the baseline level with the tasks and their row heights: afterwards entry i holds
    // the values of task i.
    void sync(const QList<VLTaskInfo *> &tasks, const QList<double> &heights);
    void clear() { m_states.clear(); }

    int size() const { return int(m_states.size()); }
    UndoTaskState &at(int i) { return *m_states[size_t(i)]; }
    // After a step that changed the list: entry p of the new order is old entry from[p], or
    // the task's current values when from[p] is negative (a task the step added).
    void reorder(const QVector<int> &from, const QList<VLTaskInfo *> &tasks, const QList<double> &heights);

private:
    // Held by pointer, so that a new order moves pointers, not snapshots.
    std::vector<std::unique_ptr<UndoTaskState>> m_states;
};

#endif
