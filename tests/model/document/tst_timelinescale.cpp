/*
 * Checks the time axis of the chart: which range a plan gets, how many ticks and pixels that
 * makes, how seconds turn into positions and back, and which scale the automatic zoom picks. The
 * tests set the scale fields on a fresh document, add tasks if needed, and call the refresh, which
 * sets the range, total width and bars that are then read. The scale has to be set before the
 * refresh because the range is rounded to its units. Expected widths are column counts times the
 * column width, 100 pixels unless a test or the zoom changes it.
 */
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QtTest>

using namespace TestSupport;

class tst_TimelineScale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initLibrary(); }
    void emptyDocumentRange_data();
    void emptyDocumentRange();
    void rangePastSigned32BitSeconds();
    void yearUnitRange();
    void weekUnitStartsOnMonday();
    void effectiveMinorUnit_data();
    void effectiveMinorUnit();
    void tickListsOverNewYear();
    void tickIndexOutOfRange();
    void positionRoundTrip_data();
    void positionRoundTrip();
    void positionRoundsToMinute();
    void autoZoom_data();
    void autoZoom();
    void autoZoomLeavesScaleAlone();
    void milestoneCoversItsCell_data();
    void milestoneCoversItsCell();
    void barRowsMatchRowLookup();
};

static QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// The dates are chosen so that the eleven days cross a new year, a 29 February and 19 January
// 2038.
void tst_TimelineScale::emptyDocumentRange_data()
{
    QTest::addColumn<QDate>("today");
    QTest::newRow("new year in range") << QDate(2026, 12, 27);
    QTest::newRow("leap day") << QDate(2028, 2, 29);
    QTest::newRow("past signed 32-bit seconds") << QDate(2038, 1, 15);
}

// The empty plan shows yesterday to today + 9 days by the document's clock.
void tst_TimelineScale::emptyDocumentRange()
{
    QFETCH(QDate, today);
    VLDocument doc;
    // The fixed clock makes the result independent of the day the test runs. It is set to nine in
    // the morning to show that the range starts at midnight and drops the time of day.
    doc.fixedNowSecs = localSecs(today.year(), today.month(), today.day()) + 9 * 3600;
    doc.taskCollection->updateRageAndTaskPoint();
    QCOMPARE(doc.taskCollection->rangeStart, localSecs(today.addDays(-1).year(), today.addDays(-1).month(),
                                                       today.addDays(-1).day()));
    const QDate last = today.addDays(9);
    QCOMPARE(doc.taskCollection->rangeEnd, localSecs(last.year(), last.month(), last.day()));
    // Yesterday, today and the nine days after make 11 columns, at 100 pixels each 1100.
    QCOMPARE(doc.taskCollection->dayDateCount(), 11);
    QCOMPARE(doc.taskCollection->totalWidth, 1100u);
}

// Times are unsigned 32-bit seconds: 19 January 2038 is no limit.
void tst_TimelineScale::rangePastSigned32BitSeconds()
{
    VLDocument doc;
    VLTaskInfo *task = addTask(doc, QStringLiteral("Late"), at(2038, 1, 18), 3);    // Mon to Wed
    // The task ends at midnight after Wednesday 20 January 2038, a day or more past the point
    // where signed seconds turn negative. Read as signed, it would seem to end before it starts.
    QVERIFY(task->finish > 0x80000000u);
    doc.taskCollection->updateRageAndTaskPoint();
    VLTaskCollection *tc = doc.taskCollection;
    QVERIFY(tc->rangeEnd > task->finish);
    QVERIFY(task->endPoint.x() > task->beginPoint.x());
    QCOMPARE(task->countWidth, 300.0);
    QCOMPARE(tc->secsFromPosition(tc->positionFromSecs(task->finish)), task->finish);
    doc.updateAllTaskEarlyLate();
    // The only task ends the plan, so it has no slack and is critical. A signed comparison along
    // the way would break this.
    QCOMPARE(task->lateFinish, task->finish);
    QVERIFY(task->criticalPath);
}

void tst_TimelineScale::yearUnitRange()
{
    VLDocument doc;
    doc.majorUnit = 0;
    doc.minorUnit = 0;
    addTask(doc, QStringLiteral("March"), at(2024, 3, 14), 2);
    doc.taskCollection->updateRageAndTaskPoint();
    // A task in March 2024 gets a range from the start of the year before to 1 January 2033. Both
    // ends count as ticks, so 2023 to 2033 is 11 columns and 1100 pixels.
    QCOMPARE(doc.taskCollection->rangeStart, localSecs(2023, 1, 1));
    QCOMPARE(doc.taskCollection->rangeEnd, localSecs(2033, 1, 1));
    QCOMPARE(doc.taskCollection->yearDateCount(), 11);
    QCOMPARE(doc.taskCollection->totalWidth, 1100u);
}

void tst_TimelineScale::weekUnitStartsOnMonday()
{
    VLDocument doc;
    doc.majorUnit = 2;    // month over week
    addTask(doc, QStringLiteral("Thursday"), at(2024, 6, 6), 1);
    doc.taskCollection->updateRageAndTaskPoint();
    const QDateTime start = QDateTime::fromSecsSinceEpoch(doc.taskCollection->rangeStart);
    // The task's own week starts on Monday 3 June, and the range begins one week earlier.
    QCOMPARE(start.date(), QDate(2024, 5, 27));
    QCOMPARE(start.time(), QTime(0, 0));
}

// The minor field is relative to the major one. In the quarter and week rows the result is major +
// minor + 1, as in 3 + 1 + 1 = 5 for hours; under a year it is the minor field itself, so 0 stays
// at years.
void tst_TimelineScale::effectiveMinorUnit_data()
{
    QTest::addColumn<unsigned int>("major");
    QTest::addColumn<unsigned int>("minor");
    QTest::addColumn<int>("effective");
    QTest::newRow("year under year") << 0u << 0u << 0;
    QTest::newRow("quarter under year") << 0u << 1u << 1;
    QTest::newRow("month under quarter") << 1u << 0u << 2;
    QTest::newRow("default week over day") << 3u << 0u << 4;
    QTest::newRow("hour under week") << 3u << 1u << 5;
}

void tst_TimelineScale::effectiveMinorUnit()
{
    QFETCH(unsigned int, major);
    QFETCH(unsigned int, minor);
    QFETCH(int, effective);
    VLDocument doc;
    doc.majorUnit = major;
    doc.minorUnit = minor;
    QCOMPARE(doc.getMinorUnit(), effective);
}

void tst_TimelineScale::tickListsOverNewYear()
{
    VLDocument doc;
    VLTaskCollection *tc = doc.taskCollection;
    // The days are 30 and 31 December and 1 and 2 January. A tick stands for a unit that begins
    // inside the range, so 2024 gives no year tick and 1 January 2025 gives the only one. 30
    // December is a Monday and gives the week tick.
    tc->setStDateToFiDate(at(2024, 12, 30), at(2025, 1, 2));
    QCOMPARE(tc->dayDateCount(), 4);
    QCOMPARE(tc->yearDateCount(), 1);
    QCOMPARE(tc->quarterDateCount(), 1);
    QCOMPARE(tc->monthDateCount(), 1);
    QCOMPARE(tc->getYearDateListAt(0), at(2025, 1, 1));
    QCOMPARE(tc->weekDateCount(), 1);
    QCOMPARE(tc->getWeekDateListAt(0), at(2024, 12, 30));
}

void tst_TimelineScale::tickIndexOutOfRange()
{
    VLDocument doc;
    // The range is 11 to 21 June, so day indexes run from 0 to 10 and 11 is the first one past the
    // end. The year list is empty, which makes even index 0 invalid.
    doc.fixedNowSecs = localSecs(2024, 6, 12) + 9 * 3600;    // no new year in the empty range
    doc.taskCollection->updateRageAndTaskPoint();
    QVERIFY(doc.taskCollection->getDayDateListAt(0).isValid());
    QVERIFY(!doc.taskCollection->getDayDateListAt(-1).isValid());
    QVERIFY(!doc.taskCollection->getDayDateListAt(11).isValid());
    QVERIFY(!doc.taskCollection->getYearDateListAt(0).isValid());
}

void tst_TimelineScale::positionRoundTrip_data()
{
    // The offset is in seconds from the task's start on 25 March 2024, split below into whole days
    // and a rest.
    QTest::addColumn<unsigned int>("major");
    QTest::addColumn<unsigned int>("offset");
    QTest::newRow("day, task start") << 3u << 0u;
    QTest::newRow("day, mid-afternoon") << 3u << 3 * 86400u + 50400u;
    QTest::newRow("hour, first hour") << 4u << 7200u;
    QTest::newRow("hour, next week") << 4u << 8 * 86400u + 43200u;
    QTest::newRow("minute, odd minute") << 5u << 86400u + 6720u;
}

void tst_TimelineScale::positionRoundTrip()
{
    QFETCH(unsigned int, major);
    QFETCH(unsigned int, offset);
    VLDocument doc;
    doc.majorUnit = major;
    VLTaskInfo *task = addTask(doc, QStringLiteral("Long"), at(2024, 3, 25), 12);
    doc.taskCollection->updateRageAndTaskPoint();
    QVERIFY(doc.taskCollection->totalWidth > 0);
    // Day-scale times whose clock form is a whole minute (the clock form is kept in minutes).
    const QDate date = QDate(2024, 3, 25).addDays(offset / 86400);
    const unsigned int t = unsigned(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch()) + offset % 86400;
    QVERIFY(t >= task->start);
    QCOMPARE(doc.taskCollection->secsFromPosition(doc.taskCollection->positionFromSecs(t)), t);
}

void tst_TimelineScale::positionRoundsToMinute()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("One"), at(2024, 6, 3), 1);
    VLTaskCollection *tc = doc.taskCollection;
    tc->updateRageAndTaskPoint();
    const unsigned int minute = localSecs(2024, 6, 4, 10, 15);
    // Positions resolve to minutes, rounded to the nearest: 10:15:29 goes back to 10:15 and
    // 10:15:30 goes on to 10:16.
    QCOMPARE(tc->secsFromPosition(tc->positionFromSecs(minute + 29)), minute);
    QCOMPARE(tc->secsFromPosition(tc->positionFromSecs(minute + 30)), minute + 60);
}

void tst_TimelineScale::autoZoom_data()
{
    QTest::addColumn<double>("days");
    QTest::addColumn<unsigned int>("major");
    QTest::addColumn<int>("minorUnit");
    QTest::addColumn<int>("width");
    // 20 days: 2200 and then 1320 pixels are too wide, 440 fit.
    QTest::newRow("20 days") << 20.0 << 3u << int(UnitDay) << 20;
    // 400 days: day columns never fit, so month over week at 20 pixels.
    QTest::newRow("400 days") << 400.0 << 2u << int(UnitWeek) << 20;
    // A short plan already fits at the full 100 pixels, so neither the unit nor the width may
    // change.
    QTest::newRow("5 days") << 5.0 << 3u << int(UnitDay) << 100;
}

void tst_TimelineScale::autoZoom()
{
    QFETCH(double, days);
    QFETCH(unsigned int, major);
    QFETCH(int, minorUnit);
    QFETCH(int, width);
    VLDocument doc;
    addTask(doc, QStringLiteral("Span"), at(2024, 6, 3), days);
    // This call picks the scale as well as refreshing the chart, so the unit fields are results
    // here and not settings.
    doc.taskCollection->updateTaskCollection();
    QCOMPARE(doc.majorUnit, major);
    QCOMPARE(doc.getMinorUnit(), minorUnit);
    QCOMPARE(doc.unitWidth, width);
    QVERIFY(doc.taskCollection->totalWidth <= 1300u);
}

void tst_TimelineScale::autoZoomLeavesScaleAlone()
{
    VLDocument empty;
    empty.unitWidth = 60;
    // With no tasks there is nothing to fit, and a width the user has set must survive.
    empty.taskCollection->firstOpenFitWidth();
    QCOMPARE(empty.unitWidth, 60);

    VLDocument manual;
    manual.autoZoom = false;
    addTask(manual, QStringLiteral("Span"), at(2024, 6, 3), 400);
    manual.taskCollection->updateTaskCollection();
    // 400 day columns at 100 pixels are far wider than the 1300 the zoom aims for, yet with
    // autoZoom off the width and unit stay as they were.
    QCOMPARE(manual.unitWidth, 100);
    QCOMPARE(manual.getMinorUnit(), int(UnitDay));
}

// The cell is the column holding the milestone's day: Wednesday alone on the day scale, Monday 3
// June and the seven days from it on the week scale.
void tst_TimelineScale::milestoneCoversItsCell_data()
{
    QTest::addColumn<unsigned int>("major");
    QTest::addColumn<QDateTime>("cellStart");
    QTest::addColumn<int>("cellDays");
    // The milestone sits at the end of Wednesday 5 June 2024 (Thursday's midnight).
    QTest::newRow("day") << 3u << at(2024, 6, 5) << 1;
    QTest::newRow("week") << 2u << at(2024, 6, 3) << 7;
}

void tst_TimelineScale::milestoneCoversItsCell()
{
    QFETCH(unsigned int, major);
    QFETCH(QDateTime, cellStart);
    QFETCH(int, cellDays);
    VLDocument doc;
    doc.majorUnit = major;
    // The length of 0 is what makes the task a milestone. Midnight of the 6th has to count as the
    // end of the 5th, or the day cell would be one column too far right.
    VLTaskInfo *milestone = addTask(doc, QStringLiteral("Gate"), at(2024, 6, 6), 0);
    QVERIFY(milestone->milestone);
    VLTaskCollection *tc = doc.taskCollection;
    tc->updateRageAndTaskPoint();
    const unsigned int begin = unsigned(cellStart.toSecsSinceEpoch());
    QCOMPARE(milestone->beginPoint.x(), tc->dayPositionFromSecs(begin));
    QCOMPARE(milestone->endPoint.x(), tc->dayPositionFromSecs(begin + unsigned(cellDays) * 86400u));
}

void tst_TimelineScale::barRowsMatchRowLookup()
{
    VLDocument doc;
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Summary"), at(2024, 6, 3), 2);
    addTask(doc, QStringLiteral("Hidden"), at(2024, 6, 3), 2, summary->id);
    addTask(doc, QStringLiteral("Tall"), at(2024, 6, 4), 1);
    addTask(doc, QStringLiteral("Short"), at(2024, 6, 5), 3);
    doc.rowColumnData->rowHeightList[2] = 55;
    doc.rowColumnData->rowHeightList[3] = 21;
    doc.taskCollection->updateRageAndTaskPoint();
    VLTaskInfo *hidden = doc.getTaskInfoAt(1);
    // A copy, so it keeps the position from before the collapse.
    const QPointF before = hidden->beginPoint;
    collapse(doc, summary->id);
    // The start moves while the row is hidden. If the refresh placed hidden bars too, this one
    // would shift by a day and the last comparison would fail.
    hidden->start += 86400;
    doc.taskCollection->updateRageAndTaskPoint();
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        VLTaskInfo *task = doc.getTaskInfoAt(pos);
        // Hidden rows are left out because their bars are not kept up to date.
        if (task->hideId != 0)
            continue;
        // Bars sit on whole pixels, so the row's top is truncated before comparing. The uneven
        // heights of 55 and 21 set above make a wrong running sum show up in the rows below.
        QCOMPARE(task->beginPoint.y(), std::trunc(doc.getRowYByPos(pos, true)));
        QCOMPARE(task->endPoint.y(), task->beginPoint.y());
        QCOMPARE(task->beginPoint.x(), doc.taskCollection->positionFromSecs(task->start));
        QCOMPARE(task->countWidth, task->endPoint.x() - task->beginPoint.x());
    }
    QCOMPARE(hidden->beginPoint, before);
}

QTEST_MAIN(tst_TimelineScale)
#include "tst_timelinescale.moc"
