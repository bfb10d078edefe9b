/*
 * Imports an .xls workbook in two stages: the cells of its first sheets are streamed into packed
 * text tables, and those tables are then handed to ExcelRowImport for their titles or rows. Both
 * initExcelTitles and importData go through loadSheets, which remembers the last workbook in
 * m_read, so a title scan followed by an import reads an unchanged file once. importData empties
 * that memory before it fills the document, and m_error carries the reason when loading fails.
 */
#include "xlsdataengine.h"

#include "basicexcel.h"
#include "biffcellsink.h"
#include "excelrowimport.h"
#include "exceltitles.h"
#include "packedexcelsheet.h"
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
    // Infinity and NaN give a null text, which SheetPacker::keep treats as a cell without a value.
    if (!std::isfinite(value))
        return {};
    // The 1e15 bound keeps the cast to qint64 in range. For example 3.0 gives "3", while 2.5 fails
    // the test and becomes "2.5" below.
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

// A text as it reads back from the kit's wide strings: they end at a NUL, and a lone
// surrogate becomes the replacement character.
QString asWideText(const QString &text)
{
    // A text without a NUL or surrogate is returned as it is, with no conversion. A valid
    // surrogate pair also takes the detour but comes back the same, since toUcs4 joins it into one
    // code point.
    for (QChar c : text) {
        if (c.unicode() == 0 || c.isSurrogate()) {
            const QVector<uint> ucs4 = text.toUcs4();
            const std::wstring wide(ucs4.begin(), ucs4.end());
            return QString::fromWCharArray(wide.c_str());
        }
    }
    return text;
}

// Packs the cells of the first sheets as the texts the import reads.
class SheetPacker : public VlExcel::BiffCellSink
{
public:
    QVector<std::shared_ptr<PackedExcelSheet>> sheets;

    void beginSheet(const QString &) override
    {
        // Sheets past the limit are counted too, so that keep and endSheet can tell they have no
        // table. Starting from -1 makes the first sheet index 0.
        ++m_index;
        if (m_index < kSheetCount)
            sheets.append(std::make_shared<PackedExcelSheet>());
    }
    void integer(quint16 row, quint16 col, int value) override { keep(row, col, QString::number(value)); }
    void number(quint16 row, quint16 col, double value) override { keep(row, col, doubleText(value)); }
    void text(quint16 row, quint16 col, const QString &text) override { keep(row, col, asWideText(text)); }
    void endSheet() override
    {
        if (m_index < kSheetCount)
            sheets.last()->finish();
    }

private:
    void keep(quint16 row, quint16 col, const QString &text)
    {
        if (m_index >= kSheetCount)
            return;
        // A null text, such as that of a non-finite number, goes to extendTo and stores nothing;
        // an empty but non-null text is added like any other.
        if (text.isNull())
            sheets.last()->extendTo(row, col);
        else
            sheets.last()->add(row, col, text);
    }

    int m_index = -1;
};
} // namespace

XLSDataEngine::XLSDataEngine(VLDocument *doc)
    : document(doc)
{
}

XLSDataEngine::~XLSDataEngine() = default;

QString XLSDataEngine::getColNameByColumn(int column, VlExcel::BasicExcelWorksheet *sheet)
{
    // Titles stand in row 0 and the column is 0-based. A negative column must be refused before
    // the cast to size_t, which would turn it into a huge index.
    if (!sheet || column < 0)
        return {};
    return cellText(sheet->Cell(0, size_t(column)));
}

bool XLSDataEngine::loadSheets(const QString &path, Sheets &sheets)
{
    m_error.clear();
    if (path.isEmpty()) {
        m_error = tr("No workbook file given");
        return false;
    }
    const QFileInfo info(path);
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    // A hit needs the same absolute path, size and modification time. The caller then shares the
    // packed cells with m_read instead of getting a second copy.
    if (!m_read.path.isEmpty() && m_read.path == info.absoluteFilePath() && m_read.size == info.size()
        && m_read.modified == modified) {
        sheets = m_read.sheets;
        return true;
    }
    // Forgotten before the read starts, so a failed read leaves no earlier workbook behind in
    // m_read.
    m_read = ReadWorkbook();
    SheetPacker packer;
    std::string why;
    const QByteArray localPath = QFile::encodeName(QFileInfo(path).filePath());
    if (!VlExcel::BasicExcel::readCells(localPath.constData(), packer, why)) {
        m_error = tr("Cannot read the workbook \"%1\": %2").arg(path, QString::fromStdString(why));
        return false;
    }
    for (const std::shared_ptr<PackedExcelSheet> &sheet : qAsConst(packer.sheets))
        sheets.append(sheet);
    m_read = {info.absoluteFilePath(), info.size(), modified, sheets};
    return true;
}

namespace {
QVector<const ExcelRowSource *> sourcesOf(const QVector<std::shared_ptr<const PackedExcelSheet>> &sheets)
{
    // These pointers own nothing: they stay valid only while the shared pointers in the given list
    // keep the sheets alive.
    QVector<const ExcelRowSource *> sources;
    for (const auto &sheet : sheets)
        sources.append(sheet.get());
    return sources;
}
} // namespace

bool XLSDataEngine::initExcelTitles(const QString &path)
{
    Sheets sheets;
    if (!loadSheets(path, sheets))
        return false;
    ExcelRowImport::readTitles(sourcesOf(sheets));
    return true;
}

bool XLSDataEngine::importData(const QString &path)
{
    if (!document) {
        m_error = tr("No document to import into");
        return false;
    }
    Sheets sheets;
    if (!loadSheets(path, sheets))
        return false;
    // Each sheet's packed cells go as soon as its rows are in the document.
    m_read = ReadWorkbook();
    // With m_read emptied, the local list is the last owner, so the reset frees the sheet at once.
    // The raw pointer to it in the source list dangles from then on, so a sheet must not be read
    // after its callback.
    m_report = ExcelRowImport::importSheets(document, sourcesOf(sheets), [&sheets](int sheet) {
        sheets[sheet].reset();
    });
    return true;
}

void XLSDataEngine::createDocTaskInfo(const ExcelSheet &sheet) { ExcelRowImport(document).importTasks(sheet); }
void XLSDataEngine::createDocResource(const ExcelSheet &sheet) { ExcelRowImport(document).importResources(sheet); }
void XLSDataEngine::createWorkAssign(const ExcelSheet &sheet) { ExcelRowImport(document).importAssignments(sheet); }

void XLSDataEngine::updateTaskInfoParentID(VLTaskInfo *task)
{
    ExcelRowImport::updateTaskInfoParentID(document, task);
}
