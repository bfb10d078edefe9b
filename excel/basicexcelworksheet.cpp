#include "basicexcelworksheet.h"

#include <QtGlobal>

namespace VlExcel {

BasicExcelWorksheet::BasicExcelWorksheet(const std::wstring &name)
    : m_name(name)
{
}

BasicExcelCell *BasicExcelWorksheet::Cell(size_t row, size_t col)
{
    if (row >= kMaxRows || col >= kMaxCols)
        return nullptr;
    if (!m_growable && (row >= m_rows.size() || col >= m_cols))
        return nullptr;
    // Rows are stored only as wide as their last used cell, so sparse sheets stay small.
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    if (col >= m_cols)
        m_cols = col + 1;
    std::vector<BasicExcelCell> &cells = m_rows[row];
    if (col >= cells.size())
        cells.resize(col + 1);
    return &cells[col];
}

void BasicExcelWorksheet::setLoadedSize(size_t rows, size_t cols)
{
    m_rows.resize(qMin(rows, kMaxRows));
    m_cols = qMin(cols, kMaxCols);
    m_growable = false;
}

const BasicExcelCell *BasicExcelWorksheet::CellAt(size_t row, size_t col) const
{
    if (row >= m_rows.size() || col >= m_rows[row].size())
        return nullptr;
    return &m_rows[row][col];
}

} // namespace VlExcel
