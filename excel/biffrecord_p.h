#ifndef BIFFRECORD_P_H
#define BIFFRECORD_P_H

#include <QByteArray>
#include <QString>

#include <cstring>

namespace VlExcel {
namespace Biff {

// Record types of the BIFF8 format.
enum : quint16 {
    RecBof = 0x0809, RecEof = 0x000A, RecCodePage = 0x0042, RecWindow1 = 0x003D, RecDateMode = 0x0022,
    RecFont = 0x0031, RecXf = 0x00E0, RecStyle = 0x0293, RecBoundSheet = 0x0085, RecDimensions = 0x0200,
    RecWindow2 = 0x023E, RecNumber = 0x0203, RecLabel = 0x0204, RecRow = 0x0208
};
constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15;

// The data of one record, little-endian.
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

inline void put(QByteArray &out, quint16 type, const Record &rec)
{
    Record head;
    head.u16(type);
    head.u16(quint16(rec.size()));
    out += head.data();
    out += rec.data();
}

inline Record bof(quint16 kind)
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

} // namespace Biff
} // namespace VlExcel

#endif
