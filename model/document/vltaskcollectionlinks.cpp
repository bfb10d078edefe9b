/*
 * Walks the task tree up and down, searches along successor links, and adds or removes links. A
 * new link is refused when that search finds its predecessor already downstream of its successor,
 * counting the subtasks and summaries around both. A link is stored twice, in the predecessor's
 * dependIds and the successor's dependOnIds, so adding or removing one writes both lists. No dates
 * change here, and adding a link does not push the successor.
 */
#include "vltaskcollection.h"
#include "vltaskcollectionengine_p.h"

#include "vldocument.h"
#include "vlrollupsupport.h"
#include "vltaskinfo.h"

#include <QVector>

namespace {
// Walks from task along the links in walk and removes every link to summary, in both
// directions; back is the list on the other side of such a link.
template <typename Lookup>
void dropLinksToSummary(VLTaskInfo *task, VLTaskInfo *summary, QList<unsigned int> VLTaskInfo::*walk,
                        QList<unsigned int> VLTaskInfo::*back, Lookup taskById)
{
    QSet<VLTaskInfo *> seen;
    QVector<VLTaskInfo *> stack{task};
    while (!stack.isEmpty()) {
        VLTaskInfo *current = stack.takeLast();
        if (seen.contains(current))
            continue;
        seen.insert(current);
        // The id goes before the list is walked, so the walk does not continue through the summary
        // by that link. With summary 9 and a walk list of 4 and 9, 9 is removed, this task's id
        // leaves the summary's back list, and the walk goes on to 4 alone.
        if ((current->*walk).removeAll(summary->id) > 0)
            (summary->*back).removeAll(current->id);
        for (unsigned int id : qAsConst(current->*walk)) {
            if (VLTaskInfo *next = taskById(id))
                stack.append(next);
        }
    }
}
} // namespace

VLTaskInfo *VLTaskCollection::taskById(unsigned int id) const
{
    return VLRollupSupport::taskById(document, id);
}

// Climbs parentId, so the result runs from the nearest summary to the outermost, without the task
// itself; an id that finds no task ends it early. The order matters: ancestorsBelowCommon cuts the
// list at an index, and updateTaskInfoParentTime derives inner summaries first.
QList<VLTaskInfo *> VLTaskCollection::ancestorsOf(VLTaskInfo *task) const
{
    QList<VLTaskInfo *> result;
    if (!document || !task)
        return result;
    // A parent loop from a damaged file ends after as many steps as there are tasks.
    const int limit = document->taskInfoList.size();
    VLTaskInfo *current = task;
    while (current->parentId != 0 && result.size() < limit) {
        VLTaskInfo *parent = taskById(current->parentId);
        if (!parent)
            break;
        result.append(parent);
        current = parent;
    }
    return result;
}

bool VLTaskCollection::isAncestorOf(VLTaskInfo *ancestor, VLTaskInfo *task) const
{
    if (!ancestor || !task)
        return false;
    const QList<VLTaskInfo *> up = ancestorsOf(task);
    return up.contains(ancestor);
}

void VLTaskCollection::parentIDListByTask(VLTaskInfo *task, QList<VLTaskInfo *> &list) const
{
    list.clear();
    list = ancestorsOf(task);
}

// Appends the ids below the task, each summary before its own subtasks: with children 2 and 3, and
// 4 under 2, the list gains 2, 4, 3. The list is not cleared, so a caller reusing one must clear
// it first.
void VLTaskCollection::subIDListByTask(VLTaskInfo *task, QList<unsigned int> &list) const
{
    if (!document || !task)
        return;
    Batch batch(this);
    struct Frame { VLTaskInfo *task; int next; };
    QVector<Frame> stack{{task, 0}};
    QSet<VLTaskInfo *> seen{task};
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        if (top.next >= top.task->childIds.size()) {
            stack.removeLast();
            continue;
        }
        // The frame is advanced and the child fetched before the append below, which may move the
        // frames and leave top dangling.
        VLTaskInfo *child = taskById(top.task->childIds.at(top.next++));
        if (!child || seen.contains(child))
            continue;
        seen.insert(child);
        list.append(child->id);
        stack.append({child, 0});
    }
}

// Neither task counts as its own ancestor, so when b holds a, the answer lies above b. Null when
// they share no summary.
VLTaskInfo *VLTaskCollection::sameParentTask(VLTaskInfo *a, VLTaskInfo *b) const
{
    if (!document || !a || !b)
        return nullptr;
    const QList<VLTaskInfo *> up = ancestorsOf(b);
    const QSet<VLTaskInfo *> others(up.cbegin(), up.cend());
    for (VLTaskInfo *ancestor : ancestorsOf(a)) {
        if (others.contains(ancestor))
            return ancestor;
    }
    return nullptr;
}

QList<VLTaskInfo *> VLTaskCollection::ancestorsBelowCommon(VLTaskInfo *task, VLTaskInfo *other) const
{
    QList<VLTaskInfo *> up = ancestorsOf(task);
    // Without a common summary this looks for null, which the list never holds, so the index is -1
    // and the whole chain stays.
    const int common = up.indexOf(sameParentTask(task, other));
    if (common >= 0)
        up.erase(up.begin() + common, up.end());
    return up;
}

bool VLTaskCollection::taskEqualDependTask(VLTaskInfo *t, VLTaskInfo *i) const
{
    if (!document || !t || !i)
        return false;
    return reachesFrom(t, {i});
}

// Whether target lies downstream of any source: along successor links, where a link into a
// task also reaches its subtasks and the summaries holding it below the two tasks' nearest
// common summary. Each task is expanded once, so loops and diamonds cost one visit.
bool VLTaskCollection::reachesFrom(VLTaskInfo *target, const QList<VLTaskInfo *> &sources) const
{
    Batch batch(this);
    QSet<VLTaskInfo *> seen;
    QVector<VLTaskInfo *> stack;
    auto visit = [&](VLTaskInfo *task) {
        if (task && !seen.contains(task)) {
            seen.insert(task);
            stack.append(task);
        }
    };
    for (VLTaskInfo *source : sources)
        visit(source);
    QList<unsigned int> below;
    while (!stack.isEmpty()) {
        VLTaskInfo *from = stack.takeLast();
        // A link into a summary holding the target reaches the target too. The common summary and
        // those above it are left out because they also hold the task the link comes from.
        const QList<VLTaskInfo *> targetBelow = ancestorsBelowCommon(target, from);
        for (unsigned int sid : qAsConst(from->dependIds)) {
            if (sid == target->id)
                return true;
            for (VLTaskInfo *ancestor : targetBelow) {
                if (ancestor->id == sid)
                    return true;
            }
            VLTaskInfo *suc = taskById(sid);
            if (!suc)
                continue;
            // The link lands inside the target, which counts as reaching it since a summary's
            // dates follow its subtasks.
            if (isAncestorOf(target, suc))
                return true;
            for (VLTaskInfo *ancestor : ancestorsBelowCommon(suc, from))
                visit(ancestor);
            visit(suc);
            below.clear();
            subIDListByTask(suc, below);
            for (unsigned int id : qAsConst(below))
                visit(taskById(id));
        }
    }
    return false;
}

// Keeps ids sorted by row: beside rows at y 10 and 50, a task at 30 goes to index 1. One with an
// equal y goes after it, and listed ids without a task are passed over.
void VLTaskCollection::insertInRowOrder(QList<unsigned int> &ids, unsigned int id) const
{
    VLTaskInfo *added = taskById(id);
    const double y = added ? added->beginPoint.y() : 0;
    for (int i = 0; i < ids.size(); ++i) {
        VLTaskInfo *listed = taskById(ids.at(i));
        if (listed && listed->beginPoint.y() > y) {
            ids.insert(i, id);
            return;
        }
    }
    ids.append(id);
}

bool VLTaskCollection::canDependTask(VLTaskInfo *pre, VLTaskInfo *suc) const
{
    if (!document || !pre || !suc || pre->id == suc->id)
        return false;
    if (pre->dependIds.contains(suc->id))
        return false;
    Batch batch(this);
    // A loop would close if pre is already downstream of suc, of a subtask of suc, or of a
    // summary holding suc below the two tasks' nearest common summary.
    QList<VLTaskInfo *> sources = ancestorsBelowCommon(suc, pre);
    QList<unsigned int> below;
    subIDListByTask(suc, below);
    for (unsigned int id : qAsConst(below)) {
        if (VLTaskInfo *task = taskById(id))
            sources.append(task);
    }
    sources.append(suc);
    if (reachesFrom(pre, sources))
        return false;
    // A summary and its own subtasks are never linked.
    return !isAncestorOf(suc, pre) && !isAncestorOf(pre, suc);
}

bool VLTaskCollection::taskDependTask(VLTaskInfo *pre, VLTaskInfo *suc)
{
    Batch batch(this);
    if (!canDependTask(pre, suc))
        return false;
    insertInRowOrder(pre->dependIds, suc->id);
    // canDependTask looks for an existing link in the predecessor's list alone, so this side is
    // checked here to avoid a doubled id.
    if (!suc->dependOnIds.contains(pre->id))
        insertInRowOrder(suc->dependOnIds, pre->id);
    return true;
}

void VLTaskCollection::deleteDependOrDependOnID(VLTaskInfo *summary)
{
    if (!document || !summary)
        return;
    Batch batch(this);
    QList<unsigned int> below;
    subIDListByTask(summary, below);
    // Removing links leaves childIds alone, so the ids gathered beforehand stay valid; both calls
    // return at once on a null task.
    for (unsigned int id : qAsConst(below)) {
        VLTaskInfo *task = taskById(id);
        deleteDependIDFromParent(task, summary);
        deleteDependOnIDFromParent(task, summary);
    }
}

// Reaches beyond the task's own list: links to the summary are also dropped from its successors,
// their successors and so on.
void VLTaskCollection::deleteDependIDFromParent(VLTaskInfo *task, VLTaskInfo *summary)
{
    if (!document || !task || !summary)
        return;
    Batch batch(this);
    dropLinksToSummary(task, summary, &VLTaskInfo::dependIds, &VLTaskInfo::dependOnIds,
                       [this](unsigned int id) { return taskById(id); });
}

void VLTaskCollection::deleteDependOnIDFromParent(VLTaskInfo *task, VLTaskInfo *summary)
{
    if (!document || !task || !summary)
        return;
    Batch batch(this);
    dropLinksToSummary(task, summary, &VLTaskInfo::dependOnIds, &VLTaskInfo::dependIds,
                       [this](unsigned int id) { return taskById(id); });
}

void VLTaskCollection::clearDependOrDependOnActive()
{
    if (!document || !activeTask)
        return;
    Batch batch(this);
    for (unsigned int id : qAsConst(activeTask->dependIds)) {
        if (VLTaskInfo *task = taskById(id))
            task->isActive = false;
    }
    for (unsigned int id : qAsConst(activeTask->dependOnIds)) {
        if (VLTaskInfo *task = taskById(id))
            task->isActive = false;
    }
}
