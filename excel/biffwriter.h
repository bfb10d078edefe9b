#ifndef BIFFWRITER_H
#define BIFFWRITER_H

#include <QByteArray>
#include <QString>
#include <vector>

namespace VlExcel {

class BasicExcelWorksheet;

// Builds the "Workbook" stream of an Excel 97-2003 file: BIFF8 records for the workbook
// globals (fonts, formats, sheet directory) and one substream per worksheet.
class BiffWriter
{
public:
    static QByteArray workbookStream(const std::vector<BasicExcelWorksheet *> &sheets);
    // Wraps a workbook stream in an OLE compound file; empty on failure.
    static QByteArray compoundFile(const QByteArray &workbook);

private:
    static QByteArray globals(const std::vector<BasicExcelWorksheet *> &sheets, std::vector<int> &sheetOffsetPos);
    static QByteArray sheetStream(const BasicExcelWorksheet &sheet, bool selected);
};

} // namespace VlExcel

#endif
