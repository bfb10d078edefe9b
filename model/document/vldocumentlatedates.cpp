#include "vldocument.h"

#include "vllatedatecache.h"
#include "vllatedatewalk.h"
#include "vlrollupsupport.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

void VLDocument::updateAllTaskEarlyLate()
{
    if (taskInfoList.isEmpty() || !taskCollection)
        return;
    // Kept between calls: a pass works out again only the tasks whose inputs differ.
    if (!m_lateDates)
        m_lateDates = std::make_shared<VLLateDateCache>();
    m_lateDates->update(this);
}

void VLDocument::updateSlackAndUnit(unsigned int oldMinorUnit)
{
    const unsigned int unit = VLRollupSupport::effectiveMinorUnit(this);
    if (unit == oldMinorUnit || (unit <= UnitDay && oldMinorUnit <= UnitDay))
        return;
    // Slack is shown in days, hours or minutes; a coarser scale still reads in days.
    const unsigned int slackUnit = qMax(unit, unsigned(UnitDay));
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        if (!task)
            continue;
        double early = getDurationValue(task->start, task->lateStart, slackUnit, true);
        const double late = getDurationValue(task->finish, task->lateFinish, slackUnit, true);
        if (task->percent != 0)
            early = 0;
        task->earlySlack = VLLateDateWalk::slackText(this, early, slackUnit);
        task->lateSlack = VLLateDateWalk::slackText(this, late, slackUnit);
    }
}
