#include "vlfilepathmanager.h"

#include "vlversion.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QAtomicInt>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <climits>
#include <limits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

int VLFilePathManager::s_tmpFileInd = 1;
int VLFilePathManager::s_tmpFolderInd = 1;

namespace {

const char kOrganisation[] = "Velmora";
const int kCreateAttempts = 100;

QString configLocation()
{
    QString path = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return path;
}

// The parent of the configuration location; a path with no "/" past its first character stays.
QString parentFolder(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash > 0 ? path.left(slash) : path;
}

bool ensureFolder(const QString &path)
{
    return QFileInfo(path).isDir() || QDir().mkpath(path);
}

int drawByte(int start)
{
    return int(QRandomGenerator(quint32(start)).generate() % 256u);
}

// A private folder we own: a real directory (not a link), our uid, no access for others.
bool isPrivateFolder(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    if ((st.st_mode & 077) != 0)
        return ::chmod(QFile::encodeName(path).constData(), 0700) == 0;
    return true;
}

bool makePrivateFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return isPrivateFolder(path);
}

const char kScratchPrefix[] = "scratch-";

// The newest change time of path and, for a folder, of everything below it; -1 when path is
// no plain file or folder of ours.
qint64 newestChangeOfOurs(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != ::getuid())
        return -1;
    if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode))
        return -1;
    qint64 newest = qint64(st.st_mtime);
    if (!S_ISDIR(st.st_mode))
        return newest;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat inner;
        if (::lstat(QFile::encodeName(it.next()).constData(), &inner) == 0)
            newest = qMax(newest, qint64(inner.st_mtime));
    }
    return newest;
}

bool startsWith(const QString &path, const char *magic)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(qint64(qstrlen(magic))) == magic;
}

// Whether the process of that id still runs; a process of another user still counts.
bool processRuns(qint64 pid)
{
    if (pid <= 0 || pid > qint64(INT_MAX))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The process id a name of ours carries in its group "pid"; 0 without one.
qint64 pidOfName(const QRegularExpressionMatch &match)
{
    return match.captured(QStringLiteral("pid")).toLongLong();
}

// Removes the entries of folder whose names match (and whose bytes start with magic, when
// given) and that are ours: a name with the process id of its run (group "pid") once that
// process is gone, whatever its age, and never while it runs; a name without one once last
// changed before the given time (file times against a file time).
int removeStale(const QString &folder, const QRegularExpression &names, bool folders, qint64 before,
                const char *magic = nullptr)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList entries = dir.entryList((folders ? QDir::Dirs : QDir::Files) | QDir::Hidden | QDir::System
                                              | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : entries) {
        const QRegularExpressionMatch match = names.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = dir.filePath(name);
        const qint64 changed = newestChangeOfOurs(path);
        if (changed < 0 || (magic && !startsWith(path, magic)))
            continue;
        const qint64 pid = pidOfName(match);
        if (pid > 0 ? processRuns(pid) : changed >= before)
            continue;
        // removeRecursively does not follow links.
        if (folders ? QDir(path).removeRecursively() : QFile::remove(path))
            ++removed;
    }
    return removed;
}

const char kSaveRecordPrefix[] = "save-";

// The one file a save of a process that is gone named in its record: its temporary file beside
// its target. Nothing else is removed, whatever its name or age; a record of an older run that
// names only its target leaves nothing to remove. Then the record itself.
int removeSaveLeftover(const QString &record)
{
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = file.read(65536).split('\0');
    file.close();
    int removed = 0;
    if (parts.size() == 2) {
        const QFileInfo target(QFile::decodeName(parts.at(0)));
        const QFileInfo temporary(QFile::decodeName(parts.at(1)));
        const QString name = temporary.fileName();
        const bool besideTarget = target.isAbsolute() && temporary.isAbsolute() && !target.fileName().isEmpty()
                                  && temporary.absolutePath() == target.absolutePath() && name != target.fileName()
                                  && (name.startsWith(target.fileName() + QLatin1Char('.'))
                                      || name.contains(QLatin1Char('.') + VLVersion::productName() + QLatin1Char('-')));
        const QString path = temporary.absoluteFilePath();
        struct stat st;
        if (besideTarget && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::getuid() && QFile::remove(path))
            ++removed;
    }
    QFile::remove(record);
    return removed;
}

// Records of a process that still runs are kept, whatever their age.
int removeStaleSaveRecords(const QString &own)
{
    int removed = 0;
    const QRegularExpression names(QStringLiteral("^%1(?<pid>\\d+)-\\d+$").arg(QLatin1String(kSaveRecordPrefix)));
    const QDir dir(own);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : entries) {
        const QRegularExpressionMatch match = names.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (newestChangeOfOurs(path) < 0 || processRuns(pidOfName(match)))
            continue;
        removed += removeSaveLeftover(path);
    }
    return removed;
}

QString pidText()
{
    return QString::number(qint64(::getpid()));
}

QString nextIndex(int &counter)
{
    QString text = QString::number(counter);
    ++counter;
    while (text.size() < 3)
        text.prepend(QLatin1Char('0'));
    return text;
}

} // namespace

QString VLFilePathManager::configPath(const QString &name)
{
    const QString location = configLocation();
    if (location.isEmpty())
        return QString();
    QString path = parentFolder(location);
    const QString product = VLVersion::productName();
    if (!path.endsWith(product)) {
        const QString organisation = QString::fromLatin1(kOrganisation);
        if (!path.endsWith(organisation)) {
            path += QLatin1Char('/') + organisation;
            if (!ensureFolder(path))
                return QString();
        }
        path += QLatin1Char('/') + product;
    }
    if (!ensureFolder(path))
        return QString();
    if (!name.isEmpty())
        path += QLatin1Char('/') + name;
    return path;
}

QString VLFilePathManager::configDir(const QString &name)
{
    const QString base = configPath();
    if (name.isEmpty() || base.isEmpty())
        return base;
    const QString path = base + QLatin1Char('/') + name;
    if (QFileInfo(path).isDir() || QDir(base).mkdir(name))
        return path;
    return QString();
}

// The temporary location is shared by all users, so the product folder must be one we own
// and nobody else can enter; if someone else holds the name, fall back to a per-user name.
QString VLFilePathManager::templatePath(const QString &name)
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    if (location.isEmpty() || !ensureFolder(location))
        return QString();
    QString path = location + QLatin1Char('/') + VLVersion::macName();
    if (!makePrivateFolder(path)) {
        path += QLatin1Char('-') + QString::number(::getuid());
        if (!makePrivateFolder(path))
            return QString();
    }
    if (!name.isEmpty())
        path += QLatin1Char('/') + name;
    return path;
}

// The private product folder keeps other users out; the name check keeps two of our own
// callers from being handed the same file.
QString VLFilePathManager::templatePathName(const QString &name)
{
    const QString stem = QStringLiteral("velmora_temp_") + pidText() + QLatin1Char('-') + fileRandName();
    QString path = templatePath(stem + name);
    for (int i = 1; !path.isEmpty() && QFileInfo::exists(path) && i < kCreateAttempts; ++i)
        path = templatePath(stem + QLatin1Char('_') + QString::number(i) + name);
    return path;
}

// mkdir fails on an existing name, so a folder handed out is never shared, also when two
// names are drawn within the same millisecond.
QString VLFilePathManager::templateFolder()
{
    const QString stem = pidText() + QLatin1Char('-') + fileRandName();
    for (int i = 0; i < kCreateAttempts; ++i) {
        const QString path = templatePath(i == 0 ? stem : stem + QLatin1Char('_') + QString::number(i));
        if (path.isEmpty())
            return QString();
        if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0)
            return path + QLatin1Char('/');
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

QString VLFilePathManager::fileRandName()
{
    const QTime now = QTime::currentTime();
    const int random = drawByte(now.msec() + now.second());
    return QString::number(now.hour(), 16) + QString::number(now.minute(), 16)
        + QString::number(now.second(), 16) + QString::number(now.msec(), 16)
        + QString::number(random);
}

QString VLFilePathManager::shortRandName()
{
    const QDateTime now = QDateTime::currentDateTime();
    const int random = drawByte(now.time().msec() + now.time().second());
    return now.toString(QStringLiteral("ddhh")) + QString::number(random, 16);
}

QString VLFilePathManager::fileIndStr() { return nextIndex(s_tmpFileInd); }

QString VLFilePathManager::folderIndStr() { return nextIndex(s_tmpFolderInd); }

QString VLFilePathManager::macAppPath()
{
    if (!QCoreApplication::instance())
        return QString();
    return macAppPath(QCoreApplication::applicationDirPath());
}

QString VLFilePathManager::macAppPath(const QString &programDir)
{
    int slash = programDir.size();
    for (int level = 0; level < 3; ++level) {
        slash = slash > 0 ? programDir.lastIndexOf(QLatin1Char('/'), slash - 1) : -1;
        if (slash <= 0)
            return programDir;
    }
    return programDir.left(slash + 1);
}

QString VLFilePathManager::appConfigDir() { return macAppPath() + QStringLiteral("/Config/"); }

QString VLFilePathManager::appLibraryDir() { return macAppPath() + QStringLiteral("/library/"); }

bool VLFilePathManager::loadXmlFile(QDomDocument &doc, const QString &path)
{
    return XmlParser::loadFile(path, doc);
}

QString VLFilePathManager::scratchTemplate()
{
    const QString folder = templatePath();
    if (!folder.isEmpty())
        return folder + QLatin1Char('/') + QLatin1String(kScratchPrefix) + pidText() + QStringLiteral("-XXXXXX");
    return QDir::tempPath() + QLatin1Char('/') + VLVersion::productName() + QLatin1Char('-') + pidText()
           + QStringLiteral("-XXXXXX");
}

QString VLFilePathManager::createSaveRecord(const QString &target, const QString &temporary)
{
    const QString own = templatePath();
    if (own.isEmpty() || target.startsWith(own + QLatin1Char('/')))
        return QString();
    static QAtomicInt counter;
    const QByteArray bytes = QFile::encodeName(target) + '\0' + QFile::encodeName(temporary);
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString path = own + QLatin1Char('/') + QLatin1String(kSaveRecordPrefix) + pidText() + QLatin1Char('-')
                             + QString::number(counter.fetchAndAddRelaxed(1));
        QFile record(path);
        if (!record.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        if (record.write(bytes) == bytes.size())
            return path;
        record.close();
        QFile::remove(path);
        return QString();
    }
    return QString();
}

qint64 VLFilePathManager::fileSystemNowSecs()
{
    const QString own = templatePath();
    if (own.isEmpty())
        return -1;
    const QString path = own + QStringLiteral("/clock-") + pidText();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    file.close();
    struct stat st;
    const qint64 now = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? qint64(st.st_mtime) : -1;
    QFile::remove(path);
    return now;
}

int VLFilePathManager::removeStaleTemporaries(qint64 nowSecs, qint64 maxAgeSecs)
{
    // Without a file time to count from, only names of processes that are gone go.
    const qint64 before = nowSecs >= 0 ? nowSecs - maxAgeSecs : std::numeric_limits<qint64>::min();
    const QString random = QStringLiteral("[A-Za-z0-9]{6}");
    const QString pid = QStringLiteral("(?<pid>\\d+)");
    int removed = 0;
    const QString own = templatePath();
    if (!own.isEmpty()) {
        // Names with the process id go as soon as their process is gone, the older ones by age.
        const QString scratch = QLatin1String(kScratchPrefix);
        removed += removeStale(own, QRegularExpression(QStringLiteral("^%1%2-%3$").arg(scratch, pid, random)), true, before);
        removed += removeStale(own, QRegularExpression(QStringLiteral("^%1%2$").arg(scratch, random)), true, before);
        // Folders of VLTemporaryDir are named by fileRandName(), files of templatePathName().
        removed += removeStale(own, QRegularExpression(QStringLiteral("^%1-[0-9a-f]+(_[0-9]+)?$").arg(pid)), true, before);
        removed += removeStale(own, QRegularExpression(QStringLiteral("^[0-9a-f]+(_[0-9]+)?$")), true, before);
        removed += removeStale(own, QRegularExpression(QStringLiteral("^velmora_temp_%1-").arg(pid)), false, before);
        removed += removeStale(own, QRegularExpression(QStringLiteral("^velmora_temp_(?!\\d+-)")), false, before);
        removed += removeStaleSaveRecords(own);
    }
    const QString product = QRegularExpression::escape(VLVersion::productName());
    removed += removeStale(QDir::tempPath(), QRegularExpression(QStringLiteral("^%1-%2-%3$").arg(product, pid, random)), true,
                           before);
    removed += removeStale(QDir::tempPath(), QRegularExpression(QStringLiteral("^%1-%2$").arg(product, random)), true, before);
    // The autosave folder holds nothing but our copies; older runs built their archives beside them.
    const QString config = configPath();
    if (!config.isEmpty() && QFileInfo(config + QStringLiteral("/autosave")).isDir())
        removed += removeStale(config + QStringLiteral("/autosave"),
                               QRegularExpression(QStringLiteral("^\\..+_backup_[0-9a-f]+\\.vlpx\\.%1$").arg(random)), false,
                               before, "PK");
    return removed;
}
