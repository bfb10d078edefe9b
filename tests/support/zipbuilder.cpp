/*
 * Collects entries in memory and lays them out as a zip archive: for each a local header and its
 * packed bytes, then the central directory, then the end record. Checksums and sizes are worked
 * out when an entry is added, so write never has to go back and patch a header. Long runs of zeros
 * are held as one packed chunk and a repeat count.
 */
#include "zipbuilder.h"

#include <QFile>

#include <zlib.h>

namespace {
constexpr int kChunk = 1 << 20;

// Zip numbers are little-endian: 0x0314 becomes the bytes 14 03, and put32 builds on this by
// writing the low half first.
void put16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

void put32(QByteArray &out, quint32 value)
{
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// Raw deflate of data; with flush Z_FULL_FLUSH the result holds no final block and refers to
// nothing before it, so copies of it may follow one another.
QByteArray deflateRaw(const QByteArray &data, int flush)
{
    z_stream stream = {};
    // Negative window bits give raw deflate without the zlib header and trailer, which is the form
    // a zip entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // A single deflate call must take all the input, so the buffer gets the bound for this size
    // plus some spare room.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, flush);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

quint32 crcOf(const QByteArray &data)
{
    return quint32(crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size())));
}
} // namespace

void ZipBuilder::addFile(const QString &name, const QByteArray &data)
{
    Entry entry;
    entry.name = name.toUtf8();
    entry.packed = deflateRaw(data, Z_FINISH);
    entry.crc = crcOf(data);
    entry.size = data.size();
    m_entries.append(entry);
}

void ZipBuilder::addZeros(const QString &name, qint64 bytes)
{
    Entry entry;
    entry.name = name.toUtf8();
    const QByteArray zeros(kChunk, '\0');
    entry.packed = deflateRaw(zeros, Z_FULL_FLUSH);
    // Rounds down to whole chunks: 2500000 bytes give 2 repeats and a size of 2097152. Below one
    // chunk there are no repeats, and the entry is an empty stream made of the tail alone.
    entry.repeats = int(bytes / kChunk);
    // An empty final block ends the stream.
    entry.tail = QByteArray("\x03\x00", 2);
    const quint32 chunkCrc = crcOf(zeros);
    // crc32_combine derives the checksum of the joined data from the two checksums and the second
    // length, so the full run of zeros is never built.
    for (int i = 0; i < entry.repeats; ++i)
        entry.crc = i == 0 ? chunkCrc : quint32(crc32_combine(entry.crc, chunkCrc, kChunk));
    entry.size = qint64(entry.repeats) * kChunk;
    m_entries.append(entry);
}

bool ZipBuilder::write(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray central;
    for (const Entry &entry : m_entries) {
        // Noted before the local header goes out, because the central directory must point at that
        // header.
        const quint32 offset = quint32(file.pos());
        // The product is taken in 64 bits before it is narrowed to the 32-bit field. Entries from
        // addFile have one repeat and an empty tail.
        const quint32 packedSize = quint32(entry.packed.size() * qint64(entry.repeats) + entry.tail.size());
        QByteArray header;
        put32(header, 0x04034b50);
        put16(header, 20);
        put16(header, 0);
        // Method 8 is deflate; the 0x21 below is the DOS date for 1 January 1980, the earliest it
        // can express.
        put16(header, 8);
        put16(header, 0);
        put16(header, 0x21);
        put32(header, entry.crc);
        put32(header, packedSize);
        put32(header, quint32(entry.size));
        put16(header, quint32(entry.name.size()));
        put16(header, 0);
        header += entry.name;
        file.write(header);
        for (int i = 0; i < entry.repeats; ++i)
            file.write(entry.packed);
        file.write(entry.tail);

        put32(central, 0x02014b50);
        put16(central, 0x0314);
        put16(central, 20);
        put16(central, 0);
        put16(central, 8);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, entry.crc);
        put32(central, packedSize);
        put32(central, quint32(entry.size));
        put16(central, quint32(entry.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        // The upper half holds Unix file permissions, here a regular file with mode 644; the 3 in
        // 0x0314 above marks the entry as made on Unix, so readers interpret it that way.
        put32(central, 0100644u << 16);
        put32(central, offset);
        central += entry.name;
    }
    const quint32 centralOffset = quint32(file.pos());
    file.write(central);
    QByteArray end;
    put32(end, 0x06054b50);
    put16(end, 0);
    put16(end, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single file.
    put16(end, quint32(m_entries.size()));
    put16(end, quint32(m_entries.size()));
    put32(end, quint32(central.size()));
    put32(end, centralOffset);
    put16(end, 0);
    file.write(end);
    return file.flush() && file.error() == QFileDevice::NoError;
}
