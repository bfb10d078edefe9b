#include "vllatedatewalk.h"

#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QVector>

#include <algorithm>

VLLateDateWalk::VLLateDateWalk(VLDocument *doc)
    : m_doc(doc)
    , m_unit(slackUnit(doc))
    , m_index(VLRollupSupport::taskIndex(doc))
{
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
void VLLateDateWalk::walkFrom(VLTaskInfo *root)
{
    struct Frame { VLTaskInfo *task; int next; double best; };
    QVector<Frame> stack{{root, 0, 0.0}};
    m_state.insert(root, OnPath);
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        if (top.next < top.task->dependIds.size()) {
            VLTaskInfo *succ = m_index.value(top.task->dependIds.at(top.next++), nullptr);
            if (!succ)
                continue;
            const int state = m_state.value(succ, 0);
            if (state == Done)
                top.best = qMax(top.best, durationOf(succ) + m_longest.value(succ));
            else if (state == 0) {
                m_state.insert(succ, OnPath);
                stack.append({succ, 0, 0.0});
            }
            continue;
        }
        const Frame done = top;
        stack.removeLast();
        m_state.insert(done.task, Done);
        m_longest.insert(done.task, done.best);
        if (!stack.isEmpty())
            stack.last().best = qMax(stack.last().best, durationOf(done.task) + done.best);
    }
}

double VLLateDateWalk::longestChain(VLTaskInfo *task, bool *reachesAny)
{
    if (reachesAny) {
        *reachesAny = std::any_of(task->dependIds.cbegin(), task->dependIds.cend(),
                                  [this](unsigned int id) { return m_index.contains(id); });
    }
    if (m_state.value(task, 0) != Done)
        walkFrom(task);
    return m_longest.value(task);
}

void VLLateDateWalk::apply(VLTaskInfo *task, unsigned int projectFinish)
{
    const unsigned int u = m_unit;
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
    task->earlySlack = slackText(m_doc, early, u);
    task->lateSlack = slackText(m_doc, late, u);
    task->criticalPath = late == 0;
}
