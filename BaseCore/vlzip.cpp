#include "vlzip.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KZip>
#include <KZipFileEntry>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>
#include <QTemporaryFile>
#include <QVector>

#include <cstdio>

// Far above any document of ours, far below what would fill a disk.
qint64 VLZip::s_maxUnpackedBytes = qint64(2) * 1024 * 1024 * 1024;
int VLZip::s_maxEntries = 100000;

namespace {

void warnPlain(const QString &text)
{
    qWarning("%s", text.toLatin1().constData());
}

struct UnpackItem {
    QString relPath;
    const KArchiveFile *file;
};

struct UnpackPlan {
    QVector<UnpackItem> items;
    qint64 totalBytes = 0;
    QString refusal;
};

bool isSafeName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/'));
}

// The name as stored in the archive, before the archive library cleaned it up.
bool isSafeStoredPath(const KArchiveFile *file)
{
    const KZipFileEntry *zipEntry = dynamic_cast<const KZipFileEntry *>(file);
    if (!zipEntry)
        return true;
    const QString stored = zipEntry->path();
    if (stored.startsWith(QLatin1Char('/')) || stored.startsWith(QLatin1Char('\\')))
        return false;
    const QStringList parts = stored.split(QRegExp(QStringLiteral("[/\\\\]")));
    return !parts.contains(QStringLiteral(".."));
}

bool planEntry(const KArchiveEntry *entry, const QString &relPath, UnpackPlan &plan);

bool planDirectory(const KArchiveDirectory *dir, const QString &prefix, UnpackPlan &plan)
{
    const QStringList names = dir->entries();
    for (const QString &name : names) {
        if (!isSafeName(name)) {
            plan.refusal = QStringLiteral("entry name \"%1\" in \"%2\"").arg(name, prefix);
            return false;
        }
        if (!planEntry(dir->entry(name), prefix + name, plan))
            return false;
    }
    return true;
}

bool planEntry(const KArchiveEntry *entry, const QString &relPath, UnpackPlan &plan)
{
    if (!entry->symLinkTarget().isEmpty()) {
        plan.refusal = QStringLiteral("link entry \"%1\"").arg(relPath);
        return false;
    }
    if (entry->isDirectory())
        return planDirectory(static_cast<const KArchiveDirectory *>(entry), relPath + QLatin1Char('/'), plan);
    if (!entry->isFile())
        return true;
    const KArchiveFile *file = static_cast<const KArchiveFile *>(entry);
    if (!isSafeStoredPath(file)) {
        plan.refusal = QStringLiteral("entry \"%1\" outside the folder").arg(relPath);
        return false;
    }
    plan.totalBytes += qMax<qint64>(0, file->size());
    if (plan.items.size() >= VLZip::s_maxEntries || plan.totalBytes > VLZip::s_maxUnpackedBytes) {
        plan.refusal = QStringLiteral("more than the unpack limit");
        return false;
    }
    plan.items.append({relPath, file});
    return true;
}

// Creates the folders of relPath below root; an existing part must be a real folder, never a link.
bool makeParentFolders(const QString &root, const QString &relPath)
{
    const QStringList parts = relPath.split(QLatin1Char('/'));
    QString path = root;
    for (int i = 0; i + 1 < parts.size(); ++i) {
        path += QLatin1Char('/') + parts.at(i);
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (info.isDir())
            continue;
        if (info.exists() || !QDir().mkdir(path))
            return false;
    }
    return true;
}

// Copies at most the declared size, so a lying header cannot make the file grow without end.
bool writeEntry(const KArchiveFile *file, const QString &target)
{
    const QFileInfo info(target);
    if (info.isSymLink() && !QFile::remove(target))
        return false;
    if (!info.isSymLink() && info.isDir())
        return false;
    QScopedPointer<QIODevice> in(file->createDevice());
    if (!in)
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 left = qMax<qint64>(0, file->size());
    char buffer[64 * 1024];
    while (left > 0) {
        const qint64 got = in->read(buffer, qMin<qint64>(left, qint64(sizeof(buffer))));
        if (got <= 0)
            return false;
        if (out.write(buffer, got) != got)
            return false;
        left -= got;
    }
    return out.flush();
}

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

bool addFiles(KZip &zip, const QString &root, const QStringList &files)
{
    for (const QString &rel : files) {
        if (!zip.addLocalFile(root + QLatin1Char('/') + rel, rel))
            return false;
    }
    return true;
}

} // namespace

bool VLZip::zip(const QString &zipPath, const QDir &folder)
{
    const QFileInfo target(zipPath);
    QTemporaryFile temp(target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX"));
    if (zipPath.isEmpty() || !temp.open()) {
        warnPlain(QStringLiteral("Cannot create ") + zipPath);
        return false;
    }
    const QString root = folder.absolutePath();
    if (!folder.exists())
        return false;
    KZip archive(&temp);
    if (!archive.open(QIODevice::WriteOnly)) {
        warnPlain(QStringLiteral("Cannot create ") + zipPath);
        return false;
    }
    // The archive may be built inside the folder being packed; keep it out of itself.
    const QStringList files = packedFiles(root, {QFileInfo(temp.fileName()).absoluteFilePath(), target.absoluteFilePath()});
    const bool added = addFiles(archive, root, files);
    const bool closed = archive.close();
    if (!added || !closed || temp.error() != QFileDevice::NoError)
        return false;
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(zipPath).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

bool VLZip::unZip(const QString &zipPath, QString &destFolder)
{
    KZip archive(zipPath);
    if (!archive.open(QIODevice::ReadOnly)) {
        warnPlain(QStringLiteral("Cannot open ") + zipPath);
        warnPlain(QStringLiteral("Is it a valid zip file?"));
        return false;
    }
    UnpackPlan plan;
    if (!planDirectory(archive.directory(), QString(), plan)) {
        warnPlain(QStringLiteral("Refused to unpack ") + zipPath + QStringLiteral(": ") + plan.refusal);
        return false;
    }
    const QString root = QDir::cleanPath(QDir(destFolder).absolutePath());
    if (!QDir().mkpath(root))
        return false;
    for (const UnpackItem &item : qAsConst(plan.items)) {
        if (!makeParentFolders(root, item.relPath) || !writeEntry(item.file, root + QLatin1Char('/') + item.relPath)) {
            warnPlain(QStringLiteral("Cannot write ") + item.relPath);
            return false;
        }
    }
    return true;
}
