/*
 * Writes a project document as an .xlsx package, either as a folder tree or zipped into one file.
 * exportFile checks the target and the layout's limits, lets exportFolder build the tree in a
 * temporary folder and zips that. exportFolder has XLSXDataBase write the fixed parts, then writes
 * the worksheets, the styles and the shared strings. The worksheets fill one shared string table
 * as they are written, so that table can be saved only after them. The first failure ends the
 * export and leaves its text in m_error.
 */
#include "xlsxexport.h"

#include "dataformat.h"
#include "excelcelltext.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vlsavefile.h"
#include "vltemporarydir.h"
#include "vlzip.h"
#include "xlsxdatabase.h"
#include "xlsxpackageparts.h"
#include "xlsxsharedstrings.h"
#include "xlsxworksheetpart.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

namespace {
QList<int> keysOf(const QList<ExcelExportLayout::Column> &columns)
{
    QList<int> keys;
    for (const ExcelExportLayout::Column &column : columns)
        keys.append(column.key);
    return keys;
}

QStringList titlesOf(const QList<ExcelExportLayout::Column> &columns)
{
    QStringList titles;
    for (const ExcelExportLayout::Column &column : columns)
        titles.append(column.title);
    return titles;
}
} // namespace

XlsxExport::XlsxExport(VLDocument *doc, const ExcelExportLayout &layout)
    : m_doc(doc)
    , m_layout(layout)
{
}

bool XlsxExport::fail(const QString &part)
{
    m_error = tr("could not write \"%1\"").arg(part);
    return false;
}

// Stops at the first part that fails; parts already written stay in folder, so the caller has to
// discard the tree.
bool XlsxExport::exportFolder(const QString &folder)
{
    m_error.clear();
    if (!m_doc)
        return fail(tr("a workbook without a document"));
    XLSXDataBase base(m_doc);
    // The sheet names are static and so shared by the whole program. They are swapped just for
    // initExport and put back before its result is looked at, so a failure restores them too.
    const QStringList savedNames = XLSXDataBase::s_xmlNameList;
    XLSXDataBase::s_xmlNameList = m_layout.sheetNames;
    const bool fixedParts = base.initExport(folder);
    XLSXDataBase::s_xmlNameList = savedNames;
    if (!fixedParts)
        return fail(tr("the package's fixed parts in %1").arg(folder));
    const XlsxPackageParts parts(base.rootPath);
    XlsxSharedStrings strings;
    if (!writeSheets(parts.worksheetsFolder, strings))
        return false;
    const int cellFormats = m_doc->rowColumnData ? m_doc->rowColumnData->columnCount() : 1;
    if (!parts.createStyles(cellFormats, DataFormat::currentDateFormat() + QStringLiteral(" hh:mm")))
        return fail(QStringLiteral("xl/styles.xml"));
    // The cells written above refer to their texts by position in this list, so it must be taken
    // over unchanged and only after the last worksheet.
    base.sharedStrings = strings.texts();
    if (!base.createSharedString())
        return fail(QStringLiteral("xl/sharedStrings.xml"));
    base.combineExportFormat();
    if (!parts.copyStylesTemplate())
        return fail(QStringLiteral("xl/styles.xml"));
    return true;
}

// Writes one part for each sheet of the layout: a title row, then one row for each task, resource
// or assignment. The keys follow the column order, so values stand under their titles.
bool XlsxExport::writeSheets(const QString &worksheetsFolder, XlsxSharedStrings &strings)
{
    const ExcelCellText cells(m_doc, ExcelCellText::XlsxForm);
    for (int sheet = 0; sheet < ExcelExportLayout::SheetCount; ++sheet) {
        const QList<ExcelExportLayout::Column> &columns = m_layout.columns[sheet];
        const QList<int> keys = keysOf(columns);
        XlsxWorksheetPart part(strings);
        part.appendRow(titlesOf(columns));
        if (sheet == ExcelExportLayout::TaskSheet) {
            for (VLTaskInfo *task : cells.tasksInOutlineOrder())
                part.appendRow(cells.taskRow(task, keys));
        } else if (sheet == ExcelExportLayout::ResourceSheet) {
            // A document may have no resource data; the sheet then holds its title row alone.
            const ResourceInfoData *resources = m_doc->resourceInfoData;
            for (int i = 0; resources && i < resources->resourceInfoList.size(); ++i)
                part.appendRow(cells.resourceRow(resources->resourceInfoList.at(i), keys));
        } else {
            for (const ExcelCellText::AssignRow &row : cells.assignRows())
                part.appendRow(cells.assignRow(row, keys));
        }
        // Sheet index 0 becomes sheet1.xml, the name that the content types and workbook
        // relationships of XlsxPackageParts expect.
        const QString name = QStringLiteral("sheet%1.xml").arg(sheet + 1);
        if (!part.write(worksheetsFolder + name, columns.size(), sheet == 0))
            return fail(QStringLiteral("xl/worksheets/") + name);
    }
    return true;
}

bool XlsxExport::exportFile(const QString &path)
{
    m_error = VLSaveFile::checkTarget(path);
    if (m_error.isEmpty())
        m_error = m_layout.limitRefusal(m_doc, path, ExcelExportLayout::kXlsxLimits);
    if (!m_error.isEmpty())
        return false;
    // Both folder objects live until the function returns, so the tree is still there when it is
    // zipped. The second one steps in if Qt could not make the first.
    QTemporaryDir qtFolder(VLFilePathManager::scratchTemplate());
    VLTemporaryDir ownFolder;
    const QString folder = qtFolder.isValid() ? qtFolder.path() : ownFolder.path();
    if (folder.isEmpty()) {
        m_error = tr("Cannot save \"%1\": no temporary folder could be made.").arg(path);
        return false;
    }
    if (!exportFolder(folder)) {
        // One arg() call fills all three places in a single pass, so a "%2" inside a path is not
        // taken for a placeholder.
        m_error = tr("Cannot save \"%1\": %2 in the temporary folder \"%3\".").arg(path, m_error, folder);
        return false;
    }
    return VLZip::zip(path, QDir(folder), &m_error);
}
