#include "vllatedatewalk.h"

#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QVector>

#include <algorithm>
#include <cstring>

VLLateDateWalk::VLLateDateWalk(VLDocument *doc)
    : m_doc(doc)
    , m_unit(slackUnit(doc))
{
}

int VLLateDateWalk::slotOf(unsigned int id)
{
    if (!m_indexed) {
        const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
        m_index.build(tasks);
        m_state.fill(Unseen, tasks.size());
        m_longest.fill(0.0, tasks.size());
        m_indexed = true;
    }
    return m_index.position(id);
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
} // namespace

double VLLateDateWalk::durationOf(const VLTaskInfo *task)
{
    const quint64 key = dateKey(task->start, task->finish);
    auto it = m_durationByDates.constFind(key);
    if (it != m_durationByDates.constEnd())
        return it.value();
    const unsigned int secs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, m_unit);
    const double value = VLTaskInfo::getDurationValue(m_doc, secs, int(m_unit));
    m_durationByDates.insert(key, value);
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

// Depth first over successor links with an explicit stack: a chain of 100,000 tasks must not
// exhaust the call stack.
void VLLateDateWalk::walkFrom(int root)
{
    const QList<VLTaskInfo *> &tasks = m_doc->taskInfoList;
    struct Frame { int slot; int next; double best; };
    QVector<Frame> stack{{root, 0, 0.0}};
    m_state[root] = OnPath;
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        const VLTaskInfo *task = tasks.at(top.slot);
        if (top.next < task->dependIds.size()) {
            const int succ = slotOf(task->dependIds.at(top.next++));
            if (succ < 0)
                continue;
            const unsigned char state = m_state.at(succ);
            if (state == Done)
                top.best = qMax(top.best, durationOf(tasks.at(succ)) + m_longest.at(succ));
            else if (state == Unseen) {
                m_state[succ] = OnPath;
                stack.append({succ, 0, 0.0});
            }
            continue;
        }
        const Frame done = top;
        stack.removeLast();
        m_state[done.slot] = Done;
        m_longest[done.slot] = done.best;
        if (!stack.isEmpty())
            stack.last().best = qMax(stack.last().best, durationOf(tasks.at(done.slot)) + done.best);
    }
}

double VLLateDateWalk::longestChain(VLTaskInfo *task, bool *reachesAny)
{
    bool any = false;
    double best = 0.0;
    const int own = slotOf(task->id);
    if (own >= 0 && m_doc->taskInfoList.at(own) == task) {
        if (m_state.at(own) != Done)
            walkFrom(own);
        best = m_longest.at(own);
        for (unsigned int id : qAsConst(task->dependIds))
            any = any || slotOf(id) >= 0;
    } else {
        // A task whose id an earlier task also has: its chain is walked from its successors.
        for (unsigned int id : qAsConst(task->dependIds)) {
            const int succ = slotOf(id);
            if (succ < 0)
                continue;
            any = true;
            if (m_state.at(succ) == Unseen)
                walkFrom(succ);
            if (m_state.at(succ) == Done)
                best = qMax(best, durationOf(m_doc->taskInfoList.at(succ)) + m_longest.at(succ));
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
        task->lateFinish = before(projectFinish, chain);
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
