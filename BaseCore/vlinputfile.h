#ifndef VLINPUTFILE_H
#define VLINPUTFILE_H

#include "vlbasecore_export.h"

#include <QCoreApplication>
#include <QString>

// The one check every file from outside passes before it is opened: it must be a regular file
// (after symbolic links) that can be read. A FIFO would block the reader for good and a device
// (/dev/zero) would be read without end, so neither is ever opened.
class VLBASECORE_EXPORT VLInputFile
{
    Q_DECLARE_TR_FUNCTIONS(VLInputFile)

public:
    enum Failure { NoFailure, Missing, Folder, NotRegular, Unreadable };

    static Failure check(const QString &path);
    // Why path cannot be read, as a sentence for the user that names it; empty when it can.
    static QString refusal(const QString &path);
    static QString describe(Failure failure, const QString &path);
};

#endif
