#ifndef VLZIP_H
#define VLZIP_H

#include "vlbasecore_export.h"

#include <QDir>
#include <QString>

// Packs the contents of a folder into a zip file and unpacks a zip file into a folder.
class VLBASECORE_EXPORT VLZip
{
public:
    // Entries sit at the archive root under their paths relative to the folder; folders get no
    // entries of their own. The archive is built beside zipPath and moved over it only when
    // complete, so a failure leaves an earlier file whole.
    static bool zip(const QString &zipPath, const QDir &folder);
    // Refuses, and writes nothing, when an entry would leave destFolder (a ".." part, an
    // absolute path, a link) or when the archive would unpack to more than the limits below.
    static bool unZip(const QString &zipPath, QString &destFolder);

    static qint64 s_maxUnpackedBytes;
    static int s_maxEntries;

private:
    VLZip() = delete;
};

#endif
