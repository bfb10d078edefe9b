/*
 * Tests the geometry of a CustomTable: which cell, header or row lies under a point, and how
 * moving a column, widening it or shifting the origin reaches the items inside. Headers, rows and
 * cells each store their own position, so the tests check them separately after a change. The
 * tests with a populated table use the layout from fill(), from which the expected coordinates
 * follow.
 */
#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "resourcetablerow.h"

#include <QtTest>

class tst_CustomTable : public QObject
{
    Q_OBJECT
private slots:
    void appendGrowsTable();
    void cellHitEdges_data();
    void cellHitEdges();
    void headerHits_data();
    void headerHits();
    void rowHits();
    void moveColumnLeftAndRight();
    void widenColumn();
    void originChangeMovesEverything();
    void visibleHeaders();
    void childIdsStayDescending();

private:
    // Four columns 100 wide at x 0..300; two rows of 30 starting at y 40.
    static void fill(CustomTable &table, int rowCount = 2);
};

// Sets only positions and indexes; sizes stay at their defaults, which the expected values take as
// 100 wide and 30 high. The items are handed to the table as raw pointers and are not deleted
// here.
void tst_CustomTable::fill(CustomTable &table, int rowCount)
{
    for (int c = 0; c < 4; ++c) {
        auto *head = new HeadItem;
        head->title = QStringLiteral("C%1").arg(c);
        head->x = c * 100;
        head->columnIndex = c;
        table.headItems.append(head);
    }
    for (int r = 0; r < rowCount; ++r) {
        auto *row = new TableRow;
        for (int c = 0; c < 4; ++c) {
            auto *cell = new Cell;
            cell->x = c * 100;
            cell->y = 40 + r * 30;
            cell->columnIndex = c;
            cell->rowIndex = r;
            row->append(cell);
        }
        table.append(row);
    }
}

void tst_CustomTable::appendGrowsTable()
{
    CustomTable table;
    // An empty table is already as high as its header band, which is why the first row of fill()
    // starts at y 40.
    QCOMPARE(table.height, 40.0);
    QCOMPARE(table.width, 0.0);
    auto *first = new ResourceTableRow;
    first->width = 500;
    table.append(first);
    auto *second = new TableRow;
    auto *cell = new Cell;
    cell->width = 500;
    second->append(cell);
    table.append(second);
    table.append(nullptr);
    // 40 for the header, 21 for the resource row and 30 for the plain row make 91; the null row
    // adds nothing. The width is that of the widest row, not a sum.
    QCOMPARE(table.height, 91.0);
    QCOMPARE(table.width, 500.0);
    table.init();
    QCOMPARE(table.rows.size(), 0);
    QCOMPARE(table.height, 40.0);
}

void tst_CustomTable::cellHitEdges_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The two directions differ: x 100 still belongs to column 0, while y 70, where the first row
    // ends, already belongs to row 1.
    QTest::newRow("left edge belongs left") << QPointF(100, 50) << 0 << 0;
    QTest::newRow("just right of edge") << QPointF(100.5, 50) << 1 << 0;
    QTest::newRow("top edge belongs to the cell") << QPointF(150, 70) << 1 << 1;
    QTest::newRow("header band") << QPointF(150, 39) << -1 << -1;
    QTest::newRow("left of the table") << QPointF(-1, 50) << -1 << -1;
    // Two rows of 30 below the header end at 40 + 60 = 100.
    QTest::newRow("below the table") << QPointF(150, 101) << -1 << -1;
}

void tst_CustomTable::cellHitEdges()
{
    QFETCH(QPointF, point);
    QFETCH(int, column);
    QFETCH(int, row);
    CustomTable table;
    fill(table);
    Cell *cell = table.getCellByPt(point);
    QCOMPARE(cell ? cell->columnIndex : -1, column);
    QCOMPARE(cell ? cell->rowIndex : -1, row);
}

void tst_CustomTable::headerHits_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("edge");
    QTest::addColumn<QString>("title");
    QTest::newRow("inside") << QPointF(150, 10) << false << "C1";
    QTest::newRow("body selects the column") << QPointF(150, 80) << false << "C1";
    // With edge set, the search is for the right border of a column. C1 ends at 200, so 202 is
    // within reach and 203 is not.
    QTest::newRow("grip 2 px right") << QPointF(202, 10) << true << "C1";
    QTest::newRow("grip 3 px right") << QPointF(203, 10) << true << "";
    // This point lies in C2, which the test hides before looking.
    QTest::newRow("hidden column") << QPointF(250, 10) << false << "";
}

void tst_CustomTable::headerHits()
{
    QFETCH(QPointF, point);
    QFETCH(bool, edge);
    QFETCH(QString, title);
    CustomTable table;
    fill(table);
    table.headItems.at(2)->hidden = true;
    HeadItem *head = table.getHeadItemByPoint(point, edge);
    // A miss gives a null QString, which compares equal to the empty title in the data.
    QCOMPARE(head ? head->title : QString(), title);
}

void tst_CustomTable::rowHits()
{
    CustomTable table;
    fill(table);
    // The flag lets the header band count as the first row; a point above the table still finds
    // nothing.
    QCOMPARE(table.getRowByPoint(QPointF(10, 20), true), table.rows.first());
    QVERIFY(!table.getRowByPoint(QPointF(10, 20), false));
    QVERIFY(!table.getRowByPoint(QPointF(10, -1), true));
    QCOMPARE(table.getRowByPoint(QPointF(10, 70), false), table.rows.at(1));
    QVERIFY(!table.getRowByPoint(QPointF(401, 50), false));
}

void tst_CustomTable::moveColumnLeftAndRight()
{
    CustomTable table;
    fill(table);
    // The order becomes C0, C3, C1, C2, and x and columnIndex are dealt out again by position, so
    // no gap or repeat is left.
    table.moveColumn(3, 1);
    const TableRow *row = table.rows.first();
    QCOMPARE(row->cells.at(1)->x, 100.0);
    QCOMPARE(row->cells.at(1)->columnIndex, 1);
    QCOMPARE(row->cells.at(2)->x, 200.0);
    QCOMPARE(row->cells.at(2)->columnIndex, 2);
    QCOMPARE(row->cells.at(3)->x, 300.0);
    QCOMPARE(row->cells.at(3)->columnIndex, 3);
    QCOMPARE(table.headItems.at(1)->title, QStringLiteral("C3"));
    table.moveColumn(1, 3);
    QCOMPARE(table.headItems.at(3)->title, QStringLiteral("C3"));
    QCOMPARE(table.headItems.at(3)->x, 300.0);
    QCOMPARE(table.headItems.at(1)->x, 100.0);
    QCOMPARE(row->cells.at(3)->columnIndex, 3);
    // A target outside 0 to 3 leaves the order alone.
    table.moveColumn(2, -1);
    table.moveColumn(2, 9);
    QCOMPARE(table.headItems.at(2)->title, QStringLiteral("C2"));
}

void tst_CustomTable::widenColumn()
{
    CustomTable table;
    fill(table);
    table.updateColWidth(1, 150);
    QCOMPARE(table.headItems.at(1)->width, 150.0);
    QCOMPARE(table.rows.first()->cells.at(1)->width, 150.0);
    QCOMPARE(table.rows.first()->width, 450.0);
    QCOMPARE(table.width, 450.0);
    // updateColWidth() adjusts widths and totals but does not move the columns to the right. The
    // caller has to follow it with updateColumnPoint(), which adds 50 to the columns after index
    // 1: 200 becomes 250 and 300 becomes 350.
    QCOMPARE(table.rows.first()->cells.at(2)->x, 200.0);
    table.updateColumnPoint(1, QPointF(50, 0));
    QCOMPARE(table.rows.first()->cells.at(2)->x, 250.0);
    QCOMPARE(table.headItems.at(3)->x, 350.0);
    QCOMPARE(table.headItems.at(1)->x, 100.0);
}

void tst_CustomTable::originChangeMovesEverything()
{
    CustomTable table;
    fill(table);
    // Index -1 addresses the whole table, and the point is its new origin. Items move by the
    // difference from the table's present x and y, so the second row goes from 70 to 75.
    table.updateColumnPoint(-1, QPointF(10, 5));
    QCOMPARE(table.headItems.at(0)->x, 10.0);
    QCOMPARE(table.rows.at(1)->cells.at(0)->y, 75.0);
    QCOMPARE(table.rows.at(1)->top, 75.0);
    // The table's own origin is the caller's to set; the same origin again moves nothing.
    table.x = 10;
    table.y = 5;
    table.updateColumnPoint(-1, QPointF(10, 5));
    QCOMPARE(table.headItems.at(0)->x, 10.0);
    table.updateColumnPoint(-1, QPointF(0, 0));
    QCOMPARE(table.headItems.at(0)->x, 0.0);
}

void tst_CustomTable::visibleHeaders()
{
    CustomTable table;
    fill(table, 0);
    table.headItems.at(1)->hidden = true;
    QCOMPARE(table.headShowItemSize(), 3);
    // Positions here count visible headers only: C0, C2, C3. Position 3 is therefore past the end.
    QCOMPARE(table.getShowItemByPos(1)->title, QStringLiteral("C2"));
    QVERIFY(!table.getShowItemByPos(3));
    QCOMPARE(table.getHeadItemByName("C3"), table.headItems.at(3));
    QVERIFY(!table.getHeadItemByName("c3"));
}

void tst_CustomTable::childIdsStayDescending()
{
    ResourceTableRow row;
    QCOMPARE(row.height, 21.0);
    // Ids are sorted in as they come and the second 9 is ignored, giving 9, 7, 5.
    for (unsigned int id : {5u, 9u, 7u, 9u})
        row.appendChildID(id);
    QCOMPARE(row.childRowIds, (QList<unsigned int>{9, 7, 5}));
    // Ids are unsigned, so a position out of range is reported by the largest value instead of -1.
    QCOMPARE(row.getChildByPos(-1), 0xFFFFFFFFu);
    QCOMPARE(row.getChildByPos(2), 5u);
}

QTEST_GUILESS_MAIN(tst_CustomTable)
#include "tst_customtable.moc"
