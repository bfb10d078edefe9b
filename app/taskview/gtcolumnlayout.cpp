/*
 * Lays the columns edge to edge from scene x 0; a hidden or null record takes no index and no
 * width.
 */
#include "gtcolumnlayout.h"

GtColumnLayout::GtColumnLayout(const RowColumnData *grid)
{
    if (!grid)
        return;
    double x = 0;
    for (RowColumnData::ColumnData *record : grid->columnDataList) {
        if (!record || record->isHide)
            continue;
        Column column;
        column.data = record;
        column.kind = record->kind;
        column.left = x;
        x += record->width;
        column.right = x;
        m_columns.append(column);
    }
}
