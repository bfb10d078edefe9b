#ifndef ZIPBUILDER_H
#define ZIPBUILDER_H

#include <QByteArray>
#include <QString>
#include <QVector>

// Writes zip archives by hand, for tests of what readers must refuse. A part of zeros of any
// size up to 4 GB costs a few kilobytes of memory and about a thousandth of its size on disk:
// one deflated megabyte of zeros is repeated as often as needed.
class ZipBuilder
{
public:
    void addFile(const QString &name, const QByteArray &data);
    void addZeros(const QString &name, qint64 bytes);
    bool write(const QString &path) const;

private:
    struct Entry {
        QByteArray name;
        QByteArray packed;
        int repeats = 1;
        QByteArray tail;
        quint32 crc = 0;
        qint64 size = 0;
    };
    QVector<Entry> m_entries;
};

#endif
