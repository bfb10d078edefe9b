#include "biffwriter.h"

#include "basicexcelworksheet.h"
#include "biffrecord_p.h"
#include "biffsheetwriter.h"

#include <QBuffer>
#include <QIODevice>

#include <gsf/gsf-infile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <cstring>

namespace VlExcel {

using namespace Biff;

namespace {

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

} // namespace

// A libgsf output that writes into a QIODevice, so the compound file goes to its target as it
// is made rather than into a buffer of libgsf's own.
struct VlGsfDeviceOutput {
    GsfOutput parent;
    QIODevice *device;
};
struct VlGsfDeviceOutputClass {
    GsfOutputClass parent_class;
};

G_DEFINE_TYPE(VlGsfDeviceOutput, vl_gsf_device_output, GSF_OUTPUT_TYPE)

namespace {
QIODevice *deviceOf(GsfOutput *output)
{
    return reinterpret_cast<VlGsfDeviceOutput *>(output)->device;
}

gboolean deviceWrite(GsfOutput *output, size_t size, const guint8 *data)
{
    QIODevice *device = deviceOf(output);
    return device->write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size);
}

gboolean deviceSeek(GsfOutput *output, gsf_off_t offset, GSeekType whence)
{
    qint64 pos = offset;
    if (whence == G_SEEK_CUR)
        pos = output->cur_offset + offset;
    else if (whence == G_SEEK_END)
        pos = output->cur_size + offset;
    return deviceOf(output)->seek(pos);
}

// The device stays open: its owner decides what becomes of the data.
gboolean deviceClose(GsfOutput *)
{
    return TRUE;
}
} // namespace

static void vl_gsf_device_output_class_init(VlGsfDeviceOutputClass *klass)
{
    GsfOutputClass *output = GSF_OUTPUT_CLASS(klass);
    output->Write = deviceWrite;
    output->Seek = deviceSeek;
    output->Close = deviceClose;
}

static void vl_gsf_device_output_init(VlGsfDeviceOutput *output)
{
    output->device = nullptr;
}

struct BiffWriter::Part
{
    QByteArray bytes;
    QIODevice *spool = nullptr;
    qint64 from = 0;
    qint64 size = 0;
};

bool BiffWriter::writeWorkbook(QIODevice *out, const QStringList &names, std::vector<QByteArray> &sheets,
                               std::string &error)
{
    std::vector<Part> parts(sheets.size());
    for (size_t i = 0; i < sheets.size(); ++i) {
        parts[i].size = sheets[i].size();
        parts[i].bytes.swap(sheets[i]);
    }
    return writeParts(out, names, parts, error);
}

bool BiffWriter::writeWorkbook(QIODevice *out, const QStringList &names, QIODevice *spool,
                               const std::vector<qint64> &sizes, std::string &error)
{
    std::vector<Part> parts(sizes.size());
    qint64 from = 0;
    for (size_t i = 0; i < sizes.size(); ++i) {
        parts[i].spool = spool;
        parts[i].from = from;
        parts[i].size = sizes[i];
        from += sizes[i];
    }
    if (!spool || std::any_of(sizes.cbegin(), sizes.cend(), [](qint64 size) { return size < 0; })) {
        error = "the sheets could not be written to the temporary file";
        return false;
    }
    return writeParts(out, names, parts, error);
}

bool BiffWriter::writeParts(QIODevice *out, const QStringList &names, std::vector<Part> &parts, std::string &error)
{
    error.clear();
    if (!out || !out->isWritable() || int(parts.size()) != names.size()) {
        error = "the file could not be written";
        return false;
    }
    QStringList cleanNames;
    for (int i = 0; i < names.size(); ++i)
        cleanNames.append(sheetName(names.at(i).toStdWString(), i));
    std::vector<int> offsetPos;
    QByteArray head = globals(cleanNames, offsetPos);
    qint64 total = head.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        const quint32 offset = quint32(total);
        for (int b = 0; b < 4; ++b)
            head[offsetPos[i] + b] = char((offset >> (8 * b)) & 0xFF);
        total += parts[i].size;
    }

    gsf_init();
    auto *sink = static_cast<VlGsfDeviceOutput *>(g_object_new(vl_gsf_device_output_get_type(), nullptr));
    sink->device = out;
    GsfOutfile *ole = gsf_outfile_msole_new(GSF_OUTPUT(sink));
    bool written = false;
    bool closed = false;
    bool readBack = true;
    if (ole) {
        GsfOutput *stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
        auto write = [&](const QByteArray &bytes) {
            return bytes.isEmpty()
                || gsf_output_write(stream, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()));
        };
        // A spooled part is copied through in blocks of this size.
        constexpr qint64 kBlock = 256 * 1024;
        auto copy = [&](Part &part) {
            if (!part.spool)
                return write(part.bytes);
            if (!part.spool->seek(part.from))
                return readBack = false;
            for (qint64 left = part.size; left > 0;) {
                const QByteArray block = part.spool->read(qMin(left, kBlock));
                if (block.isEmpty())
                    return readBack = false;
                if (!write(block))
                    return false;
                left -= block.size();
            }
            return true;
        };
        written = stream && write(head);
        head.clear();
        for (Part &part : parts) {
            written = written && copy(part);
            part.bytes = QByteArray();
        }
        // Small streams land in the compound file's mini stream, which some readers refuse for
        // the workbook; padding past the last record keeps it a regular stream.
        if (written && total < 4096)
            written = write(QByteArray(int(4096 - total), '\0'));
        written = written && gsf_output_close(stream);
        if (stream)
            g_object_unref(stream);
        closed = gsf_output_close(GSF_OUTPUT(ole));
        g_object_unref(ole);
    }
    g_object_unref(sink);
    if (!readBack) {
        error = "the sheets could not be read back from the temporary file";
        return false;
    }
    if (!written || !closed) {
        error = "the workbook could not be written";
        return false;
    }
    return true;
}

QByteArray BiffWriter::globals(const QStringList &names, std::vector<int> &sheetOffsetPos)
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
    for (int i = 0; i < names.size(); ++i) {
        Record r;
        r.u32(0);
        r.u8(0);
        r.u8(0);
        const QString &name = names.at(i);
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
    BiffSheetWriter out;
    out.extendTo(unsigned(sheet.GetTotalRows()), unsigned(sheet.GetTotalCols()));
    for (size_t row = 0; row < sheet.GetTotalRows(); ++row) {
        for (size_t col = 0; col < sheet.GetTotalCols(); ++col) {
            const BasicExcelCell *cell = sheet.CellAt(row, col);
            if (!cell)
                continue;
            switch (cell->Type()) {
            case BasicExcelCell::INT: out.number(unsigned(row), unsigned(col), cell->GetInteger()); break;
            case BasicExcelCell::DOUBLE: out.number(unsigned(row), unsigned(col), cell->GetDouble()); break;
            case BasicExcelCell::STRING:
                out.text(unsigned(row), unsigned(col), QString::fromLatin1(cell->GetString()), true);
                break;
            case BasicExcelCell::WSTRING:
                out.text(unsigned(row), unsigned(col),
                         QString::fromUcs4(reinterpret_cast<const uint *>(cell->GetWString())), true);
                break;
            default: break;
            }
        }
    }
    return out.finish(selected);
}

QByteArray BiffWriter::workbookStream(const std::vector<BasicExcelWorksheet *> &sheets)
{
    std::vector<int> offsetPos;
    QStringList names;
    for (size_t i = 0; i < sheets.size(); ++i)
        names.append(sheetName(sheets[i]->GetWorksheetName(), int(i)));
    QByteArray out = globals(names, offsetPos);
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
