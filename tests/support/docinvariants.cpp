/*
 * Looks through a document for contradictions in its task tree, links, numbers and row heights,
 * and hands back the first one as readable text, or an empty string when there is none. The checks
 * run in a fixed order because the later ones lean on the earlier: the id pass proves the task
 * pointers non-null and fills the id map, and the mirror pass proves that listed ids are in that
 * map. After that, lookups are dereferenced without a test. The document is only read.
 */
#include "docinvariants.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

QString taskText(const VLTaskInfo *task)
{
    return QStringLiteral("task %1").arg(task->id);
}

// Fills byId as it goes, so a fault leaves the map partly filled and the caller must not go on to
// use it.
QString checkIds(const QList<VLTaskInfo *> &tasks, QHash<unsigned int, const VLTaskInfo *> &byId)
{
    for (const VLTaskInfo *task : tasks) {
        if (!task)
            return QStringLiteral("null task");
        // Id 0 is reserved: a parentId of 0 means a top-level task, so a task with that id could
        // not be told from "no parent".
        if (task->id == 0)
            return QStringLiteral("task with id 0");
        if (byId.contains(task->id))
            return QStringLiteral("id %1 twice").arg(task->id);
        byId.insert(task->id, task);
    }
    return QString();
}

// Holds one id list of a task to three rules: known ids, no self-reference, no repeats. It looks
// at this side of the relation only; checkMirrors compares the two sides.
QString checkList(const VLTaskInfo *task, const QList<unsigned int> &ids, const char *what,
                  const QHash<unsigned int, const VLTaskInfo *> &byId)
{
    QSet<unsigned int> seen;
    for (unsigned int id : ids) {
        if (!byId.contains(id))
            return QStringLiteral("%1 lists unknown %2 %3").arg(taskText(task), QLatin1String(what)).arg(id);
        if (id == task->id)
            return QStringLiteral("%1 lists itself as %2").arg(taskText(task), QLatin1String(what));
        if (seen.contains(id))
            return QStringLiteral("%1 lists %2 %3 twice").arg(taskText(task), QLatin1String(what)).arg(id);
        seen.insert(id);
    }
    return QString();
}

QString checkMirrors(const QList<VLTaskInfo *> &tasks, const QHash<unsigned int, const VLTaskInfo *> &byId)
{
    for (const VLTaskInfo *task : tasks) {
        QString fault = checkList(task, task->childIds, "child", byId);
        if (fault.isEmpty())
            fault = checkList(task, task->dependIds, "successor", byId);
        if (fault.isEmpty())
            fault = checkList(task, task->dependOnIds, "predecessor", byId);
        if (!fault.isEmpty())
            return fault;
        // Upward half of the tree check. A childless parent or an unknown parent id both end here.
        if (task->parentId != 0) {
            const VLTaskInfo *parent = byId.value(task->parentId);
            if (!parent || !parent->childIds.contains(task->id))
                return QStringLiteral("%1 has parent %2 that does not list it").arg(taskText(task)).arg(task->parentId);
        }
        // Downward half. A child listed by two parents is caught here, since its single parentId
        // can match only one of them. The lookup cannot be null: checkList has already refused
        // unknown ids.
        for (unsigned int id : task->childIds) {
            if (byId.value(id)->parentId != task->id)
                return QStringLiteral("%1 lists child %2 of another parent").arg(taskText(task)).arg(id);
        }
        for (unsigned int id : task->dependIds) {
            if (!byId.value(id)->dependOnIds.contains(task->id))
                return QStringLiteral("link %1->%2 missing on its successor").arg(task->id).arg(id);
        }
        for (unsigned int id : task->dependOnIds) {
            if (!byId.value(id)->dependIds.contains(task->id))
                return QStringLiteral("link %1->%2 missing on its predecessor").arg(id).arg(task->id);
        }
    }
    return QString();
}

// Pre-order: walking the list with a stack of open ancestors, each task's parent is open.
QString checkOutline(const QList<VLTaskInfo *> &tasks)
{
    QList<const VLTaskInfo *> open;
    for (const VLTaskInfo *task : tasks) {
        // Closes finished branches. For a top-level task this empties the stack, as no open task
        // has id 0. With tasks 1, 2 (parent 1), 3 (top level), 4 (parent 1), task 3 closes 2 and
        // 1, so task 4 finds its parent gone and is reported.
        while (!open.isEmpty() && open.last()->id != task->parentId)
            open.removeLast();
        if (task->parentId != 0 && open.isEmpty())
            return QStringLiteral("%1 is not inside its parent %2").arg(taskText(task)).arg(task->parentId);
        // Levels count from 1: a top-level task sees an empty stack and must have level 1, its
        // child level 2.
        if (task->level != open.size() + 1)
            return QStringLiteral("%1 has level %2 at depth %3").arg(taskText(task)).arg(task->level).arg(open.size() + 1);
        open.append(task);
    }
    return QString();
}

// Removes tasks whose predecessors are all done until none is left to remove; tasks on a loop, or
// after one, never become ready. The counts are sound because checkMirrors has shown that links
// appear once on both ends.
QString checkLinkLoops(const QList<VLTaskInfo *> &tasks, const QHash<unsigned int, const VLTaskInfo *> &byId)
{
    QHash<unsigned int, int> pending;
    QList<const VLTaskInfo *> ready;
    for (const VLTaskInfo *task : tasks) {
        pending.insert(task->id, task->dependOnIds.size());
        if (task->dependOnIds.isEmpty())
            ready.append(task);
    }
    int done = 0;
    while (!ready.isEmpty()) {
        const VLTaskInfo *task = ready.takeLast();
        ++done;
        for (unsigned int id : task->dependIds) {
            if (--pending[id] == 0)
                ready.append(byId.value(id));
        }
    }
    // With links 1->2, 2->3 and 3->2, task 2 waits for two predecessors. Finishing 1 lowers that
    // to one, nothing more becomes ready, and done stays at 1 of 3.
    return done == tasks.size() ? QString() : QStringLiteral("links form a loop");
}

// False for NaN as well as for both infinities.
bool finite(double v)
{
    return std::isfinite(v);
}

QString checkNumbers(const VLDocument &doc)
{
    if (!finite(doc.baselineCost))
        return QStringLiteral("document baseline cost not finite");
    for (const VLTaskInfo *task : doc.taskInfoList) {
        const double values[] = {task->percent, task->cost, task->work, task->remainingCost, task->countWidth,
                                 task->firstWidth, task->beginPoint.x(), task->beginPoint.y(),
                                 task->endPoint.x(), task->endPoint.y()};
        for (double v : values) {
            if (!finite(v))
                return QStringLiteral("%1 has a number that is not finite").arg(taskText(task));
        }
        for (const Resource *r : task->resourceList) {
            // The null test comes first so that the fields are read only through a valid pointer.
            if (!r || !finite(r->units) || !finite(r->cost) || !finite(r->overtimeCost) || !finite(r->costPer))
                return QStringLiteral("%1 has an assignment number that is not finite").arg(taskText(task));
        }
    }
    for (const ResourceInfo *info : doc.resourceInfoData->resourceInfoList) {
        if (!info || !finite(info->maxUnits) || !finite(info->cost) || !finite(info->overtimeCost)
            || !finite(info->costPer) || !finite(info->totalCost) || !finite(info->totalWork))
            return QStringLiteral("resource with a number that is not finite");
    }
    return QString();
}

// Heights pair with tasks by count, so an empty document must have no heights. Zero and negative
// heights are faults too.
QString checkRows(const VLDocument &doc)
{
    const QList<double> &heights = doc.rowColumnData->rowHeightList;
    if (heights.size() != doc.taskInfoList.size())
        return QStringLiteral("%1 row heights for %2 tasks").arg(heights.size()).arg(doc.taskInfoList.size());
    for (double h : heights) {
        if (!finite(h) || h <= 0.0)
            return QStringLiteral("row height %1").arg(h);
    }
    return QString();
}

} // namespace

QString TestSupport::invariantFault(const VLDocument &doc)
{
    QHash<unsigned int, const VLTaskInfo *> byId;
    QString fault = checkIds(doc.taskInfoList, byId);
    if (fault.isEmpty())
        fault = checkMirrors(doc.taskInfoList, byId);
    if (fault.isEmpty())
        fault = checkOutline(doc.taskInfoList);
    if (fault.isEmpty())
        fault = checkLinkLoops(doc.taskInfoList, byId);
    if (fault.isEmpty())
        fault = checkNumbers(doc);
    if (fault.isEmpty())
        fault = checkRows(doc);
    return fault;
}
