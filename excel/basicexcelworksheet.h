#ifndef BASICEXCELWORKSHEET_H
#define BASICEXCELWORKSHEET_H

#include "basicexcelcell.h"
#include "vlexcel_export.h"

#include <string>
#include <vector>

namespace VlExcel {

// One worksheet: a grid of cells that grows as cells are addressed.
class VLEXCEL_EXPORT BasicExcelWorksheet
{
public:
    // The limits of an Excel 97-2003 sheet.
    static constexpr size_t kMaxRows = 65536;
    static constexpr size_t kMaxCols = 256;

    explicit BasicExcelWorksheet(const std::wstring &name = std::wstring());

    size_t GetTotalRows() const { return m_rows.size(); }
    size_t GetTotalCols() const { return m_cols; }
    // The cell at (row, col). A sheet being written grows to take it (null beyond the format's
    // limits); a sheet read from a file gives null outside what the file held.
    BasicExcelCell *Cell(size_t row, size_t col);
    const BasicExcelCell *CellAt(size_t row, size_t col) const;
    const std::wstring &GetWorksheetName() const { return m_name; }
    void SetWorksheetName(const std::wstring &name) { m_name = name; }
    // Sizes a sheet read from a file and fixes its extent.
    void setLoadedSize(size_t rows, size_t cols);

private:
    std::wstring m_name;
    std::vector<std::vector<BasicExcelCell>> m_rows;
    size_t m_cols = 0;
    bool m_growable = true;
};

} // namespace VlExcel

#endif
