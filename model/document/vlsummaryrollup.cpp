#include "vlsummaryrollup.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"
#include "vlworkcalendar.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

using namespace VLRollupSupport;

namespace {
// Doubles compared by their bits: a NaN equals itself and the same bits give the same sums.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Shared data holds one text; otherwise the characters and the null state decide.
bool sameText(const QString &a, const QString &b)
{
    return a.isSharedWith(b) || (a.isNull() == b.isNull() && a == b);
}

void setDouble(double &field, double value)
{
    if (!sameBits(field, value))
        field = value;
}

void setText(QString &field, const QString &value)
{
    if (!sameText(field, value))
        field = value;
}

template<typename T>
int takeSlot(std::vector<T> &pool, std::vector<quint32> &passes, std::vector<int> &freeSlots)
{
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    pool.emplace_back();
    passes.push_back(0);
    return int(pool.size()) - 1;
}

// Slots no task used in this pass go back to the free list, their texts released.
template<typename T>
void releaseUnused(std::vector<T> &pool, std::vector<quint32> &passes, std::vector<int> &freeSlots, quint32 pass)
{
    for (size_t slot = 0; slot < pool.size(); ++slot) {
        if (passes[slot] != pass && passes[slot] != 0) {
            passes[slot] = 0;
            pool[slot] = T();
            freeSlots.push_back(int(slot));
        }
    }
}

// The list's data block, read from the list's first word (the one pointer a QList holds),
// only as an address to prefetch: a wrong guess costs a useless fetch, never a wrong value.
template<typename T>
const void *listBlock(const QList<T> &list)
{
    const void *block = nullptr;
    static_assert(sizeof(list) == sizeof(block), "a QList is one pointer");
    std::memcpy(&block, static_cast<const void *>(&list), sizeof block);
    return block;
}

inline void prefetch(const void *address)
{
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

// A pass reads a few fields of every task and of its assignments, scattered over the heap;
// asking for them some tasks ahead keeps the memory busy instead of waiting on each in turn.
void prefetchTask(const VLTaskInfo *task)
{
    prefetch(&task->id);
    prefetch(&task->childIds);
    prefetch(&task->resourceList);
    prefetch(&task->baseFinish);
}

void prefetchBlocks(const VLTaskInfo *task)
{
    prefetch(listBlock(task->childIds));
    prefetch(listBlock(task->resourceList));
}

void prefetchAssignments(const VLTaskInfo *task)
{
    const int count = qMin(task->resourceList.size(), 2);
    for (int i = 0; i < count; ++i)
        prefetch(task->resourceList.at(i));
}

struct Frame
{
    int pos;
    int next;
};
} // namespace

void VLSummaryRollup::IdIndex::build(const std::vector<unsigned int> &ids)
{
    sparse.clear();
    positions.clear();
    first = 0;
    dense = true;
    if (ids.empty())
        return;
    const auto range = std::minmax_element(ids.cbegin(), ids.cend());
    const quint64 span = quint64(*range.second) - *range.first + 1;
    dense = span <= quint64(ids.size()) * 8 + 1024;
    if (dense) {
        first = *range.first;
        positions.assign(size_t(span), -1);
        for (int pos = int(ids.size()) - 1; pos >= 0; --pos)
            positions[size_t(ids[size_t(pos)] - first)] = pos;
        return;
    }
    sparse.reserve(int(ids.size()));
    for (int pos = int(ids.size()) - 1; pos >= 0; --pos)
        sparse.insert(ids[size_t(pos)], pos);
}

VLSummaryRollup &VLSummaryRollup::of(VLDocument *doc)
{
    if (!doc->m_summaryRollup)
        doc->m_summaryRollup = std::make_shared<VLSummaryRollup>();
    return *doc->m_summaryRollup;
}

void VLSummaryRollup::update(VLDocument *doc, int parts)
{
    if (!doc || !doc->taskCollection)
        return;
    m_tasks = &doc->taskInfoList;
    if (++m_pass == 0)
        m_pass = 1;
    const int hours = VLWorkCalendar::hoursPerDay(doc);
    const int days = VLWorkCalendar::workingWeekdays(doc);
    // A leaf's work reaches its summaries in hours, which depend on the working time.
    const bool calendarChanged = hours != m_hoursPerDay || days != m_weekDays;
    m_hoursPerDay = hours;
    m_weekDays = days;
    matchLeaves(doc, calendarChanged);
    m_newIndex.build(m_idAt);
    if (!orderedLeaves())
        searchedLeaves();
    matchSummaries();
    write(parts);
    std::swap(m_index, m_newIndex);
    std::swap(m_leafAt, m_newLeafAt);
    std::swap(m_summaryAt, m_newSummaryAt);
    m_tasks = nullptr;
}

bool VLSummaryRollup::sameInputs(const Leaf &leaf, const VLTaskInfo *task) const
{
    if (leaf.id != task->id || leaf.units != task->durationUnits || !sameBits(leaf.cost, task->cost)
        || !sameBits(leaf.work, task->work) || !sameBits(leaf.remaining, task->remainingCost)
        || leaf.baseStart != task->baseStart || leaf.baseFinish != task->baseFinish
        || leaf.assignments != task->resourceList.size() || !sameText(leaf.baselineCost, task->baselineCost))
        return false;
    const int known = leaf.hasFirstName ? 1 + leaf.moreNames.size() : 0;
    int named = 0;
    for (const Resource *r : task->resourceList) {
        if (!r)
            continue;
        if (named >= known || !sameText(named == 0 ? leaf.firstName : leaf.moreNames.at(named - 1), r->name))
            return false;
        ++named;
    }
    return named == known;
}

void VLSummaryRollup::fill(VLDocument *doc, Leaf &leaf, const VLTaskInfo *task)
{
    leaf.serial = m_nextSerial++;
    leaf.id = task->id;
    leaf.units = task->durationUnits;
    leaf.cost = task->cost;
    leaf.work = task->work;
    leaf.remaining = task->remainingCost;
    leaf.baseStart = task->baseStart;
    leaf.baseFinish = task->baseFinish;
    leaf.assignments = task->resourceList.size();
    leaf.baselineCost = task->baselineCost;
    leaf.hasFirstName = false;
    leaf.firstName = QString();
    leaf.moreNames.clear();
    for (const Resource *r : task->resourceList) {
        if (!r)
            continue;
        if (leaf.hasFirstName) {
            leaf.moreNames.append(r->name);
        } else {
            leaf.firstName = r->name;
            leaf.hasFirstName = true;
        }
    }
    leaf.hours = toHours(doc, task, task->work);
    leaf.baseline = task->baselineCost.isEmpty() ? 0.0 : baselineValue(task->baselineCost);
    leaf.ownTextValid = false;
}

void VLSummaryRollup::matchLeaves(VLDocument *doc, bool calendarChanged)
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    const int count = tasks.size();
    m_newLeafAt.assign(size_t(count), -1);
    m_isParent.assign(size_t(count), 0);
    m_serialAt.assign(size_t(count), 0);
    m_idAt.resize(size_t(count));
    constexpr int kAhead = 24;
    for (int pos = 0; pos < count; ++pos) {
        if (pos + kAhead < count)
            prefetchTask(tasks.at(pos + kAhead));
        if (pos + kAhead / 2 < count)
            prefetchBlocks(tasks.at(pos + kAhead / 2));
        if (pos + kAhead / 4 < count)
            prefetchAssignments(tasks.at(pos + kAhead / 4));
        const VLTaskInfo *task = tasks.at(pos);
        m_idAt[size_t(pos)] = task->id;
        if (task->isParent()) {
            m_isParent[size_t(pos)] = 1;
            continue;
        }
        // Where the task was last time is only a guess; the comparison decides.
        const int old = m_index.position(task->id);
        int slot = old >= 0 && size_t(old) < m_leafAt.size() ? m_leafAt[size_t(old)] : -1;
        if (slot >= 0 && m_leafPass[size_t(slot)] == m_pass)
            slot = -1;
        if (slot < 0) {
            slot = takeSlot(m_leaves, m_leafPass, m_freeLeaves);
            fill(doc, m_leaves[size_t(slot)], task);
        } else if (calendarChanged || !sameInputs(m_leaves[size_t(slot)], task)) {
            fill(doc, m_leaves[size_t(slot)], task);
        }
        m_leafPass[size_t(slot)] = m_pass;
        m_newLeafAt[size_t(pos)] = slot;
        m_serialAt[size_t(pos)] = m_leaves[size_t(slot)].serial;
    }
    releaseUnused(m_leaves, m_leafPass, m_freeLeaves, m_pass);
}

// When every summary's children follow it in the list in childIds order, each with its own
// subtree, the leaves below a summary are the leaves of its rows in list order, which is the
// depth-first order of descendants(). One scan checks that and finds the rows.
bool VLSummaryRollup::orderedLeaves()
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    const int count = tasks.size();
    m_leafOrder.clear();
    m_leavesBefore.resize(size_t(count) + 1);
    for (int pos = 0; pos < count; ++pos) {
        m_leavesBefore[size_t(pos)] = int(m_leafOrder.size());
        if (!m_isParent[size_t(pos)])
            m_leafOrder.push_back(pos);
    }
    m_leavesBefore[size_t(count)] = int(m_leafOrder.size());
    m_leafBegin.assign(size_t(count), 0);
    m_leafCount.assign(size_t(count), 0);
    const auto close = [this](int pos, int end) {
        m_leafBegin[size_t(pos)] = m_leavesBefore[size_t(pos) + 1];
        m_leafCount[size_t(pos)] = m_leavesBefore[size_t(end)] - m_leavesBefore[size_t(pos) + 1];
    };
    // Skips child ids that name no task, as the walk does; true when a child is left.
    const auto pending = [this, &tasks](Frame &frame) {
        const QList<unsigned int> &children = tasks.at(frame.pos)->childIds;
        while (frame.next < children.size() && m_newIndex.position(children.at(frame.next)) < 0)
            ++frame.next;
        return frame.next < children.size();
    };
    std::vector<Frame> stack;
    for (int pos = 0; pos < count; ++pos) {
        while (!stack.empty() && !pending(stack.back())) {
            close(stack.back().pos, pos);
            stack.pop_back();
        }
        if (!stack.empty()) {
            Frame &frame = stack.back();
            if (m_newIndex.position(tasks.at(frame.pos)->childIds.at(frame.next)) != pos)
                return false;
            ++frame.next;
        }
        if (m_isParent[size_t(pos)])
            stack.push_back({pos, 0});
    }
    while (!stack.empty()) {
        if (pending(stack.back()))
            return false;
        close(stack.back().pos, count);
        stack.pop_back();
    }
    m_leafBase = m_leafOrder.data();
    return true;
}

// Any other outline: the walk of descendants() from each summary, the first task of a
// repeated id, a task reached twice taken once.
void VLSummaryRollup::searchedLeaves()
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    const int count = tasks.size();
    m_searched.clear();
    m_leafBegin.assign(size_t(count), 0);
    m_leafCount.assign(size_t(count), 0);
    std::vector<int> seen(size_t(count), -1);
    std::vector<int> stack;
    for (int pos = 0; pos < count; ++pos) {
        if (!m_isParent[size_t(pos)])
            continue;
        const VLTaskInfo *summary = tasks.at(pos);
        m_leafBegin[size_t(pos)] = int(m_searched.size());
        stack.clear();
        seen[size_t(pos)] = pos;
        for (int i = summary->childIds.size() - 1; i >= 0; --i)
            stack.push_back(m_newIndex.position(summary->childIds.at(i)));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            if (at < 0 || seen[size_t(at)] == pos)
                continue;
            seen[size_t(at)] = pos;
            const VLTaskInfo *child = tasks.at(at);
            if (!m_isParent[size_t(at)])
                m_searched.push_back(at);
            for (int i = child->childIds.size() - 1; i >= 0; --i)
                stack.push_back(m_newIndex.position(child->childIds.at(i)));
        }
        m_leafCount[size_t(pos)] = int(m_searched.size()) - m_leafBegin[size_t(pos)];
    }
    m_leafBase = m_searched.data();
}

bool VLSummaryRollup::sameSignature(const Summary &summary, const int *leaves, int count) const
{
    if (!summary.valid || summary.signature.size() != size_t(count))
        return false;
    for (int i = 0; i < count; ++i) {
        if (m_serialAt[size_t(leaves[i])] != summary.signature[size_t(i)])
            return false;
    }
    return true;
}

// The sums in the order of the leaves, as the from-scratch roll-up adds them.
void VLSummaryRollup::compute(Summary &summary, const int *leaves, int count)
{
    summary.signature.resize(size_t(count));
    double cost = 0;
    double work = 0;
    double remaining = 0;
    double baselineSum = 0;
    bool anyBaseline = false;
    QString names;
    m_handled.clear();
    // appendUniqueName, with names already known to be in the text not searched again.
    const auto fold = [this, &names](const QString &name) {
        if (names.isEmpty()) {
            names = name;
            return;
        }
        for (const QString &known : m_handled) {
            if (known.size() == name.size() && (known.isSharedWith(name) || known == name))
                return;
        }
        appendUniqueName(names, name);
        m_handled.push_back(name);
    };
    for (int i = 0; i < count; ++i) {
        const Leaf &leaf = m_leaves[size_t(m_newLeafAt[size_t(leaves[i])])];
        summary.signature[size_t(i)] = leaf.serial;
        cost += leaf.cost;
        work += leaf.hours;
        if (leaf.assignments > 0)
            remaining += leaf.remaining;
        anyBaseline = anyBaseline || !leaf.baselineCost.isEmpty();
        baselineSum += leaf.baseline;
        if (leaf.hasFirstName) {
            fold(leaf.firstName);
            for (const QString &name : leaf.moreNames)
                fold(name);
        }
    }
    summary.cost = cost;
    summary.work = work;
    summary.remaining = remaining;
    summary.names = names;
    summary.baselineCost = anyBaseline ? baselineText(baselineSum) : QString();
    summary.baseStart = summary.baseFinish = 0;
    if (count > 0) {
        summary.baseStart = m_leaves[size_t(m_newLeafAt[size_t(leaves[0])])].baseStart;
        summary.baseFinish = m_leaves[size_t(m_newLeafAt[size_t(leaves[0])])].baseFinish;
        for (int i = 0; i < count; ++i) {
            const Leaf &leaf = m_leaves[size_t(m_newLeafAt[size_t(leaves[i])])];
            summary.baseStart = qMin(summary.baseStart, leaf.baseStart);
            summary.baseFinish = qMax(summary.baseFinish, leaf.baseFinish);
        }
    }
    summary.valid = true;
}

void VLSummaryRollup::matchSummaries()
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    const int count = tasks.size();
    m_newSummaryAt.assign(size_t(count), -1);
    for (int pos = 0; pos < count; ++pos) {
        if (!m_isParent[size_t(pos)])
            continue;
        const int old = m_index.position(tasks.at(pos)->id);
        int slot = old >= 0 && size_t(old) < m_summaryAt.size() ? m_summaryAt[size_t(old)] : -1;
        if (slot >= 0 && m_summaryPass[size_t(slot)] == m_pass)
            slot = -1;
        if (slot < 0)
            slot = takeSlot(m_summaries, m_summaryPass, m_freeSummaries);
        Summary &summary = m_summaries[size_t(slot)];
        const int *leaves = m_leafBase + m_leafBegin[size_t(pos)];
        const int leafCount = m_leafCount[size_t(pos)];
        if (!sameSignature(summary, leaves, leafCount))
            compute(summary, leaves, leafCount);
        m_summaryPass[size_t(slot)] = m_pass;
        m_newSummaryAt[size_t(pos)] = slot;
    }
    releaseUnused(m_summaries, m_summaryPass, m_freeSummaries, m_pass);
}

const QString &VLSummaryRollup::ownText(Leaf &leaf)
{
    if (!leaf.ownTextValid) {
        // As updateOwnResourceName joins them.
        QStringList names;
        if (leaf.hasFirstName) {
            names.append(leaf.firstName.trimmed());
            for (const QString &name : qAsConst(leaf.moreNames))
                names.append(name.trimmed());
        }
        leaf.ownText = names.join(QLatin1String("; "));
        leaf.ownTextValid = true;
    }
    return leaf.ownText;
}

void VLSummaryRollup::write(int parts)
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        if (!m_isParent[size_t(pos)]) {
            if (parts & LeafNames)
                setText(task->resourceNames, ownText(m_leaves[size_t(m_newLeafAt[size_t(pos)])]));
            continue;
        }
        const Summary &summary = m_summaries[size_t(m_newSummaryAt[size_t(pos)])];
        // A summary holds no assignments of its own: its figures come from below.
        if ((parts & (SummaryFigures | SummaryNames)) && task->isHaveResource())
            task->clearResources();
        if (parts & SummaryNames)
            setText(task->resourceNames, summary.names);
        if (parts & SummaryFigures) {
            setDouble(task->cost, summary.cost);
            setDouble(task->work, summary.work);
            setDouble(task->remainingCost, summary.remaining);
            setText(task->baselineCost, summary.baselineCost);
            if (task->baseStart != summary.baseStart)
                task->baseStart = summary.baseStart;
            if (task->baseFinish != summary.baseFinish)
                task->baseFinish = summary.baseFinish;
        }
    }
}
