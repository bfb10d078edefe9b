#include "undotaskbaseline.h"

#include "vltaskinfo.h"

#include <QHash>

#include <algorithm>
#include <system_error>
#include <thread>

namespace {
double heightAt(const QList<double> &heights, int pos)
{
    return pos < heights.size() ? heights.at(pos) : -1.0;
}

int s_entriesPerPart = 16384;

// Runs work(part, begin, end) over count items cut into parts, the parts on threads of their
// own when there are enough items; the calling thread does the first part.
int partsFor(int count)
{
    constexpr int kMaxParts = 8;
    const int hardware = int(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, std::min({kMaxParts, hardware, count / std::max(1, s_entriesPerPart)}));
}

template<typename Work>
void inParts(int count, int parts, const Work &work)
{
    const auto part = [&](int c) { work(c, count / parts * c, c + 1 == parts ? count : count / parts * (c + 1)); };
    std::vector<std::thread> workers;
    for (int c = 1; c < parts; ++c) {
        try {
            workers.emplace_back(part, c);
        } catch (const std::system_error &) {
            part(c); // no thread to be had: this one does it
        }
    }
    part(0);
    for (std::thread &worker : workers)
        worker.join();
}
} // namespace

void UndoTaskBaseline::sync(const QList<VLTaskInfo *> &tasks, const QList<double> &heights)
{
    level(match(tasks, heights, NoBars), tasks, heights);
}

UndoTaskBaseline::Match UndoTaskBaseline::match(const QList<VLTaskInfo *> &tasks, const QList<double> &heights,
                                                Bars keep)
{
    Match r;
    pair(tasks, r);
    compareAll(tasks, heights, r, keep);
    return r;
}

// Entries and tasks walk side by side while their ids agree; a few tasks or entries that
// appear or go are stepped over, a longer stretch is crossed through an index.
void UndoTaskBaseline::pair(const QList<VLTaskInfo *> &tasks, Match &r) const
{
    constexpr int kLook = 64;
    const int m = size();
    const int n = tasks.size();
    r.at.assign(size_t(m), -1);
    r.from.assign(size_t(n), -1);
    r.diff.assign(size_t(m), Changed);
    QHash<unsigned int, int> entries;
    bool indexed = false;
    int i = 0;
    int p = 0;
    while (i < m && p < n) {
        const int run = alignedRun(tasks, i, p, r);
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
        pairLeftovers(tasks, r);
}

int UndoTaskBaseline::alignedRun(const QList<VLTaskInfo *> &tasks, int i, int p, Match &r) const
{
    constexpr int kAhead = 16;
    const int limit = std::min(size() - i, tasks.size() - p);
    const unsigned int *ids = m_ids.data() + i;
    int *at = r.at.data() + i;
    int *from = r.from.data() + p;
    int k = 0;
    for (; k < limit; ++k) {
        if (k + kAhead < limit)
            __builtin_prefetch(tasks.at(p + k + kAhead));
        if (tasks.at(p + k)->id != ids[k])
            break;
        at[k] = p + k;
        from[k] = i + k;
    }
    return k;
}

// Tasks moved far, or orders parted for good: entries and tasks still apart pair by id.
void UndoTaskBaseline::pairLeftovers(const QList<VLTaskInfo *> &tasks, Match &r) const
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
        --r.added;
    }
}

void UndoTaskBaseline::setEntriesPerWorker(int entries)
{
    s_entriesPerPart = entries;
}

// The comparison only reads the tasks and writes nothing but its own entries, so parts of
// the list are compared at once: one thread alone waits on memory most of the time.
void UndoTaskBaseline::compareAll(const QList<VLTaskInfo *> &tasks, const QList<double> &heights, Match &r,
                                  Bars keep)
{
    const int parts = partsFor(size());
    std::vector<std::vector<UndoTaskGeometry>> bars(static_cast<size_t>(parts));
    UndoTaskState *states = m_slots.data();
    inParts(size(), parts, [&](int c, int begin, int end) {
        compareRange(states, tasks, heights, begin, end, r, keep, keep == NoBars ? nullptr : &bars[size_t(c)]);
    });
    if (parts == 1) {
        r.movedBars.swap(bars.front());
        return;
    }
    size_t total = 0;
    for (const std::vector<UndoTaskGeometry> &some : bars)
        total += some.size();
    r.movedBars.reserve(total);
    for (const std::vector<UndoTaskGeometry> &some : bars)
        r.movedBars.insert(r.movedBars.end(), some.cbegin(), some.cend());
}

// Most of the time goes into waiting for memory: tasks, snapshots and assignments are asked
// for a few pairs ahead.
void UndoTaskBaseline::compareRange(UndoTaskState *states, const QList<VLTaskInfo *> &tasks,
                                    const QList<double> &heights, int begin, int end, Match &r, Bars keep,
                                    std::vector<UndoTaskGeometry> *bars) const
{
    constexpr int kFar = 16;
    constexpr int kNear = 8;
    constexpr int kNearest = 4;
    const int *order = m_order.data();
    const int *at = r.at.data();
    quint8 *diff = r.diff.data();
    for (int i = begin; i < end; ++i) {
        if (i + kFar < end && at[i + kFar] >= 0) {
            UndoTaskState::prefetchTask(*tasks.at(at[i + kFar]));
            states[order[i + kFar]].prefetch();
        }
        if (i + kNear < end && at[i + kNear] >= 0)
            states[order[i + kNear]].prefetchAssignments();
        if (i + kNearest < end && at[i + kNearest] >= 0)
            UndoTaskState::prefetchTaskAssignments(*tasks.at(at[i + kNearest]));
        const int p = at[i];
        if (p < 0)
            continue;
        const VLTaskInfo &task = *tasks.at(p);
        UndoTaskState &state = states[order[i]];
        if (!state.sameValues(task, heightAt(heights, p))) {
            diff[i] = Changed;
        } else if (state.sameGeometry(task)) {
            diff[i] = Same;
        } else if (keep == BarsOffTheirRow && task.hideId == 0 && state.geometry().sameBesideRow(task)) {
            diff[i] = Same;
            state.setGeometry(UndoTaskGeometry(task, -1));
        } else {
            diff[i] = BarMoved;
            if (bars) {
                bars->push_back(state.geometry());
                bars->back().id = state.id();
                bars->back().position = p;
            }
            state.setGeometry(UndoTaskGeometry(task, -1));
        }
    }
}

void UndoTaskBaseline::level(const Match &r, const QList<VLTaskInfo *> &tasks, const QList<double> &heights)
{
    const int m = size();
    const int n = tasks.size();
    bool sameOrder = m == n && r.added == 0;
    // Entries to take again: (slot, position) of every changed and every new task.
    std::vector<std::pair<int, int>> fill;
    for (int i = 0; i < m; ++i) {
        const int p = r.at[size_t(i)];
        const int slot = m_order[size_t(i)];
        sameOrder = sameOrder && p == i;
        if (p < 0) {
            m_slots[slot] = UndoTaskState();
            m_freeSlots.push_back(slot);
        } else if (r.diff[size_t(i)] == Changed) {
            fill.emplace_back(slot, p);
        }
    }
    ++m_generation;
    if (!sameOrder) {
        std::vector<int> order(size_t(n), -1);
        std::vector<unsigned int> ids(size_t(n), 0);
        // Room to spare: growing by the few tasks an insert adds would move them all. The new
        // slots are copies of one empty snapshot (making each empty would look up the font).
        const int extra = r.added - int(m_freeSlots.size());
        if (extra > 0) {
            const int wanted = m_slots.size() + extra;
            if (wanted > m_slots.capacity())
                m_slots.reserve(wanted + wanted / 8 + 64);
            const int first = m_slots.size();
            m_slots.insert(m_slots.end(), extra, UndoTaskState());
            for (int slot = m_slots.size() - 1; slot >= first; --slot)
                m_freeSlots.push_back(slot);
        }
        for (int p = 0; p < n; ++p) {
            const int i = r.from[size_t(p)];
            if (i >= 0) {
                order[size_t(p)] = m_order[size_t(i)];
                ids[size_t(p)] = m_ids[size_t(i)];
            } else {
                order[size_t(p)] = freeSlot();
                ids[size_t(p)] = tasks.at(p)->id;
                fill.emplace_back(order[size_t(p)], p);
            }
        }
        m_order.swap(order);
        m_ids.swap(ids);
    }
    fillSlots(fill, tasks, heights);
}

// Taking a snapshot reads the task and its assignments: they are asked for a few tasks ahead,
// and parts are taken at once.
void UndoTaskBaseline::fillSlots(const std::vector<std::pair<int, int>> &fill, const QList<VLTaskInfo *> &tasks,
                                 const QList<double> &heights)
{
    constexpr int kFar = 16;
    constexpr int kNear = 8;
    UndoTaskState *states = m_slots.data();
    const int count = int(fill.size());
    inParts(count, partsFor(count), [&](int, int begin, int end) {
        const auto task = [&](int k) -> const VLTaskInfo & { return *tasks.at(fill[size_t(k)].second); };
        for (int k = begin; k < end; ++k) {
            if (k + kFar < end)
                UndoTaskState::prefetchTask(task(k + kFar));
            if (k + kNear < end)
                UndoTaskState::prefetchTaskAssignments(task(k + kNear));
            const int p = fill[size_t(k)].second;
            states[fill[size_t(k)].first] = UndoTaskState(task(k), heightAt(heights, p), true);
        }
    });
}

void UndoTaskBaseline::clear()
{
    m_slots.clear();
    m_freeSlots.clear();
    m_order.clear();
    m_ids.clear();
    ++m_generation;
}

int UndoTaskBaseline::freeSlot()
{
    const int slot = m_freeSlots.back();
    m_freeSlots.pop_back();
    return slot;
}
