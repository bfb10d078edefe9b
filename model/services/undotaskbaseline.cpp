#include "undotaskbaseline.h"

#include "vltaskinfo.h"

#include <QHash>

#include <algorithm>

namespace {
double heightAt(const QList<double> &heights, int pos)
{
    return pos < heights.size() ? heights.at(pos) : -1.0;
}

UndoTaskBaseline::Difference differenceOf(const UndoTaskState &state, const VLTaskInfo &task, double height)
{
    if (!state.sameValues(task, height))
        return UndoTaskBaseline::Changed;
    return state.sameGeometry(task) ? UndoTaskBaseline::Same : UndoTaskBaseline::BarMoved;
}
} // namespace

void UndoTaskBaseline::sync(const QList<VLTaskInfo *> &tasks, const QList<double> &heights)
{
    level(match(tasks, heights), tasks, heights);
}

UndoTaskBaseline::Match UndoTaskBaseline::match(const QList<VLTaskInfo *> &tasks, const QList<double> &heights) const
{
    constexpr int kLook = 64;
    const int m = size();
    const int n = tasks.size();
    Match r;
    r.at.assign(size_t(m), -1);
    r.from.assign(size_t(n), -1);
    r.diff.assign(size_t(m), Changed);
    QHash<unsigned int, int> entries;
    bool indexed = false;
    int i = 0;
    int p = 0;
    while (i < m && p < n) {
        const int run = compareRun(tasks, heights, i, p, r);
        i += run;
        p += run;
        if (i == m || p == n)
            break;
        int k = 1;
        while (k <= kLook && p + k < n && tasks.at(p + k)->id != m_ids[size_t(i)])
            ++k;
        if (k <= kLook && p + k < n) {
            p += k; // tasks without an entry
            continue;
        }
        k = 1;
        while (k <= kLook && i + k < m && m_ids[size_t(i + k)] != tasks.at(p)->id)
            ++k;
        if (k <= kLook && i + k < m) {
            i += k; // entries whose tasks are gone
            continue;
        }
        // A longer stretch apart: go on from the next task that has an entry further on.
        if (!indexed) {
            for (int j = m - 1; j >= i; --j)
                entries.insert(m_ids[size_t(j)], j);
            indexed = true;
        }
        int j = -1;
        while (p < n && (j = entries.value(tasks.at(p)->id, -1)) < i)
            ++p;
        if (p < n)
            i = j;
    }
    r.added = int(std::count(r.from.cbegin(), r.from.cend(), -1));
    if (r.added > 0 && std::find(r.at.cbegin(), r.at.cend(), -1) != r.at.cend())
        pairLeftovers(tasks, heights, r);
    return r;
}

// Entries and tasks side by side while their ids agree. Most of the time goes into waiting for
// memory: tasks, snapshots and assignments are asked for a few pairs ahead.
int UndoTaskBaseline::compareRun(const QList<VLTaskInfo *> &tasks, const QList<double> &heights, int i, int p,
                                 Match &r) const
{
    constexpr int kFar = 16;
    constexpr int kNear = 8;
    constexpr int kNearest = 4;
    const int limit = std::min(size() - i, tasks.size() - p);
    const UndoTaskState *states = m_slots.constData();
    const int *order = m_order.data() + i;
    const unsigned int *ids = m_ids.data() + i;
    int *at = r.at.data() + i;
    int *from = r.from.data() + p;
    quint8 *diff = r.diff.data() + i;
    int k = 0;
    for (; k < limit; ++k) {
        if (k + kFar < limit) {
            UndoTaskState::prefetchTask(*tasks.at(p + k + kFar));
            states[order[k + kFar]].prefetch();
        }
        if (k + kNear < limit) {
            UndoTaskState::prefetchTaskAssignmentList(*tasks.at(p + k + kNear));
            states[order[k + kNear]].prefetchAssignments();
        }
        if (k + kNearest < limit)
            UndoTaskState::prefetchTaskAssignments(*tasks.at(p + k + kNearest));
        const VLTaskInfo &task = *tasks.at(p + k);
        if (task.id != ids[k])
            break;
        diff[k] = differenceOf(states[order[k]], task, heightAt(heights, p + k));
        at[k] = p + k;
        from[k] = i + k;
    }
    return k;
}

// Tasks moved far, or orders parted for good: entries and tasks still apart pair by id.
void UndoTaskBaseline::pairLeftovers(const QList<VLTaskInfo *> &tasks, const QList<double> &heights, Match &r) const
{
    QHash<unsigned int, int> positions;
    positions.reserve(r.added);
    for (int q = tasks.size() - 1; q >= 0; --q) {
        if (r.from[size_t(q)] < 0)
            positions.insert(tasks.at(q)->id, q);
    }
    for (int i = 0; i < size(); ++i) {
        if (r.at[size_t(i)] >= 0)
            continue;
        const int q = positions.value(m_ids[size_t(i)], -1);
        if (q < 0 || r.from[size_t(q)] >= 0)
            continue;
        r.at[size_t(i)] = q;
        r.from[size_t(q)] = i;
        r.diff[size_t(i)] = differenceOf(slotAt(i), *tasks.at(q), heightAt(heights, q));
        --r.added;
    }
}

void UndoTaskBaseline::level(const Match &r, const QList<VLTaskInfo *> &tasks, const QList<double> &heights)
{
    const int m = size();
    const int n = tasks.size();
    bool sameOrder = m == n && r.added == 0;
    for (int i = 0; i < m; ++i) {
        const int p = r.at[size_t(i)];
        const int slot = m_order[size_t(i)];
        sameOrder = sameOrder && p == i;
        if (p < 0) {
            m_slots[slot] = UndoTaskState();
            m_freeSlots.push_back(slot);
        } else if (r.diff[size_t(i)] == Changed) {
            m_slots[slot] = UndoTaskState(*tasks.at(p), heightAt(heights, p), true);
        } else if (r.diff[size_t(i)] == BarMoved) {
            m_slots[slot].setGeometry(UndoTaskGeometry(*tasks.at(p), -1));
        }
    }
    ++m_generation;
    if (sameOrder)
        return;
    std::vector<int> order(size_t(n), -1);
    std::vector<unsigned int> ids(size_t(n), 0);
    for (int p = 0; p < n; ++p) {
        const int i = r.from[size_t(p)];
        if (i >= 0) {
            order[size_t(p)] = m_order[size_t(i)];
            ids[size_t(p)] = m_ids[size_t(i)];
        } else {
            order[size_t(p)] = newSlot(*tasks.at(p), heightAt(heights, p));
            ids[size_t(p)] = tasks.at(p)->id;
        }
    }
    m_order.swap(order);
    m_ids.swap(ids);
}

void UndoTaskBaseline::clear()
{
    m_slots.clear();
    m_freeSlots.clear();
    m_order.clear();
    m_ids.clear();
    ++m_generation;
}

int UndoTaskBaseline::newSlot(const VLTaskInfo &task, double height)
{
    if (!m_freeSlots.empty()) {
        const int slot = m_freeSlots.back();
        m_freeSlots.pop_back();
        m_slots[slot] = UndoTaskState(task, height, true);
        return slot;
    }
    m_slots.append(UndoTaskState(task, height, true));
    return m_slots.size() - 1;
}
