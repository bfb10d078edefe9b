/*
 * Cleans a document's dependency links in place, working on two mirrored id lists per task:
 * successors in dependIds and predecessors in dependOnIds. The first pass judges each successor
 * entry, the second removes predecessor entries that no successor entry matches, and a depth-first
 * walk then cuts loops. The order matters: the walk dereferences each successor without a null
 * check, relying on the first pass having removed ids that name no task.
 */
#include "vllinksanitizer.h"

#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace {

using TaskIndex = QHash<unsigned int, VLTaskInfo *>;

// True when `inner` lies inside `outer`'s subtree; bounded by the task count.
bool isInside(const TaskIndex &index, const VLTaskInfo *inner, unsigned int outer)
{
    const VLTaskInfo *walk = inner;
    // The step limit ends the climb even if parent ids form a loop.
    for (int steps = 0; walk && walk->parentId != 0 && steps < index.size(); ++steps) {
        if (walk->parentId == outer)
            return true;
        walk = index.value(walk->parentId);
    }
    return false;
}

enum class Verdict { Keep, DropThisHalf, DropBoth };

Verdict judge(const TaskIndex &index, const VLTaskInfo *from, unsigned int toId, const QSet<unsigned int> &seen)
{
    const VLTaskInfo *to = index.value(toId);
    // A repeated link loses only its extra successor entry, because the predecessor entry still
    // serves the one kept.
    if (!to || to == from || seen.contains(toId) || !to->dependOnIds.contains(from->id))
        return Verdict::DropThisHalf;
    if (isInside(index, to, from->id) || isInside(index, from, to->id))
        return Verdict::DropBoth;
    return Verdict::Keep;
}

// Drops the successor links that come back to a task on the current path.
int breakCycles(const QVector<VLTaskInfo *> &tasks, const TaskIndex &index)
{
    QHash<unsigned int, char> state; // absent: new, 1 on the path, 2 done
    int dropped = 0;
    for (VLTaskInfo *root : tasks) {
        if (state.contains(root->id))
            continue;
        QVector<QPair<VLTaskInfo *, int>> stack{{root, 0}};
        state.insert(root->id, 1);
        while (!stack.isEmpty()) {
            auto &top = stack.last();
            VLTaskInfo *task = top.first;
            if (top.second >= task->dependIds.size()) {
                state[task->id] = 2;
                stack.removeLast();
                continue;
            }
            VLTaskInfo *next = index.value(task->dependIds.at(top.second));
            // With links 1→2→3→1, the walk from 1 has all three on the path when 3 points back to
            // 1, so only 3→1 is cut.
            if (state.value(next->id) == 1) {
                next->dependOnIds.removeOne(task->id);
                task->dependIds.removeAt(top.second);
                ++dropped;
                // The position stays put, since the removal moved the next link into it.
                continue;
            }
            // Advance before the append below, which may reallocate the stack and leave top
            // dangling.
            ++top.second;
            if (!state.contains(next->id)) {
                state.insert(next->id, 1);
                stack.append({next, 0});
            }
        }
    }
    return dropped;
}

} // namespace

int VLLinkSanitizer::removeRefusedLinks(VLDocument *doc)
{
    if (!doc)
        return 0;
    TaskIndex index;
    index.reserve(doc->taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList))
        index.insert(task->id, task);
    int dropped = 0;
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        QSet<unsigned int> seen;
        for (int i = 0; i < task->dependIds.size();) {
            const unsigned int toId = task->dependIds.at(i);
            const Verdict verdict = judge(index, task, toId, seen);
            if (verdict == Verdict::Keep) {
                seen.insert(toId);
                ++i;
                continue;
            }
            if (verdict == Verdict::DropBoth)
                index.value(toId)->dependOnIds.removeOne(task->id);
            task->dependIds.removeAt(i);
            ++dropped;
        }
    }
    // Predecessor entries without their successor half.
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        // Going backwards keeps removals from shifting entries still to be checked; these removals
        // are not counted in the result.
        for (int i = task->dependOnIds.size() - 1; i >= 0; --i) {
            const VLTaskInfo *from = index.value(task->dependOnIds.at(i));
            if (!from || !from->dependIds.contains(task->id))
                task->dependOnIds.removeAt(i);
        }
    }
    return dropped + breakCycles(QVector<VLTaskInfo *>(doc->taskInfoList.begin(), doc->taskInfoList.end()), index);
}
