/*
 * Checks the arithmetic between clock time, working time and the day scale, on which the working
 * window of 8:00 to 17:00 is stretched over a whole day. Midnight on that scale is both the end of
 * one working day and the start of the next, so many functions need to know whether a time is a
 * start or a finish. Tests build a document with its default week and two periods, add exceptions
 * where needed, and compare with dates worked out by hand, with slow reference queries or with the
 * result of measuring a moved date again. Random input uses fixed seeds.
 */
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QDomDocument>
#include <QRandomGenerator>
#include <QtTest>

using namespace TestSupport;

// Dates of the week of 25 March 2024 (Monday); in Europe/Berlin the clocks go forward on
// Sunday 31 March, so the cases cross a DST change there and run unchanged in UTC.
namespace {
// Built from local time, so the number depends on the time zone. Expected values therefore have to
// be written with at() too and not as literal numbers.
unsigned int at(int month, int day, int h = 0, int min = 0, int sec = 0)
{
    return localSecs(2024, month, day, h, min) + unsigned(sec);
}

QDateTime dt(int month, int day, int h = 0, int min = 0, int sec = 0)
{
    return QDateTime::fromSecsSinceEpoch(at(month, day, h, min, sec));
}

// A working entry gets the periods 8:00 to 12:00 and 13:00 to 17:00, a day off gets none. The
// entry goes to the end of the list, which matters where entries overlap, because the first active
// one decides whether the date is worked. The returned pointer lets a test edit the entry in
// place.
VLCalendar *exception(VLDocument &doc, QDate first, QDate last, bool work, bool active = true)
{
    auto *cal = new VLCalendar;
    cal->startDate = first;
    cal->finishDate = last;
    cal->isWork = work;
    cal->isException = active;
    if (work) {
        cal->dayTimeList.append(new VLDayTime(28800, 43200));
        cal->dayTimeList.append(new VLDayTime(46800, 61200));
    }
    doc.calendarList.append(cal);
    return cal;
}

void setPeriods(VLDocument &doc, const QList<QPair<unsigned, unsigned>> &periods)
{
    // A document starts with two periods of its own, so they have to go before the new ones are
    // added.
    doc.clearDayTimes();
    for (const auto &p : periods)
        doc.dayTimeList.append(new VLDayTime(p.first, p.second));
}
} // namespace

class tst_WorkTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void isWorkday_data();
    void isWorkday();
    void isWorkTime_data();
    void isWorkTime();
    void dayHours();
    void dayScaleMapping_data();
    void dayScaleMapping();
    void dayScaleRoundTripOnDstDay();
    void durationSecs_data();
    void durationSecs();
    void allDaysOffIsElapsed();
    void backwardsDateTime_data();
    void backwardsDateTime();
    void forwardThenMeasureAgrees_data();
    void forwardThenMeasureAgrees();
    void backwardThenMeasureAgrees_data();
    void backwardThenMeasureAgrees();
    void showDateTime();
    void editTimeTransDayTime_data();
    void editTimeTransDayTime();
    void snapping();
    void continuousDayOff();
    void lessThanMaximum();
    void dayOffCountMatchesPerDayQuery();
    void workConversions_data();
    void workConversions();
    void documentDurationValue();
    void clockTexts();
    void calendarXmlRoundTrip();
    void calendarParseRules();
    void optionTexts();
    void degenerateWorkingTimeStaysBounded_data();
    void degenerateWorkingTimeStaysBounded();
    void exceptionLookupsMatchTheList();
    void exceptionEditsAreFollowed();
};

namespace {
// The queries as the list of exceptions defines them, entry by entry.
int listWorkday(const VLDocument &doc, const QDate &date)
{
    for (const VLCalendar *cal : doc.calendarList) {
        if (cal->isException && cal->covers(date))
            return cal->isWork ? 1 : 0;
    }
    return doc.workDays[date.dayOfWeek() - 1] ? 2 : 0;
}

// Unlike listWorkday(), this does not stop at the first active entry but goes on until one has a
// period with the hour in it. Whole hours are compared and the finish hour is outside: 8:00 to
// 12:00 holds the hours 8 to 11.
bool listWorkHour(const VLDocument &doc, const QDate &date, unsigned int h)
{
    for (const VLCalendar *cal : doc.calendarList) {
        if (!cal->isException || !cal->covers(date))
            continue;
        for (const VLDayTime *period : cal->dayTimeList) {
            if (period->startSecs / 3600 <= h && h < period->finishSecs / 3600)
                return true;
        }
    }
    return false;
}

// Here the first entry that covers the date decides even if it is inactive. The break is the gap
// in whole hours between its first two periods, so a finish at 10 and a start at 12 give 2. With
// fewer than two periods the document's own break of one hour holds.
int listBreaks(const VLDocument &doc, const QDate &date)
{
    for (const VLCalendar *cal : doc.calendarList) {
        if (!cal->covers(date))
            continue;
        if (cal->dayTimeList.size() >= 2)
            return int(cal->dayTimeList.at(1)->startSecs / 3600) - int(cal->dayTimeList.at(0)->finishSecs / 3600);
        break;
    }
    return 1;
}
} // namespace

// Overlapping, inactive and working entries with periods of their own, looked up by date.
void tst_WorkTime::exceptionLookupsMatchTheList()
{
    VLDocument doc;
    // A fixed seed, so that a failure can be repeated.
    QRandomGenerator rng(37);
    const QDate base(2024, 1, 1);
    for (int i = 0; i < 300; ++i) {
        VLCalendar *cal = exception(doc, base.addDays(rng.bounded(400)), QDate(), rng.bounded(2) == 0,
                                    rng.bounded(5) != 0);
        // The upper bound is exclusive, so the finish lies between one day before the start and
        // five days after it; the former gives an entry with its dates reversed. No query has run
        // yet, so these edits in place need no calendarsChanged().
        cal->finishDate = cal->startDate.addDays(rng.bounded(-1, 6));
        if (cal->isWork && rng.bounded(3) == 0) {
            qDeleteAll(cal->dayTimeList);
            cal->dayTimeList.clear();
            // With a break from 10 to 12 and a later finish, these entries give other answers than
            // the usual periods, so a lookup that picks the wrong entry is noticed.
            cal->dayTimeList.append(new VLDayTime(6 * 3600, 10 * 3600));
            cal->dayTimeList.append(new VLDayTime(12 * 3600, 20 * 3600));
        }
    }
    // Starts before the first possible entry and ends after the last, which can reach no further
    // than 404 days after base.
    for (QDate date = base.addDays(-3); date < base.addDays(410); date = date.addDays(1)) {
        const QDateTime noon(date, QTime(12, 30));
        QCOMPARE(VLTaskInfo::isWorkday(&doc, noon), listWorkday(doc, date));
        QCOMPARE(VLTaskInfo::dayTimeOff(&doc, noon), listBreaks(doc, date));
        // 6 and 18 lie only in the longer periods, 9 in both kinds, and 21 in neither. 12 is the
        // usual break but belongs to the longer second period.
        for (int h : {6, 9, 12, 18, 21}) {
            // Outside the exceptions only the document's break is not working time.
            const bool expected = listWorkHour(doc, date, unsigned(h)) || h != 12;
            QCOMPARE(VLTaskInfo::isWorkTime(&doc, QDateTime(date, QTime(h, 0))), expected);
        }
    }
}

// A new entry is seen at once; an entry edited in place once the document is told.
void tst_WorkTime::exceptionEditsAreFollowed()
{
    VLDocument doc;
    const QDateTime wednesday(QDate(2024, 3, 27), QTime(10, 0));
    QCOMPARE(VLTaskInfo::isWorkday(&doc, wednesday), 2);
    VLCalendar *holiday = exception(doc, QDate(2024, 3, 27), QDate(2024, 3, 27), false);
    QCOMPARE(VLTaskInfo::isWorkday(&doc, wednesday), 0);
    // Moves the entry from the 27th to the 28th in place. The query above has already used the
    // list, so the document must be told before the next query.
    holiday->finishDate = holiday->startDate = QDate(2024, 3, 28);
    doc.calendarsChanged();
    QCOMPARE(VLTaskInfo::isWorkday(&doc, wednesday), 2);
    QCOMPARE(VLTaskInfo::isWorkday(&doc, wednesday.addDays(1)), 0);
    // From the 27th to the 29th are two days, and the 28th is off, which leaves 86400 seconds.
    // Once the entry is inactive, both days count again.
    QCOMPARE(VLTaskInfo::getDurationSecs(&doc, at(3, 27), at(3, 29), UnitDay), 86400u);
    holiday->isException = false;
    doc.calendarsChanged();
    QCOMPARE(VLTaskInfo::getDurationSecs(&doc, at(3, 27), at(3, 29), UnitDay), 2 * 86400u);
    // Another document at the same address is not taken for this one.
    VLDocument *other = new VLDocument;
    QCOMPARE(VLTaskInfo::isWorkday(other, wednesday.addDays(1)), 2);
    delete other;
}

void tst_WorkTime::isWorkday_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("withExceptions");
    // Exceptions: Saturday 30 March working, Wednesday 27 March off, Thursday 28 an inactive entry.
    QTest::newRow("monday") << 25 << 2 << 2;
    QTest::newRow("wednesday holiday") << 27 << 2 << 0;
    QTest::newRow("inactive entry") << 28 << 2 << 2;
    QTest::newRow("working saturday") << 30 << 0 << 1;
    QTest::newRow("sunday dst") << 31 << 0 << 0;
}

// The answer 2 stands for a working weekday, 1 for a day that works by exception and 0 for a day
// off. The first query runs before the entries exist, so the second one also shows that additions
// are noticed without further notice to the document.
void tst_WorkTime::isWorkday()
{
    QFETCH(int, day);
    QFETCH(int, plain);
    QFETCH(int, withExceptions);
    VLDocument doc;
    QCOMPARE(VLTaskInfo::isWorkday(&doc, dt(3, day, 10)), plain);
    exception(doc, QDate(2024, 3, 30), QDate(2024, 3, 30), true);
    exception(doc, QDate(2024, 3, 27), QDate(2024, 3, 27), false);
    exception(doc, QDate(2024, 3, 28), QDate(2024, 3, 28), false, false);
    QCOMPARE(VLTaskInfo::isWorkday(&doc, dt(3, day, 10)), withExceptions);
    QCOMPARE(VLTaskInfo::isWorkday(nullptr, dt(3, day, 10)), 0);
}

// Only the whole hour matters. With two periods just the break is off, so 7:00 and 17:30 count as
// working. With one period the hours outside it are off, but the finish hour still belongs to it:
// a finish of 17:00 lets 17:59 pass and not 18:00.
void tst_WorkTime::isWorkTime_data()
{
    QTest::addColumn<bool>("onePeriod");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("min");
    QTest::addColumn<bool>("working");
    QTest::newRow("break") << false << 12 << 30 << false;
    QTest::newRow("morning") << false << 10 << 0 << true;
    QTest::newRow("before window counts") << false << 7 << 0 << true;
    QTest::newRow("after window counts") << false << 17 << 30 << true;
    QTest::newRow("one period, finish hour included") << true << 17 << 59 << true;
    QTest::newRow("one period, after") << true << 18 << 0 << false;
    QTest::newRow("one period, before") << true << 7 << 59 << false;
}

void tst_WorkTime::isWorkTime()
{
    QFETCH(bool, onePeriod);
    QFETCH(int, h);
    QFETCH(int, min);
    QFETCH(bool, working);
    VLDocument doc;
    if (onePeriod)
        setPeriods(doc, {{28800, 61200}});
    QCOMPARE(VLTaskInfo::isWorkTime(&doc, dt(3, 26, h, min)), working);
}

void tst_WorkTime::dayHours()
{
    VLDocument doc;
    QCOMPARE(VLTaskInfo::dayWorkTime(&doc), 8);
    QCOMPARE(VLTaskInfo::dayTimeOff(&doc, dt(3, 26)), 1);
    QCOMPARE(VLTaskInfo::startOrFinishHour(&doc, true), 8);
    QCOMPARE(VLTaskInfo::startOrFinishHour(&doc, false), 17);
    // A finish of 17:30 gives the hour 18, yet the day still has 8 hours of work. That agrees with
    // taking whole hours at the ends of the periods: (12 - 8) + (17 - 13).
    setPeriods(doc, {{28800, 43200}, {46800, 63000}});
    QCOMPARE(VLTaskInfo::startOrFinishHour(&doc, false), 18);
    QCOMPARE(VLTaskInfo::dayWorkTime(&doc), 8);
    // From 8:30 to 12:00 counts as 4 hours, again 12 - 8. A single period has no break, so the
    // time off is 0.
    setPeriods(doc, {{30600, 43200}});
    QCOMPARE(VLTaskInfo::dayWorkTime(&doc), 4);
    QCOMPARE(VLTaskInfo::dayTimeOff(&doc, dt(3, 26)), 0);
    QList<unsigned int> days;
    // With false the list receives the days off, numbered from 0 for Monday, so 5 and 6 are the
    // weekend.
    VLTaskInfo::onWeekWorkDays(&doc, days, false);
    QCOMPARE(days, (QList<unsigned int>{5, 6}));
    QVERIFY(VLTaskInfo::isHaveWorkDay(&doc));
}

// The 9 clock hours of the window fill 24 hours on the day scale, so 12:30, its middle, becomes
// 12:00. A time before 8:00 is passed on unchanged and does not come back: 7:00 read as day scale
// is 8 + 7 * 9 / 24 hours, or 10:37:30, rounded to 10:38. The window's end at 17:00 becomes the
// next midnight, which reads back as 8:00 of the following day.
void tst_WorkTime::dayScaleMapping_data()
{
    QTest::addColumn<unsigned>("clock");
    QTest::addColumn<unsigned>("dayScale");
    QTest::addColumn<unsigned>("back");
    QTest::newRow("in break") << at(3, 26, 12, 30) << at(3, 26, 12) << at(3, 26, 12, 30);
    QTest::newRow("before window") << at(3, 26, 7) << at(3, 26, 7) << at(3, 26, 10, 38);
    QTest::newRow("window start") << at(3, 26, 8) << at(3, 26) << at(3, 26, 8);
    QTest::newRow("window end") << at(3, 26, 17) << at(3, 27) << at(3, 27, 8);
    QTest::newRow("after dst change") << at(4, 1, 12, 30) << at(4, 1, 12) << at(4, 1, 12, 30);
}

void tst_WorkTime::dayScaleMapping()
{
    QFETCH(unsigned, clock);
    QFETCH(unsigned, dayScale);
    QFETCH(unsigned, back);
    VLDocument doc;
    QCOMPARE(VLTaskInfo::secsHourTransDay(&doc, clock), dayScale);
    QCOMPARE(VLTaskInfo::secsDayTransHour(&doc, dayScale), back);
    // The last second of a day scale date is the end of its window, rounded to the minute.
    QCOMPARE(VLTaskInfo::secsDayTransHour(&doc, at(3, 26, 23, 59, 59)), at(3, 26, 17));
}

void tst_WorkTime::dayScaleRoundTripOnDstDay()
{
    // On the 23-hour day every clock minute of the window maps back to itself, in order.
    VLDocument doc;
    // 31 March is a Sunday, so it needs a working entry to have a window.
    exception(doc, QDate(2024, 3, 31), QDate(2024, 3, 31), true);
    unsigned int previous = 0;
    for (unsigned int clock = at(3, 31, 8); clock < at(3, 31, 17); clock += 60) {
        const unsigned int day = VLTaskInfo::secsHourTransDay(&doc, clock);
        // The values must rise strictly: if two clock minutes shared one day-scale second, only
        // one of them could map back to itself.
        QVERIFY(day > previous);
        previous = day;
        QCOMPARE(VLTaskInfo::secsDayTransHour(&doc, day), clock);
    }
    // The window's end must be midnight of 1 April. Where the clocks change, that is 23 hours
    // after the midnight before it, so a fixed day of 24 hours would overshoot by an hour.
    QVERIFY(previous < at(4, 1));
    QCOMPARE(VLTaskInfo::secsHourTransDay(&doc, at(3, 31, 17)), at(4, 1));
}

void tst_WorkTime::durationSecs_data()
{
    QTest::addColumn<unsigned>("start");
    QTest::addColumn<unsigned>("finish");
    QTest::addColumn<unsigned>("unit");
    QTest::addColumn<unsigned>("secs");
    QTest::addColumn<double>("value");
    // From midnight to midnight is one whole working day: 86400 seconds when counted in days, but
    // 8 * 3600 = 28800 when counted in hours. Months take elapsed time at 30 days each.
    QTest::newRow("one day") << at(3, 25) << at(3, 26) << unsigned(UnitDay) << 86400u << 1.0;
    QTest::newRow("one day in hours") << at(3, 25) << at(3, 26) << unsigned(UnitHour) << 28800u << 8.0;
    QTest::newRow("month is elapsed") << at(3, 25) << at(3, 26) << unsigned(UnitMonth) << 86400u << 1 / 30.0;
    // Friday and Monday count and the weekend does not, which gives 2 * 86400 seconds, or 2 of 5
    // days = 0.4 week. The hour lost to the DST change must not show in the result.
    QTest::newRow("friday to tuesday over dst") << at(3, 29) << at(4, 2) << unsigned(UnitDay) << 172800u << 2.0;
    QTest::newRow("friday to tuesday in weeks") << at(3, 29) << at(4, 2) << unsigned(UnitWeek) << 172800u << 0.4;
    // 12:00 on the day scale is 12:30 on the clock, inside the break, so exactly the 4 morning
    // hours of 8 have passed.
    QTest::newRow("half day") << at(3, 26) << at(3, 26, 12) << unsigned(UnitDay) << 43200u << 0.5;
    // A finish before the start gives 0; a plain unsigned subtraction would wrap to a huge number.
    QTest::newRow("reversed") << at(3, 26) << at(3, 25) << unsigned(UnitDay) << 0u << 0.0;
    // 3654 days are 522 weeks of 5 working days, 2610 in all. Over such a range a small error per
    // week or per DST change would add up.
    QTest::newRow("ten years") << at(3, 25) << localSecs(2034, 3, 27) << unsigned(UnitDay) << 2610u * 86400 << 2610.0;
}

void tst_WorkTime::durationSecs()
{
    QFETCH(unsigned, start);
    QFETCH(unsigned, finish);
    QFETCH(unsigned, unit);
    QFETCH(unsigned, secs);
    QFETCH(double, value);
    VLDocument doc;
    const unsigned int got = VLTaskInfo::getDurationSecs(&doc, start, finish, unit);
    QCOMPARE(got, secs);
    QCOMPARE(VLTaskInfo::getDurationValue(&doc, got, int(unit)), value);
}

// Without a working weekday there is no working time to count, so durations fall back to elapsed
// time and a week has 7 days: 604800 seconds are 1.0 week, and 25 March plus one week is 1 April.
// totalDayOff() answers 0 then, not the number of days in the range.
void tst_WorkTime::allDaysOffIsElapsed()
{
    VLDocument doc;
    std::fill(doc.workDays, doc.workDays + 7, false);
    // Relies on the units being consecutive numbers from UnitYear to UnitMinute.
    for (unsigned int unit = UnitYear; unit <= UnitMinute; ++unit)
        QCOMPARE(VLTaskInfo::getDurationSecs(&doc, at(3, 29), at(4, 2), unit), at(4, 2) - at(3, 29));
    QCOMPARE(VLTaskInfo::getDurationValue(&doc, 604800, UnitWeek), 1.0);
    QCOMPARE(VLTaskInfo::totalDayOff(&doc, at(3, 25), at(4, 25)), 0);
    QCOMPARE(VLTaskInfo::backwardsDateTime(&doc, at(3, 25), 1, UnitWeek), at(4, 1));
    // A one-second duration shows as 0.
    VLTaskInfo task;
    task.start = at(3, 25);
    task.finish = task.start + 1;
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&doc, &task), 0.0);
}

void tst_WorkTime::backwardsDateTime_data()
{
    QTest::addColumn<unsigned>("from");
    QTest::addColumn<double>("amount");
    QTest::addColumn<unsigned>("unit");
    QTest::addColumn<unsigned>("expected");
    // Positive amounts go forward, negative ones back, and days off are stepped over. Thursday
    // plus 3 days uses up Thursday, Friday and Monday and ends on Tuesday at 0:00, which is the
    // end of Monday. Hours are taken 8 to the day and weeks as 5 days, so a week from Monday ends
    // on Saturday at 0:00.
    QTest::newRow("zero") << at(3, 25) << 0.0 << unsigned(UnitDay) << at(3, 25);
    QTest::newRow("monday + 2 days") << at(3, 25) << 2.0 << unsigned(UnitDay) << at(3, 27);
    QTest::newRow("wednesday - 2 days") << at(3, 27) << -2.0 << unsigned(UnitDay) << at(3, 25);
    QTest::newRow("thursday + 3 days over dst weekend") << at(3, 28) << 3.0 << unsigned(UnitDay) << at(4, 2);
    QTest::newRow("tuesday - 3 days over dst weekend") << at(4, 2) << -3.0 << unsigned(UnitDay) << at(3, 28);
    QTest::newRow("monday + 16 hours") << at(3, 25) << 16.0 << unsigned(UnitHour) << at(3, 27);
    QTest::newRow("monday + 1 week") << at(3, 25) << 1.0 << unsigned(UnitWeek) << at(3, 30);
    // Half a day is 4 hours, from 8:00 to 12:00 on the clock. On the day scale 12:00 is 4 / 9 of
    // 24 hours, or 10:40.
    QTest::newRow("half a day") << at(3, 25) << 0.5 << unsigned(UnitDay) << at(3, 25, 10, 40);
    QTest::newRow("0.01 year") << at(3, 25) << 0.01 << unsigned(UnitYear) << at(3, 28);
    // Months are counted on the calendar with days off included: 45 days after 25 March is 9 May.
    QTest::newRow("1.5 months") << at(3, 25) << 1.5 << unsigned(UnitMonth) << localSecs(2024, 5, 9);
    // Backwards by parts of a day: 17:00 is the day's end on the clock, 12:00 to 13:00 the break,
    // and a clock time h shows on the day scale at (h - 8) / 9 of the day.
    QTest::newRow("thursday - quarter day") << at(3, 28) << -0.25 << unsigned(UnitDay) << at(3, 27, 18, 40);
    QTest::newRow("thursday - half day") << at(3, 28) << -0.5 << unsigned(UnitDay) << at(3, 27, 13, 20);
    // Six hours back from 17:00: four of them reach 13:00, the break is skipped, and two more lead
    // from 12:00 to 10:00. That is 2 / 9 of the day, or 5:20.
    QTest::newRow("thursday - 0.75 day over break") << at(3, 28) << -0.75 << unsigned(UnitDay) << at(3, 27, 5, 20);
    QTest::newRow("thursday - 1.5 days") << at(3, 28) << -1.5 << unsigned(UnitDay) << at(3, 26, 13, 20);
    QTest::newRow("thursday 13:00 - half day") << at(3, 28, 13, 20) << -0.5 << unsigned(UnitDay) << at(3, 28);
    QTest::newRow("thursday 15:00 - half day") << at(3, 28, 18, 40) << -0.5 << unsigned(UnitDay) << at(3, 28, 5, 20);
    QTest::newRow("thursday - 4 hours") << at(3, 28) << -4.0 << unsigned(UnitHour) << at(3, 27, 13, 20);
    QTest::newRow("thursday - 6 hours") << at(3, 28) << -6.0 << unsigned(UnitHour) << at(3, 27, 5, 20);
    QTest::newRow("thursday - 0.1 week") << at(3, 28) << -0.1 << unsigned(UnitWeek) << at(3, 27, 13, 20);
    QTest::newRow("monday - half day over dst weekend") << at(4, 1) << -0.5 << unsigned(UnitDay) << at(3, 29, 13, 20);
    // The starting point, Tuesday 0:00, is the end of Monday. Monday and Friday make two days, and
    // the remaining half is Thursday afternoon from 13:00 on, which is 13:20 on the day scale.
    QTest::newRow("monday - 2.5 days over dst weekend") << at(4, 2) << -2.5 << unsigned(UnitDay) << at(3, 28, 13, 20);
}

void tst_WorkTime::backwardsDateTime()
{
    QFETCH(unsigned, from);
    QFETCH(double, amount);
    QFETCH(unsigned, unit);
    QFETCH(unsigned, expected);
    VLDocument doc;
    QCOMPARE(VLTaskInfo::backwardsDateTime(&doc, from, amount, unit), expected);
}

void tst_WorkTime::forwardThenMeasureAgrees_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<bool>("holidays");
    // 5 days end right before a weekend, 7.25 within a day, and the two longest run through more
    // than one DST change.
    for (double days : {1.0, 4.0, 5.0, 7.25, 23.0, 260.0, 2610.0}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 days").arg(days))) << days << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 days, holidays").arg(days))) << days << true;
    }
}

void tst_WorkTime::forwardThenMeasureAgrees()
{
    QFETCH(double, days);
    QFETCH(bool, holidays);
    VLDocument doc;
    if (holidays) {
        exception(doc, QDate(2024, 3, 27), QDate(2024, 3, 27), false);
        // A working Saturday, so the entries do not only take days away but also add one.
        exception(doc, QDate(2024, 4, 6), QDate(2024, 4, 6), true);
        exception(doc, QDate(2024, 12, 23), QDate(2025, 1, 3), false);
    }
    const unsigned int start = at(3, 25);
    const unsigned int finish = VLTaskInfo::backwardsDateTime(&doc, start, days, UnitDay);
    const double measured = VLTaskInfo::getDurationValue(&doc, VLTaskInfo::getDurationSecs(&doc, start, finish, UnitDay), UnitDay);
    // 1 / 480 of an 8-hour day is one minute, so the measured amount may be off by less than that.
    QVERIFY2(qAbs(measured - days) < 1.0 / 480, qPrintable(QString::number(measured)));
    // Going back by the same amount has to reach the start to the second, whatever rounding went
    // into the finish.
    QCOMPARE(VLTaskInfo::backwardsDateTime(&doc, finish, -days, UnitDay), start);
}

void tst_WorkTime::backwardThenMeasureAgrees_data()
{
    QTest::addColumn<double>("days");
    for (double days : {0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.5, 2.25, 4.5, 6.75})
        QTest::newRow(qPrintable(QStringLiteral("%1 days").arg(days))) << days;
}

// Going back from any working-time point of a fortnight (every half hour, the DST weekend in
// between) measures the amount again up to the point it came from.
void tst_WorkTime::backwardThenMeasureAgrees()
{
    QFETCH(double, days);
    VLDocument doc;
    // Days are counted on from March, so 36 means 5 April. The inner loop counts half hours, from
    // 16 for 8:00 to 34 for 17:00.
    for (int day = 25; day <= 36; ++day) {
        for (int half = 16; half <= 34; ++half) {
            const QDateTime clock(QDate(2024, 3, 1).addDays(day - 1), QTime(half / 2, half % 2 * 30));
            // The functions below expect the day scale, so the clock time is converted first;
            // 17:00 turns into the next midnight.
            const unsigned int from = VLTaskInfo::secsHourTransDay(&doc, unsigned(clock.toSecsSinceEpoch()));
            const unsigned int start = VLTaskInfo::backwardsDateTime(&doc, from, -days, UnitDay);
            const double measured = VLTaskInfo::getDurationValue(&doc, VLTaskInfo::getDurationSecs(&doc, start, from, UnitDay), UnitDay);
            QVERIFY2(qAbs(measured - days) < 1.0 / 480,
                     qPrintable(QStringLiteral("from %1: %2").arg(clock.toString(Qt::ISODate)).arg(measured)));
        }
    }
}

void tst_WorkTime::showDateTime()
{
    VLDocument doc;
    // The same midnight is the end of 1 April when taken as a finish and the beginning of 2 April
    // when taken as a start, so the flag decides between 17:00 and 8:00.
    QCOMPARE(VLTaskInfo::showDateTime(&doc, at(4, 2), false), dt(4, 1, 17));
    QCOMPARE(VLTaskInfo::showDateTime(&doc, at(4, 2), true), dt(4, 2, 8));
    QVERIFY(!VLTaskInfo::showDateTime(nullptr, at(4, 2), true).isValid());
}

void tst_WorkTime::editTimeTransDayTime_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("min");
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<unsigned>("expected");
    // A time before the window gives midnight of the 26th for a start and for a finish. From the
    // window on, a finish comes out one day before the start: 18:00 gives the 26th and not the
    // 27th, and 12:30 gives noon on the 25th and not on the 26th.
    QTest::newRow("early start") << 7 << 30 << true << at(3, 26);
    QTest::newRow("early finish") << 7 << 30 << false << at(3, 26);
    QTest::newRow("late start") << 18 << 0 << true << at(3, 27);
    QTest::newRow("late finish") << 18 << 0 << false << at(3, 26);
    QTest::newRow("break start") << 12 << 30 << true << at(3, 26, 12);
    QTest::newRow("break finish") << 12 << 30 << false << at(3, 25, 12);
}

void tst_WorkTime::editTimeTransDayTime()
{
    QFETCH(int, h);
    QFETCH(int, min);
    QFETCH(bool, isStart);
    QFETCH(unsigned, expected);
    VLDocument doc;
    // The expected dates lie before 1 April, so the difference is negative; without the cast to
    // qint64 the unsigned subtraction would wrap.
    QCOMPARE(VLTaskInfo::editTimeTransDayTime(&doc, dt(3, 26, h, min), isStart), dt(4, 1).addSecs(qint64(expected) - at(4, 1)));
}

void tst_WorkTime::snapping()
{
    VLDocument doc;
    QCOMPARE(VLTaskCollection::moveForwarstartOnDayOff(&doc, at(3, 30, 10), true), at(4, 1));
    // Clock hours outside the window count as working, so a clock start stays at midnight.
    QCOMPARE(VLTaskCollection::moveForwarstartOnDayOff(&doc, at(3, 30, 10), false), at(4, 1));
    // Taken as a finish, 31 March 0:00 is the end of Saturday, a day off. Forward it moves to the
    // end of Monday, 2 April 0:00, and back to the end of Friday, 30 March 0:00. That is also why
    // a finish on the 30th stays where it is.
    QCOMPARE(VLTaskCollection::addFinishOnDayOff(&doc, at(3, 31), true), at(4, 2));
    QCOMPARE(VLTaskCollection::reduceFinishOnDayOff(&doc, at(3, 31), true), at(3, 30));
    QCOMPARE(VLTaskCollection::addFinishOnDayOff(&doc, at(3, 30), true), at(3, 30));
    QCOMPARE(VLTaskCollection::reduceFinishOnDayOff(&doc, at(3, 30), true), at(3, 30));
    QCOMPARE(VLTaskCollection::moveBackOneDayStartOnDayOff(&doc, at(3, 24, 6), true), at(3, 22, 6));
    // From the DST Sunday the same clock time on Friday.
    const unsigned int sunday = at(3, 31, 6);
    const unsigned int friday = VLTaskCollection::moveBackOneDayStartOnDayOff(&doc, sunday, true);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(friday).date(), QDate(2024, 3, 29));
    // Compared on the clock, because on the 23-hour Sunday the same clock time lies at another
    // distance from midnight on the day scale.
    QCOMPARE(QDateTime::fromSecsSinceEpoch(VLTaskInfo::secsDayTransHour(&doc, friday)).time(),
             QDateTime::fromSecsSinceEpoch(VLTaskInfo::secsDayTransHour(&doc, sunday)).time());
    // A finish in the break moves to the end of the hour before it, or the hour after it.
    QCOMPARE(VLTaskCollection::reduceFinishOnDayOff(&doc, at(3, 26, 12, 30), false), at(3, 26, 12));
    QCOMPARE(VLTaskCollection::addFinishOnDayOff(&doc, at(3, 26, 12, 30), false), at(3, 26, 13, 30));
    // Snapping a snapped finish again changes nothing.
    const unsigned int once = VLTaskCollection::reduceFinishOnDayOff(&doc, at(3, 26, 10), true);
    QCOMPARE(VLTaskCollection::reduceFinishOnDayOff(&doc, once, true), once);
    QCOMPARE(VLTaskCollection::addFinishOnDayOff(&doc, once, true), once);
    QCOMPARE(VLTaskCollection::moveForwarstartOnDayOff(nullptr, at(3, 30), true), 0u);
    // With no working day to move to, the start has to come back unchanged; a search for one would
    // not end.
    std::fill(doc.workDays, doc.workDays + 7, false);
    QCOMPARE(VLTaskCollection::moveForwarstartOnDayOff(&doc, at(3, 30, 10), true), at(3, 30, 10));
}

void tst_WorkTime::continuousDayOff()
{
    VLDocument doc;
    QCOMPARE(VLTaskCollection::continuousDayOff(&doc, at(3, 30, 10)), 2);
    QCOMPARE(VLTaskCollection::continuousDayOff(&doc, at(3, 27, 10)), 0);
    // The run is counted in both directions: asked about the Sunday in its middle, Friday to
    // Monday gives 4. A working day, as above, gives 0.
    exception(doc, QDate(2024, 3, 29), QDate(2024, 4, 1), false);
    QCOMPARE(VLTaskCollection::continuousDayOff(&doc, at(3, 31, 10)), 4);
}

void tst_WorkTime::lessThanMaximum()
{
    const unsigned int start = at(3, 25);
    QCOMPARE(VLTaskCollection::lessThanMaximum(start, start + 100), start + 100);
    // The cap lies 24000 days after the start and is still below the largest unsigned int, so the
    // second call has something to cut. addDays() keeps local midnight across DST changes, which a
    // fixed number of seconds would not.
    const unsigned int cap = unsigned(dt(3, 25).addDays(24000).toSecsSinceEpoch());
    QCOMPARE(VLTaskCollection::lessThanMaximum(start, 0xffffffffu), cap);
}

void tst_WorkTime::dayOffCountMatchesPerDayQuery()
{
    // Overlapping entries: the first in the list decides each date.
    VLDocument doc;
    QRandomGenerator rng(7);
    const QDate base(2024, 1, 1);
    for (int i = 0; i < 60; ++i) {
        const QDate first = base.addDays(rng.bounded(300));
        // The length runs from -2 to 17 days, so some entries finish before they start.
        exception(doc, first, first.addDays(rng.bounded(20) - 2), rng.bounded(2) == 0, rng.bounded(5) != 0);
    }
    for (int i = 0; i < 200; ++i) {
        const QDate a = base.addDays(rng.bounded(330) - 10);
        const QDate b = a.addDays(rng.bounded(60));
        int expected = 0;
        // Both end dates are counted. The added hour keeps the queried time clearly inside the
        // date.
        for (QDate d = a; d <= b; d = d.addDays(1))
            expected += VLTaskInfo::isWorkday(&doc, d.startOfDay().addSecs(3600)) == 0 ? 1 : 0;
        // The end lies two hours into the last date, so that date belongs to the range as well.
        QCOMPARE(VLTaskInfo::totalDayOff(&doc, unsigned(a.startOfDay().toSecsSinceEpoch()),
                                         unsigned(b.startOfDay().toSecsSinceEpoch()) + 7200), expected);
    }
}

void tst_WorkTime::workConversions_data()
{
    QTest::addColumn<unsigned>("from");
    QTest::addColumn<double>("work");
    QTest::addColumn<unsigned>("to");
    QTest::addColumn<double>("expected");
    // Conversions use working time: a week is 5 days of 8 hours, so it gives 40 hours, and 120
    // minutes are 2 of 8 hours, or 0.25 day. A year gives 264 days, far fewer than the calendar
    // has.
    QTest::newRow("3 months") << unsigned(UnitMonth) << 3.0 << unsigned(UnitQuarter) << 1.0;
    QTest::newRow("1 year") << unsigned(UnitYear) << 1.0 << unsigned(UnitDay) << 264.0;
    QTest::newRow("16 hours") << unsigned(UnitHour) << 16.0 << unsigned(UnitDay) << 2.0;
    QTest::newRow("120 minutes") << unsigned(UnitMinute) << 120.0 << unsigned(UnitDay) << 0.25;
    QTest::newRow("1 week") << unsigned(UnitWeek) << 1.0 << unsigned(UnitHour) << 40.0;
    QTest::newRow("same unit") << unsigned(UnitDay) << 3.0 << unsigned(UnitDay) << 3.0;
}

void tst_WorkTime::workConversions()
{
    QFETCH(unsigned, from);
    QFETCH(double, work);
    QFETCH(unsigned, to);
    QFETCH(double, expected);
    VLDocument doc;
    VLTaskInfo task;
    task.durationUnits = from;
    task.work = work;
    QCOMPARE(task.transforNewUnitWork(&doc, to), expected);
    task.durationUnits = UnitDay;
    // The amount comes from the argument and not from task.work, which is why the result is the
    // same on each row; the task supplies only the unit.
    QCOMPARE(task.transforHourWork(&doc, 2), 16.0);
    task.durationUnits = UnitMinute;
    QCOMPARE(task.transforHourWork(&doc, 90), 1.5);
}

void tst_WorkTime::documentDurationValue()
{
    VLDocument doc;
    QCOMPARE(doc.getDurationValue(at(3, 25), at(3, 25), UnitDay, true), 0.0);
    // 8:00 on the day scale is 11:00 on the clock, so 3 of 8 hours are added to the first day:
    // 1.375 days, or 11 hours. With the last argument true the value is rounded, here to 1.4.
    QCOMPARE(doc.getDurationValue(at(3, 25), at(3, 26, 8), UnitDay, false), 1.375);
    QCOMPARE(doc.getDurationValue(at(3, 25), at(3, 26, 8), UnitDay, true), 1.4);
    QCOMPARE(doc.getDurationValue(at(3, 25), at(3, 26, 8), UnitHour, true), 11.0);
    // 20 minutes on the day scale are 20 * 9 / 24 = 7.5 minutes on the clock, which come out as 8.
    QCOMPARE(doc.getDurationValue(at(3, 25), at(3, 25, 0, 20), UnitMinute, true), 8.0);
}

void tst_WorkTime::clockTexts()
{
    // Midnight means the end of the day, 86400, when it is a finish and 0 when it is a start.
    // Seconds are dropped, so 17:30:45 gives 63000, the value of 17:30.
    QCOMPARE(VLTaskInfo::timeToSecs(QTime(0, 0), false), 86400u);
    QCOMPARE(VLTaskInfo::timeToSecs(QTime(0, 0), true), 0u);
    QCOMPARE(VLTaskInfo::timeToSecs(QTime(17, 30, 45), true), 63000u);
    QCOMPARE(VLTaskInfo::secsToTime(86400), QTime(0, 0));
    QCOMPARE(VLTaskInfo::secsToTime(61200), QTime(17, 0));
    // Midnight is moved back by one second, so that its date is the day that ends there.
    QCOMPARE(VLTaskInfo::getDateTime(dt(3, 26)), dt(3, 25, 23, 59, 59));
}

void tst_WorkTime::calendarXmlRoundTrip()
{
    VLCalendar cal;
    cal.exceptionName = QStringLiteral("Spring & <break>");
    cal.startDate = QDate(2024, 3, 29);
    cal.finishDate = QDate(2024, 4, 1);
    cal.isException = true;
    cal.isWork = true;
    cal.dayTimeList.append(new VLDayTime(32400, 43200));
    cal.dayTimeList.append(new VLDayTime(46800, 57600));
    QDomDocument dom;
    QDomElement list = dom.createElement(QStringLiteral("CdCalendarList"));
    dom.appendChild(list);
    cal.saveTo(list, 0);
    const QDomElement element = list.firstChildElement();
    QCOMPARE(element.tagName(), QStringLiteral("CdCalendar"));
    // The starts of all periods share one attribute, in list order, so a start and its finish
    // belong together by position.
    QCOMPARE(element.attribute(QStringLiteral("CdStartTime")), QStringLiteral("32400;46800"));
    // A date is stored as the seconds of its local midnight, so the text depends on the time zone
    // of the writer.
    QCOMPARE(element.attribute(QStringLiteral("CdStartDate")), QString::number(at(3, 29)));

    VLCalendar back;
    back.parse(element, 0);
    QCOMPARE(back.exceptionName, cal.exceptionName);
    QCOMPARE(back.startDate, cal.startDate);
    QCOMPARE(back.finishDate, cal.finishDate);
    QVERIFY(back.isException && back.isWork);
    QCOMPARE(back.dayTimeList.size(), 2);
    QCOMPARE(back.getDayTimeAt(1)->finishSecs, 57600u);
    QVERIFY(!back.getDayTimeAt(2));

    VLCalendar copy;
    copy = back;
    // Only one of the two calendars loses a period, so the copy must have periods of its own.
    // Index 5 does not exist and is ignored.
    back.removeDayTimesAt(0);
    back.removeDayTimesAt(5);
    QCOMPARE(copy.dayTimeList.size(), 2);
    QCOMPARE(back.dayTimeList.size(), 1);
}

// The tag name is not checked, and missing attributes leave their values alone. The start "x"
// reads as 0, and the second period, which has no finish of its own, ends up with the same 43200
// as the first. An empty list of starts removes the periods even though a finish is still given.
void tst_WorkTime::calendarParseRules()
{
    QDomDocument dom;
    QDomElement element = dom.createElement(QStringLiteral("Anything"));
    element.setAttribute(QStringLiteral("CdIsWork"), QStringLiteral("0"));
    element.setAttribute(QStringLiteral("CdStartTime"), QStringLiteral("28800;x"));
    element.setAttribute(QStringLiteral("CdFinishTime"), QStringLiteral("43200"));
    VLCalendar cal;
    cal.exceptionName = QStringLiteral("kept");
    // Taken from the object and not from the clock, so the comparison also holds when the date
    // changes during the test.
    const QDate today = cal.startDate;
    cal.parse(element, 0);
    QCOMPARE(cal.exceptionName, QStringLiteral("kept"));
    QCOMPARE(cal.startDate, today);
    QVERIFY(!cal.isWork);
    QCOMPARE(cal.dayTimeList.size(), 2);
    QCOMPARE(cal.getDayTimeAt(1)->startSecs, 0u);
    QCOMPARE(cal.getDayTimeAt(1)->finishSecs, 43200u);
    element.setAttribute(QStringLiteral("CdStartTime"), QString());
    cal.parse(element, 0);
    QVERIFY(cal.dayTimeList.isEmpty());
    cal.parse(QDomElement(), 0);
    QVERIFY(!cal.isWork);
}

void tst_WorkTime::optionTexts()
{
    VLDocument doc;
    QCOMPARE(doc.workDaysText(), QStringLiteral("1;1;1;1;1;0;0"));
    QCOMPARE(doc.dayTimeStartText(), QStringLiteral("28800;46800"));
    QCOMPARE(doc.dayTimeFinishText(), QStringLiteral("43200;61200"));
    // A short text changes only the days it names: Tuesday is switched off, and the days from
    // Wednesday on keep their values.
    doc.parseWorkDaysText(QStringLiteral("1;0"));
    QVERIFY(doc.workDays[0] && !doc.workDays[1] && doc.workDays[2] && !doc.workDays[6]);
    // Emptied first, so the two periods counted below can only come from the texts. The starts set
    // their number: two starts with one finish still make two periods.
    doc.clearDayTimes();
    doc.parseDayTimeStartText(QStringLiteral("28800;46800"));
    doc.parseDayTimeFinishText(QStringLiteral("43200"));
    QCOMPARE(doc.dayTimeList.size(), 2);
    QCOMPARE(doc.dayTimeList.at(1)->finishSecs, 43200u);
}

// These settings leave the functions with a working day of zero or negative length, or with no
// working day to find. In the last row the only working days lie in early March 2024, so a search
// forward from a later date, or back from an earlier one, meets none.
void tst_WorkTime::degenerateWorkingTimeStaysBounded_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("no periods") << 0;
    QTest::newRow("inverted period") << 1;
    QTest::newRow("no working weekday") << 2;
    QTest::newRow("working exceptions only") << 3;
}

// Every function returns for any input; the sanitizers check the arithmetic.
void tst_WorkTime::degenerateWorkingTimeStaysBounded()
{
    QFETCH(int, kind);
    VLDocument doc;
    if (kind == 0)
        doc.clearDayTimes();
    if (kind == 1)
        setPeriods(doc, {{61200, 28800}});
    if (kind >= 2)
        std::fill(doc.workDays, doc.workDays + 7, false);
    if (kind == 3)
        exception(doc, QDate(2024, 3, 1), QDate(2024, 3, 3), true);
    // Each row gets a seed of its own, and the same one on each run.
    QRandomGenerator rng(kind + 1);
    VLTaskInfo task;
    task.milestone = true;
    for (int i = 0; i < 1000; ++i) {
        // This can come close to the largest unsigned int. Adding up to 400 days may then wrap b
        // round to a small number, which makes a range whose finish lies before its start.
        const unsigned int a = rng.bounded(0xfff00000u);
        const unsigned int b = a + rng.bounded(400u * 86400);
        const unsigned int unit = rng.bounded(8u);
        // From -200 to just below 200, so dates are moved both ways and can be pushed past either
        // end of the range of unsigned int.
        const double amount = (rng.generateDouble() - 0.5) * 400;
        const QDateTime ta = QDateTime::fromSecsSinceEpoch(a);
        const QDateTime tb = QDateTime::fromSecsSinceEpoch(b);
        VLTaskInfo::isWorkday(&doc, ta);
        VLTaskInfo::isWorkTime(&doc, ta);
        VLTaskInfo::dayTimeOff(&doc, ta);
        VLTaskInfo::secsDayTransHour(&doc, VLTaskInfo::secsHourTransDay(&doc, a));
        VLTaskInfo::dayTimeStartToFinishOff(&doc, ta, tb);
        VLTaskInfo::dayTimeStartToFinishWorkTime(&doc, ta, tb);
        VLTaskInfo::getDurationValue(&doc, VLTaskInfo::getDurationSecs(&doc, a, b, unit), int(unit));
        VLTaskInfo::totalWorkDays(&doc, a, b, unit);
        VLTaskInfo::backwardsDateTime(&doc, a, amount, unit);
        VLTaskInfo::totalDayOff(&doc, a, b);
        VLTaskInfo::stretchDayOff(&doc, a, b);
        VLTaskInfo::showDateTime(&doc, a, i % 2);
        VLTaskInfo::editTimeTransDayTime(&doc, ta, i % 2);
        VLTaskInfo::removeLastDayOff(&doc, ta);
        VLTaskInfo::dateOnDayOff(&doc, ta, i % 2, i % 3);
        VLTaskCollection::continuousDayOff(&doc, a);
        VLTaskCollection::moveForwarstartOnDayOff(&doc, a, i % 2);
        VLTaskCollection::moveBackOneDayStartOnDayOff(&doc, a, i % 2);
        VLTaskCollection::addFinishOnDayOff(&doc, a, i % 2);
        VLTaskCollection::reduceFinishOnDayOff(&doc, a, i % 2);
        task.start = a;
        task.finish = b;
        task.durationUnits = unit;
        task.percent = rng.generateDouble();
        VLTaskInfo::getTaskPercentFinishSecs(&doc, &task);
        task.milestoneSecs(&doc, b);
        task.transforNewUnitWork(&doc, rng.bounded(8u));
    }
    // No working time at all: durations are elapsed time.
    if (kind != 3)
        QCOMPARE(VLTaskInfo::getDurationSecs(&doc, at(3, 25), at(3, 27), UnitHour), at(3, 27) - at(3, 25));
}

QTEST_MAIN(tst_WorkTime)
#include "tst_worktime.moc"
