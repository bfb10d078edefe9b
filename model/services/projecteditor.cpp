/*
 * Changes plan-wide data in a fixed order: check the input, open an UndoStep with the scope to be
 * touched, have the old data recorded where the scope needs it, change the document, then commit
 * or abandon. The recording has to come before the first change, or undo would bring back the new
 * values. setName() opens no step and sets isModified itself. applyOptions() joins several
 * settings in one step and uses TaskEditor to lay the tasks out again when the calendar changed.
 */
#include "projecteditor.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "schedulesnapshot.h"
#include "taskaction.h"
#include "taskeditor.h"
#include "undostep.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <algorithm>

ProjectEditor::ProjectEditor(VLDocument *doc)
    : m_doc(doc)
{
}

bool ProjectEditor::setName(const QString &name)
{
    // Trimming serves the emptiness test alone; the name is passed on with its outer spaces.
    if (!m_doc || name.trimmed().isEmpty() || name == m_doc->fileName)
        return false;
    m_doc->setFileName(name);
    m_doc->isModified = true;
    return true;
}

bool ProjectEditor::setBaselineCost(double value)
{
    // 10.001 and 10.004 both read as 10.00, so going from one to the other opens no step and the
    // stored value stays.
    if (!m_doc || DataFormat::formatNumber(value, 0, 2, 1) == DataFormat::formatNumber(m_doc->baselineCost, 0, 2, 1))
        return false;
    UndoStep step(m_doc, UndoDocumentChange, TaskAction::ScopeBaselineCost);
    m_doc->baselineCost = value;
    step.commit();
    return true;
}

bool ProjectEditor::setTheme(int index, int applied)
{
    // The test is against applied, not themeIndex, which a preview may already have moved: picking
    // the previewed theme still counts as a change.
    if (!m_doc || index < 0 || index == applied)
        return false;
    UndoStep step(m_doc, UndoDocumentChange, TaskAction::ScopeTheme);
    if (TaskAction *record = step.record())
        record->m_themeIndex = unsigned(applied);
    m_doc->themeIndex = index;
    step.commit();
    return true;
}

bool ProjectEditor::moveSchedule(double shift)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (shift == 0 || !timeline || m_doc->taskInfoList.isEmpty())
        return false;
    const unsigned int unit = unsigned(m_doc->getMinorUnit());
    UndoStep step(m_doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    // Taken before any date moves. The comparison at the end needs the old dates to tell whether
    // the shift had an effect.
    const ScheduleSnapshot before(m_doc);
    // Earliest first: a predecessor always lands before its successor looks at it, so a move to
    // earlier dates is not held back by predecessors still at their old place.
    QList<VLTaskInfo *> order = m_doc->taskInfoList;
    std::stable_sort(order.begin(), order.end(), [](const VLTaskInfo *a, const VLTaskInfo *b) {
        // Equal starts go by finish, and full ties keep their list order, so the same plan moves
        // in the same order each time.
        return a->start != b->start ? a->start < b->start : a->finish < b->finish;
    });
    // Chart positions before the range start all read as the range start: the range first
    // reaches back to the new earliest start.
    const unsigned int newFirst = VLTaskInfo::backwardsDateTime(m_doc, order.first()->start, shift, unit);
    if (newFirst < timeline->rangeStart) {
        timeline->rangeStart = unsigned(timeline->updateMinDateStartSecs(newFirst, int(unit)));
        timeline->updateTotalWidth();
    }
    for (VLTaskInfo *task : qAsConst(order)) {
        const unsigned int start = VLTaskInfo::backwardsDateTime(m_doc, task->start, shift, unit);
        // moveToStop() takes a chart position, so the new start is converted on the timeline,
        // whose range has to cover it by now.
        task->moveToStop(m_doc, timeline->positionFromSecs(start), nullptr, false);
    }
    timeline->updateRageAndTaskPoint();
    if (!before.differs(m_doc)) {
        step.abandon();
        return false;
    }
    // Late dates and slack follow the move; the step records them too.
    m_doc->updateAllTaskEarlyLate();
    step.commit();
    return true;
}

bool ProjectEditor::renameResource(int position, const QString &old, const QString &name)
{
    if (!m_doc || !m_doc->resourceInfoData || name.isEmpty())
        return false;
    QVector<ResourceInfo *> &sheet = m_doc->resourceInfoData->resourceInfoList;
    for (int i = 0; i < sheet.size(); ++i) {
        // Names are compared exactly here, without trimming, and the resource's own row is left
        // out.
        if (i != position && sheet.at(i) && sheet.at(i)->name == name)
            return false;
    }
    // A position outside the sheet gives null. A row that no longer carries the old name is
    // refused too, so a stale position can't rename another resource.
    ResourceInfo *info = sheet.value(position, nullptr);
    if (!info || info->name != old)
        return false;
    UndoStep step(m_doc, UndoTaskResource, TaskAction::ScopeResourceName);
    ActionManager::addEditTaskResourceName(info);
    m_doc->replaceTaskResourceName(old, name);
    info->name = name;
    step.commit();
    return true;
}

bool ProjectEditor::renameGroup(const QString &old, const QString &name)
{
    // Without a name the group would fall apart into single resources.
    if (!m_doc || !m_doc->resourceInfoData || name.isEmpty())
        return false;
    // Opened before the search, since the record must hold the old group names; if no resource is
    // in the group, the step is dropped again.
    UndoStep step(m_doc, UndoTaskResource, TaskAction::ScopeResourceSheet);
    ActionManager::backupAllDocResources();
    bool changed = false;
    for (ResourceInfo *info : qAsConst(m_doc->resourceInfoData->resourceInfoList)) {
        if (info && info->group == old) {
            info->group = name;
            changed = true;
        }
    }
    if (changed)
        step.commit();
    else
        step.abandon();
    return changed;
}

ProjectEditor::Applied ProjectEditor::applyOptions(const Options &options)
{
    Applied applied;
    if (!m_doc || !m_doc->taskCollection) {
        // The lists were handed over with the call, so leaving early has to free them here.
        qDeleteAll(options.exceptions);
        qDeleteAll(options.periods);
        return applied;
    }
    UndoStep step(m_doc, UndoOption, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    m_doc->autoPercent = options.autoPercent;
    // Automatic progress is reason enough to commit, as it may change completions further down.
    // New work days, exceptions or periods also set this flag.
    bool commit = m_doc->autoPercent;
    applied.unitsChanged = setTimeUnits(options.majorUnit, options.minorUnit);
    if (options.setDates) {
        m_doc->startDate = options.startDate;
        m_doc->finishDate = options.finishDate;
    }
    TaskEditor editor(m_doc, TaskEditor::CallersStep);
    // Measured before the work days and lists change. Taken later, the durations would count the
    // new calendar and the tasks would lose their working length.
    const QList<double> durations = editor.workingDurations();
    bool reschedule = TaskEditor(m_doc).setWorkDays(options.workDays);
    if (options.replaceExceptions) {
        for (VLCalendar *calendar : qAsConst(m_doc->calendarList)) {
            if (calendar)
                calendar->clear();
        }
        qDeleteAll(m_doc->calendarList);
        m_doc->calendarList = options.exceptions;
        reschedule = true;
    }
    commit = commit || reschedule;
    if (options.replacePeriods) {
        qDeleteAll(m_doc->dayTimeList);
        m_doc->dayTimeList = options.periods;
        commit = reschedule = true;
    }
    if (reschedule)
        editor.rescheduleOnCalendar(durations);
    // Progress that follows the clock changes inside the step, so its undo takes it back.
    if (m_doc->autoPercent) {
        m_doc->taskCollection->updateRageAndTaskPoint();
        m_doc->updateAutoPercent();
    }
    // A step that changed nothing is dropped with its snapshot of every task.
    if (commit)
        step.commit();
    else
        step.abandon();
    applied.committed = commit;
    // A chosen unit ends automatic zooming. The units alone don't commit the step, so the modified
    // mark is set by hand below.
    if (applied.unitsChanged)
        m_doc->autoZoom = false;
    if (applied.unitsChanged && !commit)
        m_doc->isModified = true;
    // Runs after a dropped step as well, because the units may have changed without it.
    m_doc->taskCollection->updateRageAndTaskPoint();
    m_doc->updateAutoPercent();
    return applied;
}

bool ProjectEditor::setTimeUnits(unsigned int major, unsigned int minor)
{
    bool changed = false;
    if (m_doc->majorUnit != major) {
        m_doc->majorUnit = major;
        changed = true;
    }
    // Below a major unit other than the year, the minor unit is stored as its distance from the
    // unit right after the major one: major 2 and minor 4 give 4 - 2 - 1 = 1. Minor must be
    // greater than major there, since the subtraction is unsigned.
    const unsigned int stored = major == UnitYear ? minor : minor - major - 1;
    if (m_doc->minorUnit != stored) {
        m_doc->minorUnit = stored;
        changed = true;
    }
    // Sent even when both units were already set, so listeners can't take it as a sign of change.
    emit m_doc->actionManager.notifier()->timeUnitsSet();
    return changed;
}
