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

double VLLateDateWalk::durationOf(const VLTaskInfo *task)
{
    auto it = m_duration.constFind(task);
    if (it != m_duration.constEnd())
        return it.value();
    const unsigned int secs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, m_unit);
    const double value = VLTaskInfo::getDurationValue(m_doc, secs, int(m_unit));
    m_duration.insert(task, value);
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
            : VLTaskInfo::backwardsDateTime(m_doc, projectFinish, -own, u);
        task->lateFinish = projectFinish;
    } else {
        const double chain = longestChain(task);
        task->lateStart = VLTaskInfo::backwardsDateTime(m_doc, projectFinish, -(chain + own), u);
        task->lateFinish = VLTaskInfo::backwardsDateTime(m_doc, projectFinish, -chain, u);
    }
    double early = m_doc->getDurationValue(task->start, task->lateStart, u, true);
    const double late = m_doc->getDurationValue(task->finish, task->lateFinish, u, true);
    // A task that has begun has no early slack.
    if (task->percent != 0)
        early = 0;
    task->earlySlack = slackText(m_doc, early, u);
    task->lateSlack = slackText(m_doc, late, u);
    task->criticalPath = late == 0;
}
