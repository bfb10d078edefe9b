/*
 * Applies user edits to the tasks of a plan and keeps the rest of the plan in line with them. An
 * edit that records first turns away bad input, then opens a Recorder, saves the old data, writes
 * the change and closes the step with whether anything changed, which is also what it returns.
 * Edits may call each other: the outermost Recorder owns the step and inner ones only pass the
 * result through. Date edits end in settle, which refits the chart and updates dependent data. A
 * calendar change takes three calls in order: workingDurations, setWorkDays, rescheduleOnCalendar.
 */
#include "taskeditor.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "rowcolumndata.h"
#include "resource.h"
#include "schedulesnapshot.h"
#include "taskaction.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vlhyperlinksheet.h"
#include "vltaskinfo.h"
#include "vlxmltext.h"

#include <QDateTime>
#include <QFont>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
const unsigned int kDaySecs = 86400;
// Ceiling for a typed units or work value; writeAssignmentValue cuts anything larger down to it.
const double kValueLimit = 10000000.0;
// 14,000 days.
const double kWorkLimit = 1209600000.0;

// work = duration x units, at most 14,000 days with the units lowered to match.
void limitWork(Resource *assignment, unsigned int durationSecs)
{
    const double work = double(durationSecs) * assignment->units;
    if (work > kWorkLimit) {
        assignment->workSecs = unsigned(kWorkLimit);
        assignment->units = kWorkLimit / durationSecs;
    } else {
        assignment->workSecs = unsigned(work);
    }
}

// Text form of a task's cost, work and assignments, compared before and after an edit to tell
// whether it changed anything. Seventeen significant digits are enough to tell any two different
// doubles apart, so small changes still show.
QString assignmentsState(const VLTaskInfo *task)
{
    QString state = QStringLiteral("%1;%2").arg(task->cost, 0, 'g', 17).arg(task->work, 0, 'g', 17);
    for (const Resource *r : task->resourceList) {
        if (r)
            state += QStringLiteral("|%1;%2;%3").arg(r->name).arg(r->units, 0, 'g', 17).arg(r->workSecs);
    }
    return state;
}
} // namespace

// The recording mode decides whether Recorder opens undo steps: with anything but OwnStep the
// edits still run but record nothing here. A null document is accepted, and edits that need one
// then return false.
TaskEditor::TaskEditor(VLDocument *doc, Recording recording)
    : m_doc(doc)
    , m_recording(recording)
{
}

// Becomes owner only when this editor records its own steps, no other step is open and there is a
// document. Otherwise it stays passive, which is what lets setDurationUnit call setDuration and
// still leave a single undo step.
TaskEditor::Recorder::Recorder(TaskEditor *editor, UndoKind kind, unsigned int scope)
    : m_editor(editor)
{
    if (editor->m_recording != OwnStep || editor->m_recordOpen || !editor->m_doc)
        return;
    m_step = UndoStep(editor->m_doc, kind, scope);
    m_owner = editor->m_recordOpen = true;
}

// Covers a path that leaves without calling close: the step is abandoned. After an explicit close
// the owner flag is down and this does nothing.
TaskEditor::Recorder::~Recorder()
{
    close(false);
}

// Saves the data of all tasks, for edits that can reach successors or summaries besides the task
// itself. It has to run before the first write, or the step would hold the new values as the old
// ones.
void TaskEditor::Recorder::recordAll() const
{
    if (m_owner && m_step.isOpen())
        ActionManager::backAllTaskData();
}

// Saves one task, for edits that touch nothing outside it. It too must come before the write.
void TaskEditor::Recorder::recordTask(VLTaskInfo *task) const
{
    if (m_owner && m_step.isOpen())
        ActionManager::addChangeTaskInfo(task);
}

// Commits or abandons the owned step and hands the flag back, so that callers can end with it. A
// Recorder that owns nothing returns the flag untouched and leaves the outer step open.
bool TaskEditor::Recorder::close(bool changed)
{
    if (!m_owner)
        return changed;
    if (changed)
        m_step.commit();
    else
        m_step.abandon();
    // Both flags drop together: the editor can open its next step, and the destructor finds
    // nothing left to close.
    m_owner = m_editor->m_recordOpen = false;
    return changed;
}

// Compares the trimmed name, while rename stores the spaces as typed. It only asks; rename itself
// does not refuse a duplicate.
bool TaskEditor::nameNeedsConfirmation(const QString &name) const
{
    return m_doc && m_doc->isHaveSameTaskName(name.trimmed());
}

bool TaskEditor::rename(VLTaskInfo *task, const QString &typed)
{
    // A name pasted from elsewhere may hold control characters no file can keep.
    const QString name = VLXmlText::carried(typed);
    // The comparison uses the cleaned name, so typing that differs only in dropped characters
    // makes no step.
    if (!task || task->name == name)
        return false;
    Recorder step(this, UndoRename, TaskAction::ScopeTasks);
    step.recordTask(task);
    task->name = name;
    return step.close(true);
}

// Flips the flag of each task that is not a summary; summaries are skipped because their values
// come from their children. It opens no step of its own.
bool TaskEditor::toggleMilestones(const QList<VLTaskInfo *> &tasks)
{
    if (!m_doc || !m_doc->taskCollection)
        return false;
    bool changed = false;
    bool moved = false;
    for (VLTaskInfo *task : tasks) {
        if (!task || task->isParent())
            continue;
        task->milestone = !task->milestone;
        // A milestone of no length keeps none, not even a second.
        if (task->milestone && VLTaskInfo::getDurValueByTaskInfo(m_doc, task) == 0 && task->finish != task->start) {
            task->finish = task->start;
            task->durationSecs = 0;
            moved = true;
        }
        changed = true;
    }
    // Runs after all the flags are set, so that each parent is derived from the final state of its
    // children.
    for (VLTaskInfo *task : tasks) {
        if (task)
            task->updateParentPercent(m_doc);
    }
    if (moved)
        m_doc->updateAllTaskEarlyLate();
    if (changed)
        m_doc->taskCollection->updateTaskPoint();
    return changed;
}

// Moves a task to a new start and lets settle update the rest. A start of 0 stands for no date, as
// typedSecs returns it, and is refused like an unchanged one.
bool TaskEditor::setStart(VLTaskInfo *task, unsigned int start)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline || !task || start == 0 || start == task->start)
        return false;
    Recorder step(this, UndoChangeStart, TaskAction::ScopeTasks);
    step.recordAll();
    // The old dates are kept because settle detects a change by comparing against them.
    const unsigned int oldStart = task->start;
    const unsigned int oldFinish = task->finish;
    const int unit = m_doc->getMinorUnit();
    // The range grows first, so that the new start has a place on the chart.
    const unsigned int length = task->finish > task->start ? task->finish - task->start : 0;
    if (start < timeline->rangeStart) {
        timeline->rangeStart = unsigned(timeline->updateMinDateStartSecs(start, unit));
        timeline->updateTotalWidth();
    } else if (qint64(start) + length > timeline->rangeEnd) {
        timeline->rangeEnd = unsigned(timeline->updateMaxDateFinishSecs(start + length, unit));
        timeline->updateTotalWidth();
    }
    task->moveStartToSecs(m_doc, start, true);
    return step.close(settle(task, oldStart, oldFinish));
}

// Unlike setStart, this does not turn away the finish the task already has. The move runs and
// settle then reports whether either date changed.
bool TaskEditor::setFinish(VLTaskInfo *task, unsigned int finish)
{
    if (!m_doc || !m_doc->taskCollection || !task || finish == 0)
        return false;
    Recorder step(this, UndoChangeFinish, TaskAction::ScopeTasks);
    step.recordAll();
    const unsigned int oldStart = task->start;
    const unsigned int oldFinish = task->finish;
    moveFinish(task, finish);
    return step.close(settle(task, oldStart, oldFinish));
}

// Shared by setFinish and setDuration, which check the document and timeline and open the step
// before calling. It extends the chart range first, then stretches the bar, then recalculates from
// the task so that its successors follow.
void TaskEditor::moveFinish(VLTaskInfo *task, unsigned int finish)
{
    VLTaskCollection *timeline = m_doc->taskCollection;
    const unsigned int limited = VLTaskCollection::lessThanMaximum(task->start, finish);
    // A finish that is not after the start becomes a day after it.
    const unsigned int target = limited > task->start ? limited : task->start + kDaySecs;
    if (target > timeline->rangeEnd) {
        timeline->rangeEnd = unsigned(timeline->updateMaxDateFinishSecs(target, m_doc->getMinorUnit()));
        timeline->updateTotalWidth();
    }
    task->stretchSecs(m_doc, target, false, true);
    timeline->recalculateTask(task, 0);
}

// Looks the task up by id and passes the date to the matching setter, which does its own checks
// and recording. An unknown id or another kind returns false.
bool TaskEditor::setDate(unsigned int taskId, unsigned int secs, DateKind kind)
{
    VLTaskInfo *task = m_doc ? m_doc->getTaskInfoByID(taskId) : nullptr;
    if (!task)
        return false;
    if (kind == StartDate)
        return setStart(task, secs);
    return kind == FinishDate && setFinish(task, secs);
}

// Turns a duration into a finish date counted from the start in the task's own unit, then applies
// it by the finish rules. Negative values are refused, and 0 makes the task a milestone whose
// finish is its start.
bool TaskEditor::setDuration(VLTaskInfo *task, double value)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline || !task || value < 0)
        return false;
    Recorder step(this, UndoChangeDuration, TaskAction::ScopeTasks);
    step.recordAll();
    if (value == 0) {
        // The task is already a milestone without length, so the step is abandoned rather than
        // left as an empty undo.
        if (task->milestone && task->durationSecs == 0 && task->finish == task->start)
            return step.close(false);
        task->durationSecs = 0;
        task->milestone = true;
        task->finish = task->start;
        timeline->updateOptionTaskTime();
        timeline->updateTaskPoint();
        m_doc->updateAllTaskEarlyLate();
        return step.close(true);
    }
    // A typed duration replaces the one a file gave, even where it leaves the dates alone.
    bool changed = task->keepsGivenDuration();
    task->forgetGivenDuration();
    // A milestone given a positive duration becomes an ordinary task again, but only if its
    // present duration is below one whole unit: 0.5 truncates to 0 and clears the flag, 1.5 keeps
    // it.
    if (task->milestone && std::trunc(VLTaskInfo::getDurValueByTaskInfo(m_doc, task)) == 0) {
        task->milestone = false;
        timeline->updateTaskPoint();
        changed = true;
    }
    const unsigned int unit = task->durationUnits;
    const unsigned int newFinish = VLTaskInfo::backwardsDateTime(m_doc, task->start, value, unit);
    // The dates stay when the computed finish is the present one or not after the start. The step
    // is then kept only if the given duration or the milestone flag was dropped above.
    if (newFinish == task->finish || newFinish <= task->start)
        return step.close(changed);
    const unsigned int oldStart = task->start;
    const unsigned int oldFinish = task->finish;
    task->finish = newFinish;
    task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, newFinish, unit);
    // The new finish goes through the finish rules, which push the successors.
    moveFinish(task, newFinish);
    settle(task, oldStart, oldFinish);
    return step.close(true);
}

// Switches the unit and then, if the value differs from the duration as it reads in the new unit,
// sets that duration. The optional fit function adjusts the value just before it is applied and is
// not called when the value already matches.
bool TaskEditor::setDurationUnit(VLTaskInfo *task, unsigned int unit, double value,
                                 const std::function<double(double)> &fit)
{
    if (!m_doc || !task)
        return false;
    Recorder step(this, UndoChangeDuration, TaskAction::ScopeTasks);
    step.recordAll();
    bool changed = false;
    if (task->durationUnits != unit) {
        // The work is converted while the task still holds its old unit, since only the new one is
        // passed in.
        task->work = task->transforNewUnitWork(m_doc, unit);
        task->durationUnits = unit;
        changed = true;
    }
    if (value != VLTaskInfo::getDurValueByTaskInfo(m_doc, task) && setDuration(task, fit ? fit(value) : value))
        changed = true;
    return step.close(changed);
}

bool TaskEditor::setProgress(VLTaskInfo *task, double percent)
{
    return setProgress(QList<VLTaskInfo *>{task}, percent);
}

// Takes a percentage and stores a fraction: 45 becomes 0.45 and 150 is cut to 1. Summaries are
// skipped, because updateParentPercent derives theirs from the children; that is also why all
// tasks are saved rather than just those listed.
bool TaskEditor::setProgress(const QList<VLTaskInfo *> &tasks, double percent)
{
    if (!m_doc)
        return false;
    Recorder step(this, UndoChangeProgress, TaskAction::ScopeTasks);
    step.recordAll();
    const double fraction = std::clamp(percent, 0.0, 100.0) / 100;
    bool changed = false;
    for (VLTaskInfo *task : tasks) {
        if (!task || task->isParent() || task->percent == fraction)
            continue;
        task->setPercent(fraction);
        VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
        task->updateParentPercent(m_doc);
        task->updateRemainCost(m_doc);
        changed = true;
    }
    // Done once after the loop, since it covers the whole plan.
    if (changed)
        m_doc->updateAllTaskEarlyLate();
    return step.close(changed);
}

bool TaskEditor::setPriority(const QList<VLTaskInfo *> &tasks, int priority)
{
    if (!m_doc)
        return false;
    Recorder step(this, UndoChangePriority, TaskAction::ScopeTasks);
    bool changed = false;
    for (VLTaskInfo *task : tasks) {
        if (!task || task->priority == priority)
            continue;
        // Saved only after the checks, so the step holds just the tasks whose priority really
        // changes.
        step.recordTask(task);
        task->priority = priority;
        changed = true;
    }
    return step.close(changed);
}

bool TaskEditor::setNotes(VLTaskInfo *task, const QString &notes)
{
    if (!m_doc || !task || task->notes == notes)
        return false;
    Recorder step(this, UndoChangeNotes, TaskAction::ScopeTasks);
    step.recordTask(task);
    task->notes = notes;
    return step.close(true);
}

// An empty text, or one with nothing but the currency sign, clears the cost; a negative number is
// stored as 0. The parents' baseline costs are derived again, so all tasks are saved first.
bool TaskEditor::setBaselineCost(VLTaskInfo *task, const QString &text, const QString &currency)
{
    if (!m_doc || !task)
        return false;
    Recorder step(this, UndoChangeBaseline, TaskAction::ScopeTasks);
    step.recordAll();
    const QString old = task->baselineCost;
    if (text.isEmpty() || text.trimmed() == currency) {
        task->baselineCost.clear();
    } else {
        QString number = DataFormat::numberStringFromString(text, 2);
        if (number.toDouble() < 0)
            number = QStringLiteral("0");
        task->baselineCost = number;
    }
    task->basisSubUpdateParentStrBaseCost(m_doc);
    return step.close(task->baselineCost != old);
}

// Sets one end of the baseline, where 0 means no date. If the new date meets or passes the other
// end, that end moves to a day beyond it: a start of 1,000,000 against a finish of 950,000 moves
// the finish to 1,086,400.
bool TaskEditor::setBaselineDate(VLTaskInfo *task, bool finish, unsigned int secs)
{
    if (!m_doc || !task)
        return false;
    unsigned int &date = finish ? task->baseFinish : task->baseStart;
    if (secs == date)
        return false;
    Recorder step(this, UndoChangeBaseline, TaskAction::ScopeTasks);
    step.recordAll();
    date = secs;
    if (secs != 0 && !finish && task->baseFinish != 0 && secs >= task->baseFinish)
        task->baseFinish = secs + kDaySecs;
    if (secs != 0 && finish && task->baseStart != 0 && secs <= task->baseStart)
        task->baseStart = secs - kDaySecs;
    task->updateParentBaselineStartAndFinish(m_doc);
    return step.close(true);
}

// Adds or removes one resource by name. Once the arguments pass, it reports a change even if the
// resource was already in the wanted state.
bool TaskEditor::setResourceAssigned(VLTaskInfo *task, const QString &name, bool assign)
{
    if (!m_doc || !task)
        return false;
    Recorder step(this, UndoTaskResource, TaskAction::ScopeAssignments);
    // Assignments have their own backup call, so the owner check that recordAll makes inside is
    // made here by hand.
    if (step.isOwner())
        ActionManager::addTaskAllResources(task);
    // Brought up to date from the current dates before the assignment changes.
    task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, task->durationUnits);
    task->addOrDelResourceByName(m_doc, name, assign);
    return step.close(true);
}

// Writes one value, then applies the list of assigned and unassigned names, all in one step. A
// resource given a value and also unassigned in the same edit therefore ends up unassigned.
bool TaskEditor::editAssignments(VLTaskInfo *task, const AssignmentEdit &edit)
{
    if (!m_doc || !task)
        return false;
    Recorder step(this, UndoTaskResource, TaskAction::ScopeAssignments);
    if (step.isOwner())
        ActionManager::addTaskAllResources(task);
    const QString before = assignmentsState(task);
    if (edit.field != AssignmentEdit::NoValue)
        writeAssignmentValue(task, edit);
    for (const QPair<QString, bool> &each : edit.assigned)
        task->addOrDelResourceByName(m_doc, each.first, each.second);
    // Must come before the comparison below, because the compared state includes the task's cost
    // and work.
    task->updateCostAndWork(m_doc);
    return step.close(assignmentsState(task) != before);
}

// Puts a typed number into one assignment, adding the resource to the task first if it is not
// there yet. If it still cannot be found, nothing is written.
void TaskEditor::writeAssignmentValue(VLTaskInfo *task, const AssignmentEdit &edit)
{
    const double v = qBound(0.0, DataFormat::numberStringFromString(edit.text, 1).toDouble(), kValueLimit);
    Resource *assignment = task->getResourceByName(edit.valueName);
    if (!assignment) {
        task->addOrDelResourceByName(m_doc, edit.valueName, true);
        assignment = task->getResourceByName(edit.valueName);
    }
    if (!assignment)
        return;
    // For types other than 0 the number is stored as units directly and carries no work. For type
    // 0 it is a percentage, so 50 becomes 0.5.
    if (edit.field == AssignmentEdit::Units && assignment->type != 0) {
        assignment->workSecs = 0;
        assignment->units = v;
        return;
    }
    if (edit.field == AssignmentEdit::Units) {
        assignment->units = v / 100;
    } else {
        // Work over no duration keeps the units and is no work at all.
        const double duration = task->transforHourWork(
            m_doc, VLTaskInfo::getDurationValue(m_doc, task->durationSecs, int(task->durationUnits)));
        if (duration <= 0) {
            assignment->workSecs = 0;
            return;
        }
        // Typed work is turned into units, from which limitWork derives the seconds: work of 20
        // over a duration of 40 gives units of 0.5.
        assignment->units = v / duration;
    }
    limitWork(assignment, task->durationSecs);
}

// Starts the successor at the predecessor's finish plus the lag, counted in the timescale's minor
// unit. Moving it can shift other tasks, so the change is judged on a snapshot of the plan and not
// on the successor alone.
bool TaskEditor::setLinkLag(VLTaskInfo *predecessor, VLTaskInfo *successor, double lag)
{
    if (!m_doc || !m_doc->taskCollection || !predecessor || !successor)
        return false;
    Recorder step(this, UndoModify, TaskAction::ScopeTasks);
    step.recordAll();
    const ScheduleSnapshot before(m_doc);
    const unsigned int unit = unsigned(m_doc->getMinorUnit());
    const unsigned int start = VLTaskInfo::backwardsDateTime(m_doc, predecessor->finish, lag, unit);
    // A typed lag is taken as typed: not rounded to whole pixels nor snapped to the timescale.
    successor->moveStartToSecs(m_doc, start, true);
    const bool changed = before.differs(m_doc);
    // Late dates and the critical path follow the links; the step records them too.
    if (changed)
        m_doc->updateAllTaskEarlyLate();
    return step.close(changed);
}

// Drops a dragged bar at a chart position. The result goes by the start date, so a drag that ends
// on the same start leaves no undo step.
bool TaskEditor::moveBarTo(VLTaskInfo *task, double position)
{
    if (!m_doc || !m_doc->taskCollection || !task)
        return false;
    Recorder step(this, UndoMove, TaskAction::ScopeTasks);
    step.recordAll();
    const unsigned int oldStart = task->start;
    task->updateMoveAfter(m_doc, position);
    const bool changed = task->start != oldStart;
    if (changed) {
        VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
        task->updateParentPercent(m_doc);
    }
    return closeBarDrag(step, task, changed);
}

bool TaskEditor::stretchBarTo(VLTaskInfo *task, double position)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline || !task)
        return false;
    Recorder step(this, UndoChangeDuration, TaskAction::ScopeTasks);
    step.recordAll();
    const unsigned int oldFinish = task->finish;
    // Half a minute either way is the finish it had.
    const unsigned int t = timeline->secsFromPosition(position);
    // The signed 64-bit difference lets an earlier finish come out negative; an unsigned
    // subtraction would wrap to a huge number.
    if (qAbs(qint64(t) - qint64(oldFinish)) > 30) {
        task->stretch(m_doc, position, true);
        VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
        task->updateParentPercent(m_doc);
    }
    return closeBarDrag(step, task, task->finish != oldFinish);
}

// Common end of both bar drags. It closes the caller's step, so the caller's destructor has
// nothing left to do. A bar that did not change takes its width back from its two end points.
bool TaskEditor::closeBarDrag(Recorder &step, VLTaskInfo *task, bool changed)
{
    step.close(changed);
    if (!changed)
        task->countWidth = task->endPoint.x() - task->beginPoint.x();
    return changed;
}

// Lists the columns setCellText accepts; a column added here also needs a case in that switch, or
// its text would be recorded as a step without being stored.
bool TaskEditor::takesCellText(int kind)
{
    switch (kind) {
    case RowColumnData::ColTask:
    case RowColumnData::ColDuration:
    case RowColumnData::ColProgress:
    case RowColumnData::ColPriority:
    case RowColumnData::ColNotes:
    case RowColumnData::ColBaselineCost: return true;
    default: return false;
    }
}

bool TaskEditor::setCellText(VLTaskInfo *task, int kind, const QString &text)
{
    if (!m_doc || !task || !takesCellText(kind))
        return false;
    Recorder step(this, UndoReplaceText, TaskAction::ScopeTasks);
    // Duration and progress reach other tasks, so all are saved; the other columns save only this
    // one. The setters called below find this step open and add nothing of their own.
    if (kind == RowColumnData::ColDuration || kind == RowColumnData::ColProgress)
        step.recordAll();
    else
        step.recordTask(task);
    switch (kind) {
    case RowColumnData::ColTask: rename(task, text); break;
    case RowColumnData::ColDuration: {
        const unsigned int unit = task->durationUnits;
        const double value = DataFormat::numberStringFromString(text, unit == UnitMinute ? 0 : 1).toDouble();
        // Zero or unreadable text is ignored, so replacing text cannot turn a task into a
        // milestone.
        if (value > 0)
            setDuration(task, value);
        break;
    }
    case RowColumnData::ColProgress: setProgress(task, DataFormat::numberStringFromString(text, 1).toDouble()); break;
    case RowColumnData::ColPriority:
        // A typed 12 becomes 8, and text without a number becomes 0.
        task->priority = std::clamp(DataFormat::numberStringFromString(text, 0).toInt(), 0, 8);
        break;
    case RowColumnData::ColNotes: task->notes = text; break;
    case RowColumnData::ColBaselineCost: {
        const QString number = DataFormat::numberStringFromString(text, 2);
        task->baselineCost = number.startsWith(QLatin1Char('-')) ? QStringLiteral("0") : number;
        break;
    }
    default: break;
    }
    // A replace is a step even where the text it left gives the value the task had.
    return step.close(true);
}

// Runs several edits as one undo step, since each finds the step already open. The callback must
// return true if it changed anything; on false the step is abandoned.
bool TaskEditor::batch(UndoKind kind, const std::function<bool(TaskEditor &)> &edits)
{
    if (!m_doc || !edits)
        return false;
    Recorder step(this, kind, TaskAction::ScopeTasks);
    step.recordAll();
    return step.close(edits(*this));
}

bool TaskEditor::replaceInName(VLTaskInfo *task, int position, const QString &word, const QString &replacement)
{
    // The word must still stand at the given position, so a position found before the name changed
    // is refused instead of overwriting other text.
    if (!m_doc || !task || position < 0 || task->name.midRef(position, word.size()) != word)
        return false;
    Recorder step(this, UndoSpellingCheck, TaskAction::ScopeTasks);
    step.recordTask(task);
    task->name.replace(position, word.size(), replacement);
    return step.close(true);
}

bool TaskEditor::setHyperlinks(VLTaskInfo *task, const VLHyperlinkSheet &sheet)
{
    if (!m_doc || !task || task->hyperlinkSheet.sameLinks(sheet))
        return false;
    Recorder step(this, UndoEditHyperlink, TaskAction::ScopeHyperlinks);
    if (step.isOwner())
        ActionManager::addTaskInfoHyperlink(task);
    task->hyperlinkSheet.assign(sheet);
    return step.close(true);
}

// Applies one aspect of the font to the given rows and leaves the others as they are. Rows without
// a task are passed over; each row with one counts as changed, even if it already had that
// setting.
bool TaskEditor::setFont(const QList<int> &rows, const QFont &font, FontPart part)
{
    if (!m_doc || !m_doc->rowColumnData || !m_doc->taskCollection)
        return false;
    Recorder step(this, UndoModify, TaskAction::ScopeTasks);
    bool changed = false;
    for (int row : rows) {
        VLTaskInfo *task = m_doc->getTaskInfoByRow(row);
        if (!task)
            continue;
        step.recordTask(task);
        changed = true;
        switch (part) {
        case FontSize: {
            const double p = font.pointSizeF();
            task->font.setPointSizeF(p);
            // The row grows with its text, never below the default 30 pixels.
            m_doc->rowColumnData->replaceRowHeightByRow(row, qMax(30.0, (p - 9) * 0.6 + 21 + p));
            break;
        }
        case FontFamily: task->font.setFamily(font.family()); break;
        // Weights are reduced to normal (50) or bold (75), so 57 becomes normal and 63 becomes
        // bold.
        case FontWeight: task->font.setWeight(font.weight() < 58 ? 50 : 75); break;
        case FontStyle:
            task->font.setStyle(font.style() != QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
            break;
        case FontUnderline: task->font.setUnderline(font.underline()); break;
        case FontStrikeOut: task->font.setStrikeOut(font.strikeOut()); break;
        }
    }
    step.close(changed);
    // The bars take the rows' new heights.
    if (changed)
        m_doc->taskCollection->updateTaskPoint();
    return changed;
}

// Durations by position in the task list, taken before the work days change so that
// rescheduleOnCalendar can restore them. The list must not be reordered in between, as the values
// are matched by index.
QList<double> TaskEditor::workingDurations() const
{
    QList<double> durations;
    if (!m_doc)
        return durations;
    durations.reserve(m_doc->taskInfoList.size());
    for (VLTaskInfo *task : qAsConst(m_doc->taskInfoList))
        durations.append(VLTaskInfo::getDurValueByTaskInfo(m_doc, task));
    return durations;
}

// Changes only the day flags; task dates stay until rescheduleOnCalendar runs. Entries past the
// seventh are ignored, and a shorter list leaves the remaining days alone.
bool TaskEditor::setWorkDays(const QVector<bool> &working)
{
    if (!m_doc)
        return false;
    bool changed = false;
    for (int day = 0; day < 7 && day < working.size(); ++day) {
        if (m_doc->workDays[day] != working.at(day)) {
            m_doc->workDays[day] = working.at(day);
            changed = true;
        }
    }
    return changed;
}

// Fits the plan to the changed work days: each task keeps its duration in units and gets new
// dates. Ordinary tasks come first, then milestones, then summaries, and finally the early and
// late dates, each stage using the dates set before it.
void TaskEditor::rescheduleOnCalendar(const QList<double> &durations)
{
    VLTaskCollection *timeline = m_doc ? m_doc->taskCollection : nullptr;
    if (!timeline)
        return;
    QSet<unsigned int> parents;
    for (int i = m_doc->taskInfoList.size() - 1; i >= 0; --i) {
        VLTaskInfo *task = m_doc->taskInfoList.at(i);
        if (!task || task->isParent())
            continue;
        // A start on a day off is moved first, and the finish is counted from there. An index
        // beyond the saved durations reads as 0.
        const unsigned int start = VLTaskCollection::moveForwarstartOnDayOff(m_doc, task->start, true);
        const unsigned int finish = VLTaskInfo::backwardsDateTime(m_doc, start, durations.value(i), task->durationUnits);
        if (start != task->start || finish != task->finish) {
            task->start = start;
            task->finish = finish;
            task->beginPoint.setX(timeline->positionFromSecs(start));
            task->endPoint.setX(timeline->positionFromSecs(finish));
            for (int k = task->dependIds.size() - 1; k >= 0; --k) {
                VLTaskInfo *successor = m_doc->getTaskInfoByID(task->getDependIDAt(k));
                // Only successors that now begin before this task ends are pushed; a gap that is
                // still wide enough is left alone.
                if (successor && successor->start < task->finish) {
                    timeline->compareTaskAndDepenTask(task, successor);
                    timeline->recalculateTask(task, 0);
                }
            }
            if (task->parentId != 0)
                parents.insert(task->parentId);
        }
        // Done even when the dates stayed, because the same dates can hold a different amount of
        // working time under the new calendar.
        task->durationSecs = VLTaskInfo::getDurationSecs(m_doc, task->start, task->finish, task->durationUnits);
        task->updateResourceWorkSecs(m_doc);
        task->updateCostAndWork(m_doc);
    }
    // Milestones go back onto their predecessors' new finishes, in list order so that a chain of
    // them follows along; then their successors are pushed and their summaries re-derived.
    for (VLTaskInfo *task : qAsConst(m_doc->taskInfoList)) {
        if (!task || task->isParent() || !task->milestone || task->durationSecs != 0)
            continue;
        if (timeline->placeMilestone(task, false)) {
            for (unsigned int id : qAsConst(task->dependIds)) {
                if (VLTaskInfo *successor = m_doc->getTaskInfoByID(id))
                    timeline->compareTaskAndDepenTask(task, successor);
            }
            if (task->parentId != 0)
                parents.insert(task->parentId);
        }
    }
    rollUpSummaries(parents);
    m_doc->updateAllTaskEarlyLate();
}

// Every summary above a moved task, deepest first: a summary below another always comes later
// in the list, so descending positions derive each one from children already done.
void TaskEditor::rollUpSummaries(const QSet<unsigned int> &parents)
{
    QHash<unsigned int, int> positions;
    for (int pos = 0; pos < m_doc->taskInfoList.size(); ++pos) {
        if (const VLTaskInfo *task = m_doc->taskInfoList.at(pos))
            positions.insert(task->id, pos);
    }
    QSet<unsigned int> summaries;
    for (unsigned int id : parents) {
        // Climbs from each parent to the top. It stops at a summary already collected, whose own
        // ancestors are then in the set too; this also ends the climb if parent ids form a loop.
        while (id != 0 && positions.contains(id) && !summaries.contains(id)) {
            summaries.insert(id);
            id = m_doc->taskInfoList.at(positions.value(id))->parentId;
        }
    }
    QList<int> order;
    for (unsigned int id : qAsConst(summaries))
        order.append(positions.value(id));
    // With a summary at position 3 inside one at position 1, the order is 3, 1, so the outer one
    // reads finished dates.
    std::sort(order.begin(), order.end(), std::greater<int>());
    for (int pos : qAsConst(order)) {
        VLTaskInfo *summary = m_doc->taskInfoList.at(pos);
        if (summary->isParent())
            m_doc->taskCollection->updateTaskTimeToChildsTask(summary, true);
    }
}

// Converts a typed date to seconds, with 0 as the answer for anything unusable, which setStart and
// setFinish refuse.
unsigned int TaskEditor::typedSecs(VLDocument *doc, const QDateTime &typed)
{
    if (!doc || !typed.isValid())
        return 0;
    const QDateTime value = VLTaskInfo::editTimeTransDayTime(doc, typed, true);
    const qint64 secs = value.isValid() ? value.toSecsSinceEpoch() : 0;
    // Dates are held in 32 bits. Without the upper check, 4,295,053,696 would wrap to 86,400 and
    // pass for a real date.
    if (secs <= 1 || secs > 0xffffffffLL)
        return 0;
    return unsigned(secs);
}

// The chart refits; a task whose dates changed brings the rest of the plan along.
bool TaskEditor::settle(VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish)
{
    VLTaskCollection *timeline = m_doc->taskCollection;
    timeline->firstOpenFitWidth();
    timeline->updateRageAndTaskPoint();
    const bool changed = task->start != oldStart || task->finish != oldFinish;
    if (!changed)
        return false;
    m_doc->isModified = true;
    m_doc->updateAllTaskEarlyLate();
    VLTaskInfo::updateOneTaskFirstWidth(m_doc, task);
    task->updateParentPercent(m_doc);
    return true;
}
