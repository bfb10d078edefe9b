/*
 * Declares a table row that holds its cells by pointer and deletes them when cleared or destroyed.
 * Copying is disabled, because two rows would otherwise delete the same cells.
 */
#ifndef TABLEROW_H
#define TABLEROW_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QPointF>

struct Cell;

// One row of a report or resource table; owns its cells.
class VLGANTTMODULE_EXPORT TableRow
{
public:
    TableRow();
    virtual ~TableRow();
    TableRow(const TableRow &) = delete;
    TableRow &operator=(const TableRow &) = delete;

    void append(Cell *cell);
    Cell *getCellByPos(int index) const;
    Cell *getCellByPoint(QPointF point) const;
    void updateCellPoint(int index, QPointF delta);
    void updateCellColX(int index, double x);
    void moveColumn(int from, int to);
    void updateColWidth(int index, double width);
    void clearCell();

    QList<Cell *> cells;
    // Running total kept by append() and updateColWidth().
    double width = 0;
    double height = 0;
    double top = 0;
};

#endif
