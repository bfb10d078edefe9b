/*
 * Checks that VLWorkTimeMemo never changes an answer. Seeded random inputs go through run(), which
 * gathers six results from VLTaskInfo and VLTaskCollection into one vector. Each input is
 * evaluated with the memo switched off to get the expected vector, then with it on, and the two
 * are compared. One test rebuilds the calendar between rounds; the other fills the memo first,
 * changes one thing and looks for stale answers.
 */
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vllocalclock.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlworktimememo.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace TestSupport;

// Remembered durations, moves and day-off snapping against the computation itself (the memo off), on random
// working weeks, periods and exceptions, and after each kind of change to them.
namespace {
constexpr int kRounds = 3000;

// Switches the memo off for the enclosing scope. The switch is global and the destructor always
// turns it on, so nesting two of these would re-enable the memo when the inner one ends.
struct MemoOff
{
    MemoOff() { VLWorkTimeMemo::setEnabled(false); }
    ~MemoOff() { VLWorkTimeMemo::setEnabled(true); }
};

unsigned int randomTime(QRandomGenerator &rng)
{
    // Around both DST changes of 2024.
    const unsigned int base = unsigned(QDateTime(QDate(2024, 3, 18), QTime(0, 0)).toSecsSinceEpoch());
    // Gives 18 March to 16 April; the optional 218 days further down shift that to 22 October to
    // 20 November.
    unsigned int secs = base + unsigned(rng.bounded(0, 30)) * 86400;
    if (rng.bounded(2) == 0)
        secs += unsigned(rng.bounded(24)) * 3600;
    if (rng.bounded(5) == 0)
        secs += unsigned(rng.bounded(3600));
    if (rng.bounded(3) == 0)
        secs += 218 * 86400;
    return secs;
}

void randomCalendar(VLDocument &doc, QRandomGenerator &rng)
{
    for (bool &day : doc.workDays)
        day = rng.bounded(5) != 0;
    doc.clearDayTimes();
    switch (rng.bounded(3)) {
    case 0:
        doc.dayTimeList.append(new VLDayTime(8 * 3600, 17 * 3600));
        break;
    case 1:
        doc.dayTimeList.append(new VLDayTime(8 * 3600, 12 * 3600));
        doc.dayTimeList.append(new VLDayTime(13 * 3600, 17 * 3600));
        break;
    default:
        break;
    }
    // qDeleteAll frees the objects but leaves their pointers in the list, so the clear must
    // follow. The same document is reused for each round.
    qDeleteAll(doc.calendarList);
    doc.calendarList.clear();
    for (int i = rng.bounded(3); i > 0; --i) {
        auto *cal = new VLCalendar;
        cal->startDate = QDate(2024, 3, 20).addDays(rng.bounded(240));
        cal->finishDate = cal->startDate.addDays(rng.bounded(4));
        cal->isException = true;
        cal->isWork = rng.bounded(2) == 0;
        if (cal->isWork && rng.bounded(2) == 0)
            cal->dayTimeList.append(new VLDayTime(9 * 3600, 15 * 3600));
        doc.calendarList.append(cal);
    }
}

struct Call
{
    unsigned int a;
    unsigned int b;
    unsigned int unit;
    double amount;
};

QVector<unsigned int> run(VLDocument *doc, const Call &c)
{
    // Only UnitHour gives false; weeks, days and minutes all pass true.
    const bool dayScale = c.unit != UnitHour;
    return {VLTaskInfo::getDurationSecs(doc, c.a, c.b, c.unit),
            VLTaskInfo::backwardsDateTime(doc, c.a, c.amount, c.unit),
            VLTaskCollection::moveForwarstartOnDayOff(doc, c.b, dayScale),
            VLTaskCollection::moveBackOneDayStartOnDayOff(doc, c.b, dayScale),
            VLTaskCollection::addFinishOnDayOff(doc, c.b, dayScale),
            VLTaskCollection::reduceFinishOnDayOff(doc, c.b, dayScale)};
}

Call randomCall(QRandomGenerator &rng)
{
    static const unsigned int units[] = {UnitWeek, UnitDay, UnitHour, UnitMinute};
    Call c;
    c.a = randomTime(rng);
    // The finish never precedes the start and lies less than 20 days after it.
    c.b = c.a + unsigned(rng.bounded(0, 20 * 86400));
    c.unit = units[rng.bounded(4)];
    c.amount = rng.bounded(1, 30) * (rng.bounded(2) ? 1.0 : -1.0);
    // Adds up to seven eighths, fractions a double holds exactly. For example -3 becomes -2.375,
    // and -1 reaches at most -0.125, so the amount is never zero.
    if (rng.bounded(3) == 0)
        c.amount += rng.bounded(8) / 8.0;
    return c;
}
} // namespace

class tst_WorkTimeMemo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void matchesComputation();
    void followsCalendarChanges_data();
    void followsCalendarChanges();
};

void tst_WorkTimeMemo::matchesComputation()
{
    VLDocument doc;
    QRandomGenerator rng(21);
    for (int round = 0; round < 10; ++round) {
        randomCalendar(doc, rng);
        QVector<Call> calls;
        for (int i = 0; i < kRounds / 10; ++i)
            calls << randomCall(rng);
        // Repeats of earlier inputs come from the memo.
        for (int i = 0; i < kRounds / 10; ++i)
            calls << calls.at(rng.bounded(calls.size()));
        for (const Call &c : qAsConst(calls)) {
            QVector<unsigned int> expected;
            {
                MemoOff off;
                expected = run(&doc, c);
            }
            QCOMPARE(run(&doc, c), expected);
            // The second pass repeats the input straight away, so an answer remembered by the
            // first pass is checked too.
            QCOMPARE(run(&doc, c), expected);
        }
    }
}

void tst_WorkTimeMemo::followsCalendarChanges_data()
{
    // The numbers select the cases of the switch in followsCalendarChanges(); 5 lands in its
    // default branch.
    QTest::addColumn<int>("change");
    QTest::newRow("week") << 0;
    QTest::newRow("period edited in place") << 1;
    QTest::newRow("period added") << 2;
    QTest::newRow("exception edited in place") << 3;
    QTest::newRow("exception added") << 4;
    QTest::newRow("zone") << 5;
}

void tst_WorkTimeMemo::followsCalendarChanges()
{
    QFETCH(int, change);
    VLDocument doc;
    doc.clearDayTimes();
    doc.dayTimeList.append(new VLDayTime(8 * 3600, 17 * 3600));
    auto *holiday = new VLCalendar;
    holiday->startDate = QDate(2024, 3, 25);
    holiday->finishDate = QDate(2024, 3, 26);
    holiday->isException = true;
    holiday->isWork = false;
    doc.calendarList.append(holiday);
    QRandomGenerator rng(22);
    QVector<Call> calls;
    for (int i = 0; i < 300; ++i)
        calls << randomCall(rng);
    // Results are dropped on purpose: this fills the memo under the old calendar. Without it,
    // nothing stale could turn up after the change.
    for (const Call &c : qAsConst(calls))
        run(&doc, c);
    const QByteArray oldZone = qgetenv("TZ");
    switch (change) {
    case 0: doc.workDays[0] = false; break;
    case 1: doc.dayTimeList.first()->finishSecs = 15 * 3600; break;
    case 2: doc.dayTimeList.append(new VLDayTime(18 * 3600, 20 * 3600)); break;
    // Only this case calls calendarsChanged(); in the others the memo has to follow the change
    // without that call.
    case 3:
        holiday->finishDate = QDate(2024, 3, 28);
        doc.calendarsChanged();
        break;
    case 4: {
        auto *work = new VLCalendar;
        work->startDate = QDate(2024, 3, 23);
        work->finishDate = QDate(2024, 3, 24);
        work->isException = true;
        work->isWork = true;
        doc.calendarList.append(work);
        break;
    }
    default:
        // Picks a value other than the current one: "UTC" becomes Berlin, anything else becomes
        // UTC. tzset() makes the C library reread TZ.
        qputenv("TZ", oldZone == "UTC" ? "Europe/Berlin" : "UTC");
        tzset();
        break;
    }
    // Mismatches are counted because a failing QCOMPARE returns at once, which would skip
    // restoring TZ below.
    int differ = 0;
    for (const Call &c : qAsConst(calls)) {
        QVector<unsigned int> expected;
        {
            MemoOff off;
            expected = run(&doc, c);
        }
        const QVector<unsigned int> got = run(&doc, c);
        if (got != expected)
            ++differ;
    }
    if (change == 5) {
        qputenv("TZ", oldZone);
        tzset();
    }
    QCOMPARE(differ, 0);
}

// The moc include has to stay, since the Q_OBJECT class is defined in this source file and not in
// a header.
QTEST_MAIN(tst_WorkTimeMemo)
#include "tst_worktimememo.moc"
