/*
 * Looks a path up in the file system and words the outcome for the user. refusal() chains the two
 * halves: check() picks the failure and describe() turns it into a sentence. Nothing is opened, so
 * the answer holds only for the moment of the call.
 */
#include "vlinputfile.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

VLInputFile::Failure VLInputFile::check(const QString &path)
{
    if (path.isEmpty())
        return Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    // stat() follows symbolic links: a link to /dev/zero is a device.
    if (::stat(name.constData(), &st) != 0)
        return Missing;
    if (S_ISDIR(st.st_mode))
        return Folder;
    if (!S_ISREG(st.st_mode))
        return NotRegular;
    // Comes last, so that a folder or a device gets its own message rather than one about
    // permissions.
    if (::access(name.constData(), R_OK) != 0)
        return Unreadable;
    return NoFailure;
}

QString VLInputFile::refusal(const QString &path)
{
    return describe(check(path), path);
}

QString VLInputFile::describe(Failure failure, const QString &path)
{
    switch (failure) {
    case NoFailure:
        return QString();
    case Missing:
        return tr("File \"%1\" does not exist.").arg(path);
    case Folder:
        return tr("\"%1\" is a folder, not a file.").arg(path);
    case NotRegular:
        return tr("\"%1\" is not a regular file.").arg(path);
    case Unreadable:
        return tr("Cannot open \"%1\": you may not read it.").arg(path);
    }
    return QString();
}
