#ifndef GTCOLUMNLAYOUT_H
#define GTCOLUMNLAYOUT_H

#include "rowcolumndata.h"

#include <QVector>

// The visible columns of a task grid, left to right: each column's record, its kind (the
// record's TaskColumnId, -1 when it is none we know) and its scene edges. Taken once per paint or lookup; the grid layout stays the owner.
class GtColumnLayout
{
public:
    struct Column
    {
        RowColumnData::ColumnData *data = nullptr;
        int kind = -1;
        double left = 0;
        double right = 0;
        double width() const { return right - left; }
    };

    explicit GtColumnLayout(const RowColumnData *grid);

    int count() const { return m_columns.size(); }
    const Column &at(int i) const { return m_columns.at(i); }
    bool isValid(int i) const { return i >= 0 && i < m_columns.size(); }
    // The right edge of the last column; 0 without columns.
    double right() const { return m_columns.isEmpty() ? 0 : m_columns.last().right; }

private:
    QVector<Column> m_columns;
};

#endif
