// Day-off snapping of task starts and finishes.
#include "vltaskcollection.h"

#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlworkcalendar.h"
#include "vlworktimememo.h"
#include "vlworktimeutil.h"

using namespace VLWorkTimeUtil;

namespace {
// Hour steps never need more than a day and a night to reach working time.
constexpr int kHourStepLimit = 48;

// t moved to another date: a clock time keeps its wall time, a day-scale time its share of the date.
Clock onDate(const Clock &t, const QDate &date, bool dayScale)
{
    if (!dayScale)
        return Clock::fromWall(date, t.time());
    const QDate from = t.date();
    const qint64 fromStart = secsOf(startOfDay(from));
    const double share = double(secsOf(t) - fromStart) / double(secsOf(startOfDay(from.addDays(1))) - fromStart);
    const qint64 toStart = secsOf(startOfDay(date));
    const qint64 toLength = secsOf(startOfDay(date.addDays(1))) - toStart;
    return Clock::fromSecs(toStart + qMin(toLength - 1, qint64(share * double(toLength))));
}

Clock clockOf(VLDocument *doc, const Clock &dayScale)
{
    return localTime(VLTaskInfo::secsDayTransHour(doc, clampSecs(dayScale)));
}

Clock dayScaleOf(VLDocument *doc, const Clock &clock)
{
    return localTime(VLTaskInfo::secsHourTransDay(doc, clampSecs(clock)));
}

// Steps the second before the finish into working time; the finish stays on its second.
Clock finishIntoLaterWorkTime(const VLWorkCalendar &cal, const Clock &finish)
{
    Clock probe = finish.addSecs(-1);
    for (int i = 0; i < kHourStepLimit && !cal.isWorkTime(probe); ++i)
        probe = probe.addSecs(3600);
    return probe.addSecs(1);
}

// Pulls the finish back to the end of the last working hour before it.
Clock finishIntoEarlierWorkTime(const VLWorkCalendar &cal, const Clock &finish)
{
    Clock result = finish;
    Clock probe = finish.addSecs(-1);
    for (int i = 0; i < kHourStepLimit && !cal.isWorkTime(probe); ++i) {
        result = isWholeHour(probe) ? probe.addSecs(-3600) : wholeHour(probe);
        probe = result.addSecs(-1);
    }
    return result;
}

using Snap = unsigned int (*)(VLDocument *, const VLWorkCalendar &, unsigned int, bool);

unsigned int remembered(VLDocument *doc, VLWorkTimeMemo::SnapKind kind, Snap snap, unsigned int time, bool dayScale)
{
    VLWorkTimeMemo *memo = VLWorkTimeMemo::forDocument(doc);
    unsigned int t = 0;
    if (memo && memo->findSnap(kind, time, dayScale, &t))
        return t;
    t = snap(doc, *VLWorkCalendar::of(doc), time, dayScale);
    if (memo)
        memo->keepSnap(kind, time, dayScale, t);
    return t;
}
} // namespace

int VLTaskCollection::continuousDayOff(VLDocument *doc, unsigned int t)
{
    const auto kept = VLWorkCalendar::of(doc);
    const VLWorkCalendar &cal = *kept;
    const QDate date = localTime(t).date();
    if (!doc || cal.n == 0 || cal.isWorkday(date) != 0)
        return 0;
    const QDate before = cal.nearestWorkday(date, false);
    const QDate after = cal.nearestWorkday(date, true);
    if (!before.isValid() || !after.isValid())
        return 0;
    return int(qMin<qint64>(before.daysTo(after) - 1, 0x7fffffff));
}

unsigned int VLTaskCollection::lessThanMaximum(unsigned int start, unsigned int finish)
{
    const qint64 limit = secsOf(localTime(start).addDays(24000));
    return qint64(finish) > limit ? clampSecs(limit) : finish;
}

unsigned int VLTaskCollection::moveForwarstartOnDayOff(VLDocument *doc, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    return remembered(doc, VLWorkTimeMemo::ForwardStart, VLWorkTime::moveForwardStart, time, dayScale);
}

unsigned int VLWorkTime::moveForwardStart(VLDocument *doc, const VLWorkCalendar &cal, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    if (cal.n == 0)
        return time;
    Clock t = localTime(time);
    const QDate day = cal.nearestWorkday(t.date(), true);
    if (day.isValid() && day != t.date())
        t = startOfDay(day);
    if (dayScale)
        t = clockOf(doc, t);
    for (int i = 0; i < kHourStepLimit && !cal.isWorkTime(t); ++i)
        t = wholeHour(t).addSecs(3600);
    return clampSecs(dayScale ? dayScaleOf(doc, t) : t);
}

unsigned int VLTaskCollection::moveBackOneDayStartOnDayOff(VLDocument *doc, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    return remembered(doc, VLWorkTimeMemo::BackStart, VLWorkTime::moveBackStart, time, dayScale);
}

unsigned int VLWorkTime::moveBackStart(VLDocument *doc, const VLWorkCalendar &cal, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    if (cal.n == 0)
        return time;
    Clock t = localTime(time);
    const QDate day = cal.nearestWorkday(t.date(), false);
    if (day.isValid() && day != t.date())
        t = onDate(t, day, dayScale);
    if (!dayScale)
        return clampSecs(t);
    t = clockOf(doc, t);
    for (int i = 0; i < kHourStepLimit && !cal.isWorkTime(t); ++i)
        t = t.addSecs(-3600);
    return clampSecs(dayScaleOf(doc, t));
}

// A finish at t ends the working time before t, so the day of t - 1 is the one that counts.
unsigned int VLTaskCollection::addFinishOnDayOff(VLDocument *doc, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    return remembered(doc, VLWorkTimeMemo::AddFinish, VLWorkTime::addFinish, time, dayScale);
}

unsigned int VLTaskCollection::reduceFinishOnDayOff(VLDocument *doc, unsigned int time, bool dayScale)
{
    if (!doc)
        return 0;
    return remembered(doc, VLWorkTimeMemo::ReduceFinish, VLWorkTime::reduceFinish, time, dayScale);
}

unsigned int VLWorkTime::addFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int time, bool dayScale)
{
    return shiftFinish(doc, cal, time, dayScale, Later);
}

unsigned int VLWorkTime::reduceFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int time, bool dayScale)
{
    return shiftFinish(doc, cal, time, dayScale, Earlier);
}

// Later moves a finish off a day off to the next workday and into the working hour after it;
// Earlier to the end of the last workday before and of the working hour before it.
unsigned int VLWorkTime::shiftFinish(VLDocument *doc, const VLWorkCalendar &cal, unsigned int time, bool dayScale,
                                     Direction direction)
{
    if (!doc)
        return 0;
    if (cal.n == 0)
        return time;
    const bool later = direction == Later;
    const unsigned int day = dayScale ? time : VLTaskInfo::secsHourTransDay(doc, time);
    Clock u = localTime(day).addSecs(-1);
    const QDate workday = cal.nearestWorkday(u.date(), later);
    if (workday.isValid() && workday != u.date())
        u = later ? onDate(u, workday, true) : startOfDay(workday.addDays(1)).addSecs(-1);
    Clock c = clockOf(doc, u.addSecs(1));
    if (c.time() != QTime(cal.s, 0))
        c = later ? finishIntoLaterWorkTime(cal, c) : finishIntoEarlierWorkTime(cal, c);
    return clampSecs(dayScale ? dayScaleOf(doc, c) : c);
}
