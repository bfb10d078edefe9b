/*
 * Exchanges a record's snapshots with the document, so that running the same code again reverses
 * the step. The exchanges here copy the present state first, write the stored one into the
 * document, then keep the copy in its place. swapData chooses them by scope flag and also drives
 * the task exchanges, which report row changes through m_rowChange. Those for a single task or
 * resource look it up by id and return false, changing nothing, when it is gone.
 */
#include "taskaction.h"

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

namespace {
// The copier serves both directions and so takes a mutable item, hence the const_cast; false
// selects stored item to assignment. The caller owns the result.
Resource *newAssignment(const UndoResource *stored)
{
    auto *assignment = new Resource;
    TaskAction::assignTaskResourceItem(const_cast<UndoResource *>(stored), assignment, false);
    return assignment;
}

// Replaces the assignments only. The task's cost, work and resource names are left for the caller
// to set.
void rebuildAssignments(VLTaskInfo *task, const QList<UndoResource *> &stored)
{
    task->clearResources();
    for (const UndoResource *each : stored)
        task->resourceList.append(newAssignment(each));
}

// Fills the list with new objects, so document and record never share a period and each can free
// its own.
void restorePeriods(QList<VLDayTime *> &periods, const QList<UndoDayTime *> &stored)
{
    qDeleteAll(periods);
    periods.clear();
    for (const UndoDayTime *period : stored)
        periods.append(new VLDayTime(period->start, period->finish));
}

} // namespace

bool TaskAction::swapData()
{
    if (!m_document || !m_document->rowColumnData)
        return false;
    // Has to precede the exchanges: it trims the snapshots by comparing them with the document as
    // the step left it. Later calls return at once.
    finishRecording();
    m_rowChange = RowChange();
    m_barsWritten.clear();
    bool swapped = false;
    if (m_flags & ScopeTaskList)
        swapped |= swapTaskList();
    if (m_flags & ScopeTasks) {
        swapped |= swapTasksInPlace();
        if (m_optionData && isOptionStep())
            swapped |= swapOptions();
    }
    if (m_flags & ScopeColumns)
        swapped |= swapColumns();
    if (m_flags & ScopeHyperlinks)
        swapped |= swapHyperlinks();
    if (m_flags & ScopeResource)
        swapped |= swapResource();
    if (m_flags & ScopeResourceSheet)
        swapped |= swapResourceSheet();
    if (m_flags & ScopeAssignments)
        swapped |= swapAssignments();
    if (m_flags & ScopeResourceName)
        swapped |= swapResourceName();
    // Only the task exchanges tell what they did to the rows; the other scopes leave the rows
    // alone, except the options and the columns, which are not looked into.
    constexpr unsigned int rowless = ScopeHyperlinks | ScopeResource | ScopeAssignments | ScopeResourceName;
    const unsigned int tasks = m_flags & (ScopeTaskList | ScopeTasks);
    // A row change is kept only when exactly one task scope ran, with nothing but rowless scopes
    // beside it. For example, 0x1 with 0x8 keeps it, 0x1 with 0x4 resets it because of the
    // columns, and 0x1 with 0x2 resets it because the second exchange overwrote the first one's
    // result.
    if ((tasks != ScopeTaskList && tasks != ScopeTasks) || (m_flags & ~(tasks | rowless)) || m_optionData)
        m_rowChange = RowChange();
    if (m_flags & ScopeTheme) {
        const int current = m_document->themeIndex;
        m_document->themeIndex = int(m_themeIndex);
        m_themeIndex = unsigned(current);
        return true;
    }
    if (m_flags & ScopeBaselineCost) {
        qSwap(m_document->baselineCost, m_baselineCost);
        return true;
    }
    // True as soon as one scope was exchanged, even if others found nothing to do.
    return swapped;
}

bool TaskAction::swapOptions()
{
    // Taken before the first write below, since it becomes the record for the opposite direction.
    UndoOptionItemData *current = snapshotOptions();
    for (int day = 0; day < 7; ++day)
        m_document->workDays[day] = m_optionData->workDays[day];
    m_document->autoPercent = m_optionData->autoPercent;
    restorePeriods(m_document->dayTimeList, m_optionData->dayTimes);
    qDeleteAll(m_document->calendarList);
    m_document->calendarList.clear();
    for (const UndoCalendar *stored : qAsConst(m_optionData->calendars)) {
        auto *calendar = new VLCalendar;
        calendar->exceptionName = stored->name;
        calendar->startDate = stored->startDate;
        calendar->finishDate = stored->finishDate;
        calendar->isException = stored->isException;
        calendar->isWork = stored->isWork;
        restorePeriods(calendar->dayTimeList, stored->periods);
        m_document->calendarList.append(calendar);
    }
    // Called after work days, day times and calendars are all replaced, so it never meets a
    // half-restored set.
    m_document->calendarsChanged();
    delete m_optionData;
    m_optionData = current;
    return true;
}

bool TaskAction::swapColumns()
{
    RowColumnData *grid = m_document->rowColumnData;
    // The result tells whether the grid had columns before the exchange. With an empty grid the
    // stored columns are still put in, but false is returned.
    const bool hadColumns = !grid->columnDataList.isEmpty();
    QList<UndoColData *> current = snapshotColumns();
    grid->clearColDataList();
    for (const UndoColData *stored : qAsConst(m_colDatas)) {
        auto *column = new RowColumnData::ColumnData;
        column->setUndoColVal(stored);
        grid->columnDataList.append(column);
    }
    // Comes before the assignment, which would otherwise lose the old snapshots and expose the new
    // ones to the clearing.
    clearUndoColDatas();
    m_colDatas = current;
    return hadColumns;
}

bool TaskAction::swapHyperlinks()
{
    if (!m_hyperlinkData)
        return false;
    VLTaskInfo *task = m_document->getTaskInfoByID(m_hyperlinkData->taskId);
    if (!task)
        return false;
    VLHyperlinkSheet current;
    current.assign(task->hyperlinkSheet);
    task->hyperlinkSheet.assign(m_hyperlinkData->hyperlinks);
    m_hyperlinkData->hyperlinks.assign(current);
    return true;
}

bool TaskAction::swapResource()
{
    ResourceInfoData *sheet = m_document->resourceInfoData;
    if (!sheet || !m_docResource)
        return false;
    ResourceInfo *resource = sheet->getResourceInfoByID(m_docResource->id);
    if (!resource)
        return false;
    auto *current = new UndoDocResourceItem;
    assignToResourceItem(current, resource, true);
    assignToResourceItem(m_docResource, resource, false);
    delete m_docResource;
    m_docResource = current;
    // At this point current holds the name just replaced and resource the restored one. If "Crane
    // 2" goes back to "Crane", the tasks are renamed from "Crane 2" to "Crane".
    renameInTasks(current->name, resource->name);
    return true;
}

bool TaskAction::swapResourceSheet()
{
    ResourceInfoData *sheet = m_document->resourceInfoData;
    if (!sheet)
        return false;
    // Both snapshots are needed before the sheet is cleared and the tasks are rewritten.
    QList<UndoDocResourceItem *> currentSheet = snapshotResourceSheet();
    QList<UndoTaskAssignments *> currentTasks = snapshotTaskAssignments();
    sheet->clearResourceInfoData();
    for (UndoDocResourceItem *stored : qAsConst(m_docResources)) {
        auto *resource = new ResourceInfo;
        assignToResourceItem(stored, resource, false);
        sheet->resourceInfoList.append(resource);
    }
    // Indexed once, to avoid searching the task list for every stored entry.
    QHash<unsigned int, VLTaskInfo *> byId;
    byId.reserve(m_document->taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(m_document->taskInfoList))
        byId.insert(task->id, task);
    for (const UndoTaskAssignments *entry : qAsConst(m_sheetTasks)) {
        VLTaskInfo *task = byId.value(entry->taskId, nullptr);
        if (!task)
            continue;
        rebuildAssignments(task, entry->assignments);
        // Totals are written as stored, not recomputed or passed upwards, because parent tasks
        // have entries of their own.
        task->cost = entry->cost;
        task->work = entry->work;
        task->remainingCost = entry->remainingCost;
        task->resourceNames = entry->resourceNames;
    }
    clearUndoDocResources();
    m_docResources = currentSheet;
    m_sheetTasks = currentTasks;
    return true;
}

bool TaskAction::swapAssignments()
{
    if (!m_document->resourceInfoData || !m_taskResources)
        return false;
    VLTaskInfo *task = m_document->getTaskInfoByID(m_taskResources->taskId);
    if (!task)
        return false;
    auto *current = new UndoTaskResourceData;
    current->cost = task->cost;
    current->work = task->work;
    current->taskId = task->id;
    for (Resource *assignment : qAsConst(task->resourceList)) {
        auto *copy = new UndoResource;
        assignTaskResourceItem(copy, assignment, true);
        current->assignments.append(copy);
    }
    task->clearResources();
    // The differences must be taken before the task's totals are overwritten, or they would be
    // zero. With a stored cost of 300 and a present cost of 500, the parents are given -200.
    const double costDifference = m_taskResources->cost - task->cost;
    const double workDifference = m_taskResources->work - task->work;
    task->cost = m_taskResources->cost;
    task->work = m_taskResources->work;
    task->updateParentCostAndWork(m_document, costDifference, workDifference, false);
    for (const UndoResource *stored : qAsConst(m_taskResources->assignments)) {
        Resource *assignment = newAssignment(stored);
        // The sheet may have renamed the resource since; follow its current name.
        if (ResourceInfo *resource = m_document->resourceInfoData->getResourceInfoByID(assignment->id))
            assignment->name = resource->name;
        task->resourceList.append(assignment);
    }
    // The record stores neither the names text nor the remaining cost, so both are refreshed once
    // the assignments and totals are in place.
    task->updateResourceName(m_document);
    task->updateRemainCost(m_document);
    delete m_taskResources;
    m_taskResources = current;
    return true;
}

bool TaskAction::swapResourceName()
{
    if (!m_document->resourceInfoData || !m_resourceName)
        return false;
    ResourceInfo *resource = m_document->resourceInfoData->getResourceInfoByID(m_resourceName->id);
    if (!resource)
        return false;
    // Held aside because the tasks still carry this name and renameInTasks needs it as the one to
    // replace.
    const QString before = resource->name;
    resource->name = m_resourceName->name;
    m_resourceName->name = before;
    renameInTasks(before, resource->name);
    return true;
}

// Equal names are common when a resource step changed other fields; the tasks are then left
// untouched.
void TaskAction::renameInTasks(const QString &oldName, const QString &newName)
{
    if (oldName != newName)
        m_document->replaceTaskResourceName(oldName, newName);
}
