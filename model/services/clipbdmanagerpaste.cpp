/*
 * Turns a clipboard XML payload into tasks and puts them in the open document. The work has two
 * halves: readPayload and makePlan fill a Payload and a PastePlan without touching the document,
 * and each can refuse; after that pastePayload changes the document with no further refusal. The
 * changing half runs in a fixed order: columns, renumber, insertBlock, rollUpTops,
 * makeNamesUnique. The helpers refer to tasks by their index in the payload, which stays the same
 * while ids are being replaced.
 */
#include "clipbdmanager.h"

#include "quarkmanager.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlwalltime.h"
#include "xmlparser.h"

#include <QClipboard>
#include <QDomDocument>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMimeData>
#include <QSet>

#include <cmath>

Q_LOGGING_CATEGORY(lcClipboard, "velmora.services.clipboard", QtWarningMsg)

namespace {
// Heights above this limit are replaced by the default row height in readHeights.
constexpr double kMaxRowHeight = 10000.0;

// What a payload holds once read; owns its tasks until they pass to the document.
struct Payload
{
    // Runs on every way out of pastePayload. After a refusal the lists are still full and are
    // freed here; after a successful paste both have been emptied first, so nothing the document
    // holds is deleted. Pass a Payload by reference, since a copy would delete the same pointers
    // again.
    ~Payload()
    {
        for (VLTaskInfo *task : qAsConst(tasks)) {
            task->clearResources();
            delete task;
        }
        // Columns not handed to the document, as when the paste is refused.
        qDeleteAll(columns);
    }
    QList<VLTaskInfo *> tasks;
    // Matched to tasks by payload index. It may be shorter than tasks, in which case insertBlock
    // uses the default height for the rest.
    QList<double> heights;
    QList<RowColumnData::ColumnData *> columns;
    bool hasColumns = false;
};

// The pasted block in outline order with the old -> new id map.
struct PastePlan
{
    QList<int> order;                        // payload indexes, each top followed by its subtree
    QHash<unsigned int, int> indexOfOldId;   // old id -> payload index
    // Filled as the last step of makePlan, so it is complete only when makePlan has returned true.
    QHash<unsigned int, unsigned int> newIdOf;
    QSet<int> tops;
};

// Clears the list as well as deleting its items, so the Payload destructor cannot delete them a
// second time.
void freeColumns(QList<RowColumnData::ColumnData *> &columns)
{
    qDeleteAll(columns);
    columns.clear();
}

// Takes each child element as a task, whatever its tag. The limit is checked before the task is
// allocated, and tasks read before a refusal stay in the payload, whose destructor frees them.
bool readTaskList(const QDomElement &list, Payload &payload, unsigned int flags)
{
    int count = 0;
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (++count > ClipbdManager::kMaxPasteTasks) {
            qCWarning(lcClipboard) << "refused paste: more than" << ClipbdManager::kMaxPasteTasks << "tasks";
            return false;
        }
        auto *task = new VLTaskInfo;
        task->parse(e, flags);
        payload.tasks.append(task);
    }
    return true;
}

void readHeights(const QDomElement &element, Payload &payload)
{
    const QString text = element.attribute(QStringLiteral("RowHeight"));
    payload.heights.clear();
    if (text.isEmpty())
        return;
    // A bad entry becomes the default height and is not skipped, because position ties a height to
    // its task. For example "30;abc;-5" gives 30, default, default.
    for (const QString &part : text.split(QLatin1Char(';'))) {
        bool ok = false;
        const double height = part.toDouble(&ok);
        const bool sane = ok && std::isfinite(height) && height > 0 && height <= kMaxRowHeight;
        payload.heights.append(sane ? height : RowColumnData::kDefaultRowHeight);
    }
}

// Columns are taken only when every one names a known grid column.
void readColumns(const QDomElement &rowColumn, Payload &payload)
{
    RowColumnData scratch(nullptr);
    scratch.parse(rowColumn, true);
    bool known = !scratch.columnDataList.isEmpty();
    for (const RowColumnData::ColumnData *column : qAsConst(scratch.columnDataList))
        known = known && column->kind >= 0;
    // A second column element in the payload replaces the first, so columns kept earlier are freed
    // before the new ones are taken.
    freeColumns(payload.columns);
    payload.hasColumns = known;
    if (known) {
        payload.columns = scratch.columnDataList;
        // The pointers now belong to the payload; emptying the scratch list leaves them with one
        // owner.
        scratch.columnDataList.clear();
    }
}

bool readPayload(const QByteArray &bytes, Payload &payload)
{
    QDomDocument dom;
    if (!XmlParser::parseBytes(bytes, dom)) {
        qCWarning(lcClipboard) << "refused paste: the clipboard data is not XML";
        return false;
    }
    const QDomElement root = dom.documentElement();
    if (root.tagName() != QLatin1String("Clipboard")) {
        qCWarning(lcClipboard) << "refused paste: unknown root" << root.tagName();
        return false;
    }
    // Rows copied by an earlier version hold local Unix seconds.
    const unsigned int flags = root.attribute(VLWallTime::attributeName()) == VLWallTime::attributeValue() ? VLWallTime::kFlag : 0u;
    // Elements with other tags are skipped, and the order of the known ones does not matter,
    // because tasks, heights and columns are only brought together later.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        switch (QuarkManager::quarkFromString(e.tagName())) {
        case QkTaskList:
            if (!readTaskList(e, payload, flags))
                return false;
            break;
        case QkRowHeightList:
            readHeights(e, payload);
            break;
        case QkRowColumn:
            readColumns(e, payload);
            break;
        default:
            break;
        }
    }
    return true;
}

// The parent a pasted task keeps: one inside the block, else none (it becomes a top).
int parentIndex(const Payload &payload, const PastePlan &plan, int index)
{
    const unsigned int parentId = payload.tasks.at(index)->parentId;
    return parentId == 0 ? -1 : plan.indexOfOldId.value(parentId, -1);
}

void appendSubtree(const Payload &payload, PastePlan &plan, const QHash<int, QList<int>> &children,
                   int index, QSet<int> &placed)
{
    // Iterative, so a deep outline cannot exhaust the stack.
    QList<int> stack{index};
    while (!stack.isEmpty()) {
        const int current = stack.takeLast();
        if (placed.contains(current))
            continue;
        placed.insert(current);
        plan.order.append(current);
        // Children are pushed last to first so that the first one is popped next. With children B
        // and C the stack holds C, B; B and its whole subtree are placed before C, which gives
        // outline order.
        const QList<int> kids = children.value(current);
        for (int i = kids.size() - 1; i >= 0; --i)
            stack.append(kids.at(i));
    }
    Q_UNUSED(payload)
}

// Children in the parent's child order, then any that claim the parent without being listed.
QHash<int, QList<int>> childIndexes(const Payload &payload, const PastePlan &plan)
{
    QHash<int, QList<int>> children;
    QSet<int> listed;
    for (int i = 0; i < payload.tasks.size(); ++i) {
        for (unsigned int childId : payload.tasks.at(i)->childIds) {
            const int child = plan.indexOfOldId.value(childId, -1);
            // A child is accepted from a list only if its own parentId points back to that parent,
            // so two tasks listing the same child cannot both get it. The listed set drops ids
            // repeated within one list.
            if (child >= 0 && parentIndex(payload, plan, child) == i && !listed.contains(child)) {
                children[i].append(child);
                listed.insert(child);
            }
        }
    }
    // This second pass keeps tasks that name a parent whose list omits them. Without it no top
    // would reach them and the paste would be refused as a cycle.
    for (int i = 0; i < payload.tasks.size(); ++i) {
        const int parent = parentIndex(payload, plan, i);
        if (parent >= 0 && !listed.contains(i))
            children[parent].append(i);
    }
    return children;
}

bool hasLinkLoop(const Payload &payload, const PastePlan &plan);

// Far beyond any real cost or work, far below where sums into the summaries would overflow.
constexpr double kMaxAmount = 1e15;

bool isSaneAmount(double value)
{
    return std::isfinite(value) && std::fabs(value) <= kMaxAmount;
}

// Cost, work and percent go into the sums of rollUpTops, where a single NaN or infinity would
// spread to every summary above the block.
bool hasSaneNumbers(const VLTaskInfo *task)
{
    for (double v : {task->percent, task->cost, task->work, task->remainingCost, task->countWidth, task->firstWidth}) {
        if (!isSaneAmount(v))
            return false;
    }
    for (const Resource *r : task->resourceList) {
        for (double v : {r->units, r->cost, r->overtimeCost, r->costPer}) {
            if (!isSaneAmount(v))
                return false;
        }
    }
    return true;
}

// Checks the payload and lays out the block without changing a task. The id map must be filled
// before childIndexes, parentIndex and hasLinkLoop run, since all of them look tasks up in it.
bool makePlan(const Payload &payload, PastePlan &plan, unsigned int firstNewId)
{
    for (int i = 0; i < payload.tasks.size(); ++i) {
        if (!hasSaneNumbers(payload.tasks.at(i))) {
            qCWarning(lcClipboard) << "refused paste: a number is not finite or out of range";
            return false;
        }
        const unsigned int id = payload.tasks.at(i)->id;
        // Zero means "no parent" in parentId, so it cannot name a task, and a repeated id would
        // leave it open which task a parent or link id refers to.
        if (id == 0 || plan.indexOfOldId.contains(id)) {
            qCWarning(lcClipboard) << "refused paste: missing or repeated task id" << id;
            return false;
        }
        plan.indexOfOldId.insert(id, i);
    }
    const QHash<int, QList<int>> children = childIndexes(payload, plan);
    QSet<int> placed;
    for (int i = 0; i < payload.tasks.size(); ++i) {
        if (parentIndex(payload, plan, i) < 0) {
            plan.tops.insert(i);
            appendSubtree(payload, plan, children, i, placed);
        }
    }
    // Tasks that no top reaches sit on a parent cycle.
    if (plan.order.size() != payload.tasks.size()) {
        qCWarning(lcClipboard) << "refused paste: the tasks' parents form a cycle";
        return false;
    }
    if (hasLinkLoop(payload, plan)) {
        qCWarning(lcClipboard) << "refused paste: the tasks' links form a loop";
        return false;
    }
    // Ids are handed out in outline order without gaps: with firstNewId 51, a top and its two
    // children get 51, 52 and 53.
    unsigned int next = firstNewId;
    for (int index : qAsConst(plan.order))
        plan.newIdOf.insert(payload.tasks.at(index)->id, next++);
    return true;
}

// Successor edges inside the block, from both lists, without repeats or self links.
QHash<int, QList<int>> blockLinks(const Payload &payload, const PastePlan &plan)
{
    QHash<int, QList<int>> successors;
    QSet<QPair<int, int>> seen;
    auto add = [&](int from, int to) {
        if (from < 0 || to < 0 || from == to || seen.contains(qMakePair(from, to)))
            return;
        seen.insert(qMakePair(from, to));
        successors[from].append(to);
    };
    for (int i = 0; i < payload.tasks.size(); ++i) {
        for (unsigned int id : payload.tasks.at(i)->dependIds)
            add(i, plan.indexOfOldId.value(id, -1));
        for (unsigned int id : payload.tasks.at(i)->dependOnIds)
            add(plan.indexOfOldId.value(id, -1), i);
    }
    return successors;
}

// Removes tasks that have no open predecessor, one by one, and counts them. For A to B the count
// reaches 2 of 2; for A to B to A both start with one incoming edge, nothing is ready, and 0 of 2
// reveals the loop. Repeated edges would not upset the count, but blockLinks has already removed
// them.
bool hasLinkLoop(const Payload &payload, const PastePlan &plan)
{
    const QHash<int, QList<int>> successors = blockLinks(payload, plan);
    QVector<int> incoming(payload.tasks.size(), 0);
    for (const QList<int> &targets : successors) {
        for (int to : targets)
            ++incoming[to];
    }
    QList<int> ready;
    for (int i = 0; i < incoming.size(); ++i) {
        if (incoming.at(i) == 0)
            ready.append(i);
    }
    int done = 0;
    while (!ready.isEmpty()) {
        const int i = ready.takeLast();
        ++done;
        for (int to : successors.value(i)) {
            if (--incoming[to] == 0)
                ready.append(to);
        }
    }
    return done != payload.tasks.size();
}

// The defaults describe a paste with no parent at outline level 1, which is what findTarget
// returns when there is no target task.
struct Target
{
    VLTaskInfo *parent = nullptr;
    int childSlot = -1; // place of the target among the parent's children
    int level = 1;
};

// The block's tops become siblings of the target task, in front of it. If the target's parent id
// leads to no task, the tops go in without a parent at level 1.
Target findTarget(VLDocument &doc, VLTaskInfo *targetTask)
{
    Target target;
    if (!targetTask)
        return target;
    target.level = qMax(1, targetTask->level);
    if (targetTask->parentId != 0) {
        target.parent = doc.getTaskInfoByID(targetTask->parentId);
        if (target.parent)
            target.childSlot = target.parent->childIds.indexOf(targetTask->id);
    }
    if (!target.parent)
        target.level = 1;
    return target;
}

// Gives every pasted task its new id, outline place and links within the block.
void renumber(const Payload &payload, const PastePlan &plan, const Target &target)
{
    // Links and children must be worked out before the loop below, because they are looked up by
    // old ids, which the loop overwrites.
    const QHash<int, QList<int>> successors = blockLinks(payload, plan);
    // Only the children that claim the task as parent: a raw list may name others, or the task itself.
    const QHash<int, QList<int>> children = childIndexes(payload, plan);
    QHash<unsigned int, int> levelOf;
    QList<unsigned int> topIds;
    // Outline order matters here: a parent comes before its children, so its level is already in
    // levelOf, and the children still carry the old ids needed to look up their new ones.
    for (int index : plan.order) {
        VLTaskInfo *task = payload.tasks.at(index);
        const unsigned int oldId = task->id;
        const unsigned int newId = plan.newIdOf.value(oldId);
        if (plan.tops.contains(index)) {
            task->parentId = target.parent ? target.parent->id : 0;
            task->level = target.level;
            task->hideId = 0;
            topIds.append(newId);
        } else {
            // The parent id has to be translated first, since levelOf is keyed by new ids. Under a
            // top at level 2 a child gets level 3.
            task->parentId = plan.newIdOf.value(task->parentId);
            task->level = levelOf.value(task->parentId) + 1;
            task->hideId = plan.newIdOf.value(task->hideId, 0);
        }
        levelOf.insert(newId, task->level);
        task->id = newId;
        task->childIds.clear();
        for (int child : children.value(index))
            task->childIds.append(plan.newIdOf.value(payload.tasks.at(child)->id));
        task->dependIds.clear();
        task->dependOnIds.clear();
    }
    // Links are written only after the loop has finished; added earlier, an entry in a later
    // task's list would be cleared when that task had its turn.
    for (auto it = successors.cbegin(); it != successors.cend(); ++it) {
        VLTaskInfo *from = payload.tasks.at(it.key());
        for (int to : it.value()) {
            VLTaskInfo *successor = payload.tasks.at(to);
            from->dependIds.append(successor->id);
            successor->dependOnIds.append(from->id);
        }
    }
    if (target.parent) {
        QList<unsigned int> &kids = target.parent->childIds;
        // With the target in slot 2 and tops 51 and 52, these take slots 2 and 3 and the target
        // moves to 4. If the parent does not list the target, the tops go after its last child.
        const int slot = target.childSlot >= 0 ? target.childSlot : kids.size();
        for (int i = 0; i < topIds.size(); ++i)
            kids.insert(slot + i, topIds.at(i));
    }
}

// Inserts the block in front of list position pos in one pass.
void insertBlock(VLDocument &doc, const Payload &payload, const PastePlan &plan, int pos)
{
    QList<double> &heights = doc.rowColumnData->rowHeightList;
    pos = pos < 0 ? doc.taskInfoList.size() : pos;
    // The height list may be shorter than the task list, so its insert position is capped at its
    // own end.
    const int heightPos = qMin(pos, heights.size());
    QList<VLTaskInfo *> tasks = doc.taskInfoList.mid(0, pos);
    QList<double> newHeights = heights.mid(0, heightPos);
    for (int index : plan.order) {
        tasks.append(payload.tasks.at(index));
        // Heights are looked up by payload index while the loop follows outline order, so each
        // height stays with its task even when the two orders differ.
        newHeights.append(index < payload.heights.size() ? payload.heights.at(index)
                                                         : RowColumnData::kDefaultRowHeight);
    }
    tasks.append(doc.taskInfoList.mid(pos));
    newHeights.append(heights.mid(heightPos));
    doc.taskInfoList = tasks;
    heights = newHeights;
    // Tasks from pos onward have moved down by the size of the block, so an index built earlier no
    // longer fits the list.
    doc.invalidateRowIndex();
}

// The tops' totals added to the summaries above the block in one walk: rolling each top up on
// its own would re-derive the same summaries once per top.
void rollUpTops(VLDocument &doc, const QList<VLTaskInfo *> &tops)
{
    // renumber gave every top the same parent, so the first one stands for all of them. Parent id
    // 0 means there is no summary to update.
    if (tops.isEmpty() || tops.first()->parentId == 0)
        return;
    double cost = 0, hours = 0, remaining = 0, baseline = 0;
    for (const VLTaskInfo *top : tops) {
        cost += top->cost;
        hours += top->isParent() ? top->work : top->transforHourWork(&doc, top->work);
        // Percent is a fraction here: a cost of 200 at 0.25 leaves 150 remaining.
        remaining += (1.0 - top->percent) * top->cost;
        baseline += top->baselineCost.toDouble();
    }
    // The seen set ends the walk if the document's parent ids ever lead back to a summary already
    // updated, which would otherwise be added to forever.
    QSet<unsigned int> seen;
    for (VLTaskInfo *up = doc.getTaskInfoByID(tops.first()->parentId); up && !seen.contains(up->id);
         up = doc.getTaskInfoByID(up->parentId)) {
        seen.insert(up->id);
        // A summary holds no assignments of its own.
        up->clearResources();
        up->cost += cost;
        up->work += hours;
    }
    VLTaskInfo *first = tops.first();
    first->updateParentCompletCost(&doc, remaining);
    first->updateParentStrBaseCost(&doc, baseline);
    first->updateParentBaselineStartAndFinish(&doc);
    first->updateResourceName(&doc);
}

// From the last pasted task to the first, "1" is appended while another task has the name.
void makeNamesUnique(VLDocument &doc, const QList<VLTaskInfo *> &pasted)
{
    // The block is already in taskInfoList, so a pasted task counts itself and a count above 1
    // means another task shares the name.
    QHash<QString, int> uses;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        ++uses[task->name.trimmed()];
    for (int i = pasted.size() - 1; i >= 0; --i) {
        VLTaskInfo *task = pasted.at(i);
        // With "A" in the document and two pasted tasks "A", the last becomes "A1"; the first then
        // tries "A1", finds it taken and ends as "A11". The document's own task keeps its name.
        // Both counts are updated at each step so that the next test sees the current state.
        while (uses.value(task->name.trimmed()) > 1) {
            --uses[task->name.trimmed()];
            task->name += QLatin1Char('1');
            ++uses[task->name.trimmed()];
        }
    }
}
} // namespace

bool ClipbdManager::paste(int row)
{
    if (!document || !document->taskCollection || !document->rowColumnData)
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data || !data->hasFormat(mimeType()))
        return false;
    return pastePayload(data->data(mimeType()), row);
}

bool ClipbdManager::pastePayload(const QByteArray &bytes, int row)
{
    if (!document || !document->taskCollection || !document->rowColumnData)
        return false;
    Payload payload;
    PastePlan plan;
    // The last point at which a paste can be refused; the document has not been changed up to
    // here. New ids start one above the document's highest so that they cannot clash with existing
    // ones.
    if (!readPayload(bytes, payload) || !makePlan(payload, plan, document->maxTaskID() + 1))
        return false;

    if (payload.hasColumns) {
        document->rowColumnData->clearColDataList();
        document->rowColumnData->columnDataList = payload.columns;
        // The document now holds these columns, so the payload must let go of them before its
        // destructor runs.
        payload.columns.clear();
    }
    // The target and its list position are looked up before insertBlock shifts the list. A row
    // that yields no task leaves pos at -1, and the block goes to the end.
    VLTaskInfo *targetTask = row < 0 ? nullptr : document->getTaskInfoByRow(row);
    const int pos = targetTask ? document->getPosByID(targetTask->id) : -1;
    renumber(payload, plan, findTarget(*document, targetTask));
    insertBlock(*document, payload, plan, pos);

    QList<VLTaskInfo *> pasted;
    for (int index : qAsConst(plan.order))
        pasted.append(payload.tasks.at(index));
    // The tasks now belong to the document. Without this the payload's destructor would delete
    // them while they are in its list.
    payload.tasks.clear();
    for (VLTaskInfo *task : qAsConst(pasted)) {
        // Assignments travel only into a document that has made a copy itself.
        if (!cutDocument) {
            task->clearResources();
            task->resourceNames.clear();
        }
    }
    // Only the tops add to the document's summaries; inside the block the totals already agree.
    QList<VLTaskInfo *> tops;
    // pasted was built from plan.order, so index i means the same task in both lists.
    for (int i = 0; i < plan.order.size(); ++i) {
        if (plan.tops.contains(plan.order.at(i)))
            tops.append(pasted.at(i));
    }
    rollUpTops(*document, tops);
    makeNamesUnique(*document, pasted);
    document->taskCollection->updateOptionTaskTime();
    document->taskCollection->updateRageAndTaskPoint();
    return true;
}
