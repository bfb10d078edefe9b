/*
 * Serves a worksheet already held in memory through the row-by-row interface, reading each answer
 * straight from the sheet's vectors.
 */
#ifndef EXCELSHEETROWS_H
#define EXCELSHEETROWS_H

#include "excelrowsource.h"

// The rows of a worksheet held whole as texts.
class ExcelSheetRows : public ExcelRowSource
{
public:
    explicit ExcelSheetRows(const ExcelSheet &sheet)
        : m_sheet(sheet)
    {
    }

    int rowCount() const override { return m_sheet.rows.size(); }
    int columnCount() const override { return m_sheet.columnCount; }
    QVector<ExcelCell> row(int index) const override { return m_sheet.rows.value(index); }
    QVector<bool> usedColumns() const override
    {
        QVector<bool> used(m_sheet.columnCount, false);
        for (int r = 1; r < m_sheet.rows.size(); ++r) {
            for (const ExcelCell &cell : m_sheet.rows.at(r)) {
                // Columns at or beyond columnCount are skipped, so a stray cell cannot index past
                // the vector.
                if (cell.column >= 0 && cell.column < used.size())
                    used[cell.column] = true;
            }
        }
        return used;
    }

private:
    // Not copied: the sheet must outlive this object.
    const ExcelSheet &m_sheet;
};

#endif
