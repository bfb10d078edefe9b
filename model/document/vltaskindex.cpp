#include "vltaskindex.h"

#include "vltaskinfo.h"

#include <algorithm>

void VLTaskIndex::build(const QList<VLTaskInfo *> &tasks)
{
    clear();
    if (tasks.isEmpty())
        return;
    unsigned int low = tasks.first()->id;
    unsigned int high = low;
    for (const VLTaskInfo *task : tasks) {
        low = std::min(low, task->id);
        high = std::max(high, task->id);
    }
    const quint64 span = quint64(high) - low + 1;
    m_dense = span <= quint64(tasks.size()) * 8 + 1024;
    if (m_dense) {
        m_first = low;
        m_slots.fill(-1, int(span));
        for (int pos = tasks.size() - 1; pos >= 0; --pos)
            m_slots[int(tasks.at(pos)->id - low)] = pos;
        return;
    }
    m_sparse.reserve(tasks.size());
    for (int pos = tasks.size() - 1; pos >= 0; --pos)
        m_sparse.insert(tasks.at(pos)->id, pos);
}

void VLTaskIndex::clear()
{
    m_dense = true;
    m_first = 0;
    m_slots.clear();
    m_sparse.clear();
}
