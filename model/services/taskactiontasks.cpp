// The task snapshots of an undo record: trimming them to what the step changed, and their
// exchange with the document, for the whole task list (scope 0x1) and for tasks in place (0x2).
#include "taskaction.h"

#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskindex.h"
#include "vltaskinfo.h"

#include <QBitArray>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// Finds a task by id, trying the position it had before; builds the index on first need.
class TaskFinder
{
public:
    explicit TaskFinder(const QList<VLTaskInfo *> &tasks) : m_tasks(tasks) {}
    int find(unsigned int id, int hint)
    {
        if (hint >= 0 && hint < m_tasks.size() && m_tasks.at(hint)->id == id)
            return hint;
        if (!m_indexed) {
            m_positions.build(m_tasks);
            m_indexed = true;
        }
        return m_positions.position(id);
    }

private:
    const QList<VLTaskInfo *> &m_tasks;
    VLTaskIndex m_positions;
    bool m_indexed = false;
};

QVector<unsigned int> idsOf(const QList<VLTaskInfo *> &tasks)
{
    QVector<unsigned int> ids;
    ids.reserve(tasks.size());
    for (const VLTaskInfo *task : tasks)
        ids.append(task->id);
    return ids;
}

// Whether no id repeats: a bitmap over the range of the ids, a set when the range is wide.
bool allDifferent(const QVector<unsigned int> &ids)
{
    if (ids.isEmpty())
        return true;
    const auto range = std::minmax_element(ids.cbegin(), ids.cend());
    const quint64 span = quint64(*range.second) - *range.first + 1;
    if (span <= quint64(ids.size()) * 64 + 1024) {
        QBitArray seen{int(span)};
        for (unsigned int id : ids) {
            const int bit = int(id - *range.first);
            if (seen.testBit(bit))
                return false;
            seen.setBit(bit);
        }
        return true;
    }
    QSet<unsigned int> seen;
    seen.reserve(ids.size());
    for (unsigned int id : ids) {
        if (seen.contains(id))
            return false;
        seen.insert(id);
    }
    return true;
}

// For each id of `before`, its index in `after` (-1 when it is not there); ids do not repeat
// within a list. A step mostly inserts or removes one block, which walking both lists side
// by side finds without an index; anything else is settled by an index of the rest.
QVector<int> matchIds(const QVector<unsigned int> &before, const QVector<unsigned int> &after)
{
    constexpr int kLook = 64;
    QVector<int> at(before.size(), -1);
    int i = 0;
    int p = 0;
    while (i < before.size() && p < after.size()) {
        if (before.at(i) == after.at(p)) {
            at[i++] = p++;
            continue;
        }
        int k = 1;
        while (k <= kLook && p + k < after.size() && after.at(p + k) != before.at(i))
            ++k;
        if (k <= kLook && p + k < after.size()) {
            p += k; // new tasks
            continue;
        }
        k = 1;
        while (k <= kLook && i + k < before.size() && before.at(i + k) != after.at(p))
            ++k;
        if (k <= kLook && i + k < before.size()) {
            i += k; // removed tasks
            continue;
        }
        break;
    }
    if (i < before.size() && p < after.size()) {
        QHash<unsigned int, int> index;
        index.reserve(after.size() - p);
        for (int q = p; q < after.size(); ++q)
            index.insert(after.at(q), q);
        for (; i < before.size(); ++i)
            at[i] = index.value(before.at(i), -1);
    }
    return at;
}

using IdRange = QPair<unsigned int, unsigned int>;

// Runs of consecutive ids, in the order met (a plan's ids mostly run in row order).
QVector<IdRange> rangesOf(const QVector<unsigned int> &ids)
{
    QVector<IdRange> ranges;
    for (unsigned int id : ids) {
        if (!ranges.isEmpty() && id == ranges.last().second + 1)
            ranges.last().second = id;
        else
            ranges.append(qMakePair(id, id));
    }
    return ranges;
}

bool inRanges(const QVector<IdRange> &sorted, unsigned int id)
{
    auto it = std::upper_bound(sorted.cbegin(), sorted.cend(), id,
                               [](unsigned int v, const IdRange &r) { return v < r.first; });
    return it != sorted.cbegin() && id <= (it - 1)->second;
}

void deleteTask(VLDocument *doc, VLTaskInfo *task)
{
    if (doc->taskCollection && doc->taskCollection->activeTask == task)
        doc->taskCollection->activeTask = nullptr;
    task->clearResources();
    delete task;
}

double heightOrDefault(double height)
{
    return height >= 0 ? height : RowColumnData::kDefaultRowHeight;
}
} // namespace

void TaskAction::finishRecording()
{
    if (m_finished)
        return;
    m_finished = true;
    if (!m_document || !m_document->rowColumnData)
        return;
    if (m_flags & ScopeTaskList)
        finishTaskList();
    else if (m_flags & ScopeTasks)
        finishTasksInPlace();
    m_recordedIds = QSet<unsigned int>();
    m_listed = false;
    m_listedIds = QVector<unsigned int>();
    m_listedSorted = QVector<unsigned int>();
}

// The values before the step of listed task `index`: the baseline entry, while it still
// stands for that task.
UndoTaskState *TaskAction::listedBefore(int index)
{
    UndoTaskBaseline &base = baseline();
    return index < base.size() && base.at(index).id() == m_listedIds.at(index) ? &base.at(index) : nullptr;
}

void TaskAction::finishTaskList()
{
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    // The order before the step: the tasks recorded on their own first, then the listed ones.
    QVector<unsigned int> before;
    QVector<int> listedIndex;
    before.reserve(m_states.size() + m_listedIds.size());
    for (const UndoTaskState &state : qAsConst(m_states)) {
        before.append(state.id());
        listedIndex.append(-1);
    }
    for (int index = 0; index < m_listedIds.size(); ++index) {
        if (m_recordedIds.contains(m_listedIds.at(index)) || !listedBefore(index))
            continue;
        before.append(m_listedIds.at(index));
        listedIndex.append(index);
    }
    m_listCount = before.size();
    const QVector<unsigned int> after = idsOf(tasks);
    if (!allDifferent(before) || !allDifferent(after)) {
        // Repeated ids name no task for sure; keep every snapshot and replace the whole list.
        for (int k = m_states.size(); k < before.size(); ++k)
            m_states.append(*listedBefore(listedIndex.at(k)));
        baseline().clear();
        m_wholeList = true;
        return;
    }
    const QVector<int> at = matchIds(before, after);
    QVector<UndoTaskState> kept;
    // For each task of the list now, the baseline entry it had (-1: a task the step added).
    QVector<int> entryOf(tasks.size(), -1);
    m_order.clear();
    for (int k = 0; k < before.size(); ++k) {
        const int index = listedIndex.at(k);
        UndoTaskState &state = index < 0 ? m_states[k] : *listedBefore(index);
        const int pos = at.at(k);
        if (pos < 0) {
            m_order.append({state.id(), 0, -1});
            kept.append(std::move(state));
            kept.last().position = -1;
            continue;
        }
        if (!m_order.isEmpty() && m_order.last().count > 0 && pos == m_order.last().hint + m_order.last().count)
            ++m_order.last().count;
        else
            m_order.append({state.id(), 1, pos});
        if (index >= 0)
            entryOf[pos] = index;
        const VLTaskInfo &task = *tasks.at(pos);
        const double height = rowHeightAt(pos);
        if (state.sameValues(task, height)) {
            if (!state.sameGeometry(task)) {
                UndoTaskGeometry geometry = state.geometry();
                geometry.position = pos;
                m_geometry.append(geometry);
                state.setGeometry(UndoTaskGeometry(task, -1));
            }
            continue;
        }
        kept.append(std::move(state));
        kept.last().position = pos;
        if (index >= 0)
            state = UndoTaskState(task, height, true);
    }
    m_states = kept;
    if (m_listed)
        baseline().reorder(entryOf, tasks, m_document->rowColumnData->rowHeightList);
}

void TaskAction::finishTasksInPlace()
{
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    TaskFinder finder(tasks);
    QVector<UndoTaskState> kept;
    QVector<unsigned int> unchanged;
    // A task whose values stayed but whose bar moved keeps its geometry only.
    const auto unchangedValues = [&](UndoTaskState &before, int pos, bool inBaseline) {
        if (pos < 0 || !before.sameValues(*tasks.at(pos), rowHeightAt(pos)))
            return false;
        if (before.sameGeometry(*tasks.at(pos))) {
            unchanged.append(before.id());
        } else {
            UndoTaskGeometry geometry = before.geometry();
            geometry.position = pos;
            m_geometry.append(geometry);
            if (inBaseline)
                before.setGeometry(UndoTaskGeometry(*tasks.at(pos), -1));
        }
        return true;
    };
    for (UndoTaskState &state : m_states) {
        const int pos = finder.find(state.id(), state.position);
        if (unchangedValues(state, pos, false))
            continue;
        state.position = pos;
        kept.append(std::move(state));
    }
    for (int index = 0; index < m_listedIds.size(); ++index) {
        UndoTaskState *before = listedBefore(index);
        if (!before || m_recordedIds.contains(before->id()))
            continue;
        const int pos = finder.find(before->id(), index);
        if (unchangedValues(*before, pos, true))
            continue;
        kept.append(std::move(*before));
        // The in-place exchange leaves the hyperlinks alone.
        kept.last().dropHyperlinks();
        kept.last().position = pos;
        if (pos >= 0)
            *before = UndoTaskState(*tasks.at(pos), rowHeightAt(pos), true);
    }
    m_states = kept;
    m_unchangedIds = rangesOf(unchanged);
}

bool TaskAction::anyUnchangedTaskExists() const
{
    if (m_unchangedIds.isEmpty())
        return false;
    QVector<IdRange> sorted = m_unchangedIds;
    std::sort(sorted.begin(), sorted.end());
    for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        if (inRanges(sorted, task->id))
            return true;
    }
    return false;
}

bool TaskAction::swapTasksInPlace()
{
    bool swapped = false;
    QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    QList<double> &heights = m_document->rowColumnData->rowHeightList;
    TaskFinder finder(tasks);
    for (UndoTaskState &state : m_states) {
        const int pos = finder.find(state.id(), state.position);
        if (pos < 0)
            continue;
        VLTaskInfo *task = tasks.at(pos);
        UndoTaskState current = snapshotTask(task, pos);
        state.restore(*task);
        if (state.rowHeight() >= 0 && pos < heights.size())
            heights[pos] = state.rowHeight();
        else
            current.setRowHeight(-1.0);
        state = std::move(current);
        swapped = true;
    }
    swapped |= swapGeometry();
    // A step whose changed tasks are gone but whose other recorded tasks are not still counts.
    return swapped || anyUnchangedTaskExists();
}

bool TaskAction::swapGeometry()
{
    bool swapped = false;
    TaskFinder finder(m_document->taskInfoList);
    for (UndoTaskGeometry &geometry : m_geometry) {
        geometry.position = finder.find(geometry.id, geometry.position);
        if (geometry.position >= 0) {
            geometry.swapWith(*m_document->taskInfoList.at(geometry.position));
            swapped = true;
        }
    }
    return swapped;
}

bool TaskAction::swapWholeTaskList()
{
    QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    QVector<UndoTaskState> current;
    current.reserve(tasks.size());
    for (int pos = 0; pos < tasks.size(); ++pos)
        current.append(snapshotTask(tasks.at(pos), pos));
    while (!tasks.isEmpty())
        deleteTask(m_document, tasks.takeLast());
    QList<double> &heights = m_document->rowColumnData->rowHeightList;
    heights.clear();
    for (const UndoTaskState &state : qAsConst(m_states)) {
        auto *task = new VLTaskInfo;
        state.restore(*task);
        // Every task keeps a row height, so the heights stay aligned with the task list.
        heights.append(heightOrDefault(state.rowHeight()));
        m_document->appendTaskInfoList(task);
    }
    m_states = current;
    m_listCount = current.size();
    return true;
}

// The list is rebuilt from the recorded order: runs of tasks that are still there, in their
// current order, and the removed tasks made again from their snapshots. Tasks the order does
// not name are the ones the step added; they are kept as snapshots for the redo and deleted.
// The order of the list as it was is kept the same way for the next exchange.
bool TaskAction::swapTaskList()
{
    const bool hadAny = m_listCount > 0 || !m_document->taskInfoList.isEmpty();
    if (m_wholeList)
        return swapWholeTaskList() && hadAny;
    QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    QList<double> &heights = m_document->rowColumnData->rowHeightList;
    const int count = tasks.size();
    TaskFinder finder(tasks);
    QHash<unsigned int, int> stateOf;
    stateOf.reserve(m_states.size());
    for (int i = 0; i < m_states.size(); ++i)
        stateOf.insert(m_states.at(i).id(), i);

    QVector<int> placedAt(count, -1);
    QList<VLTaskInfo *> rebuilt;
    rebuilt.reserve(m_listCount);
    QList<double> rebuiltHeights;
    rebuiltHeights.reserve(m_listCount);
    for (const OrderRun &run : qAsConst(m_order)) {
        if (run.count == 0) {
            const int i = stateOf.value(run.id, -1);
            if (i < 0)
                continue;
            auto *task = new VLTaskInfo;
            m_states.at(i).restore(*task);
            rebuilt.append(task);
            rebuiltHeights.append(heightOrDefault(m_states.at(i).rowHeight()));
            continue;
        }
        const int first = finder.find(run.id, run.hint);
        for (int pos = first; first >= 0 && pos < first + run.count && pos < count; ++pos) {
            if (placedAt.at(pos) >= 0)
                continue;
            placedAt[pos] = rebuilt.size();
            rebuilt.append(tasks.at(pos));
            rebuiltHeights.append(pos < heights.size() ? heights.at(pos) : RowColumnData::kDefaultRowHeight);
        }
    }
    for (UndoTaskGeometry &geometry : m_geometry) {
        const int pos = finder.find(geometry.id, geometry.position);
        geometry.position = pos >= 0 ? placedAt.at(pos) : -1;
        if (geometry.position >= 0)
            geometry.swapWith(*tasks.at(pos));
    }
    QVector<UndoTaskState> current;
    // Tasks the step changed get their values back (the ones made again above have none).
    for (const UndoTaskState &state : qAsConst(m_states)) {
        if (state.position < 0)
            continue;
        const int pos = finder.find(state.id(), state.position);
        if (pos < 0 || placedAt.at(pos) < 0)
            continue;
        current.append(snapshotTask(tasks.at(pos), pos));
        current.last().position = placedAt.at(pos);
        state.restore(*tasks.at(pos));
        rebuiltHeights[placedAt.at(pos)] = heightOrDefault(state.rowHeight());
    }
    QVector<OrderRun> order;
    for (int pos = 0; pos < count; ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        const int to = placedAt.at(pos);
        if (to < 0) {
            current.append(snapshotTask(task, pos));
            current.last().position = -1;
            order.append({task->id, 0, -1});
            deleteTask(m_document, task);
            continue;
        }
        if (!order.isEmpty() && order.last().count > 0 && to == order.last().hint + order.last().count)
            ++order.last().count;
        else
            order.append({task->id, 1, to});
    }
    tasks.swap(rebuilt);
    heights.swap(rebuiltHeights);
    m_states = current;
    m_order = order;
    m_listCount = count;
    return hadAny;
}
