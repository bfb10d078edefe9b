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
        column.kind = kindOfTitle(record->title);
        column.left = x;
        x += record->width;
        column.right = x;
        m_columns.append(column);
    }
}

int GtColumnLayout::kindOfTitle(const QString &title)
{
    for (auto it = RowColumnData::s_columnNames.cbegin(); it != RowColumnData::s_columnNames.cend(); ++it) {
        if (it.value() == title)
            return it.key();
    }
    return -1;
}
