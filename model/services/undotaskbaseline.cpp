#include "undotaskbaseline.h"

#include "vltaskinfo.h"

#include <QHash>

namespace {
double heightAt(const QList<double> &heights, int pos)
{
    return pos < heights.size() ? heights.at(pos) : -1.0;
}

void bringLevel(UndoTaskState &state, const VLTaskInfo &task, double height)
{
    if (!state.sameValues(task, height))
        state = UndoTaskState(task, height, true);
    else if (!state.sameGeometry(task))
        state.setGeometry(UndoTaskGeometry(task, -1));
}

// The tasks lie apart on the heap; asking for one a few steps ahead hides the wait for it,
// and once it has arrived, for its assignments.
void prefetchAhead(const QList<VLTaskInfo *> &tasks, int pos)
{
    if (pos + 16 < tasks.size()) {
        const char *p = reinterpret_cast<const char *>(tasks.at(pos + 16));
        for (size_t offset = 0; offset < sizeof(VLTaskInfo); offset += 64)
            __builtin_prefetch(p + offset);
    }
    if (pos + 8 < tasks.size()) {
        for (const Resource *assignment : tasks.at(pos + 8)->resourceList)
            __builtin_prefetch(assignment);
    }
}
} // namespace

void UndoTaskBaseline::sync(const QList<VLTaskInfo *> &tasks, const QList<double> &heights)
{
    // Mostly the list has the order of the last look, and each entry is compared in place.
    int pos = 0;
    const int common = qMin(tasks.size(), size());
    for (; pos < common && m_states[size_t(pos)]->id() == tasks.at(pos)->id; ++pos) {
        prefetchAhead(tasks, pos);
        bringLevel(*m_states[size_t(pos)], *tasks.at(pos), heightAt(heights, pos));
    }
    if (pos == tasks.size() && pos == size())
        return;
    // From the first difference on, entries are found by id; tasks without one are copied.
    QHash<unsigned int, int> byId;
    byId.reserve(size() - pos);
    for (int i = size() - 1; i >= pos; --i)
        byId.insert(m_states[size_t(i)]->id(), i);
    QVector<int> from(tasks.size(), -1);
    for (int i = 0; i < pos; ++i)
        from[i] = i;
    for (int p = pos; p < tasks.size(); ++p) {
        const int i = byId.value(tasks.at(p)->id, -1);
        if (i >= 0 && m_states[size_t(i)]) {
            from[p] = i;
            byId.remove(tasks.at(p)->id);
        }
    }
    reorder(from, tasks, heights);
    for (int p = pos; p < tasks.size(); ++p) {
        if (from.at(p) >= 0)
            bringLevel(*m_states[size_t(p)], *tasks.at(p), heightAt(heights, p));
    }
}

void UndoTaskBaseline::reorder(const QVector<int> &from, const QList<VLTaskInfo *> &tasks,
                               const QList<double> &heights)
{
    std::vector<std::unique_ptr<UndoTaskState>> states(size_t(tasks.size()));
    for (int p = 0; p < tasks.size(); ++p) {
        const int i = p < from.size() ? from.at(p) : -1;
        if (i >= 0 && i < size() && m_states[size_t(i)])
            states[size_t(p)] = std::move(m_states[size_t(i)]);
        else
            states[size_t(p)].reset(new UndoTaskState(*tasks.at(p), heightAt(heights, p), true));
    }
    m_states.swap(states);
}
