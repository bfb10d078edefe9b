// Work in hours is one number wherever it shows: the task table's cell, the task page's
// assignment row, the leaf-task work report and the usage grid's added-up work.
#include "cell.h"
#include "customtable.h"
#include "ganttgraphicsview.h"
#include "gtcelltext.h"
#include "gtreeview.h"
#include "headitem.h"
#include "reportsview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcestatusview.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "rowcolumndata.h"
#include "tablerow.h"
#include "taskpage.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QtTest>

using namespace TestSupport;

namespace {
// 3 June 2024 is a Monday; the document's day is 08:00 - 12:00 and 13:00 - 17:00.
const QDate kMonday(2024, 6, 3);

// The number in front of a text such as "12 h", "12h" or "1,200.5 h".
double hoursIn(const QString &text)
{
    // Digits and points are kept, commas are skipped, and the first other character ends the scan,
    // so "1,200.5 h" becomes "1200.5". A text that begins with a letter, a blank or a minus sign
    // leaves this empty.
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit() || c == QLatin1Char('.'))
            digits += c;
        else if (c != QLatin1Char(','))
            break;
    }
    // The conversion fails on an empty string or on two points as in "1.2.3". The -1 then stands
    // for "no number"; no row expects it, so a view without a number fails its comparison.
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok ? value : -1;
}

// One task of the given length with Ann at the given units, and every view over it.
struct Plan
{
    VLDocument doc;
    VLTaskInfo *task = nullptr;

    // The steps build on each other: the finish comes from start and length, the duration from
    // start and finish, and the task collection is updated before Ann is assigned. Both work
    // updates come last because they must see the final units.
    Plan(double length, unsigned int unit, double units)
    {
        doc.autoZoom = false;
        // The document's "now" is pinned to Monday 09:00, so the outcome doesn't depend on the day
        // the test is run.
        doc.fixedNowSecs = unsigned(QDateTime(kMonday, QTime(9, 0)).toSecsSinceEpoch());
        task = addTask(doc, QStringLiteral("T"), QDateTime(kMonday, QTime()), 1);
        task->durationUnits = unit;
        task->finish = VLTaskInfo::backwardsDateTime(&doc, task->start, length, unit);
        task->durationSecs = VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, unit);
        doc.taskCollection->updateTaskCollection();
        auto *ann = new ResourceInfo;
        ann->name = QStringLiteral("Ann");
        ann->id = 1;
        ann->cost = 10;
        // The assignment below is made by name, so the sheet gets its entry for Ann first.
        doc.resourceInfoData->resourceInfoList.append(ann);
        task->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
        Resource *assignment = task->getResourceByName(QStringLiteral("Ann"));
        // The units are overwritten after the assignment was made, so the work has to be worked
        // out again below. One day at 0.5 must end as 4 hours, not 8.
        assignment->units = units;
        task->updateResourceWorkSecs(&doc);
        task->updateCostAndWork(&doc);
    }

    double gridCell() { return hoursIn(GtCellText::cellText(&doc, 0, task, RowColumnData::ColWork)); }

    // Reads the figure from real widgets: the tree, the chart and the page share one window and
    // one document, and the only task is made the active, selected row before the page is
    // refreshed. A window that never appears, or a page without Ann, gives -1.
    double taskPage()
    {
        QWidget window;
        auto *tree = new GtTreeView(&window);
        auto *chart = new GanttGraphicsView(&window);
        auto *page = new TaskPage(tree, chart, &window);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(chart);
        layout->addWidget(page);
        window.resize(1200, 600);
        tree->setDocument(&doc);
        chart->setTreeView(tree);
        chart->setDocument(&doc);
        page->setDocument(&doc);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return -1;
        tree->setActiveRow(0);
        tree->setSelectedRows({0});
        tree->setClickMutiRowActive();
        page->updateTaskInfoPage();
        const auto *resources = page->findChild<QTreeWidget *>(QStringLiteral("resourceTree"));
        // The search is recursive because the match may sit below another item. It looks in column
        // 0, while the hours are read from column 2 of the same item.
        const QList<QTreeWidgetItem *> found = resources->findItems(QStringLiteral("Ann"), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? -1 : hoursIn(found.first()->text(2));
    }

    // The column is found by its heading, not by a fixed index, so moving columns in the report
    // doesn't break the test. Only the first row is read, which is enough for a plan with one
    // task.
    double leafWorkReport()
    {
        ReportsView view;
        view.setDocument(&doc);
        view.setReportKind(ReportsView::LeafTaskWork);
        const CustomTable *table = view.table();
        for (int c = 0; c < table->headItems.size(); ++c) {
            if (table->headItems.at(c)->title == QLatin1String("Work") && table->getRowByPos(0))
                return hoursIn(table->getRowByPos(0)->cells.at(c)->text);
        }
        return -1;
    }

    // The last column of Ann's added-up work in the usage grid on the day scale.
    double usageGrid()
    {
        // The grid is given a pointer to the table. Declared second, it is destroyed first and so
        // never outlives what it points to.
        ResourceTableView table;
        ResourceStatusView grid;
        table.setDocument(&doc);
        grid.setDocument(&doc);
        grid.setResourceTableView(&table);
        table.resize(400, 300);
        grid.resize(2000, 300);
        grid.setInfoItems({QStringLiteral("Add Up Work")});
        grid.usage().setZoomLevel(UnitDay);
        table.updateResourceTableView();
        // The grid's rows are matched to people through the table on the left: find the row whose
        // name cell says Ann, then look for its rowId in the grid. Without such a row the result
        // is -1.
        const ResourceTableRow *partner = nullptr;
        for (const TableRow *row : table.table()->rows) {
            const Cell *name = row->cells.value(ResourceTableView::ColName);
            if (name && name->text == QLatin1String("Ann"))
                partner = static_cast<const ResourceTableRow *>(row);
        }
        if (!partner)
            return -1;
        const QList<TableRow *> &rows = grid.table()->rows;
        for (int r = 0; r < rows.size(); ++r) {
            if (static_cast<const ResourceTableRow *>(rows.at(r))->rowId != partner->rowId)
                continue;
            // Empty cells give -1 and are passed over like zeros, so the last positive figure is
            // kept. Cells reading 8, 16, 20 and then nothing give 20, the total; a row with no
            // positive figure gives 0.
            double last = 0;
            for (int k = 1; k < grid.table()->headItems.size(); ++k) {
                const double value = hoursIn(grid.usage().cellAt(r, k).text);
                if (value > 0)
                    last = value;
            }
            return last;
        }
        return -1;
    }
};
} // namespace

class tst_WorkHours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameHoursEverywhere_data();
    void sameHoursEverywhere();
};

void tst_WorkHours::initTestCase()
{
    initLibrary();
    ResourceTableView::initNames();
}

void tst_WorkHours::sameHoursEverywhere_data()
{
    QTest::addColumn<double>("length");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("hours");
    // The hours are those at 100 % on the eight-hour day and five-day week: 2.5 d is 20 and 1 w is
    // 40. Each is multiplied by the units below, so 1 w at 200 % expects 80.
    const struct { const char *name; double length; int unit; double hours; } tasks[] = {
        {"4 h", 4, UnitHour, 4}, {"1 d", 1, UnitDay, 8}, {"2.5 d", 2.5, UnitDay, 20}, {"1 w", 1, UnitWeek, 40}};
    for (const auto &task : tasks) {
        for (double units : {0.5, 1.0, 2.0})
            QTest::newRow(qPrintable(QStringLiteral("%1 at %2 %").arg(QLatin1String(task.name)).arg(units * 100)))
                << task.length << task.unit << units << task.hours * units;
    }
}

void tst_WorkHours::sameHoursEverywhere()
{
    QFETCH(double, length);
    QFETCH(int, unit);
    QFETCH(double, units);
    QFETCH(double, hours);
    Plan plan(length, unsigned(unit), units);
    // The model's own figure is checked first. QCOMPARE leaves the function when it fails, so a
    // wrong model is reported as such and not as a fault of the first view.
    QCOMPARE(plan.task->workHours(&plan.doc), hours);
    QCOMPARE(plan.gridCell(), hours);
    QCOMPARE(plan.taskPage(), hours);
    QCOMPARE(plan.leafWorkReport(), hours);
    QCOMPARE(plan.usageGrid(), hours);
}

QTEST_MAIN(tst_WorkHours)
#include "tst_workhours.moc"
