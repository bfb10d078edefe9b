#ifndef BIFFWRITER_H
#define BIFFWRITER_H

#include "vlexcel_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class QIODevice;

namespace VlExcel {

class BasicExcelWorksheet;

// Builds the "Workbook" stream of an Excel 97-2003 file: BIFF8 records for the workbook
// globals (fonts, formats, sheet directory) and one substream per worksheet.
class VLEXCEL_EXPORT BiffWriter
{
public:
    static QByteArray workbookStream(const std::vector<BasicExcelWorksheet *> &sheets);
    // Wraps a workbook stream in an OLE compound file; empty on failure.
    static QByteArray compoundFile(const QByteArray &workbook);

    // Writes a whole Excel 97-2003 file into out (a seekable device, at its start): the
    // workbook globals for the sheet names and the finished substreams of BiffSheetWriter,
    // wrapped in the compound file as they are written, so the file never exists in memory
    // as a whole. The substreams are released as they are written. False, with error set,
    // when out refuses the data.
    static bool writeWorkbook(QIODevice *out, const QStringList &names, std::vector<QByteArray> &sheets,
                              std::string &error);
    // The same with the substreams in a spool (BiffSheetWriter's), back to back from its
    // start with these lengths: they are copied through in blocks.
    static bool writeWorkbook(QIODevice *out, const QStringList &names, QIODevice *spool,
                              const std::vector<qint64> &sizes, std::string &error);

private:
    // One substream source: a held array or a part of the spool.
    struct Part;
    static bool writeParts(QIODevice *out, const QStringList &names, std::vector<Part> &parts, std::string &error);
    static QByteArray globals(const QStringList &names, std::vector<int> &sheetOffsetPos);
    static QByteArray sheetStream(const BasicExcelWorksheet &sheet, bool selected);
};

} // namespace VlExcel

#endif
