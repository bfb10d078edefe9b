/*
 * Writes a project's tasks, resources and assignments as an .xls workbook in two passes.
 * exportFile checks the document, the target and the format's limits, then has fillSheet send each
 * sheet through one BiffSheetWriter into a temporary spool file. BiffWriter afterwards builds the
 * workbook from the spool, the sheet names and the sizes. The target is opened only once the
 * sheets are spooled, and m_error holds the reason for a failure.
 */
#include "xlsexport.h"

#include "basicexcel.h"
#include "biffsheetwriter.h"
#include "biffwriter.h"
#include "excelcelltext.h"
#include "resourceinfodata.h"
#include "vldocument.h"
#include "vlsavefile.h"

#include "vlfilepathmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryFile>

namespace {
// The kit's wide texts are UCS-4 on Linux.
std::wstring toWide(const QString &text)
{
    return text.toStdWString();
}
} // namespace

XlsExport::XlsExport(VLDocument *doc, const ExcelExportLayout &layout)
    : m_doc(doc)
    , m_layout(layout)
{
}

void XlsExport::setCellCont(unsigned int row, unsigned int column, VlExcel::BasicExcelWorksheet *sheet,
                            const QString &text)
{
    if (!sheet || text.isEmpty())
        return;
    if (VlExcel::BasicExcelCell *cell = sheet->Cell(row, column))
        cell->SetWString(toWide(text).c_str());
}

void XlsExport::setRow(unsigned int row, VlExcel::BiffSheetWriter &sheet, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column)
        sheet.text(row, unsigned(column), cells.at(column));
}

void XlsExport::fillSheet(int sheet, VlExcel::BiffSheetWriter &target) const
{
    const QList<ExcelExportLayout::Column> &columns = m_layout.columns[sheet];
    // Keys and titles are collected in the same column order, so the cells built from the keys
    // line up under their titles.
    QList<int> keys;
    QStringList titles;
    for (const ExcelExportLayout::Column &column : columns) {
        keys.append(column.key);
        titles.append(column.title);
    }
    setRow(0, target, titles);
    const ExcelCellText cells(m_doc, ExcelCellText::XlsForm);
    // Row 0 holds the titles, so data starts at row 1 whichever sheet is filled.
    unsigned int row = 1;
    if (sheet == ExcelExportLayout::TaskSheet) {
        for (VLTaskInfo *task : cells.tasksInOutlineOrder())
            setRow(row++, target, cells.taskRow(task, keys));
    } else if (sheet == ExcelExportLayout::ResourceSheet) {
        const ResourceInfoData *resources = m_doc->resourceInfoData;
        // Without a resource list the loop ends at once, leaving a sheet with only its title row.
        for (int i = 0; resources && i < resources->resourceInfoList.size(); ++i)
            setRow(row++, target, cells.resourceRow(resources->resourceInfoList.at(i), keys));
    } else {
        for (const ExcelCellText::AssignRow &assign : cells.assignRows())
            setRow(row++, target, cells.assignRow(assign, keys));
    }
}

bool XlsExport::exportFile(const QString &path)
{
    m_error.clear();
    if (!m_doc) {
        m_error = tr("There is no document to export.");
        return false;
    }
    // Both checks return a refusal text, and an empty text means no objection. The limits are
    // looked at only when the target has passed, so the first refusal is the one reported.
    m_error = VLSaveFile::checkTarget(path);
    if (m_error.isEmpty())
        m_error = m_layout.limitRefusal(m_doc, path, ExcelExportLayout::kXlsLimits);
    if (!m_error.isEmpty())
        return false;
    // Named and filled in place: a name equal to a placeholder's can then never make the
    // placeholder removal drop a filled sheet.
    QStringList names = ExcelExportLayout::sanitizedSheetNames(m_layout.sheetNames);
    // The sheets go to a scratch file as their records are made, and from there into the
    // workbook: the plan's rows are never all held in memory.
    QTemporaryFile spool(VLFilePathManager::scratchTemplate());
    if (!spool.open()) {
        m_error = tr("Cannot save \"%1\": no temporary file could be made.").arg(path);
        return false;
    }
    std::vector<qint64> sizes;
    VlExcel::BiffSheetWriter writer(&spool);
    for (int k = 0; k < ExcelExportLayout::SheetCount; ++k) {
        // A missing name is filled in by position, so k = 1 gives "Sheet2".
        if (names.size() <= k)
            names.append(QStringLiteral("Sheet%1").arg(k + 1));
        fillSheet(k, writer);
        // Only the first sheet is selected.
        writer.finish(k == 0);
        // Sizes are pushed in sheet order, the same order as the names, because writeWorkbook
        // receives the two as parallel lists.
        sizes.push_back(writer.spooledSize());
    }
    names = names.mid(0, ExcelExportLayout::SheetCount);
    VLSaveFile file(path);
    if (!file.open()) {
        m_error = file.errorString();
        return false;
    }
    std::string why;
    if (!VlExcel::BiffWriter::writeWorkbook(&file, names, &spool, sizes, why)) {
        // The file's own failure takes precedence; otherwise the writer's reason is wrapped in a
        // write error. The text is taken before cancel is called on the file.
        m_error = file.failure() != VLSaveFile::NoFailure
            ? file.errorString()
            : VLSaveFile::message(VLSaveFile::WriteFailed, path, QString::fromStdString(why));
        file.cancel();
        return false;
    }
    if (!file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
