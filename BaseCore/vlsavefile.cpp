/*
 * Carries data from a writer to a temporary file and puts that file in the target's place. open()
 * checks the target, creates the temporary file and copies the old permissions; writeData()
 * gathers bytes in m_buffer, and flushBuffer() hands them to the descriptor. commit() finishes the
 * job, while cancel() or the destructor deletes the temporary file. A failure is kept in
 * m_failure, which makes later writes and commit() fail too. After a successful commit() the
 * object cannot be opened again.
 */
#include "vlsavefile.h"

#include "vlfilepathmanager.h"
#include "vlversion.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSaveFile, "velmora.base.savefile", QtWarningMsg)

namespace {
// Writers hand over many small pieces; the file gets them in blocks of this size.
constexpr int kBlockSize = 1 << 20;
constexpr int kMaxLinkDepth = 40;
constexpr int kCreateAttempts = 100;
// A file name's bytes at most (NAME_MAX of the common file systems).
constexpr int kMaxNameBytes = 255;

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Follows the links of path; false for a loop or a chain too long to be a real one.
bool followLinks(const QString &path, QString &target)
{
    QFileInfo info(QFileInfo(path).absoluteFilePath());
    // Up to 40 links are followed and a 41st gives up. A link to a missing file ends the loop as
    // well, because a path that does not exist is no link, so a new file can be made where the
    // link points.
    for (int depth = 0; info.isSymLink(); ++depth) {
        if (depth == kMaxLinkDepth)
            return false;
        info.setFile(info.symLinkTarget());
    }
    target = info.absoluteFilePath();
    return true;
}

// Read-only as the user sees it: no write permission, or no write bit at all, which even an
// administrator's save must respect.
bool isReadOnly(const QByteArray &path, const struct stat &st)
{
    return ::access(path.constData(), W_OK) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// After the rename the folder holds the new name; syncing it makes the rename survive a crash.
bool syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // EINVAL means that this file system cannot sync a folder, which is not counted as a failure.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// "<name>.VelmoraProject-<pid>-XXXXXX" beside target, the name cut where it would be too long.
QString temporaryName(const QString &target)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix = QStringLiteral(".%1-%2-").arg(VLVersion::productName()).arg(qint64(::getpid()));
    // The -1 leaves out the array's closing null byte, so one of the 62 letters and digits is
    // drawn each time.
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))]);
    const QFileInfo info(target);
    QString name = info.fileName();
    // The limit counts encoded bytes, not characters, so the name is shortened step by step and
    // measured again. The suffix stays whole because it carries the process id and the random
    // letters. With a five-digit process id it takes 28 bytes, which leaves 227 for the name.
    while (!name.isEmpty() && QFile::encodeName(name + suffix).size() > kMaxNameBytes)
        name.chop(1);
    return info.absolutePath() + QLatin1Char('/') + name + suffix;
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

VLSaveFile::VLSaveFile(const QString &path, QObject *parent)
    : QIODevice(parent)
    , m_path(path)
{
}

VLSaveFile::~VLSaveFile()
{
    // A descriptor that is still open means neither commit() nor cancel() has ended the save, so
    // leaving scope early gives it up and keeps the old file.
    if (m_fd >= 0)
        cancel();
}

QString VLSaveFile::resolvedPath(const QString &path)
{
    QString target;
    return followLinks(path, target) ? target : QString();
}

// Tests the name, the links, the existing file and then its folder, and reports the first that
// fails. A target that does not exist yet passes if its folder can be written.
QString VLSaveFile::checkTarget(const QString &path, Failure *failure)
{
    Failure found = NoFailure;
    QString target;
    QString folder;
    if (path.isEmpty()) {
        found = NoFileName;
    } else if (!followLinks(path, target)) {
        found = NotAFile;
    } else {
        folder = QFileInfo(target).absolutePath();
        const QByteArray native = nativePath(target);
        struct stat st;
        struct stat folderStat;
        if (::lstat(native.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                found = NotAFile;
            else if (isReadOnly(native, st))
                found = ReadOnlyFile;
        }
        if (found == NoFailure) {
            const QByteArray nativeFolder = nativePath(folder);
            // The folder matters even when the file itself is writable: creating the temporary
            // file and renaming it both change folder entries, which takes write and search
            // permission there.
            if (::stat(nativeFolder.constData(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
                found = FolderMissing;
            else if (::access(nativeFolder.constData(), W_OK | X_OK) != 0)
                found = ReadOnlyFolder;
        }
    }
    if (failure)
        *failure = found;
    if (found == NoFailure)
        return QString();
    return message(found, path, folder);
}

QString VLSaveFile::message(Failure failure, const QString &path, const QString &detail)
{
    switch (failure) {
    case NoFailure: return QString();
    case NoFileName: return tr("Cannot save: no file name was given.");
    case ReadOnlyFile: return tr("Cannot save \"%1\": the file is read-only.").arg(path);
    case NotAFile: return tr("Cannot save \"%1\": it is not a plain file.").arg(path);
    case FolderMissing: return tr("Cannot save \"%1\": the folder \"%2\" does not exist.").arg(path, detail);
    case ReadOnlyFolder: return tr("Cannot save \"%1\": the folder \"%2\" cannot be written.").arg(path, detail);
    case NoSpace: return tr("Cannot save \"%1\": there is no space left on the disk.").arg(path);
    case WriteFailed: break;
    }
    // The sentence below adds its own full stop, so one at the end of the detail is cut: "Disk
    // error." must not end in two. An empty detail gets a general reason.
    QString why = detail;
    if (why.endsWith(QLatin1Char('.')))
        why.chop(1);
    if (why.isEmpty())
        why = tr("the file could not be written");
    return tr("Cannot save \"%1\": %2.").arg(path, why);
}

bool VLSaveFile::open(OpenMode mode)
{
    // ReadWrite contains the ReadOnly bit and is refused as well. A second open() would lose the
    // descriptor already held.
    if (m_fd >= 0 || m_committed || (mode & ReadOnly) || !(mode & WriteOnly)) {
        qCWarning(lcSaveFile) << "open: write-only, once" << m_path;
        return false;
    }
    const QString refusal = checkTarget(m_path, &m_failure);
    if (!refusal.isEmpty()) {
        setErrorString(refusal);
        return false;
    }
    m_target = resolvedPath(m_path);
    if (!createTemporary())
        return false;
    // The result is not used: permissions that cannot be kept are logged and do not stop the save.
    keepMode();
    return QIODevice::open(WriteOnly | Unbuffered);
}

// The record names the file before it exists, so no moment leaves a file of ours unnamed.
bool VLSaveFile::createTemporary()
{
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        m_temporary = temporaryName(m_target);
        m_record = VLFilePathManager::createSaveRecord(m_target, m_temporary);
        // O_EXCL makes the call fail if the name is taken, even by a link, so an existing file is
        // never overwritten. Only that case, EEXIST, is tried again with new random letters.
        m_fd = ::open(nativePath(m_temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0)
            return true;
        // Kept before dropRecord(), whose own system calls may change errno.
        const int error = errno;
        dropRecord();
        m_temporary.clear();
        if (error != EEXIST)
            return failFromErrno(error);
    }
    return fail(WriteFailed, tr("no temporary file could be made beside it"));
}

// The new file takes the old one's permission bits and group (and, for root, its owner), as an
// edit in place would keep them; a new file has what the user's umask gives.
bool VLSaveFile::keepMode()
{
    struct stat st;
    // There is no old file to copy from, so the mode given by open() stays.
    if (::stat(nativePath(m_target).constData(), &st) != 0)
        return true;
    // The owner and group come before the mode, because fchown() may clear the set-user-ID and
    // set-group-ID bits that fchmod() then restores. An owner of -1 means unchanged.
    if (::fchown(m_fd, ::geteuid() == 0 ? st.st_uid : uid_t(-1), st.st_gid) != 0)
        qCDebug(lcSaveFile) << "cannot keep the group of" << m_target;
    if (::fchmod(m_fd, st.st_mode & 07777) == 0)
        return true;
    qCWarning(lcSaveFile) << "cannot keep the permissions of" << m_target << systemText(errno);
    return false;
}

void VLSaveFile::close()
{
    if (!isOpen())
        return;
    // A failure here is remembered in m_failure, and the descriptor stays open, so commit() can
    // still follow and will report it.
    flushBuffer();
    QIODevice::close();
}

bool VLSaveFile::commit()
{
    // Never opened, cancelled or already committed. An earlier failure keeps its own message.
    if (m_fd < 0) {
        if (m_failure == NoFailure)
            fail(WriteFailed, tr("the file was not opened"));
        return false;
    }
    if (!flushBuffer() || m_failure != NoFailure) {
        // cancel() closes the QIODevice, which clears its error string, so the reason is saved and
        // set again.
        const QString why = errorString();
        cancel();
        setErrorString(why);
        return false;
    }
    // A failed sync or close (a full disk on a network share) is a failed save.
    int error = 0;
    if (::fsync(m_fd) != 0 && errno != EINVAL)
        error = errno;
    // Closes even after a failed sync, so the descriptor is not leaked, but the first error is the
    // one reported. The rename below runs only if both steps succeeded, so the old file is not
    // replaced by incomplete data.
    if (::close(m_fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    // Keeps cancel() from closing the same number again, which might by then belong to another
    // file.
    m_fd = -1;
    if (error == 0 && ::rename(nativePath(m_temporary).constData(), nativePath(m_target).constData()) != 0)
        error = errno;
    if (error != 0) {
        cancel();
        return failFromErrno(error);
    }
    // The rename has used up the temporary name, so nothing is left to unlink. The record goes
    // only now, as it had to cover the time until the rename.
    m_temporary.clear();
    dropRecord();
    m_committed = true;
    QIODevice::close();
    // The target already has its new content, so a failed folder sync is logged and the save still
    // counts as done.
    if (!syncFolder(QFileInfo(m_target).absolutePath()))
        qCWarning(lcSaveFile) << "cannot sync the folder of" << m_target << systemText(errno);
    return true;
}

void VLSaveFile::cancel()
{
    // The file goes before its record: if the process dies in between, the record still names what
    // is left.
    dropTemporary();
    dropRecord();
    m_buffer.clear();
    if (isOpen())
        QIODevice::close();
}

void VLSaveFile::dropTemporary()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(nativePath(m_temporary).constData());
    m_temporary.clear();
}

void VLSaveFile::dropRecord()
{
    if (!m_record.isEmpty())
        QFile::remove(m_record);
    m_record.clear();
}

bool VLSaveFile::seek(qint64 pos)
{
    // Waiting bytes belong at the old position, so they are written before the descriptor moves.
    if (m_fd < 0 || !flushBuffer() || ::lseek(m_fd, off_t(pos), SEEK_SET) < 0)
        return false;
    return QIODevice::seek(pos);
}

qint64 VLSaveFile::size() const
{
    if (m_fd < 0)
        return 0;
    struct stat st;
    const qint64 written = ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
    return qMax(written, pos() + m_buffer.size());
}

qint64 VLSaveFile::readData(char *, qint64)
{
    return -1;
}

qint64 VLSaveFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_failure != NoFailure)
        return -1;
    // Older bytes go out first, which keeps the order. With 1048000 waiting, 1000 more would pass
    // 1048576, so the buffer is written and the 1000 start a new block.
    if (m_buffer.size() + size > kBlockSize && !flushBuffer())
        return -1;
    if (size > kBlockSize) {
        m_buffer = QByteArray(data, int(qMin<qint64>(size, INT_MAX)));
        return flushBuffer() ? size : -1;
    }
    m_buffer.append(data, int(size));
    if (m_buffer.size() >= kBlockSize && !flushBuffer())
        return -1;
    return size;
}

// A short write is retried: the retry fails with the reason (a full disk) instead of none.
bool VLSaveFile::flushBuffer()
{
    if (m_fd < 0 || m_failure != NoFailure)
        return m_failure == NoFailure;
    const char *data = m_buffer.constData();
    qint64 left = m_buffer.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        // A signal came before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that takes nothing sets no errno, so it is reported as a full disk.
            const int error = written < 0 ? errno : ENOSPC;
            m_buffer.clear();
            return failFromErrno(error);
        }
        data += written;
        left -= written;
    }
    m_buffer.clear();
    return true;
}

bool VLSaveFile::fail(Failure failure, const QString &detail)
{
    m_failure = failure;
    // m_target is empty until open() has followed the links; until then the folder comes from the
    // path as given.
    const QString folder = QFileInfo(m_target.isEmpty() ? m_path : m_target).absolutePath();
    const bool aboutFolder = failure == FolderMissing || failure == ReadOnlyFolder;
    setErrorString(message(failure, m_path, aboutFolder ? folder : detail));
    qCWarning(lcSaveFile) << "save failed" << m_path << detail;
    return false;
}

bool VLSaveFile::failFromErrno(int error)
{
    // A used-up disk quota is reported to the user as a full disk.
    if (error == ENOSPC || error == EDQUOT)
        return fail(NoSpace, systemText(error));
    // These codes and the next group are put down to the folder, so the message names it instead
    // of quoting the system's text.
    if (error == ENOENT || error == ENOTDIR)
        return fail(FolderMissing);
    if (error == EACCES || error == EPERM || error == EROFS)
        return fail(ReadOnlyFolder);
    return fail(WriteFailed, systemText(error));
}
