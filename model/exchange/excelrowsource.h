#ifndef EXCELROWSOURCE_H
#define EXCELROWSOURCE_H

#include "excelsheet.h"

#include <QVector>

// The rows of one worksheet as the import reads them, one row at a time; row 0 holds the titles.
class ExcelRowSource
{
public:
    virtual ~ExcelRowSource() = default;

    virtual int rowCount() const = 0;
    virtual int columnCount() const = 0;
    // The cells of a row, each with its column, in column order; empty beyond the last row.
    virtual QVector<ExcelCell> row(int index) const = 0;
    // For each column, whether a row below the titles holds a cell in it.
    virtual QVector<bool> usedColumns() const = 0;
};

#endif
