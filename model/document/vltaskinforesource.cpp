/*
 * Keeps a task's assignments and derives from them the work, the cost and the resource text of the
 * task and its ancestors. Adding or removing an assignment by name changes cost and work by that
 * assignment's share, passes the same change upward, then refreshes the remaining cost and the
 * names. A leaf builds its text from its own list, while a summary gives up its assignments and
 * gathers names from the leaves below. Replacing or deleting by ID is narrower, so the caller has
 * to know which figures are refreshed.
 */
#include "vltaskinfo.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskcollection.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

using namespace VLRollupSupport;

namespace {
bool canWalk(const VLDocument *doc)
{
    return doc && doc->taskCollection;
}

// The rate part of a work assignment's cost, by the rate's unit and the task's duration unit.
double workRateCost(VLDocument *doc, const VLTaskInfo *task, const Resource *r)
{
    const double h = hoursPerDay(doc);
    const double n = workWeekDays(doc);
    const double w = r->workSecs;
    const double rate = r->cost;
    // With no working hours a per-day figure is undefined; count nothing rather than inf.
    const double perHourDay = h > 0 ? 1.0 / h : 0.0;
    // The duration unit decides how workSecs is read. In hours or minutes it is working time, so
    // 28800 seconds in an 8-hour day make one day. In days or weeks 86400 seconds stand for one
    // whole working day, so the same day's hourly cost is 1 * 8 * rate.
    switch (task->durationUnits) {
    case UnitHour:
    case UnitMinute:
        switch (r->costUnit) {
        case 0: return w / 60 * rate;
        case 1: return w / 3600 * rate;
        case 2: return w / 3600 * perHourDay * rate;
        case 3: return w / 3600 * perHourDay / n * rate;
        case 4: return durationValue(doc, w, UnitHour) * perHourDay / 22 * rate;
        default: return 0;
        }
    case UnitDay:
    case UnitWeek:
        switch (r->costUnit) {
        case 0: return w / 86400 * h * 60 * rate;
        case 1: return w / 86400 * h * rate;
        case 2: return w / 86400 * rate;
        case 3: return w / 86400 / n * rate;
        // Days are divided by 22 here, so 11 days cost half the rate.
        case 4: return durationValue(doc, w, UnitDay) / 22 * rate;
        default: return 0;
        }
    case UnitYear:
    case UnitQuarter:
    case UnitMonth: {
        // The work time is capped at the room left above start, because the unsigned sum would
        // otherwise wrap to an early date. With start at 4294967000 at most 295 seconds are added.
        const unsigned int end = task->start + qMin<unsigned>(r->workSecs, 4294967295u - task->start);
        const double days = durationValue(doc, durationSecs(doc, task->start, end, UnitDay), UnitDay);
        switch (r->costUnit) {
        case 0: return days * h * 60 * rate;
        case 1: return days * h * rate;
        case 2: return days * rate;
        case 3: return days / n * rate;
        case 4:
            if (task->durationUnits == UnitMonth)
                return durationValue(doc, w, UnitMonth) * rate;
            // The rate is charged per month, so quarters are multiplied by 3 and years by 12: half
            // a quarter costs 1.5 times the rate.
            if (task->durationUnits == UnitQuarter)
                return durationValue(doc, w, UnitQuarter) * 3 * rate;
            return durationValue(doc, w, UnitYear) * 12 * rate;
        default: return 0;
        }
    }
    default:
        return 0;
    }
}
} // namespace

Resource *VLTaskInfo::getResourceAt(int i) const
{
    return i >= 0 && i < resourceList.size() ? resourceList.at(i) : nullptr;
}

// Both sides are trimmed but case counts, and the first match wins. The result still belongs to
// the task.
Resource *VLTaskInfo::getResourceByName(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    const QString wanted = name.trimmed();
    for (Resource *r : resourceList) {
        if (r && r->name.trimmed() == wanted)
            return r;
    }
    return nullptr;
}

bool VLTaskInfo::isActiveTaskResource(const QString &name) const
{
    return getResourceByName(name) != nullptr;
}

bool VLTaskInfo::isSubHaveResource(VLDocument *doc) const
{
    if (!canWalk(doc))
        return false;
    const QList<VLTaskInfo *> below = descendants(doc, this);
    return std::any_of(below.cbegin(), below.cend(), [](const VLTaskInfo *t) { return t->isHaveResource(); });
}

// Names are compared exactly, without the trimming getResourceByName does, so "A" and "A " count
// as two resources.
bool VLTaskInfo::isResourceContains(const QList<Resource *> &list, const Resource *r)
{
    if (!r)
        return false;
    return std::any_of(list.cbegin(), list.cend(), [r](const Resource *o) { return o && o->name == r->name; });
}

// Appends to whatever the list already holds, keeping the first resource of each name. The
// pointers stay owned by the leaf tasks, so the caller must not delete them or keep them past a
// clearResources call.
void VLTaskInfo::allSubTaskResourceList(VLDocument *doc, QList<Resource *> &list) const
{
    if (!canWalk(doc))
        return;
    for (const VLTaskInfo *task : descendants(doc, this)) {
        if (task->isParent())
            continue;
        for (Resource *r : task->resourceList) {
            if (r && !isResourceContains(list, r))
                list.append(r);
        }
    }
}

// The exception is matched by id and covers that one task alone; tasks below it still contribute.
// The names are cleared before the checks, so a null document or top gives an empty list.
void VLTaskInfo::subTaskResourceName(VLDocument *doc, VLTaskInfo *top, QStringList &names,
                                     VLTaskInfo *except) const
{
    names.clear();
    if (!canWalk(doc) || !top)
        return;
    for (const VLTaskInfo *task : descendants(doc, top)) {
        if (except && task->id == except->id)
            continue;
        for (const Resource *r : task->resourceList) {
            if (r && !names.contains(r->name))
                names.append(r->name);
        }
    }
}

// Adding a name already assigned changes nothing, so one resource is not charged twice through
// this path.
void VLTaskInfo::addOrDelResourceByName(VLDocument *doc, const QString &name, bool add)
{
    if (!doc || name.isEmpty() || !doc->resourceInfoData)
        return;
    Resource *found = getResourceByName(name);
    if (add && !found) {
        auto *r = new Resource;
        // A name unknown to resourceInfoData is still assigned; the new Resource then keeps its
        // constructed rates and type.
        if (const ResourceInfo *info = doc->resourceInfoData->getResourceInfoByName(name)) {
            r->id = info->id;
            r->type = info->type;
            r->cost = info->cost;
            r->costUnit = info->costUnit;
            r->costPer = info->costPer;
            r->overtimeCost = info->overtimeCost;
            r->overtimeUnit = info->overtimeUnit;
        }
        r->name = name;
        r->workSecs = r->type == 0 ? durationSecs : 0;
        resourceList.append(r);
        const double c = resourceCost(doc, r);
        const double w = r->type == 0 ? resourceWork(doc, r) : 0.0;
        updateParentCostAndWork(doc, c, w, false);
        cost += c;
        work += w;
        // The remaining cost is worked out from cost and resourceList, so both must be up to date
        // by now.
        updateRemainCost(doc);
        updateResourceName(doc);
    } else if (!add && found) {
        // Unlinked before the refreshes so they no longer count it. On a summary
        // updateResourceName also clears the list, and an entry still in it would be deleted
        // twice. The object itself lives until its cost and work have been read.
        resourceList.removeOne(found);
        const double c = resourceCost(doc, found);
        const double w = resourceWork(doc, found);
        cost -= c;
        work -= w;
        updateParentCostAndWork(doc, -c, -w, false);
        updateRemainCost(doc);
        updateResourceName(doc);
        delete found;
    } else if (!add) {
        // There is nothing to remove, but the text is rebuilt so it matches the list again.
        updateResourceName(doc);
    }
}

// The task owns its Resource objects, so pointers handed out earlier by getResourceAt or
// getResourceByName dangle after this.
void VLTaskInfo::clearResources()
{
    qDeleteAll(resourceList);
    resourceList.clear();
}

// Removes the first match only and leaves cost, work and names as they were; a caller that needs
// them current must update them.
void VLTaskInfo::deleteResourceByID(int resourceId)
{
    for (int i = 0; i < resourceList.size(); ++i) {
        Resource *r = resourceList.at(i);
        if (r && r->id == resourceId) {
            resourceList.removeAt(i);
            delete r;
            return;
        }
    }
}

// Sets the work time alone. Cost and work follow only when updateCostAndWork runs afterwards, as
// stretchSecs does.
void VLTaskInfo::updateResourceWorkSecs(VLDocument *doc)
{
    if (!doc)
        return;
    for (Resource *r : qAsConst(resourceList)) {
        if (r)
            r->workSecs = r->type == 0 ? scaledWorkSecs(durationSecs, r->units) : 0;
    }
}

double VLTaskInfo::resourceWork(VLDocument *doc, const Resource *r) const
{
    if (!doc || !r)
        return 0;
    return durationValue(doc, r->workSecs, durationUnits);
}

double VLTaskInfo::assignmentHours(VLDocument *doc, const Resource *r) const
{
    if (!doc || !r || r->type != 0)
        return 0;
    return transforHourWork(doc, resourceWork(doc, r));
}

// A summary's work is already a sum of hours, while a leaf's is in its own duration unit and needs
// converting.
double VLTaskInfo::workHours(VLDocument *doc) const
{
    return isParent() ? work : transforHourWork(doc, work);
}

// For types other than 0 the units multiply the price and costPer is added once: 3 units at 10
// with costPer 5 give 35. For type 0 the units multiply costPer instead, and the time-based part
// is added.
double VLTaskInfo::resourceCost(VLDocument *doc, const Resource *r) const
{
    if (!doc || !r)
        return 0;
    if (r->type != 0)
        return r->cost * r->units + r->costPer;
    return r->units * r->costPer + workRateCost(doc, this, r);
}

void VLTaskInfo::updateResourceName(VLDocument *doc)
{
    if (!doc)
        return;
    updateOwnResourceName(doc);
    // Ancestors are rebuilt from the leaves' resource lists, not from the text just set here.
    updateParentResources(doc, true);
}

void VLTaskInfo::updateOwnResourceName(VLDocument *doc)
{
    if (!doc)
        return;
    if (isParent()) {
        basisSubUpdateResourceName(doc);
    } else {
        QStringList names;
        for (const Resource *r : qAsConst(resourceList)) {
            if (r)
                names.append(r->name.trimmed());
        }
        resourceNames = names.join(QLatin1String("; "));
    }
}

void VLTaskInfo::basisSubUpdateResourceName(VLDocument *doc)
{
    if (!canWalk(doc) || !isParent())
        return;
    // Assignments on a summary would be counted besides those of its leaves, so they are deleted
    // before the names are gathered.
    clearResources();
    QString text;
    for (const VLTaskInfo *task : descendants(doc, this)) {
        if (task->isParent())
            continue;
        for (const Resource *r : task->resourceList) {
            if (r)
                appendUniqueName(text, r->name);
        }
    }
    resourceNames = text;
}

void VLTaskInfo::updateParentResources(VLDocument *doc, bool rederive)
{
    if (!canWalk(doc))
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this)) {
        if (rederive) {
            ancestor->basisSubUpdateResourceName(doc);
            continue;
        }
        // Without rederiving, the text is built as if this task were gone, and the ancestor's own
        // assignments are left alone.
        QStringList names;
        subTaskResourceName(doc, ancestor, names, this);
        QString text;
        for (const QString &name : qAsConst(names))
            appendUniqueName(text, name.trimmed());
        ancestor->resourceNames = text;
    }
}

// Takes names found below an ancestor out of its text, one occurrence per name. With "A; B; C" and
// A and C below, "B" is left; with "A; A" and A below, one "A" stays.
void VLTaskInfo::outdentUpateParentResources(VLDocument *doc)
{
    if (!canWalk(doc))
        return;
    for (VLTaskInfo *ancestor : ancestors(doc, this)) {
        QStringList names;
        subTaskResourceName(doc, ancestor, names, nullptr);
        QStringList parts = ancestor->resourceNames.split(QLatin1Char(';'));
        for (const QString &name : qAsConst(names)) {
            const QString wanted = name.trimmed();
            for (int i = 0; i < parts.size(); ++i) {
                if (parts.at(i).trimmed() == wanted) {
                    parts.removeAt(i);
                    break;
                }
            }
        }
        QString text;
        for (const QString &part : qAsConst(parts)) {
            const QString trimmed = part.trimmed();
            if (text.isEmpty())
                text = trimmed;
            else
                text += QLatin1String("; ") + trimmed;
        }
        ancestor->resourceNames = text;
    }
}

// Renames this task's own copy only. The text is rebuilt even when the old name is not assigned.
void VLTaskInfo::replaceResourceName(VLDocument *doc, const QString &oldName, const QString &newName)
{
    if (!doc || oldName.isEmpty() || newName.isEmpty())
        return;
    if (Resource *r = getResourceByName(oldName))
        r->name = newName;
    updateResourceName(doc);
}
