#include "vltaskinfo.h"

#include "resource.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskcollection.h"
#include "vltaskindex.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace VLRollupSupport;

namespace {
bool canWalk(const VLDocument *doc)
{
    return doc && doc->taskCollection;
}

// Baseline cost is a text so an empty cell stays empty; a text that is no number counts 0.
double baselineValue(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString baselineText(double value)
{
    return QString::number(value, 'g', 6);
}

QList<VLTaskInfo *> leavesBelow(const VLDocument *doc, const VLTaskInfo *task)
{
    QList<VLTaskInfo *> leaves = descendants(doc, task);
    leaves.erase(std::remove_if(leaves.begin(), leaves.end(), [](const VLTaskInfo *t) { return t->isParent(); }),
                 leaves.end());
    return leaves;
}
} // namespace

void VLTaskInfo::updateParentPercent(VLDocument *doc)
{
    if (!doc)
        return;
    VLTaskInfo *summary = isParent() ? this : (parentId != 0 ? taskById(doc, parentId) : nullptr);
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
        summary->percent = total == 0 || done == 0 ? 0.0 : done / total;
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
        updateParentCostAndWork(doc, newCost - cost, newWork - work, false);
        cost = newCost;
        work = newWork;
    }
    updateRemainCost(doc);
}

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
    const double open = 1.0 - percent;
    double remaining = cost * open;
    if (percent > 0) {
        // Per-use costs are spent as soon as the task has begun.
        for (const Resource *r : qAsConst(resourceList)) {
            if (r)
                remaining -= (r->type != 0 ? r->costPer : r->costPer * r->units) * open;
        }
    }
    const double change = remaining - remainingCost;
    remainingCost = remaining;
    updateParentCompletCost(doc, change);
}

void VLTaskInfo::basisSubUpdateStrBaseCost(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    double sum = 0;
    bool anyText = false;
    for (const VLTaskInfo *leaf : leavesBelow(doc, this)) {
        anyText = anyText || !leaf->baselineCost.isEmpty();
        sum += baselineValue(leaf->baselineCost);
    }
    baselineCost = anyText ? baselineText(sum) : QString();
}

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

namespace {
// Leaves below each summary in the order of descendants(): depth first in childIds order, the
// first task of a repeated id, a task reached twice taken once. `visit` gets the summary and
// the positions of its leaves.
template<typename Visit>
void forEachSummary(const QList<VLTaskInfo *> &tasks, Visit visit)
{
    const int count = tasks.size();
    const VLTaskIndex index(tasks);
    std::vector<int> seen(size_t(count), -1);
    std::vector<int> stack;
    std::vector<int> leaves;
    for (int pos = 0; pos < count; ++pos) {
        VLTaskInfo *summary = tasks.at(pos);
        if (!summary->isParent())
            continue;
        leaves.clear();
        stack.clear();
        seen[size_t(pos)] = pos;
        for (int i = summary->childIds.size() - 1; i >= 0; --i)
            stack.push_back(index.position(summary->childIds.at(i)));
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            if (at < 0 || seen[size_t(at)] == pos)
                continue;
            seen[size_t(at)] = pos;
            const VLTaskInfo *child = tasks.at(at);
            if (!child->isParent())
                leaves.push_back(at);
            for (int i = child->childIds.size() - 1; i >= 0; --i)
                stack.push_back(index.position(child->childIds.at(i)));
        }
        visit(summary, leaves);
    }
}

QString leafResourceNames(const QList<VLTaskInfo *> &tasks, const std::vector<int> &leaves)
{
    QString names;
    for (int at : leaves) {
        for (const Resource *r : tasks.at(at)->resourceList) {
            if (r)
                appendUniqueName(names, r->name);
        }
    }
    return names;
}
} // namespace

void VLTaskInfo::basisSubUpdateAllSummaries(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    const int count = tasks.size();
    // Per leaf once: its work in hours and its baseline cost as a number.
    std::vector<double> hours(size_t(count), 0.0);
    std::vector<double> baseline(size_t(count), 0.0);
    for (int pos = 0; pos < count; ++pos) {
        const VLTaskInfo *task = tasks.at(pos);
        if (task->isParent())
            continue;
        hours[size_t(pos)] = toHours(doc, task, task->work);
        baseline[size_t(pos)] = baselineValue(task->baselineCost);
    }
    forEachSummary(tasks, [&](VLTaskInfo *summary, const std::vector<int> &leaves) {
        summary->clearResources();
        double cost = 0;
        double work = 0;
        double remaining = 0;
        double baselineSum = 0;
        bool anyBaseline = false;
        for (int at : leaves) {
            const VLTaskInfo *leaf = tasks.at(at);
            cost += leaf->cost;
            work += hours[size_t(at)];
            if (leaf->isHaveResource())
                remaining += leaf->remainingCost;
            anyBaseline = anyBaseline || !leaf->baselineCost.isEmpty();
            baselineSum += baseline[size_t(at)];
        }
        summary->cost = cost;
        summary->work = work;
        summary->resourceNames = leafResourceNames(tasks, leaves);
        summary->remainingCost = remaining;
        summary->baselineCost = anyBaseline ? baselineText(baselineSum) : QString();
        if (leaves.empty()) {
            summary->baseStart = summary->baseFinish = 0;
            return;
        }
        summary->baseStart = tasks.at(leaves.front())->baseStart;
        summary->baseFinish = tasks.at(leaves.front())->baseFinish;
        for (int at : leaves) {
            summary->baseStart = qMin(summary->baseStart, tasks.at(at)->baseStart);
            summary->baseFinish = qMax(summary->baseFinish, tasks.at(at)->baseFinish);
        }
    });
}

void VLTaskInfo::basisSubUpdateAllResourceNames(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    const QList<VLTaskInfo *> &tasks = doc->taskInfoList;
    forEachSummary(tasks, [&](VLTaskInfo *summary, const std::vector<int> &leaves) {
        summary->clearResources();
        summary->resourceNames = leafResourceNames(tasks, leaves);
    });
}

void VLTaskInfo::updateParentInfoFromSomeColumn(VLDocument *doc, bool attach, bool convertWork)
{
    if (!canWalk(doc))
        return;
    const double sign = attach ? 1.0 : -1.0;
    updateParentCostAndWork(doc, sign * cost, sign * work, convertWork);
    updateParentCompletCost(doc, sign * (1.0 - percent) * cost);
    updateParentStrBaseCost(doc, sign * baselineValue(baselineCost));
    updateParentBaselineStartAndFinish(doc);
    updateResourceName(doc);
}
