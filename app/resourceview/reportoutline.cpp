/*
 * Works out once, at construction, what lies below the parent tasks of a document: whether a
 * descendant has a resource and, on request, which resources the leaf tasks use and for how many
 * hours. Parents are folded from the bottom up, so a task merges its children's finished results
 * instead of walking the subtree again. The query methods are lookups, and later changes to the
 * document do not show in them.
 */
#include "reportoutline.h"

#include "resource.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QSet>
#include <QVector>

ReportOutline::ReportOutline(VLDocument *document, bool withLeafAssignments)
    : m_document(document), m_withLeafAssignments(withLeafAssignments)
{
    if (!document)
        return;
    for (VLTaskInfo *task : qAsConst(document->taskInfoList)) {
        // When ids repeat, the first task in the list keeps the id.
        if (task && !m_byId.contains(task->id))
            m_byId.insert(task->id, task);
    }
    for (VLTaskInfo *task : qAsConst(document->taskInfoList)) {
        if (task && task->isParent() && m_folds.value(task).state == 0)
            walkFrom(task);
    }
}

bool ReportOutline::hasAssignedDescendant(const VLTaskInfo *task) const
{
    // A task without a fold, such as a leaf, reads a default Fold here, and nothing is inserted.
    return m_folds.value(task).assignedBelow;
}

QList<Resource *> ReportOutline::leafAssignments(const VLTaskInfo *task) const
{
    return m_folds.value(task).leafAssignments;
}

double ReportOutline::leafHours(const VLTaskInfo *task, const QString &name) const
{
    return m_folds.value(task).leafHours.value(name, 0.0);
}

void ReportOutline::walkFrom(VLTaskInfo *root)
{
    // An explicit stack: outlines of any depth, no recursion.
    struct Step
    {
        VLTaskInfo *task;
        int next;
    };
    QVector<Step> stack;
    stack.append({root, 0});
    // State 0 is unseen, 1 is on the stack, 2 is finished. Marking before the children are visited
    // makes a cycle of ids end instead of looping.
    m_folds[root].state = 1;
    while (!stack.isEmpty()) {
        Step &top = stack.last();
        if (top.next < top.task->childIds.size()) {
            // The position advances before the append below, which may move the stack's storage
            // and leave top dangling.
            VLTaskInfo *child = m_byId.value(top.task->childIds.at(top.next++));
            if (!child || !child->isParent() || m_folds.value(child).state != 0)
                continue;
            m_folds[child].state = 1;
            stack.append({child, 0});
            continue;
        }
        VLTaskInfo *done = top.task;
        stack.removeLast();
        finish(done);
    }
}

void ReportOutline::finish(VLTaskInfo *task)
{
    Fold fold;
    fold.state = 2;
    QSet<QString> names;
    // Resources are told apart by name; the first one met stands for its name.
    const auto take = [&](Resource *r) {
        if (r && !names.contains(r->name)) {
            names.insert(r->name);
            fold.leafAssignments.append(r);
        }
    };
    for (unsigned int id : qAsConst(task->childIds)) {
        const VLTaskInfo *child = m_byId.value(id);
        // A task listed as its own child is skipped.
        if (!child || child == task)
            continue;
        const Fold below = m_folds.value(child);
        fold.assignedBelow = fold.assignedBelow || child->isHaveResource() || below.assignedBelow;
        if (!m_withLeafAssignments)
            continue;
        if (!child->isParent()) {
            for (Resource *r : child->resourceList) {
                take(r);
                if (r)
                    fold.leafHours[r->name] += child->assignmentHours(m_document, r);
            }
        } else {
            for (Resource *r : below.leafAssignments)
                take(r);
            // Hours add up per name: 3 from one child and 5 from another give 8, with one entry in
            // the resource list.
            for (auto it = below.leafHours.cbegin(); it != below.leafHours.cend(); ++it)
                fold.leafHours[it.key()] += it.value();
        }
    }
    m_folds[task] = fold;
}
