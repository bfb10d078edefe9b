#include "biffwriter.h"

#include "basicexcelworksheet.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-utils.h>

#include <cstring>

namespace VlExcel {

namespace {

// Record types of the BIFF8 format.
enum : quint16 {
    RecBof = 0x0809, RecEof = 0x000A, RecCodePage = 0x0042, RecWindow1 = 0x003D, RecDateMode = 0x0022,
    RecFont = 0x0031, RecXf = 0x00E0, RecStyle = 0x0293, RecBoundSheet = 0x0085, RecDimensions = 0x0200,
    RecWindow2 = 0x023E, RecNumber = 0x0203, RecLabel = 0x0204, RecRow = 0x0208
};
constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15;

class Record
{
public:
    void u8(quint8 v) { m_data.append(char(v)); }
    void u16(quint16 v) { u8(quint8(v & 0xFF)); u8(quint8(v >> 8)); }
    void u32(quint32 v) { u16(quint16(v & 0xFFFF)); u16(quint16(v >> 16)); }
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        u32(quint32(bits & 0xFFFFFFFFu));
        u32(quint32(bits >> 32));
    }
    // Text as UTF-16 code units, written uncompressed.
    void utf16(const QString &text)
    {
        for (QChar c : text)
            u16(c.unicode());
    }
    int size() const { return m_data.size(); }
    const QByteArray &data() const { return m_data; }

private:
    QByteArray m_data;
};

void put(QByteArray &out, quint16 type, const Record &rec)
{
    Record head;
    head.u16(type);
    head.u16(quint16(rec.size()));
    out += head.data();
    out += rec.data();
}

Record bof(quint16 kind)
{
    Record r;
    r.u16(0x0600);
    r.u16(kind);
    r.u16(0x0DBB);
    r.u16(0x07CC);
    r.u32(0);
    r.u32(0x06);
    return r;
}

QString fromWide(const std::wstring &text)
{
    return QString::fromUcs4(reinterpret_cast<const uint *>(text.data()), int(text.size()));
}

// Sheet names: at most 31 characters, none of : \ / ? * [ ].
QString sheetName(const std::wstring &wide, int index)
{
    QString name = fromWide(wide);
    for (QChar bad : {QChar(':'), QChar('\\'), QChar('/'), QChar('?'), QChar('*'), QChar('['), QChar(']')})
        name.replace(bad, QLatin1Char('_'));
    name = name.left(31);
    return name.isEmpty() ? QStringLiteral("Sheet%1").arg(index + 1) : name;
}

void putFonts(QByteArray &out)
{
    // Readers skip font index 4, so five records keep indexes 0 to 3 and 5 meaningful.
    for (int i = 0; i < 5; ++i) {
        Record r;
        r.u16(200);
        r.u16(0);
        r.u16(0x7FFF);
        r.u16(400);
        r.u16(0);
        r.u8(0);
        r.u8(0);
        r.u8(0);
        r.u8(0);
        const QString face = QStringLiteral("Arial");
        r.u8(quint8(face.size()));
        r.u8(1);
        r.utf16(face);
        put(out, RecFont, r);
    }
}

void putXfs(QByteArray &out)
{
    // Fifteen style records and the one cell format every cell uses.
    for (int i = 0; i <= int(kCellXf); ++i) {
        const bool style = i < int(kCellXf);
        Record r;
        r.u16(0);
        r.u16(0);
        r.u16(style ? 0xFFF5 : 0x0001);
        r.u8(0x20);
        r.u8(0);
        r.u8(0);
        r.u8(style ? 0xF4 : 0x00);
        r.u32(0);
        r.u32(0);
        r.u16(0x20C0);
        put(out, RecXf, r);
    }
    Record normal;
    normal.u16(0x8000);
    normal.u8(0);
    normal.u8(0xFF);
    put(out, RecStyle, normal);
}

void putCell(QByteArray &out, quint16 row, quint16 col, const BasicExcelCell &cell)
{
    Record r;
    r.u16(row);
    r.u16(col);
    r.u16(kCellXf);
    switch (cell.Type()) {
    case BasicExcelCell::INT:
        r.f64(cell.GetInteger());
        put(out, RecNumber, r);
        return;
    case BasicExcelCell::DOUBLE:
        r.f64(cell.GetDouble());
        put(out, RecNumber, r);
        return;
    case BasicExcelCell::STRING:
    case BasicExcelCell::WSTRING: {
        QString text = cell.Type() == BasicExcelCell::STRING ? QString::fromLatin1(cell.GetString())
                                                             : QString::fromUcs4(reinterpret_cast<const uint *>(cell.GetWString()));
        // A label must fit one record; longer texts are cut (Excel holds 32767 characters at most anyway).
        const int room = (kMaxRecordData - r.size() - 3) / 2;
        if (text.size() > room)
            text.truncate(text.at(room - 1).isHighSurrogate() ? room - 1 : room);
        r.u16(quint16(text.size()));
        r.u8(1);
        r.utf16(text);
        put(out, RecLabel, r);
        return;
    }
    default:
        return;
    }
}

} // namespace

QByteArray BiffWriter::globals(const std::vector<BasicExcelWorksheet *> &sheets, std::vector<int> &sheetOffsetPos)
{
    QByteArray out;
    put(out, RecBof, bof(0x0005));
    Record codePage;
    codePage.u16(1200);
    put(out, RecCodePage, codePage);
    Record window;
    window.u16(0);
    window.u16(0);
    window.u16(0x4000);
    window.u16(0x2000);
    window.u16(0x0038);
    window.u16(0);
    window.u16(0);
    window.u16(1);
    window.u16(0x0258);
    put(out, RecWindow1, window);
    Record dateMode;
    dateMode.u16(0);
    put(out, RecDateMode, dateMode);
    putFonts(out);
    putXfs(out);
    for (size_t i = 0; i < sheets.size(); ++i) {
        Record r;
        r.u32(0);
        r.u8(0);
        r.u8(0);
        const QString name = sheetName(sheets[i]->GetWorksheetName(), int(i));
        r.u8(quint8(name.size()));
        r.u8(1);
        r.utf16(name);
        sheetOffsetPos.push_back(out.size() + 4);
        put(out, RecBoundSheet, r);
    }
    put(out, RecEof, Record());
    return out;
}

QByteArray BiffWriter::sheetStream(const BasicExcelWorksheet &sheet, bool selected)
{
    QByteArray out;
    put(out, RecBof, bof(0x0010));
    Record dims;
    dims.u32(0);
    dims.u32(quint32(sheet.GetTotalRows()));
    dims.u16(0);
    dims.u16(quint16(sheet.GetTotalCols()));
    dims.u16(0);
    put(out, RecDimensions, dims);
    for (size_t row = 0; row < sheet.GetTotalRows(); ++row) {
        for (size_t col = 0; col < sheet.GetTotalCols(); ++col) {
            if (const BasicExcelCell *cell = sheet.CellAt(row, col))
                putCell(out, quint16(row), quint16(col), *cell);
        }
    }
    Record window;
    window.u16(selected ? 0x06B6 : 0x00B6);
    window.u16(0);
    window.u16(0);
    window.u16(0x40);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    window.u32(0);
    put(out, RecWindow2, window);
    put(out, RecEof, Record());
    return out;
}

QByteArray BiffWriter::workbookStream(const std::vector<BasicExcelWorksheet *> &sheets)
{
    std::vector<int> offsetPos;
    QByteArray out = globals(sheets, offsetPos);
    for (size_t i = 0; i < sheets.size(); ++i) {
        const quint32 offset = quint32(out.size());
        for (int b = 0; b < 4; ++b)
            out[offsetPos[i] + b] = char((offset >> (8 * b)) & 0xFF);
        out += sheetStream(*sheets[i], i == 0);
    }
    // Small streams land in the compound file's mini stream, which some readers refuse for the
    // workbook; padding past the last record keeps it a regular stream.
    if (out.size() < 4096)
        out.append(QByteArray(4096 - out.size(), '\0'));
    return out;
}

QByteArray BiffWriter::compoundFile(const QByteArray &workbook)
{
    gsf_init();
    GsfOutput *memory = gsf_output_memory_new();
    GsfOutfile *ole = gsf_outfile_msole_new(memory);
    QByteArray result;
    if (ole) {
        GsfOutput *stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
        const bool written = stream
            && gsf_output_write(stream, size_t(workbook.size()), reinterpret_cast<const guint8 *>(workbook.constData()))
            && gsf_output_close(stream);
        if (stream)
            g_object_unref(stream);
        const bool closed = gsf_output_close(GSF_OUTPUT(ole));
        g_object_unref(ole);
        if (written && closed) {
            const guint8 *bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
            result = QByteArray(reinterpret_cast<const char *>(bytes), int(gsf_output_size(memory)));
        }
    }
    g_object_unref(memory);
    return result;
}

} // namespace VlExcel
