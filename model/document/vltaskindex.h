#ifndef VLTASKINDEX_H
#define VLTASKINDEX_H

#include <QHash>
#include <QList>
#include <QVector>

#include "vlganttmodule_export.h"

class VLTaskInfo;

// Task id -> list position for one look at a task list; the first position wins when ids
// repeat. Ids of a plan mostly fill a short range, so the index is then a plain array, which
// builds and answers many times faster than a hash.
class VLGANTTMODULE_EXPORT VLTaskIndex
{
public:
    VLTaskIndex() = default;
    explicit VLTaskIndex(const QList<VLTaskInfo *> &tasks) { build(tasks); }

    void build(const QList<VLTaskInfo *> &tasks);
    // The same from the tasks' ids in list order.
    void build(const QVector<unsigned int> &ids);
    void clear();
    // Puts the id at pos. False when the index cannot take it in place (an id outside the
    // span of a dense index): build it again then.
    bool place(unsigned int id, int pos);
    // -1 when no task has the id.
    int position(unsigned int id) const
    {
        if (m_dense) {
            const quint64 slot = quint64(id) - m_first;
            return id >= m_first && slot < quint64(m_slots.size()) ? m_slots.at(int(slot)) : -1;
        }
        return m_sparse.value(id, -1);
    }

private:
    void buildFromIds(const QVector<unsigned int> &ids, unsigned int low, unsigned int high);

    bool m_dense = true;
    unsigned int m_first = 0;
    QVector<int> m_slots;
    QHash<unsigned int, int> m_sparse;
};

#endif
