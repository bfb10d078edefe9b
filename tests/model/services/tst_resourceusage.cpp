/*
 * Checks how ResourceUsage spreads the work and cost of assignments over calendar periods, from
 * years down to hours, and how the grid shows the result. A test fills a document with resources
 * and tasks, lays out partner rows for the resource table, then builds the grid, which goes from
 * zoom level and range to columns, values, rows, texts, colours and size. The partner rows have to
 * exist before the build, because the usage sub-rows carry their row ids. Results are read as cell
 * texts and colours or straight from the calculating calls.
 */
#include "cell.h"
#include "customtable.h"
#include "dataformat.h"
#include "headitem.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "resourceusage.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QtTest>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace {
// 3 June 2024 is a Monday; the document's day is 8-12 and 13-17, Monday to Friday.
const QDate kMonday(2024, 6, 3);

// Puts a resource on the document's sheet with ids counting from 1. The cost unit keeps its
// default, which the expected amounts show to be the hour: 8h at 10 give $80.
ResourceInfo *addResource(VLDocument &doc, const QString &name, int type, double rate, double perUse = 0)
{
    auto *info = new ResourceInfo;
    info->name = name;
    info->id = doc.resourceInfoData->resourceInfoList.size() + 1;
    info->type = type;
    info->cost = rate;
    info->costPer = perUse;
    doc.resourceInfoData->resourceInfoList.append(info);
    return info;
}

// Assigns a resource by copying its values, so later changes to the resource do not reach the
// assignment; a test that needs another cost unit sets it first. For type 0 the units are a share
// of full time, 1.25 giving 10 hours on an 8-hour day; for type 1 they are a quantity.
Resource *assign(VLTaskInfo *task, const ResourceInfo *info, double units)
{
    auto *r = new Resource;
    r->name = info->name;
    r->units = units;
    r->id = info->id;
    r->type = info->type;
    r->cost = info->cost;
    r->costUnit = info->costUnit;
    r->costPer = info->costPer;
    task->resourceList.append(r);
    return r;
}

// The resource table's rows as the resource table view lays them out: each resource with its
// tasks beneath, one cell per row so that colours can be read.
class Partner
{
public:
    ResourceTableRow *resourceRow(const QString &name)
    {
        auto *row = newRow(0, 0, name);
        m_lastParent = row;
        return row;
    }
    ResourceTableRow *taskRow(const VLTaskInfo *task)
    {
        // Hangs the task under the resource row added last, so a resourceRow call has to come
        // first; before it there is no parent to attach to.
        auto *row = newRow(m_lastParent->rowId, task->id, QString());
        m_lastParent->appendChildID(row->rowId);
        return row;
    }
    CustomTable table;

private:
    ResourceTableRow *newRow(unsigned int parent, unsigned int taskId, const QString &name)
    {
        auto *row = new ResourceTableRow;
        row->rowId = m_nextId++;
        row->parentRowId = parent;
        row->itemId = taskId;
        row->name = name;
        row->append(new Cell);
        table.append(row);
        return row;
    }
    unsigned int m_nextId = 1;
    ResourceTableRow *m_lastParent = nullptr;
};

// A grid over a document: its own table with one column per period, as the view builds them.
struct Grid
{
    Grid()
        : usage(&own)
    {
        usage.setDocument(&doc);
        usage.setPartnerTable(&partner.table);
    }
    // Runs the whole chain and can be repeated on the same grid, as tests do after changing the
    // level, the calendar or the items. The view width of 0 leaves the range unwidened.
    void build(int level, const QStringList &items)
    {
        usage.infoItems = items;
        usage.setZoomLevel(level);
        usage.updateRange(0);
        own.clearHeadItemList();
        // One head item more than there are periods: column 0 holds the item names, so period p is
        // shown in column p + 1. Four periods give columns 0 to 4.
        for (int k = 0; k <= usage.periodCount(); ++k) {
            auto *head = new HeadItem;
            head->columnIndex = k;
            head->x = k * 100;
            own.headItems.append(head);
        }
        usage.computeValues();
        usage.initTableRow();
        usage.updateTableRowData();
        usage.updateOverStyle();
        usage.updateTableSize();
    }
    // The texts of the sub-row of item under the partner row, columns 1 to count.
    QStringList texts(const ResourceTableRow *partnerRow, const QString &item, int count) const
    {
        // The sub-rows of a partner row share its row id, so the item name is needed to tell them
        // apart. A missing row or column yields a marker text that no expected list contains, so
        // the test fails with a readable difference.
        for (int r = 0; r < own.rows.size(); ++r) {
            const auto *sub = static_cast<const ResourceTableRow *>(own.rows.at(r));
            if (sub->rowId != partnerRow->rowId || sub->name != item)
                continue;
            QStringList out;
            for (int k = 1; k <= count; ++k)
                out << (k < own.headItems.size() ? usage.cellAt(r, k).text : QStringLiteral("<none>"));
            return out;
        }
        return {QStringLiteral("<no row>")};
    }
    // Sub-rows are counted from 0 in the order of the shown items. An invalid colour comes back
    // when the row or column is not there.
    QColor color(const ResourceTableRow *partnerRow, int subRow, int column) const
    {
        int seen = 0;
        for (int r = 0; r < own.rows.size(); ++r) {
            if (static_cast<const ResourceTableRow *>(own.rows.at(r))->rowId != partnerRow->rowId)
                continue;
            if (seen++ == subRow)
                return column < own.headItems.size() ? usage.cellAt(r, column).color : QColor();
        }
        return QColor();
    }

    VLDocument doc;
    CustomTable own;
    Partner partner;
    // Declared last, so it is built after the tables it points to and destroyed before them.
    ResourceUsage usage;
};

// The position in this list is the sub-row index that color takes: 0 is Work, 4 is Overallocation.
const QStringList kHandItems = {QStringLiteral("Work"), QStringLiteral("Cost"), QStringLiteral("Add Up Work"),
                                QStringLiteral("Add Up Cost"), QStringLiteral("Overallocation")};
} // namespace

class tst_ResourceUsage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boundaries();
    void finishBeforeStartGivesNoPeriods();
    void rangeWithoutAssignmentsEndsAtStart();
    void narrowRangeIsWidened();
    void handExample_data();
    void handExample();
    void actualItemsStopAtProgress();
    void overAllocationColoursEverySubRow();
    void exactCapacityIsNotOverAllocated();
    void overlappingTasksFlagged_data();
    void overlappingTasksFlagged();
    void holidayLowersMonthCapacity();
    void hourLevelColumnsAndWork();
    void materialTotalsHaveNoUnit();
    void nonWorkOnTaskWithoutHoursIsZero();
    void dayWithoutHoursCostsNothing();
    void unassignedGroupIsNoResource();
    void collapseHidesSubRows();
    void onePassMatchesTaskByTask_data();
    void onePassMatchesTaskByTask();
};

void tst_ResourceUsage::initTestCase()
{
    initLibrary();
    DataFormat::init();
}

void tst_ResourceUsage::boundaries()
{
    CustomTable table;
    ResourceUsage usage(&table);
    // The range opens on a Monday at 9:30 and closes on a Tuesday. Units that start before the
    // first day are left out, so 2023 and its last quarter do not appear, while 25 December itself
    // counts despite the 9:30.
    usage.setStDateToFiDate(QDateTime(QDate(2023, 12, 25), QTime(9, 30)), QDateTime(QDate(2024, 4, 2), QTime()));
    auto dates = [&](int level) {
        QList<QDate> out;
        // Every boundary is a local midnight.
        for (const QDateTime &t : usage.boundaryList(level))
            out << (t.time() == QTime(0, 0) ? t.date() : QDate());
        return out;
    };
    QCOMPARE(dates(UnitYear), QList<QDate>({QDate(2024, 1, 1)}));
    QCOMPARE(dates(UnitQuarter), QList<QDate>({QDate(2024, 1, 1), QDate(2024, 4, 1)}));
    QCOMPARE(dates(UnitMonth).size(), 4);
    QCOMPARE(dates(UnitWeek).first(), QDate(2023, 12, 25));
    QCOMPARE(dates(UnitWeek).last(), QDate(2024, 4, 1));
    // 7 days of December, 31 + 29 + 31 up to the end of March and 2 of April; the last day is
    // included.
    QCOMPARE(dates(UnitDay).size(), 100);
    // The last period runs to the next unit start.
    usage.setZoomLevel(UnitQuarter);
    QCOMPARE(usage.periodEnd(1), localSecs(2024, 7, 1));
    usage.setZoomLevel(UnitWeek);
    QCOMPARE(usage.periodEnd(usage.periodCount() - 1), localSecs(2024, 4, 8));
}

void tst_ResourceUsage::finishBeforeStartGivesNoPeriods()
{
    CustomTable table;
    ResourceUsage usage(&table);
    usage.setStDateToFiDate(QDateTime(QDate(2024, 6, 20), QTime()), QDateTime(QDate(2024, 6, 3), QTime()));
    // A reversed range gives an empty list at the levels from year to day, not boundaries in
    // falling order.
    for (int level = UnitYear; level <= UnitDay; ++level)
        QVERIFY(usage.boundaryList(level).isEmpty());
}

void tst_ResourceUsage::rangeWithoutAssignmentsEndsAtStart()
{
    Grid grid;
    // The fixed time replaces the clock, so the result does not depend on the day of the run.
    // Without an assignment the task of 3 June has no say in the range, which lies around 7 June
    // instead.
    grid.doc.fixedNowSecs = localSecs(2024, 6, 7, 10);
    addTask(grid.doc, QStringLiteral("Alone"), QDateTime(kMonday, QTime()), 2);
    ResourceTableRow *row = grid.partner.resourceRow(QStringLiteral("Nobody"));
    grid.build(UnitDay, {QStringLiteral("Work"), QStringLiteral("Add Up Work")});
    // The range holds the current time between its snapped ends.
    QCOMPARE(grid.usage.startSecs(), localSecs(2024, 6, 6));
    // The finish is the start of the last period, not its end: the boundaries 6, 7 and 8 June make
    // three columns.
    QCOMPARE(grid.usage.finishSecs(), localSecs(2024, 6, 8));
    QCOMPARE(grid.usage.periodCount(), 3);
    QCOMPARE(grid.texts(row, QStringLiteral("Work"), 3), QStringList({"", "", ""}));
    QCOMPARE(grid.texts(row, QStringLiteral("Add Up Work"), 3), QStringList({"", "", ""}));
}

void tst_ResourceUsage::narrowRangeIsWidened()
{
    Grid grid;
    const ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10);
    assign(addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2), r, 1.0);
    // The task runs on Monday and Tuesday, and a margin day on either side makes four periods.
    grid.usage.updateRange(0);
    QCOMPARE(grid.usage.periodCount(), 4); // Sunday margin to Wednesday
    // 500 px of columns in a 1,000 px view: the span grows by (1000 + 60) / 500.
    grid.usage.updateRange(1000);
    // The factor is 2.12. The start stays on 2 June and the finish moves from the 5th to the 9th,
    // so the days 2 to 9 June make eight periods.
    QCOMPARE(grid.usage.periodCount(), 8);
    QCOMPARE(grid.usage.boundaries().last().date(), QDate(2024, 6, 9));
    QCOMPARE(grid.usage.finishSecs(), localSecs(2024, 6, 9));
}

void tst_ResourceUsage::handExample_data()
{
    QTest::addColumn<double>("units");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("texts"); // Sunday margin, Monday, Tuesday, Wednesday
    QTest::newRow("work") << 1.0 << "Work" << QStringList({"", "8h", "8h", ""});
    // Rate 10 and cost per use 5: Monday costs 8 * 10 + 5 = 85 and Tuesday 80, as the cost per use
    // falls on the first working day alone.
    QTest::newRow("cost") << 1.0 << "Cost" << QStringList({"", "$85", "$80", ""});
    // Running totals keep their last value through the margin after the task, while the margin
    // before it is blank.
    QTest::newRow("add up work") << 1.0 << "Add Up Work" << QStringList({"", "8h", "16h", "16h"});
    QTest::newRow("add up cost") << 1.0 << "Add Up Cost" << QStringList({"", "$85", "$165", "$165"});
    QTest::newRow("overallocation") << 1.0 << "Overallocation" << QStringList({"", "", "", ""});
    QTest::newRow("work 125%") << 1.25 << "Work" << QStringList({"", "10h", "10h", ""});
    // The cost per use grows with the units too: 10 * 10 + 5 * 1.25 = 106.25.
    QTest::newRow("cost 125%") << 1.25 << "Cost" << QStringList({"", "$106.25", "$100", ""});
    QTest::newRow("add up cost 125%") << 1.25 << "Add Up Cost" << QStringList({"", "$106.25", "$206.25", "$206.25"});
    QTest::newRow("overallocation 125%") << 1.25 << "Overallocation" << QStringList({"", "2h", "2h", ""});
}

void tst_ResourceUsage::handExample()
{
    QFETCH(double, units);
    QFETCH(QString, item);
    QFETCH(QStringList, texts);
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10, 5);
    VLTaskInfo *t = addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2);
    assign(t, r, units);
    ResourceTableRow *resourceRow = grid.partner.resourceRow(r->name);
    ResourceTableRow *taskRow = grid.partner.taskRow(t);
    grid.build(UnitDay, kHandItems);
    QCOMPARE(grid.usage.periodCount(), 4);
    QCOMPARE(grid.texts(resourceRow, item, 4), texts);
    QCOMPARE(grid.texts(taskRow, item, 4), texts);
    QCOMPARE(grid.texts(resourceRow, item, 0), QStringList());
    // The first column names the item.
    QCOMPARE(grid.usage.cellText(grid.usage.getTableRowByID(resourceRow->rowId), 0), QStringLiteral("Work"));
}

void tst_ResourceUsage::actualItemsStopAtProgress()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10, 5);
    VLTaskInfo *t = addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2);
    // Half of two days puts the progress at the end of Monday, so Tuesday has no actual work, and
    // the full cost per use is in Monday's $85.
    t->percent = 0.5;
    assign(t, r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    grid.build(UnitDay, {QStringLiteral("Actual Work"), QStringLiteral("Actual Cost")});
    QCOMPARE(grid.texts(row, QStringLiteral("Actual Work"), 4), QStringList({"", "8h", "", ""}));
    QCOMPARE(grid.texts(row, QStringLiteral("Actual Cost"), 4), QStringList({"", "$85", "", ""}));
}

void tst_ResourceUsage::overAllocationColoursEverySubRow()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10, 5);
    VLTaskInfo *t = addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2);
    assign(t, r, 1.25);
    ResourceTableRow *resourceRow = grid.partner.resourceRow(r->name);
    ResourceTableRow *taskRow = grid.partner.taskRow(t);
    grid.build(UnitDay, kHandItems);
    for (int sub = 0; sub < kHandItems.size(); ++sub) {
        // Columns 2 and 3 are Monday and Tuesday, with 10 hours against 8. The excess colours all
        // the sub-rows in that column, Cost included, and not just Overallocation. Task rows get a
        // lighter red than the resource.
        for (int column : {2, 3}) {
            QCOMPARE(grid.color(resourceRow, sub, column), QColor(Qt::red));
            QCOMPARE(grid.color(taskRow, sub, column), QColor(255, 80, 80));
        }
        QCOMPARE(grid.color(resourceRow, sub, 1), QColor(Qt::black));
        QCOMPARE(grid.color(resourceRow, sub, 4), QColor(Qt::black));
    }
    // The resource table's rows turn with them.
    QCOMPARE(resourceRow->cells.first()->color, QColor(Qt::red));
    QCOMPARE(taskRow->cells.first()->color, QColor(255, 80, 80));
}

void tst_ResourceUsage::exactCapacityIsNotOverAllocated()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10);
    VLTaskInfo *t = addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2);
    assign(t, r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    grid.partner.taskRow(t);
    row->cells.first()->color = Qt::red; // left from an earlier rebuild
    // Work equal to the capacity is not over it: 8 of 8 hours by day, 16 of 40 by week. The grid
    // is left at week level for the check after the loop.
    for (int level : {int(UnitDay), int(UnitWeek)}) {
        grid.build(level, kHandItems);
        for (int column = 1; column <= grid.usage.periodCount(); ++column)
            QCOMPARE(grid.color(row, 0, column), QColor(Qt::black));
        QCOMPARE(row->cells.first()->color, QColor(Qt::black));
    }
    // The week of the task holds 16 of its 40 hours; a margin week on either side.
    QCOMPARE(grid.texts(row, QStringLiteral("Work"), grid.usage.periodCount()), QStringList({"", "16h", ""}));
}

void tst_ResourceUsage::overlappingTasksFlagged_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QDate>("period"); // the first over-allocated period
    QTest::addColumn<QString>("over");
    // Both tasks take 8 hours on a day, so 16 - 8 = 8 are over; in the week it is 80 - 40 = 40.
    QTest::newRow("day") << int(UnitDay) << kMonday << "8h";
    QTest::newRow("week") << int(UnitWeek) << kMonday << "40h";
    // 160 + 64 hours against June's 20 working days; its 30 calendar days would hold 240.
    QTest::newRow("month") << int(UnitMonth) << QDate(2024, 6, 1) << "64h";
}

void tst_ResourceUsage::overlappingTasksFlagged()
{
    QFETCH(int, level);
    QFETCH(QDate, period);
    QFETCH(QString, over);
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("Full"), 0, 10);
    // Durations are calendar days: 26 from 3 June end on the 28th and hold 20 working days, or 160
    // hours; 10 end on the 12th and hold 8, or 64 hours.
    VLTaskInfo *a = addTask(grid.doc, QStringLiteral("June"), QDateTime(kMonday, QTime()), 26);
    VLTaskInfo *b = addTask(grid.doc, QStringLiteral("Overlap"), QDateTime(kMonday, QTime()), 10);
    assign(a, r, 1.0);
    assign(b, r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    ResourceTableRow *taskRow = grid.partner.taskRow(a);
    grid.build(level, {QStringLiteral("Overallocation")});
    // If no period starts on the wanted date, the column stays -1 and the check below stops the
    // test before it is used.
    int column = -1;
    for (int p = 0; p < grid.usage.periodCount(); ++p) {
        if (grid.usage.boundaries().at(p).date() == period)
            column = p + 1;
    }
    QVERIFY(column > 0);
    QCOMPARE(grid.texts(row, QStringLiteral("Overallocation"), column).last(), over);
    QCOMPARE(grid.color(row, 0, column), QColor(Qt::red));
    QCOMPARE(row->cells.first()->color, QColor(Qt::red));
    // Each task alone fits the resource.
    QCOMPARE(grid.color(taskRow, 0, column), QColor(Qt::black));
}

void tst_ResourceUsage::holidayLowersMonthCapacity()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10);
    assign(addTask(grid.doc, QStringLiteral("June"), QDateTime(kMonday, QTime()), 26), r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    grid.build(UnitMonth, {QStringLiteral("Work"), QStringLiteral("Overallocation")});
    const int june = 2; // May's margin, then June
    QCOMPARE(grid.texts(row, QStringLiteral("Work"), june).last(), QStringLiteral("160h"));
    QCOMPARE(grid.texts(row, QStringLiteral("Overallocation"), june).last(), QString());
    // A day off in June leaves 19 working days: 152 hours of capacity.
    auto *holiday = new VLCalendar;
    holiday->exceptionName = QStringLiteral("Holiday");
    holiday->startDate = QDate(2024, 6, 19);
    holiday->finishDate = QDate(2024, 6, 19);
    holiday->isException = true;
    holiday->isWork = false;
    grid.doc.calendarList.append(holiday);
    grid.build(UnitMonth, {QStringLiteral("Work"), QStringLiteral("Overallocation")});
    // The 160 hours are handed in rather than read from the row, so the result depends on the
    // capacity alone: 160 - 19 * 8 = 8. Periods count from 0, hence one less than the column.
    QCOMPARE(grid.usage.overallocation(r, 160, june - 1), 8.0);
}

void tst_ResourceUsage::hourLevelColumnsAndWork()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10);
    assign(addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2), r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    grid.build(UnitHour, {QStringLiteral("Work"), QStringLiteral("Overallocation")});
    // Sunday and Wednesday are the margins; Monday and Tuesday have 9 hour columns each.
    QStringList hours;
    // Boundaries at hour level are in document time, and secsDayTransHour maps them to the clock
    // time that is compared here.
    for (const QDateTime &t : grid.usage.boundaries()) {
        const QDateTime clock = QDateTime::fromSecsSinceEpoch(
            VLTaskInfo::secsDayTransHour(&grid.doc, unsigned(t.toSecsSinceEpoch())));
        hours << clock.toString(QStringLiteral("ddd H:mm"));
    }
    QCOMPARE(hours.size(), 18);
    // The columns include the noon break, which gives 9 columns for 8 hours of work; the break
    // stays blank in the texts below.
    QCOMPARE(hours.mid(0, 9), QStringList({"Mon 8:00", "Mon 9:00", "Mon 10:00", "Mon 11:00", "Mon 12:00",
                                           "Mon 13:00", "Mon 14:00", "Mon 15:00", "Mon 16:00"}));
    QCOMPARE(hours.at(9), QStringLiteral("Tue 8:00"));
    const QStringList day = {"1h", "1h", "1h", "1h", "", "1h", "1h", "1h", "1h"};
    QCOMPARE(grid.texts(row, QStringLiteral("Work"), 18), day + day);
    // One hour against a capacity of one unit.
    QCOMPARE(grid.texts(row, QStringLiteral("Overallocation"), 18).join(QString()), QString());
}

void tst_ResourceUsage::materialTotalsHaveNoUnit()
{
    Grid grid;
    ResourceInfo *bolt = addResource(grid.doc, QStringLiteral("Bolt"), 1, 2);
    // The 1200 is a quantity spread evenly over the two working days, 600 on each. At a price of 2
    // that costs $1,200 a day.
    assign(addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2), bolt, 1200);
    ResourceTableRow *row = grid.partner.resourceRow(bolt->name);
    grid.build(UnitDay, {QStringLiteral("Work"), QStringLiteral("Add Up Work"), QStringLiteral("Cost"),
                         QStringLiteral("Overallocation")});
    QCOMPARE(grid.texts(row, QStringLiteral("Work"), 4), QStringList({"", "600", "600", ""}));
    QCOMPARE(grid.texts(row, QStringLiteral("Add Up Work"), 4), QStringList({"", "600", "1,200", "1,200"}));
    QCOMPARE(grid.texts(row, QStringLiteral("Cost"), 4), QStringList({"", "$1,200", "$1,200", ""}));
    QCOMPARE(grid.texts(row, QStringLiteral("Overallocation"), 4), QStringList({"", "", "", ""}));
    QCOMPARE(grid.color(row, 0, 2), QColor(Qt::black));
}

void tst_ResourceUsage::nonWorkOnTaskWithoutHoursIsZero()
{
    Grid grid;
    ResourceInfo *bolt = addResource(grid.doc, QStringLiteral("Bolt"), 1, 2, 5);
    // Saturday and Sunday: no working hours to spread the quantity over.
    VLTaskInfo *weekend = addTask(grid.doc, QStringLiteral("Weekend"), QDateTime(kMonday.addDays(5), QTime()), 2);
    VLTaskInfo *milestone = addTask(grid.doc, QStringLiteral("Gate"), QDateTime(kMonday, QTime()), 0);
    const Resource *a = assign(weekend, bolt, 10);
    assign(milestone, bolt, 3);
    ResourceTableRow *row = grid.partner.resourceRow(bolt->name);
    grid.build(UnitDay, {QStringLiteral("Work"), QStringLiteral("Cost"), QStringLiteral("Add Up Work")});
    // Sharing 10 pieces over zero hours must give 0, not the result of a division by zero, which
    // is why the loop also tests for finite values. The cost per use of 5 is not charged either.
    const double w = grid.usage.timeWork(weekend, a, weekend->start, weekend->finish);
    QCOMPARE(w, 0.0);
    for (int p = 0; p < grid.usage.periodCount(); ++p) {
        for (int item : {int(ResourceUsage::ItemWork), int(ResourceUsage::ItemCost)}) {
            QVERIFY(std::isfinite(grid.usage.rowValue(row, p, item)));
            QCOMPARE(grid.usage.rowValue(row, p, item), 0.0);
            QCOMPARE(grid.usage.calculateByTask(weekend, bolt, p, item), 0.0);
        }
    }
    const QString all = grid.texts(row, QStringLiteral("Work"), grid.usage.periodCount()).join(QString())
                        + grid.texts(row, QStringLiteral("Cost"), grid.usage.periodCount()).join(QString())
                        + grid.texts(row, QStringLiteral("Add Up Work"), grid.usage.periodCount()).join(QString());
    QCOMPARE(all, QString());
}

void tst_ResourceUsage::dayWithoutHoursCostsNothing()
{
    Grid grid;
    // The list holds plain pointers, so the entries are deleted before the list is cleared. The
    // new span starts and ends at the same second, which gives a working day of length zero.
    qDeleteAll(grid.doc.dayTimeList);
    grid.doc.dayTimeList.clear();
    grid.doc.dayTimeList.append(new VLDayTime(28800, 28800));
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 100);
    // Set before assign copies it. A daily rate has to be related to the hours of a day, and those
    // are zero here, so the cost must come out as 0.
    r->costUnit = 2; // per day
    Resource *a = assign(addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2), r, 1.0);
    ResourceTableRow *row = grid.partner.resourceRow(r->name);
    grid.build(UnitDay, {QStringLiteral("Work"), QStringLiteral("Cost"), QStringLiteral("Overallocation")});
    QCOMPARE(VLTaskInfo::dayWorkTime(&grid.doc), 0);
    QCOMPARE(grid.usage.timeCost(a, 8), 0.0);
    for (int p = 0; p < grid.usage.periodCount(); ++p)
        QCOMPARE(grid.usage.overallocation(r, 24, p), 0.0);
    const QString costs = grid.texts(row, QStringLiteral("Cost"), grid.usage.periodCount()).join(QString())
                          + grid.texts(row, QStringLiteral("Overallocation"), grid.usage.periodCount()).join(QString());
    QCOMPARE(costs, QString());
    QCOMPARE(grid.color(row, 0, 2), QColor(Qt::black));
}

void tst_ResourceUsage::unassignedGroupIsNoResource()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("Unallocated"), 0, 10);
    VLTaskInfo *assigned = addTask(grid.doc, QStringLiteral("A"), QDateTime(kMonday, QTime()), 2);
    VLTaskInfo *loose = addTask(grid.doc, QStringLiteral("Loose"), QDateTime(kMonday, QTime()), 1);
    assign(assigned, r, 1.0);
    // The group of tasks without assignments, then the resource of the same name.
    ResourceTableRow *group = grid.partner.resourceRow(QStringLiteral("Unallocated"));
    grid.partner.taskRow(loose);
    ResourceTableRow *resource = grid.partner.resourceRow(r->name);
    grid.partner.taskRow(assigned);
    grid.build(UnitDay, {QStringLiteral("Work")});
    // Both rows carry the same name, so the name alone cannot decide which one is the resource.
    // The group gets blank cells although its task falls on a working day.
    QVERIFY(!grid.usage.rowResource(group));
    QCOMPARE(grid.usage.rowResource(resource), r);
    QCOMPARE(grid.texts(group, QStringLiteral("Work"), 4), QStringList({"", "", "", ""}));
    QCOMPARE(grid.texts(resource, QStringLiteral("Work"), 4), QStringList({"", "8h", "8h", ""}));
}

void tst_ResourceUsage::collapseHidesSubRows()
{
    Grid grid;
    ResourceInfo *r = addResource(grid.doc, QStringLiteral("R"), 0, 10);
    VLTaskInfo *t = addTask(grid.doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 2);
    assign(t, r, 1.0);
    ResourceTableRow *resourceRow = grid.partner.resourceRow(r->name);
    ResourceTableRow *taskRow = grid.partner.taskRow(t);
    grid.build(UnitDay, {QStringLiteral("Work"), QStringLiteral("Cost")});
    // Two partner rows with two items make four sub-rows of 21 px under a 40 px header; a partner
    // row is as high as its sub-rows, 2 * 21 = 42.
    QCOMPARE(grid.own.rows.size(), 4);
    QCOMPARE(resourceRow->height, 42.0);
    QCOMPARE(grid.own.height, 40.0 + 4 * 21);
    // The second argument is the row being collapsed, and 0 shows the rows again. The task's
    // sub-rows 2 and 3 stay in the list but get position -1 and no longer count in the height.
    grid.usage.setRowsHidden({taskRow->rowId}, resourceRow->rowId);
    QCOMPARE(grid.own.height, 40.0 + 2 * 21);
    QCOMPARE(grid.own.rows.at(2)->top, -1.0);
    QCOMPARE(grid.own.rows.at(3)->cells.at(0)->y, -1.0);
    grid.usage.setRowsHidden({taskRow->rowId}, 0);
    QCOMPARE(grid.own.rows.at(3)->top, 40.0 + 3 * 21);
    // No shown item: no sub-rows, and the resource table keeps its heights.
    grid.build(UnitDay, {});
    QVERIFY(grid.own.rows.isEmpty());
    QCOMPARE(resourceRow->height, 42.0);
}

void tst_ResourceUsage::onePassMatchesTaskByTask_data()
{
    QTest::addColumn<int>("level");
    for (int level = UnitYear; level <= UnitHour; ++level)
        QTest::newRow(qPrintable(VLTaskInfo::unitString(unsigned(level)))) << level;
}

// Compares the values that the build computes for the whole grid with a sum made task by task
// through calculateByTask. The tasks mix units, progress, cost units and both resource types, so
// the two ways have to agree on varied input.
void tst_ResourceUsage::onePassMatchesTaskByTask()
{
    QFETCH(int, level);
    Grid grid;
    grid.doc.fixedNowSecs = localSecs(2024, 6, 10, 9);
    ResourceInfo *anna = addResource(grid.doc, QStringLiteral("Anna"), 0, 25, 10);
    ResourceInfo *bolt = addResource(grid.doc, QStringLiteral("Bolt"), 1, 2, 5);
    ResourceInfo *carl = addResource(grid.doc, QStringLiteral("Carl"), 0, 300, 1);
    carl->costUnit = 3; // per week
    QList<VLTaskInfo *> tasks;
    for (int i = 0; i < 12; ++i) {
        // Starts at 00:00 or mid-morning in document time, some over weekends and month ends.
        const QDateTime start(kMonday.addDays(i * 5 - 10), QTime(i % 2 ? 9 : 0, 0));
        VLTaskInfo *task = addTask(grid.doc, QStringLiteral("T%1").arg(i), start, 1.5 + i % 4);
        task->percent = (i % 5) * 0.25;
        assign(task, i % 3 ? anna : carl, 0.5 + i % 3 * 0.5);
        if (i % 2 == 0)
            assign(task, bolt, 7 + i);
        tasks << task;
    }
    QList<ResourceTableRow *> rows;
    for (ResourceInfo *info : {anna, bolt, carl}) {
        rows << grid.partner.resourceRow(info->name);
        for (VLTaskInfo *task : qAsConst(tasks)) {
            if (task->getResourceByName(info->name))
                rows << grid.partner.taskRow(task);
        }
    }
    // Work is the one item shown, yet the loop below reads the values of all items, so they have
    // to be computed whatever is displayed.
    grid.build(level, {QStringLiteral("Work")});
    QVERIFY(grid.usage.periodCount() > 1);
    for (const ResourceTableRow *row : qAsConst(rows)) {
        const ResourceInfo *info = grid.usage.rowResource(row);
        QVERIFY(info);
        for (int item = 0; item < ResourceUsage::ItemCount; ++item) {
            // Tells per task whether the cost per use is still to be charged. It lasts across the
            // periods of one item, so the charge is not repeated, and starts anew for the next
            // item or row.
            QHash<unsigned int, bool> firstCost;
            for (int p = 0; p < grid.usage.periodCount(); ++p) {
                double expected = 0;
                for (VLTaskInfo *task : qAsConst(tasks)) {
                    if (row->itemId != 0 && task->id != row->itemId)
                        continue;
                    // insert returns an iterator to the stored entry, so calculateByTask can
                    // change the flag in place. The first visit stores true; later ones put back
                    // the current value.
                    bool &flag = firstCost.insert(task->id, firstCost.value(task->id, true)).value();
                    expected += grid.usage.calculateByTask(task, info, p, item, &flag);
                }
                // The two ways may add in different orders and differ in the last bits, and a
                // relative comparison is of little use near 0, hence a fixed tolerance.
                QVERIFY2(std::abs(grid.usage.rowValue(row, p, item) - expected) < 1e-9,
                         qPrintable(QStringLiteral("%1 item %2 period %3: %4 vs %5")
                                        .arg(info->name).arg(item).arg(p)
                                        .arg(grid.usage.rowValue(row, p, item)).arg(expected)));
            }
        }
    }
}

QTEST_MAIN(tst_ResourceUsage)
#include "tst_resourceusage.moc"
