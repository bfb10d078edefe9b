/*
 * Both methods hand the document to a VLLateDateWalk built for that one call, which does the
 * walking.
 */
#include "vltaskinfo.h"

#include "vldocument.h"
#include "vllatedatewalk.h"
#include "vlrollupsupport.h"
#include "vltaskcollection.h"

void VLTaskInfo::updateEarlyLate(VLDocument *doc, unsigned int projectFinish)
{
    if (!doc || !doc->taskCollection)
        return;
    VLLateDateWalk walk(doc);
    walk.apply(this, projectFinish);
}

void VLTaskInfo::recurDependTaskMaxDurValue(VLDocument *doc, VLTaskInfo *task, double &sum,
                                            QList<double> &sums) const
{
    if (!doc || !task)
        return;
    // A task without dependIds ends its chain, so the running sum is recorded as it stands: 5 in,
    // 5 appended.
    if (task->dependIds.isEmpty()) {
        sums.append(sum);
        return;
    }
    VLLateDateWalk walk(doc);
    bool reachesAny = false;
    const double longest = walk.longestChain(task, &reachesAny);
    if (reachesAny)
        sums.append(sum + longest);
}
