/*
 * Keeps the project's tasks in one ordered list and finds them by id, name, position, visible row,
 * tag or scene point. A position counts hidden tasks too, a row counts only tasks with hideId 0,
 * and a tag is the position plus one. Lookups try a cached row index first and walk the list when
 * it is missing, outdated or under edit, so code that changes the list has to report it through
 * the row-edit methods or invalidateRowIndex. The rest covers theme colours, text search and
 * replace, XML copying and time formatting.
 */
#include "vldocument.h"

#include "resource.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "unitutil.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDomDocument>
#include <QFontMetrics>
#include <QTextCursor>
#include <QTextDocument>
#include <QUuid>

#include <atomic>
#include <utility>

// One configuration shared by all documents of the process.
VLConfig VLDocument::s_config;

namespace {
// Heights before scaling; each use multiplies them by UnitUtil::dpiScale96().
constexpr double kHeaderHeight = 40.0;
constexpr double kBarHeight = 15.0;

// Stamps differ between documents too, so a document made where a deleted one lay is not
// taken for it.
quint64 nextCalendarStamp()
{
    // Atomic, so documents created on different threads cannot draw the same stamp. The first
    // stamp is 1.
    static std::atomic<quint64> stamp{0};
    return ++stamp;
}
} // namespace

VLDocument::VLDocument()
    : m_calendarStamp(nextCalendarStamp())
{
    // The default working day in seconds: 08:00 to 12:00 (8 * 3600 = 28800) and 13:00 to 17:00.
    dayTimeList.append(new VLDayTime(28800, 43200));
    dayTimeList.append(new VLDayTime(46800, 61200));
    taskCollection = new VLTaskCollection(this);
    resourceInfoData = new ResourceInfoData(this);
    rowColumnData = new RowColumnData(this);
    clipbdManager.document = this;
    actionManager.document = this;
    docGuid = QUuid::createUuid().toString();
    initThemeColor();
    microDocument = new QDomDocument;
}

VLDocument::~VLDocument()
{
    releaseBackupName();
    delete taskCollection;
    taskCollection = nullptr;
    delete resourceInfoData;
    resourceInfoData = nullptr;
    delete rowColumnData;
    rowColumnData = nullptr;
    // The tasks own their assignments only through the list; free them with the tasks.
    for (VLTaskInfo *task : qAsConst(taskInfoList)) {
        qDeleteAll(task->resourceList);
        // Emptying the list matters: clearTaskInfoList below runs qDeleteAll on it again and would
        // otherwise free the assignments twice.
        task->resourceList.clear();
    }
    clearTaskInfoList();
    themeColorList.clear();
    delete microDocument;
    microDocument = nullptr;
    qDeleteAll(calendarList);
    calendarList.clear();
    clearDayTimes();
}

// To be called after a calendar edit: whoever kept the old stamp can tell by comparing that its
// derived data is out of date.
void VLDocument::calendarsChanged()
{
    m_calendarStamp = nextCalendarStamp();
}

// An out-of-range position gives null, so callers can pass on the -1 of a failed lookup unchecked.
VLTaskInfo *VLDocument::getTaskInfoAt(int pos) const
{
    return pos >= 0 && pos < taskInfoList.size() ? taskInfoList.at(pos) : nullptr;
}

VLTaskInfo *VLDocument::getTaskInfoByID(unsigned int id) const
{
    // The index is only a shortcut. When it is unavailable or its answer fails the checks, the
    // walk below decides, and the first task with the id wins.
    if (const VLRowIndex *index = currentRowIndex()) {
        const int pos = index->posOfId(id);
        // The id table is checked against the list: a task renumbered since falls through.
        if (pos >= 0 && pos < taskInfoList.size() && index->holds(pos, taskInfoList.at(pos))
            && taskInfoList.at(pos)->id == id)
            return taskInfoList.at(pos);
    }
    for (VLTaskInfo *task : taskInfoList) {
        if (task->id == id)
            return task;
    }
    return nullptr;
}

VLTaskInfo *VLDocument::getTaskInfoByRow(int row) const
{
    return getTaskInfoAt(getPosByRow(row));
}

VLTaskInfo *VLDocument::getTaskByTag(unsigned int tag) const
{
    // Tag 0 means no task. Tag 3 reads position 2, and a hidden task there counts as not found.
    if (tag == 0)
        return nullptr;
    VLTaskInfo *task = getTaskInfoAt(int(tag) - 1);
    return task && task->hideId == 0 ? task : nullptr;
}

// Compares names without surrounding blanks but with case, and returns the first match in list
// order.
VLTaskInfo *VLDocument::getTaskInfoByName(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (VLTaskInfo *task : taskInfoList) {
        if (task->name.trimmed() == wanted)
            return task;
    }
    return nullptr;
}

// The predecessor is the previous list entry, which may be hidden or on another level. The first
// task has none.
VLTaskInfo *VLDocument::getPreTaskInfoByTaskInfo(VLTaskInfo *task) const
{
    if (!task)
        return nullptr;
    const int pos = getPosByID(task->id);
    return pos > 0 ? getTaskInfoAt(pos - 1) : nullptr;
}

unsigned int VLDocument::maxTaskID() const
{
    unsigned int maxId = 0;
    for (int pos = 0; pos < taskInfoList.size(); ++pos) {
        // Asks for the task 16 places ahead, since the tasks are separate heap objects and this
        // loop touches each one. The result is unaffected. An empty list gives 0.
        if (pos + 16 < taskInfoList.size())
            __builtin_prefetch(&taskInfoList.at(pos + 16)->id);
        maxId = qMax(maxId, taskInfoList.at(pos)->id);
    }
    return maxId;
}

bool VLDocument::isHaveSameTaskID(unsigned int id) const
{
    return getTaskInfoByID(id) != nullptr;
}

bool VLDocument::isHaveSameTaskName(const QString &name) const
{
    return getTaskInfoByName(name) != nullptr;
}

bool VLDocument::isHaveDifferentTaskSameName(VLTaskInfo *task) const
{
    if (!task)
        return false;
    const QString wanted = task->name.trimmed();
    for (const VLTaskInfo *other : taskInfoList) {
        // Tasks are told apart by id, not by pointer, so a copy of a listed task does not clash
        // with its original.
        if (other->id != task->id && other->name.trimmed() == wanted)
            return true;
    }
    return false;
}

unsigned int VLDocument::getMinStartSecs() const
{
    if (taskInfoList.isEmpty())
        return 0;
    // Starts from a real task, because a minimum that began at 0 would stay 0.
    unsigned int result = taskInfoList.first()->start;
    for (const VLTaskInfo *task : taskInfoList)
        result = qMin(result, task->start);
    return result;
}

unsigned int VLDocument::getMaxFinishSecs() const
{
    unsigned int result = 0;
    for (const VLTaskInfo *task : taskInfoList)
        result = qMax(result, task->finish);
    return result;
}

int VLDocument::getMaxLevel() const
{
    int result = 0;
    for (const VLTaskInfo *task : taskInfoList)
        result = qMax(result, task->level);
    return result;
}

void VLDocument::taskParentZeroIDList(QList<unsigned int> &ids) const
{
    // Ids are appended; whatever the caller's list already held stays in front.
    for (const VLTaskInfo *task : taskInfoList) {
        if (task->parentId == 0)
            ids.append(task->id);
    }
}

double VLDocument::getToltalCost() const
{
    double total = 0;
    for (const VLTaskInfo *task : taskInfoList) {
        // Only top-level tasks are added, so a child's cost counts only as far as its top-level
        // ancestor's cost already includes it.
        if (task->parentId == 0)
            total += task->cost;
    }
    return total;
}

double VLDocument::getCostToCompletion() const
{
    double total = 0;
    for (const VLTaskInfo *task : taskInfoList) {
        if (task->parentId == 0)
            total += task->remainingCost;
    }
    return total;
}

int VLDocument::getPosByID(unsigned int id) const
{
    if (const VLRowIndex *index = currentRowIndex()) {
        const int pos = index->posOfId(id);
        if (pos >= 0 && pos < taskInfoList.size() && index->holds(pos, taskInfoList.at(pos))
            && taskInfoList.at(pos)->id == id)
            return pos;
    }
    for (int pos = 0; pos < taskInfoList.size(); ++pos) {
        if (pos + 16 < taskInfoList.size())
            __builtin_prefetch(&taskInfoList.at(pos + 16)->id);
        if (taskInfoList.at(pos)->id == id)
            return pos;
    }
    return -1;
}

// Turns a visible row into a list position, or -1 when there is no such row. With hideId values 0,
// 5, 0, row 1 is position 2.
int VLDocument::getPosByRow(int row) const
{
    if (row < 0)
        return -1;
    if (const VLRowIndex *index = currentRowIndex()) {
        if (row >= index->rowCount())
            return -1;
        const int pos = index->posOfRow(row);
        if (index->holds(pos, taskInfoList.at(pos)) && taskInfoList.at(pos)->hideId == 0)
            return pos;
    }
    int visible = -1;
    for (int pos = 0; pos < taskInfoList.size(); ++pos) {
        // The tasks lie apart in memory: ask for the ones ahead while this one is read.
        if (pos + 16 < taskInfoList.size())
            __builtin_prefetch(&taskInfoList.at(pos + 16)->hideId);
        // The order of the two tests matters: the counter moves only for visible tasks because &&
        // stops at a hidden one.
        if (taskInfoList.at(pos)->hideId == 0 && ++visible == row)
            return pos;
    }
    return -1;
}

// Subtracts the hidden tasks up to and including pos. With hideId values 0, 5, 0, position 2 gives
// 2 - 1 = 1. Hidden position 1 gives 0, the row of the visible task above it, and a hidden task
// with nothing visible above gives -1.
int VLDocument::getRowByPos(int pos) const
{
    if (pos < 0)
        return pos;
    if (const VLRowIndex *index = currentRowIndex()) {
        const int size = taskInfoList.size();
        // Past the end every hidden task counts: with three tasks, one of them hidden, position 3
        // gives 3 - (3 - 2) = 2, the same as the walk below.
        if (pos >= size)
            return pos - (size - index->rowCount());
        if (index->holds(pos, taskInfoList.at(pos)))
            return index->rowsUpTo(pos) - 1;
    }
    int hidden = 0;
    const int last = qMin(pos, taskInfoList.size() - 1);
    for (int i = 0; i <= last; ++i) {
        if (taskInfoList.at(i)->hideId != 0)
            ++hidden;
    }
    return pos - hidden;
}

int VLDocument::getRowByTaskID(unsigned int id) const
{
    const int pos = getPosByID(id);
    return pos < 0 ? -1 : getRowByPos(pos);
}

// The tag comes from the position, so hidden tasks leave gaps: with hideId values 0, 5, 0, rows 0
// and 1 have tags 1 and 3. 0 means no such row.
unsigned int VLDocument::getTagByRow(int row) const
{
    const int pos = getPosByRow(row);
    return pos < 0 ? 0 : unsigned(pos + 1);
}

unsigned int VLDocument::getTagByTaskID(unsigned int id) const
{
    const int row = getRowByTaskID(id);
    return row < 0 ? 0 : getTagByRow(row);
}

// The reverse of getTagByRow, except that a hidden task has no row here and gives -1, where
// getRowByPos would give the row above.
int VLDocument::getRowByTag(int tag) const
{
    if (tag <= 0 || tag > taskInfoList.size())
        return -1;
    if (taskInfoList.at(tag - 1)->hideId != 0)
        return -1;
    return getRowByPos(tag - 1);
}

// Returns the lower edge of the task's row or, with barTop, the top of a bar centred in it. At
// scale 1 with two rows of height 30, position 1 spans 70 to 100, so the results are 100 and 70 +
// (30 - 15) / 2 = 77.5. A negative position gives the header's lower edge.
double VLDocument::getRowYByPos(int pos, bool barTop) const
{
    const double s = UnitUtil::dpiScale96();
    if (!rowColumnData || pos < 0)
        return kHeaderHeight * s;
    // A current index holds the rows' lower edges as the walk below sums them.
    const VLRowIndex *index = currentRowIndex();
    if (index && pos >= taskInfoList.size())
        return index->rowBottom(index->rowCount() - 1);
    if (index && index->holds(pos, taskInfoList.at(pos))) {
        const int row = index->rowOfPos(pos);
        const bool hidden = taskInfoList.at(pos)->hideId != 0;
        // A hidden task with no visible one above it gets the bottom of the last row, as in the
        // walk. Index answers that fit none of these cases fall through to that walk.
        if (row < 0 && hidden)
            return index->rowBottom(index->rowCount() - 1);
        if (row >= 0 && !hidden && !barTop)
            return index->rowBottom(row);
        if (row >= 0 && !hidden)
            return index->rowTop(row) + (rowColumnData->getRowHeightByPos(pos, true) - kBarHeight * s) / 2;
    }
    double bottom = kHeaderHeight * s;
    for (int i = 0; i < taskInfoList.size(); ++i) {
        if (taskInfoList.at(i)->hideId != 0) {
            // Leaves the loop for the sum over all visible rows below; the partial sum so far
            // would be only the edge of the row above.
            if (i == pos)
                break;
            continue;
        }
        const double top = bottom;
        const double height = rowColumnData->getRowHeightByPos(i, true);
        bottom += height;
        if (i == pos)
            return barTop ? top + (height - kBarHeight * s) / 2 : bottom;
    }
    // A hidden task or a position past the end: the bottom of the last visible row.
    double last = kHeaderHeight * s;
    for (int i = 0; i < taskInfoList.size(); ++i) {
        if (taskInfoList.at(i)->hideId == 0)
            last += rowColumnData->getRowHeightByPos(i, true);
    }
    return last;
}

double VLDocument::getRowYByRow(int row, bool barTop) const
{
    if (row < 0)
        return kHeaderHeight * UnitUtil::dpiScale96();
    // A row past the last one becomes position -1 and so gives the header's lower edge, the same
    // as a negative row.
    return getRowYByPos(getPosByRow(row), barTop);
}

int VLDocument::getRowByPtY(double y, bool clampToLast) const
{
    if (!rowColumnData)
        return -1;
    double bottom = kHeaderHeight * UnitUtil::dpiScale96();
    int row = -1;
    for (int i = 0; i < taskInfoList.size(); ++i) {
        if (taskInfoList.at(i)->hideId != 0)
            continue;
        ++row;
        const double top = bottom;
        bottom += rowColumnData->getRowHeightByPos(i, true);
        // The upper edge is excluded and the lower one included, so a border belongs to the row
        // above it. With a header of 40 and rows of 30, y = 70 is row 0 and y = 40 is no row.
        if (y > top && y <= bottom)
            return row;
    }
    // Only a point below the rows is clamped; one in the header still gives -1, as does a list
    // with no visible task.
    if (clampToLast && row >= 0 && y > bottom)
        return rowColumnData->rowCount() - 1;
    return -1;
}

// The y coordinate picks the row; x is checked only when onBar is set, and then a point beside the
// bar gives null.
VLTaskInfo *VLDocument::getTaskInfoByToScenePoint(QPointF pt, bool onBar) const
{
    VLTaskInfo *task = getTaskInfoByRow(getRowByPtY(pt.y(), false));
    if (!task || !onBar)
        return task;
    const double s = UnitUtil::dpiScale96();
    const double x = pt.x();
    if (task->milestone) {
        // The margin centres the 15-wide symbol in its unit cell: (100 - 15) / 2 = 42.5, (60 - 15)
        // / 2 = 22.5 and (20 - 15) / 2 = 2.5. Any other unit width puts it at beginPoint itself.
        double margin = 0;
        if (unitWidth == 100)
            margin = 42.5 * s;
        else if (unitWidth == 60)
            margin = 22.5 * s;
        else if (unitWidth == 20)
            margin = 2.5 * s;
        const double left = task->beginPoint.x() + margin;
        return x >= left && x <= left + kBarHeight * s ? task : nullptr;
    }
    // Two scaled pixels of tolerance on each side make very short bars easier to hit.
    return x >= task->beginPoint.x() - 2 * s && x <= task->endPoint.x() + 2 * s ? task : nullptr;
}

// Brings the index up to date before returning it: first the marked range is read again, then
// everything is rebuilt if that failed, if no index was valid or if the counts no longer match.
// The reference is to the member, so a later call may change what it shows.
const VLRowIndex &VLDocument::rowIndex() const
{
    if (m_rowIndexValid && m_dirtyFirst >= 0) {
        if (!m_rowIndex.update(this, m_dirtyFirst, m_dirtyLast))
            m_rowIndexValid = false;
        m_dirtyFirst = m_dirtyLast = -1;
    }
    if (!m_rowIndexValid || !m_rowIndex.matchesCounts(this)) {
        m_rowIndex.rebuild(this);
        m_rowIndexValid = true;
        m_dirtyFirst = m_dirtyLast = -1;
    }
    return m_rowIndex;
}

void VLDocument::invalidateRowIndex(int first, int last) const
{
    // Without a valid index the next build reads the whole list anyway, so there is no range to
    // remember.
    if (!m_rowIndexValid)
        return;
    if (first > last)
        std::swap(first, last);
    // Widens the marked range to cover both, so marking 3 to 5 and then 9 to 4 leaves 3 to 9. -1
    // means nothing is marked, hence the test before qMin, which would otherwise keep the -1.
    m_dirtyFirst = m_dirtyFirst < 0 ? first : qMin(m_dirtyFirst, first);
    m_dirtyLast = qMax(m_dirtyLast, last);
}

// Ends one level of a counted edit. While the count is above 0, currentRowIndex returns null and
// lookups walk the list. Pass keepIndex only if the index was kept in step with the changes.
void VLDocument::endRowEdit(bool keepIndex) const
{
    if (m_rowEdits > 0)
        --m_rowEdits;
    if (!keepIndex)
        invalidateRowIndex();
}

void VLDocument::rowInsertedAt(int pos) const
{
    // A range still to be read again would have to shift with the rows: built again instead.
    if (m_rowIndexValid && (m_dirtyFirst >= 0 || !m_rowIndex.insertAt(this, pos)))
        invalidateRowIndex();
}

// Called once the task has left the list, as removeTaskInfoByID does. With positions 5 to 7
// marked, a removal at 2 would move them to 4 to 6, so the index is invalidated instead of
// patched.
void VLDocument::rowRemovedAt(int pos) const
{
    if (m_rowIndexValid && (m_dirtyFirst >= 0 || !m_rowIndex.removeAt(this, pos)))
        invalidateRowIndex();
}

// Gives lookups an index only when it can be trusted against the present list; null tells them to
// walk it. It does not start an index where none is valid, which is left to rowIndex().
const VLRowIndex *VLDocument::currentRowIndex() const
{
    // A list that grew or shrank since is read directly: an edit under way may change it again.
    if (m_rowEdits > 0 || !m_rowIndexValid || !m_rowIndex.matchesCounts(this))
        return nullptr;
    // This also applies any marked range, so a lookup can update the index although it is const.
    const VLRowIndex &index = rowIndex();
    return m_rowIndexValid ? &index : nullptr;
}

int VLDocument::getTextWidth(const QString &text, const QFont &font)
{
    if (text.isEmpty())
        return 0;
    return QFontMetrics(font).horizontalAdvance(text);
}

QString VLDocument::getElidedText(const QString &text, int width, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    return metrics.elidedText(text, Qt::ElideRight, width);
}

// The list takes over the task: clearTaskInfoList or removeTaskInfoByID will delete it.
void VLDocument::appendTaskInfoList(VLTaskInfo *task)
{
    invalidateRowIndex();
    if (task)
        taskInfoList.append(task);
}

void VLDocument::insertTaskInfoList(int row, VLTaskInfo *task)
{
    invalidateRowIndex();
    if (!task)
        return;
    // The bound is the number of tasks, not of visible rows, so the lookup may still find nothing;
    // the task then goes to the end.
    row = qBound(0, row, taskInfoList.size());
    const int pos = getPosByRow(row);
    if (pos < 0)
        taskInfoList.append(task);
    else
        taskInfoList.insert(pos, task);
}

void VLDocument::removeTaskInfoByID(unsigned int id)
{
    const int pos = getPosByID(id);
    if (pos < 0) {
        invalidateRowIndex();
        return;
    }
    // Row heights are matched to tasks by position, so this entry must go too or each later task
    // would take its neighbour's height. The list may be shorter than the task list.
    if (rowColumnData && pos < rowColumnData->rowHeightList.size())
        rowColumnData->rowHeightList.removeAt(pos);
    VLTaskInfo *task = taskInfoList.takeAt(pos);
    // Must follow takeAt, because the index is adjusted against the shortened list.
    rowRemovedAt(pos);
    // No one refreshing before the selection moves may read a task that is gone.
    if (taskCollection && taskCollection->activeTask == task)
        taskCollection->activeTask = nullptr;
    // The removed task's assignments go with it; nothing else refers to them.
    qDeleteAll(task->resourceList);
    task->resourceList.clear();
    delete task;
}

void VLDocument::removeTaskInfoAt(int row)
{
    if (VLTaskInfo *task = getTaskInfoByRow(row))
        removeTaskInfoByID(task->id);
}

void VLDocument::clearTaskInfoList()
{
    invalidateRowIndex();
    // The tasks own their assignments; a task deleted without them would leak them.
    while (!taskInfoList.isEmpty()) {
        // Each task leaves the list before it is freed, so the list does not hold a dangling
        // pointer, and taking from the end shifts nothing.
        VLTaskInfo *task = taskInfoList.takeLast();
        qDeleteAll(task->resourceList);
        delete task;
    }
}

// Swaps the pointer in each slot with this id. The old task and its assignments are not deleted
// here, so they remain the caller's concern.
void VLDocument::replaceByID(unsigned int id, VLTaskInfo *task)
{
    if (id == 0 || !task)
        return;
    invalidateRowIndex();
    for (VLTaskInfo *&slot : taskInfoList) {
        if (slot->id == id)
            slot = task;
    }
}

// Does nothing for a null task or a bad position; as in replaceByID, the old task is not freed.
void VLDocument::replaceAt(int pos, VLTaskInfo *task)
{
    if (task && pos >= 0 && pos < taskInfoList.size()) {
        taskInfoList[pos] = task;
        invalidateRowIndex();
    }
}

QString VLDocument::getNameByMinorUnit(unsigned int unit, bool longName) const
{
    // Both tables are indexed by the unit value, so their order must follow the unit constants up
    // to UnitMinute. Unit 2 gives "mon" or the translation of "Month".
    static const char *const shortNames[] = {"y", "q", "mon", "w", "d", "h", "min"};
    static const char *const longNames[] = {
        QT_TRANSLATE_NOOP("VLDocument", "Year"), QT_TRANSLATE_NOOP("VLDocument", "Quarter"),
        QT_TRANSLATE_NOOP("VLDocument", "Month"), QT_TRANSLATE_NOOP("VLDocument", "Week"),
        QT_TRANSLATE_NOOP("VLDocument", "Workday"), QT_TRANSLATE_NOOP("VLDocument", "Hour"),
        QT_TRANSLATE_NOOP("VLDocument", "Minute")};
    if (unit > UnitMinute)
        return QString();
    // QT_TRANSLATE_NOOP only marks the words for extraction; translating here, at each call,
    // follows the language in use.
    if (longName)
        return QCoreApplication::translate("VLDocument", longNames[unit]);
    return QString::fromLatin1(shortNames[unit]);
}

void VLDocument::clearDayTimes()
{
    qDeleteAll(dayTimeList);
    dayTimeList.clear();
}

void VLDocument::initThemeColor()
{
    struct Row {
        const char *colors[8];
    };
    static const Row sets[8] = {
        {{"#3c3c3c", "#ffe6cd", "#6eb7ff", "#ff0000", "#68da68", "#e0f0ff", "#1e1e1e", "#ffd838"}},
        {{"#2e2e2e", "#fff8f2", "#956456", "#3c3c3c", "#fbe1b0", "#f6fffb", "#1e1e1e", "#8fc31f"}},
        {{"#2e2e2e", "#e0f2ff", "#7073ce", "#3c3c3c", "#f7c8e7", "#fff9fc", "#1e1e1e", "#ffd838"}},
        {{"#2e2e2e", "#ecf5ff", "#f29f96", "#3c3c3c", "#5272ac", "#fff9fc", "#1e1e1e", "#ffde35"}},
        {{"#2e2e2e", "#f6fbff", "#0ab5cb", "#3c3c3c", "#436793", "#f4fffb", "#1e1e1e", "#f39800"}},
        {{"#2e2e2e", "#f2fffa", "#d4adbf", "#3c3c3c", "#4f727a", "#fffbef", "#1e1e1e", "#facd89"}},
        {{"#2e2e2e", "#f0f5fb", "#f9bf7a", "#3c3c3c", "#4259a5", "#fffbef", "#1e1e1e", "#03e6ff"}},
        {{"#2e2e2e", "#f5ffe2", "#209090", "#3c3c3c", "#57d0d0", "#eafcff", "#1e1e1e", "#f9bf7a"}},
    };
    // Makes a repeated call replace the sets instead of adding eight more.
    themeColorList.clear();
    for (const Row &row : sets) {
        ThemeColor set;
        // The order here gives the table columns their meaning: column 4 is the task colour,
        // "#68da68" in the first set. A column moved in one place must be moved in the other.
        QColor *roles[8] = {&set.selectLineColor, &set.selectRowColor, &set.parentTaskColor,
                            &set.highlightLineColor, &set.taskColor, &set.weekendColor,
                            &set.taskLineColor, &set.milestoneColor};
        for (int role = 0; role < 8; ++role)
            *roles[role] = QColor(QLatin1String(row.colors[role]));
        themeColorList.append(set);
    }
    // Only the first set has a translucent row selection, with alpha 150 of 255.
    themeColorList[0].selectRowColor.setAlpha(150);
}

QColor VLDocument::themeColor(int role) const
{
    // White stands in for a theme index without a set, as it does for an unknown role below.
    if (themeIndex < 0 || themeIndex >= themeColorList.size())
        return QColor(255, 255, 255);
    const ThemeColor &set = themeColorList.at(themeIndex);
    switch (role) {
    case SelectLineColor: return set.selectLineColor;
    case SelectRowColor: return set.selectRowColor;
    case ParentTaskColor: return set.parentTaskColor;
    case HighlightLineColor: return set.highlightLineColor;
    case TaskColor: return set.taskColor;
    case WeekendColor: return set.weekendColor;
    case TaskLineColor: return set.taskLineColor;
    case MilestoneColor: return set.milestoneColor;
    default: return QColor(255, 255, 255);
    }
}

namespace {
QTextDocument::FindFlags findFlags(bool caseSensitive, bool wholeWords)
{
    QTextDocument::FindFlags flags;
    if (caseSensitive)
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords)
        flags |= QTextDocument::FindWholeWords;
    return flags;
}

// Task texts are plain text: a name such as "<b>&amp;" is searched and edited exactly as written.
void loadText(QTextDocument &doc, const QString &text)
{
    doc.setPlainText(text);
}
} // namespace

bool VLDocument::findTextStr(const QString &text, const QString &what, bool caseSensitive, bool wholeWords) const
{
    if (text.isEmpty() || what.isEmpty())
        return false;
    QTextDocument doc;
    loadText(doc, text);
    const QTextCursor found = doc.find(what, 0, findFlags(caseSensitive, wholeWords));
    return !found.isNull() && found.hasSelection();
}

// Returns whether anything was replaced, and text is written only then. Identical what and with
// stop at once, but a change of case alone is still carried out.
bool VLDocument::replaceTextStr(QString &text, const QString &what, const QString &with, bool caseSensitive,
                                bool wholeWords, bool firstOnly) const
{
    if (text.isEmpty() || what.isEmpty() || what == with)
        return false;
    QTextDocument doc;
    loadText(doc, text);
    const QTextDocument::FindFlags flags = findFlags(caseSensitive, wholeWords);
    bool replaced = false;
    QTextCursor cursor = doc.find(what, 0, flags);
    while (!cursor.isNull() && cursor.hasSelection()) {
        // insertText overwrites the selected match and leaves the cursor behind the new text.
        cursor.insertText(with);
        replaced = true;
        if (firstOnly)
            break;
        // Searching on from there keeps the inserted text from being matched again: replacing "a"
        // by "aa" in "a a" ends with "aa aa" instead of looping forever.
        cursor = doc.find(what, cursor.position(), flags);
    }
    if (replaced)
        text = doc.toPlainText();
    return replaced;
}

// Appends copies of src's child elements to dest, level by level, after anything dest already
// holds. Only tag names and the text of childless elements are carried over; attributes, and text
// standing beside child elements, are not.
bool VLDocument::syncXml(QDomElement &dest, QDomElement &src, QDomDocument &doc)
{
    for (QDomElement child = src.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        QDomElement copy = doc.createElement(child.tagName());
        if (!child.firstChildElement().isNull())
            syncXml(copy, child, doc);
        else
            copy.appendChild(doc.createTextNode(child.text()));
        dest.appendChild(copy);
    }
    return true;
}

QString VLDocument::uintToMicroTimeFormat(unsigned int time, unsigned int offset)
{
    // The sum is made in 64 bits, so a large time plus offset cannot wrap. In a UTC zone, 86400
    // and 28800 give 1970-01-02T08:00:00.
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(time) + qint64(offset));
    return local.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
}

QString VLDocument::uintToMicroTimeFormat(unsigned int time, const QString &clock, bool useClock)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(time));
    const QString date = local.toString(QStringLiteral("yyyy-MM-dd"));
    // With useClock the caller's text is used unchecked, so it must already have the form
    // hh:mm:ss; the date still comes from time.
    return date + QLatin1Char('T') + (useClock ? clock : local.toString(QStringLiteral("hh:mm:ss")));
}

// Seconds of the local day as the clock shows them: 13:30:15 gives 46800 + 1800 + 15 = 48615. On a
// day when the clocks change this can differ from the seconds elapsed since midnight.
unsigned int VLDocument::getUintTime(unsigned int time)
{
    const QTime t = QDateTime::fromSecsSinceEpoch(qint64(time)).time();
    return unsigned(t.hour() * 3600 + t.minute() * 60 + t.second());
}

