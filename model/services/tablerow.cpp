/*
 * Keeps the cells of a table row in line with its columns and its place in the table. A row is
 * filled through append(), after which width changes and shifts are separate calls that the table
 * combines. Resource rows add a list of child ids and a layout pass that stacks the visible rows
 * below the header.
 */
#include "tablerow.h"

#include "cell.h"
#include "customtable.h"
#include "headitem.h"
#include "resourcetablerow.h"
#include "tablecolumnmove.h"


TableRow::TableRow() = default;

TableRow::~TableRow()
{
    clearCell();
}

void TableRow::append(Cell *cell)
{
    if (!cell)
        return;
    cells.append(cell);
    // The width adds up over the cells, while height and top are simply those of the last cell
    // appended.
    width += cell->width;
    height = cell->height;
    top = cell->y;
}

Cell *TableRow::getCellByPos(int index) const
{
    return index >= 0 && index < cells.size() ? cells.at(index) : nullptr;
}

Cell *TableRow::getCellByPoint(QPointF point) const
{
    // Left edges belong to the cell on the left, top edges to the cell itself.
    for (Cell *cell : cells) {
        if (cell->x < point.x() && point.x() <= cell->x + cell->width && cell->y <= point.y()
            && point.y() < cell->y + cell->height)
            return cell;
    }
    return nullptr;
}

// Shifts the cells after index, not the one at index. An index of -1 shifts the whole row, and the
// last index shifts nothing.
void TableRow::updateCellPoint(int index, QPointF delta)
{
    if (index >= cells.size() - 1)
        return;
    for (int i = qMax(0, index + 1); i < cells.size(); ++i) {
        cells.at(i)->x += delta.x();
        cells.at(i)->y += delta.y();
        top = cells.at(i)->y;
    }
}

void TableRow::updateCellColX(int index, double x)
{
    if (Cell *cell = getCellByPos(index))
        cell->x = x;
}

void TableRow::moveColumn(int from, int to)
{
    moveTableColumn(cells, from, to);
}

void TableRow::updateColWidth(int index, double newWidth)
{
    Cell *cell = getCellByPos(index);
    if (!cell)
        return;
    // Widening a cell from 50 to 80 takes a row of 200 to 230. The cells to its right stay where
    // they are until updateCellPoint() shifts them.
    width += newWidth - cell->width;
    cell->width = newWidth;
}

void TableRow::clearCell()
{
    qDeleteAll(cells);
    cells.clear();
}

ResourceTableRow::ResourceTableRow()
{
    height = 21;
}

ResourceTableRow::~ResourceTableRow() = default;

void ResourceTableRow::appendChildID(unsigned int id)
{
    // Row ids are handed out in ascending order, so a new id usually goes first: no scan.
    if (childRowIds.isEmpty() || childRowIds.first() < id) {
        childRowIds.prepend(id);
        return;
    }
    if (childRowIds.contains(id))
        return;
    // Keeps the ids in descending order without repeats: 5 added to 9, 7, 3 goes in before the 3.
    for (int i = 0; i < childRowIds.size(); ++i) {
        if (childRowIds.at(i) < id) {
            childRowIds.insert(i, id);
            return;
        }
    }
    childRowIds.append(id);
}

unsigned int ResourceTableRow::getChildByPos(int index) const
{
    return index >= 0 && index < childRowIds.size() ? childRowIds.at(index) : 0xFFFFFFFFu;
}

double ResourceTableRow::layOutRows(const QList<TableRow *> &rows, QVector<int> *shown)
{
    double y = CustomTable::headerHeight();
    shown->clear();
    for (int i = 0; i < rows.size(); ++i) {
        TableRow *row = rows.at(i);
        // The cast is unchecked, so the list must hold nothing but ResourceTableRow objects.
        const bool hidden = static_cast<ResourceTableRow *>(row)->hideId != 0;
        row->top = hidden ? -1 : y;
        for (Cell *cell : qAsConst(row->cells)) {
            cell->y = row->top;
            cell->height = row->height;
        }
        if (hidden)
            continue;
        // With a header of 30 and three rows of 21, the second hidden, the tops are 30, -1 and 51,
        // shown holds 0 and 2, and the returned bottom is 72.
        shown->append(i);
        y += row->height;
    }
    return y;
}
