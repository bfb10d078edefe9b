/*
 * Derives the percent, cost, work, remaining cost and baseline of summary tasks from the tasks
 * below them. There are two ways up: the basisSub methods rebuild a summary from its leaves, while
 * several updateParent methods add a known change to the ancestors. Both must lead to the same
 * totals, so a change has to be measured against the old value before that value is overwritten.
 * Work is held in hours on summaries and in the task's own unit on leaves, and is converted on the
 * way up.
 */
#include "vltaskinfo.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vlsummaryrollup.h"
#include "vltaskcollection.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VLRollupSupport;

namespace {
bool canWalk(const VLDocument *doc)
{
    return doc && doc->taskCollection;
}

QList<VLTaskInfo *> leavesBelow(const VLDocument *doc, const VLTaskInfo *task)
{
    QList<VLTaskInfo *> leaves = descendants(doc, task);
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(), [](const VLTaskInfo *t) { return t->isParent(); }),
                 leaves.end());
    return leaves;
}
} // namespace

// Starts at this task if it is a summary, otherwise at its parent, and climbs. Each level reads
// its direct children only, so going upward lets a higher summary see the percent just set below
// it. Children of weight 2 at 0.5 and weight 6 at 1.0 give 7 / 8 = 0.875.
void VLTaskInfo::updateParentPercent(VLDocument *doc)
{
    if (!doc)
        return;
    VLTaskInfo *summary = isParent() ? this : (parentId != 0 ? taskById(doc, parentId) : nullptr);
    // The step count is bounded by the number of tasks, so parentIds that form a loop cannot keep
    // this running forever.
    for (int steps = 0; summary && steps <= doc->taskInfoList.size(); ++steps) {
        double total = 0;
        double done = 0;
        for (unsigned int childId : qAsConst(summary->childIds)) {
            const VLTaskInfo *child = taskById(doc, childId);
            if (!child || child->milestone)
                continue;
            const double weight = taskDurationValue(doc, child);
            total += weight;
            done += weight * child->percent;
        }
        // With no measurable duration below, the percent is 0 instead of the result of dividing by
        // zero.
        const double percent = total == 0 || done == 0 ? 0.0 : done / total;
        if (percent != summary->percent) {
            summary->percent = percent;
            // Its bar shows the part done.
            updateOneTaskFirstWidth(doc, summary);
        }
        if (summary->parentId == 0)
            break;
        summary = taskById(doc, summary->parentId);
    }
}

void VLTaskInfo::basisSubUpdateCostAndWork(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    cost = 0;
    work = 0;
    for (const VLTaskInfo *leaf : leavesBelow(doc, this)) {
        cost += leaf->cost;
        work += toHours(doc, leaf, leaf->work);
    }
}

void VLTaskInfo::updateParentCostAndWork(VLDocument *doc, double costChange, double workChange, bool convertWork)
{
    if (!canWalk(doc))
        return;
    const QList<VLTaskInfo *> chain = ancestors(doc, this);
    if (chain.isEmpty())
        return;
    // A summary's work is already in hours and is passed on as it is, unless the caller asks for
    // conversion; a leaf's change is always converted.
    const double hours = !isParent() || convertWork ? toHours(doc, this, workChange) : workChange;
    for (VLTaskInfo *ancestor : chain) {
        // A summary holds no assignments of its own: its figures come from below.
        if (ancestor->isHaveResource())
            ancestor->clearResources();
        ancestor->cost += costChange;
        ancestor->work += hours;
    }
}

void VLTaskInfo::updateCostAndWork(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    if (isParent()) {
        basisSubUpdateCostAndWork(doc);
    } else {
        double newCost = 0;
        double newWork = 0;
        for (const Resource *r : qAsConst(resourceList)) {
            newCost += resourceCost(doc, r);
            newWork += resourceWork(doc, r);
        }
        // The differences need the old cost and work, so the ancestors are told before the new
        // values are stored.
        updateParentCostAndWork(doc, newCost - cost, newWork - work, false);
        cost = newCost;
        work = newWork;
    }
    updateRemainCost(doc);
}

// Leaves without assignments are left out, so a cost held by such a leaf adds nothing to the
// remaining cost.
void VLTaskInfo::basisSubUpdateCompletCost(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    remainingCost = 0;
    for (const VLTaskInfo *leaf : leavesBelow(doc, this)) {
        if (leaf->isHaveResource())
            remainingCost += leaf->remainingCost;
    }
}

void VLTaskInfo::updateParentCompletCost(VLDocument *doc, double change)
{
    if (!canWalk(doc))
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this))
        ancestor->remainingCost += change;
}

void VLTaskInfo::updateRemainCost(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    if (isParent()) {
        double below = 0;
        for (const VLTaskInfo *task : descendants(doc, this)) {
            if (task->isHaveResource())
                below += task->remainingCost;
        }
        updateParentCompletCost(doc, below - remainingCost);
        return;
    }
    // Percent is a fraction from which the open share follows. With cost 100, percent 0.25 and one
    // per-use cost of 20, 75 - 20 * 0.75 leaves 60.
    const double open = 1.0 - percent;
    double remaining = cost * open;
    if (percent > 0) {
        // Per-use costs are spent as soon as the task has begun.
        for (const Resource *r : qAsConst(resourceList)) {
            if (r)
                remaining -= (r->type != 0 ? r->costPer : r->costPer * r->units) * open;
        }
    }
    // Ancestors receive only the difference: going from 100 to 60 sends -40 upward.
    const double change = remaining - remainingCost;
    remainingCost = remaining;
    updateParentCompletCost(doc, change);
}

void VLTaskInfo::basisSubUpdateStrBaseCost(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    double sum = 0;
    // Tells a baseline of zero from no baseline at all: if every leaf's text is empty, the
    // summary's stays empty too.
    bool anyText = false;
    for (const VLTaskInfo *leaf : leavesBelow(doc, this)) {
        anyText = anyText || !leaf->baselineCost.isEmpty();
        sum += baselineValue(leaf->baselineCost);
    }
    baselineCost = anyText ? baselineText(sum) : QString();
}

// A change of 0 returns early, so an ancestor with an empty baseline text keeps it empty.
void VLTaskInfo::updateParentStrBaseCost(VLDocument *doc, double change)
{
    if (!canWalk(doc) || change == 0)
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this))
        ancestor->baselineCost = baselineText(baselineValue(ancestor->baselineCost) + change);
}

void VLTaskInfo::basisSubUpdateParentStrBaseCost(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this))
        ancestor->basisSubUpdateStrBaseCost(doc);
}

// The span runs from the earliest leaf start to the latest leaf finish: 100 to 200 and 150 to 300
// give 100 to 300. Without leaves both ends become 0.
void VLTaskInfo::basisSubUpdateBaselineStartAndFinish(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    const QList<VLTaskInfo *> leaves = leavesBelow(doc, this);
    if (leaves.isEmpty()) {
        baseStart = baseFinish = 0;
        return;
    }
    baseStart = leaves.first()->baseStart;
    baseFinish = leaves.first()->baseFinish;
    for (const VLTaskInfo *leaf : leaves) {
        baseStart = qMin(baseStart, leaf->baseStart);
        baseFinish = qMax(baseFinish, leaf->baseFinish);
    }
}

void VLTaskInfo::updateParentBaselineStartAndFinish(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this))
        ancestor->basisSubUpdateBaselineStartAndFinish(doc);
}

// Each step reads the leaves and not the result of another step, so the leaves' own figures must
// be current before this is called.
void VLTaskInfo::basisSubUpdateFromSomeColumn(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    clearResources();
    basisSubUpdateCostAndWork(doc);
    basisSubUpdateResourceName(doc);
    basisSubUpdateCompletCost(doc);
    basisSubUpdateStrBaseCost(doc);
    basisSubUpdateBaselineStartAndFinish(doc);
}

void VLTaskInfo::basisSubUpdateAllSummaries(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    VLSummaryRollup::of(doc).update(doc, VLSummaryRollup::SummaryFigures | VLSummaryRollup::SummaryNames);
}

void VLTaskInfo::basisSubUpdateAllResourceNames(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    VLSummaryRollup::of(doc).update(doc, VLSummaryRollup::SummaryNames);
}

// Attaching adds this task's figures to its ancestors and detaching takes them off, so it must run
// while the task still hangs below the ancestors concerned. Detaching a task of cost 200 at
// percent 0.25 sends -200 for cost and -150 for remaining cost.
void VLTaskInfo::updateParentInfoFromSomeColumn(VLDocument *doc, bool attach, bool convertWork)
{
    if (!canWalk(doc))
        return;
    const double sign = attach ? 1.0 : -1.0;
    updateParentCostAndWork(doc, sign * cost, sign * work, convertWork);
    updateParentCompletCost(doc, sign * (1.0 - percent) * cost);
    updateParentStrBaseCost(doc, sign * baselineValue(baselineCost));
    // Dates and names cannot be added or subtracted like sums, so these two are rebuilt from the
    // leaves and ignore the sign.
    updateParentBaselineStartAndFinish(doc);
    updateResourceName(doc);
}
