#include "biffreader.h"

#include "basicexcelworksheet.h"
#include "biffcellsink.h"
#include "biffrecordinput.h"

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

} // namespace

BiffReader::BiffReader(BiffRecordInput &input)
    : m_in(input)
{
}

bool BiffReader::fail(const char *why)
{
    m_error = why;
    return false;
}

void BiffReader::readSst()
{
    Segments segs;
    segs.add(m_in.data(), 0, m_in.data().size());
    while (m_in.next()) {
        if (m_in.type() != RecContinue) {
            m_in.unread();
            break;
        }
        segs.add(m_in.data(), 0, m_in.data().size());
    }
    segs.u32();
    const quint32 unique = segs.u32();
    for (quint32 i = 0; i < unique && segs.ok() && !segs.atEnd(); ++i)
        m_sst.append(segs.string());
}

void BiffReader::readFormat(const QByteArray &d)
{
    if (d.size() < 5)
        return;
    m_formats.insert(u16At(d, 0), recordString(d, 2, d.size()));
}

bool BiffReader::readGlobals()
{
    if (!m_in.next() || m_in.type() != RecBof || m_in.data().size() < 4 || u16At(m_in.data(), 0) != 0x0600)
        return fail("not an Excel 97-2003 workbook");
    while (m_in.next() && m_in.type() != RecEof) {
        const QByteArray &d = m_in.data();
        const int len = d.size();
        switch (m_in.type()) {
        case RecFilePass: m_encrypted = true; break;
        case RecDateMode: m_1904 = len >= 2 && u16At(d, 0) == 1; break;
        case RecXf: m_xfFormats.append(len >= 4 ? u16At(d, 2) : 0); break;
        case RecFormat: readFormat(d); break;
        case RecSst: readSst(); break;
        case RecBoundSheet:
            if (len >= 8 && quint8(d.at(5)) == 0) {
                SheetEntry entry;
                entry.offset = u32At(d, 0);
                entry.name = recordString(d, 6, len, true);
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

bool BiffReader::readSheet(const SheetEntry &entry, BiffCellSink &sink)
{
    if (!m_in.seek(entry.offset) || !m_in.next() || m_in.type() != RecBof)
        return fail("a worksheet is damaged");
    sink.beginSheet(entry.name);
    m_pendingString = false;
    while (m_in.next() && m_in.type() != RecEof)
        readCell(sink);
    sink.endSheet();
    return true;
}

void BiffReader::keepNumber(BiffCellSink &sink, quint16 row, quint16 col, int xf, double value, bool isInt)
{
    if (row >= BasicExcelWorksheet::kMaxRows || col >= BasicExcelWorksheet::kMaxCols)
        return;
    const bool asInt = isInt && !(m_1904 && isDateXf(xf));
    value = dateValue(xf, value);
    if (asInt)
        sink.integer(row, col, int(value));
    else
        sink.number(row, col, std::isfinite(value) ? value : 0.0);
}

void BiffReader::keepText(BiffCellSink &sink, quint16 row, quint16 col, const QString &text)
{
    if (row < BasicExcelWorksheet::kMaxRows && col < BasicExcelWorksheet::kMaxCols)
        sink.text(row, col, text);
}

void BiffReader::readCell(BiffCellSink &sink)
{
    const QByteArray &d = m_in.data();
    const int len = d.size();
    const quint16 type = m_in.type();
    if (len < 6 && type != RecString)
        return;
    const quint16 row = len >= 6 ? u16At(d, 0) : 0;
    const quint16 col = len >= 6 ? u16At(d, 2) : 0;
    const int xf = len >= 6 ? u16At(d, 4) : 0;
    switch (type) {
    case RecNumber:
        if (len >= 14)
            keepNumber(sink, row, col, xf, f64At(d, 6), false);
        break;
    case RecRk:
        if (len >= 10) {
            bool isInt = false;
            const double v = rkValue(u32At(d, 6), isInt);
            keepNumber(sink, row, col, xf, v, isInt);
        }
        break;
    case RecMulRk:
        for (int q = 4, c = col; q + 6 <= len - 2; q += 6, ++c) {
            bool isInt = false;
            const double v = rkValue(u32At(d, q + 2), isInt);
            keepNumber(sink, row, quint16(c), u16At(d, q), v, isInt);
        }
        break;
    case RecLabelSst:
        if (len >= 10) {
            const quint32 index = u32At(d, 6);
            keepText(sink, row, col, index < quint32(m_sst.size()) ? m_sst.at(int(index)) : QString());
        }
        break;
    case RecLabel:
    case RecRString:
        keepText(sink, row, col, recordString(d, 6, len));
        break;
    case RecBoolErr:
        if (len >= 8 && d.at(7) == 0)
            keepNumber(sink, row, col, -1, quint8(d.at(6)), true);
        break;
    case RecFormula:
        readFormula(sink, row, col, xf);
        break;
    case RecString:
        if (m_pendingString)
            keepText(sink, m_pendingRow, m_pendingCol, recordString(d, 0, len));
        m_pendingString = false;
        break;
    default:
        break;
    }
}

void BiffReader::readFormula(BiffCellSink &sink, quint16 row, quint16 col, int xf)
{
    const QByteArray &d = m_in.data();
    if (d.size() < 14)
        return;
    if (u16At(d, 12) != 0xFFFF) {
        keepNumber(sink, row, col, xf, f64At(d, 6), false);
    } else if (d.at(6) == 0) {
        m_pendingString = true;
        m_pendingRow = row;
        m_pendingCol = col;
    } else if (d.at(6) == 1) {
        keepNumber(sink, row, col, -1, quint8(d.at(8)), true);
    }
}

bool BiffReader::read(BiffCellSink &sink)
{
    if (!readGlobals())
        return false;
    for (const SheetEntry &entry : m_sheets) {
        if (!readSheet(entry, sink))
            return false;
    }
    return true;
}

} // namespace VlExcel
