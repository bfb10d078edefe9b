/*
 * Exports through a short-lived XlsExport and takes over its error text, empty on success.
 */
#include "xlsdataengine.h"

#include "excelexportlayout.h"
#include "xlsexport.h"

bool XLSDataEngine::exportData(const QString &path)
{
    XlsExport exporter(document, ExcelExportLayout::fromExcelTitles());
    const bool ok = exporter.exportFile(path);
    m_error = exporter.errorString();
    return ok;
}
