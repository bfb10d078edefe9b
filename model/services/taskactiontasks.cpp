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
template<typename Ids>
bool allDifferent(const Ids &ids)
{
    if (ids.empty())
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
    seen.reserve(int(ids.size()));
    for (unsigned int id : ids) {
        if (seen.contains(id))
            return false;
        seen.insert(id);
    }
    return true;
}

using IdRange = QPair<unsigned int, unsigned int>;

// Adds an id to runs of consecutive ids, in the order met (a plan's ids mostly run in row order).
void addToRanges(QVector<IdRange> &ranges, unsigned int id)
{
    if (!ranges.isEmpty() && id == ranges.last().second + 1)
        ranges.last().second = id;
    else
        ranges.append(qMakePair(id, id));
}

bool inRanges(const QVector<IdRange> &sorted, unsigned int id)
{
    auto it = std::upper_bound(sorted.cbegin(), sorted.cend(), id,
                               [](unsigned int v, const IdRange &r) { return v < r.first; });
    return it != sorted.cbegin() && id <= (it - 1)->second;
}

template<typename Run>
void addToOrder(QVector<Run> &order, unsigned int id, int pos)
{
    if (pos < 0)
        order.append({id, 0, -1});
    else if (!order.isEmpty() && order.last().count > 0 && pos == order.last().hint + order.last().count)
        ++order.last().count;
    else
        order.append({id, 1, pos});
}

void deleteTask(VLDocument *doc, VLTaskInfo *task)
{
    if (doc->taskCollection && doc->taskCollection->activeTask == task)
        doc->taskCollection->activeTask = nullptr;
    task->clearResources();
    delete task;
}

// Whether putting a stored bar back changes more than the place of its row.
bool movesBar(const UndoTaskGeometry &stored, const VLTaskInfo &task)
{
    return !stored.sameBesideRow(task);
}

double heightOrDefault(double height)
{
    return height >= 0 ? height : RowColumnData::kDefaultRowHeight;
}

// Follows an exchange of the task list, task by task, to tell what it did to the rows: one
// task made again or taken out with the rest kept in order, tasks moved or shown, hidden or
// resized within a stretch of a list of the same length, or something else.
class RowTracker
{
public:
    using RowChange = VLOpeAction::RowChange;

    // A removed task made again at list position to.
    void madeAgain(int to)
    {
        ++m_made;
        m_madeAt = to;
    }
    // A kept task at list position to now has another hidden flag or row height.
    void rowChanged(int to)
    {
        m_rowsChanged = true;
        widen(to);
    }
    // The task at list position from went to position to (-1: it was taken out).
    void moved(int from, int to)
    {
        if (to < 0) {
            ++m_removed;
            m_removedAt = from;
            return;
        }
        if (to <= m_lastTo)
            m_inOrder = false;
        m_lastTo = to;
        if (to != from) {
            widen(from);
            widen(to);
        }
    }
    RowChange change(int oldCount, int newCount) const
    {
        RowChange change;
        if (m_made == 0 && m_removed == 0 && oldCount == newCount) {
            change.kind = m_first < 0 ? RowChange::None : RowChange::Range;
            change.first = m_first;
            change.last = m_last;
        } else if (m_inOrder && !m_rowsChanged && m_made == 1 && m_removed == 0 && newCount == oldCount + 1) {
            change.kind = RowChange::Inserted;
            change.first = change.last = m_madeAt;
        } else if (m_inOrder && !m_rowsChanged && m_made == 0 && m_removed == 1 && newCount == oldCount - 1) {
            change.kind = RowChange::Removed;
            change.first = change.last = m_removedAt;
        }
        return change;
    }

private:
    void widen(int pos)
    {
        m_first = m_first < 0 ? pos : qMin(m_first, pos);
        m_last = qMax(m_last, pos);
    }

    int m_made = 0;
    int m_madeAt = -1;
    int m_removed = 0;
    int m_removedAt = -1;
    int m_lastTo = -1;
    bool m_inOrder = true;
    bool m_rowsChanged = false;
    int m_first = -1;
    int m_last = -1;
};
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
    m_listedSorted = QVector<unsigned int>();
}

// Tasks recorded on their own come first in the order before the step, then the listed ones
// (without those recorded on their own): the order the exchange rebuilds on undo.
void TaskAction::finishTaskList()
{
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    const QList<double> &heights = m_document->rowColumnData->rowHeightList;
    UndoTaskBaseline &base = baseline();
    const bool listed = listingValid();
    UndoTaskBaseline::Match match;
    if (listed)
        match = base.match(tasks, heights, barsKept());
    TaskFinder finder(tasks);
    QVector<int> extraAt;
    extraAt.reserve(m_states.size());
    for (const UndoTaskState &state : qAsConst(m_states))
        extraAt.append(finder.find(state.id(), state.position));
    QList<VLTaskInfo *> added;
    if (listed && match.added > 0) {
        for (int pos = 0; pos < tasks.size(); ++pos) {
            if (match.from[size_t(pos)] < 0) {
                added.append(tasks.at(pos));
                m_addedIds.append(tasks.at(pos)->id);
            }
        }
    }
    // The tasks recorded on their own have different ids already.
    const bool repeated = listed ? listedIdsRepeat(base, match.at, added) : !allDifferent(idsOf(tasks));
    if (repeated) {
        finishWholeTaskList(m_states, listed);
        return;
    }
    QVector<UndoTaskState> kept;
    m_order.clear();
    for (int k = 0; k < m_states.size(); ++k) {
        UndoTaskState &state = m_states[k];
        const int pos = extraAt.at(k);
        addToOrder(m_order, state.id(), pos);
        if (pos >= 0 && state.sameValues(*tasks.at(pos), rowHeightAt(pos))) {
            if (!state.sameGeometry(*tasks.at(pos))) {
                UndoTaskGeometry geometry = state.geometry();
                geometry.position = pos;
                m_geometry.push_back(geometry);
            }
            continue;
        }
        kept.append(std::move(state));
        kept.last().position = pos;
    }
    m_listCount = m_states.size();
    if (listed) {
        const bool anyRecorded = !m_recordedIds.isEmpty();
        const bool takeBars = !anyRecorded && m_geometry.empty();
        if (takeBars)
            m_geometry.swap(match.movedBars);
        auto bar = match.movedBars.cbegin();
        for (int i = 0; i < base.size(); ++i) {
            const unsigned int id = base.idAt(i);
            const int pos = match.at[size_t(i)];
            const bool barMoved = pos >= 0 && match.diff[size_t(i)] == UndoTaskBaseline::BarMoved;
            if (anyRecorded && m_recordedIds.contains(id)) {
                bar += barMoved ? 1 : 0;
                continue;
            }
            ++m_listCount;
            addToOrder(m_order, id, pos);
            if (pos >= 0 && match.diff[size_t(i)] == UndoTaskBaseline::Same)
                continue;
            if (barMoved) {
                if (!takeBars)
                    m_geometry.push_back(*bar++);
                continue;
            }
            kept.append(std::move(base.at(i)));
            kept.last().position = pos;
        }
        base.level(match, tasks, heights);
    }
    m_states = kept;
}

// Ids that repeat name no task for sure: the order before the step then is not told by ids.
// The listed ids are compared among themselves, and the tasks the list gained with them and
// among themselves; every other task of the list has a listed entry of its own.
bool TaskAction::listedIdsRepeat(const UndoTaskBaseline &base, const std::vector<int> &entryAt,
                                 const QList<VLTaskInfo *> &added) const
{
    if (!allDifferent(base.ids()))
        return true;
    if (added.isEmpty())
        return false;
    std::vector<unsigned int> addedIds;
    addedIds.reserve(size_t(added.size()));
    for (const VLTaskInfo *task : added)
        addedIds.push_back(task->id);
    std::sort(addedIds.begin(), addedIds.end());
    if (std::adjacent_find(addedIds.cbegin(), addedIds.cend()) != addedIds.cend())
        return true;
    for (int i = 0; i < base.size(); ++i) {
        if (entryAt[size_t(i)] >= 0 && std::binary_search(addedIds.cbegin(), addedIds.cend(), base.idAt(i)))
            return true;
    }
    return false;
}

// A step that reorders rows names every bar it moved, for the chart's links to follow; other
// steps keep no bar that only followed its row.
UndoTaskBaseline::Bars TaskAction::barsKept() const
{
    return m_kind == UndoMoveUp || m_kind == UndoMoveDown ? UndoTaskBaseline::EveryMovedBar
                                                          : UndoTaskBaseline::BarsOffTheirRow;
}

// Every snapshot is kept, and the exchange replaces the whole list.
void TaskAction::finishWholeTaskList(QVector<UndoTaskState> &before, bool listed)
{
    if (listed) {
        UndoTaskBaseline &base = baseline();
        const bool anyRecorded = !m_recordedIds.isEmpty();
        for (int i = 0; i < base.size(); ++i) {
            if (!anyRecorded || !m_recordedIds.contains(base.idAt(i)))
                before.append(std::move(base.at(i)));
        }
    }
    m_listCount = before.size();
    baseline().clear();
    m_wholeList = true;
}

void TaskAction::finishTasksInPlace()
{
    const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
    TaskFinder finder(tasks);
    QVector<UndoTaskState> kept;
    m_unchangedIds.clear();
    for (UndoTaskState &state : m_states) {
        const int pos = finder.find(state.id(), state.position);
        // A task whose values stayed but whose bar moved keeps its geometry only.
        if (pos >= 0 && state.sameValues(*tasks.at(pos), rowHeightAt(pos))) {
            if (state.sameGeometry(*tasks.at(pos))) {
                addToRanges(m_unchangedIds, state.id());
            } else {
                UndoTaskGeometry geometry = state.geometry();
                geometry.position = pos;
                m_geometry.push_back(geometry);
            }
            continue;
        }
        state.position = pos;
        kept.append(std::move(state));
    }
    if (listingValid()) {
        const QList<double> &heights = m_document->rowColumnData->rowHeightList;
        UndoTaskBaseline &base = baseline();
        UndoTaskBaseline::Match match = base.match(tasks, heights, barsKept());
        const bool anyRecorded = !m_recordedIds.isEmpty();
        const bool takeBars = !anyRecorded && m_geometry.empty();
        if (takeBars)
            m_geometry.swap(match.movedBars);
        auto bar = match.movedBars.cbegin();
        for (int i = 0; i < base.size(); ++i) {
            const unsigned int id = base.idAt(i);
            const int pos = match.at[size_t(i)];
            const bool barMoved = pos >= 0 && match.diff[size_t(i)] == UndoTaskBaseline::BarMoved;
            if (anyRecorded && m_recordedIds.contains(id)) {
                bar += barMoved ? 1 : 0;
                continue;
            }
            if (pos >= 0 && match.diff[size_t(i)] == UndoTaskBaseline::Same) {
                addToRanges(m_unchangedIds, id);
                continue;
            }
            if (barMoved) {
                if (!takeBars)
                    m_geometry.push_back(*bar++);
                continue;
            }
            kept.append(std::move(base.at(i)));
            // The in-place exchange leaves the hyperlinks alone.
            kept.last().dropHyperlinks();
            kept.last().position = pos;
        }
        base.level(match, tasks, heights);
    }
    m_states = kept;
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
    RowTracker rows;
    for (UndoTaskState &state : m_states) {
        const int pos = finder.find(state.id(), state.position);
        if (pos < 0)
            continue;
        VLTaskInfo *task = tasks.at(pos);
        UndoTaskState current = snapshotTask(task, pos);
        const unsigned int hiddenBy = task->hideId;
        const double height = pos < heights.size() ? heights.at(pos) : -1.0;
        state.restore(*task);
        if (state.rowHeight() >= 0 && pos < heights.size())
            heights[pos] = state.rowHeight();
        else
            current.setRowHeight(-1.0);
        if (task->hideId != hiddenBy || (pos < heights.size() && heights.at(pos) != height))
            rows.rowChanged(pos);
        state = std::move(current);
        swapped = true;
    }
    m_rowChange = rows.change(tasks.size(), tasks.size());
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
            VLTaskInfo &task = *m_document->taskInfoList.at(geometry.position);
            if (movesBar(geometry, task))
                m_barsWritten.push_back(geometry.id);
            geometry.swapWith(task);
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
    // The tasks made again are the ones this exchange adds.
    m_addedIds.clear();
    QList<VLTaskInfo *> rebuilt;
    rebuilt.reserve(m_listCount);
    QList<double> rebuiltHeights;
    rebuiltHeights.reserve(m_listCount);
    RowTracker rows;
    for (const OrderRun &run : qAsConst(m_order)) {
        if (run.count == 0) {
            const int i = stateOf.value(run.id, -1);
            if (i < 0)
                continue;
            auto *task = new VLTaskInfo;
            m_states.at(i).restore(*task);
            rows.madeAgain(rebuilt.size());
            m_addedIds.append(task->id);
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
        if (geometry.position < 0)
            continue;
        if (movesBar(geometry, *tasks.at(pos)))
            m_barsWritten.push_back(geometry.id);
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
        const unsigned int hiddenBy = tasks.at(pos)->hideId;
        const double height = rebuiltHeights.at(placedAt.at(pos));
        state.restore(*tasks.at(pos));
        rebuiltHeights[placedAt.at(pos)] = heightOrDefault(state.rowHeight());
        if (tasks.at(pos)->hideId != hiddenBy || rebuiltHeights.at(placedAt.at(pos)) != height)
            rows.rowChanged(placedAt.at(pos));
    }
    QVector<OrderRun> order;
    for (int pos = 0; pos < count; ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        const int to = placedAt.at(pos);
        rows.moved(pos, to);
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
    m_rowChange = rows.change(count, rebuilt.size());
    tasks.swap(rebuilt);
    heights.swap(rebuiltHeights);
    m_states = current;
    m_order = order;
    m_listCount = count;
    return hadAny;
}
