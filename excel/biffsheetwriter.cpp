#include "biffsheetwriter.h"

#include "basicexcelworksheet.h"
#include "biffrecord_p.h"

#include <QIODevice>

namespace VlExcel {

using namespace Biff;

namespace {
// Where the DIMENSIONS record's data starts: after the BOF record and its own header.
constexpr int kDimensionsData = 4 + 16 + 4;
// The records held before they go to the spool.
constexpr int kSpillBytes = 64 * 1024;

void putU32At(QByteArray &data, int pos, quint32 v)
{
    for (int b = 0; b < 4; ++b)
        data[pos + b] = char((v >> (8 * b)) & 0xFF);
}

void putU16At(QByteArray &data, int pos, quint16 v)
{
    data[pos] = char(v & 0xFF);
    data[pos + 1] = char(v >> 8);
}
} // namespace

BiffSheetWriter::BiffSheetWriter(QIODevice *spool)
    : m_spool(spool)
    , m_sheetStart(spool ? spool->pos() : 0)
{
    put(m_data, RecBof, bof(0x0010));
    // The extent is known at the end; finish() fills it in.
    Record dims;
    dims.u32(0);
    dims.u32(0);
    dims.u16(0);
    dims.u16(0);
    dims.u16(0);
    put(m_data, RecDimensions, dims);
}

bool BiffSheetWriter::take(unsigned int row, unsigned int col)
{
    if (row >= BasicExcelWorksheet::kMaxRows || col >= BasicExcelWorksheet::kMaxCols)
        return false;
    m_rows = qMax(m_rows, row + 1);
    m_cols = qMax(m_cols, col + 1);
    return true;
}

void BiffSheetWriter::extendTo(unsigned int rows, unsigned int cols)
{
    m_rows = qMax(m_rows, qMin(rows, unsigned(BasicExcelWorksheet::kMaxRows)));
    m_cols = qMax(m_cols, qMin(cols, unsigned(BasicExcelWorksheet::kMaxCols)));
}

void BiffSheetWriter::text(unsigned int row, unsigned int col, const QString &text, bool keepEmpty)
{
    if ((text.isEmpty() && !keepEmpty) || !take(row, col))
        return;
    Record r;
    r.u16(quint16(row));
    r.u16(quint16(col));
    r.u16(kCellXf);
    // A label must fit one record; longer texts are cut (Excel holds 32767 characters at most anyway).
    const int room = (kMaxRecordData - r.size() - 3) / 2;
    QString cut = text;
    if (cut.size() > room)
        cut.truncate(cut.at(room - 1).isHighSurrogate() ? room - 1 : room);
    r.u16(quint16(cut.size()));
    r.u8(1);
    r.utf16(cut);
    put(m_data, RecLabel, r);
    spill(false);
}

void BiffSheetWriter::number(unsigned int row, unsigned int col, double value)
{
    if (!take(row, col))
        return;
    Record r;
    r.u16(quint16(row));
    r.u16(quint16(col));
    r.u16(kCellXf);
    r.f64(value);
    put(m_data, RecNumber, r);
    spill(false);
}

void BiffSheetWriter::spill(bool all)
{
    if (!m_spool || m_data.isEmpty() || (!all && m_data.size() < kSpillBytes))
        return;
    if (!m_failed && m_spool->write(m_data) != m_data.size())
        m_failed = true;
    m_spilled += m_data.size();
    m_data.truncate(0);
}

// The extent in the DIMENSIONS record, known only now: in the records held, or in the spool.
void BiffSheetWriter::patchExtent()
{
    if (m_spilled == 0) {
        putU32At(m_data, kDimensionsData + 4, m_rows);
        putU16At(m_data, kDimensionsData + 10, quint16(m_cols));
        return;
    }
    QByteArray rows(4, '\0');
    QByteArray cols(2, '\0');
    putU32At(rows, 0, m_rows);
    putU16At(cols, 0, quint16(m_cols));
    const qint64 end = m_spool->pos();
    const bool patched = m_spool->seek(m_sheetStart + kDimensionsData + 4) && m_spool->write(rows) == 4
                         && m_spool->seek(m_sheetStart + kDimensionsData + 10) && m_spool->write(cols) == 2
                         && m_spool->seek(end);
    m_failed = m_failed || !patched;
}

QByteArray BiffSheetWriter::finish(bool selected)
{
    patchExtent();
    Record window;
    window.u16(selected ? 0x06B6 : 0x00B6);
    window.u16(0);
    window.u16(0);
    window.u16(0x40);
    window.u16(0);
    window.u16(0);
    window.u16(0);
    window.u32(0);
    put(m_data, RecWindow2, window);
    put(m_data, RecEof, Record());
    QByteArray done;
    qint64 spooled = 0;
    if (m_spool) {
        spill(true);
        spooled = m_failed ? -1 : m_spilled;
    } else {
        done.swap(m_data);
    }
    QIODevice *spool = m_spool;
    *this = BiffSheetWriter(spool);
    m_spooledSize = spooled;
    return done;
}

} // namespace VlExcel
