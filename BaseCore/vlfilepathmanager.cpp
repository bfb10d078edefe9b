#include "vlfilepathmanager.h"

#include "vlversion.h"
#include "xmlparser.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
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
    const QString stem = QStringLiteral("velmora_temp_") + fileRandName();
    QString path = templatePath(stem + name);
    for (int i = 1; !path.isEmpty() && QFileInfo::exists(path) && i < kCreateAttempts; ++i)
        path = templatePath(stem + QLatin1Char('_') + QString::number(i) + name);
    return path;
}

// mkdir fails on an existing name, so a folder handed out is never shared, also when two
// names are drawn within the same millisecond.
QString VLFilePathManager::templateFolder()
{
    const QString stem = fileRandName();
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
