/*
 * Fills a lookup from task id to list position, held as a plain array or as a hash depending on
 * how closely the ids lie together. Both build() overloads reduce their input to the ids with
 * their lowest and highest value; buildFromIds() then picks the form that place() and position()
 * follow.
 */
#include "vltaskindex.h"

#include "vltaskinfo.h"

#include <algorithm>

void VLTaskIndex::build(const QList<VLTaskInfo *> &tasks)
{
    clear();
    if (tasks.isEmpty())
        return;
    // The ids are read from the tasks once; the tasks lie apart in memory, the copy does not.
    QVector<unsigned int> ids(tasks.size());
    unsigned int low = tasks.first()->id;
    unsigned int high = low;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        // The tasks lie apart in memory: ask for the ones ahead while this one is read.
        if (pos + 16 < tasks.size())
            __builtin_prefetch(&tasks.at(pos + 16)->id);
        const unsigned int id = tasks.at(pos)->id;
        ids[pos] = id;
        low = std::min(low, id);
        high = std::max(high, id);
    }
    buildFromIds(ids, low, high);
}

void VLTaskIndex::build(const QVector<unsigned int> &ids)
{
    clear();
    if (ids.isEmpty())
        return;
    const auto range = std::minmax_element(ids.cbegin(), ids.cend());
    buildFromIds(ids, *range.first, *range.second);
}

void VLTaskIndex::buildFromIds(const QVector<unsigned int> &ids, unsigned int low, unsigned int high)
{
    // Worked out in 64 bits, as ids 0 and UINT_MAX together span 2^32. For 100 ids the limit is
    // 1824 slots: a spread from 1 to 1500 uses the array, one from 1 to 5000 the hash.
    const quint64 span = quint64(high) - low + 1;
    m_dense = span <= quint64(ids.size()) * 8 + 1024;
    if (m_dense) {
        m_first = low;
        m_slots.fill(-1, int(span));
        // Runs backwards so that the first position of a repeated id is written last and stays.
        for (int pos = ids.size() - 1; pos >= 0; --pos)
            m_slots[int(ids.at(pos) - low)] = pos;
        return;
    }
    m_sparse.reserve(ids.size());
    for (int pos = ids.size() - 1; pos >= 0; --pos)
        m_sparse.insert(ids.at(pos), pos);
}

bool VLTaskIndex::place(unsigned int id, int pos)
{
    if (!m_dense) {
        m_sparse.insert(id, pos);
        return true;
    }
    const quint64 slot = quint64(id) - m_first;
    if (id < m_first || slot >= quint64(m_slots.size()))
        return false;
    m_slots[int(slot)] = pos;
    return true;
}

void VLTaskIndex::clear()
{
    m_dense = true;
    m_first = 0;
    m_slots.clear();
    m_sparse.clear();
}
