/*
 * Saves the engine's document as an .xlsx folder tree or file through a fresh XlsxExport, whose
 * error text goes to m_error on success and failure alike.
 */
#include "xlsxdataengine.h"

#include "excelexportlayout.h"
#include "xlsxexport.h"

bool XLSXDataEngine::exportData(const QString &folder)
{
    XlsxExport exporter(document, ExcelExportLayout::fromExcelTitles());
    const bool ok = exporter.exportFolder(folder);
    m_error = exporter.errorString();
    return ok;
}

bool XLSXDataEngine::exportFile(const QString &path)
{
    XlsxExport exporter(document, ExcelExportLayout::fromExcelTitles());
    const bool ok = exporter.exportFile(path);
    m_error = exporter.errorString();
    return ok;
}
