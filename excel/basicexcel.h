#ifndef BASICEXCEL_H
#define BASICEXCEL_H

#include "basicexcelworksheet.h"
#include "vlexcel_export.h"

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace VlExcel {

class BiffCellSink;

// An Excel 97-2003 workbook held in memory: read from a file, or built and saved.
class VLEXCEL_EXPORT BasicExcel
{
public:
    BasicExcel();
    ~BasicExcel();
    BasicExcel(const BasicExcel &) = delete;
    BasicExcel &operator=(const BasicExcel &) = delete;

    // A new workbook of `sheets` empty worksheets named Sheet1, Sheet2, ...
    void New(int sheets);
    // Paths are in the file system's encoding (QFile::encodeName).
    bool Load(const char *path);
    bool SaveAs(const char *path);
    // Gives the cells of the workbook at path to sink, as Load reads them, without holding the
    // file, its stream or a grid of cells. False, with error, when Load would fail.
    static bool readCells(const char *path, BiffCellSink &sink, std::string &error);
    // The bytes SaveAs writes, for a caller that writes the file itself; empty on failure.
    QByteArray workbookFile();

    size_t GetTotalWorkSheets() const { return m_sheets.size(); }
    BasicExcelWorksheet *GetWorksheet(size_t index);
    BasicExcelWorksheet *GetWorksheet(const wchar_t *name);
    BasicExcelWorksheet *AddWorksheet(const wchar_t *name, int index = -1);
    bool DeleteWorksheet(size_t index);
    bool RenameWorksheet(size_t index, const wchar_t *name);

    // Why the last Load or SaveAs failed.
    const std::string &errorString() const { return m_error; }

private:
    std::vector<std::unique_ptr<BasicExcelWorksheet>> m_sheets;
    std::string m_error;
};

} // namespace VlExcel

#endif
