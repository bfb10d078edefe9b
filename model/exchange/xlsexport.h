#ifndef XLSEXPORT_H
#define XLSEXPORT_H

#include "vlganttmodule_export.h"

#include "excelexportlayout.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class VLDocument;

namespace VlExcel {
class BasicExcelWorksheet;
class BiffSheetWriter;
}

// Writes a project as an Excel 97-2003 workbook of three worksheets. False when the document
// is missing, the path empty or the file could not be written; the target is replaced only
// once the whole file is written.
class VLGANTTMODULE_EXPORT XlsExport
{
    Q_DECLARE_TR_FUNCTIONS(XlsExport)

public:
    XlsExport(VLDocument *doc, const ExcelExportLayout &layout);

    bool exportFile(const QString &path);
    QString errorString() const { return m_error; }

    // Puts one text into one cell; texts beyond the format's limits are dropped.
    static void setCellCont(unsigned int row, unsigned int column, VlExcel::BasicExcelWorksheet *sheet,
                            const QString &text);

private:
    // Each cell goes into its record as it is made.
    void fillSheet(int sheet, VlExcel::BiffSheetWriter &target) const;
    static void setRow(unsigned int row, VlExcel::BiffSheetWriter &sheet, const QStringList &cells);

    VLDocument *m_doc;
    ExcelExportLayout m_layout;
    QString m_error;
};

#endif
