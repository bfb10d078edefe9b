#include "vldocument.h"

#include "dataformat.h"
#include "rowcolumndata.h"
#include "vlrollupsupport.h"
#include "vlsummaryrollup.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned int kDaySecs = 86400;
constexpr double kNewRowHeight = 30.0;
// How far ahead a pass over the tasks asks for the next ones: they lie apart in memory.
constexpr int kPrefetchAhead = 16;

// Outline edits move, hide and show rows: while they run, lookups read the task list, and
// the row index is stale once they are done.
class RowIndexReset
{
public:
    explicit RowIndexReset(const VLDocument *doc) : m_doc(doc) { m_doc->beginRowEdit(); }
    ~RowIndexReset() { m_doc->endRowEdit(m_kept); }
    RowIndexReset(const RowIndexReset &) = delete;
    RowIndexReset &operator=(const RowIndexReset &) = delete;
    // The edit told the index of each row it added or removed and changed no other row.
    void keep() const { m_kept = true; }

private:
    const VLDocument *m_doc;
    mutable bool m_kept = false;
};

QString columnOneTitle()
{
    return RowColumnData::s_columnNames.value(1);
}

// Finish of a task that follows model: a short model keeps its finish, a longer one gives a
// one-day task. A milestone or zero-length model gives a one-day task too: a new task never
// starts with no length.
unsigned int followingFinish(VLDocument *doc, const VLTaskInfo *model)
{
    const bool shortModel = model->finish > model->start && model->finish - model->start < kDaySecs + 1;
    if (shortModel)
        return VLTaskCollection::addFinishOnDayOff(doc, model->finish, true);
    // One working day from the start: a start after the lunch break does not make the day longer.
    return VLTaskInfo::backwardsDateTime(doc, model->start, 1, UnitDay);
}

// Number of tasks after pos that belong to the subtree of the task at pos (outline order).
int subtreeSize(const QList<VLTaskInfo *> &tasks, int pos)
{
    if (pos < 0 || pos >= tasks.size())
        return 0;
    const int level = tasks.at(pos)->level;
    int end = pos + 1;
    while (end < tasks.size() && tasks.at(end)->level > level)
        ++end;
    return end - pos - 1;
}

// The names of the task list that a new name could collide with. A candidate is the name
// itself or the stem with digits after it, so only names of those forms can be in the way.
// What each task's name was found to be is kept with a copy of the name: a name that still
// shares its text with the copy cannot have changed, so only new and renamed tasks are read.
class TakenNames
{
public:
    // The trimmed names in the way, each with the number of tasks that have it.
    const QHash<QString, int> &namesInTheWay(const QList<VLTaskInfo *> &tasks, const QString &first,
                                             const QString &stem)
    {
        if (first != m_first || stem != m_stem) {
            m_first = first;
            m_stem = stem;
            m_entries.clear();
            m_taken.clear();
        }
        if (!follow(tasks))
            rebuild(tasks);
        return m_taken;
    }

private:
    struct Entry
    {
        const VLTaskInfo *task;
        QString name;
        QString trimmed;
        bool candidate;
    };

    Entry read(const VLTaskInfo *task) const
    {
        const QString &text = task->name;
        int from = 0;
        int to = text.size();
        while (from < to && text.at(from).isSpace())
            ++from;
        while (to > from && text.at(to - 1).isSpace())
            --to;
        const QStringRef trimmed(&text, from, to - from);
        bool candidate = trimmed == m_first;
        if (!candidate && trimmed.size() > m_stem.size() && trimmed.startsWith(m_stem)) {
            candidate = true;
            for (int i = m_stem.size(); candidate && i < trimmed.size(); ++i)
                candidate = trimmed.at(i).isDigit();
        }
        return {task, text, candidate ? trimmed.toString() : QString(), candidate};
    }

    void rebuild(const QList<VLTaskInfo *> &tasks)
    {
        m_entries.clear();
        m_taken.clear();
        m_entries.reserve(size_t(tasks.size()));
        for (const VLTaskInfo *task : tasks) {
            m_entries.push_back(read(task));
            count(m_entries.back(), 1);
        }
    }

    // Keeps m_taken level with the entries: each entry in or out passes through here.
    void count(const Entry &entry, int change)
    {
        if (!entry.candidate)
            return;
        int &n = m_taken[entry.trimmed];
        n += change;
        if (n <= 0)
            m_taken.remove(entry.trimmed);
    }

    // Walks the list beside the entries of the last call, taking in the rows inserted and
    // dropping the rows removed since; false when too much changed to be worth it.
    bool follow(const QList<VLTaskInfo *> &tasks)
    {
        constexpr int kMaxChanges = 16;
        int changes = 0;
        for (int pos = 0; pos < tasks.size(); ++pos) {
            if (pos + kPrefetchAhead < tasks.size())
                __builtin_prefetch(&tasks.at(pos + kPrefetchAhead)->name);
            const VLTaskInfo *task = tasks.at(pos);
            if (size_t(pos) >= m_entries.size() || m_entries[size_t(pos)].task != task) {
                size_t found = size_t(pos) + 1;
                while (found < m_entries.size() && found <= size_t(pos + kMaxChanges) && m_entries[found].task != task)
                    ++found;
                if (found < m_entries.size() && m_entries[found].task == task) {
                    for (size_t k = size_t(pos); k < found; ++k)
                        count(m_entries[k], -1);
                    m_entries.erase(m_entries.begin() + pos, m_entries.begin() + long(found));
                } else {
                    m_entries.insert(m_entries.begin() + pos, read(task));
                    count(m_entries[size_t(pos)], 1);
                }
                if (++changes > kMaxChanges)
                    return false;
            }
            Entry &entry = m_entries[size_t(pos)];
            if (!entry.name.isSharedWith(task->name)) {
                count(entry, -1);
                entry = read(task);
                count(entry, 1);
            }
        }
        for (size_t k = size_t(tasks.size()); k < m_entries.size(); ++k)
            count(m_entries[k], -1);
        m_entries.resize(size_t(tasks.size()), Entry{nullptr, QString(), QString(), false});
        return true;
    }

    QString m_first;
    QString m_stem;
    std::vector<Entry> m_entries;
    QHash<QString, int> m_taken;
};

thread_local TakenNames t_takenNames;

void setWeight(VLTaskInfo *task, int weight)
{
    if (task)
        task->font.setWeight(weight);
}

// The parent of the task at pos: ids are unique and a parent lies above its subtasks, mostly
// a few rows up, so the walk up finds what a lookup from the top finds.
VLTaskInfo *parentAbove(const VLDocument *doc, int pos)
{
    const VLTaskInfo *task = doc->getTaskInfoAt(pos);
    // 0 is no parent, even where a damaged file gave a task that id.
    if (!task || task->parentId == 0)
        return nullptr;
    for (int i = pos - 1; i >= 0; --i) {
        if (doc->taskInfoList.at(i)->id == task->parentId)
            return doc->taskInfoList.at(i);
    }
    return doc->getTaskInfoByID(task->parentId);
}

// What a new task needs to know of the list, in one pass: the largest id and the latest finish.
struct ListFacts
{
    unsigned int maxId = 0;
    unsigned int maxFinish = 0;
};

ListFacts listFacts(const QList<VLTaskInfo *> &tasks)
{
    ListFacts facts;
    for (int pos = 0; pos < tasks.size(); ++pos) {
        if (pos + kPrefetchAhead < tasks.size()) {
            __builtin_prefetch(&tasks.at(pos + kPrefetchAhead)->id);
            __builtin_prefetch(&tasks.at(pos + kPrefetchAhead)->finish);
        }
        const VLTaskInfo *task = tasks.at(pos);
        facts.maxId = qMax(facts.maxId, task->id);
        facts.maxFinish = qMax(facts.maxFinish, task->finish);
    }
    return facts;
}

// Puts a new task at pos with a row of the new-row height, then brings the chart up to date.
// facts: of the list without the task.
void insertNewTask(VLDocument *doc, VLTaskInfo *task, int pos, const ListFacts &facts)
{
    doc->taskInfoList.insert(pos, task);
    QList<double> &heights = doc->rowColumnData->rowHeightList;
    heights.insert(qMin(pos, heights.size()), kNewRowHeight);
    doc->rowInsertedAt(pos);
    task->initFont();
    task->updateEarlyLate(doc, qMax(facts.maxFinish, task->finish));
    task->updateParentPercent(doc);
    if (doc->taskCollection)
        doc->taskCollection->updateAfterRowInserted(pos);
}

} // namespace

namespace {

void removeTasks(VLDocument *doc, const QSet<unsigned int> &ids)
{
    if (ids.isEmpty())
        return;
    QList<VLTaskInfo *> kept;
    QList<double> keptHeights;
    kept.reserve(doc->taskInfoList.size());
    const bool withHeights = doc->rowColumnData != nullptr;
    for (int pos = 0; pos < doc->taskInfoList.size(); ++pos) {
        VLTaskInfo *task = doc->taskInfoList.at(pos);
        if (ids.contains(task->id)) {
            task->clearResources();
            delete task;
            continue;
        }
        kept.append(task);
        if (withHeights && pos < doc->rowColumnData->rowHeightList.size())
            keptHeights.append(doc->rowColumnData->rowHeightList.at(pos));
    }
    doc->taskInfoList = kept;
    if (withHeights)
        doc->rowColumnData->rowHeightList = keptHeights;
    // A later task may reuse a deleted id; it must not inherit links to it.
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        auto gone = [&ids](unsigned int id) { return ids.contains(id); };
        task->dependIds.erase(std::remove_if(task->dependIds.begin(), task->dependIds.end(), gone),
                              task->dependIds.end());
        task->dependOnIds.erase(std::remove_if(task->dependOnIds.begin(), task->dependOnIds.end(), gone),
                                task->dependOnIds.end());
        task->childIds.erase(std::remove_if(task->childIds.begin(), task->childIds.end(), gone),
                             task->childIds.end());
    }
}

// The children of a removed expanded summary move up one level, into its place in its
// parent's child list (they sit between the summary and its next sibling).
void promoteChildren(VLDocument *doc, VLTaskInfo *task, VLTaskInfo *parent)
{
    const QList<unsigned int> children = task->childIds;
    int insertAt = parent ? parent->childIds.indexOf(task->id) + 1 : 0;
    for (unsigned int childId : children) {
        const int pos = VLRollupSupport::positionById(doc, childId);
        VLTaskInfo *child = doc->getTaskInfoAt(pos);
        if (!child)
            continue;
        const int below = subtreeSize(doc->taskInfoList, pos);
        child->level = task->level;
        child->parentId = task->parentId;
        if (parent && !parent->childIds.contains(childId))
            parent->childIds.insert(insertAt++, childId);
        for (int i = pos + 1; i <= pos + below; ++i)
            doc->taskInfoList.at(i)->level -= 1;
    }
    task->childIds.clear();
}

int previousSiblingPos(const VLDocument *doc, int pos)
{
    const VLTaskInfo *task = doc->getTaskInfoAt(pos);
    if (!task)
        return -1;
    for (int i = pos - 1; i >= 0; --i) {
        const VLTaskInfo *other = doc->taskInfoList.at(i);
        if (other->parentId == task->parentId)
            return i;
        // Leaving the parent: no earlier sibling can follow.
        if (task->parentId != 0 && other->id == task->parentId)
            return -1;
    }
    return -1;
}

int nextSiblingPos(const VLDocument *doc, int pos)
{
    const VLTaskInfo *task = doc->getTaskInfoAt(pos);
    if (!task)
        return -1;
    for (int i = pos + 1; i < doc->taskInfoList.size(); ++i) {
        const VLTaskInfo *other = doc->taskInfoList.at(i);
        if (other->parentId == task->parentId)
            return i;
        // Past the parent's subtree nothing shares the parent.
        if (other->level < task->level)
            return -1;
    }
    return -1;
}

// The rows of tasks whose hidden flag was written are read again, the list having kept its
// order; a task not found where its id says drops the index.
void invalidateRowsOf(const VLDocument *doc, const QVector<const VLTaskInfo *> &tasks)
{
    int first = -1;
    int last = -1;
    for (const VLTaskInfo *task : tasks) {
        const int pos = VLRollupSupport::positionById(doc, task->id);
        if (pos < 0 || doc->taskInfoList.at(pos) != task) {
            doc->invalidateRowIndex();
            return;
        }
        first = first < 0 ? pos : std::min(first, pos);
        last = std::max(last, pos);
    }
    if (first >= 0)
        doc->invalidateRowIndex(first, last);
}

void outdentLastChild(VLDocument *doc, VLTaskInfo *task, VLTaskInfo *parent, VLTaskInfo *grandParent)
{
    task->updateParentInfoFromSomeColumn(doc, false, false);
    task->updateParentResources(doc, false);
    task->level = parent->level;
    task->parentId = parent->parentId;
    parent->removeTaskChildIDByID(task->id);
    doc->taskCollection->updateTaskTimeToChildsTask(parent, true);
    if (grandParent)
        grandParent->addTaskInfoChildID(doc, task->id);
}

// Whether a predecessor of the task, or of a summary above it, finishes after the task starts.
bool heldLater(VLDocument *doc, const VLTaskInfo *task)
{
    const VLTaskInfo *t = task;
    for (int up = 0; t && up <= doc->taskInfoList.size(); ++up) {
        for (unsigned int id : t->dependOnIds) {
            const VLTaskInfo *pre = doc->getTaskInfoByID(id);
            if (pre && pre->linkFinish() > task->start)
                return true;
        }
        t = t->parentId != 0 ? doc->getTaskInfoByID(t->parentId) : nullptr;
    }
    return false;
}

void outdentAdoptingSiblings(VLDocument *doc, VLTaskInfo *task, VLTaskInfo *parent, VLTaskInfo *grandParent)
{
    const int taskPos = VLRollupSupport::positionById(doc, task->id);
    const QList<unsigned int> siblings = parent->childIds;
    // The siblings below follow the task's own subtree, so walking them from the last one
    // and inserting each at the same index keeps the task's child list in outline order.
    const int adoptAt = task->childIds.size();
    QSet<unsigned int> leaving;
    for (int i = siblings.size() - 1; i >= 0; --i) {
        const int pos = VLRollupSupport::positionById(doc, siblings.at(i));
        VLTaskInfo *child = doc->getTaskInfoAt(pos);
        if (!child || pos < taskPos)
            continue;
        child->updateParentInfoFromSomeColumn(doc, false, true);
        child->outdentUpateParentResources(doc);
        leaving.insert(child->id);
        if (child == task) {
            task->level = parent->level;
            task->parentId = parent->parentId;
            if (grandParent)
                grandParent->addTaskInfoChildID(doc, task->id);
        } else {
            child->parentId = task->id;
            task->insertTaskChildID(adoptAt, child->id);
        }
    }
    parent->childIds.erase(std::remove_if(parent->childIds.begin(), parent->childIds.end(),
                                          [&leaving](unsigned int id) { return leaving.contains(id); }),
                           parent->childIds.end());
    // A collapsed task hides the siblings it has just adopted: only their rows change.
    if (task->isToggler) {
        QVector<const VLTaskInfo *> hidden;
        VLTaskInfo::recurveShowOrHide(doc, task, task, true, &hidden);
        invalidateRowsOf(doc, hidden);
    }
    task->basisSubUpdateFromSomeColumn(doc);
    doc->taskCollection->deleteDependOrDependOnID(task);
    doc->taskCollection->updateTaskTimeToChildsTask(task, true);
    // The span it took in is its own: it moves only where a predecessor holds it later.
    if (heldLater(doc, task))
        task->moveStartToSecs(doc, task->start, true);
}

} // namespace

unsigned int VLDocument::currentSecs() const
{
    return fixedNowSecs != 0 ? fixedNowSecs : unsigned(QDateTime::currentSecsSinceEpoch());
}

unsigned int VLDocument::todayMidnightSecs() const
{
    const QDateTime now = QDateTime::fromSecsSinceEpoch(qint64(currentSecs()));
    return unsigned(QDateTime(now.date(), QTime(0, 0)).toSecsSinceEpoch());
}

QString VLDocument::differentSuffixTaskName(QString name, bool fromColumnTitle) const
{
    const QString title = columnOneTitle();
    const QString first = name.trimmed();
    const QString base = fromColumnTitle ? title : name;
    int baseLead = 0;
    while (baseLead < base.size() && base.at(baseLead).isSpace())
        ++baseLead;
    const QString stem = base.mid(baseLead);
    // A stem followed by digits is a candidate anyway; keying the cache on the stem keeps it
    // across inserts whose first candidate counts up with the list.
    bool stemDigits = fromColumnTitle && first.size() > stem.size() && first.startsWith(stem);
    for (int i = stem.size(); stemDigits && i < first.size(); ++i)
        stemDigits = first.at(i).isDigit();
    const QHash<QString, int> &taken = t_takenNames.namesInTheWay(taskInfoList, stemDigits ? stem : first, stem);
    int n = taskInfoList.size() + 1;
    while (taken.contains(name.trimmed())) {
        name = QStringLiteral("%1%2").arg(fromColumnTitle ? title : name).arg(n);
        ++n;
    }
    return name;
}

QString VLDocument::newTaskName() const
{
    return differentSuffixTaskName(columnOneTitle() + QString::number(taskInfoList.size() + 1), true);
}

void VLDocument::addTaskInfo()
{
    const RowIndexReset reset(this);
    if (!taskCollection || !rowColumnData)
        return;
    VLTaskInfo *last = nullptr;
    for (int pos = taskInfoList.size() - 1; pos >= 0 && !last; --pos) {
        if (taskInfoList.at(pos)->hideId == 0)
            last = taskInfoList.at(pos);
    }
    auto *task = new VLTaskInfo;
    if (!last) {
        task->start = VLTaskCollection::moveForwarstartOnDayOff(this, todayMidnightSecs(), true);
        task->finish = VLTaskCollection::addFinishOnDayOff(this, task->start + kDaySecs, true);
    } else {
        task->start = last->start;
        task->finish = followingFinish(this, last);
    }
    task->durationSecs = VLTaskInfo::getDurationSecs(this, task->start, task->finish, task->durationUnits);
    task->name = newTaskName();
    task->id = maxTaskID() + 1;
    VLTaskInfo *parent = last ? getTaskInfoByID(last->parentId) : nullptr;
    if (parent) {
        task->level = parent->level + 1;
        task->parentId = parent->id;
        parent->insertTaskChildID(parent->childIds.size(), task->id);
    }
    // Every task after the last visible one belongs to its collapsed subtree, so the end of
    // the list is also the end of the parent's subtree.
    taskInfoList.append(task);
    rowColumnData->rowHeightList.append(kNewRowHeight);
    task->initFont();
    task->updateEarlyLate(this, getMaxFinishSecs());
    task->updateParentPercent(this);
    taskCollection->updateRageAndTaskPoint();
    task->initMicroAttr(true, currentSecs());
}

void VLDocument::insertTaskByRow(int row)
{
    // Looked up before the edit starts, while the row index can answer.
    const int pos = getPosByRow(row);
    const RowIndexReset reset(this);
    if (!rowColumnData || row < 0)
        return;
    VLTaskInfo *model = getTaskInfoAt(pos);
    if (!model) {
        addTaskInfo();
        return;
    }
    auto *task = new VLTaskInfo;
    task->start = model->start;
    task->finish = followingFinish(this, model);
    task->durationSecs = VLTaskInfo::getDurationSecs(this, task->start, task->finish, task->durationUnits);
    task->name = newTaskName();
    task->level = model->level;
    const ListFacts facts = listFacts(taskInfoList);
    task->id = facts.maxId + 1;
    if (VLTaskInfo *parent = parentAbove(this, pos)) {
        parent->insertTaskChildID(parent->childIds.indexOf(model->id), task->id);
        task->parentId = parent->id;
    }
    insertNewTask(this, task, pos, facts);
    reset.keep();
}

void VLDocument::insertSubTaskByRow(int row)
{
    const int parentPos = getPosByRow(row);
    const RowIndexReset reset(this);
    if (!rowColumnData || row < 0)
        return;
    VLTaskInfo *parent = getTaskInfoAt(parentPos);
    if (!parent)
        return;
    auto *task = new VLTaskInfo;
    task->start = parent->start;
    if (parent->isParent() && parent->finish > parent->start && parent->finish - parent->start > kDaySecs)
        task->finish = VLTaskInfo::backwardsDateTime(this, parent->start, 1, UnitDay);
    else
        task->finish = VLTaskCollection::addFinishOnDayOff(this, parent->finish, true);
    task->durationSecs = VLTaskInfo::getDurationSecs(this, task->start, task->finish, task->durationUnits);
    task->name = newTaskName();
    task->level = parent->level + 1;
    const ListFacts facts = listFacts(taskInfoList);
    task->id = facts.maxId + 1;
    task->parentId = parent->id;
    parent->insertTaskChildID(0, task->id);
    // The first child goes directly below its parent. Under a collapsed parent it stays
    // hidden with its siblings rather than showing up after the hidden subtree.
    if (parent->isToggler)
        task->hideId = parent->id;
    const int pos = parentPos + 1;
    insertNewTask(this, task, pos, facts);
    reset.keep();
}



void VLDocument::removeTaskByRow(int row)
{
    const int pos = getPosByRow(row);
    const RowIndexReset reset(this);
    if (!taskCollection || !rowColumnData || row < 0)
        return;
    VLTaskInfo *task = getTaskInfoAt(pos);
    if (!task)
        return;
    const VLTaskCollection::Scale before = taskCollection->scale();
    // Their progress and dates follow from the tasks below them, this one gone.
    const QList<VLTaskInfo *> above = VLRollupSupport::ancestors(this, task);
    VLTaskInfo *parent = VLRollupSupport::taskById(this, task->parentId);
    // A leaf takes only its own row with it; a summary's rows below it change too.
    const bool leaf = !task->isParent();
    if (task->isParent()) {
        if (task->isToggler) {
            QList<unsigned int> below;
            taskCollection->subIDListByTask(task, below);
            task->childIds.clear();
            removeTasks(this, QSet<unsigned int>(below.cbegin(), below.cend()));
        } else {
            promoteChildren(this, task, parent);
        }
    }
    if (parent) {
        parent->removeTaskChildIDByID(task->id);
        taskCollection->updateTaskInfoParentTime(task);
        if (!parent->isParent())
            setWeight(parent, QFont::Normal);
        parent->updateParentPercent(this);
    }
    for (int i = task->dependIds.size() - 1; i >= 0; --i) {
        const unsigned int successorId = task->dependIds.at(i);
        if (VLTaskInfo *successor = VLRollupSupport::taskById(this, successorId))
            successor->removeDependOnIDByID(task->id);
        task->removeDependIDByID(successorId);
    }
    for (unsigned int predecessorId : qAsConst(task->dependOnIds)) {
        if (VLTaskInfo *predecessor = VLRollupSupport::taskById(this, predecessorId))
            predecessor->removeDependIDByID(task->id);
    }
    removeTaskInfoByID(task->id);
    taskCollection->updateAfterRowRemoved(pos, before, above);
    if (leaf)
        reset.keep();
}

int VLDocument::moveTaskInfo(VLTaskInfo *task, int from, int to)
{
    if (!rowColumnData || !task || from < 0 || to < 0 || from >= taskInfoList.size()
        || to >= taskInfoList.size() || to >= from)
        return 0;
    const int n = subtreeSize(taskInfoList, from);
    VLTaskInfo *target = taskInfoList.at(to);
    if (target->parentId != 0 && target->parentId == task->parentId) {
        VLTaskInfo *parent = getTaskInfoByID(task->parentId);
        const int fromIndex = parent ? parent->childIds.indexOf(task->id) : -1;
        const int toIndex = parent ? parent->childIds.indexOf(target->id) : -1;
        if (fromIndex >= 0 && toIndex >= 0)
            parent->childIds.move(fromIndex, toIndex);
    }
    QList<double> &heights = rowColumnData->rowHeightList;
    const bool moveHeights = heights.size() == taskInfoList.size();
    for (int i = 0; i <= n; ++i) {
        taskInfoList.move(from + i, to + i);
        if (moveHeights)
            heights.move(from + i, to + i);
    }
    // Only the rows from the target to the end of the moved block changed places.
    invalidateRowIndex(to, from + n);
    return to + n + 1;
}



bool VLDocument::isCanMoveUp(int row) const
{
    const VLTaskInfo *task = getTaskInfoByRow(row);
    const VLTaskInfo *above = row > 0 ? getTaskInfoByRow(row - 1) : nullptr;
    return task && above && above->id != task->parentId;
}

bool VLDocument::isCanMoveDown(int row) const
{
    return nextSiblingPos(this, getPosByRow(row)) >= 0;
}

// A move keeps the row index current for the rows it touched, so neither the lookups here nor
// the paint that follows read the whole task list.
int VLDocument::moveUpByRow(int row)
{
    if (!taskCollection || row <= 0 || !isCanMoveUp(row))
        return -1;
    const int pos = getPosByRow(row);
    const int siblingPos = previousSiblingPos(this, pos);
    if (siblingPos < 0) {
        taskCollection->updateTaskPoint();
        return -1;
    }
    // Only the rows of the two blocks that change places move.
    const int below = subtreeSize(taskInfoList, pos);
    moveTaskInfo(taskInfoList.at(pos), pos, siblingPos);
    taskCollection->updateRowsPoint(siblingPos, pos + below);
    return getRowByPos(siblingPos);
}

int VLDocument::moveDownByRow(int row)
{
    if (!taskCollection || row < 0)
        return -1;
    const int pos = getPosByRow(row);
    // The last sibling cannot move down; -1 rather than a move that reports row 0.
    const int nextPos = nextSiblingPos(this, pos);
    if (nextPos < 0)
        return -1;
    // Only the rows of the two blocks that change places move.
    const int below = subtreeSize(taskInfoList, nextPos);
    const int end = moveTaskInfo(taskInfoList.at(nextPos), nextPos, pos);
    taskCollection->updateRowsPoint(pos, nextPos + below);
    return getRowByPos(end);
}

void VLDocument::indentTaskByRow(int row)
{
    // Looked up before the edit starts, while the row index can answer; the edit keeps the
    // list's order.
    const int pos = getPosByRow(row);
    VLTaskInfo *task = getTaskInfoAt(pos);
    const int taskPos = task ? getPosByID(task->id) : -1;
    VLTaskInfo *oldParent = task ? getTaskInfoByID(task->parentId) : nullptr;
    const RowIndexReset reset(this);
    if (!taskCollection || row < 0)
        return;
    const int newParentPos = previousSiblingPos(this, pos);
    if (!task || newParentPos < 0)
        return;
    VLTaskInfo *newParent = taskInfoList.at(newParentPos);
    const int below = subtreeSize(taskInfoList, pos);

    task->level += 1;
    task->parentId = newParent->id;
    bool hid = false;
    if (newParent->isToggler) {
        task->hideId = newParent->id;
        hid = true;
    } else if (newParent->hideId != 0) {
        task->hideId = newParent->hideId;
        hid = true;
    }
    newParent->addTaskInfoChildID(this, task->id);
    setWeight(newParent, QFont::Bold);
    if (oldParent)
        oldParent->removeTaskChildIDByID(task->id);

    taskCollection->deleteDependOrDependOnID(newParent);
    if (task->start < newParent->start && !newParent->dependOnIds.isEmpty())
        task->updateMoveAfter(this, newParent->beginPoint.x());
    taskCollection->updateTaskTimeToChildsTask(newParent, true);
    if (oldParent)
        taskCollection->updateTaskInfoParentTime(newParent);

    for (int i = taskPos + 1; i <= taskPos + below && i < taskInfoList.size(); ++i) {
        VLTaskInfo *sub = taskInfoList.at(i);
        sub->level += 1;
        // Rows already hidden under a collapsed task of the subtree stay tied to it, so
        // expanding the new parent later does not show them.
        if (!task->isToggler && task->hideId != 0 && sub->hideId == 0) {
            sub->hideId = task->hideId;
            hid = true;
        }
    }
    if (hid)
        taskCollection->updateTaskPoint();
    isModified = true;
    task->updateParentPercent(this);
    // The list kept its order; only the rows of the subtree may have been hidden.
    if (hid)
        invalidateRowIndex(taskPos, taskPos + below);
    reset.keep();
}

void VLDocument::outdentTaskByRow(int row)
{
    if (!taskCollection || row < 0)
        return;
    const VLTaskInfo *task = getTaskInfoByRow(row);
    if (task && task->parentId != 0)
        upgradeChildTaskByRow(row);
}



void VLDocument::upgradeChildTaskByRow(int row)
{
    // Looked up before the edit starts, while the row index can answer.
    const int pos = getPosByRow(row);
    VLTaskInfo *task = getTaskInfoAt(pos);
    VLTaskInfo *parent = task && task->parentId != 0 ? getTaskInfoByID(task->parentId) : nullptr;
    // 0 is no parent: a top-level parent has no grandparent to look for in the whole list.
    VLTaskInfo *grandParent = parent && parent->parentId != 0 ? getTaskInfoByID(parent->parentId) : nullptr;
    const RowIndexReset reset(this);
    if (!taskCollection || row < 0)
        return;
    if (!task || task->parentId == 0)
        return;
    if (!parent)
        return;
    const int below = subtreeSize(taskInfoList, pos);
    for (int i = pos + 1; i <= pos + below; ++i)
        taskInfoList.at(i)->level -= 1;
    if (!parent->childIds.isEmpty() && parent->childIds.last() == task->id)
        outdentLastChild(this, task, parent, grandParent);
    else
        outdentAdoptingSiblings(this, task, parent, grandParent);
    if (!parent->isParent())
        setWeight(parent, QFont::Normal);
    if (task->isParent())
        setWeight(task, QFont::Bold);
    parent->updateParentPercent(this);
    task->updateParentPercent(this);
    isModified = true;
    // The list kept its order and its row heights; rows hidden under the task were told.
    reset.keep();
}

void VLDocument::expandTaskInfo(VLTaskInfo *task)
{
    const RowIndexReset reset(this);
    if (!task || !task->isToggler)
        return;
    task->isToggler = false;
    VLTaskInfo::recurveShowOrHide(this, task, task, false);
}

void VLDocument::collapseTaskInfo(VLTaskInfo *task)
{
    const RowIndexReset reset(this);
    if (!task || task->isToggler)
        return;
    task->isToggler = true;
    VLTaskInfo::recurveShowOrHide(this, task, task, true);
}

void VLDocument::assignPartValue(VLTaskInfo *from, VLTaskInfo *to)
{
    const RowIndexReset reset(this);
    if (!from || !to || from == to)
        return;
    to->name = from->name;
    to->level = from->level;
    to->id = from->id;
    to->parentId = from->parentId;
    to->start = from->start;
    to->finish = from->finish;
    to->countWidth = from->countWidth;
    to->priority = from->priority;
    to->durationSecs = from->durationSecs;
    to->firstWidth = from->firstWidth;
    to->durationUnits = from->durationUnits;
    to->hideId = from->hideId;
    to->beginPoint = from->beginPoint;
    to->endPoint = from->endPoint;
    to->milestone = from->milestone;
    to->isToggler = from->isToggler;
    to->setPercent(from->percent);
    to->childIds = from->childIds;
    to->dependIds = from->dependIds;
    to->dependOnIds = from->dependOnIds;
    to->font = from->font;
    to->hyperlinkSheet.assign(from->hyperlinkSheet);
    to->lateStart = from->lateStart;
    to->lateFinish = from->lateFinish;
    to->earlySlack = from->earlySlack;
    to->lateSlack = from->lateSlack;
    to->cost = from->cost;
    to->work = from->work;
    to->remainingCost = from->remainingCost;
    to->baselineCost = from->baselineCost;
    to->baseStart = from->baseStart;
    to->baseFinish = from->baseFinish;
    to->notes = from->notes;
    to->criticalPath = from->criticalPath;
    // Both records now share the assignment objects; the caller deletes from without them.
    to->clearResources();
    to->resourceList = from->resourceList;
}

void VLDocument::updateDependTask(bool fromPredecessors)
{
    if (taskInfoList.isEmpty())
        return;
    // The lists read hold tags (list position + 1); both halves end up holding ids, so that a
    // workbook whose ID column differs from the row order still links the right tasks.
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        QList<unsigned int> &tags = fromPredecessors ? task->dependOnIds : task->dependIds;
        if (tags.isEmpty())
            continue;
        std::sort(tags.begin(), tags.end());
        QList<unsigned int> ids;
        for (unsigned int tag : qAsConst(tags)) {
            VLTaskInfo *other = tag > 0 && int(tag) <= taskInfoList.size() ? taskInfoList.at(int(tag) - 1) : nullptr;
            if (!other || ids.contains(other->id))
                continue;
            ids.append(other->id);
            QList<unsigned int> &back = fromPredecessors ? other->dependIds : other->dependOnIds;
            if (!back.contains(task->id))
                back.append(task->id);
        }
        tags = ids;
    }
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        QList<unsigned int> &back = fromPredecessors ? task->dependIds : task->dependOnIds;
        std::sort(back.begin(), back.end());
    }
}

void VLDocument::updateResourcesName()
{
    // Each summary is re-derived from the assignments below it, which this pass leaves
    // alone, so deriving it once gives what re-deriving it from every task below would.
    if (!taskCollection) {
        for (VLTaskInfo *task : qAsConst(taskInfoList)) {
            if (!task->isParent())
                task->updateOwnResourceName(this);
        }
        return;
    }
    VLSummaryRollup::of(this).update(this, VLSummaryRollup::LeafNames | VLSummaryRollup::SummaryNames);
}

void VLDocument::updateCostCompletCostWork()
{
    for (VLTaskInfo *task : qAsConst(taskInfoList))
        task->updateRemainCost(this);
}

void VLDocument::basisSubUpdateFromSomeColumn()
{
    VLTaskInfo::basisSubUpdateAllSummaries(this);
}

void VLDocument::replaceTaskResourceName(const QString &oldName, const QString &newName)
{
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        if (task->isHaveResource())
            task->replaceResourceName(this, oldName, newName);
    }
}

void VLDocument::updateAllTaskFirstWidth()
{
    if (!taskCollection)
        return;
    // The pass waits on memory, not on the arithmetic: ask for the tasks a few ahead.
    const int count = taskInfoList.size();
    for (int pos = 0; pos < count; ++pos) {
        if (pos + kPrefetchAhead < count) {
            const VLTaskInfo *ahead = taskInfoList.at(pos + kPrefetchAhead);
            __builtin_prefetch(&ahead->percent);
            __builtin_prefetch(&ahead->beginPoint);
            __builtin_prefetch(&ahead->firstWidth, 1);
        }
        VLTaskInfo::updateOneTaskFirstWidth(this, taskInfoList.at(pos));
    }
}

void VLDocument::updateAutoPercent()
{
    if (!taskCollection || !autoPercent)
        return;
    const unsigned int now = currentSecs();
    const double x = taskCollection->positionFromSecs(now);
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        // A task under a collapsed summary has no bar laid out: its dates place it.
        const bool laidOut = task->hideId == 0;
        const double begin = laidOut ? task->beginPoint.x() : taskCollection->positionFromSecs(task->start);
        const double end = laidOut ? task->endPoint.x() : taskCollection->positionFromSecs(task->finish);
        double percent = 0.0;
        double width = 0.0;
        if (x >= end) {
            percent = 1.0;
            width = task->countWidth;
        } else if (x > begin) {
            const unsigned int unit = task->durationUnits;
            const double total = getDurationValue(task->start, task->finish, unit, false);
            const double elapsed = VLTaskInfo::getDurationValue(
                this, VLTaskInfo::getDurationSecs(this, task->start, now, unit), int(unit));
            // A bar without working time between its dates counts as not started.
            const double fraction = total > 0 ? qBound(0.0, elapsed / total, 1.0) : 0.0;
            percent = DataFormat::formatNumber(fraction, 0, 10, 1).toDouble();
            width = x - begin;
        }
        task->setPercent(percent);
        task->progress = int(VLTaskInfo::indexFromPercent(percent));
        task->firstWidth = width;
    }
}

double VLDocument::getDurationValue(unsigned int start, unsigned int finish, unsigned int unit, bool rounded) const
{
    if (start >= finish)
        return 0.0;
    auto *doc = const_cast<VLDocument *>(this);
    const double v = VLTaskInfo::getDurationValue(doc, VLTaskInfo::getDurationSecs(doc, start, finish, unit),
                                                  int(unit));
    if (!rounded)
        return v;
    const int decimals = unit == UnitMinute ? 0 : (unit == UnitYear || unit == UnitQuarter ? 3 : 1);
    return DataFormat::formatNumber(v, 0, decimals, 1).toDouble();
}

void VLDocument::completeOutlineEdit(OutlineEdit edit)
{
    switch (edit) {
    case EditAdd:
    case EditInsert:
    case EditInsertSub:
        // A new task can end a summary earlier than its late dates allowed so far.
        basisSubUpdateFromSomeColumn();
        updateAllTaskEarlyLate();
        break;
    case EditDelete:
    case EditIndent:
    case EditOutdent:
        basisSubUpdateFromSomeColumn();
        updateAllTaskEarlyLate();
        if (edit != EditDelete)
            updateAllTaskFirstWidth();
        if (edit == EditOutdent)
            updateResourcesName();
        break;
    case EditExpand:
    case EditCollapse:
        if (taskCollection)
            taskCollection->updateTaskPoint();
        break;
    case EditMoveUp:
    case EditMoveDown:
        break;
    }
}
