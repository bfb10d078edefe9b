#ifndef SMALLDISK_H
#define SMALLDISK_H

#include <QString>
#include <QTemporaryDir>

// A real file system of a few hundred kilobytes, to fill up in a test: a tmpfs mounted on a
// temporary folder for as long as the object lives. Needs the right to mount (root); tests
// skip when isValid() is false.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isValid() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Writes a file that takes all the room that is left.
    void fill() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

#endif
