/*
 * Turns task dates into chart positions, and turns drags back into dates. A move goes through
 * moveAfter to moveToStopSecs, which keeps the length and sets start, finish and duration, after
 * which the successors are pushed; a stretch keeps the start and sets a new finish. On hour and
 * minute scales, times pass through secsDayTransHour before they are snapped or placed and through
 * secsHourTransDay before they are stored. Mixing the two forms shifts dates, so comparisons with
 * start or finish need the stored form. Date changes run inside a VLTaskCollection::Batch, whose
 * engine holds the state shared by nested moves.
 */
#include "vltaskinfo.h"

#include "vllocalclock.h"

#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskcollectionengine_p.h"
#include "vlworktimeutil.h"

#include <QDateTime>
#include <QtMath>

#include <cmath>

namespace {

using VLWorkTimeUtil::clampSecs;
using VLWorkTimeUtil::localTime;

// Dates outside the unsigned 32-bit range are held at its ends instead of wrapping around.
unsigned int toSecs(const QDateTime &dt)
{
    const qint64 secs = dt.toSecsSinceEpoch();
    return secs < 0 ? 0u : unsigned(qMin<qint64>(secs, 0xffffffffLL));
}

bool isClockScale(int u)
{
    return u == UnitHour || u == UnitMinute;
}

// The minor-unit cell that holds a milestone's finish f: its begin and end times.
void milestoneCell(unsigned int f, int u, unsigned int &begin, unsigned int &end)
{
    const VLLocalClock t = localTime(f);
    const QDate d = t.date();
    switch (u) {
    // The cells have fixed lengths of 365, 90, 30 and 7 days, whatever the calendar says, so
    // February's cell is also 30 days long.
    case UnitYear:
        begin = toSecs(QDateTime(QDate(d.year(), 1, 1), t.time()));
        end = begin + 365u * 86400u;
        break;
    case UnitQuarter:
        begin = VLTaskCollection::getQuarterMinDateStartSecs(f);
        end = begin + 90u * 86400u;
        break;
    case UnitMonth:
        begin = VLTaskCollection::getMonthMinDateStartSecs(f);
        end = begin + 30u * 86400u;
        break;
    case UnitWeek:
        begin = VLTaskCollection::getWeekMinDateStartSecs(f);
        end = begin + 7u * 86400u;
        break;
    default:
        // One second is taken off so that a finish at midnight belongs to the day just ended:
        // Tuesday 00:00 gives the cell from Monday 00:00 to Tuesday 00:00. A finish of 0 is kept,
        // since it would wrap.
        begin = toSecs(QDateTime(localTime(f > 0 ? f - 1 : 0).date(), QTime(0, 0)));
        end = begin + 86400u;
        break;
    }
}

// Hours from 9 to 17 give 8. A reversed window gives 0, which callers must test before dividing.
int windowHours(VLDocument *doc)
{
    return qMax(0, VLTaskInfo::startOrFinishHour(doc, false) - VLTaskInfo::startOrFinishHour(doc, true));
}

// The shortest finish of the current scale: half a day, half an hour or a minute.
unsigned int shortestFinish(const VLTaskInfo *task, VLDocument *doc, int u)
{
    const unsigned int start = task->start;
    // On clock scales the half hour or minute is added in the converted form and the sum is
    // converted back, so it counts as working time.
    if (u == UnitHour)
        return VLTaskInfo::secsHourTransDay(doc, VLTaskInfo::secsDayTransHour(doc, start) + 1800u);
    if (u == UnitMinute)
        return VLTaskInfo::secsHourTransDay(doc, VLTaskInfo::secsDayTransHour(doc, start) + 60u);
    if (task->durationUnits >= UnitDay && task->durationUnits <= UnitMinute)
        return start + 43200u;
    return VLTaskInfo::secsDayTransHour(doc, start) + 60u;
}

// The finish that a stretch to t asks for; false when nothing is to change.
bool stretchCandidate(VLTaskInfo *task, VLDocument *doc, unsigned int t, bool snap, unsigned int &e)
{
    const unsigned int start = task->start;
    const int u = doc->getMinorUnit();
    const bool clock = isClockScale(u);
    if (snap) {
        t = task->onHalfOrOneDaySecs(doc, t, doc->taskCollection->keepsExactTime());
        if (t == 0)
            return false;
        // On clock scales the snapped time comes back in converted form, so it is turned into the
        // stored form before it is compared with start and finish.
        const unsigned int h = clock ? VLTaskInfo::secsHourTransDay(doc, t) : t;
        if (h > start) {
            if (h == task->finish)
                return false;
            e = VLTaskCollection::lessThanMaximum(start, t);
            if (clock)
                e = VLTaskInfo::secsHourTransDay(doc, e);
            return true;
        }
    } else if (!clock) {
        if (t > start) {
            e = VLTaskCollection::lessThanMaximum(start, t);
            return true;
        }
    } else {
        const unsigned int c = VLTaskInfo::secsDayTransHour(doc, t);
        if (c == 0)
            return false;
        if (VLTaskInfo::secsHourTransDay(doc, c) > start) {
            e = VLTaskInfo::secsHourTransDay(doc, VLTaskCollection::lessThanMaximum(start, c));
            return true;
        }
    }
    // Reached when the drag ended at or before the start; the task then shrinks to its shortest
    // length instead of turning inside out.
    e = shortestFinish(task, doc, u);
    return true;
}

} // namespace

double VLTaskInfo::taskDayPoint(VLDocument *doc, bool begin) const
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return 0;
    if (!milestone)
        return timeline->dayPositionFromSecs(begin ? start : finish);
    // A milestone has no width of its own to draw, so it takes the cell of the minor unit around
    // its finish.
    unsigned int cellBegin = 0;
    unsigned int cellEnd = 0;
    milestoneCell(finish, doc->getMinorUnit(), cellBegin, cellEnd);
    return timeline->dayPositionFromSecs(begin ? cellBegin : cellEnd);
}

double VLTaskInfo::taskHourPoint(VLDocument *doc, bool begin) const
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return 0;
    if (!milestone)
        return timeline->hourPositionFromSecs(secsDayTransHour(doc, begin ? start : finish));
    const int w = windowHours(doc);
    if (w <= 0)
        return 0;
    // A milestone covers one working hour, ending at the whole hour on or after its finish.
    const unsigned int k = secsDayTransHour(doc, finish);
    const QTime kt = localTime(k).time();
    const int past = kt.minute() * 60 + kt.second();
    // A time past the whole hour is rounded up: at 10:20, past is 1200, and 10:20 less 1200 plus
    // 3600 seconds is 11:00. On the whole hour the finish is used unchanged.
    const unsigned int t = past != 0 ? secsHourTransDay(doc, k - unsigned(past) + 3600u) : finish;
    const qint64 diff = qint64(t) - qint64(start);
    unsigned int value = 0;
    // A stored day of 86400 seconds is spread over the working window, so with 8 hours one working
    // hour takes 10800 stored seconds.
    if (begin)
        value = (diff == 0 || diff == 1) ? start : clampSecs(qint64(t) - qRound(86400.0 / w));
    else
        value = diff == 1 ? start + unsigned(86400 / w) : t;
    return timeline->hourPositionFromSecs(secsDayTransHour(doc, value));
}

double VLTaskInfo::taskMinutePoint(VLDocument *doc, bool begin) const
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return 0;
    if (!milestone)
        return std::trunc(timeline->minutePositionFromSecs(secsDayTransHour(doc, begin ? start : finish)));
    const int w = windowHours(doc);
    if (w <= 0)
        return 0;
    // The stored seconds that one working minute takes: an 8-hour window gives 86400 / 480 = 180.
    const double q = 86400.0 / (w * 60.0);
    const qint64 diff = qint64(finish) - qint64(start);
    // A milestone sitting at its start extends forward from there; stepping back a minute would
    // draw it before the start.
    const bool atStart = diff == 0 || diff == 1;
    unsigned int value = 0;
    if (begin)
        value = atStart ? start : clampSecs(qint64(finish) - qRound(q));
    else
        value = atStart ? start + unsigned(q) : finish;
    return std::trunc(timeline->minutePositionFromSecs(secsDayTransHour(doc, value)));
}

// The width of the done part, measured from the bar's left edge, so beginPoint must be current. An
// edge at 100 and a done position of 130 give 30; a position left of the edge gives 0.
void VLTaskInfo::updateOneTaskFirstWidth(VLDocument *doc, VLTaskInfo *task)
{
    if (!doc || !task || !doc->taskCollection)
        return;
    const double p = doc->taskCollection->positionFromSecs(getTaskPercentFinishSecs(doc, task));
    task->firstWidth = p > task->beginPoint.x() ? p - task->beginPoint.x() : 0;
}

// Rounds a dragged time to the grid of the current scale. It can also move the timeline's
// rangeStart back, so positions worked out before the call may no longer hold. On clock scales the
// result is in the converted form.
unsigned int VLTaskInfo::onHalfOrOneDaySecs(VLDocument *doc, unsigned int dragged, bool keepTime)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return dragged;
    const TimeUnit u = TimeUnit(doc->getMinorUnit());
    if (keepTime && u <= UnitDay)
        return dragged;
    // The range is widened to that day's midnight first, so the offset below is not negative and
    // its remainder rounds the right way.
    const bool before = dragged < timeline->rangeStart;
    if (before)
        timeline->rangeStart = toSecs(QDateTime(localTime(dragged).date(), QTime(0, 0)));
    const qint64 c = timeline->rangeStart;
    qint64 d = 0;
    if (!isClockScale(u)) {
        d = qint64(dragged) - c;
        // Up to 6 hours past midnight falls back to it, from 6 to 18 hours becomes noon, and later
        // goes to the next day: 5 h gives 0 h, 7 h gives 12 h, 19 h gives 24 h.
        const qint64 e = d % 86400;
        d -= e;
        if (e >= 64800)
            d += 86400;
        else if (e >= 21600)
            d += 43200;
    } else {
        d = qint64(secsDayTransHour(doc, dragged)) - c;
        if (u == UnitHour && !keepTime) {
            // Same idea with quarter hours: 10 minutes past drops to the hour, 20 becomes the half
            // hour and 50 the next hour.
            const qint64 e = d % 3600;
            d -= e;
            if (e >= 2700)
                d += 3600;
            else if (e >= 900)
                d += 1800;
        } else if (u == UnitMinute) {
            const qint64 e = d % 60;
            d += e < 30 ? -e : 60 - e;
        }
    }
    qint64 result = c + d;
    if (before) {
        // The days off that the task would newly cover are taken off.
        const unsigned int r = clampSecs(result);
        // Compares the days off under the shifted span with those under the present one. If 3 are
        // covered instead of 1, the result moves 2 days earlier. The second taken off keeps a
        // finish at midnight from counting the day that begins there.
        const qint64 newOff = totalDayOff(doc, r, clampSecs(qint64(finish) + r - qint64(start) - 1));
        const qint64 oldOff = totalDayOff(doc, start, finish > 0 ? finish - 1 : 0);
        result -= (newOff - oldOff) * 86400;
    }
    return clampSecs(result);
}

namespace {
bool isLocalMidnight(unsigned int secs)
{
    // Zero does not count as midnight, which also keeps milestoneSpot from taking 1 from 0 and
    // wrapping.
    return secs != 0 && VLLocalClock::fromSecs(qint64(secs)).time() == QTime(0, 0);
}
} // namespace

// A predecessor ending at midnight puts the milestone at 23:59:59, on the day the work ended and
// not on the next one.
unsigned int VLTaskInfo::milestoneSpot(unsigned int predecessorFinish)
{
    return isLocalMidnight(predecessorFinish) ? predecessorFinish - 1 : predecessorFinish;
}

// Undoes milestoneSpot for links: a milestone at 23:59:59 counts as finishing at the following
// midnight, so successors start from the true boundary.
unsigned int VLTaskInfo::linkFinish() const
{
    return isPointMilestone() && finish < 0xffffffffu && isLocalMidnight(finish + 1) ? finish + 1 : finish;
}

// A milestone exactly at midnight is given one more second, so the summary's finish falls inside
// the day that begins there.
unsigned int VLTaskInfo::summaryFinish() const
{
    return isPointMilestone() && isLocalMidnight(finish) ? finish + 1 : finish;
}

void VLTaskInfo::moveToStop(VLDocument *doc, double x, VLTaskInfo *anchor, bool snap)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (timeline)
        moveToStopSecs(doc, timeline->secsFromPosition(x), anchor, snap);
}

void VLTaskInfo::moveToStopSecs(VLDocument *doc, unsigned int secs, VLTaskInfo *anchor, bool snap)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return;
    VLTaskCollection::Batch batch(timeline);
    const bool keepTime = timeline->keepsExactTime();
    const int u = doc->getMinorUnit();
    unsigned int t = secs;
    if (t == 0)
        return;
    if (snap) {
        t = onHalfOrOneDaySecs(doc, t, keepTime);
        if (t == 0)
            return;
    } else if (isClockScale(u)) {
        t = secsDayTransHour(doc, t);
        if (t == 0)
            return;
    }
    if (isClockScale(u)) {
        // An unchanged start ends the call before any date is noted or rewritten, unless exact
        // times are kept.
        if (!keepTime && secsHourTransDay(doc, t) == start)
            return;
        t = secsHourTransDay(doc, t);
    } else if (!keepTime && t == start) {
        return;
    }
    // The length moves in working time: a week or month scale counts it no coarser than in
    // days (in months the arithmetic is by the calendar, and a pushed task lost its days off).
    const unsigned int lengthUnit = qMax(unsigned(u), unsigned(UnitDay));
    // For a milestone with a length, the target is where its finish belongs, so the start is found
    // by going back by that length; the negative d reverses the direction.
    if (milestone && durationSecs != 0) {
        const double d = doc->getDurationValue(start, finish, lengthUnit, false);
        t = VLTaskCollection::moveBackOneDayStartOnDayOff(doc, backwardsDateTime(doc, t, -d, lengthUnit), true);
    }
    t = timeline->startFloor(this, t, anchor, snap);
    // Comes after startFloor, so that a start set by the floor also passes through the day-off
    // step.
    const unsigned int s = VLTaskCollection::moveForwarstartOnDayOff(doc, t, true);
    // The length is read from the old start and finish, so this has to happen before they are
    // overwritten below.
    const double d = doc->getDurationValue(start, finish, lengthUnit, false);
    unsigned int f = backwardsDateTime(doc, s, d, lengthUnit);
    // A milestone keeps no length; another task of no measurable length keeps a second.
    if (f == s && !(milestone && !isParent()))
        f = s + 1;
    // Called while the old dates are still in place.
    timeline->noteDates(this);
    start = s;
    finish = f;
    // Measured again from the final dates, since the day-off step and the one-second minimum may
    // have changed the span.
    durationSecs = VLTaskInfo::getDurationSecs(doc, s, f, durationUnits);
    timeline->updateTaskGeometry(this);
}

void VLTaskInfo::updateMoveAfter(VLDocument *doc, double x, bool keepTime)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return;
    // moveToStopSecs takes no keepTime argument and asks the timeline, so the batch is opened with
    // the flag before the move starts.
    VLTaskCollection::Batch batch(timeline, keepTime);
    moveAfter(doc, &x, 0, keepTime);
}

void VLTaskInfo::moveStartToSecs(VLDocument *doc, unsigned int secs, bool keepTime)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return;
    VLTaskCollection::Batch batch(timeline, keepTime);
    moveAfter(doc, nullptr, secs, keepTime);
}

// To the chart position *x, or to secs without one.
void VLTaskInfo::moveAfter(VLDocument *doc, const double *x, unsigned int secs, bool keepTime)
{
    VLTaskCollection *timeline = doc->taskCollection;
    VLTaskCollection::Batch batch(timeline);
    // A summary's subtasks push their successors, which may lead back here through a
    // damaged file's loop; the inner call is dropped.
    QSet<VLTaskInfo *> &active = batch.engine()->inMoveAfter;
    if (active.contains(this))
        return;
    active.insert(this);
    // Saved now because moveToStopSecs overwrites start, and recalculateTask is given the old
    // value.
    const unsigned int oldStart = start;
    // A position is tested at the whole pixel the drag ended on; the test may widen the range
    // start, so the position is read as seconds only after it.
    const bool changes = x ? timeline->isStrechOrMoveToChange(doc, this, int(*x), false)
                           : timeline->isStrechOrMoveToChangeSecs(doc, this, secs, false);
    // With keepTime the move is made even when the test sees no change. Otherwise the dates stay,
    // but the successors are still pushed.
    if (keepTime || changes) {
        moveToStopSecs(doc, x ? timeline->secsFromPosition(*x) : secs, nullptr, true);
        timeline->pushSuccessors(this);
        timeline->recalculateTask(this, oldStart);
    } else {
        timeline->pushSuccessors(this);
    }
    if (isParent())
        timeline->rederiveAroundOutsideLinks(this);
    // Left in the set, this task would have its later moves dropped as if they were nested calls.
    active.remove(this);
}

void VLTaskInfo::stretch(VLDocument *doc, double x, bool snap)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (timeline)
        stretchSecs(doc, timeline->secsFromPosition(x), snap, timeline->keepsExactTime());
}

// The start stays fixed. A time of 0 means no date, and the call then ends without a change, as it
// does when the snapped finish equals the present one.
void VLTaskInfo::stretchSecs(VLDocument *doc, unsigned int secs, bool snap, bool keepTime)
{
    VLTaskCollection *timeline = doc ? doc->taskCollection : nullptr;
    if (!timeline)
        return;
    VLTaskCollection::Batch batch(timeline, keepTime);
    const unsigned int t = secs;
    if (t == 0)
        return;
    unsigned int e = 0;
    if (!stretchCandidate(this, doc, t, snap, e))
        return;
    timeline->noteDates(this);
    finish = VLTaskCollection::reduceFinishOnDayOff(doc, e, true);
    // Must precede updateResourceWorkSecs, which scales the assignments from durationSecs;
    // updateCostAndWork then reads their new work time.
    durationSecs = VLTaskInfo::getDurationSecs(doc, start, finish, durationUnits);
    // The assignments last as long as the task, so its work and cost follow the new length.
    updateResourceWorkSecs(doc);
    updateCostAndWork(doc);
    endPoint.setX(timeline->positionFromSecs(finish));
    // Uses the endPoint set just above; the left edge is still right because the start has not
    // moved.
    countWidth = endPoint.x() - beginPoint.x();
    batch.engine()->dirty = true;
    batch.engine()->touched.insert(this);
    timeline->pushSuccessors(this);
    timeline->recalculateTask(this, 0);
}

// Shifts the drawn bar only. Dates stay as they are, and the width is unchanged because both ends
// move by the same dx.
void VLTaskInfo::move(int dx)
{
    beginPoint.setX(beginPoint.x() + dx);
    endPoint.setX(endPoint.x() + dx);
}

void VLTaskInfo::projectMove(VLDocument *, unsigned int)
{
}
