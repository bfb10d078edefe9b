// Durations, working-time date arithmetic and work conversions on the day scale.
#include "vltaskinfo.h"

#include "vldocument.h"
#include "vltaskcollection.h"
#include "vlworkcalendar.h"
#include "vlworktimememo.h"
#include "vlworktimeutil.h"

#include <QTime>

#include <cmath>

using namespace VLWorkTimeUtil;

namespace {
// The day scale stretches the working window of a date over its whole 24 hours, so equal shares of
// a window are equal shares of a day. Working hours cannot be measured on it directly; these
// helpers go to clock time for measuring and back for storing.
Clock clockOf(VLDocument *doc, unsigned int dayScale)
{
    return localTime(VLTaskInfo::secsDayTransHour(doc, dayScale));
}

Clock clockOf(VLDocument *doc, const Clock &dayScale)
{
    return clockOf(doc, clampSecs(dayScale));
}

// The way back from clockOf: clock time to the day scale. Results leave the refinements through
// it, since dates are stored on the day scale.
unsigned int dayOf(VLDocument *doc, const Clock &clock)
{
    return VLTaskInfo::secsHourTransDay(doc, clampSecs(clock));
}

// The date that a finish closes. A finish at midnight belongs to the day that ended there, so the
// second before decides; 0 stays 0, because subtracting from it would wrap the unsigned value to
// the far end of the range.
QDate dateBefore(unsigned int secs)
{
    return localTime(secs == 0 ? 0 : secs - 1).date();
}

// The same wall time on another date.
Clock withHour(const Clock &t, const QDate &date, int hour)
{
    const QTime time = t.time();
    // QTime takes no hour 24, so a window closing at midnight becomes hour 0 of the next date.
    // Minutes and seconds of t are kept in both branches.
    if (hour >= 24)
        return Clock::fromWall(date.addDays(1), QTime(0, time.minute(), time.second()));
    return Clock::fromWall(date, QTime(qBound(0, hour, 23), time.minute(), time.second()));
}

// A step by e working hours: whole working days by the calendar, then the rest as clock time;
// a rest that leaves the date's window carries over into the next (or previous) date's window.
Clock stepHours(const Clock &t, double e, int s, int f, int w)
{
    // Truncation goes toward zero, so a negative e splits into days and a rest that are both zero
    // or negative. With w = 8, 20.5 gives 2 days and 4.5 hours, and -10 gives -1 day and -2 hours.
    const double days = std::trunc(e / w);
    const double rest = std::fmod(std::trunc(e), double(w)) + (e - std::trunc(e));
    // The days are plain calendar dates: days off and breaks are not skipped here. The refinements
    // correct the result and measure again after each step.
    const Clock base = t.addDays(qint64(days));
    const Clock moved = base.addSecs(qint64(std::trunc(rest * 3600)));
    const QDate date = base.date();
    if (rest > 0) {
        // Time past closing continues from the next opening. With a window of 8 to 17, 15:00 plus
        // 4 hours is 19:00, two hours over, and becomes 10:00 on the next date.
        const Clock end = atHour(date, f);
        if (moved > end)
            return atHour(date.addDays(1), s).addSecs(end.secsTo(moved));
    } else if (rest < 0) {
        // The mirror case: 9:00 less 3 hours is 6:00, two hours before opening, and becomes 15:00
        // on the previous date.
        const Clock begin = atHour(date, s);
        if (moved < begin)
            return atHour(date.addDays(-1), f).addSecs(-moved.secsTo(begin));
    }
    return moved;
}
} // namespace

namespace {
unsigned int computeDurationSecs(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit);
unsigned int computeBackwards(VLDocument *doc, unsigned int from, double amount, unsigned int unit);
} // namespace

// The scale of the result depends on unit, so it must be read with the same unit in
// getDurationValue. Results are remembered under start, finish and unit; without a memo the value
// is computed on each call.
unsigned int VLTaskInfo::getDurationSecs(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit)
{
    // An empty or reversed span ends here, which also keeps the unsigned subtraction in
    // computeDurationSecs from wrapping.
    if (!doc || start >= finish)
        return 0;
    VLWorkTimeMemo *memo = VLWorkTimeMemo::forDocument(doc);
    unsigned int secs = 0;
    if (memo && memo->findDuration(start, finish, unit, &secs))
        return secs;
    secs = computeDurationSecs(doc, start, finish, unit);
    if (memo)
        memo->keepDuration(start, finish, unit, secs);
    return secs;
}

namespace {
unsigned int computeDurationSecs(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int unit)
{
    const unsigned int raw = finish - start;
    // The handle stays in kept for as long as cal refers to what it holds.
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (cal.elapsedOnly())
        return raw;
    const double days = VLTaskInfo::totalWorkDays(doc, start, finish, unit);
    // A working day counts 86400 seconds for days and weeks but w real hours for hours and
    // minutes. At w = 8, 1.5 days give 129600 in the first case and 43200 in the second. Longer
    // units take the elapsed span, days off included.
    switch (unit) {
    case UnitWeek:
    case UnitDay:
        return clampSecs(qint64(std::trunc(days * 86400)));
    case UnitHour:
    case UnitMinute:
        return clampSecs(qint64(std::floor(double(cal.w) * days * 3600 + 0.5)));
    default:
        return raw;
    }
}
} // namespace

// Expects seconds in the scale getDurationSecs uses for the same unit. Years, quarters and months
// are 365, 90 and 30 elapsed days, the same counts roughMove steps by. A week is n working days,
// so 432000 seconds are one week at n = 5; without working weekdays it is seven days.
double VLTaskInfo::getDurationValue(VLDocument *doc, unsigned int seconds, int unit)
{
    if (!doc)
        return 0;
    const int n = VLWorkCalendar::workingWeekdays(doc);
    switch (unit) {
    case UnitYear: return seconds / 31536000.0;
    case UnitQuarter: return seconds / 7776000.0;
    case UnitMonth: return seconds / 2592000.0;
    case UnitWeek: return seconds / (n > 0 ? n * 86400.0 : 604800.0);
    case UnitDay: return seconds / 86400.0;
    case UnitHour: return seconds / 3600.0;
    case UnitMinute: return seconds / 60.0;
    default: return 0;
    }
}

double VLTaskInfo::getDurValueByTaskInfo(VLDocument *doc, VLTaskInfo *task)
{
    if (!doc || !task)
        return 0;
    // The given seconds are in the scale of givenUnits; keepsGivenDuration has just confirmed that
    // this is still the task's unit, so they can be divided by it.
    if (task->keepsGivenDuration())
        return getDurationValue(doc, task->givenDurationSecs, int(task->durationUnits));
    unsigned int secs = getDurationSecs(doc, task->start, task->finish, task->durationUnits);
    // Dates wholly on time the calendar does not work (an imported task on a Saturday) measure
    // nothing; the task keeps the duration it was given until it is rescheduled. A summary's
    // length is its subtasks'.
    if (secs <= 1 && task->durationSecs > 1 && !task->milestone && !task->isParent() && task->finish > task->start)
        secs = task->durationSecs;
    // A single measured second counts as no length.
    return secs == 1 ? 0 : getDurationValue(doc, secs, int(task->durationUnits));
}

// Changed dates or units make the given duration lapse by comparison, so code that moves a task
// need not clear it. Returning to the given dates and unit brings it back, unless it was forgotten
// or replaced meanwhile. Zero seconds means none was given.
bool VLTaskInfo::keepsGivenDuration() const
{
    return givenDurationSecs > 0 && !milestone && start == givenStart && finish == givenFinish
           && durationUnits == givenUnits && finish > start;
}

// Takes a snapshot of the current dates and unit, so start, finish and durationUnits must be set
// before the call.
void VLTaskInfo::setGivenDuration(unsigned int secs)
{
    givenDurationSecs = secs;
    givenStart = start;
    givenFinish = finish;
    givenUnits = durationUnits;
}

// Sums the clock seconds worked on the first date, the dates between and the last date, divides by
// the working day and then subtracts the days off. Friday 13:00 to Monday 13:00, with 8 to 17 less
// an hour's break at 12: 4 + 2 * 8 + 4 hours are 3 days, less the weekend's 2, so 1 day. The unit
// has no influence.
double VLTaskInfo::totalWorkDays(VLDocument *doc, unsigned int start, unsigned int finish, unsigned int)
{
    if (!doc || start >= finish)
        return 0;
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (cal.elapsedOnly())
        return (finish - start) / 86400.0;
    const Clock a = clockOf(doc, start);
    const Clock clockFinish = clockOf(doc, finish);
    Clock b = clockFinish;
    const qint64 d = a.date().daysTo(b.date());
    // A finish outside working time that carries minutes is put on a whole hour for measuring.
    // clockFinish keeps the exact value, which the day-off count below starts from.
    if (!cal.isWorkTime(b.addSecs(-1)) && !isWholeHour(b))
        b = wholeHour(b);
    Clock dayOffEnd = clockFinish;
    qint64 v = 0;
    // Within one date the breaks are the only thing to take off the plain difference.
    if (d <= 0) {
        v = qint64(double(a.secsTo(b)) - VLWorkTime::offHours(doc, cal, a, b) * 3600);
    } else {
        const Clock firstEnd = atHour(a.date(), cal.f);
        const qint64 first = qint64(double(a.secsTo(firstEnd)) - VLWorkTime::offHours(doc, cal, a, firstEnd) * 3600);
        const Clock lastStart = atHour(b.date(), cal.s);
        if (b < lastStart) {
            v = first;
        } else {
            // A last date that is off adds no hours, and dayOffEnd moves along with b so that this
            // date is not subtracted as a day off either. At the closing hour both happen instead:
            // its hours are added and the day is subtracted again.
            if (cal.isWorkday(dateBefore(dayOf(doc, b))) == 0 && b.time().hour() != cal.f) {
                b = lastStart;
                dayOffEnd = lastStart;
            }
            // The d - 1 dates between count as full working days even when they are off; dayOffs
            // takes those out again below.
            v = qint64(double(lastStart.secsTo(b)) + double(d - 1) * cal.w * 3600 + double(first)
                       - VLWorkTime::offHours(doc, cal, lastStart, b) * 3600);
        }
    }
    v = qMax<qint64>(0, v);
    const double worked = v == 1 ? 0 : double(v) / (cal.w * 3600.0);
    // Both ends go back to the day scale before their dates are taken, and the finish uses the
    // date it closes, so a finish at a day's start does not count that day.
    const qint64 dayOffs = cal.dayOffCount(localTime(dayOf(doc, a)).date(), dateBefore(dayOf(doc, dayOffEnd)));
    const double result = worked - double(dayOffs);
    return result > 0 ? result : 0;
}

// Counts whole dates, with the last one included. A week without working days yields 0 rather than
// counting all dates as off.
int VLTaskInfo::totalDayOff(VLDocument *doc, unsigned int from, unsigned int to)
{
    if (!doc || from > to)
        return 0;
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (cal.n == 0)
        return 0;
    return int(qMin<qint64>(cal.dayOffCount(localTime(from).date(), localTime(to).date()), 0x7fffffff));
}

// Unlike totalDayOff, the last date counts by the share of it that has passed. With Saturday and
// Sunday off, Friday to Sunday 12:00 gives 1 + 0.5 = 1.5.
double VLTaskInfo::stretchDayOff(VLDocument *doc, unsigned int from, unsigned int to)
{
    if (!doc || from > to)
        return 0;
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (cal.n == 0)
        return 0;
    const Clock last = localTime(to);
    const QDate lastDate = last.date();
    double count = double(cal.dayOffCount(localTime(from).date(), lastDate.addDays(-1)));
    if (cal.isWorkday(lastDate) == 0 && localTime(from).date() <= lastDate)
        count += startOfDay(lastDate).secsTo(last) / 86400.0;
    return count;
}

namespace {
// The rough move: whole days by the calendar, fractions as day-scale seconds.
Clock roughMove(const Clock &from, double amount, unsigned int unit, const VLWorkCalendar &cal)
{
    // Splits toward zero, so it serves moves in both directions; the fraction is rounded to whole
    // seconds.
    auto daysAndShare = [&from](double days) {
        const double whole = std::trunc(days);
        return from.addDays(qint64(whole)).addSecs(qint64(std::floor((days - whole) * 86400 + 0.5)));
    };
    const bool elapsed = cal.elapsedOnly();
    switch (unit) {
    case UnitYear: return from.addDays(qint64(std::trunc(amount * 365)));
    case UnitQuarter: return from.addDays(qint64(std::trunc(amount * 90)));
    case UnitMonth: return from.addDays(qint64(std::trunc(amount * 30)));
    // Steps n dates for a week, not seven, when the calendar has working weekdays. The days off
    // passed on the way are made up by the refinement.
    case UnitWeek: return daysAndShare(amount * (elapsed || cal.n == 0 ? 7 : cal.n));
    case UnitDay: return daysAndShare(amount);
    case UnitHour:
    case UnitMinute: {
        const double perHour = unit == UnitHour ? 1.0 : 60.0;
        if (elapsed)
            return from.addSecs(qint64(std::floor(amount * 3600 / perHour + 0.5)));
        // The rest is scaled by the window from s to f, breaks included, because that window fills
        // the day scale. 12 hours at w = 8 with a window of 8 to 17 move 1 day and 4 / 9 * 86400 =
        // 38400 seconds.
        const double perDay = cal.w * perHour;
        const double whole = std::trunc(amount);
        const double rest = std::fmod(whole, perDay) + (amount - whole);
        const double secs = rest / ((cal.f - cal.s) * perHour) * 86400;
        return from.addDays(qint64(std::trunc(amount / perDay))).addSecs(qint64(std::floor(secs + 0.5)));
    }
    default:
        return from;
    }
}

// The working hours the move must cover, which the refinements measure against: 2 weeks of 5 days
// at 8 hours are 80. Years, quarters and months never get here, so the last case is minutes.
double targetHours(double amount, unsigned int unit, const VLWorkCalendar &cal)
{
    switch (unit) {
    case UnitWeek: return cal.w * cal.n * amount;
    case UnitDay: return cal.w * amount;
    case UnitHour: return amount;
    default: return amount / 60;
    }
}

// One minute, in hours. A smaller gap between the wanted and the measured hours ends the
// refinement.
constexpr double kTolerance = 1.0 / 60;
// Each refinement pass closes most of the gap; the bound only stops a step that adds nothing.
constexpr int kRefineLimit = 64;

// Works in clock time and returns to the day scale at the end. Throughout, the adjusting calls get
// false with clock times and true with day-scale times; mixing the two would apply the wrong
// scale.
unsigned int refineForward(VLDocument *doc, unsigned int from, Clock dt, double target, const VLWorkCalendar &cal)
{
    const Clock o = clockOf(doc, from);
    dt = localTime(VLWorkTime::addFinish(doc, cal, clampSecs(clockOf(doc, dt)), false));
    double have = VLWorkTime::workHours(doc, cal, o, dt);
    // Overshoot is taken back first, measuring again from the start each time. If a step back
    // falls short of the target, the loop below can still add the difference.
    for (int i = 0; i < kRefineLimit && have > target && have - target >= kTolerance; ++i) {
        dt = stepHours(dt, target - have, cal.s, cal.f, cal.w);
        dt = localTime(VLWorkTime::reduceFinish(doc, cal, clampSecs(dt), false));
        if (dt <= o)
            break;
        have = VLWorkTime::workHours(doc, cal, o, dt);
    }
    for (int i = 0; i < kRefineLimit && have < target && target - have >= kTolerance; ++i) {
        // At the closing hour nothing is left of the date, so the step begins at the next opening.
        if (dt.time().hour() == cal.f)
            dt = withHour(dt, dt.date().addDays(1), cal.s);
        const Clock p = dt;
        dt = stepHours(dt, target - have, cal.s, cal.f, cal.w);
        dt = localTime(VLWorkTime::addFinish(doc, cal, clampSecs(dt), false));
        if (dt <= p)
            break;
        // Just the newly covered stretch is measured and added. This is why p is taken after the
        // jump to the next opening.
        have += VLWorkTime::workHours(doc, cal, p, dt);
    }
    return VLWorkTime::reduceFinish(doc, cal, dayOf(doc, dt), true);
}

// The mirror of refineForward: from is the fixed finish and dt the start being sought. The target
// arrives as a positive number of hours.
unsigned int refineBackward(VLDocument *doc, unsigned int from, Clock dt, double target, const VLWorkCalendar &cal)
{
    const Clock o = clockOf(doc, from);
    dt = localTime(VLWorkTime::moveBackStart(doc, cal, clampSecs(clockOf(doc, dt)), false));
    double have = VLWorkTime::workHours(doc, cal, dt, o);
    // The rough move may have gone too far back: come forward until within the tolerance.
    for (int i = 0; i < kRefineLimit && have > target && have - target >= kTolerance; ++i) {
        dt = stepHours(dt, have - target, cal.s, cal.f, cal.w);
        dt = localTime(VLWorkTime::moveForwardStart(doc, cal, clampSecs(dt), false));
        if (dt >= o)
            break;
        have = VLWorkTime::workHours(doc, cal, dt, o);
    }
    for (int i = 0; i < kRefineLimit && have < target && target - have >= kTolerance; ++i) {
        const Clock p = dt;
        // The gap is positive, so it is negated to step toward earlier times.
        dt = stepHours(dt, -(target - have), cal.s, cal.f, cal.w);
        dt = localTime(VLWorkTime::moveBackStart(doc, cal, clampSecs(dt), false));
        if (dt >= p)
            break;
        have += VLWorkTime::workHours(doc, cal, dt, p);
    }
    // The result is a start. One in a break, at the end of a day or on a day off begins with the
    // next working time, which measures the same up to from; stepping back from there would add
    // the working time before it (half a day back from 17:00 would give 11:30, not 13:00).
    const int second = dt.time().second();
    dt = dt.addSecs(second < 30 ? -second : 60 - second); // the day scale keeps whole minutes
    if (dt >= atHour(dt.date(), cal.f))
        dt = atHour(dt.date().addDays(1), cal.s);
    // Skipping ahead to working time may pass from itself; qMin keeps the start from landing after
    // the finish it was measured from.
    const unsigned int start = VLWorkTime::moveForwardStart(doc, cal, dayOf(doc, dt), true);
    return VLWorkTime::moveBackStart(doc, cal, qMin(start, from), true);
}
} // namespace

// Moves in both directions: a positive amount goes later, a negative one earlier. Amounts count in
// unit, and from and the result are on the day scale. A zero amount returns from as it stands,
// even on a day off, and infinite or NaN amounts are stopped before they reach an integer
// conversion.
unsigned int VLTaskInfo::backwardsDateTime(VLDocument *doc, unsigned int from, double amount, unsigned int unit)
{
    if (!doc || !doc->taskCollection || amount == 0 || !std::isfinite(amount) || unit > UnitMinute)
        return from;
    VLWorkTimeMemo *memo = VLWorkTimeMemo::forDocument(doc);
    unsigned int t = 0;
    if (memo && memo->findMove(from, amount, unit, &t))
        return t;
    t = computeBackwards(doc, from, amount, unit);
    if (memo)
        memo->keepMove(from, amount, unit, t);
    return t;
}

namespace {
unsigned int computeBackwards(VLDocument *doc, unsigned int from, double amount, unsigned int unit)
{
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    const Clock dt = roughMove(localTime(from), amount, unit, cal);
    // Relies on the order of TimeUnit: year, quarter and month come first. They move by elapsed
    // days, so the rough move is already the answer.
    if (unit <= UnitMonth || cal.elapsedOnly())
        return clampSecs(dt);
    const double target = targetHours(amount, unit, cal);
    if (amount > 0)
        return refineForward(doc, from, dt, target, cal);
    return refineBackward(doc, from, dt, -target, cal);
}
} // namespace

// The moment up to which the task is complete. percent is a fraction: 0.4 of a 5-day task is the
// place 2 working days after its start.
unsigned int VLTaskInfo::getTaskPercentFinishSecs(VLDocument *doc, VLTaskInfo *task)
{
    if (!doc || !task)
        return 0;
    if (task->percent == 0)
        return task->start;
    const double d = doc->getDurationValue(task->start, task->finish, task->durationUnits, false);
    return backwardsDateTime(doc, task->start, d * task->percent, task->durationUnits);
}

// Moves the task to newStart while keeping its working length. The length is measured before any
// field changes, the finish is shifted by the same elapsed time, and the working days gained on
// the way are taken off again.
void VLTaskInfo::milestoneSecs(VLDocument *doc, unsigned int newStart)
{
    if (!doc || !doc->taskCollection || !milestone)
        return;
    const double days = totalWorkDays(doc, start, finish, durationUnits);
    const unsigned int s2 = VLTaskCollection::moveForwarstartOnDayOff(doc, newStart, true);
    // Signed 64-bit arithmetic, since a move to an earlier start makes the difference negative.
    const unsigned int shifted = clampSecs(qint64(finish) + qint64(s2) - qint64(start));
    const unsigned int e = VLTaskCollection::addFinishOnDayOff(doc, shifted, true);
    const double diff = totalWorkDays(doc, s2, e, durationUnits) - days;
    double back = diff;
    // With days to take off and the second before the shifted finish on a day off, the count from
    // continuousDayOff is taken off as well.
    if (!(isWorkday(doc, localTime(shifted - 1).toDateTime()) != 0 || diff <= 0))
        back = diff + VLTaskCollection::continuousDayOff(doc, shifted - 1);
    finish = clampSecs(qint64(double(e) - back * 86400));
    start = s2;
}

// Converts an amount in the task's own unit to hours. Months count 22 working days, quarters 66
// and years 264, unlike the elapsed 30, 90 and 365 days of the duration functions. 2 weeks of 5
// days at 8 hours give 80.
double VLTaskInfo::transforHourWork(VLDocument *doc, double amount) const
{
    if (!doc || amount == 0 || durationUnits == UnitHour)
        return amount;
    const double w = VLWorkCalendar::hoursPerDay(doc);
    const int n = VLWorkCalendar::workingWeekdays(doc);
    switch (durationUnits) {
    case UnitYear: return amount * 264 * w;
    case UnitQuarter: return amount * 66 * w;
    case UnitMonth: return amount * 22 * w;
    case UnitWeek: return amount * (n > 0 ? n : 7) * w;
    case UnitDay: return amount * w;
    case UnitMinute: return amount / 60;
    default: return 0;
    }
}

namespace {
// Elapsed seconds of the task's dates to day-scale seconds of working time in them.
double elapsedPerDaySecs(VLDocument *doc, const VLTaskInfo &task)
{
    if (task.finish <= task.start)
        return 0;
    const unsigned int working = VLTaskInfo::getDurationSecs(doc, task.start, task.finish, UnitDay);
    return working > 0 ? double(task.finish - task.start) / double(working) : 0;
}
} // namespace

// A day-scale day of 86400 seconds becomes 28800 for hours and minutes at w = 8. For months and
// longer the ratio comes from the task's dates, so these must be set first.
unsigned int VLTaskInfo::unitSecsFromDayScale(VLDocument *doc, unsigned int daySecs) const
{
    if (!doc)
        return daySecs;
    const int w = VLWorkCalendar::hoursPerDay(doc);
    switch (durationUnits) {
    case UnitHour:
    case UnitMinute:
        return w > 0 ? clampSecs(std::llround(double(daySecs) * w * 3600 / 86400)) : daySecs;
    case UnitYear:
    case UnitQuarter:
    case UnitMonth: {
        const double ratio = elapsedPerDaySecs(doc, *this);
        return ratio > 0 ? clampSecs(std::llround(double(daySecs) * ratio)) : daySecs;
    }
    default:
        return daySecs;
    }
}

// Divides where unitSecsFromDayScale multiplies. Both round to whole seconds, so a round trip can
// differ slightly.
unsigned int VLTaskInfo::dayScaleFromUnitSecs(VLDocument *doc, unsigned int secs) const
{
    if (!doc)
        return secs;
    const int w = VLWorkCalendar::hoursPerDay(doc);
    switch (durationUnits) {
    case UnitHour:
    case UnitMinute:
        return w > 0 ? clampSecs(std::llround(double(secs) * 86400 / (w * 3600.0))) : secs;
    case UnitYear:
    case UnitQuarter:
    case UnitMonth: {
        const double ratio = elapsedPerDaySecs(doc, *this);
        return ratio > 0 ? clampSecs(std::llround(double(secs) / ratio)) : secs;
    }
    default:
        return secs;
    }
}

// The inverse of the factors in transforHourWork, but starting from working days: 11 days are half
// a month, and 10 days are 2 weeks at n = 5.
double VLTaskInfo::workDaysTransforNewUnitWork(VLDocument *doc, double days, unsigned int unit) const
{
    if (!doc)
        return work;
    const double w = VLWorkCalendar::hoursPerDay(doc);
    const int n = VLWorkCalendar::workingWeekdays(doc);
    switch (unit) {
    case UnitYear: return days / 264;
    case UnitQuarter: return days / 66;
    case UnitMonth: return days / 22;
    case UnitWeek: return days / (n > 0 ? n : 7);
    case UnitDay: return days;
    case UnitHour: return days * w;
    case UnitMinute: return days * w * 60;
    default: return 0;
    }
}

// Reads durationUnits as the unit work is in now, so it must be called before the task takes the
// new unit. It returns the converted value and leaves work unchanged.
double VLTaskInfo::transforNewUnitWork(VLDocument *doc, unsigned int newUnit) const
{
    if (!doc || newUnit == durationUnits)
        return work;
    const double w = VLWorkCalendar::hoursPerDay(doc);
    const int weekdays = VLWorkCalendar::workingWeekdays(doc);
    const double n = weekdays > 0 ? weekdays : 7;
    // Year, quarter and month go through their counts of 22-day months.
    auto fromMonths = [&](double months) -> double {
        switch (newUnit) {
        case UnitYear: return months / 12;
        case UnitQuarter: return months / 3;
        case UnitMonth: return months;
        case UnitWeek: return months * 22 / n;
        case UnitDay: return months * 22;
        case UnitHour: return months * 22 * w;
        case UnitMinute: return months * 22 * w * 60;
        default: return 0;
        }
    };
    // Weeks, hours and minutes are first brought to working days, then converted on; a working day
    // of zero hours gives 0 instead of a division by zero.
    switch (durationUnits) {
    case UnitYear: return fromMonths(work * 12);
    case UnitQuarter: return fromMonths(work * 3);
    case UnitMonth: return fromMonths(work);
    case UnitWeek: return workDaysTransforNewUnitWork(doc, work * n, newUnit);
    case UnitDay: return workDaysTransforNewUnitWork(doc, work, newUnit);
    case UnitHour: return w > 0 ? workDaysTransforNewUnitWork(doc, work / w, newUnit) : 0;
    case UnitMinute: return w > 0 ? workDaysTransforNewUnitWork(doc, work / 60 / w, newUnit) : 0;
    default: return 0;
    }
}

// A start shows as its plain clock time. A finish is read from the second before, so one at
// midnight shows on the day it ends, and its seconds are dropped.
QDateTime VLTaskInfo::showDateTime(VLDocument *doc, unsigned int stored, bool isStart)
{
    if (!doc)
        return QDateTime();
    if (isStart)
        return clockOf(doc, stored).toDateTime();
    const unsigned int before = stored == 0 ? 0 : stored - 1;
    const QTime clock = clockOf(doc, before).time();
    return QDateTime(localTime(before).date(), QTime(clock.hour(), clock.minute()));
}

QDateTime VLTaskInfo::showFinishDateTime(VLDocument *doc, unsigned int start, unsigned int finish)
{
    return finish > start ? showDateTime(doc, finish, false) : showDateTime(doc, start, true);
}

// Turns a typed clock time into a day-scale one. A start typed after the closing hour goes to the
// next day. A finish inside the window comes back one day earlier than its place on the day scale,
// and one typed later gives the start of the typed date.
QDateTime VLTaskInfo::editTimeTransDayTime(VLDocument *doc, const QDateTime &typed, bool isStart)
{
    if (!doc || !typed.isValid())
        return typed;
    const int h = typed.time().hour();
    if (h < startOrFinishHour(doc, true))
        return typed.date().startOfDay();
    // Compares hours alone: with closing at 17, 17:30 passes on to the conversion below.
    if (h > startOrFinishHour(doc, false))
        return typed.date().addDays(isStart ? 1 : 0).startOfDay();
    const QDateTime day = localTime(secsHourTransDay(doc, clampSecs(typed.toSecsSinceEpoch()))).toDateTime();
    return isStart ? day : day.addDays(-1);
}

// Steps back from t to the last second of working days. With the weekend off, Monday 00:00 gives
// Sunday 23:59:59 and from there Friday 23:59:59. On a working day the result is simply one second
// before t.
QDateTime VLTaskInfo::removeLastDayOff(VLDocument *doc, const QDateTime &t)
{
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (!doc || cal.n == 0 || !t.isValid())
        return t;
    const QDateTime before = t.addSecs(-1);
    const QDate day = cal.nearestWorkday(before.date(), false);
    if (!day.isValid() || day == before.date())
        return before;
    return day.addDays(1).startOfDay().addSecs(-1);
}

// Moves the date off a day off and keeps the time of day: Saturday 10:00 going forward becomes
// Monday 10:00. Without fromItself the second before t decides, and the result carries that second
// too.
QDateTime VLTaskInfo::dateOnDayOff(VLDocument *doc, const QDateTime &t, bool fromItself, bool forward)
{
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    if (!doc || cal.n == 0 || !t.isValid())
        return t;
    const QDateTime base = fromItself ? t : t.addSecs(-1);
    const QDate day = cal.nearestWorkday(base.date(), forward);
    if (!day.isValid())
        return base;
    return base.addDays(base.date().daysTo(day));
}
