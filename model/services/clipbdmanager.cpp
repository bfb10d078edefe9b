/*
 * Copies and cuts task rows by way of an XML payload on the system clipboard. A row selection is
 * first reduced to its topmost tasks, then widened to their descendants, and the resulting id list
 * drives both the payload and the deletion. Cut runs the copy first, then unlinks the chosen tasks
 * from those that stay, deletes them, and finally lets the task collection update itself. The
 * members taskIds and cutDocument keep the selection and its source document between calls.
 */
#include "clipbdmanager.h"

#include "resource.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vlrowindex.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlwalltime.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>

namespace {
// Each descendant once, depth first in child order; a damaged outline cannot loop.
void appendDescendants(const QHash<unsigned int, VLTaskInfo *> &byId, const VLTaskInfo *task,
                       QList<unsigned int> &out, QSet<unsigned int> &seen)
{
    for (unsigned int childId : task->childIds) {
        const VLTaskInfo *child = byId.value(childId);
        if (!child || seen.contains(childId))
            continue;
        seen.insert(childId);
        out.append(childId);
        appendDescendants(byId, child, out, seen);
    }
}

// Climbs the parentId links until it meets a selected task. Id 0 or a parent that is not in the
// map ends the climb, and the seen set stops a ring such as 4, 7, 4.
bool hasSelectedAncestor(const QHash<unsigned int, VLTaskInfo *> &byId, const VLTaskInfo *task,
                         const QSet<unsigned int> &selected)
{
    QSet<unsigned int> seen;
    for (unsigned int id = task->parentId; id != 0 && !seen.contains(id);) {
        if (selected.contains(id))
            return true;
        seen.insert(id);
        const VLTaskInfo *parent = byId.value(id);
        id = parent ? parent->parentId : 0;
    }
    return false;
}
} // namespace

ClipbdManager::ClipbdManager() = default;

ClipbdManager::~ClipbdManager() = default;

const QString &ClipbdManager::mimeType()
{
    static const QString type = QStringLiteral("application/velmora-xml");
    return type;
}

// The map holds plain pointers into the task list, so it goes stale once removeCutTasks has run;
// callers build a new one for each operation.
QHash<unsigned int, VLTaskInfo *> ClipbdManager::tasksById() const
{
    QHash<unsigned int, VLTaskInfo *> byId;
    byId.reserve(document->taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(document->taskInfoList))
        byId.insert(task->id, task);
    return byId;
}

// Keeps the selected tasks that have no selected ancestor, in the order of the rows. With summary
// 5, its child 6 and an unrelated task 9 selected, taskIds becomes 5, 9; with 6 alone it becomes
// 6.
void ClipbdManager::topTaskListByMultiRow(QList<int> &rows)
{
    if (!document || rows.isEmpty())
        return;
    taskIds.clear();
    // The selection is looked up through the row index: the enabled state of the commands is
    // worked out after every click, and must not cost a pass over a large plan.
    const VLRowIndex &index = document->rowIndex();
    QList<VLTaskInfo *> picked;
    QSet<unsigned int> selected;
    for (int row : qAsConst(rows)) {
        if (VLTaskInfo *task = document->getTaskInfoAt(index.posOfRow(row))) {
            picked.append(task);
            selected.insert(task->id);
        }
    }
    // A single task has no other selected task above it.
    const QHash<unsigned int, VLTaskInfo *> byId = selected.size() > 1 ? tasksById() : QHash<unsigned int, VLTaskInfo *>();
    QSet<unsigned int> tops;
    for (VLTaskInfo *task : qAsConst(picked)) {
        // The test on tops catches two rows that lead to the same task.
        if ((selected.size() > 1 && hasSelectedAncestor(byId, task, selected)) || tops.contains(task->id))
            continue;
        tops.insert(task->id);
        taskIds.append(task->id);
    }
}

bool ClipbdManager::isTopTask(VLTaskInfo *task) const
{
    // Answers from the taskIds left by the last selection, so topTaskListByMultiRow has to run
    // first.
    return task && taskIds.contains(task->id);
}

// Appends to ids each top task followed by its descendants, so a parent comes before its children.
// An empty result means that there was nothing to copy.
QByteArray ClipbdManager::buildPayload(QList<unsigned int> &ids, QList<int> &rows)
{
    if (!document || rows.isEmpty() || !document->taskCollection || !document->rowColumnData)
        return QByteArray();
    taskIds.clear();
    cutDocument = document;
    QDomDocument dom;
    QDomElement root = dom.createElement(QStringLiteral("Clipboard"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.4"));
    // Zone-free times: another instance of the program may paste them in another zone.
    root.setAttribute(VLWallTime::attributeName(), VLWallTime::attributeValue());
    dom.appendChild(root);
    QDomElement taskList = dom.createElement(QStringLiteral("TaskList"));
    root.appendChild(taskList);

    topTaskListByMultiRow(rows);
    const QHash<unsigned int, VLTaskInfo *> byId = tasksById();
    QSet<unsigned int> seen;
    for (unsigned int topId : qAsConst(taskIds)) {
        // A top task may already have been reached as a descendant of an earlier one if childIds
        // and parentId disagree.
        if (seen.contains(topId))
            continue;
        seen.insert(topId);
        ids.append(topId);
        appendDescendants(byId, byId.value(topId), ids, seen);
    }

    // Built once, so that finding the height of each task needs no search through the list.
    QHash<unsigned int, int> posOfId;
    for (int pos = 0; pos < document->taskInfoList.size(); ++pos)
        posOfId.insert(document->taskInfoList.at(pos)->id, pos);
    QStringList heights;
    for (unsigned int id : qAsConst(ids)) {
        byId.value(id)->saveTo(taskList, VLWallTime::kFlag);
        const double height = document->rowColumnData->getRowHeightByPos(posOfId.value(id, -1), false);
        // Heights follow the order of the tasks in TaskList, so the nth number belongs to the nth
        // task: 30 and 45.5 are written as 30;45.5.
        heights.append(QString::number(height, 'g', 6));
    }
    QDomElement heightList = dom.createElement(QStringLiteral("RowHeightList"));
    heightList.setAttribute(QStringLiteral("RowHeight"), heights.join(QLatin1Char(';')));
    root.appendChild(heightList);
    QDomElement rowColumn = dom.createElement(QStringLiteral("RowColumn"));
    document->rowColumnData->save(rowColumn);
    root.appendChild(rowColumn);
    return dom.toByteArray(1);
}

bool ClipbdManager::getCopyIDList(QList<unsigned int> &ids, QList<int> &rows)
{
    const QByteArray payload = buildPayload(ids, rows);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Returns before the clipboard is touched, so its earlier content survives a copy that yields
    // nothing.
    if (payload.isEmpty() || !clipboard)
        return false;
    auto *data = new QMimeData;
    data->setData(mimeType(), payload);
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    clipboard->setMimeData(data, QClipboard::Clipboard);
    return true;
}

void ClipbdManager::copy(QList<int> &rows)
{
    QList<unsigned int> ids;
    getCopyIDList(ids, rows);
}

void ClipbdManager::cut(QList<int> &rows)
{
    if (!document || rows.isEmpty() || !document->taskCollection)
        return;
    cutDocument = document;
    QList<unsigned int> cutIds;
    // Nothing is deleted unless the payload has been handed to the clipboard; otherwise the cut
    // tasks would be lost.
    if (!getCopyIDList(cutIds, rows))
        return;
    // Has to come before removeCutTasks, because it reads the links of the cut tasks, which are
    // freed there.
    detachFromOutside(cutIds);
    removeCutTasks(cutIds);
    document->taskCollection->updateOptionTaskTime();
    document->taskCollection->updateRageAndTaskPoint();
}

// Links and child entries that lead out of the cut set would point at deleted tasks.
void ClipbdManager::detachFromOutside(const QList<unsigned int> &cutIds)
{
    const QHash<unsigned int, VLTaskInfo *> byId = tasksById();
    const QSet<unsigned int> cutSet(cutIds.begin(), cutIds.end());
    QSet<VLTaskInfo *> keptParents;
    for (unsigned int id : cutIds) {
        VLTaskInfo *task = byId.value(id);
        if (!task)
            continue;
        if (task->parentId != 0 && !cutSet.contains(task->parentId)) {
            if (VLTaskInfo *parent = byId.value(task->parentId))
                keptParents.insert(parent);
        }
        // Walks a copy, so that removals from the task's own list cannot disturb the loop. A link
        // is stored at both ends: if 3 is cut and its successor 8 stays, 3 drops 8 from dependIds
        // and 8 drops 3 from dependOnIds. Links between two cut tasks are left alone, since both
        // ends go.
        for (unsigned int successor : QList<unsigned int>(task->dependIds)) {
            if (cutSet.contains(successor))
                continue;
            task->removeDependIDByID(successor);
            if (VLTaskInfo *other = byId.value(successor))
                other->removeDependOnIDByID(id);
        }
        for (unsigned int predecessor : QList<unsigned int>(task->dependOnIds)) {
            if (cutSet.contains(predecessor))
                continue;
            task->removeDependOnIDByID(predecessor);
            if (VLTaskInfo *other = byId.value(predecessor))
                other->removeDependIDByID(id);
        }
    }
    // One pass per parent, so cutting many children of one summary stays linear.
    for (VLTaskInfo *parent : qAsConst(keptParents)) {
        QList<unsigned int> kept;
        for (unsigned int childId : qAsConst(parent->childIds)) {
            if (!cutSet.contains(childId))
                kept.append(childId);
        }
        // The remaining children keep their order: 4, 5, 6 with 5 cut becomes 4, 6.
        parent->childIds = kept;
    }
}

// One pass over the list, so cutting many rows of a large plan stays linear.
void ClipbdManager::removeCutTasks(const QList<unsigned int> &cutIds)
{
    const QSet<unsigned int> cutSet(cutIds.begin(), cutIds.end());
    // A reference to the document's own list, whose entries match taskInfoList by position. Both
    // lists are filtered in the same loop to keep them aligned: heights 30, 40, 50 with the second
    // task cut become 30, 50.
    QList<double> &heights = document->rowColumnData->rowHeightList;
    QList<VLTaskInfo *> keptTasks;
    QList<double> keptHeights;
    QSet<unsigned int> formerParents;
    for (int pos = 0; pos < document->taskInfoList.size(); ++pos) {
        VLTaskInfo *task = document->taskInfoList.at(pos);
        const bool isCut = cutSet.contains(task->id);
        if (!isCut) {
            keptTasks.append(task);
            // The height list may be shorter than the task list; tasks beyond its end get no
            // entry.
            if (pos < heights.size())
                keptHeights.append(heights.at(pos));
            continue;
        }
        // Read before the delete below, as the task is gone afterwards.
        if (task->parentId != 0)
            formerParents.insert(task->parentId);
        task->clearResources();
        delete task;
    }
    // Until this assignment the document's list still holds pointers to the deleted tasks, so
    // nothing may look up tasks during the loop. The row index is dropped next because the
    // positions have shifted.
    document->taskInfoList = keptTasks;
    heights = keptHeights;
    document->invalidateRowIndex();
    // A parent left without children is no longer a summary task.
    for (VLTaskInfo *task : qAsConst(document->taskInfoList)) {
        // Relies on detachFromOutside having taken the cut ids out of childIds. A parent that was
        // cut as well is no longer in the list and is not visited.
        if (formerParents.contains(task->id) && task->childIds.isEmpty())
            task->font.setWeight(QFont::Normal);
    }
}
