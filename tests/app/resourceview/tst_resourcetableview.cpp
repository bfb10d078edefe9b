/*
 * Checks the resource table widget from its column heads and cell texts through to painted pixels
 * and mouse clicks. Most tests fill a document from the shared fixture, hand it to a view with
 * setDocument() and then call updateResourceTableView(), which builds the rows the checks read.
 * Rows are addressed by position, top to bottom, so the fixture's order of resources and tasks
 * underlies nearly every expected value. Painting is checked by grabbing the viewport, or by
 * drawing onto an image, and comparing single pixels.
 */
#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "testsupport.h"
#include "viewfixture.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

using namespace TestSupport;

namespace {
// What a translucent fill leaves on a background, as the raster painter blends it.
QColor blended(const QColor &fill, const QColor &background)
{
    // The image has no alpha channel, so the result is an opaque colour rounded to 8 bits just as
    // in a grabbed viewport, and the two can be compared exactly.
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(background);
    QPainter painter(&pixel);
    painter.fillRect(QRect(0, 0, 1, 1), fill);
    painter.end();
    return pixel.pixelColor(0, 0);
}
// The fixture's plan in an 800 x 400 resource table, built.
struct SheetView
{
    // The document must be filled before the update, since the rows are built from what it holds
    // at that moment.
    SheetView()
    {
        ViewFixture::build(doc);
        view.resize(800, 400);
        view.setDocument(&doc);
        view.updateResourceTableView();
    }
    // Declared ahead of the view so that it is destroyed after it; the view is given a pointer to
    // this document.
    VLDocument doc;
    ResourceTableView view;
};
} // namespace

// Qt Test runs the private slots in the order declared, initTestCase() first, and cellTexts() once
// for each row that cellTexts_data() adds. Each test makes its own document and view, so no rows
// or selection carry over.
class tst_ResourceTableView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnHeads();
    void cellTexts_data();
    void cellTexts();
    void membership();
    void emptyDocumentGivesHeaderOnly();
    void resourceWithoutTasks();
    void collapseHidesAndRebuildExpands();
    void expandBoxToggles();
    void clickSelectsAndClears();
    void hiddenColumnsArePaintedNowhere();
    void printFormPaintsRowsBelowView();
    void importedFileBuildsAndPaints();
    void switchingDocumentsDropsRows();

private:
    // The rows as "name" (task rows indented by two blanks), top to bottom, shown ones only.
    static QStringList outline(const ResourceTableView &view);
    static QString cellText(const ResourceTableView &view, int row, int key);
    static void showAllColumns(ResourceTableView &view);
};

void tst_ResourceTableView::initTestCase()
{
    ViewFixture::initNames();
    // QSignalSpy keeps signal arguments as variants, so the id list that rowsHidden carries has to
    // be a registered type before a spy can record it.
    qRegisterMetaType<QList<unsigned int>>();
}

// Rows hidden by a collapsed group stay in the table with a nonzero hideId, so they are skipped
// here rather than being absent. A nonzero parentRowId marks a task row.
QStringList tst_ResourceTableView::outline(const ResourceTableView &view)
{
    QStringList names;
    for (const TableRow *row : view.table()->rows) {
        const auto *r = static_cast<const ResourceTableRow *>(row);
        if (r->hideId != 0)
            continue;
        // value() yields null if the row has too few cells, and the name then comes out empty
        // instead of the index failing an assertion.
        const QString name = r->cells.value(ResourceTableView::ColName) ? r->cells.at(ResourceTableView::ColName)->text
                                                                        : QString();
        names.append(r->parentRowId ? QStringLiteral("  ") + name : name);
    }
    return names;
}

// Finds the column by its title, not by using the key as an index. Cells stand in the same order
// as the heads, so the position of the matching head is also that of the cell.
QString tst_ResourceTableView::cellText(const ResourceTableView &view, int row, int key)
{
    const TableRow *tableRow = view.table()->getRowByPos(row);
    const QString title = ResourceTableView::s_leftResViewNames.value(key);
    for (int c = 0; tableRow && c < view.table()->headItems.size(); ++c) {
        if (view.table()->headItems.at(c)->title == title)
            return tableRow->cells.at(c)->text;
    }
    return QStringLiteral("<none>");
}

// Hidden heads have places too, but x is recomputed for the whole row of heads so that they follow
// one another without gaps, each starting where the previous one ends.
void tst_ResourceTableView::showAllColumns(ResourceTableView &view)
{
    double x = 0;
    for (HeadItem *head : view.table()->headItems) {
        head->hidden = false;
        head->x = x;
        x += head->width;
    }
}

// The heads exist as soon as the view is constructed, before any document is set.
void tst_ResourceTableView::columnHeads()
{
    ResourceTableView view;
    const QList<HeadItem *> &heads = view.table()->headItems;
    QCOMPARE(heads.size(), 20);
    QStringList titles;
    QList<double> xs;
    for (const HeadItem *head : heads) {
        titles.append(head->title);
        xs.append(head->x);
    }
    QCOMPARE(titles.mid(0, 6), QStringList({"ID", "Name", "Start", "Finish", "Work", "Cost"}));
    QCOMPARE(titles.mid(11), QStringList({"Max Units", "Unit", "Type", "Standard Rate", "Overtime Rate", "Cost Per",
                                          "Group", "E-Mail", "Notes"}));
    // Each start is the sum of the widths before it: 30 for ID, 160 for Name, 120 each for Start
    // and Finish, 100 each for Work and Cost. The first hidden column still gets a place, at 630.
    QCOMPARE(xs.mid(0, 7), (QList<double>{0, 30, 190, 310, 430, 530, 630}));
    QVERIFY(!heads.at(5)->hidden);
    QVERIFY(heads.at(6)->hidden);
    QCOMPARE(heads.at(19)->columnIndex, 19);
}

void tst_ResourceTableView::cellTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    // Rows of the fixture: 0 Unallocated, 1 Review <b>, 2 Anna, 3 Design, 4 Ship, 5 Idle,
    // 6 Bolt, 7 Design (under Bolt).
    const auto add = [](int row, int key, const char *text) {
        // The row position and column title form the data tag, so a failure names the cell at
        // fault.
        QTest::addRow("row %d %s", row, qPrintable(ResourceTableView::s_leftResViewNames.value(key)))
            << row << key << QString(text);
    };
    using V = ResourceTableView;
    // The "Unallocated" group and its task.
    add(0, V::ColId, "");
    add(0, V::ColName, "Unallocated");
    // The group takes its dates from its task, yet its work and cost stay at zero because no
    // resource is assigned.
    add(0, V::ColStart, "06/05/2024 08:00");
    add(0, V::ColFinish, "06/05/2024 17:00");
    add(0, V::ColWork, "0h");
    add(0, V::ColCost, "$0");
    add(0, V::ColProgress, "0%");
    // Group rows fill Max Units and leave Unit empty; task rows do the reverse, as row 1 shows.
    add(0, V::ColMaxUnits, "100%");
    add(0, V::ColUnit, "");
    add(1, V::ColName, "Review <b>");
    add(1, V::ColRemainingWork, "0h");
    add(1, V::ColActualCost, "$0");
    add(1, V::ColMaxUnits, "");
    add(1, V::ColUnit, "100%");
    // Anna: 16 h on Design at 25 %, 4 h on Ship, done.
    add(2, V::ColId, "1");
    add(2, V::ColName, "Anna");
    add(2, V::ColStart, "06/03/2024 08:00");
    add(2, V::ColFinish, "06/06/2024 17:00");
    // Group figures are sums over the tasks: 16 h + 4 h of work, $410 + $105 of cost, 4 h + 4 h of
    // actual work.
    add(2, V::ColWork, "20h");
    add(2, V::ColCost, "$515");
    add(2, V::ColActualWork, "8h");
    add(2, V::ColActualCost, "$215");
    add(2, V::ColRemainingWork, "12h");
    add(2, V::ColRemainingCost, "$300");
    // Progress is weighted by work, 8 h of 20 h, and is not the mean of the two tasks' 25 % and
    // 100 %.
    add(2, V::ColProgress, "40%");
    add(2, V::ColMaxUnits, "100%");
    add(2, V::ColUnit, "");
    add(2, V::ColType, "Work");
    add(2, V::ColStandardRate, "$25/h");
    add(2, V::ColOvertimeRate, "$40/h");
    add(2, V::ColCostPer, "$10");
    add(2, V::ColGroup, "Build");
    add(2, V::ColEmail, "anna@example.org");
    add(2, V::ColNotes, "lead");
    add(3, V::ColId, "");
    add(3, V::ColName, "Design");
    add(3, V::ColStart, "06/03/2024 08:00");
    add(3, V::ColFinish, "06/04/2024 17:00");
    add(3, V::ColWork, "16h");
    // 16 h at $25 plus the $10 cost per use. The use charge falls wholly on the actual side: 4 h
    // at $25 plus $10 is $110, leaving 12 h at $25, or $300.
    add(3, V::ColCost, "$410");
    add(3, V::ColActualWork, "4h");
    add(3, V::ColActualCost, "$110");
    add(3, V::ColRemainingWork, "12h");
    add(3, V::ColRemainingCost, "$300");
    add(3, V::ColProgress, "25%");
    add(3, V::ColMaxUnits, "");
    add(3, V::ColUnit, "100%");
    add(3, V::ColType, "");
    add(3, V::ColStandardRate, "");
    add(3, V::ColOvertimeRate, "");
    add(3, V::ColCostPer, "");
    add(3, V::ColGroup, "");
    add(3, V::ColEmail, "");
    add(3, V::ColNotes, "");
    add(4, V::ColWork, "4h");
    // At 50 % units only half the use charge applies: 4 h at $25 plus $5.
    add(4, V::ColActualCost, "$105");
    add(4, V::ColRemainingCost, "$0");
    add(4, V::ColUnit, "50%");
    // Idle: a work resource with no tasks, after the other work resource.
    add(5, V::ColName, "Idle");
    add(5, V::ColStart, "");
    add(5, V::ColFinish, "");
    add(5, V::ColWork, "0h");
    add(5, V::ColProgress, "0%");
    add(5, V::ColMaxUnits, "50%");
    // An unset rate on a work resource still shows as a zero rate, not as an empty cell.
    add(5, V::ColOvertimeRate, "$0/h");
    // Bolt: a material resource, after every work resource; 3 units on Design.
    add(6, V::ColName, "Bolt");
    // Material quantities carry no "h" suffix and may be fractional: 25 % of 3 is 0.75, leaving
    // 2.25.
    add(6, V::ColWork, "3");
    add(6, V::ColActualWork, "0.75");
    add(6, V::ColRemainingWork, "2.25");
    // 0.75 at $2 is $1.5, and the other $5 is a charge that does not grow with progress; the
    // remaining 2.25 at $2 gives the $4.5 below.
    add(6, V::ColActualCost, "$6.5");
    add(6, V::ColRemainingCost, "$4.5");
    add(6, V::ColProgress, "25%");
    add(6, V::ColMaxUnits, "");
    add(6, V::ColType, "Material");
    add(6, V::ColStandardRate, "$2/h");
    add(7, V::ColName, "Design");
    add(7, V::ColWork, "3");
    add(7, V::ColCost, "$11");
    add(7, V::ColActualCost, "$6.5");
    // Units of a material are a plain quantity where a work resource shows a percentage.
    add(7, V::ColUnit, "3");
}

void tst_ResourceTableView::cellTexts()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, text);
    VLDocument doc;
    ViewFixture::build(doc);
    ResourceTableView view;
    view.setDocument(&doc);
    view.updateResourceTableView();
    QCOMPARE(cellText(view, row, key), text);
}

void tst_ResourceTableView::membership()
{
    VLDocument doc;
    ViewFixture::build(doc);
    // A summary with an assignment of its own is listed under that resource.
    VLTaskInfo *build = doc.getTaskInfoByID(1);
    ViewFixture::assign(doc, build, QStringLiteral("Idle"), 1.0);
    ResourceTableView view;
    view.setDocument(&doc);
    view.updateResourceTableView();
    QCOMPARE(outline(view), QStringList({"Unallocated", "  Review <b>", "Anna", "  Design", "  Ship", "Idle",
                                         "  Build", "Bolt", "  Design"}));
    // Parent and child ids tie the groups together, child ids in descending order.
    const auto *anna = static_cast<const ResourceTableRow *>(view.table()->rows.at(2));
    const auto *design = static_cast<const ResourceTableRow *>(view.table()->rows.at(3));
    const auto *ship = static_cast<const ResourceTableRow *>(view.table()->rows.at(4));
    // Ship's row is made after Design's and has the higher id, so it comes first here although it
    // is shown second.
    QCOMPARE(anna->childRowIds, (QList<unsigned int>{ship->rowId, design->rowId}));
    QCOMPARE(design->parentRowId, anna->rowId);
    // itemId holds the task's id, and is 0 on a group row. Design is listed under two resources
    // with the same itemId, so only rowId identifies a single row.
    QCOMPARE(design->itemId, 2u);
    QCOMPARE(anna->itemId, 0u);
    QCOMPARE(view.getTableRowByID(design->rowId), design);
    QVERIFY(!view.getTableRowByID(99999));
    // Rows are laid out one under the other: 23 px for the unallocated group, 21 px for the rest.
    QCOMPARE(view.table()->rows.at(1)->top, 63.0);
    QCOMPARE(anna->top, 86.0);
    QCOMPARE(design->top, 107.0);
    // The 40 is the header; two rows belong to the unallocated group and the remaining seven
    // include the added Build row.
    QCOMPARE(view.table()->height, 40.0 + 2 * 23 + 7 * 21);
    // Only the six shown columns count towards the width.
    QCOMPARE(view.table()->width, 30.0 + 160 + 120 + 120 + 100 + 100);
}

void tst_ResourceTableView::emptyDocumentGivesHeaderOnly()
{
    VLDocument doc;
    ResourceTableView view;
    view.setDocument(&doc);
    // Attached after setDocument() so that the count covers the update alone.
    QSignalSpy rebuilt(&view, &ResourceTableView::tableRebuilt);
    view.updateResourceTableView();
    QCOMPARE(rebuilt.count(), 1);
    QVERIFY(view.table()->rows.isEmpty());
    QCOMPARE(view.table()->height, 40.0);
    QVERIFY(!view.viewport()->grab().isNull());

    // Without a document nothing is built and nothing is announced.
    ResourceTableView detached;
    detached.updateResourceTableView();
    QVERIFY(detached.table()->rows.isEmpty());
}

void tst_ResourceTableView::resourceWithoutTasks()
{
    VLDocument doc;
    ViewFixture::addResource(doc, QStringLiteral("Crane"), 4, 3, 0);
    ViewFixture::addResource(doc, QStringLiteral("Ed"), 5, 0, 0);
    ResourceTableView view;
    view.setDocument(&doc);
    view.updateResourceTableView();
    // Ed comes first though added second, since work resources precede the others. No Unallocated
    // group appears, as there are no tasks.
    QCOMPARE(outline(view), QStringList({"Ed", "Crane"}));
    QCOMPARE(cellText(view, 0, ResourceTableView::ColWork), QStringLiteral("0h"));
    QCOMPARE(cellText(view, 1, ResourceTableView::ColWork), QStringLiteral("0"));
    QCOMPARE(cellText(view, 1, ResourceTableView::ColStart), QString());
    QCOMPARE(cellText(view, 1, ResourceTableView::ColProgress), QStringLiteral("0%"));
}

void tst_ResourceTableView::collapseHidesAndRebuildExpands()
{
    VLDocument doc;
    ViewFixture::build(doc);
    ResourceTableView view;
    view.setDocument(&doc);
    view.updateResourceTableView();
    auto *anna = static_cast<ResourceTableRow *>(view.table()->rows.at(2));
    const TableRow *idle = view.table()->rows.at(5);
    const double idleTop = idle->top;
    QSignalSpy hidden(&view, &ResourceTableView::rowsHidden);
    view.togglerUpdateHideOrShow(anna);
    QVERIFY(anna->collapsed);
    QCOMPARE(outline(view), QStringList({"Unallocated", "  Review <b>", "Anna", "Idle", "Bolt", "  Design"}));
    // Idle moves up by the two hidden 21 px rows, from 149 to 107.
    QCOMPARE(idle->top, idleTop - 2 * 21);
    // A hidden row keeps its index in the list but is given the top -1, so code that walks the
    // rows must not take its position as real.
    QCOMPARE(view.table()->rows.at(3)->top, -1.0);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(hidden.first().at(0).value<QList<unsigned int>>(), anna->childRowIds);
    // The second argument is the id of the group doing the hiding; on expanding it is 0, the value
    // that means shown.
    QCOMPARE(hidden.first().at(1).toUInt(), anna->rowId);
    view.togglerUpdateHideOrShow(anna);
    QCOMPARE(idle->top, idleTop);
    QCOMPARE(hidden.last().at(1).toUInt(), 0u);
    // A null row must be accepted and ignored.
    view.togglerUpdateHideOrShow(nullptr);

    unsigned int largest = 0;
    for (const TableRow *row : view.table()->rows)
        largest = qMax(largest, static_cast<const ResourceTableRow *>(row)->rowId);
    // Collapsed again so that the rebuild has a state to reset. The rebuild makes new rows with
    // ids above all earlier ones, so ids kept from before match none of them, and anna is not used
    // past this point.
    view.togglerUpdateHideOrShow(anna);
    view.updateResourceTableView();
    QCOMPARE(outline(view).size(), 8);
    for (const TableRow *row : view.table()->rows) {
        const auto *r = static_cast<const ResourceTableRow *>(row);
        QVERIFY(r->rowId > largest);
        QVERIFY(!r->collapsed);
    }
    QVERIFY(!view.activeRow());
}

void tst_ResourceTableView::expandBoxToggles()
{
    SheetView f;
    VLDocument &doc = f.doc;
    ResourceTableView &view = f.view;
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *anna = static_cast<ResourceTableRow *>(view.table()->rows.at(2));
    const HeadItem *name = view.table()->headItems.at(ResourceTableView::ColName);
    // The box is 12 px, 4 px in from the cell's left edge and centred in the 21 px row.
    const QPointF box(name->x + 4 + 6, anna->top + 4 + 6);
    const QPoint centre = view.mapFromScene(box);
    QImage image = view.viewport()->grab().toImage();
    // A minus sign: the horizontal stroke, no vertical one.
    QCOMPARE(image.pixelColor(centre), QColor(Qt::black));
    // The centre pixel is black for both signs, so the pixel two above it is what tells plus from
    // minus.
    QVERIFY(image.pixelColor(centre + QPoint(0, -2)) != QColor(Qt::black));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(box));
    QVERIFY(anna->collapsed);
    QCOMPARE(view.activeRow(), anna);
    image = view.viewport()->grab().toImage();
    QCOMPARE(image.pixelColor(centre + QPoint(0, -2)), QColor(Qt::black)); // now a plus sign
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(box));
    QVERIFY(!anna->collapsed);

    // The Name cell outside the box only selects.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(box + QPointF(60, 0)));
    // The click was at x 100, still within the Name cell, which spans 30 to 190.
    QVERIFY(!anna->collapsed);
    QCOMPARE(view.activeRow(), anna);
}

void tst_ResourceTableView::clickSelectsAndClears()
{
    SheetView f;
    VLDocument &doc = f.doc;
    ResourceTableView &view = f.view;
    QSignalSpy active(&view, &ResourceTableView::activeRowChanged);
    const TableRow *ship = view.table()->rows.at(4);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(400, ship->top + 5)));
    QCOMPARE(view.activeRow(), ship);
    QCOMPARE(active.last().first().toBool(), true);
    const QImage image = view.viewport()->grab().toImage();
    // The unselected background is sampled at y 300, below the 212 px table, in the same grab. The
    // expected colour thus follows the theme and is not fixed here.
    QCOMPARE(image.pixelColor(view.mapFromScene(QPointF(5, ship->top + 3))),
             blended(doc.themeColor(VLDocument::SelectRowColor), image.pixelColor(view.mapFromScene(QPointF(5, 300)))));
    // The header band keeps the selection; empty space below the rows clears it.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(400, 20)));
    QCOMPARE(view.activeRow(), ship);
    // 30 px below the last row is 242, still inside the 400 px view, so the click does reach the
    // viewport.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(QPointF(400, view.table()->height + 30)));
    QVERIFY(!view.activeRow());
    QCOMPARE(active.last().first().toBool(), false);
}

void tst_ResourceTableView::hiddenColumnsArePaintedNowhere()
{
    VLDocument doc;
    ViewFixture::build(doc);
    ResourceTableView view;
    view.resize(1200, 400);
    view.setDocument(&doc);
    view.updateResourceTableView();
    // Right of the six shown columns (630 px) lies only background, though the hidden cells
    // keep their places there.
    const QImage image = view.viewport()->grab().toImage();
    const QColor background = image.pixelColor(view.mapFromScene(QPointF(1100, 300)));
    // Starts at 0 so that the header band is checked as well as the rows.
    for (int y = 0; y < int(view.table()->height); y += 3) {
        for (int x = 640; x < 1150; x += 5)
            QCOMPARE(image.pixelColor(view.mapFromScene(QPointF(x, y))), background);
    }
}

void tst_ResourceTableView::printFormPaintsRowsBelowView()
{
    VLDocument doc;
    ViewFixture::build(doc);
    // These tasks have no resource and lengthen the Unallocated group, pushing the last row far
    // below the 200 px view.
    for (int i = 0; i < 40; ++i)
        addTask(doc, QStringLiteral("Loose %1").arg(i), QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 1);
    ResourceTableView view;
    view.resize(700, 200);
    view.setDocument(&doc);
    view.updateResourceTableView();
    const TableRow *last = view.table()->rows.last();
    QVERIFY(last->top > 400);
    // The extra 10 px leave room for the last row's bottom line, which falls exactly at the
    // table's height.
    QImage page(800, int(view.table()->height) + 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter painter(&page);
        view.drawLeftTableView(painter, true);
    }
    const int bottom = int(last->top + last->height);
    QCOMPARE(page.pixelColor(300, bottom), QColor(180, 180, 180));
    bool text = false;
    for (int y = int(last->top) + 2; y < bottom - 2 && !text; ++y) {
        // Anything neither paper white nor grid grey counts as text; x 200 to 300 lies inside the
        // Start column.
        for (int x = 200; x < 300 && !text; ++x)
            text = page.pixelColor(x, y) != Qt::white && page.pixelColor(x, y) != QColor(180, 180, 180);
    }
    QVERIFY2(text, "the last row's start date is painted");

    page.fill(Qt::white);
    {
        QPainter painter(&page);
        view.drawLeftTableView(painter, false);
    }
    // Without the print flag, rows outside the view are left out, so the spot that held the grid
    // line stays white.
    QCOMPARE(page.pixelColor(300, bottom), QColor(Qt::white));
}

void tst_ResourceTableView::importedFileBuildsAndPaints()
{
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"))),
             qPrintable(doc.errorString()));
    ResourceTableView view;
    view.resize(900, 500);
    showAllColumns(view);
    view.setDocument(&doc);
    view.updateResourceTableView();
    int resourceRows = 0;
    for (const TableRow *row : view.table()->rows) {
        const auto *r = static_cast<const ResourceTableRow *>(row);
        resourceRows += r->parentRowId == 0 ? 1 : 0;
        // Each row has a cell for every column, whether it is a group or a task.
        QCOMPARE(r->cells.size(), 20);
    }
    // Not an equality, because the Unallocated group is also a row without a parent yet is no
    // resource of the document.
    QVERIFY(resourceRows >= doc.resourceInfoData->resourceInfoList.size());
    QVERIFY(!view.viewport()->grab().isNull());
}

void tst_ResourceTableView::switchingDocumentsDropsRows()
{
    SheetView f;
    VLDocument &doc = f.doc;
    ResourceTableView &view = f.view;
    auto *anna = static_cast<ResourceTableRow *>(view.table()->rows.at(2));
    // Copied before the switch, since the row must not be read once the view has dropped it.
    const unsigned int annaId = anna->rowId;
    // Selected before the spy is attached, so the single signal counted is the one that clears the
    // selection.
    view.setActiveTableRow(anna);
    QSignalSpy active(&view, &ResourceTableView::activeRowChanged);
    VLDocument other;
    view.setDocument(&other);
    QVERIFY(view.table()->rows.isEmpty());
    QVERIFY(!view.activeRow());
    QCOMPARE(active.count(), 1);
    QVERIFY(!view.getTableRowByID(annaId));
    QVERIFY(!view.viewport()->grab().isNull());
    // The heads belong to the view, not to the document, and outlast the switch.
    QCOMPARE(view.table()->headItems.size(), 20);
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(tst_ResourceTableView)
#include "tst_resourcetableview.moc"
