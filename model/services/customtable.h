#ifndef CUSTOMTABLE_H
#define CUSTOMTABLE_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QPointF>
#include <QString>

struct Cell;
struct HeadItem;
class TableRow;

// Geometry of an owner-drawn table: a 40-pixel header band of column headers over a list of rows.
// It paints nothing and holds no project data; it answers hit tests and keeps column moves,
// widths and origin changes consistent across headers and cells.
class VLGANTTMODULE_EXPORT CustomTable
{
public:
    CustomTable();
    virtual ~CustomTable();
    CustomTable(const CustomTable &) = delete;
    CustomTable &operator=(const CustomTable &) = delete;

    static double headerHeight();

    void init();
    void append(TableRow *row);
    TableRow *getRowByPos(int index) const;
    HeadItem *getHeadItemByPos(int index) const;
    HeadItem *getHeadItemByName(const QString &title) const;
    int headShowItemSize() const;
    HeadItem *getShowItemByPos(int index) const;

    TableRow *getRowByPoint(QPointF point, bool headerRow) const;
    Cell *getCellByPt(QPointF point) const;
    HeadItem *getHeadItemByPoint(QPointF point, bool edge) const;

    void updateHeadItemPoint(int index, QPointF delta);
    void updateCellPoint(int index, QPointF delta);
    void updateColumnPoint(int index, QPointF point);
    void moveColumn(int from, int to);
    void updateColWidth(int index, double width);
    void updateHideColumnX(int index, double x);
    void updateTableRowWidth(double delta);
    void clearTableRow();
    void clearHeadItemList();

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 40;
    QList<TableRow *> rows;
    QList<HeadItem *> headItems;
};

#endif
