// Working-time queries: week, day periods, exceptions and the day scale.
#include "vltaskinfo.h"

#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vlworkcalendar.h"
#include "vlworktimeutil.h"

#include <QTime>

#include <cmath>

using namespace VLWorkTimeUtil;

// The result says who decided: 1 or 0 comes from an exception covering the date, 2 from the plain
// week table. Callers that only need a yes or no can test against 0.
int VLTaskInfo::isWorkday(VLDocument *doc, const QDateTime &t)
{
    if (!doc || !t.isValid())
        return 0;
    const QDate date = t.date();
    // The exceptions are looked up by date in the document's working-time index.
    const int decided = doc->calendarList.isEmpty() ? -1 : VLWorkCalendar::of(doc)->exceptionWorkday(date);
    if (decided >= 0)
        return decided;
    // Qt numbers weekdays 1 for Monday to 7 for Sunday, so index 0 of workDays is Monday.
    return doc->workDays[date.dayOfWeek() - 1] ? 2 : 0;
}

// Exception hours can only add working time here. An hour they don't cover still goes through the
// document's own periods, and the weekday is not consulted at all.
bool VLTaskInfo::isWorkTime(VLDocument *doc, const QDateTime &t)
{
    if (!doc || !t.isValid())
        return false;
    const unsigned int h = unsigned(t.time().hour());
    if (!doc->calendarList.isEmpty() && VLWorkCalendar::of(doc)->exceptionWorkHour(t.date(), h))
        return true;
    const QList<VLDayTime *> &periods = doc->dayTimeList;
    if (periods.size() < 2) {
        const int hour = int(h);
        return VLWorkCalendar::windowStart(doc) <= hour && hour <= VLWorkCalendar::windowFinish(doc);
    }
    for (int i = 0; i + 1 < periods.size(); ++i) {
        if (!periods.at(i) || !periods.at(i + 1))
            continue;
        // Compared in whole hours: with one period ending at 12:00 and the next starting at 13:00,
        // hour 12 is off and hour 13 is not. A period ending at 12:30 makes the whole of hour 12
        // off.
        if (periods.at(i)->finishSecs / 3600 <= h && h < periods.at(i + 1)->startSecs / 3600)
            return false;
    }
    return true;
}

bool VLTaskInfo::isHaveWorkDay(VLDocument *doc)
{
    return VLWorkCalendar::workingWeekdays(doc) > 0;
}

// Appends indices 0 (Monday) to 6 (Sunday) whose flag equals working. The list is not cleared
// first, so a caller reusing it keeps its earlier entries.
void VLTaskInfo::onWeekWorkDays(VLDocument *doc, QList<unsigned int> &out, bool working)
{
    if (!doc)
        return;
    for (unsigned int day = 0; day < 7; ++day) {
        if (doc->workDays[day] == working)
            out.append(day);
    }
}

// The date is ignored: exceptions do not change the hours a day is worth.
int VLTaskInfo::dayWorkTime(VLDocument *doc, const QDateTime &)
{
    return VLWorkCalendar::hoursPerDay(doc);
}

int VLTaskInfo::startOrFinishHour(VLDocument *doc, bool first)
{
    return first ? VLWorkCalendar::windowStart(doc) : VLWorkCalendar::windowFinish(doc);
}

namespace {
int breakHours(const QList<VLDayTime *> &periods)
{
    int hours = 0;
    for (int i = 0; i + 1 < periods.size(); ++i) {
        // Both ends are cut to the hour, so a break from 12:30 to 13:30 counts 13 - 12 = 1.
        // Periods that overlap or are out of order add 0 instead of lowering the sum.
        if (periods.at(i) && periods.at(i + 1))
            hours += qMax(0, int(periods.at(i + 1)->startSecs / 3600) - int(periods.at(i)->finishSecs / 3600));
    }
    return hours;
}
} // namespace

int VLTaskInfo::dayTimeOff(VLDocument *doc, const QDateTime &t)
{
    if (!doc || !t.isValid())
        return 0;
    const int own = doc->calendarList.isEmpty() ? -1 : VLWorkCalendar::of(doc)->exceptionBreakHours(t.date());
    // -1 means that no exception brings breaks of its own for this date. 0 is a real answer, a
    // date without breaks, and must not fall through to the document's periods.
    return own >= 0 ? own : breakHours(doc->dayTimeList);
}

// The day scale stretches each date's window s:00..f:00 over the whole date, midnight to
// midnight. The date's length is measured, not assumed to be 86400 s, so the mapping stays
// monotonic and invertible on the days a DST change makes 23 or 25 hours long.
unsigned int VLTaskInfo::secsHourTransDay(VLDocument *doc, unsigned int clock)
{
    if (!doc)
        return 0;
    const int s = VLWorkCalendar::windowStart(doc);
    const int f = VLWorkCalendar::windowFinish(doc);
    if (f <= s)
        return clock; // an empty window: the day scale is the clock
    const Clock t = localTime(clock);
    const QDate date = t.date();
    const qint64 ws = secsOf(atHour(date, s));
    const qint64 we = secsOf(atHour(date, f));
    // A time before the window is returned as it is. It also covers a window whose ends coincide
    // or swap on this date, which would otherwise divide by zero below.
    if (qint64(clock) < ws || we <= ws)
        return clock;
    const qint64 midnight = secsOf(startOfDay(date));
    const qint64 dayLength = secsOf(startOfDay(date.addDays(1))) - midnight;
    // With a window of 8 to 17 on an 86400 s date, 12:30 is 4.5 of 9 hours, so r is 0.5 and the
    // result is 12:00. 17:00 gives r = 1, which is already the next midnight; callers wanting the
    // date must step back a second.
    const double r = double(qint64(clock) - ws) / double(we - ws);
    return clampSecs(midnight + qint64(std::trunc(r * double(dayLength))));
}

unsigned int VLTaskInfo::secsDayTransHour(VLDocument *doc, unsigned int dayScale)
{
    if (!doc)
        return 0;
    const int s = VLWorkCalendar::windowStart(doc);
    const int f = VLWorkCalendar::windowFinish(doc);
    if (f <= s)
        return dayScale;
    const QDate date = localTime(dayScale).date();
    const qint64 midnight = secsOf(startOfDay(date));
    const qint64 dayLength = secsOf(startOfDay(date.addDays(1))) - midnight;
    const qint64 ws = secsOf(atHour(date, s));
    const qint64 we = secsOf(atHour(date, f));
    // The inverse step: 12:00 on an 86400 s date gives e = 0.5, which lands 4.5 hours into a
    // window of 8 to 17, at 12:30.
    const double e = double(qint64(dayScale) - midnight) / double(qMax<qint64>(1, dayLength));
    const qint64 v = ws + qint64(std::trunc(double(we - ws) * e));
    // Rounded to the nearest minute, half a minute up.
    const int q = localTime(clampSecs(v)).time().second();
    return clampSecs(q < 30 ? v - q : v - q + 60);
}

namespace {
// The date of the second before secs; 0 has none before it and stays in 1970 instead of
// wrapping round to 2106.
QDate dayBefore(unsigned int secs)
{
    return localTime(secs == 0 ? 0 : secs - 1).date();
}

// The next whole hour of the hour walk: past the window's end it jumps to the next date's start.
Clock nextHourStep(const Clock &t, int s, int f)
{
    const int next = t.time().hour() + 1;
    const QDate date = t.date();
    // Hour f itself is still a step: with a window of 8 to 17, 16:20 goes to 17:00, and only from
    // there to 8:00 on the next date.
    if (next > f)
        return atHour(date.addDays(1), s);
    // Reached when the window ends at 24. QTime has no hour 24, so the step has to be the next
    // date's start.
    if (next >= 24)
        return startOfDay(date.addDays(1));
    return Clock::fromWall(date, QTime(next, 0));
}
} // namespace

double VLTaskInfo::dayTimeStartToFinishOff(VLDocument *doc, const QDateTime &start, const QDateTime &finish)
{
    if (!doc)
        return 0;
    return VLWorkTime::offHours(doc, *VLWorkCalendar::of(doc), Clock::fromDateTime(start), Clock::fromDateTime(finish));
}

// Counts off hours between two times by stepping from hour to hour and adding 1 for each step that
// starts in an off hour. Longer spans are first shortened to two dates.
double VLWorkTime::offHours(VLDocument *doc, const VLWorkCalendar &cal, const Clock &startIn,
                            const Clock &finishIn)
{
    if (!doc || !startIn.isValid() || !finishIn.isValid() || startIn >= finishIn)
        return 0;
    const int s = cal.s;
    const int f = cal.f;
    Clock start = startIn;
    Clock finish = finishIn;
    double count = 0;
    const qint64 d = start.date().daysTo(finish.date());
    if (d >= 2) {
        // From Monday 10:00 to Thursday 15:00 d is 3: two dates are charged the break hours of the
        // start date, and finish moves back to Tuesday 15:00 for the walk.
        count = double(cal.breakHours(start.date())) * double(d - 1);
        finish = finish.addDays(-(d - 1));
    }
    const Clock initial = start;
    // Makes the finish exclusive: a span ending at 13:00 must not count hour 13.
    finish = finish.addSecs(-1);
    // At most two dates remain, so the hour walk is short; the guard covers odd windows.
    for (int guard = 0; guard < 72 && finish >= start; ++guard) {
        if (finish.time().hour() < start.time().hour())
            break;
        if (!cal.isWorkTime(start))
            count += 1;
        const Clock next = nextHourStep(start, s, f);
        if (next <= start)
            break;
        start = next;
    }
    const int m = initial.time().minute();
    // Only the part of the first hour from the start on is off.
    if (m != 0 && !cal.isWorkTime(initial) && count > 0)
        count -= m / 60.0;
    return count;
}

double VLTaskInfo::dayTimeStartToFinishWorkTime(VLDocument *doc, const QDateTime &start, const QDateTime &finish)
{
    if (!doc || !doc->taskCollection)
        return 0;
    return VLWorkTime::workHours(doc, *VLWorkCalendar::of(doc), Clock::fromDateTime(start), Clock::fromDateTime(finish));
}

// Sums the first date's part, w hours for each working date between, and the last date's part.
// With a window of 8 to 17, a break from 12 to 13 and w = 8, Monday 10:00 to Wednesday 15:00 gives
// 6 + 8 + 6 = 20 hours when all three dates work.
double VLWorkTime::workHours(VLDocument *doc, const VLWorkCalendar &cal, const Clock &start,
                             const Clock &finishIn)
{
    if (!doc || !start.isValid() || !finishIn.isValid() || start >= finishIn)
        return 0;
    const int s = cal.s;
    const int f = cal.f;
    const int w = cal.w;
    Clock finish = finishIn;
    const qint64 d = start.date().daysTo(finish.date());
    if (!cal.isWorkTime(finish.addSecs(-1)) && !isWholeHour(finish))
        finish = wholeHour(finish);
    qint64 seconds = 0;
    if (d == 0) {
        seconds = qint64(double(start.secsTo(finish)) - offHours(doc, cal, start, finish) * 3600);
    } else {
        const Clock firstEnd = atHour(start.date(), f);
        const double part1 = double(start.secsTo(firstEnd)) - offHours(doc, cal, start, firstEnd) * 3600;
        const Clock lastStart = atHour(finish.date(), s);
        // A finish exactly at the window's start maps to midnight, so stepping back a second gives
        // the previous date; one at the window's end maps to the next midnight and keeps its own
        // date.
        const QDate finishDay = dayBefore(VLTaskInfo::secsHourTransDay(doc, clampSecs(finish)));
        if (cal.isWorkday(finishDay) == 0 && finish.time().hour() != f)
            finish = lastStart;
        // Worked out again because finish may just have moved to the window's start. The last date
        // then drops out of the count, so its being off is not also taken from the dates between.
        const QDate lastCounted = dayBefore(VLTaskInfo::secsHourTransDay(doc, clampSecs(finish)));
        const qint64 daysOff = cal.dayOffCount(start.date(), lastCounted);
        const qint64 middle = qMax<qint64>(0, (d - 1) - daysOff);
        // A finish before its date's window adds nothing rather than a negative span.
        const qint64 last = qMax<qint64>(0, lastStart.secsTo(finish));
        seconds = qint64(double(last) + double(middle) * w * 3600 + part1
                         - offHours(doc, cal, lastStart, finish) * 3600);
    }
    seconds = qMax<qint64>(0, seconds);
    double hours = double(seconds) / 3600.0;
    if (finish.time().minute() != 0 && !cal.isWorkTime(finish))
        hours = std::trunc(hours);
    return hours;
}

// 86400, the end of a day, becomes 0:00 because QTime cannot hold 24:00. Larger values give an
// invalid time and fall back to the current hour and minute.
QTime VLTaskInfo::secsToTime(unsigned int secs, bool)
{
    if (secs == 86400)
        return QTime(0, 0);
    const unsigned int m = secs / 60;
    const QTime t(int(m / 60), int(m % 60));
    if (t.isValid())
        return t;
    const QTime now = QTime::currentTime();
    return QTime(now.hour(), now.minute());
}

unsigned int VLTaskInfo::timeToSecs(const QTime &time, bool isStart)
{
    const QTime t = time.isValid() ? time : QTime::currentTime();
    const unsigned int secs = unsigned(t.hour() * 3600 + t.minute() * 60);
    // Midnight as a finish means the end of the day, so that a period up to midnight does not end
    // before it starts. The fallback to the current time is exempt.
    if (time.isValid() && secs == 0 && !isStart)
        return 86400;
    return secs;
}

QDateTime VLTaskInfo::getDateTime(const QDateTime &t)
{
    return t.addSecs(-1);
}
