#include "biffreader.h"

#include "basicexcelworksheet.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>

#include <cmath>
#include <cstring>

namespace VlExcel {

namespace {

enum : quint16 {
    RecBof = 0x0809, RecEof = 0x000A, RecBoundSheet = 0x0085, RecSst = 0x00FC, RecContinue = 0x003C,
    RecLabelSst = 0x00FD, RecLabel = 0x0204, RecRString = 0x00D6, RecNumber = 0x0203, RecRk = 0x027E,
    RecMulRk = 0x00BD, RecFormula = 0x0006, RecString = 0x0207, RecBoolErr = 0x0205, RecXf = 0x00E0,
    RecFormat = 0x041E, RecDateMode = 0x0022, RecFilePass = 0x002F
};
constexpr int kMaxStreamSize = 256 * 1024 * 1024;

quint16 u16At(const QByteArray &d, int pos)
{
    return quint16(quint8(d.at(pos)) | (quint8(d.at(pos + 1)) << 8));
}

quint32 u32At(const QByteArray &d, int pos)
{
    return quint32(u16At(d, pos)) | (quint32(u16At(d, pos + 2)) << 16);
}

double f64At(const QByteArray &d, int pos)
{
    const quint64 bits = quint64(u32At(d, pos)) | (quint64(u32At(d, pos + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double rkValue(quint32 rk, bool &isInt)
{
    double value;
    if (rk & 0x2) {
        isInt = !(rk & 0x1);
        value = double(qint32(rk) >> 2);
    } else {
        isInt = false;
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    if (rk & 0x1) {
        value /= 100;
        isInt = false;
    }
    return value;
}

// Reads the pieces of one record and its CONTINUE records as one byte sequence, with the
// extra option byte that starts a string's characters again in each CONTINUE.
class Segments
{
public:
    void add(const QByteArray &data, int pos, int len) { m_parts.push_back(data.mid(pos, len)); }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_part >= int(m_parts.size()); }

    quint8 u8()
    {
        if (!ensure())
            return 0;
        return quint8(m_parts[m_part].at(m_pos++));
    }
    quint16 u16() { const quint8 lo = u8(); return quint16(lo | (u8() << 8)); }
    quint32 u32() { const quint16 lo = u16(); return quint32(lo) | (quint32(u16()) << 16); }
    void skip(quint32 n)
    {
        while (n > 0 && ensure()) {
            const quint32 step = qMin<quint32>(n, quint32(m_parts[m_part].size() - m_pos));
            m_pos += int(step);
            n -= step;
        }
    }
    QString string()
    {
        const quint16 count = u16();
        const quint8 flags = u8();
        bool wide = flags & 0x1;
        const quint16 runs = (flags & 0x8) ? u16() : 0;
        const quint32 ext = (flags & 0x4) ? u32() : 0;
        QString text;
        text.reserve(count);
        while (text.size() < count && m_ok) {
            if (m_pos >= m_parts[m_part].size()) {
                // Characters go on in the next CONTINUE, which says again how wide they are.
                if (!nextPart())
                    break;
                wide = u8() & 0x1;
                continue;
            }
            text.append(wide ? QChar(u16()) : QChar(u8()));
        }
        skip(quint32(runs) * 4);
        skip(ext);
        return text;
    }

private:
    bool ensure()
    {
        while (m_ok && m_part < int(m_parts.size()) && m_pos >= m_parts[m_part].size()) {
            ++m_part;
            m_pos = 0;
        }
        if (m_part >= int(m_parts.size()))
            m_ok = false;
        return m_ok;
    }
    bool nextPart()
    {
        ++m_part;
        m_pos = 0;
        if (m_part >= int(m_parts.size()))
            m_ok = false;
        return m_ok;
    }

    std::vector<QByteArray> m_parts;
    int m_part = 0;
    int m_pos = 0;
    bool m_ok = true;
};

// A string inside a single record: count, option byte, characters.
QString recordString(const QByteArray &d, int pos, int end, bool countIsByte = false)
{
    if (pos + (countIsByte ? 2 : 3) > end)
        return QString();
    const int count = countIsByte ? quint8(d.at(pos)) : u16At(d, pos);
    pos += countIsByte ? 1 : 2;
    const bool wide = d.at(pos++) & 0x1;
    const int available = (end - pos) / (wide ? 2 : 1);
    const int n = qMin(count, available);
    QString text;
    text.reserve(n);
    for (int i = 0; i < n; ++i)
        text.append(wide ? QChar(u16At(d, pos + 2 * i)) : QChar(quint8(d.at(pos + i))));
    return text;
}

std::wstring toWide(const QString &text)
{
    const QVector<uint> ucs4 = text.toUcs4();
    return std::wstring(ucs4.begin(), ucs4.end());
}

} // namespace

BiffReader::BiffReader(const QByteArray &stream)
    : m_data(stream)
{
}

bool BiffReader::fail(const char *why)
{
    m_error = why;
    return false;
}

namespace {
QByteArray streamOf(GsfInput *input, std::string &error);
} // namespace

QByteArray BiffReader::workbookStream(const QByteArray &file, std::string &error)
{
    gsf_init();
    GsfInput *input = gsf_input_memory_new(reinterpret_cast<const guint8 *>(file.constData()), file.size(), FALSE);
    return streamOf(input, error);
}

QByteArray BiffReader::workbookStreamOfFile(const char *path, std::string &error)
{
    gsf_init();
    GError *gerr = nullptr;
    GsfInput *input = path ? gsf_input_stdio_new(path, &gerr) : nullptr;
    if (gerr)
        g_error_free(gerr);
    if (!input) {
        error = "the file cannot be read";
        return QByteArray();
    }
    return streamOf(input, error);
}

namespace {
// The workbook stream of the compound file on input, which it releases.
QByteArray streamOf(GsfInput *input, std::string &error)
{
    GError *gerr = nullptr;
    GsfInfile *ole = input ? gsf_infile_msole_new(input, &gerr) : nullptr;
    if (gerr)
        g_error_free(gerr);
    QByteArray stream;
    if (ole) {
        GsfInput *book = gsf_infile_child_by_name(ole, "Workbook");
        if (!book)
            book = gsf_infile_child_by_name(ole, "Book");
        if (book) {
            const gsf_off_t size = gsf_input_size(book);
            if (size > 0 && size <= kMaxStreamSize) {
                stream.resize(int(size));
                if (!gsf_input_read(book, size_t(size), reinterpret_cast<guint8 *>(stream.data())))
                    stream.clear();
            }
            g_object_unref(book);
        }
        g_object_unref(ole);
        error = stream.isEmpty() ? "the file holds no workbook" : "";
    } else {
        error = "not an Excel 97-2003 workbook";
    }
    if (input)
        g_object_unref(input);
    return stream;
}
} // namespace

bool BiffReader::next(int &pos, Rec &rec) const
{
    if (pos + 4 > m_data.size())
        return false;
    rec.type = u16At(m_data, pos);
    rec.len = u16At(m_data, pos + 2);
    rec.pos = pos + 4;
    if (rec.pos + rec.len > m_data.size())
        return false;
    pos = rec.pos + rec.len;
    return true;
}

void BiffReader::readSst(int pos, const Rec &first)
{
    Segments segs;
    segs.add(m_data, first.pos, first.len);
    Rec rec;
    int look = pos;
    while (next(look, rec) && rec.type == RecContinue) {
        segs.add(m_data, rec.pos, rec.len);
        pos = look;
    }
    segs.u32();
    const quint32 unique = segs.u32();
    for (quint32 i = 0; i < unique && segs.ok() && !segs.atEnd(); ++i)
        m_sst.append(segs.string());
}

void BiffReader::readFormat(const Rec &rec)
{
    if (rec.len < 5)
        return;
    m_formats.insert(u16At(m_data, rec.pos), recordString(m_data, rec.pos + 2, rec.pos + rec.len));
}

bool BiffReader::readGlobals()
{
    int pos = 0;
    Rec rec;
    if (!next(pos, rec) || rec.type != RecBof || rec.len < 4 || u16At(m_data, rec.pos) != 0x0600)
        return fail("not an Excel 97-2003 workbook");
    while (next(pos, rec) && rec.type != RecEof) {
        switch (rec.type) {
        case RecFilePass: m_encrypted = true; break;
        case RecDateMode: m_1904 = rec.len >= 2 && u16At(m_data, rec.pos) == 1; break;
        case RecXf: m_xfFormats.append(rec.len >= 4 ? u16At(m_data, rec.pos + 2) : 0); break;
        case RecFormat: readFormat(rec); break;
        case RecSst: readSst(pos, rec); break;
        case RecBoundSheet:
            if (rec.len >= 8 && quint8(m_data.at(rec.pos + 5)) == 0) {
                SheetEntry entry;
                entry.offset = u32At(m_data, rec.pos);
                entry.name = recordString(m_data, rec.pos + 6, rec.pos + rec.len, true);
                m_sheets.push_back(entry);
            }
            break;
        default: break;
        }
    }
    if (m_encrypted)
        return fail("the workbook is protected by a password");
    return true;
}

bool BiffReader::isDateFormat(const QString &code)
{
    // Date and time codes use d, m, y, h or s outside quotes, brackets and escapes.
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*'))
            ++i;
        else if (c == QLatin1Char('[')) {
            const int close = code.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                return false;
            i = close;
        } else if (QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

bool BiffReader::isDateXf(int xf) const
{
    if (xf < 0 || xf >= m_xfFormats.size())
        return false;
    const int format = m_xfFormats.at(xf);
    if ((format >= 14 && format <= 22) || (format >= 45 && format <= 47))
        return true;
    return m_formats.contains(format) && isDateFormat(m_formats.value(format));
}

double BiffReader::dateValue(int xf, double value) const
{
    // Serial days of the 1904 system start 1462 days later than those of the 1900 system.
    return m_1904 && isDateXf(xf) ? value + 1462 : value;
}

bool BiffReader::readSheet(const SheetEntry &entry, BasicExcelWorksheet &sheet)
{
    sheet.SetWorksheetName(toWide(entry.name));
    int pos = int(qMin<quint32>(entry.offset, quint32(m_data.size())));
    Rec rec;
    if (!next(pos, rec) || rec.type != RecBof)
        return fail("a worksheet is damaged");
    struct Value { quint16 row, col; int kind; double number; QString text; };
    std::vector<Value> values;
    size_t rows = 0;
    size_t cols = 0;
    auto keep = [&](quint16 row, quint16 col, int kind, double number, const QString &text) {
        if (row >= BasicExcelWorksheet::kMaxRows || col >= BasicExcelWorksheet::kMaxCols)
            return;
        values.push_back(Value{row, col, kind, number, text});
        rows = qMax(rows, size_t(row) + 1);
        cols = qMax(cols, size_t(col) + 1);
    };
    bool pendingString = false;
    quint16 pendingRow = 0;
    quint16 pendingCol = 0;
    while (next(pos, rec) && rec.type != RecEof) {
        const QByteArray &d = m_data;
        const int p = rec.pos;
        if (rec.len < 6 && rec.type != RecString)
            continue;
        const quint16 row = u16At(d, p);
        const quint16 col = u16At(d, p + 2);
        const int xf = u16At(d, p + 4);
        switch (rec.type) {
        case RecNumber:
            if (rec.len >= 14)
                keep(row, col, BasicExcelCell::DOUBLE, dateValue(xf, f64At(d, p + 6)), QString());
            break;
        case RecRk:
            if (rec.len >= 10) {
                bool isInt = false;
                const double v = rkValue(u32At(d, p + 6), isInt);
                const bool asInt = isInt && !(m_1904 && isDateXf(xf));
                keep(row, col, asInt ? BasicExcelCell::INT : BasicExcelCell::DOUBLE, dateValue(xf, v), QString());
            }
            break;
        case RecMulRk:
            for (int q = p + 4, c = col; q + 6 <= p + rec.len - 2; q += 6, ++c) {
                bool isInt = false;
                const int cellXf = u16At(d, q);
                const double v = rkValue(u32At(d, q + 2), isInt);
                const bool asInt = isInt && !(m_1904 && isDateXf(cellXf));
                keep(row, quint16(c), asInt ? BasicExcelCell::INT : BasicExcelCell::DOUBLE, dateValue(cellXf, v), QString());
            }
            break;
        case RecLabelSst:
            if (rec.len >= 10) {
                const quint32 index = u32At(d, p + 6);
                keep(row, col, BasicExcelCell::WSTRING, 0, index < quint32(m_sst.size()) ? m_sst.at(int(index)) : QString());
            }
            break;
        case RecLabel:
        case RecRString:
            keep(row, col, BasicExcelCell::WSTRING, 0, recordString(d, p + 6, p + rec.len));
            break;
        case RecBoolErr:
            if (rec.len >= 8 && d.at(p + 7) == 0)
                keep(row, col, BasicExcelCell::INT, quint8(d.at(p + 6)), QString());
            break;
        case RecFormula:
            if (rec.len >= 14) {
                if (u16At(d, p + 12) != 0xFFFF)
                    keep(row, col, BasicExcelCell::DOUBLE, dateValue(xf, f64At(d, p + 6)), QString());
                else if (d.at(p + 6) == 0) {
                    pendingString = true;
                    pendingRow = row;
                    pendingCol = col;
                } else if (d.at(p + 6) == 1)
                    keep(row, col, BasicExcelCell::INT, quint8(d.at(p + 8)), QString());
            }
            break;
        case RecString:
            if (pendingString)
                keep(pendingRow, pendingCol, BasicExcelCell::WSTRING, 0, recordString(d, p, p + rec.len));
            pendingString = false;
            break;
        default:
            break;
        }
    }
    sheet.setLoadedSize(rows, cols);
    for (const Value &v : values) {
        BasicExcelCell *cell = sheet.Cell(v.row, v.col);
        if (v.kind == BasicExcelCell::INT)
            cell->SetInteger(int(v.number));
        else if (v.kind == BasicExcelCell::DOUBLE)
            cell->SetDouble(std::isfinite(v.number) ? v.number : 0.0);
        else
            cell->SetWString(toWide(v.text).c_str());
    }
    return true;
}

bool BiffReader::read(std::vector<std::unique_ptr<BasicExcelWorksheet>> &sheets)
{
    if (!readGlobals())
        return false;
    std::vector<std::unique_ptr<BasicExcelWorksheet>> result;
    for (const SheetEntry &entry : m_sheets) {
        auto sheet = std::make_unique<BasicExcelWorksheet>();
        if (!readSheet(entry, *sheet))
            return false;
        result.push_back(std::move(sheet));
    }
    sheets = std::move(result);
    return true;
}

} // namespace VlExcel
