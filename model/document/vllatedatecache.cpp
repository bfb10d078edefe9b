#include "vllatedatecache.h"

#include "vltaskcollection.h"

#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vllatedatewalk.h"
#include "vllocalclock.h"
#include "vltaskinfo.h"

#include <algorithm>
#include <cstring>

namespace {
// How far ahead a row's id is looked for among the last pass's records: a deleted branch or a
// moved block of this size still finds its records.
constexpr int kLookahead = 256;
// Tasks lie all over the heap; their fields are asked for this many rows ahead.
constexpr int kPrefetch = 16;

void prefetchTask(const QList<VLTaskInfo *> &tasks, int row)
{
    if (row >= tasks.size())
        return;
    const VLTaskInfo *task = tasks.at(row);
    if (!task)
        return;
    __builtin_prefetch(&task->percent);
    __builtin_prefetch(&task->id);
    __builtin_prefetch(&task->dependIds);
    __builtin_prefetch(&task->criticalPath);
}

quint64 bitsOf(double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

quint64 pairKey(unsigned int a, unsigned int b)
{
    return (quint64(a) << 32) | b;
}

template <typename Period>
QVector<Period> periodsOf(const QList<VLDayTime *> &list)
{
    QVector<Period> periods;
    periods.reserve(list.size());
    for (const VLDayTime *p : list)
        periods.append(p ? Period{p->startSecs, p->finishSecs, true} : Period{0, 0, false});
    return periods;
}
} // namespace

bool VLLateDateCache::Inputs::operator==(const Inputs &o) const
{
    return valid == o.valid && unit == o.unit && unitName == o.unitName && zone == o.zone
        && hasCollection == o.hasCollection && std::equal(week, week + 7, o.week) && periods == o.periods
        && exceptions == o.exceptions;
}

VLLateDateCache::Inputs VLLateDateCache::inputsOf(const VLDocument *doc)
{
    Inputs in;
    in.valid = true;
    in.unit = VLLateDateWalk::slackUnit(doc);
    in.unitName = doc->getNameByMinorUnit(in.unit, false);
    in.zone = VLLocalClock::zoneStamp();
    in.hasCollection = doc->taskCollection != nullptr;
    std::copy(doc->workDays, doc->workDays + 7, in.week);
    in.periods = periodsOf<Period>(doc->dayTimeList);
    in.exceptions.reserve(doc->calendarList.size());
    for (const VLCalendar *cal : doc->calendarList) {
        if (!cal) {
            in.exceptions.append(Exception{0, 0, false, false, false, {}});
            continue;
        }
        in.exceptions.append(Exception{cal->startDate.toJulianDay(), cal->finishDate.toJulianDay(), true,
                                       cal->isException, cal->isWork, periodsOf<Period>(cal->dayTimeList)});
    }
    return in;
}

void VLLateDateCache::clear()
{
    m_inputs = Inputs();
    m_projectFinish = 0;
    m_records.clear();
    m_previous.clear();
    m_graphValid = false;
    m_irregular = false;
    m_downward = false;
    m_ids.clear();
    m_durations.clear();
    m_slacks.clear();
    m_moves.clear();
    m_texts.clear();
}

void VLLateDateCache::update(VLDocument *doc)
{
    const Inputs now = inputsOf(doc);
    if (!(now == m_inputs)) {
        clear();
        m_inputs = now;
    }
    bool structural = false;
    bool durations = false;
    unsigned int projectFinish = 0;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    if (!takeTasks(doc, &structural, &durations, &projectFinish)) {
        // A hole in the list: the plain walk, which skips it.
        clear();
        unsigned int finish = 0;
        for (const VLTaskInfo *task : tasks)
            finish = task ? qMax(finish, task->finish) : finish;
        VLLateDateWalk walk(doc);
        for (VLTaskInfo *task : tasks) {
            if (task)
                walk.apply(task, finish);
        }
        return;
    }
    if (structural || !m_graphValid)
        buildGraph(); // the chains come with the order
    else if (durations && !m_irregular)
        chainsFromGraph();
    if (m_irregular)
        chainsFromWalk(doc);
    const bool finishMoved = projectFinish != m_projectFinish;
    m_projectFinish = projectFinish;
    // The records alone from here: a task is touched only when its results are written.
    Record *records = m_records.data();
    for (int i = 0; i < tasks.size(); ++i) {
        Record &r = records[i];
        bool write = r.stale;
        if (finishMoved || !r.applied)
            write = work(doc, r, projectFinish) || write;
        if (write) {
            VLTaskInfo *task = tasks.at(i);
            task->lateStart = r.lateStart;
            task->lateFinish = r.lateFinish;
            task->earlySlack = r.earlySlack;
            task->lateSlack = r.lateSlack;
            task->criticalPath = r.critical;
            r.stale = false;
        }
    }
    trimMemos(tasks.size());
}

// Matches the rows to the last pass's records (by id, in order, so that an inserted, deleted
// or moved row leaves the others theirs) and takes in what changed. False for a null task.
bool VLLateDateCache::takeTasks(VLDocument *doc, bool *structural, bool *durations, unsigned int *projectFinish)
{
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const int n = tasks.size();
    m_realigning = false;
    m_next = 0;
    unsigned int finish = 0;
    for (int i = 0; i < n; ++i) {
        VLTaskInfo *task = tasks.at(i);
        if (!task)
            return false;
        prefetchTask(tasks, i + kPrefetch);
        bool moved = false;
        Record &r = *recordFor(i, n, task->id, &moved);
        if (!r.known || r.start != task->start || r.finish != task->finish) {
            r.own = ownDuration(doc, task->start, task->finish);
            r.start = task->start;
            r.finish = task->finish;
            r.known = true;
            r.applied = false;
            *durations = true;
        }
        if (moved || r.id != task->id)
            *structural = true;
        r.id = task->id;
        if (!r.linked || r.successors != task->dependIds) {
            // A task without successors has late dates of its own kind.
            if (!r.linked || r.successors.isEmpty() != task->dependIds.isEmpty())
                r.applied = false;
            r.successors = task->dependIds;
            keepSuccessors(r);
            *structural = true;
        }
        const bool begun = task->percent != 0;
        if (r.begun != begun) {
            r.begun = begun;
            r.applied = false;
        }
        // Results written over since the last pass (undo puts old ones back) are rewritten.
        if (r.applied && !sameResults(task, r))
            r.stale = true;
        finish = qMax(finish, task->finish);
    }
    if (m_realigning) {
        m_previous.clear();
        *structural = true;
    } else if (m_records.size() != n) {
        m_records.resize(n);
        *structural = true;
    }
    *projectFinish = finish;
    return true;
}

VLLateDateCache::Record *VLLateDateCache::recordFor(int row, int rows, unsigned int id, bool *moved)
{
    if (!m_realigning) {
        if (row < m_records.size() && m_records.at(row).id == id)
            return m_records.data() + row;
        // The rows no longer follow the records one to one from here on.
        m_previous.swap(m_records);
        m_records.clear();
        m_records.resize(rows);
        for (int k = 0; k < row; ++k)
            m_records[k] = std::move(m_previous[k]);
        m_next = row;
        m_realigning = true;
    }
    Record *r = m_records.data() + row;
    const int limit = qMin(m_previous.size(), m_next + kLookahead);
    for (int k = m_next; k < limit; ++k) {
        if (m_previous.at(k).id == id) {
            *r = std::move(m_previous[k]);
            m_next = k + 1;
            break;
        }
    }
    *moved = true;
    return r;
}

void VLLateDateCache::keepSuccessors(Record &r)
{
    r.linked = true;
    r.firstId = m_ids.size();
    r.idCount = r.successors.size();
    for (unsigned int id : qAsConst(r.successors))
        m_ids.append(id);
}

// The rows' successor ids, each record's run of ids in m_ids, without the runs of records gone.
void VLLateDateCache::compactIds()
{
    QVector<unsigned int> ids;
    ids.reserve(m_ids.size() / 2 + 16);
    for (Record &r : m_records) {
        const int first = ids.size();
        for (int k = 0; k < r.idCount; ++k)
            ids.append(m_ids.at(r.firstId + k));
        r.firstId = first;
    }
    m_ids.swap(ids);
}

void VLLateDateCache::buildGraph()
{
    const int n = m_records.size();
    Record *records = m_records.data();
    int live = 0;
    unsigned int low = ~0u;
    unsigned int high = 0;
    for (int i = 0; i < n; ++i) {
        live += records[i].idCount;
        low = qMin(low, records[i].id);
        high = qMax(high, records[i].id);
    }
    if (m_ids.size() > 2 * live + 1024)
        compactIds();
    m_irregular = false;
    m_downward = false;
    m_graphValid = true;
    m_order.clear();
    // Id -> row, an array over the ids' range when they fill it mostly, as plans' ids do.
    const bool dense = n > 0 && quint64(high - low) < quint64(4) * quint64(n) + 1024;
    QVector<int> rowById;
    QHash<unsigned int, int> sparse;
    if (dense)
        rowById.fill(-1, int(high - low) + 1);
    for (int i = 0; i < n && !m_irregular; ++i) {
        const unsigned int id = records[i].id;
        int &slot = dense ? rowById[int(id - low)] : sparse[id];
        if (dense ? slot >= 0 : sparse.size() != i + 1)
            m_irregular = true; // an earlier task has the id: the walk tells them apart
        else
            slot = i;
    }
    if (m_irregular)
        return;
    const auto rowOf = [&](unsigned int id) -> int {
        if (dense)
            return id >= low && id <= high ? rowById.at(int(id - low)) : -1;
        return sparse.value(id, -1);
    };
    m_firstEdge.resize(n + 1);
    m_edges.clear();
    m_edges.reserve(live);
    m_firstEdge[0] = 0;
    const unsigned int *ids = m_ids.constData();
    bool downward = true;
    for (int i = 0; i < n; ++i) {
        for (int k = 0; k < records[i].idCount; ++k) {
            const int succ = rowOf(ids[records[i].firstId + k]);
            if (succ < 0)
                continue;
            m_edges.append(succ);
            downward = downward && succ > i;
        }
        m_firstEdge[i + 1] = m_edges.size();
    }
    // Successors below their predecessors, as plans mostly have them: the rows from the last
    // up are an order already.
    m_downward = downward;
    if (downward)
        chainsFromGraph();
    else
        orderRows();
}

// Depth first with an explicit stack; a row is listed once all its successors are.
void VLLateDateCache::orderRows()
{
    const int n = m_records.size();
    enum : unsigned char { Unseen, OnPath, Done };
    QVector<unsigned char> state(n, Unseen);
    QVector<QPair<int, int>> stack; // row, next edge
    m_order.reserve(n);
    const int *first = m_firstEdge.constData();
    const int *edges = m_edges.constData();
    for (int root = 0; root < n; ++root) {
        if (state.at(root) != Unseen)
            continue;
        state[root] = OnPath;
        stack.append({root, first[root]});
        while (!stack.isEmpty()) {
            QPair<int, int> &top = stack.last();
            if (top.second < first[top.first + 1]) {
                const int succ = edges[top.second++];
                if (state.at(succ) == OnPath) {
                    // A loop: where the walk cuts it depends on its order over the list.
                    m_irregular = true;
                    m_order.clear();
                    return;
                }
                if (state.at(succ) == Unseen) {
                    state[succ] = OnPath;
                    stack.append({succ, first[succ]});
                }
                continue;
            }
            state[top.first] = Done;
            m_order.append(top.first);
            chainOf(top.first);
            stack.removeLast();
        }
    }
}

void VLLateDateCache::setChain(Record &r, double chain)
{
    if (chain != r.chain) {
        r.chain = chain;
        r.applied = false;
    }
}

// The row's successors are all worked out before it.
void VLLateDateCache::chainOf(int row)
{
    Record *records = m_records.data();
    const int *first = m_firstEdge.constData();
    const int *edges = m_edges.constData();
    double best = 0.0;
    for (int e = first[row]; e < first[row + 1]; ++e) {
        const Record &succ = records[edges[e]];
        best = qMax(best, succ.own + succ.chain);
    }
    setChain(records[row], best);
}

void VLLateDateCache::chainsFromGraph()
{
    if (m_downward) {
        for (int row = m_records.size() - 1; row >= 0; --row)
            chainOf(row);
        return;
    }
    for (int row : qAsConst(m_order))
        chainOf(row);
}

void VLLateDateCache::chainsFromWalk(VLDocument *doc)
{
    // The walk's own order over the whole list, which decides where a loop is cut.
    VLLateDateWalk walk(doc);
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    Record *records = m_records.data();
    for (int i = 0; i < tasks.size(); ++i) {
        VLTaskInfo *task = tasks.at(i);
        setChain(records[i], task->dependIds.isEmpty() ? 0.0 : walk.longestChain(task));
    }
}

bool VLLateDateCache::work(VLDocument *doc, Record &r, unsigned int projectFinish)
{
    const Record old = r;
    if (r.successors.isEmpty()) {
        r.lateStart = projectFinish == r.finish ? r.start : before(doc, projectFinish, r.own);
        r.lateFinish = projectFinish;
    } else {
        r.lateStart = before(doc, projectFinish, r.chain + r.own);
        // Shown as finishes are: a late finish at a day's start ends the working day before.
        r.lateFinish = VLTaskCollection::reduceFinishOnDayOff(doc, before(doc, projectFinish, r.chain), true);
    }
    double early = workingValue(doc, r.start, r.lateStart);
    const double late = workingValue(doc, r.finish, r.lateFinish);
    // A task that has begun has no early slack.
    if (r.begun)
        early = 0;
    r.earlySlack = slackText(doc, early);
    r.lateSlack = slackText(doc, late);
    r.critical = late == 0;
    const bool wasApplied = r.applied;
    r.applied = true;
    // A record not applied before was never compared with its task: write it.
    return !wasApplied ? true
                       : (old.lateStart != r.lateStart || old.lateFinish != r.lateFinish
                          || old.critical != r.critical || old.earlySlack != r.earlySlack
                          || old.lateSlack != r.lateSlack);
}

bool VLLateDateCache::sameResults(VLTaskInfo *task, const Record &r)
{
    if (task->lateStart != r.lateStart || task->lateFinish != r.lateFinish || task->criticalPath != r.critical)
        return false;
    return sameText(task->earlySlack, r.earlySlack) && sameText(task->lateSlack, r.lateSlack);
}

bool VLLateDateCache::sameText(QString &text, const QString &kept)
{
    if (text.isSharedWith(kept))
        return true;
    if (text != kept)
        return false;
    // An equal copy (from a file or an undo record): share the kept one, so that the next
    // pass need not read the copy's characters.
    text = kept;
    return true;
}

double VLLateDateCache::ownDuration(VLDocument *doc, unsigned int start, unsigned int finish)
{
    const quint64 key = pairKey(start, finish);
    auto it = m_durations.constFind(key);
    if (it != m_durations.constEnd())
        return it.value();
    const unsigned int secs = VLTaskInfo::getDurationSecs(doc, start, finish, m_inputs.unit);
    const double value = VLTaskInfo::getDurationValue(doc, secs, int(m_inputs.unit));
    m_durations.insert(key, value);
    return value;
}

double VLLateDateCache::workingValue(VLDocument *doc, unsigned int from, unsigned int to)
{
    const quint64 key = pairKey(from, to);
    auto it = m_slacks.constFind(key);
    if (it != m_slacks.constEnd())
        return it.value();
    const double value = doc->getDurationValue(from, to, m_inputs.unit, true);
    m_slacks.insert(key, value);
    return value;
}

unsigned int VLLateDateCache::before(VLDocument *doc, unsigned int from, double amount)
{
    const QPair<unsigned int, quint64> key(from, bitsOf(amount));
    auto it = m_moves.constFind(key);
    if (it != m_moves.constEnd())
        return it.value();
    const unsigned int value = VLTaskInfo::backwardsDateTime(doc, from, -amount, m_inputs.unit);
    m_moves.insert(key, value);
    return value;
}

QString VLLateDateCache::slackText(VLDocument *doc, double value)
{
    const quint64 key = bitsOf(value);
    auto it = m_texts.constFind(key);
    if (it != m_texts.constEnd())
        return it.value();
    const QString text = VLLateDateWalk::slackText(doc, value, m_inputs.unit);
    m_texts.insert(key, text);
    return text;
}

void VLLateDateCache::trimMemos(int tasks)
{
    // Dates that no task has any more: past a few per task the memos start afresh.
    const int limit = 4 * tasks + 4096;
    if (m_durations.size() > limit)
        m_durations.clear();
    if (m_slacks.size() > 2 * limit)
        m_slacks.clear();
    if (m_moves.size() > limit)
        m_moves.clear();
    if (m_texts.size() > limit)
        m_texts.clear();
}
