/*
 * Packs a folder into a zip file and unpacks one under limits on names, sizes and count. Unpacking
 * runs in two phases: the plan functions walk the archive's directory recursively and gather the
 * wanted files in an UnpackPlan, then the files are written one by one. A refusal in the first
 * phase therefore comes before the destination folder is even created. Packing lists the files
 * first, streams them through KZip into a VLSaveFile, and commits only after the archive has
 * closed without error.
 */
#include "vlzip.h"

#include "vlsavefile.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KZip>
#include <KZipFileEntry>

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QScopedPointer>
#include <QVector>

#include <cerrno>
#include <sys/statvfs.h>

// Far above any document of ours, far below what would fill a disk: a plan of 100,000 tasks
// has an 82 MB document part packed at 27 to 1, one of 1,000,000 tasks 790 MB; a part may take
// the whole bound, since the packing ratio is what gives a bomb away.
qint64 VLZip::s_maxUnpackedBytes = qint64(2) * 1024 * 1024 * 1024;
// Counts the files planned for writing; folders and entries the patterns leave out do not add to
// it.
int VLZip::s_maxEntries = 100000;
qint64 VLZip::s_maxPartBytes = qint64(2) * 1024 * 1024 * 1024;
qint64 VLZip::s_ratioFloorBytes = qint64(16) * 1024 * 1024;
int VLZip::s_maxRatio = 200;

namespace {

// Room a file takes beyond its bytes (its last block, its inode), when checking free space.
constexpr qint64 kSlackPerFile = 64 * 1024;

// The fixed "%s" format keeps a percent sign in a path from being read as a format specifier.
// Characters outside Latin-1 are lost in the log line.
void warnPlain(const QString &text)
{
    qWarning("%s", text.toLatin1().constData());
}

// The file pointer belongs to the open archive, so an item must not outlive the KZip it was
// planned from.
struct UnpackItem {
    QString relPath;
    const KArchiveFile *file;
};

// Carries the limits into the recursive walk and the result out of it: items to write on success,
// refusal and report on failure.
struct UnpackPlan {
    QVector<UnpackItem> items;
    QVector<QRegExp> wanted;
    qint64 totalBytes = 0;
    qint64 maxTotalBytes = 0;
    QString refusal;
    VLZip::Report report;
};

// Returns false in every case, so a planning function can record the reason and stop the walk in
// one return statement.
bool refuse(UnpackPlan &plan, VLZip::Failure failure, const QString &entry, const QString &why)
{
    plan.report.failure = failure;
    plan.report.entry = entry;
    plan.refusal = why;
    return false;
}

bool isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

// The name as stored in the archive, before the archive library cleaned it up.
QString storedPath(const KArchiveFile *file)
{
    // The cleaned names of the directory tree may no longer show a ".." or a leading slash, so the
    // check needs the raw path that the zip entry keeps.
    const KZipFileEntry *zipEntry = dynamic_cast<const KZipFileEntry *>(file);
    return zipEntry ? zipEntry->path() : QString();
}

bool isSafeStoredPath(const QString &stored)
{
    if (stored.startsWith(QLatin1Char('/')) || stored.startsWith(QLatin1Char('\\')))
        return false;
    // Splitting at both separators catches "a\..\b" as well as "a/../b". Only a whole part equal
    // to ".." counts, so a file named "notes..txt" passes.
    const QStringList parts = stored.split(QRegExp(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

bool isWanted(const UnpackPlan &plan, const QString &relPath)
{
    if (plan.wanted.isEmpty())
        return true;
    for (const QRegExp &pattern : plan.wanted) {
        // The pattern has to cover the whole relative path, not just a piece of it, and case
        // matters.
        if (pattern.exactMatch(relPath))
            return true;
    }
    return false;
}

// A part larger than any we write, or packed tighter than real content packs, is a bomb.
bool isBelievableSize(const KArchiveFile *file)
{
    const qint64 size = qMax<qint64>(0, file->size());
    if (size > VLZip::s_maxPartBytes)
        return false;
    if (size <= VLZip::s_ratioFloorBytes)
        return true;
    const KZipFileEntry *zipEntry = dynamic_cast<const KZipFileEntry *>(file);
    const qint64 packed = zipEntry ? zipEntry->compressedSize() : size;
    // A packed size of 0 is refused first, which also keeps the division valid. With the default
    // limits, 100 MB packed into 400 KB gives 256 and is refused, while 100 MB packed into 4 MB
    // gives 25 and passes. The division drops the remainder, so a ratio of 200.9 still counts as
    // 200.
    return packed > 0 && size / packed <= VLZip::s_maxRatio;
}

bool planEntry(const KArchiveEntry *entry, const QString &relPath, UnpackPlan &plan);

// The prefix is empty at the root and ends in "/" below it, so adding a name gives the relative
// path. The first refused entry ends the whole walk, because false is passed up through each
// level.
bool planDirectory(const KArchiveDirectory *dir, const QString &prefix, UnpackPlan &plan)
{
    const QStringList names = dir->entries();
    for (const QString &name : names) {
        if (!isSafeName(name))
            return refuse(plan, VLZip::RefusedEntry, prefix + name,
                          QStringLiteral("entry name \"%1\" in \"%2\"").arg(name, prefix));
        if (!planEntry(dir->entry(name), prefix + name, plan))
            return false;
    }
    return true;
}

bool planFile(const KArchiveFile *file, const QString &relPath, UnpackPlan &plan)
{
    // Checked ahead of the pattern filter: an entry pointing outside the folder refuses the
    // archive even when nobody asked for that entry.
    const QString stored = storedPath(file);
    if (!isSafeStoredPath(stored))
        return refuse(plan, VLZip::RefusedEntry, stored, QStringLiteral("entry \"%1\" outside the folder").arg(stored));
    if (!isWanted(plan, relPath))
        return true;
    const qint64 size = qMax<qint64>(0, file->size());
    // Set before the size check, so that a refusal of this part reports this part's own size.
    plan.report.bytes = size;
    if (!isBelievableSize(file))
        return refuse(plan, VLZip::PartTooLarge, relPath, QStringLiteral("part \"%1\" of %2 bytes").arg(relPath).arg(size));
    plan.totalBytes += size;
    // The count is tested before the append, so exactly s_maxEntries files can be planned. The
    // empty entry name in the refusal marks a limit on the whole set, and describe chooses its
    // sentence by that.
    if (plan.items.size() >= VLZip::s_maxEntries || plan.totalBytes > plan.maxTotalBytes) {
        plan.report.bytes = plan.totalBytes;
        return refuse(plan, VLZip::PartTooLarge, QString(), QStringLiteral("more than the unpack limit"));
    }
    plan.items.append({relPath, file});
    return true;
}

bool planEntry(const KArchiveEntry *entry, const QString &relPath, UnpackPlan &plan)
{
    // Links are refused before the entry's type or the patterns are looked at, since a later file
    // could otherwise be written through one.
    if (!entry->symLinkTarget().isEmpty())
        return refuse(plan, VLZip::RefusedEntry, relPath, QStringLiteral("link entry \"%1\"").arg(relPath));
    if (entry->isDirectory())
        return planDirectory(static_cast<const KArchiveDirectory *>(entry), relPath + QLatin1Char('/'), plan);
    if (!entry->isFile())
        return true;
    return planFile(static_cast<const KArchiveFile *>(entry), relPath, plan);
}

// Creates the folders of relPath below root; an existing part must be a real folder, never a link.
bool makeParentFolders(const QString &root, const QString &relPath)
{
    const QStringList parts = relPath.split(QLatin1Char('/'));
    QString path = root;
    // Stops before the last part, which is the file itself: "a/b/c.xml" creates "a" and "a/b".
    for (int i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo info(path);
        // This has to come before isDir, which follows a link and would accept one that leads to a
        // folder.
        if (info.isSymLink())
            return false;
        if (info.isDir())
            continue;
        if (info.exists() || !QDir().mkdir(path))
            return false;
    }
    return true;
}

bool isDiskFull(const QFile &out)
{
    return out.error() == QFileDevice::ResourceError || errno == ENOSPC || errno == EDQUOT;
}

// Copies at most the declared size, so a lying header cannot make the file grow without end.
VLZip::Failure writeEntry(const KArchiveFile *file, const QString &target)
{
    const QFileInfo info(target);
    // Removing a link deletes the link and not the file it points to; opening it for writing would
    // have truncated that file.
    if (info.isSymLink() && !QFile::remove(target))
        return VLZip::CannotWrite;
    if (!info.isSymLink() && info.isDir())
        return VLZip::CannotWrite;
    QScopedPointer<QIODevice> in(file->createDevice());
    if (!in)
        return VLZip::NotAnArchive;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return isDiskFull(out) ? VLZip::NoSpace : VLZip::CannotWrite;
    qint64 left = qMax<qint64>(0, file->size());
    char buffer[64 * 1024];
    while (left > 0) {
        const qint64 got = in->read(buffer, qMin<qint64>(left, qint64(sizeof(buffer))));
        // The data ended or failed before the declared size was reached, which is treated as a
        // damaged archive and not as a short file.
        if (got <= 0)
            return VLZip::NotAnArchive;
        // Cleared so that isDiskFull cannot mistake a value left by an earlier call for a full
        // disk.
        errno = 0;
        if (out.write(buffer, got) != got)
            return isDiskFull(out) ? VLZip::NoSpace : VLZip::CannotWrite;
        left -= got;
    }
    errno = 0;
    // QFile buffers its writes, so a full disk may show up only here and not in the write loop.
    if (!out.flush())
        return isDiskFull(out) ? VLZip::NoSpace : VLZip::CannotWrite;
    return VLZip::NoFailure;
}

bool fitsOnDisk(const QString &root, const UnpackPlan &plan)
{
    struct statvfs fs;
    // When the free space cannot be found out, unpacking goes ahead, and a full disk is then
    // reported by writeEntry.
    if (::statvfs(QFile::encodeName(root).constData(), &fs) != 0)
        return true;
    const qint64 available = qint64(fs.f_bavail) * qint64(fs.f_frsize);
    // Three files of 1 MB together need 1 MB plus 192 KB free. f_bavail counts the blocks open to
    // ordinary users, leaving out those reserved for root.
    return plan.totalBytes + kSlackPerFile * plan.items.size() <= available;
}

// Returns paths relative to root. Links are listed but not followed into folders, and sorting
// makes the order of entries independent of the order in which the file system lists them.
QStringList packedFiles(const QString &root, const QStringList &skip)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if ((info.isSymLink() || info.isFile()) && !skip.contains(info.absoluteFilePath()))
            files.append(path.mid(root.size() + 1));
    }
    files.sort();
    return files;
}

// Stops at the first file that cannot be added and hands its relative path back for the error
// text.
bool addFiles(KZip &zip, const QString &root, const QStringList &files, QString &failed)
{
    for (const QString &rel : files) {
        if (!zip.addLocalFile(root + QLatin1Char('/') + rel, rel)) {
            failed = rel;
            return false;
        }
    }
    return true;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool VLZip::zip(const QString &zipPath, const QDir &folder, QString *error)
{
    const QString root = folder.absolutePath();
    if (zipPath.isEmpty() || !folder.exists()) {
        warnPlain(QStringLiteral("Cannot create ") + zipPath);
        setError(error, VLSaveFile::message(zipPath.isEmpty() ? VLSaveFile::NoFileName : VLSaveFile::WriteFailed,
                                            zipPath, tr("its parts are missing")));
        return false;
    }
    // Listed before the archive exists: an archive built inside the folder never packs itself.
    const QFileInfo target(zipPath);
    // The target is skipped under its given name and its resolved one, so an older archive reached
    // through a link is left out too.
    const QStringList files = packedFiles(root, {target.absoluteFilePath(), VLSaveFile::resolvedPath(zipPath)});
    VLSaveFile file(zipPath);
    if (!file.open()) {
        warnPlain(QStringLiteral("Cannot create ") + zipPath);
        setError(error, file.errorString());
        return false;
    }
    // Declared after file, so it is destroyed before the device it writes to.
    KZip archive(&file);
    if (!archive.open(QIODevice::WriteOnly)) {
        warnPlain(QStringLiteral("Cannot create ") + zipPath);
        setError(error, VLSaveFile::message(VLSaveFile::WriteFailed, zipPath, archive.errorString()));
        return false;
    }
    QString failed;
    const bool added = addFiles(archive, root, files, failed);
    // Closing writes the zip's central directory and so can fail even when all files were added.
    // It has to happen before the commit, as it still writes to the file.
    const bool closed = archive.close();
    if (!added || !closed) {
        // A failure of our own file says more than the archive library's account of it.
        const QString why = file.failure() != VLSaveFile::NoFailure ? file.errorString()
                            : !added ? VLSaveFile::message(VLSaveFile::WriteFailed, zipPath,
                                                           tr("its part \"%1\" could not be read").arg(failed))
                                     : VLSaveFile::message(VLSaveFile::WriteFailed, zipPath, archive.errorString());
        file.cancel();
        setError(error, why);
        return false;
    }
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool VLZip::unZip(const QString &zipPath, QString &destFolder)
{
    return unZip(zipPath, destFolder, Rules(), nullptr);
}

bool VLZip::unZip(const QString &zipPath, const QString &destFolder, const Rules &rules, Report *report)
{
    Report dummy;
    // Falling back to a local report lets the code below fill in the result without testing for
    // null each time.
    Report &out = report ? *report : dummy;
    out = Report();
    KZip archive(zipPath);
    if (!archive.open(QIODevice::ReadOnly)) {
        warnPlain(QStringLiteral("Cannot open ") + zipPath);
        warnPlain(QStringLiteral("Is it a valid zip file?"));
        out.failure = NotAnArchive;
        return false;
    }
    UnpackPlan plan;
    // A caller can lower the limit but not raise it: with the default bound, 50 MB stays 50 MB,
    // while 5 GB becomes 2 GB.
    plan.maxTotalBytes = rules.maxUnpackedBytes > 0 ? qMin(rules.maxUnpackedBytes, s_maxUnpackedBytes) : s_maxUnpackedBytes;
    for (const QString &pattern : rules.parts)
        plan.wanted.append(QRegExp(pattern, Qt::CaseSensitive, QRegExp::Wildcard));
    // The whole archive is judged before mkpath, so a refusal leaves no folder and no partial
    // files behind.
    if (!planDirectory(archive.directory(), QString(), plan)) {
        warnPlain(QStringLiteral("Refused to unpack ") + zipPath + QStringLiteral(": ") + plan.refusal);
        out = plan.report;
        return false;
    }
    const QString root = QDir::cleanPath(QDir(destFolder).absolutePath());
    out.folder = root;
    if (!QDir().mkpath(root)) {
        out.failure = CannotWrite;
        return false;
    }
    if (!fitsOnDisk(root, plan)) {
        warnPlain(QStringLiteral("No room to unpack ") + zipPath);
        out.failure = NoSpace;
        out.bytes = plan.totalBytes;
        return false;
    }
    // Stops at the first failure; files written by earlier rounds stay in root, and the report
    // names the entry that failed.
    for (const UnpackItem &item : qAsConst(plan.items)) {
        const Failure failure = makeParentFolders(root, item.relPath)
                                    ? writeEntry(item.file, root + QLatin1Char('/') + item.relPath)
                                    : CannotWrite;
        if (failure != NoFailure) {
            warnPlain(QStringLiteral("Cannot write ") + item.relPath);
            out.failure = failure;
            out.entry = item.relPath;
            return false;
        }
    }
    return true;
}

QString VLZip::describe(const Report &report, const QString &zipPath)
{
    switch (report.failure) {
    case NoFailure: return QString();
    case NotAnArchive: return tr("Cannot open \"%1\": it is not a zip archive, or it is damaged.").arg(zipPath);
    case RefusedEntry:
        return tr("Cannot open \"%1\": it was refused, because its entry \"%2\" would be written outside "
                  "the folder it is unpacked into.")
            .arg(zipPath, report.entry);
    case PartTooLarge:
        if (report.entry.isEmpty())
            return tr("Cannot open \"%1\": it was refused, because its parts would unpack to more than %2 MB.")
                .arg(zipPath)
                .arg(report.bytes / (1024 * 1024));
        return tr("Cannot open \"%1\": it was refused, because its part \"%2\" would unpack to %3 MB, "
                  "far more than such a part holds.")
            .arg(zipPath, report.entry)
            .arg(report.bytes / (1024 * 1024));
    case NoSpace:
        return tr("Cannot open \"%1\": there is no space left in the temporary folder \"%2\" to unpack it.")
            .arg(zipPath, report.folder);
    case CannotWrite:
        return tr("Cannot open \"%1\": its part \"%2\" could not be unpacked into the temporary folder \"%3\".")
            .arg(zipPath, report.entry, report.folder);
    }
    return QString();
}
