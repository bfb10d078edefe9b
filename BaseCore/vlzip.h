#ifndef VLZIP_H
#define VLZIP_H

#include "vlbasecore_export.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <QStringList>

// Packs the contents of a folder into a zip file and unpacks a zip file into a folder.
class VLBASECORE_EXPORT VLZip
{
    Q_DECLARE_TR_FUNCTIONS(VLZip)

public:
    enum Failure { NoFailure, NotAnArchive, RefusedEntry, PartTooLarge, NoSpace, CannotWrite };

    // What an unpack writes: the entries matching one of the wildcard patterns ("*" also
    // crosses "/"), every entry when there are none. The others are skipped unread.
    struct Rules
    {
        QStringList parts;
        // All parts written together at most this many bytes unpacked; 0 for the usual limit.
        qint64 maxUnpackedBytes = 0;
    };

    // Why an unpack failed: the entry or folder concerned.
    struct Report
    {
        Failure failure = NoFailure;
        QString entry;
        QString folder;
        qint64 bytes = 0;
    };

    // Entries sit at the archive root under their paths relative to the folder; folders get no
    // entries of their own. The archive is written through VLSaveFile, so a failure leaves an
    // earlier file whole and error names why.
    static bool zip(const QString &zipPath, const QDir &folder, QString *error = nullptr);
    // Refuses, and writes nothing, when an entry would leave destFolder (a ".." part, an
    // absolute path, a link), when a part is larger than a part can reasonably be, or when the
    // parts would not fit into the folder's disk.
    static bool unZip(const QString &zipPath, QString &destFolder);
    static bool unZip(const QString &zipPath, const QString &destFolder, const Rules &rules, Report *report);
    // The sentence for a failed unpack of zipPath; NotAnArchive is left to the caller, who
    // knows what kind of file was expected.
    static QString describe(const Report &report, const QString &zipPath);

    // Bounds of one unpack: all parts together, the number of parts, one part, and the
    // compression ratio of a part above s_ratioFloorBytes (zeros pack a thousand to one,
    // our XML about thirty to one).
    static qint64 s_maxUnpackedBytes;
    static int s_maxEntries;
    static qint64 s_maxPartBytes;
    static qint64 s_ratioFloorBytes;
    static int s_maxRatio;

private:
    VLZip() = delete;
};

#endif
