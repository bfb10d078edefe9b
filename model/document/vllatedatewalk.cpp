#include "vllatedatewalk.h"

#include "vltaskcollection.h"

#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QVector>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

VLLateDateWalk::VLLateDateWalk(VLDocument *doc)
    : m_doc(doc)
    , m_unit(slackUnit(doc))
    , m_arrays(std::move(spareArrays()))
{
    if (!m_arrays)
        m_arrays = std::make_unique<Arrays>();
}

VLLateDateWalk::~VLLateDateWalk()
{
    std::unique_ptr<Arrays> &spare = spareArrays();
    if (!spare)
        spare = std::move(m_arrays);
}

std::unique_ptr<VLLateDateWalk::Arrays> &VLLateDateWalk::spareArrays()
{
    thread_local std::unique_ptr<Arrays> spare;
    return spare;
}

int VLLateDateWalk::slotOf(unsigned int id)
{
    if (!m_indexed)
        readTasks();
    return m_arrays->index.position(id);
}

// The id and dates of every task in one pass in list order; the index is built from the ids.
void VLLateDateWalk::readTasks()
{
    const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
    Arrays &a = *m_arrays;
    const int n = tasks.size();
    a.ids.resize(n);
    a.dates.resize(size_t(n));
    for (int pos = 0; pos < n; ++pos) {
        // The tasks lie apart in memory: ask for the ones ahead while this one is read.
        if (pos + 48 < n)
            __builtin_prefetch(&tasks.at(pos + 48)->start);
        const VLTaskInfo *task = tasks.at(pos);
        a.ids[pos] = task->id;
        a.dates[size_t(pos)] = {task->start, task->finish};
    }
    a.index.build(a.ids);
    a.state.assign(size_t(n), Unseen);
    // Read only once a task is done, so what an earlier walk left may stay.
    a.longest.resize(size_t(n));
    a.through.resize(size_t(n));
    m_indexed = true;
}

unsigned int VLLateDateWalk::slackUnit(const VLDocument *doc)
{
    return qMax(VLRollupSupport::effectiveMinorUnit(doc), unsigned(UnitDay));
}

QString VLLateDateWalk::slackText(const VLDocument *doc, double value, unsigned int unit)
{
    return VLRollupSupport::numberText(value, 2) + QLatin1Char(' ') + doc->getNameByMinorUnit(unit, false);
}

namespace {
quint64 dateKey(unsigned int from, unsigned int to)
{
    return (quint64(from) << 32) | to;
}

// The block a list keeps its items in, for a prefetch: a QList is one pointer to it. Reading
// the pointer waits for nothing more than the task's own line, where asking the list for its
// first item waits for the block itself.
const void *listBlock(const QList<unsigned int> &list)
{
    const void *block = nullptr;
    static_assert(sizeof list == sizeof block, "a QList is one pointer");
    std::memcpy(&block, &list, sizeof block);
    return block;
}
} // namespace

double VLLateDateWalk::durationOf(const VLTaskInfo *task)
{
    return durationOfDates(task->start, task->finish);
}

double VLLateDateWalk::durationOfDates(unsigned int start, unsigned int finish)
{
    // Neighbouring tasks mostly share their dates: the last answer is tried before the table.
    if (m_lastDurationKnown && start == m_lastStart && finish == m_lastFinish)
        return m_lastDuration;
    const quint64 key = dateKey(start, finish);
    auto it = m_durationByDates.constFind(key);
    double value = 0;
    if (it != m_durationByDates.constEnd()) {
        value = it.value();
    } else {
        const unsigned int secs = VLTaskInfo::getDurationSecs(m_doc, start, finish, m_unit);
        value = VLTaskInfo::getDurationValue(m_doc, secs, int(m_unit));
        m_durationByDates.insert(key, value);
    }
    m_lastStart = start;
    m_lastFinish = finish;
    m_lastDuration = value;
    m_lastDurationKnown = true;
    return value;
}

double VLLateDateWalk::workingValue(unsigned int from, unsigned int to)
{
    const quint64 key = dateKey(from, to);
    auto it = m_slackByDates.constFind(key);
    if (it != m_slackByDates.constEnd())
        return it.value();
    const double value = m_doc->getDurationValue(from, to, m_unit, true);
    m_slackByDates.insert(key, value);
    return value;
}

unsigned int VLLateDateWalk::before(unsigned int from, double amount)
{
    const QPair<unsigned int, double> key(from, amount);
    auto it = m_before.constFind(key);
    if (it != m_before.constEnd())
        return it.value();
    const unsigned int value = VLTaskInfo::backwardsDateTime(m_doc, from, -amount, m_unit);
    m_before.insert(key, value);
    return value;
}

// The successor links of every task as list positions, in one pass over the list in its
// order: the tasks lie apart in memory, and a pass in order can ask for the ones ahead while
// it reads one, where a walk along the links waits for each.
void VLLateDateWalk::readLinks()
{
    const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
    const int n = tasks.size();
    Arrays &a = *m_arrays;
    a.firstLink.resize(size_t(n) + 1);
    a.links.clear();
    for (int pos = 0; pos < n; ++pos) {
        if (pos + 32 < n)
            __builtin_prefetch(&tasks.at(pos + 32)->dependIds);
        if (pos + 16 < n)
            __builtin_prefetch(listBlock(tasks.at(pos + 16)->dependIds));
        const VLTaskInfo *task = tasks.at(pos);
        a.firstLink[size_t(pos)] = int(a.links.size());
        for (unsigned int id : task->dependIds)
            a.links.push_back(a.index.position(id));
    }
    a.firstLink[size_t(n)] = int(a.links.size());
    m_linksRead = true;
}

// Depth first over successor links with an explicit stack: a chain of 100,000 tasks must not
// exhaust the call stack. A task done keeps, by list position, its chain and its own duration
// plus the chain, so a link to it costs one array read, and the walk costs O(tasks + links) on
// any shape of graph. A walk that reaches a large part of the plan goes on over the links read
// in list order (readLinks), which reads the tasks many times faster than following the links.
void VLLateDateWalk::walkFrom(int root)
{
    if (!m_linksRead && walkTasks(root))
        return;
    if (!m_linksRead)
        readLinks();
    walkLinks(root);
}

bool VLLateDateWalk::walkTasks(int root)
{
    const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
    const int bound = qMax(1024, tasks.size() / 16);
    struct Frame { int slot; int next; int count; const QList<unsigned int> *successors; double best; };
    auto frameOf = [&](int slot) {
        const QList<unsigned int> *successors = &tasks.at(slot)->dependIds;
        return Frame{slot, 0, successors->size(), successors, 0.0};
    };
    std::vector<Frame> stack{frameOf(root)};
    const std::pair<unsigned int, unsigned int> *dates = m_arrays->dates.data();
    unsigned char *state = m_arrays->state.data();
    double *longest = m_arrays->longest.data();
    double *through = m_arrays->through.data();
    state[root] = OnPath;
    int visited = 1;
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.count) {
            const int succ = slotOf(top.successors->at(top.next++));
            if (succ < 0)
                continue;
            if (state[succ] == Done) {
                top.best = qMax(top.best, through[succ]);
            } else if (state[succ] == Unseen) {
                if (++visited > bound) {
                    // The tasks on the path start again; those done keep their chains.
                    for (const Frame &frame : stack)
                        state[frame.slot] = Unseen;
                    return false;
                }
                state[succ] = OnPath;
                stack.push_back(frameOf(succ));
            }
            continue;
        }
        const int slot = top.slot;
        const double best = top.best;
        stack.pop_back();
        state[slot] = Done;
        longest[slot] = best;
        through[slot] = durationOfDates(dates[slot].first, dates[slot].second) + best;
        if (!stack.empty())
            stack.back().best = qMax(stack.back().best, through[slot]);
    }
    return true;
}

void VLLateDateWalk::walkLinks(int root)
{
    using Frame = Arrays::Step;
    const int *first = m_arrays->firstLink.data();
    const int *links = m_arrays->links.data();
    const std::pair<unsigned int, unsigned int> *dates = m_arrays->dates.data();
    std::vector<Frame> &stack = m_arrays->path;
    stack.clear();
    stack.push_back({root, first[root], first[root + 1], 0.0});
    unsigned char *state = m_arrays->state.data();
    double *longest = m_arrays->longest.data();
    double *through = m_arrays->through.data();
    state[root] = OnPath;
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.end) {
            const int succ = links[top.next++];
            if (succ < 0)
                continue;
            if (state[succ] == Done) {
                top.best = qMax(top.best, through[succ]);
            } else if (state[succ] == Unseen) {
                state[succ] = OnPath;
                stack.push_back({succ, first[succ], first[succ + 1], 0.0});
            }
            continue;
        }
        const int slot = top.slot;
        const double best = top.best;
        stack.pop_back();
        state[slot] = Done;
        longest[slot] = best;
        through[slot] = durationOfDates(dates[slot].first, dates[slot].second) + best;
        if (!stack.empty())
            stack.back().best = qMax(stack.back().best, through[slot]);
    }
}

double VLLateDateWalk::longestChain(VLTaskInfo *task, bool *reachesAny)
{
    bool any = false;
    double best = 0.0;
    const int own = slotOf(task->id);
    const Arrays &a = *m_arrays;
    if (own >= 0 && m_doc->taskInfoList.at(own) == task) {
        if (a.state[size_t(own)] != Done)
            walkFrom(own);
        best = a.longest[size_t(own)];
        for (unsigned int id : qAsConst(task->dependIds))
            any = any || slotOf(id) >= 0;
    } else {
        // A task whose id an earlier task also has: its chain is walked from its successors.
        for (unsigned int id : qAsConst(task->dependIds)) {
            const int succ = slotOf(id);
            if (succ < 0)
                continue;
            any = true;
            if (a.state[size_t(succ)] == Unseen)
                walkFrom(succ);
            if (a.state[size_t(succ)] == Done)
                best = qMax(best, a.through[size_t(succ)]);
        }
    }
    if (reachesAny)
        *reachesAny = any;
    return best;
}

QString VLLateDateWalk::slackTextOf(double value)
{
    // Slack values repeat across a plan; each is formatted once.
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    auto it = m_slackTexts.constFind(bits);
    if (it != m_slackTexts.constEnd())
        return it.value();
    const QString text = slackText(m_doc, value, m_unit);
    m_slackTexts.insert(bits, text);
    return text;
}

void VLLateDateWalk::apply(VLTaskInfo *task, unsigned int projectFinish)
{
    const double own = durationOf(task);
    if (task->dependIds.isEmpty()) {
        task->lateStart = projectFinish == task->finish
            ? task->start
            : before(projectFinish, own);
        task->lateFinish = projectFinish;
    } else {
        const double chain = longestChain(task);
        task->lateStart = before(projectFinish, chain + own);
        // Shown as finishes are: a late finish at a day's start ends the working day before.
        task->lateFinish = VLTaskCollection::reduceFinishOnDayOff(m_doc, before(projectFinish, chain), true);
    }
    double early = workingValue(task->start, task->lateStart);
    const double late = workingValue(task->finish, task->lateFinish);
    // A task that has begun has no early slack.
    if (task->percent != 0)
        early = 0;
    task->earlySlack = slackTextOf(early);
    task->lateSlack = slackTextOf(late);
    task->criticalPath = late == 0;
}
