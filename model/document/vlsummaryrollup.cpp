#include "vlsummaryrollup.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"
#include "vlworkcalendar.h"

#include <QSet>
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

// Writes the field only when its text differs. An equal text held apart is taken into the
// cache instead, so that the next pass finds the two sharing their data at a glance.
void setText(QString &field, QString &cached)
{
    if (field.isSharedWith(cached))
        return;
    if (field.isNull() == cached.isNull() && field == cached)
        cached = field;
    else
        field = cached;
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
}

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

namespace {
// Tests set it: every bounded pass is followed by a full one that must find nothing to write.
bool checkBounded()
{
    static const bool check = qEnvironmentVariableIntValue("VL_CHECK_BOUNDED") != 0;
    return check;
}
} // namespace

VLSummaryRollup::Branches::Branches(VLDocument *doc, const QList<unsigned int> &taskIds)
    : m_rollup(VLSummaryRollup::of(doc))
{
    m_rollup.m_branchIds = &taskIds;
}

VLSummaryRollup::Branches::~Branches()
{
    m_rollup.m_branchIds = nullptr;
}

void VLSummaryRollup::update(VLDocument *doc, int parts)
{
    if (!doc || !doc->taskCollection)
        return;
    if (!m_branchIds || !m_inStep) {
        fullPass(doc, parts);
        // Something outside a recorded row command changed the plan: a step recorded before
        // can no longer tell what its undo leaves.
        if (!m_inStep)
            ++m_epoch;
        m_trustedParts = 0;
        return;
    }
    m_branchStep = true;
    if ((m_stepTrusted & parts) == parts && boundedPass(doc, parts)) {
        if (checkBounded())
            verifyFullPass(doc, parts);
    } else {
        fullPass(doc, parts);
        if (!m_soundOutline)
            return;
    }
    m_trustedParts |= parts;
}

void VLSummaryRollup::settle(VLDocument *doc)
{
    if (!doc || !doc->taskCollection || m_inStep)
        return;
    if (m_trustedParts == AllParts && m_hoursPerDay == VLWorkCalendar::hoursPerDay(doc)
        && m_weekDays == VLWorkCalendar::workingWeekdays(doc))
        return;
    fullPass(doc, AllParts);
    ++m_epoch;
    m_trustedParts = m_soundOutline ? AllParts : 0;
}

void VLSummaryRollup::stepOpened()
{
    m_stepTrusted = m_trustedParts;
    m_trustedParts = 0;
    m_inStep = true;
    m_branchStep = false;
}

// Only a row command's step records every task it changed (the roll-up's writes included), so
// only its undo and redo give back a state known to hold.
void VLSummaryRollup::stepCommitted(int *partsBefore, int *partsAfter, quint64 *epoch)
{
    const bool known = m_inStep && m_branchStep;
    *partsBefore = known ? m_stepTrusted : 0;
    *partsAfter = known ? m_trustedParts : 0;
    *epoch = m_epoch;
    if (!known)
        m_trustedParts = 0;
    m_inStep = false;
    m_branchStep = false;
    m_stepTrusted = 0;
}

void VLSummaryRollup::stepDropped()
{
    m_inStep = false;
    m_branchStep = false;
    m_stepTrusted = 0;
    m_trustedParts = 0;
}

// The exchange gives back the values of every task the step changed, so what held then holds
// again, unless something outside the steps changed the plan since.
void VLSummaryRollup::stepExchanged(quint64 epoch, int parts)
{
    m_trustedParts = epoch == m_epoch ? parts : 0;
}

void VLSummaryRollup::fullPass(VLDocument *doc, int parts)
{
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
    m_soundOutline = orderedLeaves();
    if (!m_soundOutline)
        searchedLeaves();
    matchSummaries();
    write(parts);
    std::swap(m_index, m_newIndex);
    std::swap(m_leafAt, m_newLeafAt);
    std::swap(m_summaryAt, m_newSummaryAt);
    m_tasks = nullptr;
}

void VLSummaryRollup::verifyFullPass(VLDocument *doc, int parts)
{
    m_verifying = true;
    fullPass(doc, parts);
    m_verifying = false;
    if (!m_soundOutline)
        qFatal("VLSummaryRollup: the outline is no longer in order after a bounded pass");
}

// The summaries above the named tasks, each summed again from the leaves below it in the order
// of a full pass; leaves named get their own names text. False, with nothing written, when the
// working time changed or a named task is not where its parent says.
bool VLSummaryRollup::boundedPass(VLDocument *doc, int parts)
{
    if (!m_soundOutline || m_hoursPerDay != VLWorkCalendar::hoursPerDay(doc)
        || m_weekDays != VLWorkCalendar::workingWeekdays(doc))
        return false;
    const int limit = doc->taskInfoList.size();
    QList<VLTaskInfo *> summaries;
    QList<VLTaskInfo *> leaves;
    QSet<const VLTaskInfo *> listed;
    for (unsigned int id : *m_branchIds) {
        VLTaskInfo *task = taskById(doc, id);
        for (int steps = 0; task && steps <= limit; ++steps) {
            if (listed.contains(task))
                break;
            listed.insert(task);
            (task->isParent() ? summaries : leaves).append(task);
            if (task->parentId == 0)
                break;
            VLTaskInfo *parent = taskById(doc, task->parentId);
            if (parent && !parent->childIds.contains(task->id))
                return false;
            task = parent;
        }
    }
    Summary summary;
    for (VLTaskInfo *task : qAsConst(summaries)) {
        computeFrom(doc, task, summary);
        writeSummary(task, summary, parts);
    }
    if (parts & LeafNames) {
        for (VLTaskInfo *task : qAsConst(leaves)) {
            QString text = ownNamesText(task);
            writeText(task, task->resourceNames, text, "resourceNames");
        }
    }
    return true;
}

// As searchedLeaves() and compute() do it: depth first in childIds order, the first task of a
// repeated id, each task once.
void VLSummaryRollup::computeFrom(VLDocument *doc, const VLTaskInfo *top, Summary &summary)
{
    double cost = 0;
    double work = 0;
    double remaining = 0;
    double baselineSum = 0;
    bool anyBaseline = false;
    bool anyLeaf = false;
    QString names;
    summary.baseStart = summary.baseFinish = 0;
    QSet<const VLTaskInfo *> seen{top};
    std::vector<const VLTaskInfo *> stack;
    for (int i = top->childIds.size() - 1; i >= 0; --i)
        stack.push_back(taskById(doc, top->childIds.at(i)));
    while (!stack.empty()) {
        const VLTaskInfo *task = stack.back();
        stack.pop_back();
        if (!task || seen.contains(task))
            continue;
        seen.insert(task);
        for (int i = task->childIds.size() - 1; i >= 0; --i)
            stack.push_back(taskById(doc, task->childIds.at(i)));
        if (task->isParent())
            continue;
        cost += task->cost;
        work += toHours(doc, task, task->work);
        if (!task->resourceList.isEmpty())
            remaining += task->remainingCost;
        anyBaseline = anyBaseline || !task->baselineCost.isEmpty();
        baselineSum += task->baselineCost.isEmpty() ? 0.0 : baselineValue(task->baselineCost);
        for (const Resource *r : task->resourceList) {
            if (!r)
                continue;
            if (names.isEmpty())
                names = r->name;
            else
                appendUniqueName(names, r->name);
        }
        if (!anyLeaf) {
            summary.baseStart = task->baseStart;
            summary.baseFinish = task->baseFinish;
            anyLeaf = true;
        }
        summary.baseStart = qMin(summary.baseStart, task->baseStart);
        summary.baseFinish = qMax(summary.baseFinish, task->baseFinish);
    }
    summary.cost = cost;
    summary.work = work;
    summary.remaining = remaining;
    summary.names = names;
    summary.baselineCost = anyBaseline ? baselineText(baselineSum) : QString();
}

QString VLSummaryRollup::ownNamesText(const VLTaskInfo *task)
{
    QStringList names;
    for (const Resource *r : task->resourceList) {
        if (r)
            names.append(r->name.trimmed());
    }
    if (names.size() == 1 && !names.first().isEmpty())
        return names.first();
    return names.join(QLatin1String("; "));
}

bool VLSummaryRollup::sameInputs(int slot, const VLTaskInfo *task) const
{
    const Leaf &leaf = m_leaves[size_t(slot)];
    if (leaf.units != task->durationUnits || !sameBits(leaf.cost, task->cost) || !sameBits(leaf.work, task->work)
        || !sameBits(leaf.remaining, task->remainingCost) || leaf.baseStart != task->baseStart
        || leaf.baseFinish != task->baseFinish || !sameText(leaf.baselineCost, task->baselineCost))
        return false;
    const LeafList &seen = m_leafLists[size_t(slot)];
    if (seen.list.isSharedWith(task->resourceList)) {
        // The same assignment pointers: the names behind them may still have changed.
        if (leaf.named == 0)
            return true;
        if (!sameText(leaf.firstName, seen.first->name))
            return false;
        if (leaf.named == 1)
            return true;
    }
    if (leaf.assignments != task->resourceList.size())
        return false;
    const QVector<QString> *more = nullptr;
    int named = 0;
    for (const Resource *r : task->resourceList) {
        if (!r)
            continue;
        if (named >= leaf.named)
            return false;
        if (named > 0 && !more)
            more = &m_leafExtras[size_t(slot)].moreNames;
        if (!sameText(named == 0 ? leaf.firstName : more->at(named - 1), r->name))
            return false;
        ++named;
    }
    return named == leaf.named;
}

int VLSummaryRollup::takeLeafSlot()
{
    if (!m_freeLeaves.empty()) {
        const int slot = m_freeLeaves.back();
        m_freeLeaves.pop_back();
        return slot;
    }
    m_leaves.emplace_back();
    m_leafLists.emplace_back();
    m_leafExtras.emplace_back();
    m_leafSerials.push_back(0);
    m_leafPass.push_back(0);
    return int(m_leaves.size()) - 1;
}

void VLSummaryRollup::fill(VLDocument *doc, int slot, const VLTaskInfo *task)
{
    Leaf &leaf = m_leaves[size_t(slot)];
    LeafExtra &extra = m_leafExtras[size_t(slot)];
    m_leafSerials[size_t(slot)] = m_nextSerial++;
    leaf.units = task->durationUnits;
    leaf.cost = task->cost;
    leaf.work = task->work;
    leaf.remaining = task->remainingCost;
    leaf.baseStart = task->baseStart;
    leaf.baseFinish = task->baseFinish;
    leaf.assignments = task->resourceList.size();
    // Texts and lists are taken only when they are other data: each copy costs atomic counts.
    if (!leaf.baselineCost.isSharedWith(task->baselineCost))
        leaf.baselineCost = task->baselineCost;
    LeafList &seen = m_leafLists[size_t(slot)];
    if (!seen.list.isSharedWith(task->resourceList))
        seen.list = task->resourceList;
    seen.first = nullptr;
    leaf.named = 0;
    extra.moreNames.clear();
    for (const Resource *r : task->resourceList) {
        if (!r)
            continue;
        if (leaf.named == 0) {
            if (!leaf.firstName.isSharedWith(r->name))
                leaf.firstName = r->name;
            seen.first = r;
        } else {
            extra.moreNames.append(r->name);
        }
        ++leaf.named;
    }
    if (leaf.named == 0 && !leaf.firstName.isNull())
        leaf.firstName = QString();
    extra.hours = toHours(doc, task, task->work);
    extra.baseline = task->baselineCost.isEmpty() ? 0.0 : baselineValue(task->baselineCost);
    extra.ownTextValid = false;
}

// The first assignment the leaf had last time, through the slot it had then.
void VLSummaryRollup::prefetchAssignment(const VLTaskInfo *task) const
{
    const int old = m_index.position(task->id);
    const int slot = old >= 0 && size_t(old) < m_leafAt.size() ? m_leafAt[size_t(old)] : -1;
    if (slot >= 0 && m_leafLists[size_t(slot)].first)
        prefetch(m_leafLists[size_t(slot)].first);
}

void VLSummaryRollup::matchLeaves(VLDocument *doc, bool calendarChanged)
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    const int count = tasks.size();
    if (m_leaves.capacity() < size_t(count)) {
        // Growing a pool moves every leaf's texts; grow it once to the plan's size.
        m_leaves.reserve(size_t(count));
        m_leafLists.reserve(size_t(count));
        m_leafExtras.reserve(size_t(count));
        m_leafSerials.reserve(size_t(count));
        m_leafPass.reserve(size_t(count));
    }
    m_newLeafAt.assign(size_t(count), -1);
    m_isParent.assign(size_t(count), 0);
    m_serialAt.assign(size_t(count), 0);
    m_idAt.resize(size_t(count));
    m_parentIdAt.resize(size_t(count));
    // Each stage needs what the one before fetched: the task, then its lists, then the
    // assignments the list points to.
    constexpr int kTaskAhead = 64;
    constexpr int kBlocksAhead = 40;
    constexpr int kAssignmentsAhead = 20;
    for (int pos = 0; pos < count; ++pos) {
        if (pos + kTaskAhead < count)
            prefetchTask(tasks.at(pos + kTaskAhead));
        if (pos + kBlocksAhead < count)
            prefetchBlocks(tasks.at(pos + kBlocksAhead));
        if (pos + kAssignmentsAhead < count)
            prefetchAssignment(tasks.at(pos + kAssignmentsAhead));
        const VLTaskInfo *task = tasks.at(pos);
        m_idAt[size_t(pos)] = task->id;
        m_parentIdAt[size_t(pos)] = task->parentId;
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
            slot = takeLeafSlot();
            fill(doc, slot, task);
        } else if (calendarChanged || !sameInputs(slot, task)) {
            fill(doc, slot, task);
        }
        m_leafPass[size_t(slot)] = m_pass;
        m_newLeafAt[size_t(pos)] = slot;
        m_serialAt[size_t(pos)] = m_leafSerials[size_t(slot)];
    }
    // Slots no task used go back to the free list, their texts released.
    for (size_t slot = 0; slot < m_leaves.size(); ++slot) {
        if (m_leafPass[slot] != m_pass && m_leafPass[slot] != 0) {
            m_leafPass[slot] = 0;
            m_leaves[slot] = Leaf();
            m_leafLists[slot] = LeafList();
            m_leafExtras[slot] = LeafExtra();
            m_freeLeaves.push_back(int(slot));
        }
    }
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
    // Moves to the next child id that names a task (the walk skips the others); -1 past the end.
    const auto advance = [this](Frame &frame) {
        frame.nextPos = -1;
        while (frame.next != frame.end) {
            frame.nextPos = m_newIndex.position(*frame.next++);
            if (frame.nextPos >= 0)
                return;
        }
    };
    m_frames.clear();
    for (int pos = 0; pos < count; ++pos) {
        while (!m_frames.empty() && m_frames.back().nextPos < 0) {
            close(m_frames.back().pos, pos);
            m_frames.pop_back();
        }
        if (!m_frames.empty()) {
            if (m_frames.back().nextPos != pos || m_parentIdAt[size_t(pos)] != m_idAt[size_t(m_frames.back().pos)])
                return false;
            advance(m_frames.back());
        }
        if (m_isParent[size_t(pos)]) {
            const QList<unsigned int> &children = tasks.at(pos)->childIds;
            m_frames.push_back({pos, -1, children.cbegin(), children.cend()});
            advance(m_frames.back());
        }
    }
    while (!m_frames.empty()) {
        if (m_frames.back().nextPos >= 0)
            return false;
        close(m_frames.back().pos, count);
        m_frames.pop_back();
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
        const size_t slot = size_t(m_newLeafAt[size_t(leaves[i])]);
        const Leaf &leaf = m_leaves[slot];
        const LeafExtra &extra = m_leafExtras[slot];
        summary.signature[size_t(i)] = m_leafSerials[slot];
        cost += leaf.cost;
        work += extra.hours;
        if (leaf.assignments > 0)
            remaining += leaf.remaining;
        anyBaseline = anyBaseline || !leaf.baselineCost.isEmpty();
        baselineSum += extra.baseline;
        if (leaf.named > 0) {
            fold(leaf.firstName);
            for (const QString &name : extra.moreNames)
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

QString &VLSummaryRollup::ownText(int slot)
{
    LeafExtra &extra = m_leafExtras[size_t(slot)];
    if (!extra.ownTextValid && m_leaves[size_t(slot)].named == 1) {
        // One name: the join is the trimmed name itself (an empty one joins to a null text).
        extra.ownText = m_leaves[size_t(slot)].firstName.trimmed();
        extra.ownTextValid = !extra.ownText.isEmpty();
    }
    if (!extra.ownTextValid) {
        // As updateOwnResourceName joins them.
        QStringList names;
        if (m_leaves[size_t(slot)].named > 0) {
            names.append(m_leaves[size_t(slot)].firstName.trimmed());
            for (const QString &name : qAsConst(extra.moreNames))
                names.append(name.trimmed());
        }
        extra.ownText = names.join(QLatin1String("; "));
        extra.ownTextValid = true;
    }
    return extra.ownText;
}

void VLSummaryRollup::writeText(VLTaskInfo *task, QString &field, QString &value, const char *name)
{
    if (m_verifying && !sameText(field, value))
        qFatal("VLSummaryRollup: a bounded pass left task %u's %s \"%s\", a full pass gives \"%s\"", task->id,
               name, qPrintable(field), qPrintable(value));
    setText(field, value);
}

void VLSummaryRollup::writeSummary(VLTaskInfo *task, const Summary &summary, int parts)
{
    const auto check = [this, task](bool same, const char *name, double was, double is) {
        if (m_verifying && !same)
            qFatal("VLSummaryRollup: a bounded pass left task %u's %s %.17g, a full pass gives %.17g", task->id, name,
                   was, is);
    };
    // A summary holds no assignments of its own: its figures come from below.
    if ((parts & (SummaryFigures | SummaryNames)) && task->isHaveResource()) {
        check(false, "assignments", task->resourceList.size(), 0);
        task->clearResources();
    }
    QString names = summary.names;
    if (parts & SummaryNames)
        writeText(task, task->resourceNames, names, "resourceNames");
    if (parts & SummaryFigures) {
        check(sameBits(task->cost, summary.cost), "cost", task->cost, summary.cost);
        check(sameBits(task->work, summary.work), "work", task->work, summary.work);
        check(sameBits(task->remainingCost, summary.remaining), "remainingCost", task->remainingCost,
              summary.remaining);
        check(task->baseStart == summary.baseStart, "baseStart", task->baseStart, summary.baseStart);
        check(task->baseFinish == summary.baseFinish, "baseFinish", task->baseFinish, summary.baseFinish);
        setDouble(task->cost, summary.cost);
        setDouble(task->work, summary.work);
        setDouble(task->remainingCost, summary.remaining);
        QString baseline = summary.baselineCost;
        writeText(task, task->baselineCost, baseline, "baselineCost");
        if (task->baseStart != summary.baseStart)
            task->baseStart = summary.baseStart;
        if (task->baseFinish != summary.baseFinish)
            task->baseFinish = summary.baseFinish;
    }
}

void VLSummaryRollup::write(int parts)
{
    const QList<VLTaskInfo *> &tasks = *m_tasks;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        if (!m_isParent[size_t(pos)]) {
            if (parts & LeafNames)
                writeText(task, task->resourceNames, ownText(m_newLeafAt[size_t(pos)]), "resourceNames");
            continue;
        }
        Summary &summary = m_summaries[size_t(m_newSummaryAt[size_t(pos)])];
        writeSummary(task, summary, parts);
        // Equal texts held apart are taken into the cache, as setText does.
        if ((parts & SummaryNames) && !summary.names.isSharedWith(task->resourceNames)
            && sameText(summary.names, task->resourceNames))
            summary.names = task->resourceNames;
        if ((parts & SummaryFigures) && !summary.baselineCost.isSharedWith(task->baselineCost)
            && sameText(summary.baselineCost, task->baselineCost))
            summary.baselineCost = task->baselineCost;
    }
}
