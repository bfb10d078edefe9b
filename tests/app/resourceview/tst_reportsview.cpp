/*
 * Builds report tables from small hand-made plans, a shared fixture and imported sample files, and
 * compares cell texts, rows and headers with values worked out by hand or summed from the tasks. A
 * test fills a VLDocument first, hands it to a ReportsView, then calls setReportKind, which builds
 * the table. After a later change to the document the kind is set again before the table is read.
 * cellText and columnTexts look cells up by column title. Two tests supply their own titles
 * through setDescribeAndNameList and build with updateReportsView instead. Where today's date
 * decides the outcome, fixedNowSecs can pin it.
 */
#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "reportsview.h"
#include "resource.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "tablerow.h"
#include "testsupport.h"
#include "viewfixture.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

class tst_ReportsView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs slots by name: a slot ending in _data fills a table, and the slot without the
    // suffix then runs once per row of it. Renaming one of a pair means renaming the other, or
    // QFETCH finds no data.
    void reportTexts_data();
    void reportTexts();
    void titlesFollowTheReportsTab();
    void idColumnShowsListPositions();
    void unfinishedFilters_data();
    void unfinishedFilters();
    void collapsedSummaryDropsSubtasks();
    void unknownTitles_data();
    void unknownTitles();
    void allocationWork_data();
    void allocationWork();
    void allocationSummariesSumTheirTasks_data();
    void allocationSummariesSumTheirTasks();
    void everyKindBuilds_data();
    void everyKindBuilds();
    void rebuildClearsSelectionAndSignals();
    void deepOutlineBuilds();
    void criticalTasksOfASample();

private:
    // The text under the column titled column in row row; "<no column>" when there is none.
    static QString cellText(const ReportsView &view, int row, const QString &column);
    static QStringList columnTexts(const ReportsView &view, const QString &column);
};

void tst_ReportsView::initTestCase()
{
    ViewFixture::initNames();
}

// Finds the column by its title, then takes the cell at the same index, so it relies on a row's
// cells standing in the order of the headers. If two columns share a title, the left one wins. The
// bracketed results keep a missing column or row apart from a cell that is really empty, which
// many tests expect.
QString tst_ReportsView::cellText(const ReportsView &view, int row, const QString &column)
{
    const CustomTable *table = view.table();
    for (int c = 0; c < table->headItems.size(); ++c) {
        if (table->headItems.at(c)->title != column)
            continue;
        // getRowByPos can give null for a position without a row. That becomes a text, so a report
        // with too few rows fails the comparison instead of crashing the test.
        const TableRow *tableRow = table->getRowByPos(row);
        if (!tableRow)
            return QStringLiteral("<no row>");
        return tableRow->cells.at(c)->text;
    }
    return QStringLiteral("<no column>");
}

// Reads one column from top to bottom. Comparing the whole list checks the number of rows and
// their order along with the texts. On a table without rows the list is empty, even when the
// column does not exist.
QStringList tst_ReportsView::columnTexts(const ReportsView &view, const QString &column)
{
    QStringList texts;
    for (int r = 0; r < view.table()->rows.size(); ++r)
        texts.append(cellText(view, r, column));
    return texts;
}

void tst_ReportsView::reportTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    // Every column of every report on the fixture's plan (see viewfixture.h); "Design" is the
    // 2-day (16 h) task at 25 % with Anna (work, $25/h) and 3 units of Bolt (material).
    const auto add = [](int kind, int row, const char *column, const char *text) {
        // The tag is made of kind, column and row, for example "0 Cost row 1", so a failure names
        // the cell at fault. Two entries for the same cell would share a tag.
        QTest::addRow("%d %s row %d", kind, column, row) << kind << row << QString(column) << QString(text);
    };
    // Kind 0, all task columns shown; row 1 is Design.
    add(0, 0, "ID", "1");
    // The fixture's list is Build, Design, Review, Ship, at rows 0 to 3, and the ID is the
    // position counted from 1. Design at row 1 therefore has ID 2.
    add(0, 1, "ID", "2");
    add(0, 3, "ID", "4");
    add(0, 1, "Task", "Design");
    add(0, 1, "Start", "06/03/2024 08:00");
    add(0, 1, "Finish", "06/04/2024 17:00");
    add(0, 1, "Duration", "2 d");
    add(0, 1, "Progress", "25%");
    add(0, 1, "Priority", "None");
    add(0, 3, "Priority", "500");
    add(0, 1, "Resources", "Anna; Bolt");
    add(0, 1, "Hyperlinks", "plan.pdf");
    // Anna's 16 h at $25 are $400, plus her $10 per use. Bolt's 3 units at $2 are $6, and the last
    // $5 are his charge per use, which also explains his actual cost under kind 6. Together that
    // is $421.
    add(0, 1, "Cost", "$421");
    add(0, 2, "Cost", "");
    // A summary shows its work in hours and a leaf in days, so the same two days of Design read
    // "16 h" on Build's row and "2 d" on its own.
    add(0, 0, "Work", "16 h");
    add(0, 1, "Work", "2 d");
    add(0, 2, "Work", "");
    // This column scales the cost by the part not done: 75 % of $421 is $315.75. Kind 5 gets its
    // remaining cost another way, by subtracting the actual cost.
    add(0, 1, "Remaining Cost", "$315.75");
    add(0, 2, "Remaining Cost", "");
    add(0, 1, "Early Start", "06/03/2024 08:00");
    add(0, 1, "Early Finish", "06/04/2024 17:00");
    add(0, 1, "Late Start", "06/04/2024 08:00");
    add(0, 1, "Late Finish", "06/05/2024 17:00");
    add(0, 1, "Early Slack", "0 d");
    // Late slack is the distance from the early to the late dates: a start on 3 June against one
    // on 4 June leaves one day.
    add(0, 1, "Late Slack", "1 d");
    add(0, 1, "Critical Path", "Yes");
    add(0, 2, "Critical Path", "");
    add(0, 1, "Notes", "sketch first");
    add(0, 1, "Baseline Start", "06/03/2024 08:00");
    add(0, 2, "Baseline Start", "");
    add(0, 1, "Baseline Finish", "06/03/2024 17:00");
    add(0, 1, "Baseline Cost", "$400");
    add(0, 0, "Baseline Cost", "$0");
    add(0, 2, "Baseline Cost", "");
    add(0, 1, "Outline Level", "2");
    // Kind 1: the sheet in order, numbered by position.
    add(1, 0, "ID", "1");
    add(1, 2, "ID", "3");
    add(1, 0, "Name", "Anna");
    add(1, 0, "Max Units", "100%");
    // A material resource leaves Max Units and Overtime Rate blank, and its standard rate has no
    // "/h" because it is charged by the unit and not by the hour.
    add(1, 1, "Max Units", "");
    add(1, 1, "Type", "Material");
    add(1, 0, "Standard Rate", "$25/h");
    add(1, 1, "Standard Rate", "$2");
    add(1, 0, "Overtime Rate", "$40/h");
    add(1, 1, "Overtime Rate", "");
    add(1, 0, "Cost Per", "$10");
    add(1, 0, "Group", "Build");
    add(1, 0, "E-Mail", "anna@example.org");
    add(1, 0, "Notes", "lead");
    // Kind 2: only Design (Ship is critical but done).
    add(2, 0, "Task", "Design");
    add(2, 0, "Start", "06/03/2024 08:00");
    add(2, 0, "Finish", "06/04/2024 17:00");
    add(2, 0, "Progress", "25%");
    // At 25 % done, 75 % of the 16 h are left, which is 12 h. This report writes hours without a
    // space, unlike the "16 h" of kinds 0 and 9.
    add(2, 0, "Remaining Work", "12h");
    add(2, 0, "Resources", "Anna; Bolt");
    // Kind 3: Build, Design, Review all started before today and are behind it.
    add(3, 0, "Task", "Build");
    // 19.2 h is 80 % of 24 h, matching Build's 20 % progress. The figure therefore does not start
    // from the 16 h that kind 0 shows as the summary's work.
    add(3, 0, "Remaining Work", "19.2h");
    add(3, 2, "Task", "Review <b>");
    add(3, 2, "Progress", "0%");
    add(3, 2, "Resources", "");
    // Kind 4: Design finishes after its baseline finish.
    add(4, 0, "Task", "Design");
    add(4, 0, "Remaining Work", "12h");
    // Kind 5: the top-level tasks.
    add(5, 0, "Task", "Build");
    add(5, 0, "Actual Cost", "$120.5");
    // Cost less actual cost: 421 - 120.5 = 300.5.
    add(5, 0, "Remaining Cost", "$300.5");
    add(5, 0, "Cost", "$421");
    add(5, 0, "Baseline Cost", "$1000.5");
    // Cost less baseline cost: 421 - 1000.5 = -579.5, so a negative variance means cheaper than
    // planned. The minus sign follows the dollar sign. Ship has no baseline cost, so its variance
    // is its full cost of $105: 4 h at $25 plus half of Anna's $10 per use.
    add(5, 0, "Cost Variance", "$-579.5");
    add(5, 1, "Task", "Ship");
    add(5, 1, "Baseline Cost", "$0");
    add(5, 1, "Cost Variance", "$105");
    // Kind 6: Anna 16 h on Design + 4 h on Ship; Bolt 3 units.
    add(6, 0, "Name", "Anna");
    add(6, 0, "Work", "20h");
    // 20 h at $25 are $500. The charge per use counts by units, 1 on Design and 0.5 on Ship, so
    // 1.5 times $10 adds $15. The actual cost works the same way: 8 h are $200, plus the same $15,
    // although Design is only a quarter done.
    add(6, 0, "Cost", "$515");
    add(6, 0, "Actual Work", "8h");
    add(6, 0, "Actual Cost", "$215");
    add(6, 0, "Standard Rate", "$25/h");
    add(6, 0, "Usage Count", "1.5");
    add(6, 0, "Cost Per", "$10");
    add(6, 1, "Work", "3");
    // Material is counted in units throughout: 25 % of 3 units is 0.75. At $2 each that is $1.50,
    // and the full $5 per use brings the actual cost to $6.50.
    add(6, 1, "Actual Work", "0.75");
    add(6, 1, "Actual Cost", "$6.5");
    add(6, 1, "Standard Rate", "$2");
    add(6, 1, "Usage Count", "1");
    // Kind 7: every leaf task.
    add(7, 0, "Task", "Design");
    add(7, 0, "Start", "06/03/2024 08:00");
    add(7, 0, "Finish", "06/04/2024 17:00");
    add(7, 0, "Work", "16h");
    add(7, 0, "Actual Work", "4h");
    add(7, 0, "Remaining Work", "12h");
    add(7, 2, "Actual Work", "4h"); // Anna at 50 % for a day, as kind 8 counts her
    add(7, 2, "Remaining Work", "0h");
    // Kind 8: Idle is assigned to nothing.
    add(8, 0, "Name", "Anna");
    add(8, 0, "Start", "06/03/2024 08:00");
    // The dates span all of Anna's assignments, from the start of Design to the finish of Ship. A
    // resource without assignments has no span and gets "NA" for both dates, while its work is
    // still a number, "0h".
    add(8, 0, "Finish", "06/06/2024 17:00");
    add(8, 0, "Work", "20h");
    add(8, 0, "Actual Work", "8h");
    add(8, 0, "Remaining Work", "12h");
    add(8, 1, "Remaining Work", "2.25");
    add(8, 2, "Start", "NA");
    add(8, 2, "Finish", "NA");
    add(8, 2, "Work", "0h");
    // Kind 9: the summary lists its leaves' assignments once each, under its own name.
    add(9, 0, "Task", "Build");
    add(9, 0, "Name", "Anna");
    add(9, 0, "Progress", "20%");
    add(9, 0, "Work", "16 h");
    add(9, 0, "Unit", "100%");
    add(9, 1, "Name", "Bolt");
    add(9, 1, "Work", "3");
    add(9, 1, "Unit", "3");
    // Rows 0 and 1 are Build with Anna and Bolt, rows 2 and 3 Design with the same two, and row 4
    // Ship with Anna. Review has no assignment and so takes no row.
    add(9, 2, "Task", "Design");
    add(9, 4, "Task", "Ship");
    add(9, 4, "Work", "4 h");
    add(9, 4, "Unit", "50%");
}

void tst_ReportsView::reportTexts()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QString, column);
    QFETCH(QString, text);
    VLDocument doc;
    ViewFixture::build(doc);
    // Kind 0 leaves out hidden columns, so they are all switched on before the report is built.
    // With one still hidden, its lookups would give "<no column>".
    for (RowColumnData::ColumnData *data : qAsConst(doc.rowColumnData->columnDataList))
        data->isHide = false;
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(kind);
    QCOMPARE(cellText(view, row, column), text);
}

void tst_ReportsView::titlesFollowTheReportsTab()
{
    // A new document shows eight columns in kind 0. Hiding one changes that list alone; kinds 2
    // and 9 keep fixed titles, and a number past the last kind gives an empty list. The titles and
    // descriptions are static calls that need no view.
    VLDocument doc;
    QCOMPARE(ReportsView::reportTitles(0, &doc),
             QStringList({"ID", "Task", "Start", "Finish", "Duration", "Progress", "Priority", "Resources"}));
    doc.rowColumnData->getColumnDataByName(QStringLiteral("Duration"))->isHide = true;
    QCOMPARE(ReportsView::reportTitles(0, &doc).size(), 7);
    QCOMPARE(ReportsView::reportTitles(2, &doc),
             QStringList({"Task", "Start", "Finish", "Progress", "Remaining Work", "Resources"}));
    QCOMPARE(ReportsView::reportTitles(9, &doc), QStringList({"Task", "Name", "Progress", "Work", "Unit"}));
    QVERIFY(ReportsView::reportTitles(10, &doc).isEmpty());
    QCOMPARE(ReportsView::reportDescription(7),
             QStringLiteral("The total work, actual work and remaining work of all Subtasks."));

    // Headers are 100 wide, 120 for titles holding Start or Finish.
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(8);
    QList<double> widths;
    for (const HeadItem *head : qAsConst(view.table()->headItems))
        widths.append(head->width);
    // Kind 8 has the titles Name, Start, Finish, Work, Actual Work and Remaining Work, so the
    // second and third headers are the wide ones.
    QCOMPARE(widths, (QList<double>{100, 120, 120, 100, 100, 100}));
    QCOMPARE(view.describeText(), ReportsView::reportDescription(8));
}

void tst_ReportsView::idColumnShowsListPositions()
{
    VLDocument doc;
    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *summary = addTask(doc, QStringLiteral("S"), monday, 2);
    addTask(doc, QStringLiteral("A"), monday, 1, summary->id);
    addTask(doc, QStringLiteral("B"), monday, 1);
    addTask(doc, QStringLiteral("C"), monday, 1);
    // Ids that are not positions: 40, 30, 20, 10.
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        doc.taskInfoList.at(pos)->id = unsigned(40 - 10 * pos);
    // The summary and its child refer to each other by id, so both links must follow the new
    // numbers. With the old ones the outline would no longer match, and collapsing task 40 would
    // not reach its child.
    summary->childIds = {30};
    doc.taskInfoList.at(1)->parentId = 40;
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(0);
    QCOMPARE(columnTexts(view, "ID"), QStringList({"1", "2", "3", "4"}));
    collapse(doc, 40);
    // Setting the same kind again builds the table anew, which brings the collapse into it. A's
    // row goes, but the others keep their numbers: B stays 3 and does not move up to 2.
    view.setReportKind(0);
    QCOMPARE(columnTexts(view, "ID"), QStringList({"1", "3", "4"}));
    QCOMPARE(columnTexts(view, "Task"), QStringList({"S", "B", "C"}));
}

void tst_ReportsView::unfinishedFilters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("startDay");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("percent");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<int>("baselineDays");
    QTest::addColumn<bool>("listed");
    // Days of June 2024; today is Wednesday the 12th. The baseline finish lies baselineDays
    // after the start (0: no baseline).
    QTest::newRow("critical, half done") << 2 << 10 << 2 << 0.5 << true << 0 << true;
    QTest::newRow("critical, done") << 2 << 10 << 2 << 1.0 << true << 0 << false;
    QTest::newRow("not critical") << 2 << 10 << 2 << 0.5 << false << 0 << false;
    QTest::newRow("started yesterday at 0 %") << 3 << 11 << 1 << 0.0 << false << 0 << true;
    QTest::newRow("starts today") << 3 << 12 << 1 << 0.0 << false << 0 << false;
    QTest::newRow("late but done") << 3 << 3 << 1 << 1.0 << false << 0 << false;
    // Five days from Monday the 10th at 80 % are done through Thursday, which is past today. At 20
    // % only Monday is done, so the next row counts as behind.
    QTest::newRow("progress ahead of today") << 3 << 10 << 5 << 0.8 << false << 0 << false;
    QTest::newRow("progress behind today") << 3 << 10 << 5 << 0.2 << false << 0 << true;
    QTest::newRow("no baseline") << 4 << 10 << 3 << 0.0 << false << 0 << false;
    // The task runs three days from the 10th. A baseline of two days ends one day before it, so
    // the task is late. A baseline of three days ends together with it, and equal dates do not
    // count as late.
    QTest::newRow("later than its baseline") << 4 << 10 << 3 << 0.0 << false << 2 << true;
    QTest::newRow("later than its baseline, done") << 4 << 10 << 3 << 1.0 << false << 2 << false;
    QTest::newRow("on its baseline") << 4 << 10 << 3 << 0.0 << false << 3 << false;
}

void tst_ReportsView::unfinishedFilters()
{
    QFETCH(int, kind);
    QFETCH(int, startDay);
    QFETCH(int, days);
    QFETCH(double, percent);
    QFETCH(bool, critical);
    QFETCH(int, baselineDays);
    QFETCH(bool, listed);
    VLDocument doc;
    // Pins now to 10:00 on the 12th. Otherwise the "yesterday" and "today" rows would change their
    // result with the day the test is run.
    doc.fixedNowSecs = localSecs(2024, 6, 12, 10);
    VLTaskInfo *task = addTask(doc, QStringLiteral("T"), QDateTime(QDate(2024, 6, startDay), QTime(0, 0)), days);
    task->percent = percent;
    task->criticalPath = critical;
    if (baselineDays)
        task->baseFinish = task->start + unsigned(baselineDays) * 86400;
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(kind);
    QCOMPARE(view.table()->rows.size(), listed ? 1 : 0);
}

void tst_ReportsView::collapsedSummaryDropsSubtasks()
{
    VLDocument doc;
    doc.fixedNowSecs = localSecs(2024, 6, 12, 10);
    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    VLTaskInfo *summary = addTask(doc, QStringLiteral("S"), monday, 2);
    VLTaskInfo *child = addTask(doc, QStringLiteral("A"), monday, 2, summary->id);
    // Both tasks are made critical and given a baseline finish one day after the start, although
    // they last two days. Summary and child thus pass the same filters, and a difference between
    // the reports can only come from the collapse or from the choice of leaf tasks.
    for (VLTaskInfo *task : {summary, child}) {
        task->criticalPath = true;
        task->baseFinish = task->start + 86400;
    }
    collapse(doc, summary->id);
    ReportsView view;
    view.setDocument(&doc);
    for (int kind : {0, 3, 4}) {
        view.setReportKind(kind);
        QCOMPARE(columnTexts(view, "Task"), QStringList({"S"}));
    }
    // The critical tasks ignore the collapse and still list A. So do the leaf tasks of kind 7,
    // where S is absent because it is a summary.
    view.setReportKind(2);
    QCOMPARE(columnTexts(view, "Task"), QStringList({"S", "A"}));
    view.setReportKind(7);
    QCOMPARE(columnTexts(view, "Task"), QStringList({"A"}));
}

void tst_ReportsView::unknownTitles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // Kinds 5 and 6 know their money columns by elimination.
    QTest::newRow("visible columns") << 0 << "";
    QTest::newRow("top-level cost") << 5 << "$";
    QTest::newRow("resource cost") << 6 << "$";
    QTest::newRow("resource work") << 8 << "";
    QTest::newRow("task allocation") << 9 << "";
}

void tst_ReportsView::unknownTitles()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    VLDocument doc;
    ViewFixture::build(doc);
    ReportsView view;
    view.setDocument(&doc);
    QStringList titles = ReportsView::reportTitles(kind, &doc);
    titles.append(QStringLiteral("Kosten"));
    // The made-up title is appended to the kind's own titles, and updateReportsView then builds
    // from that list. Kinds 5 and 6 answer an unknown title with a bare dollar sign and no number;
    // the other kinds tested leave the cell empty.
    view.setDescribeAndNameList(QString(), titles);
    view.updateReportsView(kind);
    QVERIFY(!view.table()->rows.isEmpty());
    QCOMPARE(cellText(view, 0, "Kosten"), text);
}

void tst_ReportsView::allocationWork_data()
{
    QTest::addColumn<unsigned int>("unit");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("units");
    QTest::addColumn<unsigned int>("workSecs");
    QTest::addColumn<QString>("work");
    QTest::addColumn<QString>("unitText");
    // One working day of 8 hours; day-scale seconds of work.
    QTest::newRow("day task, half time") << unsigned(UnitDay) << 0 << 0.5 << 43200u << "4 h" << "50%";
    // On the day scale 86400 seconds stand for one working day, so 28800 are a third of 8 h, or
    // 2.67 h, shown as 2.7. The 43200 of the row above are 4 h; the 50 % is already in them and is
    // not applied again. A minute task uses real seconds: 5400 / 60 = 90.
    QTest::newRow("day task, a third") << unsigned(UnitDay) << 0 << 1.0 << 28800u << "2.7 h" << "100%";
    QTest::newRow("minute task") << unsigned(UnitMinute) << 0 << 1.0 << 5400u << "90 min" << "100%";
    // Type 1 is material. Its quantity appears in both columns as a plain number, without hours or
    // a percent sign.
    QTest::newRow("material") << unsigned(UnitDay) << 1 << 2.5 << 0u << "2.5" << "2.5";
}

void tst_ReportsView::allocationWork()
{
    QFETCH(unsigned int, unit);
    QFETCH(int, type);
    QFETCH(double, units);
    QFETCH(unsigned int, workSecs);
    QFETCH(QString, work);
    QFETCH(QString, unitText);
    VLDocument doc;
    VLTaskInfo *task = addTask(doc, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    task->durationUnits = unit;
    auto *r = new Resource;
    r->name = QStringLiteral("R");
    r->type = type;
    r->units = units;
    r->workSecs = workSecs;
    task->resourceList.append(r);
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(9);
    QCOMPARE(view.table()->rows.size(), 1);
    QCOMPARE(cellText(view, 0, "Work"), work);
    QCOMPARE(cellText(view, 0, "Unit"), unitText);
}

void tst_ReportsView::allocationSummariesSumTheirTasks_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("sample project") << "mspdi/mpxjnet-msproject-sample1.xml";
    QTest::newRow("product plan") << "mspdi/projectlibre-openproj-new-product.xml";
    QTest::newRow("nine-hour days") << "mspdi-fixtures/nine-hour-day.xml";
}

// A summary's row for a resource holds the work its leaf tasks hold for that resource, as the
// usage grid sums it, on an unedited imported plan.
void tst_ReportsView::allocationSummariesSumTheirTasks()
{
    QFETCH(QString, file);
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(dataPath(file)), qPrintable(doc.errorString()));
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(ReportsView::TaskAllocation);
    // Follows the report row by row while walking the tasks in list order. A leaf takes one row
    // per assignment, and a summary one row per distinct resource name below it, in the order the
    // names first appear.
    int row = 0;
    int summaryRows = 0;
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (!task->isParent()) {
            row += task->resourceList.size();
            continue;
        }
        QList<unsigned int> below;
        doc.taskCollection->subIDListByTask(task, below);
        QStringList names;
        QHash<QString, double> hours;
        for (unsigned int id : qAsConst(below)) {
            VLTaskInfo *leaf = doc.getTaskInfoByID(id);
            // Summaries nested below this one are passed over, because their leaves are in the
            // list too and would otherwise be counted twice.
            if (!leaf || leaf->isParent())
                continue;
            for (const Resource *r : qAsConst(leaf->resourceList)) {
                if (!names.contains(r->name))
                    names.append(r->name);
                hours[r->name] += leaf->assignmentHours(&doc, r);
            }
        }
        for (const QString &name : qAsConst(names)) {
            QCOMPARE(cellText(view, row, "Task"), task->name);
            QCOMPARE(cellText(view, row, "Name"), name);
            const QString work = cellText(view, row, "Work");
            QVERIFY2(work.endsWith(QLatin1String(" h")), qPrintable(work));
            const double shown = work.chopped(2).toDouble();
            // The cell has one decimal, so rounding can move it by up to 0.05 h from the exact
            // sum.
            QVERIFY2(std::abs(shown - hours.value(name)) <= 0.05,
                     qPrintable(QStringLiteral("%1 / %2: %3, the tasks below %4 h").arg(task->name, name, work).arg(hours.value(name))));
            ++row;
            ++summaryRows;
        }
    }
    // The rows walked must be all the rows there are. The check after it makes sure that the plan
    // had summaries with assignments, so the loop cannot pass without comparing anything.
    QCOMPARE(view.table()->rows.size(), row);
    QVERIFY(summaryRows > 0);
}

void tst_ReportsView::everyKindBuilds_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("no document") << "<none>";
    QTest::newRow("empty document") << QString();
    QTest::newRow("sample project") << "mspdi/mpxjnet-msproject-sample1.xml";
    QTest::newRow("product plan") << "mspdi/projectlibre-openproj-new-product.xml";
}

void tst_ReportsView::everyKindBuilds()
{
    QFETCH(QString, file);
    VLDocument doc;
    if (!file.isEmpty() && file != QLatin1String("<none>"))
        QVERIFY2(doc.loadFromXml(dataPath(file)), qPrintable(doc.errorString()));
    ReportsView view;
    view.resize(800, 500);
    view.setDocument(file == QLatin1String("<none>") ? nullptr : &doc);
    QSignalSpy built(&view, &ReportsView::reportBuilt);
    // Starts one below the first kind and ends one past the last, so both invalid ends are built
    // and painted too. Each call signals once, which gives the kind count plus 2. The spy is
    // created after setDocument, so a signal from there would not be counted.
    for (int kind = -1; kind <= ReportsView::ReportKindCount; ++kind) {
        view.setReportKind(kind);
        const QImage image = view.viewport()->grab().toImage();
        QVERIFY(!image.isNull());
        const CustomTable *table = view.table();
        QCOMPARE(table->headItems.size(), ReportsView::reportTitles(kind, view.document()).size());
        const bool noRows = !view.document() || doc.taskInfoList.isEmpty() || kind < 0
            || kind >= ReportsView::ReportKindCount;
        if (noRows) {
            QCOMPARE(table->rows.size(), 0);
            // Without rows the table is as high as its header, 40 px.
            QCOMPARE(table->height, 40.0);
        }
        for (const TableRow *row : table->rows)
            QCOMPARE(row->cells.size(), table->headItems.size());
    }
    QCOMPARE(built.count(), ReportsView::ReportKindCount + 2);
    if (!file.isEmpty() && file != QLatin1String("<none>")) {
        view.setReportKind(ReportsView::ResourceSheet);
        QCOMPARE(view.table()->rows.size(), doc.resourceInfoData->resourceInfoList.size());
        view.setReportKind(ReportsView::VisibleColumns);
        QCOMPARE(view.table()->rows.size(), doc.taskInfoList.size());
    }
}

void tst_ReportsView::rebuildClearsSelectionAndSignals()
{
    VLDocument doc;
    ViewFixture::build(doc);
    ReportsView view;
    view.resize(800, 500);
    view.setDocument(&doc);
    view.setReportKind(7);
    // This row belongs to the table as it is before the second build. It is used for the click and
    // the selection check, and not touched after that.
    const TableRow *row = view.table()->rows.at(1);
    const QPoint pos = view.mapFromScene(QPointF(view.table()->x + 20, row->top + 5));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, pos);
    QCOMPARE(view.selectedRow(), row);
    QSignalSpy built(&view, &ReportsView::reportBuilt);
    view.setReportKind(7);
    QVERIFY(!view.selectedRow());
    QCOMPARE(built.count(), 1);
    QCOMPARE(built.first().first().toInt(), 7);
    QCOMPARE(view.reportKind(), 7);
}

void tst_ReportsView::deepOutlineBuilds()
{
    // A chain of summaries 3,000 deep over one assigned leaf: no recursion, one pass per report.
    VLDocument doc;
    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    const int depth = 3000;
    QList<VLTaskInfo *> chain;
    for (int i = 0; i < depth; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->name = QStringLiteral("T%1").arg(i + 1);
        task->parentId = unsigned(i);
        task->level = i + 1;
        task->start = unsigned(monday.toSecsSinceEpoch());
        task->durationSecs = 86400;
        task->finish = task->start + 86400;
        // The last task gets no child, which makes it the one leaf. Ids run from 1, and the first
        // task's parent id 0 marks it as top level.
        if (i + 1 < depth)
            task->childIds.append(unsigned(i + 2));
        doc.taskInfoList.append(task);
        chain.append(task);
    }
    auto *r = new Resource;
    r->name = QStringLiteral("R");
    r->workSecs = 86400;
    chain.last()->resourceList.append(r);
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(9);
    // Each of the 2,999 summaries shows one row for R, taken from the leaf at the bottom, and the
    // leaf adds its own, which makes 3,000.
    QCOMPARE(view.table()->rows.size(), depth);
    view.setReportKind(0);
    QCOMPARE(cellText(view, 0, "Task"), QStringLiteral("T1"));
    view.setDescribeAndNameList(QString(), {QStringLiteral("Task"), QStringLiteral("Work")});
    view.updateReportsView(0);
    QCOMPARE(cellText(view, 0, "Work"), QStringLiteral("0 h"));
    QCOMPARE(cellText(view, depth - 1, "Work"), QStringLiteral("0 d"));
}

// The sample's critical tasks, as the task table's "Critical Path" column flags them after
// the chart's refresh has worked out late dates, are the unfinished rows of the report.
void tst_ReportsView::criticalTasksOfASample()
{
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"))), qPrintable(doc.errorString()));
    // The order matters: the collection is brought up to date first, then the early and late dates
    // are worked out, and after that the critical flags are read.
    doc.taskCollection->updateTaskCollection();
    doc.updateAllTaskEarlyLate();
    QStringList flagged;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->criticalPath && task->percent != 1)
            flagged.append(task->name);
    }
    // The names are written out so that an empty list of flagged tasks cannot match an empty
    // report. Progress is a fraction, so 1 means done.
    QCOMPARE(flagged, QStringList({"Summary Task 1", "Task 2", "Task 3", "Milestone 1"}));
    ReportsView view;
    view.setDocument(&doc);
    view.setReportKind(ReportsView::CriticalTasks);
    QStringList listed;
    for (int row = 0; row < view.table()->rows.size(); ++row)
        listed.append(cellText(view, row, "Task"));
    QCOMPARE(listed, flagged);
}

// Supplies main with an application object, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_ReportsView)
#include "tst_reportsview.moc"
