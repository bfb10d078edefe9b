/*
 * Keeps a workbook as an ordered list of owned worksheets and moves it to and from the binary
 * Excel format. Loading streams records through BiffReader into a sink that builds sheets, which
 * replace the current ones only after the whole read succeeds. Saving goes the other way:
 * BiffWriter turns the sheets into one byte array, which is then written to disk. Worksheet
 * pointers handed out stay owned by the workbook and end with their sheet, or when New or a
 * successful Load replaces the list.
 */
#include "basicexcel.h"

#include "biffcellsink.h"
#include "biffreader.h"
#include "biffrecordinput.h"
#include "biffwriter.h"
#include "vlinputfile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>


namespace VlExcel {

namespace {

std::wstring toWide(const QString &text)
{
    // Goes through code points, so a character stored as two UTF-16 units becomes one wide
    // character where wchar_t has 32 bits.
    const QVector<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

// 268435456 bytes; a file of exactly this size is still accepted.
constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

// Builds the worksheets of a workbook being read; each keeps the extent of its cells.
class SheetBuilder : public BiffCellSink
{
public:
    // The last entry is the sheet being filled, so beginSheet must come before any cell or
    // endSheet call.
    std::vector<std::unique_ptr<BasicExcelWorksheet>> sheets;

    void beginSheet(const QString &name) override
    {
        sheets.push_back(std::make_unique<BasicExcelWorksheet>(toWide(name)));
    }
    void integer(quint16 row, quint16 col, int value) override { cell(row, col)->SetInteger(value); }
    void number(quint16 row, quint16 col, double value) override { cell(row, col)->SetDouble(value); }
    void text(quint16 row, quint16 col, const QString &text) override
    {
        cell(row, col)->SetWString(toWide(text).c_str());
    }
    void endSheet() override
    {
        BasicExcelWorksheet &sheet = *sheets.back();
        // Runs after the last cell, when the totals cover everything that was stored.
        sheet.setLoadedSize(sheet.GetTotalRows(), sheet.GetTotalCols());
    }

private:
    BasicExcelCell *cell(quint16 row, quint16 col) { return sheets.back()->Cell(row, col); }
};

} // namespace

BasicExcel::BasicExcel() = default;
BasicExcel::~BasicExcel() = default;

void BasicExcel::New(int sheets)
{
    m_sheets.clear();
    for (int i = 0; i < sheets; ++i)
        m_sheets.push_back(std::make_unique<BasicExcelWorksheet>(toWide(QStringLiteral("Sheet%1").arg(i + 1))));
}

bool BasicExcel::readCells(const char *path, BiffCellSink &sink, std::string &error)
{
    error.clear();
    // A FIFO would block the open for good and a device would be read without end.
    const QString refusal = VLInputFile::refusal(QFile::decodeName(path ? path : ""));
    if (!refusal.isEmpty()) {
        error = refusal.toStdString();
        return false;
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = "the file cannot be read";
        return false;
    }
    // This handle only proves the file readable and gives its size; BiffRecordInput opens the path
    // again itself.
    if (file.size() > kMaxFileSize) {
        error = "the file is too large";
        return false;
    }
    file.close();
    // Record by record: neither the file nor its workbook stream is held whole.
    BiffRecordInput input;
    if (!input.open(path, error))
        return false;
    BiffReader reader(input);
    // The sink may already have received cells when this fails, so a caller must be ready to
    // discard them.
    if (!reader.read(sink)) {
        error = reader.error();
        return false;
    }
    return true;
}

bool BasicExcel::Load(const char *path)
{
    // Filling a separate builder leaves the current sheets untouched when the read fails; only
    // m_error changes.
    SheetBuilder builder;
    if (!readCells(path, builder, m_error))
        return false;
    m_sheets = std::move(builder.sheets);
    return true;
}

QByteArray BasicExcel::workbookFile()
{
    m_error.clear();
    // Borrowed pointers in workbook order, used only during this call.
    std::vector<BasicExcelWorksheet *> sheets;
    for (const auto &sheet : m_sheets)
        sheets.push_back(sheet.get());
    const QByteArray file = BiffWriter::compoundFile(BiffWriter::workbookStream(sheets));
    if (file.isEmpty())
        m_error = "the workbook could not be built";
    return file;
}

bool BasicExcel::SaveAs(const char *path)
{
    const QByteArray file = workbookFile();
    if (file.isEmpty())
        return false;
    // The target is replaced only once the whole file is written.
    QSaveFile out(QFile::decodeName(path ? path : ""));
    // The order matters: a null path stops before open, a short write stops before commit, and
    // without commit QSaveFile leaves the old target in place.
    if (!path || !out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
        m_error = "the file could not be written";
        return false;
    }
    return true;
}

BasicExcelWorksheet *BasicExcel::GetWorksheet(size_t index)
{
    return index < m_sheets.size() ? m_sheets[index].get() : nullptr;
}

BasicExcelWorksheet *BasicExcel::GetWorksheet(const wchar_t *name)
{
    for (const auto &sheet : m_sheets) {
        // The match is exact and the first one wins; a null name finds nothing.
        if (name && sheet->GetWorksheetName() == name)
            return sheet.get();
    }
    return nullptr;
}

BasicExcelWorksheet *BasicExcel::AddWorksheet(const wchar_t *name, int index)
{
    auto sheet = std::make_unique<BasicExcelWorksheet>(name ? name : L"");
    BasicExcelWorksheet *added = sheet.get();
    // With 3 sheets, index 1 puts the new one second, while -1 or 3 appends it. The raw pointer
    // taken above stays valid because the move transfers ownership without relocating the sheet.
    if (index < 0 || size_t(index) >= m_sheets.size())
        m_sheets.push_back(std::move(sheet));
    else
        m_sheets.insert(m_sheets.begin() + index, std::move(sheet));
    return added;
}

bool BasicExcel::DeleteWorksheet(size_t index)
{
    if (index >= m_sheets.size())
        return false;
    // Later sheets move down by one index, and pointers to the erased sheet become invalid.
    m_sheets.erase(m_sheets.begin() + long(index));
    return true;
}

bool BasicExcel::RenameWorksheet(size_t index, const wchar_t *name)
{
    if (index >= m_sheets.size() || !name)
        return false;
    m_sheets[index]->SetWorksheetName(name);
    return true;
}

} // namespace VlExcel
