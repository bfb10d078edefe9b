#include "xlsexport.h"

#include "basicexcel.h"
#include "excelcelltext.h"
#include "resourceinfodata.h"
#include "vldocument.h"
#include "vlsavefile.h"

#include <QCoreApplication>
#include <QFile>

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

void XlsExport::setRow(unsigned int row, VlExcel::BasicExcelWorksheet *sheet, const QStringList &cells)
{
    for (int column = 0; column < cells.size(); ++column)
        setCellCont(row, unsigned(column), sheet, cells.at(column));
}

void XlsExport::fillSheet(int sheet, VlExcel::BasicExcelWorksheet *target) const
{
    const QList<ExcelExportLayout::Column> &columns = m_layout.columns[sheet];
    QList<int> keys;
    QStringList titles;
    for (const ExcelExportLayout::Column &column : columns) {
        keys.append(column.key);
        titles.append(column.title);
    }
    setRow(0, target, titles);
    const ExcelCellText cells(m_doc, ExcelCellText::XlsForm);
    unsigned int row = 1;
    if (sheet == ExcelExportLayout::TaskSheet) {
        for (VLTaskInfo *task : cells.tasksInOutlineOrder())
            setRow(row++, target, cells.taskRow(task, keys));
    } else if (sheet == ExcelExportLayout::ResourceSheet) {
        const ResourceInfoData *resources = m_doc->resourceInfoData;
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
    m_error = VLSaveFile::checkTarget(path);
    if (m_error.isEmpty())
        m_error = m_layout.limitRefusal(m_doc, path, ExcelExportLayout::kXlsLimits);
    if (!m_error.isEmpty())
        return false;
    // Named and filled in place: a name equal to a placeholder's can then never make the
    // placeholder removal drop a filled sheet.
    const QStringList names = ExcelExportLayout::sanitizedSheetNames(m_layout.sheetNames);
    VlExcel::BasicExcel book;
    book.New(ExcelExportLayout::SheetCount);
    for (int k = 0; k < ExcelExportLayout::SheetCount; ++k) {
        VlExcel::BasicExcelWorksheet *sheet = book.GetWorksheet(size_t(k));
        if (!sheet || !book.RenameWorksheet(size_t(k), toWide(names.value(k)).c_str())) {
            m_error = tr("no worksheet %1").arg(k + 1);
            return false;
        }
        fillSheet(k, sheet);
    }
    const QByteArray bytes = book.workbookFile();
    if (bytes.isEmpty()) {
        m_error = VLSaveFile::message(VLSaveFile::WriteFailed, path, QString::fromStdString(book.errorString()));
        return false;
    }
    VLSaveFile file(path);
    if (!file.open() || file.write(bytes) != bytes.size() || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
