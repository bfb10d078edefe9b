#ifndef RESOURCETABLEROW_H
#define RESOURCETABLEROW_H

#include "tablerow.h"

#include <QList>
#include <QString>
#include <QVector>

// A row of a collapsible tree of rows: resource rows with their task rows beneath.
class VLGANTTMODULE_EXPORT ResourceTableRow : public TableRow
{
public:
    ResourceTableRow();
    ~ResourceTableRow() override;

    // Keeps the child ids in descending order without duplicates.
    void appendChildID(unsigned int id);
    unsigned int getChildByPos(int index) const;

    // Lays rows of this kind out under the header: a shown row takes the next top, a hidden one
    // -1, and each cell its row's top and height. Returns the bottom of the last shown row;
    // shown receives the indices of the shown rows.
    static double layOutRows(const QList<TableRow *> &rows, QVector<int> *shown);

    unsigned int rowId = 0;
    unsigned int itemId = 0;
    unsigned int hideId = 0;
    unsigned int parentRowId = 0;
    bool collapsed = false;
    QString name;
    QList<unsigned int> childRowIds;
};

#endif
