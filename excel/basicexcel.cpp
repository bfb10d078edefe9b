#include "basicexcel.h"

#include "biffreader.h"
#include "biffwriter.h"
#include "vlinputfile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>


namespace VlExcel {

namespace {

std::wstring toWide(const QString &text)
{
    const QVector<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;

} // namespace

BasicExcel::BasicExcel() = default;
BasicExcel::~BasicExcel() = default;

void BasicExcel::New(int sheets)
{
    m_sheets.clear();
    for (int i = 0; i < sheets; ++i)
        m_sheets.push_back(std::make_unique<BasicExcelWorksheet>(toWide(QStringLiteral("Sheet%1").arg(i + 1))));
}

bool BasicExcel::Load(const char *path)
{
    m_error.clear();
    // A FIFO would block the open for good and a device would be read without end.
    const QString refusal = VLInputFile::refusal(QFile::decodeName(path ? path : ""));
    if (!refusal.isEmpty()) {
        m_error = refusal.toStdString();
        return false;
    }
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = "the file cannot be read";
        return false;
    }
    if (file.size() > kMaxFileSize) {
        m_error = "the file is too large";
        return false;
    }
    file.close();
    // Read sector by sector: the file is not held whole beside the stream taken from it.
    const QByteArray stream = BiffReader::workbookStreamOfFile(path, m_error);
    if (stream.isEmpty())
        return false;
    BiffReader reader(stream);
    std::vector<std::unique_ptr<BasicExcelWorksheet>> sheets;
    if (!reader.read(sheets)) {
        m_error = reader.error();
        return false;
    }
    m_sheets = std::move(sheets);
    return true;
}

QByteArray BasicExcel::workbookFile()
{
    m_error.clear();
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
        if (name && sheet->GetWorksheetName() == name)
            return sheet.get();
    }
    return nullptr;
}

BasicExcelWorksheet *BasicExcel::AddWorksheet(const wchar_t *name, int index)
{
    auto sheet = std::make_unique<BasicExcelWorksheet>(name ? name : L"");
    BasicExcelWorksheet *added = sheet.get();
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
