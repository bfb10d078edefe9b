/*
 * Records parts of a document before an edit so that undo and redo can exchange them with the live
 * values. Tasks are recorded singly, as snapshots in m_states, or all together through a baseline
 * that the document's action manager holds. isExist() looks in both places, which keeps a task
 * from being recorded twice. Columns, resources, assignments, hyperlinks and options are held as
 * separate copies that the action owns and frees. The id queries work from these records to tell
 * which tasks a step concerns.
 */
#include "taskaction.h"

#include "actionmanager.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "undocoldata.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QHash>

#include <algorithm>

namespace {

// The caller owns the copies. Null periods are skipped, so the result can be shorter than the
// source.
QList<UndoDayTime *> copyPeriods(const QList<VLDayTime *> &periods)
{
    QList<UndoDayTime *> copies;
    for (const VLDayTime *period : periods) {
        if (period)
            copies.append(new UndoDayTime{period->startSecs, period->finishSecs});
    }
    return copies;
}

UndoCalendar *copyCalendar(const VLCalendar &calendar)
{
    auto *copy = new UndoCalendar;
    copy->name = calendar.exceptionName;
    copy->startDate = calendar.startDate;
    copy->finishDate = calendar.finishDate;
    copy->isException = calendar.isException;
    copy->isWork = calendar.isWork;
    copy->periods = copyPeriods(calendar.dayTimeList);
    return copy;
}
} // namespace

TaskAction::TaskAction(VLDocument *document, const QString &name, unsigned int flags)
    : m_flags(flags), m_document(document)
{
    m_name = name;
    // Taken for every action that has a document, whatever its flags, because it is a single
    // number.
    if (document)
        m_baselineCost = document->baselineCost;
}

TaskAction::~TaskAction()
{
    clearUndoItemDatas();
    clearUndoColDatas();
    clearUndoDocResources();
    delete m_hyperlinkData;
    delete m_docResource;
    delete m_taskResources;
    delete m_resourceName;
    delete m_optionData;
}

bool TaskAction::unExecute()
{
    return m_document ? swapData() : false;
}

// The exchange is its own inverse.
bool TaskAction::execute()
{
    return unExecute();
}

// A null task counts as already recorded, which makes callers pass over it.
bool TaskAction::isExist(VLTaskInfo *task) const
{
    return !task || m_recordedIds.contains(task->id) || isListed(task->id);
}

// The baseline is not this action's own. A generation other than the one noted means that it no
// longer describes the list this action took, and only the single snapshots still count.
bool TaskAction::listingValid() const
{
    return m_listed && m_document && baseline().generation() == m_listGeneration;
}

bool TaskAction::isListed(unsigned int id) const
{
    if (!listingValid())
        return false;
    const std::vector<unsigned int> &ids = baseline().ids();
    // The sorted copy is made on the first lookup and then kept, so that testing many tasks does
    // not scan the whole list each time. A size that differs from the baseline's shows that it has
    // yet to be built, which is why a new listing clears it.
    if (m_listedSorted.size() != int(ids.size())) {
        m_listedSorted = QVector<unsigned int>(ids.cbegin(), ids.cend());
        std::sort(m_listedSorted.begin(), m_listedSorted.end());
    }
    return std::binary_search(m_listedSorted.cbegin(), m_listedSorted.cend(), id);
}

int TaskAction::recordedTaskCount() const
{
    int count = m_states.size();
    if (listingValid()) {
        count += baseline().size();
        // A task can have a snapshot and be in the listing too. With 10 listed and 3 snapshots, 2
        // of them of listed tasks, the count is 3 + 10 - 2 = 11.
        for (const UndoTaskState &state : m_states)
            count -= isListed(state.id()) ? 1 : 0;
    }
    return count;
}

QList<unsigned int> TaskAction::touchedTaskIds() const
{
    // Gathered unsorted, then sorted once: a step that moved every bar lists every task.
    std::vector<unsigned int> ids;
    // The extra 2 leave room for the hyperlink's task and the assignments' task.
    ids.reserve(size_t(m_states.size()) + m_geometry.size() + size_t(m_addedIds.size()) + 2);
    for (const UndoTaskState &state : m_states)
        ids.push_back(state.id());
    for (const UndoTaskGeometry &geometry : m_geometry)
        ids.push_back(geometry.id);
    ids.insert(ids.end(), m_addedIds.cbegin(), m_addedIds.cend());
    if (m_hyperlinkData && m_hyperlinkData->taskId != 0)
        ids.push_back(m_hyperlinkData->taskId);
    if (m_taskResources && m_taskResources->taskId != 0)
        ids.push_back(m_taskResources->taskId);
    // A list replaced as a whole: every task it holds now as well.
    if (m_wholeList && m_document) {
        for (const VLTaskInfo *task : m_document->taskInfoList)
            ids.push_back(task->id);
    }
    // One task can appear among both the snapshots and the bars. std::unique() drops only
    // neighbouring repeats, so the sort has to come first: 7, 3, 7 becomes 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QList<unsigned int> out;
    out.reserve(int(ids.size()));
    for (unsigned int id : ids)
        out.append(id);
    return out;
}

// Returns false, with ids untouched, when the list was replaced as a whole and single ids cannot
// describe the change. Unlike touchedTaskIds(), it leaves out tasks whose bar alone was stored,
// and it neither sorts nor removes repeats.
bool TaskAction::changedTaskIds(QList<unsigned int> *ids) const
{
    if (m_wholeList)
        return false;
    ids->clear();
    for (const UndoTaskState &state : m_states)
        ids->append(state.id());
    for (unsigned int id : m_addedIds)
        ids->append(id);
    if (m_hyperlinkData && m_hyperlinkData->taskId != 0)
        ids->append(m_hyperlinkData->taskId);
    if (m_taskResources && m_taskResources->taskId != 0)
        ids->append(m_taskResources->taskId);
    return true;
}

// What places a task's bar (dates, progress, milestone, hidden flag, row height, the bar itself)
// is written in an exchange only through its snapshot, its stored bar, or with a task made
// again or taken out. A stored bar that differs from the task's only in its row's place is
// left out: the task keeps its own across. The other scopes told write totals, names and
// links. The options (calendars, working hours), the columns and the resource sheet are not
// looked into, and a list made again from its snapshots holds none of the old tasks.
bool TaskAction::writtenTaskIds(QList<unsigned int> *ids) const
{
    constexpr unsigned int told = ScopeTaskList | ScopeTasks | ScopeHyperlinks | ScopeResource | ScopeAssignments
        | ScopeResourceName | ScopeTheme | ScopeBaselineCost;
    // A scope bit outside the told set is enough to give up. A scope added later is therefore
    // answered with false until it is listed here.
    if (m_wholeList || m_optionData || (m_flags & ~told))
        return false;
    ids->clear();
    ids->reserve(m_states.size() + m_addedIds.size() + int(m_barsWritten.size()));
    for (const UndoTaskState &state : m_states)
        ids->append(state.id());
    for (unsigned int id : m_addedIds)
        ids->append(id);
    for (unsigned int id : m_barsWritten)
        ids->append(id);
    return true;
}

// Needs a document; listingValid() tests for one before it comes here.
UndoTaskBaseline &TaskAction::baseline() const
{
    return m_document->actionManager.taskBaseline();
}

bool TaskAction::isOptionStep() const
{
    const QString optionName = ActionManager::undoName(UndoOption);
    // The step is recognised by its name alone. The empty check keeps an unnamed action from
    // matching when the option step has no name either.
    return !optionName.isEmpty() && m_name == optionName;
}

double TaskAction::rowHeightAt(int pos) const
{
    const QList<double> &heights = m_document->rowColumnData->rowHeightList;
    // -1 says that no height is held for this position, including the case of a task that was not
    // found.
    return pos >= 0 && pos < heights.size() ? heights.at(pos) : -1.0;
}

UndoTaskState TaskAction::snapshotTask(VLTaskInfo *task, int pos) const
{
    // The in-place exchange leaves the hyperlinks alone, so only the task list takes them.
    UndoTaskState state(*task, rowHeightAt(pos), m_flags & ScopeTaskList);
    state.position = pos;
    return state;
}

// Does not look for an earlier record, so callers check isExist() first; a second snapshot would
// hold values the step has already changed.
void TaskAction::recordTask(VLTaskInfo *task, int pos)
{
    m_states.append(snapshotTask(task, pos));
    m_recordedIds.insert(task->id);
    m_finished = false;
}

void TaskAction::addChangeTask(VLTaskInfo *task)
{
    if (!task || !m_document || !m_document->rowColumnData || isExist(task))
        return;
    recordTask(task, m_document->getPosByID(task->id));
}

void TaskAction::backupAllTaskData()
{
    if (!m_document)
        return;
    if (m_document->rowColumnData) {
        const QList<VLTaskInfo *> &tasks = m_document->taskInfoList;
        // The first call lists the whole plan through the baseline instead of making a snapshot of
        // each task. A later call adds only what is missing: if tasks 1 to 5 were listed and 6 has
        // been added since, just 6 gets a snapshot. If the baseline has moved on to another
        // generation, listed tasks no longer count as recorded and get snapshots as well.
        if (!m_listed) {
            baseline().sync(tasks, m_document->rowColumnData->rowHeightList);
            m_listed = true;
            m_listGeneration = baseline().generation();
            m_listedSorted.clear();
            m_finished = false;
        } else {
            // Positions are known here; going through addChangeTask would look each one up again.
            for (int pos = 0; pos < tasks.size(); ++pos) {
                VLTaskInfo *task = tasks.at(pos);
                if (!isExist(task))
                    recordTask(task, pos);
            }
        }
    }
    // The options as they were when the step began: a later call within the same step (the
    // calendar's batch records the tasks again) must not take what the step already changed.
    if (isOptionStep() && !m_optionData)
        m_optionData = snapshotOptions();
}

// The periods and calendars are copied in depth, because the document holds them by pointer and
// the edit may change them in place. The caller owns the result.
UndoOptionItemData *TaskAction::snapshotOptions() const
{
    auto *options = new UndoOptionItemData;
    for (int day = 0; day < 7; ++day)
        options->workDays[day] = m_document->workDays[day];
    options->autoPercent = m_document->autoPercent;
    options->dayTimes = copyPeriods(m_document->dayTimeList);
    for (const VLCalendar *calendar : qAsConst(m_document->calendarList)) {
        if (calendar)
            options->calendars.append(copyCalendar(*calendar));
    }
    return options;
}

// Uses the grid unchecked, so callers make sure that rowColumnData exists.
QList<UndoColData *> TaskAction::snapshotColumns() const
{
    QList<UndoColData *> columns;
    const RowColumnData *grid = m_document->rowColumnData;
    for (int pos = 0; pos < grid->columnDataList.size(); ++pos) {
        auto *column = new UndoColData;
        grid->getColumnDataByPos(pos)->getUndoColVal(column);
        columns.append(column);
    }
    return columns;
}

void TaskAction::backupAllColData()
{
    if (!m_document || !m_document->rowColumnData)
        return;
    // Replaces an earlier column record, unlike the task records, which keep their first values. A
    // second call within a step would therefore take the columns as already changed.
    clearUndoColDatas();
    m_colDatas = snapshotColumns();
}

void TaskAction::addHyperlink(VLTaskInfo *task)
{
    if (!m_document || !task)
        return;
    // An action holds the hyperlinks of one task, so a later call replaces the earlier record.
    delete m_hyperlinkData;
    m_hyperlinkData = new UndoHyperlinkData;
    m_hyperlinkData->taskId = task->id;
    m_hyperlinkData->hyperlinks.assign(task->hyperlinkSheet);
}

void TaskAction::addDocResource(ResourceInfo *resource)
{
    if (!m_document || !resource)
        return;
    delete m_docResource;
    m_docResource = new UndoDocResourceItem;
    assignToResourceItem(m_docResource, resource, true);
}

QList<UndoDocResourceItem *> TaskAction::snapshotResourceSheet() const
{
    QList<UndoDocResourceItem *> items;
    for (ResourceInfo *resource : qAsConst(m_document->resourceInfoData->resourceInfoList)) {
        if (!resource)
            continue;
        auto *item = new UndoDocResourceItem;
        assignToResourceItem(item, resource, true);
        items.append(item);
    }
    return items;
}

QList<UndoTaskAssignments *> TaskAction::snapshotTaskAssignments() const
{
    QList<UndoTaskAssignments *> entries;
    entries.reserve(m_document->taskInfoList.size());
    // A task without assignments gets an entry too, so that its empty list is on record along with
    // its totals.
    for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        auto *entry = new UndoTaskAssignments;
        entry->taskId = task->id;
        entry->cost = task->cost;
        entry->work = task->work;
        entry->remainingCost = task->remainingCost;
        entry->resourceNames = task->resourceNames;
        for (Resource *assignment : task->resourceList) {
            if (!assignment)
                continue;
            auto *copy = new UndoResource;
            assignTaskResourceItem(copy, assignment, true);
            entry->assignments.append(copy);
        }
        entries.append(entry);
    }
    return entries;
}

// The sheet and the assignments are taken together because each assignment carries its own name,
// rates and cost beside those of the sheet.
void TaskAction::backupAllDocResources()
{
    if (!m_document || !m_document->resourceInfoData)
        return;
    clearUndoDocResources();
    m_docResources = snapshotResourceSheet();
    m_sheetTasks = snapshotTaskAssignments();
}

void TaskAction::getAllContainResrourceTask(UndoDocResourceItem *item, ResourceInfo *resource)
{
    if (!m_document || !item || !resource)
        return;
    for (const VLTaskInfo *task : qAsConst(m_document->taskInfoList)) {
        for (const Resource *assignment : task->resourceList) {
            if (!assignment || assignment->id != resource->id)
                continue;
            auto *entry = new UndoTaskAssignments;
            entry->taskId = task->id;
            // Once one assignment matches, the task's whole assignment list is copied, not just
            // the match. The break then keeps a task from being entered twice: with assignments 2,
            // 5 and 5 and resource 5 asked for, there is one entry holding three copies.
            for (Resource *each : task->resourceList) {
                if (!each)
                    continue;
                auto *copy = new UndoResource;
                assignTaskResourceItem(copy, each, true);
                entry->assignments.append(copy);
            }
            item->taskAssignments.append(entry);
            break;
        }
    }
}

// Stores the task's cost and work with its assignments, since those totals depend on them. A later
// call replaces the record.
void TaskAction::addTaskAllResources(VLTaskInfo *task)
{
    if (!task)
        return;
    delete m_taskResources;
    m_taskResources = new UndoTaskResourceData;
    m_taskResources->cost = task->cost;
    m_taskResources->work = task->work;
    m_taskResources->taskId = task->id;
    for (Resource *assignment : qAsConst(task->resourceList)) {
        if (!assignment)
            continue;
        auto *copy = new UndoResource;
        assignTaskResourceItem(copy, assignment, true);
        m_taskResources->assignments.append(copy);
    }
}

void TaskAction::addEditTaskResourceName(ResourceInfo *resource)
{
    if (!resource)
        return;
    delete m_resourceName;
    m_resourceName = new UndoResourceNameData{resource->id, resource->name};
}

// One function serves both directions: toItem true records the resource, false writes the record
// back. A field added to one branch must be added to the other, or it would be saved and never
// restored.
void TaskAction::assignToResourceItem(UndoDocResourceItem *item, ResourceInfo *resource, bool toItem)
{
    if (!item || !resource)
        return;
    if (toItem) {
        item->id = resource->id;
        item->name = resource->name;
        item->unit = resource->maxUnits;
        item->type = resource->type;
        item->costUnit = resource->costUnit;
        item->cost = resource->cost;
        item->overtimeCost = resource->overtimeCost;
        item->overtimeUnit = resource->overtimeUnit;
        item->costPer = resource->costPer;
        item->group = resource->group;
        item->email = resource->email;
        item->notes = resource->notes;
    } else {
        resource->id = item->id;
        resource->name = item->name;
        resource->maxUnits = item->unit;
        resource->type = item->type;
        resource->costUnit = item->costUnit;
        resource->cost = item->cost;
        resource->overtimeCost = item->overtimeCost;
        resource->overtimeUnit = item->overtimeUnit;
        resource->costPer = item->costPer;
        resource->group = item->group;
        resource->email = item->email;
        resource->notes = item->notes;
    }
}

// Works in both directions like assignToResourceItem(), but for one task's assignment, so it also
// carries the units and the work in seconds. The two branches must name the same fields.
void TaskAction::assignTaskResourceItem(UndoResource *item, Resource *resource, bool toItem)
{
    if (!item || !resource)
        return;
    if (toItem) {
        item->id = resource->id;
        item->type = resource->type;
        item->name = resource->name;
        item->units = resource->units;
        item->workSecs = resource->workSecs;
        item->cost = resource->cost;
        item->costUnit = resource->costUnit;
        item->overtimeCost = resource->overtimeCost;
        item->overtimeUnit = resource->overtimeUnit;
        item->costPer = resource->costPer;
    } else {
        resource->id = item->id;
        resource->type = item->type;
        resource->name = item->name;
        resource->units = item->units;
        resource->workSecs = item->workSecs;
        resource->cost = item->cost;
        resource->costUnit = item->costUnit;
        resource->overtimeCost = item->overtimeCost;
        resource->overtimeUnit = item->overtimeUnit;
        resource->costPer = item->costPer;
    }
}

// Forgets the task records only; columns and resources have their own clearing. The baseline
// itself stays as it is, and just this action's claim on it is dropped.
void TaskAction::clearUndoItemDatas()
{
    m_states.clear();
    m_recordedIds.clear();
    m_listed = false;
    m_listedSorted.clear();
    m_geometry.clear();
    m_barsWritten.clear();
    m_order.clear();
    m_unchangedIds.clear();
    m_listCount = 0;
    m_wholeList = false;
    m_finished = false;
}

void TaskAction::clearUndoColDatas()
{
    qDeleteAll(m_colDatas);
    m_colDatas.clear();
}

void TaskAction::clearUndoDocResources()
{
    qDeleteAll(m_docResources);
    m_docResources.clear();
    // Recorded together with the sheet in backupAllDocResources(), so the two are freed together
    // as well.
    qDeleteAll(m_sheetTasks);
    m_sheetTasks.clear();
}
