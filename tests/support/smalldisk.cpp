/*
 * Mounts a size-limited tmpfs over a temporary folder; m_mounted decides both whether tests may
 * use it and whether the destructor, which runs before the folder is removed, has something to
 * detach.
 */
#include "smalldisk.h"

#include <QByteArray>
#include <QFile>

#include <sys/mount.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    if (!m_dir.isValid())
        return;
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        options.constData())
                == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill() const
{
    QFile filler(m_dir.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    // Unbuffered, so a full disk shows at once as a short or failed write, which ends the loop.
    while (filler.write(block) == block.size()) {
    }
}
