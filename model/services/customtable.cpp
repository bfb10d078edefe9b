/*
 * Keeps the positions and sizes of a table's rows, cells and column headers and finds which of
 * them lies under a point. A column has the same index in headItems and in the cells of each row,
 * so moves and width changes are applied to both. The table deletes its rows and header items
 * itself. Row positions come from the rows: append adds up heights but does not set a row's top.
 */
#include "customtable.h"

#include "cell.h"
#include "headitem.h"
#include "tablecolumnmove.h"
#include "tablerow.h"
#include "unitutil.h"

CustomTable::CustomTable()
{
    init();
}

CustomTable::~CustomTable()
{
    clearTableRow();
    clearHeadItemList();
}

// The band is 40 units at a scale of 1; a scale of 1.5 gives 60.
double CustomTable::headerHeight()
{
    return 40 * UnitUtil::dpiScale96();
}

// Drops the rows and resets the geometry but keeps the header items, which need clearHeadItemList.
void CustomTable::init()
{
    clearTableRow();
    x = 0;
    y = 0;
    width = 0;
    height = headerHeight();
}

// The table takes over the row and deletes it in clearTableRow. Its width becomes that of the
// latest row, while heights add up: a header of 40 and two rows of 20 give 80.
void CustomTable::append(TableRow *row)
{
    if (!row)
        return;
    rows.append(row);
    width = row->width;
    height += row->height;
}

TableRow *CustomTable::getRowByPos(int index) const
{
    return index >= 0 && index < rows.size() ? rows.at(index) : nullptr;
}

HeadItem *CustomTable::getHeadItemByPos(int index) const
{
    return index >= 0 && index < headItems.size() ? headItems.at(index) : nullptr;
}

HeadItem *CustomTable::getHeadItemByName(const QString &title) const
{
    for (HeadItem *item : headItems) {
        if (item && item->title == title)
            return item;
    }
    return nullptr;
}

int CustomTable::headShowItemSize() const
{
    int count = 0;
    for (const HeadItem *item : headItems)
        count += item && !item->hidden ? 1 : 0;
    return count;
}

HeadItem *CustomTable::getShowItemByPos(int index) const
{
    int shown = -1;
    for (HeadItem *item : headItems) {
        // The counter moves only on visible items. With A, a hidden B and C, index 1 gives C; a
        // negative index matches nothing.
        if (item && !item->hidden && ++shown == index)
            return item;
    }
    return nullptr;
}

TableRow *CustomTable::getRowByPoint(QPointF point, bool headerRow) const
{
    const double dy = point.y() - y;
    if (dy > height || dy < 0)
        return nullptr;
    // With headerRow set, a point in the header band stands for the first row, and its x is not
    // checked.
    if (headerRow && dy <= headerHeight())
        return rows.isEmpty() ? nullptr : rows.first();
    for (TableRow *row : rows) {
        // The top edge belongs to a row and the bottom edge does not, so a point on a shared
        // border hits the lower row.
        if (row->top <= point.y() && point.y() < row->top + row->height && x <= point.x()
            && point.x() <= x + width)
            return row;
    }
    return nullptr;
}

Cell *CustomTable::getCellByPt(QPointF point) const
{
    if (point.x() > x + width || point.x() < x || point.y() < headerHeight() || point.y() > y + height)
        return nullptr;
    for (const TableRow *row : rows) {
        if (Cell *cell = row->getCellByPoint(point))
            return cell;
    }
    return nullptr;
}

HeadItem *CustomTable::getHeadItemByPoint(QPointF point, bool edge) const
{
    for (HeadItem *item : headItems) {
        if (!item || item->hidden)
            continue;
        const double right = item->x + item->width;
        // For a column at x 0 with width 100, edge mode matches 98 to 102 around the right border,
        // and normal mode matches above 0 up to 100.
        const bool inX = edge ? (right - 2 <= point.x() && point.x() <= right + 2)
                              : (item->x < point.x() && point.x() <= right);
        // The table's full height is used, so a point below the header band still finds its
        // column.
        if (inX && item->y <= point.y() && point.y() <= item->y + height)
            return item;
    }
    return nullptr;
}

// Moves only the items to the right of index, so index 1 of four shifts items 2 and 3; -1 shifts
// them all.
void CustomTable::updateHeadItemPoint(int index, QPointF delta)
{
    if (index >= headItems.size() - 1)
        return;
    for (int i = qMax(0, index + 1); i < headItems.size(); ++i) {
        headItems.at(i)->x += delta.x();
        headItems.at(i)->y += delta.y();
    }
}

void CustomTable::updateCellPoint(int index, QPointF delta)
{
    for (TableRow *row : rows)
        row->updateCellPoint(index, delta);
}

// The point has two meanings: for an index of 0 or more it is an offset for the columns to the
// right, and for a negative index it is a new origin. With x at 10, a new origin at 25 shifts
// everything by 15.
void CustomTable::updateColumnPoint(int index, QPointF point)
{
    if (index >= 0) {
        updateCellPoint(index, point);
        updateHeadItemPoint(index, point);
        return;
    }
    if (point == QPointF(x, y))
        return;
    const QPointF delta(point.x() - x, point.y() - y);
    updateCellPoint(-1, delta);
    updateHeadItemPoint(-1, delta);
}

void CustomTable::moveColumn(int from, int to)
{
    for (TableRow *row : rows)
        row->moveColumn(from, to);
    moveTableColumn(headItems, from, to);
}

void CustomTable::updateColWidth(int index, double newWidth)
{
    for (TableRow *row : rows)
        row->updateColWidth(index, newWidth);
    if (HeadItem *item = getHeadItemByPos(index)) {
        // The old item width is needed for the difference, so this must come before the
        // assignment: widening 100 to 130 takes a table of 400 to 430.
        width += newWidth - item->width;
        item->width = newWidth;
    }
}

void CustomTable::updateHideColumnX(int index, double newX)
{
    if (index < 0)
        return;
    for (TableRow *row : rows)
        row->updateCellColX(index, newX);
    if (HeadItem *item = getHeadItemByPos(index))
        item->x = newX;
}

void CustomTable::updateTableRowWidth(double delta)
{
    for (TableRow *row : rows)
        row->width += delta;
    width += delta;
}

void CustomTable::clearTableRow()
{
    qDeleteAll(rows);
    rows.clear();
}

void CustomTable::clearHeadItemList()
{
    qDeleteAll(headItems);
    headItems.clear();
}
