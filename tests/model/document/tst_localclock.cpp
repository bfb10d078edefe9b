/*
 * Draws random instants, wall times and spans from seeded generators and compares VLLocalClock
 * with QDateTime on each of them. The working-time functions are instead compared with themselves:
 * one lambda runs with the offset cache on, then again under CacheOff, and both results have to be
 * equal. The fixed seeds make a failing round come back on the next run. One test changes the TZ
 * variable between two calls to see that the clock follows it.
 */
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vllocalclock.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QRandomGenerator>
#include <QtTest>

#include <functional>

using namespace TestSupport;

// The cached local-time arithmetic against Qt's own conversions (the cache off), directly and
// through the working-time arithmetic. In Europe/Berlin the inputs cluster on the DST changes.
namespace {
constexpr int kRounds = 3000;

// Instants near the DST changes of 2024 (31 March, 27 October) and over the whole range.
qint64 randomSecs(QRandomGenerator &rng)
{
    // Midnight UTC on the day of the change, so the value does not depend on the local zone.
    // Europe/Berlin changes at 01:00 UTC, well inside the four days drawn on either side.
    static const qint64 spring = QDateTime(QDate(2024, 3, 31), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    static const qint64 autumn = QDateTime(QDate(2024, 10, 27), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    switch (rng.bounded(4)) {
    case 0: return spring + rng.bounded(-4 * 86400, 4 * 86400);
    case 1: return autumn + rng.bounded(-4 * 86400, 4 * 86400);
    // Covers nearly the whole range of an unsigned 32-bit second count, from 1970 into 2106.
    case 2: return qint64(rng.bounded(0xffffffffU));
    // From 200 days before the spring change to 400 days after it, so about September 2023 to May
    // 2025.
    default: return spring + rng.bounded(-200 * 86400, 400 * 86400);
    }
}

// Whole hours, half hours and odd seconds, so both the window edges and rounding are hit.
unsigned int randomTime(QRandomGenerator &rng)
{
    // Starts from local midnight on 20 March; the whole hours added reach up to 239, which is
    // 23:00 on 29 March in a zone without a change in between.
    const unsigned int base = unsigned(QDateTime(QDate(2024, 3, 20), QTime(0, 0)).toSecsSinceEpoch());
    unsigned int secs = base + unsigned(rng.bounded(0, 240)) * 3600;
    if (rng.bounded(3) == 0)
        secs += 1800;
    if (rng.bounded(5) == 0)
        secs += unsigned(rng.bounded(3600));
    // Adds 200 to 229 days of 86400 seconds, which moves the start to between early October and
    // mid-November. These are fixed seconds, so the local hour can shift by one across a change,
    // but whole hours stay whole in Europe/Berlin.
    if (rng.bounded(4) == 0)
        secs += unsigned(rng.bounded(200, 230)) * 86400; // the autumn change
    return secs;
}

// Keeps the cache off for the life of the object. The destructor switches it on rather than
// restoring an earlier setting, so these guards must not be nested.
struct CacheOff
{
    CacheOff() { VLLocalClock::setOffsetCache(false); }
    ~CacheOff() { VLLocalClock::setOffsetCache(true); }
};

template<typename F>
auto reference(F f)
{
    // The result is built before the guard is destroyed, so the whole of f runs without the cache.
    CacheOff off;
    return f();
}

// Breaks, a holiday, a working Saturday and an exception with periods of its own.
void buildCalendar(VLDocument &doc)
{
    doc.clearDayTimes();
    // Periods are in seconds from midnight: 8:00 to 12:00 and 13:00 to 17:00, eight hours around a
    // lunch break.
    doc.dayTimeList.append(new VLDayTime(8 * 3600, 12 * 3600));
    doc.dayTimeList.append(new VLDayTime(13 * 3600, 17 * 3600));
    auto addException = [&doc](QDate first, QDate last, bool work) {
        auto *cal = new VLCalendar;
        cal->startDate = first;
        cal->finishDate = last;
        cal->isWork = work;
        cal->isException = true;
        // A working exception gets 9:00 to 12:00 and 13:00 to 15:00, five hours instead of eight.
        // A day off keeps an empty list.
        if (work) {
            cal->dayTimeList.append(new VLDayTime(9 * 3600, 12 * 3600));
            cal->dayTimeList.append(new VLDayTime(13 * 3600, 15 * 3600));
        }
        doc.calendarList.append(cal);
    };
    // These four days off include 31 March, so spans across the spring change also cross a
    // holiday.
    addException(QDate(2024, 3, 29), QDate(2024, 4, 1), false); // Easter
    addException(QDate(2024, 3, 23), QDate(2024, 3, 23), true); // a working Saturday
    // The Saturday before the autumn change, so a working day borders on the 25-hour Sunday.
    addException(QDate(2024, 10, 26), QDate(2024, 10, 26), true);
    addException(QDate(2024, 10, 31), QDate(2024, 11, 1), false);
}
} // namespace

class tst_LocalClock : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void fromSecsMatchesQt();
    void fromWallMatchesQt();
    void addDaysMatchesQt();
    void followsZoneChange();
    void workTimeMatchesReference_data();
    void workTimeMatchesReference();
};

void tst_LocalClock::fromSecsMatchesQt()
{
    QRandomGenerator rng(11);
    for (int i = 0; i < 20 * kRounds; ++i) {
        const qint64 secs = randomSecs(rng);
        const QDateTime qt = QDateTime::fromSecsSinceEpoch(secs);
        const VLLocalClock c = VLLocalClock::fromSecs(secs);
        QCOMPARE(c.toSecs(), secs);
        QCOMPARE(c.date(), qt.date());
        QCOMPARE(c.time(), qt.time());
        QCOMPARE(c.hour(), qt.time().hour());
    }
}

void tst_LocalClock::fromWallMatchesQt()
{
    QRandomGenerator rng(12);
    for (int i = 0; i < 20 * kRounds; ++i) {
        // Read as UTC because only the date is wanted; this gives the dates the same clustering
        // around the changes.
        const QDateTime probe = QDateTime::fromSecsSinceEpoch(randomSecs(rng), Qt::UTC);
        const QDate date = probe.date();
        // Every wall time of the day, including the ones a change skips or repeats.
        const QTime time(int(rng.bounded(24)), int(rng.bounded(60)), int(rng.bounded(60)));
        const QDateTime qt(date, time);
        const VLLocalClock c = VLLocalClock::fromWall(date, time);
        QCOMPARE(c.isValid(), qt.isValid());
        QCOMPARE(c.toSecs(), qt.toSecsSinceEpoch());
        QCOMPARE(c.date(), qt.date());
        QCOMPARE(c.time(), qt.time());
        // QDate::startOfDay gives the first moment of the day even in a zone where a change skips
        // midnight, so it is the reference rather than a time of 0:00.
        QCOMPARE(VLLocalClock::startOfDay(date).toSecs(), date.startOfDay().toSecsSinceEpoch());
    }
}

void tst_LocalClock::addDaysMatchesQt()
{
    QRandomGenerator rng(13);
    for (int i = 0; i < 20 * kRounds; ++i) {
        const qint64 secs = randomSecs(rng);
        const int days = int(rng.bounded(-30, 30));
        const qint64 step = rng.bounded(-3 * 86400, 3 * 86400);
        const QDateTime qt = QDateTime::fromSecsSinceEpoch(secs);
        const VLLocalClock c = VLLocalClock::fromSecs(secs);
        // addDays keeps the wall time while addSecs moves along the time line. In Europe/Berlin a
        // day across 31 March is 82800 seconds, so the two must not be exchanged.
        QCOMPARE(c.addDays(days).toSecs(), qt.addDays(days).toSecsSinceEpoch());
        QCOMPARE(c.addSecs(step).toSecs(), qt.addSecs(step).toSecsSinceEpoch());
        QCOMPARE(c.addSecs(step).time(), qt.addSecs(step).time());
    }
}

void tst_LocalClock::followsZoneChange()
{
    const QByteArray old = qgetenv("TZ");
    const QDate summer(2024, 7, 1);
    qputenv("TZ", "UTC");
    // The C library rereads TZ here. Without it the new value might not reach the local-time
    // conversions.
    tzset();
    const qint64 utc = VLLocalClock::startOfDay(summer).toSecs();
    qputenv("TZ", "Asia/Tokyo");
    tzset();
    const qint64 tokyo = VLLocalClock::startOfDay(summer).toSecs();
    QCOMPARE(tokyo, summer.startOfDay().toSecsSinceEpoch());
    // Tokyo is nine hours ahead of UTC, so its midnight comes 32400 seconds earlier. A clock still
    // using the offset cached under UTC would give a difference of zero.
    QCOMPARE(utc - tokyo, qint64(9 * 3600));
    qputenv("TZ", old);
    tzset();
}

void tst_LocalClock::workTimeMatchesReference_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("getDurationSecs") << "getDurationSecs";
    QTest::newRow("totalWorkDays") << "totalWorkDays";
    QTest::newRow("backwardsDateTime") << "backwardsDateTime";
    QTest::newRow("dayScale") << "dayScale";
    QTest::newRow("snapping") << "snapping";
    // This name has no branch of its own in the test: the closing else takes it, as it would take
    // an unknown name.
    QTest::newRow("workHours") << "workHours";
}

void tst_LocalClock::workTimeMatchesReference()
{
    QFETCH(QString, name);
    VLDocument doc;
    buildCalendar(doc);
    VLDocument *d = &doc;
    const unsigned int units[] = {UnitWeek, UnitDay, UnitHour, UnitMinute};
    // Created anew for each row, and the draws do not depend on the row, so all the functions see
    // the same inputs.
    QRandomGenerator rng(14);
    for (int i = 0; i < kRounds; ++i) {
        const unsigned int a = randomTime(rng);
        // The end is never before the start, can equal it, and lies less than 30 days later.
        const unsigned int b = a + unsigned(rng.bounded(0, 30 * 86400));
        const unsigned int unit = units[rng.bounded(4)];
        const bool dayScale = rng.bounded(2) == 0;
        // Whole and fractional amounts, forward and back.
        double amount = rng.bounded(1, 40) * (rng.bounded(2) ? 1.0 : -1.0);
        // Adds 0 to 7 eighths, which a double holds exactly. The sign survives: -1 plus 0.875 is
        // still -0.125.
        if (rng.bounded(3) == 0)
            amount += rng.bounded(8) / 8.0;
        // The lambdas capture by value, so the cached and the uncached run get identical
        // arguments.
        std::function<QList<double>()> f;
        if (name == QLatin1String("getDurationSecs"))
            f = [=] { return QList<double>{double(VLTaskInfo::getDurationSecs(d, a, b, unit))}; };
        else if (name == QLatin1String("totalWorkDays"))
            f = [=] { return QList<double>{VLTaskInfo::totalWorkDays(d, a, b, unit)}; };
        else if (name == QLatin1String("backwardsDateTime"))
            f = [=] { return QList<double>{double(VLTaskInfo::backwardsDateTime(d, a, amount, unit))}; };
        else if (name == QLatin1String("dayScale"))
            f = [=] {
                return QList<double>{double(VLTaskInfo::secsHourTransDay(d, a)),
                                     double(VLTaskInfo::secsDayTransHour(d, a))};
            };
        else if (name == QLatin1String("snapping"))
            f = [=] {
                return QList<double>{double(VLTaskCollection::moveForwarstartOnDayOff(d, a, dayScale)),
                                     double(VLTaskCollection::moveBackOneDayStartOnDayOff(d, a, dayScale)),
                                     double(VLTaskCollection::addFinishOnDayOff(d, a, dayScale)),
                                     double(VLTaskCollection::reduceFinishOnDayOff(d, a, dayScale))};
            };
        else
            f = [=] {
                const QDateTime s = QDateTime::fromSecsSinceEpoch(a);
                const QDateTime e = QDateTime::fromSecsSinceEpoch(b);
                return QList<double>{VLTaskInfo::dayTimeStartToFinishWorkTime(d, s, e),
                                     VLTaskInfo::dayTimeStartToFinishOff(d, s, e)};
            };
        // The cached run comes first and can meet offsets left by earlier rounds, which is the
        // state to be tested.
        const QList<double> fast = f();
        const QList<double> ref = reference(f);
        // Compared without a tolerance. The inputs are printed first because a failing QCOMPARE
        // returns from the test.
        if (fast != ref)
            qWarning() << name << "from" << QDateTime::fromSecsSinceEpoch(a) << "to" << QDateTime::fromSecsSinceEpoch(b)
                       << "amount" << amount << "unit" << unit << "dayScale" << dayScale;
        QCOMPARE(fast, ref);
    }
}

QTEST_MAIN(tst_LocalClock)
#include "tst_localclock.moc"
