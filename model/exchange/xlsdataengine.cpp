#include "xlsdataengine.h"

#include "basicexcel.h"
#include "excelrowimport.h"
#include "exceltitles.h"
#include "vldocument.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace {
// The workbook holds at most these sheets, in this order.
constexpr int kSheetCount = 3;

// Whole numbers without a fraction, others in the shortest form that reads back the same.
QString doubleText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The cell's text, or a null text for a cell without a value.
QString cellText(const VlExcel::BasicExcelCell *cell)
{
    if (!cell)
        return {};
    switch (cell->Type()) {
    case VlExcel::BasicExcelCell::INT: return QString::number(cell->GetInteger());
    case VlExcel::BasicExcelCell::DOUBLE: return doubleText(cell->GetDouble());
    case VlExcel::BasicExcelCell::STRING: return QString::fromLatin1(cell->GetString());
    case VlExcel::BasicExcelCell::WSTRING: return QString::fromWCharArray(cell->GetWString());
    default: return {};
    }
}

ExcelSheet readSheet(VlExcel::BasicExcelWorksheet *sheet)
{
    ExcelSheet result;
    if (!sheet)
        return result;
    const size_t rows = sheet->GetTotalRows();
    const size_t cols = sheet->GetTotalCols();
    result.columnCount = int(cols);
    result.rows.reserve(int(rows));
    for (size_t r = 0; r < rows; ++r) {
        QVector<ExcelCell> row;
        for (size_t c = 0; c < cols; ++c) {
            const QString text = cellText(sheet->Cell(r, c));
            if (!text.isNull())
                row.append(ExcelCell{int(c), text});
        }
        result.rows.append(row);
    }
    return result;
}
} // namespace

XLSDataEngine::XLSDataEngine(VLDocument *doc)
    : document(doc)
{
}

XLSDataEngine::~XLSDataEngine() = default;

QString XLSDataEngine::getColNameByColumn(int column, VlExcel::BasicExcelWorksheet *sheet)
{
    if (!sheet || column < 0)
        return {};
    return cellText(sheet->Cell(0, size_t(column)));
}

bool XLSDataEngine::loadSheets(const QString &path, QVector<ExcelSheet> &sheets)
{
    m_error.clear();
    if (path.isEmpty()) {
        m_error = tr("No workbook file given");
        return false;
    }
    const QFileInfo info(path);
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    if (!m_read.path.isEmpty() && m_read.path == info.absoluteFilePath() && m_read.size == info.size()
        && m_read.modified == modified) {
        sheets = m_read.sheets;
        return true;
    }
    m_read = ReadWorkbook();
    VlExcel::BasicExcel excel;
    const QByteArray localPath = QFile::encodeName(QFileInfo(path).filePath());
    if (!excel.Load(localPath.constData())) {
        m_error = tr("Cannot read the workbook \"%1\": %2")
                      .arg(path, QString::fromStdString(excel.errorString()));
        return false;
    }
    const int count = int(qMin<size_t>(excel.GetTotalWorkSheets(), kSheetCount));
    for (int i = 0; i < count; ++i)
        sheets.append(readSheet(excel.GetWorksheet(size_t(i))));
    m_read = {info.absoluteFilePath(), info.size(), modified, sheets};
    return true;
}

bool XLSDataEngine::initExcelTitles(const QString &path)
{
    QVector<ExcelSheet> sheets;
    if (!loadSheets(path, sheets))
        return false;
    ExcelRowImport::readTitles(sheets);
    return true;
}

bool XLSDataEngine::importData(const QString &path)
{
    if (!document) {
        m_error = tr("No document to import into");
        return false;
    }
    QVector<ExcelSheet> sheets;
    if (!loadSheets(path, sheets))
        return false;
    m_read = ReadWorkbook();
    m_report = ExcelRowImport::importSheets(document, sheets);
    return true;
}

void XLSDataEngine::createDocTaskInfo(const ExcelSheet &sheet) { ExcelRowImport(document).importTasks(sheet); }
void XLSDataEngine::createDocResource(const ExcelSheet &sheet) { ExcelRowImport(document).importResources(sheet); }
void XLSDataEngine::createWorkAssign(const ExcelSheet &sheet) { ExcelRowImport(document).importAssignments(sheet); }

void XLSDataEngine::updateTaskInfoParentID(VLTaskInfo *task)
{
    ExcelRowImport::updateTaskInfoParentID(document, task);
}
