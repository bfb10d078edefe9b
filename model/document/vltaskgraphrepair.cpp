/*
 * Brings a task list into one consistent shape through a chain of passes that add up what they
 * changed. The first pass settles the ids and fills a map from id to task, which the passes over
 * parents and links rely on, so ids must not change after it. Parent ids are then taken as the
 * truth, and child lists, order and levels are rebuilt from them. Links are completed on both
 * sides before loops are cut. Numbers and row heights come last.
 */
#include "vltaskgraphrepair.h"

#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace {

using TaskMap = QHash<unsigned int, VLTaskInfo *>;

int finiteOr(double &value, double fallback)
{
    if (std::isfinite(value))
        return 0;
    value = fallback;
    return 1;
}

// Fresh ids start above the highest one in use, so they cannot clash with an id further down the
// list: 3, 3, 0 becomes 3, 4, 5 and counts as two. Null entries go first because the rest reads
// through the pointers.
int repairIds(QList<VLTaskInfo *> &tasks, TaskMap &byId)
{
    int mended = tasks.removeAll(nullptr);
    unsigned int maxId = 0;
    for (const VLTaskInfo *task : qAsConst(tasks))
        maxId = qMax(maxId, task->id);
    for (VLTaskInfo *task : qAsConst(tasks)) {
        // References to a repeated id keep naming its first holder.
        if (task->id == 0 || byId.contains(task->id)) {
            // With UINT_MAX in use there is nothing above the maximum, so the task holds 0 until
            // the second loop finds it a gap. It is counted here and not again there.
            task->id = maxId == UINT_MAX ? 0 : ++maxId;
            ++mended;
        }
        if (task->id != 0)
            byId.insert(task->id, task);
    }
    // With every id up to UINT_MAX taken the fresh ones ran out; count on from the gaps.
    unsigned int next = 1;
    for (VLTaskInfo *task : qAsConst(tasks)) {
        if (task->id != 0)
            continue;
        while (byId.contains(next))
            ++next;
        task->id = next;
        byId.insert(next, task);
    }
    return mended;
}

// Unknown, own and repeated ids leave a list.
int filterIds(QList<unsigned int> &ids, unsigned int own, const TaskMap &byId)
{
    // Keeps the first of repeated ids, and is captured by reference so that copies of the lambda
    // share it. For own id 4 with 9 unknown, the list 4, 7, 7, 9 shrinks to 7 and the result is 3.
    QSet<unsigned int> seen;
    const int before = ids.size();
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](unsigned int id) {
                                 if (id == own || !byId.contains(id) || seen.contains(id))
                                     return true;
                                 seen.insert(id);
                                 return false;
                             }),
              ids.end());
    return before - ids.size();
}

// The parent id is what a task says of itself; a parent that is unknown, the task itself or
// one of its own descendants makes it a top-level task.
int repairParents(QList<VLTaskInfo *> &tasks, const TaskMap &byId)
{
    int mended = 0;
    for (VLTaskInfo *task : qAsConst(tasks)) {
        if (task->parentId != 0 && (task->parentId == task->id || !byId.contains(task->parentId))) {
            task->parentId = 0;
            ++mended;
        }
    }
    QHash<unsigned int, char> state; // 1 on the current path, 2 known to reach the top
    for (VLTaskInfo *task : qAsConst(tasks)) {
        QList<VLTaskInfo *> path;
        VLTaskInfo *at = task;
        while (at && state.value(at->id) == 0) {
            state.insert(at->id, 1);
            path.append(at);
            at = at->parentId ? byId.value(at->parentId) : nullptr;
        }
        // Coming back to the current path closes a loop, and cutting one parent id opens it. With
        // 1 under 2, 2 under 3 and 3 under 1, the walk from 1 returns to 1, which becomes
        // top-level and keeps 3 and 2 below it.
        if (at && state.value(at->id) == 1) {
            at->parentId = 0;
            ++mended;
        }
        // Later walks stop where they join a finished path, so no task is climbed through twice.
        for (VLTaskInfo *done : qAsConst(path))
            state.insert(done->id, 2);
    }
    return mended;
}

// Children follow their parent, each parent's in the order of the list; levels count the depth.
int repairOutline(VLDocument &doc)
{
    QList<VLTaskInfo *> &tasks = doc.taskInfoList;
    // Grouping goes by parentId alone. repairParents() must have run: a task under an unknown
    // parent or in a loop is not reachable from a root and would drop out of the list.
    QHash<unsigned int, QList<VLTaskInfo *>> children;
    QList<VLTaskInfo *> roots;
    QHash<const VLTaskInfo *, int> oldPos;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        VLTaskInfo *task = tasks.at(pos);
        oldPos.insert(task, pos);
        if (task->parentId == 0)
            roots.append(task);
        else
            children[task->parentId].append(task);
    }
    int mended = 0;
    QList<VLTaskInfo *> ordered;
    ordered.reserve(tasks.size());
    QList<std::pair<VLTaskInfo *, int>> stack;
    // Pushed back to front so that the first root is popped first; the children below are pushed
    // the same way.
    for (int r = roots.size() - 1; r >= 0; --r)
        stack.append({roots.at(r), 1});
    while (!stack.isEmpty()) {
        const auto [task, level] = stack.takeLast();
        ordered.append(task);
        if (task->level != level) {
            task->level = level;
            ++mended;
        }
        const QList<VLTaskInfo *> kids = children.value(task->id);
        QList<unsigned int> kidIds;
        kidIds.reserve(kids.size());
        for (int k = kids.size() - 1; k >= 0; --k)
            stack.append({kids.at(k), level + 1});
        for (const VLTaskInfo *kid : kids)
            kidIds.append(kid->id);
        if (task->childIds != kidIds) {
            task->childIds = kidIds;
            ++mended;
        }
    }
    if (ordered == tasks)
        return mended;
    // Row heights travel with their tasks when they were one per task.
    QList<double> &heights = doc.rowColumnData->rowHeightList;
    // Tasks 1, 3, 2 with 3 under 2 and heights 20, 30, 40 become 1, 2, 3 with heights 20, 40, 30.
    // When the counts differ, the heights stay as they are.
    if (heights.size() == tasks.size()) {
        QList<double> moved;
        moved.reserve(heights.size());
        for (const VLTaskInfo *task : qAsConst(ordered))
            moved.append(heights.at(oldPos.value(task)));
        heights.swap(moved);
    }
    tasks.swap(ordered);
    return mended + 1;
}

// A link recorded on either side is a link; both sides then hold it.
int mirrorLinks(const QList<VLTaskInfo *> &tasks, const TaskMap &byId)
{
    // The map lookups are used without a null test, so filterIds() must have removed unknown ids.
    // It also removed each task's own id, so the list appended to is never the one being walked.
    int mended = 0;
    for (VLTaskInfo *task : tasks) {
        for (unsigned int id : qAsConst(task->dependIds)) {
            VLTaskInfo *succ = byId.value(id);
            if (!succ->dependOnIds.contains(task->id)) {
                succ->dependOnIds.append(task->id);
                ++mended;
            }
        }
        for (unsigned int id : qAsConst(task->dependOnIds)) {
            VLTaskInfo *pred = byId.value(id);
            if (!pred->dependIds.contains(task->id)) {
                pred->dependIds.append(task->id);
                ++mended;
            }
        }
    }
    return mended;
}

// The link that comes back to a task on the current path is dropped from both sides.
int breakLinkLoops(const QList<VLTaskInfo *> &tasks, const TaskMap &byId)
{
    QHash<unsigned int, char> state; // 1 on the path, 2 done
    int dropped = 0;
    for (VLTaskInfo *root : tasks) {
        if (state.value(root->id) != 0)
            continue;
        QList<std::pair<VLTaskInfo *, int>> stack{{root, 0}};
        state.insert(root->id, 1);
        while (!stack.isEmpty()) {
            auto &top = stack.last();
            VLTaskInfo *task = top.first;
            if (top.second >= task->dependIds.size()) {
                state.insert(task->id, 2);
                stack.removeLast();
                continue;
            }
            VLTaskInfo *succ = byId.value(task->dependIds.at(top.second));
            const char seen = state.value(succ->id);
            if (seen == 1) {
                // The next link slides into this position, so the index stays. In the loop 1 to 2
                // to 3 to 1, the link from 3 to 1 goes, from both ends, and counts once.
                task->dependIds.removeAt(top.second);
                succ->dependOnIds.removeOne(task->id);
                ++dropped;
                continue;
            }
            // Advanced before the push, because append() may move the stack's elements and leave
            // top dangling.
            ++top.second;
            if (seen == 0) {
                state.insert(succ->id, 1);
                stack.append({succ, 0});
            }
        }
    }
    return dropped;
}

int repairNumbers(VLDocument &doc)
{
    int mended = finiteOr(doc.baselineCost, 0.0);
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        for (double *v : {&task->cost, &task->work, &task->remainingCost, &task->countWidth, &task->firstWidth})
            mended += finiteOr(*v, 0.0);
        mended += finiteOr(task->percent, 0.0);
        // NaN and infinity have already become 0 here, so only a finite value such as 1.7 is
        // clamped, to 1.
        if (task->percent < 0.0 || task->percent > 1.0) {
            task->percent = qBound(0.0, task->percent, 1.0);
            ++mended;
        }
        if (!std::isfinite(task->beginPoint.x()) || !std::isfinite(task->beginPoint.y())
            || !std::isfinite(task->endPoint.x()) || !std::isfinite(task->endPoint.y())) {
            task->beginPoint = task->endPoint = QPointF();
            ++mended;
        }
        for (Resource *r : qAsConst(task->resourceList)) {
            mended += finiteOr(r->units, 1.0) + finiteOr(r->cost, 0.0) + finiteOr(r->overtimeCost, 0.0)
                      + finiteOr(r->costPer, 0.0);
        }
    }
    for (ResourceInfo *info : qAsConst(doc.resourceInfoData->resourceInfoList)) {
        mended += finiteOr(info->maxUnits, 1.0) + finiteOr(info->cost, 0.0) + finiteOr(info->overtimeCost, 0.0)
                  + finiteOr(info->costPer, 0.0) + finiteOr(info->totalCost, 0.0) + finiteOr(info->totalWork, 0.0);
    }
    return mended;
}

int repairRowHeights(VLDocument &doc)
{
    int mended = 0;
    for (double &height : doc.rowColumnData->rowHeightList) {
        // The finite test is needed for NaN, which compares false with everything and would pass
        // the second one.
        if (!std::isfinite(height) || height <= 0.0) {
            height = RowColumnData::kDefaultRowHeight;
            ++mended;
        }
    }
    const int before = doc.rowColumnData->rowHeightList.size();
    doc.rowColumnData->fitRowHeightsToTasks();
    return mended + (before != doc.rowColumnData->rowHeightList.size() ? 1 : 0);
}

} // namespace

int VLTaskGraphRepair::repair(VLDocument &doc)
{
    TaskMap byId;
    byId.reserve(doc.taskInfoList.size());
    int mended = repairIds(doc.taskInfoList, byId);
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        mended += filterIds(task->childIds, task->id, byId) + filterIds(task->dependIds, task->id, byId)
                  + filterIds(task->dependOnIds, task->id, byId);
    }
    mended += repairParents(doc.taskInfoList, byId);
    mended += repairOutline(doc);
    // Must come before breakLinkLoops(), which follows dependIds only and would miss a loop
    // through a link recorded just in dependOnIds.
    mended += mirrorLinks(doc.taskInfoList, byId);
    mended += breakLinkLoops(doc.taskInfoList, byId);
    mended += repairNumbers(doc);
    // Stays behind repairOutline(), which moves heights with their tasks only while the original
    // count still matches.
    mended += repairRowHeights(doc);
    return mended;
}
