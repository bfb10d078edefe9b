#ifndef XLSXEXPORT_H
#define XLSXEXPORT_H

#include "vlganttmodule_export.h"

#include "excelexportlayout.h"

#include <QCoreApplication>
#include <QString>

class VLDocument;

// Writes a project as an .xlsx package: the fixed parts, three worksheets, styles and shared
// strings. False when any part could not be written; errorString() then says which.
class VLGANTTMODULE_EXPORT XlsxExport
{
    Q_DECLARE_TR_FUNCTIONS(XlsxExport)

public:
    XlsxExport(VLDocument *doc, const ExcelExportLayout &layout);

    // The package as a folder tree below folder.
    bool exportFolder(const QString &folder);
    // The package zipped into path; the target is replaced only once complete.
    bool exportFile(const QString &path);

    QString errorString() const { return m_error; }

private:
    bool writeSheets(const QString &worksheetsFolder, class XlsxSharedStrings &strings);
    bool fail(const QString &part);

    VLDocument *m_doc;
    ExcelExportLayout m_layout;
    QString m_error;
};

#endif
