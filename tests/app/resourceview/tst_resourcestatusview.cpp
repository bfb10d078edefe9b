/*
 * Drives the resource table and the usage grid together over one document and checks texts,
 * positions, pixels, selection, zoom and scrolling. Views owns the three objects and links the
 * grid to the table. A test adds resources and tasks, may choose the info items, then calls
 * rebuild, which sets the zoom level and rebuilds the table and through it the grid. A table row
 * has one grid sub-row per info item, tied to it by rowId. Rows and columns are looked up after
 * the last rebuild, and a first grab can cause one by delivering a pending resize.
 */
#include "cell.h"
#include "customtable.h"
#include "dataformat.h"
#include "headitem.h"
#include "majorheaditem.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcestatusview.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "testsupport.h"
#include "viewfixture.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace {
// 3 June 2024 is a Monday; the document's day is 8-12 and 13-17, Monday to Friday.
const QDate kMonday(2024, 6, 3);

// Lets QPainter lay the fill over the background in a single pixel, so a translucent fill gets the
// same blending and rounding as one painted in a view. A mix computed by hand could be off by one
// in a channel.
QColor blended(const QColor &fill, const QColor &background)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), fill);
    painter.end();
    return pixel.pixelColor(0, 0);
}

// The resource table and the usage grid side by side over one document, as the main window has them.
struct Views
{
    // Both views get the document before they are linked. The table keeps its size, while a test
    // can widen the grid to bring more period columns into the picture.
    explicit Views(int width = 300)
    {
        table.setDocument(&doc);
        grid.setDocument(&doc);
        grid.setResourceTableView(&table);
        table.resize(400, 300);
        grid.resize(width, 300);
    }
    // Numbers the resources from the current length of the sheet, so they get 1, 2, 3 in the order
    // of the calls. The charge per use is set afterwards on the returned entry.
    ResourceInfo *resource(const QString &name, double rate, double perUse)
    {
        ResourceInfo *info = ViewFixture::addResource(doc, name, doc.resourceInfoData->resourceInfoList.size() + 1, 0, rate);
        info->costPer = perUse;
        return info;
    }
    // The empty QTime makes the task start at midnight of its day. With an empty resource name the
    // task stays unassigned and units is not used.
    VLTaskInfo *task(const QString &name, const QDate &start, double days, const QString &resource, double units)
    {
        VLTaskInfo *t = addTask(doc, name, QDateTime(start, QTime()), days);
        if (!resource.isEmpty())
            ViewFixture::assign(doc, t, resource, units);
        return t;
    }
    // Thirty resources R0..R29, each on a two-day task Ti (and a one-day task Ui), on the day scale.
    void manyResources(bool twoTasksEach)
    {
        // With one info item this gives 60 sub-rows, or 90 with two tasks each. At 21 px a row
        // plus the 40 px header that is 1300 or 1930 px, far more than the 300 px view, so there
        // is something to scroll.
        for (int i = 0; i < 30; ++i) {
            const QString name = QStringLiteral("R%1").arg(i);
            resource(name, 10, 5);
            task(QStringLiteral("T%1").arg(i), kMonday, 2, name, 1.0);
            if (twoTasksEach)
                task(QStringLiteral("U%1").arg(i), kMonday, 1, name, 1.0);
        }
        rebuild(UnitDay);
    }
    // The level goes straight to the usage data before the tables are rebuilt, because the period
    // columns are laid out from it. Info items have to be chosen before this call too if the new
    // rows are to show them.
    void rebuild(int level = UnitDay)
    {
        grid.usage().setZoomLevel(level);
        // The table's rebuild brings the grid's with it.
        table.updateResourceTableView();
    }
    // Sub-row texts, columns 1 to count, of the item under the table row named name.
    QStringList texts(const QString &name, const QString &item, int count) const
    {
        // A grid sub-row carries the item's name and not the resource's, so the table row is found
        // by its name first and its rowId then leads to the sub-rows. The search does not stop at
        // a match: if two table rows share the name, the last one counts.
        const ResourceTableRow *partner = nullptr;
        for (const TableRow *row : table.table()->rows) {
            const auto *r = static_cast<const ResourceTableRow *>(row);
            const Cell *nameCell = r->cells.value(ResourceTableView::ColName);
            if (nameCell && nameCell->text == name)
                partner = r;
        }
        if (!partner)
            return {QStringLiteral("<no table row>")};
        const QList<TableRow *> &rows = grid.table()->rows;
        for (int r = 0; r < rows.size(); ++r) {
            const auto *sub = static_cast<const ResourceTableRow *>(rows.at(r));
            // One table row has several sub-rows with the same rowId, so the item name must match
            // as well.
            if (sub->rowId != partner->rowId || sub->name != item)
                continue;
            QStringList out;
            for (int k = 1; k <= count; ++k)
                out << (k < grid.table()->headItems.size() ? grid.usage().cellAt(r, k).text : QStringLiteral("<none>"));
            return out;
        }
        return {QStringLiteral("<no row>")};
    }
    QStringList labels() const
    {
        QStringList out;
        for (const HeadItem *head : grid.table()->headItems)
            out << head->title;
        return out;
    }
    // Writes a major header as its text and the index of the column it belongs to, such as
    // "2024@2".
    QStringList majors() const
    {
        QStringList out;
        for (const MajorHeadItem *major : grid.majorHeads())
            out << QStringLiteral("%1@%2").arg(major->text).arg(major->column);
        return out;
    }
    // The first column has no valid period and is skipped. Dates are compared without the time, so
    // on the hour scale this gives the first column of that day. Returns null when the day is
    // outside the range.
    const HeadItem *columnOf(const QDate &date) const
    {
        for (const HeadItem *head : grid.table()->headItems) {
            if (head->period.isValid() && head->period.date() == date)
                return head;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the grid goes before the table it was linked to, and
    // the document both views point to goes last. Changing the order of these three lines would
    // break that.
    VLDocument doc;
    ResourceTableView table;
    ResourceStatusView grid;
};
} // namespace

class tst_ResourceStatusView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsAndMajors_data();
    void labelsAndMajors();
    void hourColumnsOfAWorkingDay();
    void weekMajorWhereTheMonthBegins_data();
    void weekMajorWhereTheMonthBegins();
    void singleWeekColumnPutsMajorAtItsX();
    void handExampleTexts();
    void overAllocatedCellsPaintRed();
    void periodCellToolTips();
    void resourceTableRowsTakeSubRowHeights();
    void collapseInTableHidesSubRows();
    void nonWorkingColumnsShaded_data();
    void nonWorkingColumnsShaded();
    void frozenHeaderStaysWhenScrolled();
    void itemNamesFollowTheNameTable();
    void zoomStepsAndActionStates_data();
    void zoomStepsAndActionStates();
    void zoomOutBoxAtYearChangesNothing();
    void ctrlWheelZoomsAndKeepsBand();
    void plainWheelScrolls();
    void boxCollapsesRowsInBothViews();
    void clickSelectsInBothViews();
    void verticalScrollInStep();
    void collapsedRowsLeaveNoGapWhenScrolled_data();
    void collapsedRowsLeaveNoGapWhenScrolled();
    void hideColumnClosesTheGap();
    void infoMenuItemsInOrderOfChecking();
    void todayLineThroughTodaysColumn();
};

void tst_ResourceStatusView::initTestCase()
{
    ViewFixture::initNames();
    DataFormat::init();
    // Set after init so that these two formats stay in place. The first one, chosen by index 0,
    // gives major headers such as "Monday,June 03,2024". The English locale keeps day and month
    // names independent of the machine.
    DataFormat::s_dateFormats = QStringList({QStringLiteral("dddd,MMMM dd,yyyy"), QStringLiteral("MM/dd/yyyy")});
    DataFormat::s_deftDateFmt = 0;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    qRegisterMetaType<QList<unsigned int>>();
}

void tst_ResourceStatusView::labelsAndMajors_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("labels"); // the first four columns
    QTest::addColumn<QStringList>("majors");
    // At each of these levels the range begins one period before the task, so the task's own
    // period is column 2. The major header marks where a larger unit begins: years over quarters,
    // quarters over months, months over weeks and weeks over days. On the month scale, for
    // instance, July opens a quarter and so stands at column 3.
    QTest::newRow("year") << int(UnitYear)
                          << QStringList({"Information", "Sun,Jan 01,2023", "Mon,Jan 01,2024", "Wed,Jan 01,2025"})
                          << QStringList({"2023@1", "2024@2", "2025@3"});
    QTest::newRow("quarter") << int(UnitQuarter) << QStringList({"Information", "Q1", "Q2", "Q3"})
                             << QStringList({"Monday,January 01,2024@1"});
    QTest::newRow("month") << int(UnitMonth) << QStringList({"Information", "May-2024", "Jun-2024", "Jul-2024"})
                           << QStringList({"Monday,July 01,2024@3"});
    QTest::newRow("week") << int(UnitWeek)
                          << QStringList({"Information", "Mon,May 27,2024", "Mon,Jun 03,2024", "Mon,Jun 10,2024"})
                          << QStringList({"Saturday,June 01,2024@1"});
    QTest::newRow("day") << int(UnitDay)
                         << QStringList({"Information", "Sun,Jun 02,2024", "Mon,Jun 03,2024", "Tue,Jun 04,2024"})
                         << QStringList({"Mon,Jun 03,2024@2"});
}

void tst_ResourceStatusView::labelsAndMajors()
{
    QFETCH(int, level);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, majors);
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild(level);
    QCOMPARE(v.labels().mid(0, 4), labels);
    QCOMPARE(v.majors(), majors);
    // Columns of 100 px side by side from 0; the header spans them.
    const QList<HeadItem *> &heads = v.grid.table()->headItems;
    // The first column is as wide as the period columns, so column k starts at 100 times k and the
    // first period at 100.
    for (int k = 0; k < heads.size(); ++k)
        QCOMPARE(heads.at(k)->x, 100.0 * k);
    QCOMPARE(v.grid.table()->width, 100.0 * heads.size());
}

void tst_ResourceStatusView::hourColumnsOfAWorkingDay()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild(UnitHour);
    // Hours outside 8 to 17 have no column, but the lunch hour keeps one and leaves it empty. That
    // makes nine columns a day, so Tuesday's major header stands at column 1 + 9 = 10. Unlike the
    // coarser levels, no period is added before the task.
    const QStringList day = {"8:00", "9:00", "10:00", "11:00", "12:00", "13:00", "14:00", "15:00", "16:00"};
    QCOMPARE(v.labels(), QStringList({"Information"}) + day + day);
    QCOMPARE(v.majors(), QStringList({"Monday,June 03,2024@1", "Tuesday,June 04,2024@10"}));
    const QStringList work = {"1h", "1h", "1h", "1h", "", "1h", "1h", "1h", "1h"};
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Work"), 18), work + work);
}

void tst_ResourceStatusView::weekMajorWhereTheMonthBegins_data()
{
    QTest::addColumn<QDate>("taskStart");
    QTest::addColumn<QDate>("monthStart");
    QTest::addColumn<double>("fraction"); // of the week column, from its left edge
    // 1 May 2024 is a Wednesday, 1 July 2024 a Monday.
    QTest::newRow("Wednesday") << QDate(2024, 4, 29) << QDate(2024, 5, 1) << 2.0 / 7;
    QTest::newRow("Monday") << QDate(2024, 7, 1) << QDate(2024, 7, 1) << 0.0;
}

void tst_ResourceStatusView::weekMajorWhereTheMonthBegins()
{
    QFETCH(QDate, taskStart);
    QFETCH(QDate, monthStart);
    QFETCH(double, fraction);
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), taskStart, 2, QStringLiteral("R"), 1.0);
    v.rebuild(UnitWeek);
    // Goes back to the Monday of that week: for a Wednesday, day 3, it adds 1 - 3 = -2 days, and
    // for a Monday 0.
    const QDate monday = monthStart.addDays(1 - monthStart.dayOfWeek());
    const HeadItem *column = v.columnOf(monday);
    QVERIFY(column);
    const MajorHeadItem *major = v.grid.getMajorHeadItemBycolumn(column->columnIndex);
    QVERIFY(major);
    QCOMPARE(major->text, VLVersion::s_locale.toString(QDateTime(monthStart, QTime()), QStringLiteral("dddd,MMMM dd,yyyy")));
    // The distance is taken as a share of the column's width. The margin of 0.01 allows about one
    // pixel on a 100 px column.
    QVERIFY2(std::abs((major->x - column->x) / column->width - fraction) < 0.01, qPrintable(QString::number(major->x)));
}

void tst_ResourceStatusView::singleWeekColumnPutsMajorAtItsX()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild(UnitWeek);
    // One week column from the range start, holding the 1st of June.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(v.grid.usage().startSecs());
    QCOMPARE(start.date(), QDate(2024, 5, 27));
    // The range is narrowed by hand to one week, and initHeadItem then lays out the headers for
    // it. The 1st of June is a Saturday, 5/7 into the column, which would be about x = 171. With a
    // single column the header goes to the column's left edge at 100 instead.
    v.grid.usage().setStDateToFiDate(start, start.addDays(6));
    QCOMPARE(v.grid.usage().periodCount(), 1);
    v.grid.initHeadItem();
    QCOMPARE(v.majors(), QStringList({"Saturday,June 01,2024@1"}));
    QCOMPARE(v.grid.majorHeads().first()->x, 100.0);
}

void tst_ResourceStatusView::handExampleTexts()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.grid.setInfoItems({QStringLiteral("Work"), QStringLiteral("Cost"), QStringLiteral("Add Up Work"),
                         QStringLiteral("Add Up Cost"), QStringLiteral("Overallocation")});
    v.rebuild();
    // The columns are Sunday to Wednesday, 2 to 5 June. The task gives 8 h on Monday and on
    // Tuesday.
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Work"), 4), QStringList({"", "8h", "8h", ""}));
    // 8 h at $10 are $80, and the $5 per use falls on the first day alone. The running total is
    // therefore 85, then 165. It stays at 165 after the task ends, but is blank before it starts.
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Cost"), 4), QStringList({"", "$85", "$80", ""}));
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Add Up Cost"), 4), QStringList({"", "$85", "$165", "$165"}));
    QCOMPARE(v.texts(QStringLiteral("T"), QStringLiteral("Add Up Work"), 4), QStringList({"", "8h", "16h", "16h"}));
    // At 1.0 units the resource works its full 8 h and no more, so nothing is over.
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Overallocation"), 4), QStringList({"", "", "", ""}));
}

void tst_ResourceStatusView::overAllocatedCellsPaintRed()
{
    Views v(700);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.25);
    v.grid.setInfoItems({QStringLiteral("Overallocation")});
    v.rebuild();
    // 1.25 units on an 8 h day are 10 h, which is 2 h too many.
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Overallocation"), 4), QStringList({"", "2h", "2h", ""}));
    // Grabbing delivers the pending resize, which rebuilds the grid for its width.
    const QImage image = v.grid.viewport()->grab().toImage();
    // The column and row are looked up after the grab, since pointers from before it could belong
    // to the layout that the resize replaced.
    const HeadItem *monday = v.columnOf(kMonday);
    QVERIFY(monday);
    const TableRow *row = v.grid.table()->rows.first();
    const ResourceUsage::CellView cell = v.grid.usage().cellAt(0, monday->columnIndex);
    QCOMPARE(cell.text, QStringLiteral("2h"));
    QCOMPARE(cell.color, QColor(Qt::red));
    const qreal dpr = image.devicePixelRatio();
    bool red = false;
    bool other = false;
    // Looks at the cell's pixels for red text and for dark text. The top and bottom pixel rows are
    // left out because of the grid lines. Scene positions are multiplied by the device pixel
    // ratio, as the picture may have more pixels than the widget has points.
    for (int x = int(monday->x); x < int(monday->x + monday->width); ++x) {
        for (int y = int(row->top) + 1; y < int(row->top + row->height) - 1; ++y) {
            const QColor c = image.pixelColor(int(x * dpr), int(y * dpr));
            if (c.red() > 200 && c.green() < 90 && c.blue() < 90)
                red = true;
            else if (c.red() < 120 && c.green() < 120 && c.blue() < 120)
                other = true;
        }
    }
    QVERIFY(red);
    QVERIFY(!other);
    // The table's row of the resource turns red with it.
    const Cell *nameCell = v.table.table()->rows.first()->cells.at(ResourceTableView::ColName);
    QCOMPARE(nameCell->text, QStringLiteral("R"));
    QCOMPARE(nameCell->color, QColor(Qt::red));
}

// A period cell's tooltip is the text the grid paints there (in full); the first column, the
// header and the area below the rows give none from the period cells.
void tst_ResourceStatusView::periodCellToolTips()
{
    Views v(700);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.25);
    v.grid.setInfoItems({QStringLiteral("Work"), QStringLiteral("Overallocation")});
    v.rebuild();
    // Delivers the pending resize now, so that the columns and rows fetched next match what the
    // mouse positions are tested against.
    v.grid.viewport()->grab();
    const HeadItem *monday = v.columnOf(kMonday);
    QVERIFY(monday);
    const QList<TableRow *> &rows = v.grid.table()->rows;
    QVERIFY(rows.size() >= 2);
    // Rows 0 and 1 are R's Work and Overallocation. The text must not be empty either, or two
    // blank results would count as equal.
    for (int r = 0; r < 2; ++r) {
        const TableRow *row = rows.at(r);
        const QPointF middle(monday->x + monday->width / 2, row->top + row->height / 2);
        QCOMPARE(v.grid.periodTextAt(middle), v.grid.usage().cellAt(r, monday->columnIndex).text);
        QVERIFY(!v.grid.periodTextAt(middle).isEmpty());
    }
    QCOMPARE(v.grid.periodTextAt(QPointF(monday->x + 1, rows.at(1)->top + 1)), QStringLiteral("2h"));
    // The three misses in turn: y = 10 is in the header, x = 1 in the item-name column, and the
    // last point lies 50 px below the table.
    QCOMPARE(v.grid.periodTextAt(QPointF(monday->x + 1, 10)), QString());
    QCOMPARE(v.grid.periodTextAt(QPointF(1, rows.at(0)->top + 1)), QString());
    QCOMPARE(v.grid.periodTextAt(QPointF(monday->x + 1, v.grid.table()->height + 50)), QString());
    // The tooltip event shows it.
    const QPoint at = v.grid.mapFromScene(QPointF(monday->x + 2, rows.at(1)->top + 2));
    QHelpEvent help(QEvent::ToolTip, at, v.grid.viewport()->mapToGlobal(at));
    QVERIFY(QApplication::sendEvent(v.grid.viewport(), &help));
    // Waits for the tooltip, as it need not be up the moment the event returns. It is hidden again
    // at the end so that it does not stay for the next test.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("2h")));
    QToolTip::hideText();
}

void tst_ResourceStatusView::resourceTableRowsTakeSubRowHeights()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.task(QStringLiteral("Loose"), kMonday, 1, QString(), 0);
    v.grid.setInfoItems({QStringLiteral("Work"), QStringLiteral("Cost")});
    v.rebuild();
    const QList<TableRow *> &rows = v.table.table()->rows;
    QCOMPARE(rows.size(), 4); // Unallocated, Loose, R, T
    // Four table rows with two items each. A table row is as high as its two sub-rows, 2 x 21 = 42
    // px, and starts level with the first of them, which is grid row 2 x i. This is what keeps the
    // two views aligned.
    QCOMPARE(v.grid.table()->rows.size(), 8);
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i)->height, 42.0);
        QCOMPARE(rows.at(i)->top, v.grid.table()->rows.at(2 * i)->top);
    }
    QCOMPARE(v.table.table()->height, v.grid.table()->height);
    // The group of unassigned tasks shows nothing.
    QCOMPARE(v.texts(QStringLiteral("Unallocated"), QStringLiteral("Work"), 4), QStringList({"", "", "", ""}));
}

void tst_ResourceStatusView::collapseInTableHidesSubRows()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild();
    auto *resourceRow = static_cast<ResourceTableRow *>(v.table.table()->rows.first());
    // The 40 px header plus one 21 px sub-row each for R and T.
    QCOMPARE(v.grid.table()->height, 40.0 + 2 * 21);
    v.table.togglerUpdateHideOrShow(resourceRow);
    QCOMPARE(v.grid.table()->height, 40.0 + 21);
    // A hidden sub-row stays in the list with a top of -1, so the row indexes do not shift. Code
    // that goes through the rows must skip it by that mark or by its hideId.
    QCOMPARE(v.grid.table()->rows.at(1)->top, -1.0);
    v.table.togglerUpdateHideOrShow(resourceRow);
    QCOMPARE(v.grid.table()->rows.at(1)->top, 40.0 + 21);
}

void tst_ResourceStatusView::nonWorkingColumnsShaded_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("onePeriod");
    QTest::addColumn<QDateTime>("shaded");
    QTest::addColumn<QDateTime>("plain");
    QTest::newRow("day: Sunday") << int(UnitDay) << false << QDateTime(QDate(2024, 6, 2), QTime())
                                 << QDateTime(kMonday, QTime());
    QTest::newRow("day: exception") << int(UnitDay) << false << QDateTime(QDate(2024, 6, 4), QTime())
                                    << QDateTime(kMonday, QTime());
    // Replaces the two working periods with a single one from 9 to 17, to check that a day with
    // just one period is shaded by the same rule.
    QTest::newRow("day: one period") << int(UnitDay) << true << QDateTime(QDate(2024, 6, 2), QTime())
                                     << QDateTime(kMonday, QTime());
    QTest::newRow("hour: lunch") << int(UnitHour) << false << QDateTime(kMonday, QTime(12, 0))
                                 << QDateTime(kMonday, QTime(13, 0));
}

void tst_ResourceStatusView::nonWorkingColumnsShaded()
{
    QFETCH(int, level);
    QFETCH(bool, onePeriod);
    QFETCH(QDateTime, shaded);
    QFETCH(QDateTime, plain);
    Views v(2200);
    if (onePeriod) {
        // The list holds plain pointers, so the entries are deleted and the list cleared before
        // the new period goes in. Times are seconds from midnight.
        qDeleteAll(v.doc.dayTimeList);
        v.doc.dayTimeList.clear();
        v.doc.dayTimeList.append(new VLDayTime(9 * 3600, 17 * 3600));
    }
    // Tuesday 4 June is made a day off by an exception. It has to be in the calendar before the
    // rebuild, which decides what the grid shows.
    auto *holiday = new VLCalendar;
    holiday->startDate = QDate(2024, 6, 4);
    holiday->finishDate = QDate(2024, 6, 4);
    holiday->isException = true;
    holiday->isWork = false;
    v.doc.calendarList.append(holiday);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 3, QStringLiteral("R"), 1.0);
    v.rebuild(level);
    // Compares the full date and time, so on the hour scale it can tell 12:00 from 13:00. The
    // first column cannot match.
    auto columnAt = [&](const QDateTime &t) -> const HeadItem * {
        for (const HeadItem *head : v.grid.table()->headItems) {
            if (head->period == t)
                return head;
        }
        return nullptr;
    };
    const QImage image = v.grid.viewport()->grab().toImage();
    const HeadItem *dark = columnAt(shaded);
    const HeadItem *light = columnAt(plain);
    QVERIFY(dark);
    QVERIFY(light);
    const qreal dpr = image.devicePixelRatio();
    // Left in the first sub-row, clear of the centred text and the grid lines.
    const int y = int((40 + 4) * dpr);
    const QColor base = image.pixelColor(int((light->x + 5) * dpr), y);
    // The plain column gives the base colour at the same height, and the shaded one must be that
    // colour with the weekend colour laid over it. The check after it catches a weekend colour
    // that would leave no visible difference.
    QCOMPARE(image.pixelColor(int((dark->x + 5) * dpr), y), blended(v.doc.themeColor(VLDocument::WeekendColor), base));
    QVERIFY(base != image.pixelColor(int((dark->x + 5) * dpr), y));
}

void tst_ResourceStatusView::frozenHeaderStaysWhenScrolled()
{
    Views v(400);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 20, QStringLiteral("R"), 1.0);
    v.rebuild();
    v.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.grid));
    // Twenty days at 100 px are far wider than the 400 px window. Without this range the scroll
    // below would be cut short.
    QVERIFY(v.grid.horizontalScrollBar()->maximum() > 300);
    const QImage before = v.grid.viewport()->grab().toImage();
    v.grid.horizontalScrollBar()->setValue(300);
    const QImage after = v.grid.viewport()->grab().toImage();
    const qreal dpr = after.devicePixelRatio();
    // Both areas lie in the lower half of the 40 px header, where the column titles are. A scroll
    // by 300 px is exactly three columns, so the grid lines fall on the same places and the
    // difference in the second area comes from the labels.
    const QRect frozen(0, int(20 * dpr), int(100 * dpr), int(20 * dpr));
    const QRect periods(int(100 * dpr), int(20 * dpr), int(200 * dpr), int(20 * dpr));
    // The "Information" header is the same picture at the left edge; the period labels moved.
    QCOMPARE(after.copy(frozen), before.copy(frozen));
    QVERIFY(after.copy(periods) != before.copy(periods));
}

void tst_ResourceStatusView::itemNamesFollowTheNameTable()
{
    // The name table is static and shared by all tests, so it is saved here and put back at the
    // end. It is changed before Views is created, because the grid takes its default item, Work,
    // from it.
    const QMap<int, QString> saved = ResourceStatusView::s_rightResViewNames;
    ResourceStatusView::s_rightResViewNames[ResourceUsage::ItemWork] = QStringLiteral("Arbeit");
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild();
    QCOMPARE(v.grid.infoItems(), QStringList({"Arbeit"}));
    QCOMPARE(v.texts(QStringLiteral("R"), QStringLiteral("Arbeit"), 4), QStringList({"", "8h", "8h", ""}));
    ResourceStatusView::s_rightResViewNames = saved;
}

void tst_ResourceStatusView::zoomStepsAndActionStates_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("canIn");
    QTest::addColumn<bool>("canOut");
    QTest::newRow("hour") << int(UnitHour) << false << true;
    QTest::newRow("year") << int(UnitYear) << true << false;
    QTest::newRow("week") << int(UnitWeek) << true << true;
}

void tst_ResourceStatusView::zoomStepsAndActionStates()
{
    QFETCH(int, level);
    QFETCH(bool, canIn);
    QFETCH(bool, canOut);
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild(level);
    // The signal carries two flags, first whether zooming in is possible and then whether zooming
    // out is.
    QSignalSpy spy(&v.grid, &ResourceStatusView::zoomActionsChanged);
    v.grid.updateActZoom();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toBool(), canIn);
    QCOMPARE(spy.last().at(1).toBool(), canOut);
    // A step past either end changes nothing; any other step moves one level.
    v.grid.zoomOutOrIn(UnitHour);
    // The argument of zoomOutOrIn gives a direction, not a target: UnitHour goes one level finer
    // and UnitYear one coarser. From the week scale the first gives days, not hours. Finer levels
    // have higher numbers, hence level + 1. The level is set back before the other direction is
    // tried.
    QCOMPARE(v.grid.zoomLevel(), canIn ? level + 1 : level);
    v.grid.setZoomLevel(level);
    v.grid.zoomOutOrIn(UnitYear);
    QCOMPARE(v.grid.zoomLevel(), canOut ? level - 1 : level);
}

void tst_ResourceStatusView::zoomOutBoxAtYearChangesNothing()
{
    Views v(500);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.grid));
    v.rebuild(UnitYear);
    v.grid.viewport()->grab();
    QSignalSpy spy(&v.grid, &ResourceStatusView::zoomActionsChanged);
    const QRect box = v.grid.reducedRect();
    QVERIFY(box.isValid());
    QTest::mouseClick(v.grid.viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(v.grid.zoomLevel(), int(UnitYear));
    // A click on the box at the coarsest level keeps the level but still reports the state of the
    // zoom actions once.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(1).toBool(), false);
    // The position of the other box is asked for after the first click, so it fits the layout as
    // it is then.
    QTest::mouseClick(v.grid.viewport(), Qt::LeftButton, {}, v.grid.addRect().center());
    QCOMPARE(v.grid.zoomLevel(), int(UnitQuarter));
}

void tst_ResourceStatusView::ctrlWheelZoomsAndKeepsBand()
{
    Views v(500);
    v.resource(QStringLiteral("R"), 10, 5);
    v.resource(QStringLiteral("S"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.task(QStringLiteral("U"), kMonday, 2, QStringLiteral("S"), 1.0);
    v.rebuild(UnitDay);
    // The third sub-row: S's resource row.
    const TableRow *third = v.grid.table()->rows.at(2);
    QTest::mouseClick(v.grid.viewport(), Qt::LeftButton, {}, QPoint(150, int(third->top + 5)));
    QVERIFY(v.grid.selectStatusRow());
    // The id is kept and not the row pointer, because a change of zoom rebuilds the grid. The
    // selection is found again by this id.
    const unsigned int rowId = v.grid.selectStatusRow()->rowId;
    QVERIFY(v.table.activeRow());
    QCOMPARE(v.table.activeRow()->rowId, rowId);
    const QPoint pos(150, int(third->top + 5));
    // An angle of 120 is one notch of a usual wheel. With Ctrl held, turning it down goes to the
    // coarser level, here from days to weeks, and turning it up comes back.
    QWheelEvent down(pos, v.grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.grid.viewport(), &down);
    QCOMPARE(v.grid.zoomLevel(), int(UnitWeek));
    QVERIFY(v.grid.selectStatusRow());
    QCOMPARE(v.grid.selectStatusRow()->rowId, rowId);
    QWheelEvent up(pos, v.grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.grid.viewport(), &up);
    QCOMPARE(v.grid.zoomLevel(), int(UnitDay));
    QCOMPARE(v.grid.selectStatusRow()->rowId, rowId);
}

void tst_ResourceStatusView::plainWheelScrolls()
{
    Views v(300);
    v.manyResources(false);
    v.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.grid));
    QCOMPARE(v.grid.verticalScrollBar()->value(), 0);
    const QPoint pos(150, 150);
    QWheelEvent down(pos, v.grid.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(v.grid.viewport(), &down);
    // Without Ctrl the same notch scrolls and leaves the zoom level alone.
    QVERIFY(v.grid.verticalScrollBar()->value() > 0);
    QCOMPARE(v.grid.zoomLevel(), int(UnitDay));
    // The table follows.
    QCOMPARE(v.table.verticalScrollBar()->value(), v.grid.verticalScrollBar()->value());
}

void tst_ResourceStatusView::boxCollapsesRowsInBothViews()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild();
    auto *resourceRow = static_cast<ResourceTableRow *>(v.table.table()->rows.first());
    auto *taskRow = static_cast<ResourceTableRow *>(v.table.table()->rows.at(1));
    const HeadItem *name = v.table.table()->getHeadItemByName(ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColName));
    QVERIFY(name);
    // The box sits 4 px into the Name cell, centred on the row.
    const QPoint box(int(name->x + 4 + 6), int(resourceRow->top + resourceRow->height / 2));
    QTest::mouseClick(v.table.viewport(), Qt::LeftButton, {}, v.table.mapFromScene(box));
    QVERIFY(resourceRow->collapsed);
    // A non-zero hideId marks a row as hidden, and it is 0 again once the group is opened. The row
    // objects survive the toggle, which is why these pointers can be used to the end of the test.
    QVERIFY(taskRow->hideId != 0);
    QCOMPARE(v.grid.table()->rows.at(1)->top, -1.0);
    QCOMPARE(v.grid.table()->height, 40.0 + 21);
    // Outside the box the click only selects.
    QTest::mouseClick(v.table.viewport(), Qt::LeftButton, {}, v.table.mapFromScene(QPoint(int(name->x + 80), box.y())));
    QVERIFY(resourceRow->collapsed);
    QTest::mouseClick(v.table.viewport(), Qt::LeftButton, {}, v.table.mapFromScene(box));
    QVERIFY(!resourceRow->collapsed);
    QCOMPARE(taskRow->hideId, 0u);
    QCOMPARE(v.grid.table()->rows.at(1)->top, 40.0 + 21);
}

void tst_ResourceStatusView::clickSelectsInBothViews()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.grid.setInfoItems({QStringLiteral("Work"), QStringLiteral("Cost")});
    v.rebuild();
    auto *taskRow = static_cast<ResourceTableRow *>(v.table.table()->rows.at(1));
    QTest::mouseClick(v.table.viewport(), Qt::LeftButton, {},
                      v.table.mapFromScene(QPoint(200, int(taskRow->top + taskRow->height / 2))));
    QCOMPARE(v.table.activeRow(), taskRow);
    // After a click in the table the grid's selection is the table's own row, so there is no
    // separate group to frame. After a click in the grid the two differ: the sub-row is selected
    // and the table row is its group.
    QCOMPARE(v.grid.selectStatusRow(), taskRow);
    QVERIFY(!v.grid.selectGroupRow());
    // A click on the grid's second sub-row of the task frames the task's group.
    const TableRow *cost = v.grid.table()->rows.at(3);
    QTest::mouseClick(v.grid.viewport(), Qt::LeftButton, {}, QPoint(150, int(cost->top + 5)));
    QCOMPARE(v.grid.selectStatusRow(), cost);
    QCOMPARE(v.grid.selectGroupRow(), taskRow);
    QCOMPARE(v.table.activeRow(), taskRow);
}

void tst_ResourceStatusView::verticalScrollInStep()
{
    Views v(300);
    v.manyResources(false);
    // The table never shows a vertical bar of its own, but its hidden bar still holds the
    // position. The link works both ways, so each view is moved once and the other one read.
    QCOMPARE(v.table.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    v.grid.verticalScrollBar()->setValue(200);
    QCOMPARE(v.table.verticalScrollBar()->value(), 200);
    v.table.verticalScrollBar()->setValue(120);
    QCOMPARE(v.grid.verticalScrollBar()->value(), 120);
}

void tst_ResourceStatusView::collapsedRowsLeaveNoGapWhenScrolled_data()
{
    QTest::addColumn<QList<int>>("collapsed");
    QTest::addColumn<int>("scroll");
    const QList<int> top{0, 1, 2, 3, 4};
    // Leaves out group 14, so an open group lies between collapsed ones.
    const QList<int> middle{12, 13, 15, 16};
    const QList<int> end{25, 26, 27, 28, 29};
    QList<int> all;
    for (int i = 0; i < 30; ++i)
        all.append(i);
    // The larger values go past the end when many groups are closed. With all 30 collapsed, the
    // content is 40 + 30 x 21 = 670 px high, so the test limits the scroll to the bar's maximum.
    for (int scroll : {0, 200, 400, 900}) {
        QTest::addRow("top, scrolled %d", scroll) << top << scroll;
        QTest::addRow("middle, scrolled %d", scroll) << middle << scroll;
        QTest::addRow("end, scrolled %d", scroll) << end << scroll;
        QTest::addRow("all, scrolled %d", scroll) << all << scroll;
    }
}

// Hidden sub-rows keep a top of -1; every shown row on view is still painted where it lies.
void tst_ResourceStatusView::collapsedRowsLeaveNoGapWhenScrolled()
{
    QFETCH(QList<int>, collapsed);
    QFETCH(int, scroll);
    Views v(300);
    v.manyResources(true);
    QList<ResourceTableRow *> groups;
    for (TableRow *row : v.table.table()->rows) {
        auto *r = static_cast<ResourceTableRow *>(row);
        // Keeps the top-level rows that have children, which are the thirty resources. They are
        // collected before the first toggle, so the indexes in the data refer to the full list.
        if (r->parentRowId == 0 && !r->childRowIds.isEmpty())
            groups.append(r);
    }
    QCOMPARE(groups.size(), 30);
    for (int i : collapsed)
        v.table.togglerUpdateHideOrShow(groups.at(i));
    v.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v.grid));
    v.grid.verticalScrollBar()->setValue(qMin(scroll, v.grid.verticalScrollBar()->maximum()));
    const QImage image = v.grid.viewport()->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const int height = v.grid.viewport()->height();
    int checked = 0;
    for (const TableRow *row : v.grid.table()->rows) {
        if (static_cast<const ResourceTableRow *>(row)->hideId != 0)
            continue;
        const int y = v.grid.mapFromScene(QPointF(0, row->top + row->height / 2)).y();
        // Leaves out rows whose middle lies under the frozen header or at the very bottom edge,
        // where the pixel would belong to something else.
        if (y <= 45 || y >= height - 2)
            continue;
        // The item-name column's light fill, left of the centred name.
        QCOMPARE(image.pixelColor(int(3 * dpr), int(y * dpr)), QColor(250, 250, 250));
        ++checked;
    }
    // Makes sure that enough rows were really compared. About a dozen rows of 21 px fit below the
    // header, so a nearly blank view cannot pass.
    QVERIFY(checked > 5);
}

void tst_ResourceStatusView::hideColumnClosesTheGap()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild();
    CustomTable *t = v.table.table();
    HeadItem *start = t->getHeadItemByName(ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColStart));
    HeadItem *finish = t->getHeadItemByName(ResourceTableView::s_leftResViewNames.value(ResourceTableView::ColFinish));
    QVERIFY(start && finish);
    const double startX = start->x;
    const double width = t->width;
    const int finishPos = t->headItems.indexOf(finish);
    bool hideEnabled = false;
    // Stands in for showing the menu, which would wait for the user. It notes whether the action
    // is enabled and triggers it at once. The lambda refers to local variables, so it must not be
    // called after this test ends.
    v.table.setMenuRunner([&](QMenu *, const QPoint &) {
        hideEnabled = v.table.hideColumnAction()->isEnabled();
        v.table.hideColumnAction()->trigger();
    });
    QTest::mouseClick(v.table.viewport(), Qt::RightButton, {}, v.table.mapFromScene(QPoint(int(startX + 10), 20)));
    QVERIFY(hideEnabled);
    QVERIFY(start->hidden);
    // The next column moves to where the hidden one began, and the table shrinks by that width.
    // The hidden header stays in the list, so finishPos, taken before, still points to Finish and
    // its cells.
    QCOMPARE(finish->x, startX);
    QCOMPARE(t->width, width - start->width);
    QCOMPARE(t->rows.first()->cells.at(finishPos)->x, startX);
    // Past the table's right end there is nothing to hide.
    QTest::mouseClick(v.table.viewport(), Qt::RightButton, {}, QPoint(v.table.viewport()->width() - 2, 20));
    // Checked just when the table is narrower than the view. Otherwise the click would land on a
    // column that can be hidden.
    if (t->width < v.table.viewport()->width() - 2)
        QVERIFY(!hideEnabled);
}

void tst_ResourceStatusView::infoMenuItemsInOrderOfChecking()
{
    Views v;
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 2, QStringLiteral("R"), 1.0);
    v.rebuild();
    QAction *work = nullptr;
    QAction *cost = nullptr;
    for (QAction *a : v.grid.infoMenu()->actions()) {
        if (a->text() == QLatin1String("Work"))
            work = a;
        else if (a->text() == QLatin1String("Cost"))
            cost = a;
    }
    QVERIFY(work && cost && work->isChecked());
    // Setting the check mark from code does not send the triggered signal, so the slot is called
    // by hand after each change. With the last item unchecked the grid has no rows at all.
    work->setChecked(false);
    v.grid.informatSlot(work);
    QVERIFY(v.grid.table()->rows.isEmpty());
    cost->setChecked(true);
    v.grid.informatSlot(cost);
    work->setChecked(true);
    v.grid.informatSlot(work);
    // Cost was checked before Work and so comes first, whatever their places in the menu. Two
    // table rows with two items each make four sub-rows.
    QCOMPARE(v.grid.infoItems(), QStringList({QStringLiteral("Cost"), QStringLiteral("Work")}));
    QCOMPARE(v.grid.table()->rows.size(), 4);
}

void tst_ResourceStatusView::todayLineThroughTodaysColumn()
{
    Views v(700);
    v.resource(QStringLiteral("R"), 10, 5);
    v.task(QStringLiteral("T"), kMonday, 5, QStringLiteral("R"), 1.0);
    v.doc.fixedNowSecs = unsigned(QDateTime(kMonday.addDays(2), QTime(10, 0)).toSecsSinceEpoch());
    v.rebuild();
    const HeadItem *wednesday = v.columnOf(kMonday.addDays(2));
    QVERIFY(wednesday);
    // The result is the left edge of today's column less one column width. With Wednesday at x =
    // 400 it is 300, and adding 150 below gives 450, the middle of the column, where the line is
    // drawn.
    QCOMPARE(v.grid.selected(true, false), wednesday->x - wednesday->width);
    v.grid.showToDayLine();
    QVERIFY(v.grid.todayLineShown());
    const QImage image = v.grid.viewport()->grab().toImage();
    const int x = v.grid.mapFromScene(QPointF(v.grid.selected(true, false) + 150, 0)).x();
    // At y = 150 the point is below both sub-rows, which end at 40 + 2 x 21 = 82, so the red can
    // only come from the line and not from a text.
    const QColor c = image.pixelColor(int(x * image.devicePixelRatio()), int(150 * image.devicePixelRatio()));
    QCOMPARE(c, QColor(Qt::red));
    // Today outside the range: no column, no line.
    v.doc.fixedNowSecs = unsigned(QDateTime(QDate(2030, 1, 1), QTime(10, 0)).toSecsSinceEpoch());
    // The position is worked out from the document's current time at each call, so the new date
    // counts without a rebuild. The value -1 means that today has no column.
    QCOMPARE(v.grid.selected(true, false), -1.0);
}

QTEST_MAIN(tst_ResourceStatusView)
#include "tst_resourcestatusview.moc"
