/*
 * Holds two newest-first lists, files and folders, and three last-used folders, and mirrors them
 * to an XML file. Adding a file removes the same path and kind, prepends the entry, then passes a
 * local file's folder to the folder list in the same way. Public mutators end in changed(), which
 * rewrites the whole file when writesOnChange is set. Lists are cut to recentLimit only when the
 * getters build their display texts, not on adding. load() appends to the lists, so it belongs
 * before the first addition, while they are still empty.
 */
#include "vlrecentfilemanager.h"

#include "vlfilepathmanager.h"
#include "xmlparser.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Qt returns an empty string when the platform has no such folder, so callers must cope with one.
QString documentsLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Works on the text alone, without touching the disk: "/a/b/plan.vlpx" gives "/a/b", and a bare
// file name gives ".".
QString folderPart(const QString &path)
{
    return QFileInfo(path).path();
}

QString lastPart(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.mid(slash + 1);
}

// Both path and kind must match, so one path may stand in a list under two kinds. Running before
// each prepend, a single removal keeps a pair from being doubled.
void removeFirst(QList<VLRecentFileManager::RecFile> &list, const QString &path, unsigned int kind)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).path == path && list.at(i).kind == kind) {
            list.removeAt(i);
            return;
        }
    }
}

void moveTop(QList<VLRecentFileManager::RecFile> &list, int index)
{
    if (index >= 0 && index < list.size())
        list.move(index, 0);
}

// The part after the first marker; for folders the last character is left out too.
QString afterMarker(const QString &base, const QString &marker, bool dropLast)
{
    // Without the marker the base comes back whole, with no character dropped even for folders.
    const int at = base.indexOf(marker);
    if (at < 0)
        return base;
    // "/srv/Personal/Plans/" with the marker "/Personal" leaves "/Plans/", and dropLast makes that
    // "/Plans".
    QString rest = base.mid(at + marker.size());
    if (dropLast)
        rest.chop(1);
    return rest;
}

QString shortenLocal(const QString &base)
{
    // Order matters: the first match wins, and Documents and Desktop usually lie inside the home
    // folder. With home first, "/home/u/Documents/A" would become "u/Documents/A" instead of
    // "Documents/A".
    const QString locations[] = {documentsLocation(),
                                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation),
                                 QDir::homePath()};
    for (const QString &location : locations) {
        // The empty check is needed because every string contains the empty one.
        if (!location.isEmpty() && base.contains(location)) {
            QString text = base;
            return text.replace(location, lastPart(location));
        }
    }
    return base;
}

void readList(const QDomElement &list, QList<VLRecentFileManager::RecFile> &out)
{
    // A missing list arrives as a null element, which has no children, so nothing is read. Item
    // tag names are not checked, and file order is kept, which preserves newest first.
    for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        VLRecentFileManager::RecFile entry;
        // A missing or unreadable Type becomes 0, a kind for which the folder texts are empty.
        entry.kind = unsigned(item.attribute(QStringLiteral("Type")).toInt());
        entry.path = item.attribute(QStringLiteral("V"));
        entry.teamName = item.attribute(QStringLiteral("TeamName"));
        out.append(entry);
    }
}

void writeList(QDomDocument &doc, QDomElement &parent, const char *listName, const char *itemName,
               const QList<VLRecentFileManager::RecFile> &entries)
{
    QDomElement list = doc.createElement(QString::fromLatin1(listName));
    for (const VLRecentFileManager::RecFile &entry : entries) {
        QDomElement item = doc.createElement(QString::fromLatin1(itemName));
        item.setAttribute(QStringLiteral("V"), entry.path);
        item.setAttribute(QStringLiteral("Type"), QString::number(entry.kind));
        // Left out when empty, because a missing attribute reads back as an empty string.
        if (!entry.teamName.isEmpty())
            item.setAttribute(QStringLiteral("TeamName"), entry.teamName);
        list.appendChild(item);
    }
    parent.appendChild(list);
}

void writeFolder(QDomDocument &doc, QDomElement &parent, const char *name, const QString &value)
{
    QDomElement element = doc.createElement(QString::fromLatin1(name));
    element.setAttribute(QStringLiteral("V"), value);
    parent.appendChild(element);
}

} // namespace

VLRecentFileManager::VLRecentFileManager()
    : recentFileFolder(documentsLocation())
    , libraryFolder(documentsLocation())
    , symbolFolder(documentsLocation())
{
}

void VLRecentFileManager::addOpenFileInfo(const QString &path, unsigned int kind, const QString &teamName)
{
    // Set for every kind, while the folder list takes kind 1 alone.
    recentFileFolder = folderPart(path);
    unsigned int guessed = kind;
    // Kind 0 asks for a guess from the path. Tests run in order, so "/x/Team/Personal/a" counts as
    // 4, and a path with none of the markers as local, 1.
    if (guessed == 0) {
        guessed = 1;
        if (path.contains(QLatin1String("/Team/")))
            guessed = 4;
        else if (path.contains(QLatin1String("/Personal/")))
            guessed = 2;
        else if (path.contains(QLatin1String("/Public/")))
            guessed = 3;
    }
    // A team name is kept only with a kind the caller gave; a guessed kind drops it.
    insertFile(path, guessed, kind != 0 ? teamName : QString());
    changed();
}

void VLRecentFileManager::addSaveFileInfo(const QString &path, unsigned int kind, const QString &teamName)
{
    addOpenFileInfo(path, kind, teamName);
}

// Takes the kind as given, without guessing, and leaves recentFileFolder alone.
void VLRecentFileManager::addRecentFile(const QString &path, unsigned int kind, const QString &teamName)
{
    insertFile(path, kind, teamName);
    changed();
}

// The path is cut at its last slash: "/a/b/plan.vlpx" records "/a/b". Kinds other than 1 record
// nothing, though changed() still runs.
void VLRecentFileManager::addRecentFolder(const QString &path, unsigned int kind, const QString &teamName)
{
    insertFolder(path, kind, teamName);
    changed();
}

// Does not call changed() itself, so a public method that touches both lists writes the file once.
void VLRecentFileManager::insertFile(const QString &path, unsigned int kind, const QString &teamName)
{
    removeFirst(recentFiles, path, kind);
    recentFiles.prepend(RecFile{kind, path, teamName});
    insertFolder(path, kind, teamName);
}

void VLRecentFileManager::insertFolder(const QString &path, unsigned int kind, const QString &teamName)
{
    if (kind != 1)
        return;
    const QString folder = folderPart(path);
    removeFirst(recentFolders, folder, 1);
    recentFolders.prepend(RecFile{1, folder, teamName});
}

void VLRecentFileManager::delRecentFile(int index)
{
    if (index >= 0 && index < recentFiles.size()) {
        recentFiles.removeAt(index);
        changed();
    }
}

void VLRecentFileManager::delRecentFolder(int index)
{
    if (index >= 0 && index < recentFolders.size()) {
        recentFolders.removeAt(index);
        changed();
    }
}

// Ignores the kind and removes just the first match, which is the newest entry with that path.
void VLRecentFileManager::delRecentFile(const QString &path)
{
    for (int i = 0; i < recentFiles.size(); ++i) {
        if (recentFiles.at(i).path == path) {
            recentFiles.removeAt(i);
            changed();
            return;
        }
    }
}

void VLRecentFileManager::moveRecentFileTop(int index)
{
    moveTop(recentFiles, index);
    changed();
}

void VLRecentFileManager::moveRecentFolderTop(int index)
{
    moveTop(recentFolders, index);
    changed();
}

// Expects the path of a file, as do the two setters below: given "/a/b" it would store "/a".
void VLRecentFileManager::setRecentFileFolder(const QString &path)
{
    recentFileFolder = folderPart(path);
    changed();
}

void VLRecentFileManager::setLibraryFolder(const QString &path)
{
    libraryFolder = folderPart(path);
    changed();
}

void VLRecentFileManager::setSymbolFolder(const QString &path)
{
    symbolFolder = folderPart(path);
    changed();
}

// A kill keeps what the lists held: they reach the file as they change, through the safe writer.
void VLRecentFileManager::changed()
{
    // A failed write is only logged. The lists stay in memory, and the next change tries again
    // with their full content.
    if (writesOnChange && !save())
        qWarning("RecentFiles.xml could not be written");
}

void VLRecentFileManager::trim(QList<RecFile> &list) const
{
    // Removes from the end, the oldest entries: with a limit of 60, a list of 63 loses its last
    // three. A negative limit counts as 0 and empties the list.
    while (!list.isEmpty() && list.size() > qMax(recentLimit, 0))
        list.removeLast();
}

QString VLRecentFileManager::folderTextOfFile(const RecFile &entry, const QString &base)
{
    switch (entry.kind) {
    case 1: return shortenLocal(base);
    case 2: return afterMarker(base, QStringLiteral("/Personal"), false);
    case 3: return afterMarker(base, QStringLiteral("/Public"), false);
    case 4:
        // Under "/Team" a known team name replaces the path: "/srv/Team/Plans" shows as "/Alpha"
        // for the team Alpha, and as "/Plans" without a name.
        if (!base.contains(QLatin1String("/Team")))
            return base;
        return entry.teamName.isEmpty() ? afterMarker(base, QStringLiteral("/Team"), false)
                                        : QLatin1Char('/') + entry.teamName;
    default: return QString();
    }
}

// Differs from folderTextOfFile only in dropping the last character after a marker.
QString VLRecentFileManager::folderTextOfFolder(const RecFile &entry, const QString &base)
{
    switch (entry.kind) {
    case 1: return shortenLocal(base);
    case 2: return afterMarker(base, QStringLiteral("/Personal"), true);
    case 3: return afterMarker(base, QStringLiteral("/Public"), true);
    case 4:
        if (!base.contains(QLatin1String("/Team")))
            return base;
        return entry.teamName.isEmpty() ? afterMarker(base, QStringLiteral("/Team"), true)
                                        : QLatin1Char('/') + entry.teamName;
    default: return QString();
    }
}

void VLRecentFileManager::getRecentFiles(QVector<RecFileInfo> &out)
{
    // Shortens the member list itself; the file on disk follows with the next save. Results are
    // appended, so the caller clears out if it holds earlier ones.
    trim(recentFiles);
    for (const RecFile &entry : qAsConst(recentFiles)) {
        RecFileInfo info;
        info.kind = entry.kind;
        info.path = entry.path;
        info.fileName = QFileInfo(entry.path).fileName();
        // A file in "/home/u/Documents/Plans" gets the text "Documents>Plans".
        info.folderText = folderTextOfFile(entry, folderPart(entry.path)).replace(QLatin1Char('/'), QLatin1Char('>'));
        out.append(info);
    }
}

void VLRecentFileManager::getRecentFolder(QVector<RecFileInfo> &out)
{
    // Indexed by kind. The null entries for 0 and 1 are never read, because the use below first
    // checks for 2 to 4.
    static const char *const rootNames[] = {nullptr, nullptr, "Personal", "Public", "Team"};
    trim(recentFolders);
    for (const RecFile &entry : qAsConst(recentFolders)) {
        RecFileInfo info;
        info.kind = entry.kind;
        info.path = entry.path;
        const int slash = entry.path.lastIndexOf(QLatin1Char('/'));
        info.fileName = slash < 0 ? entry.path : entry.path.mid(slash + 1);
        info.folderText = folderTextOfFolder(entry, entry.path).replace(QLatin1Char('/'), QLatin1Char('>'));
        if (entry.kind >= 2 && entry.kind <= 4 && info.fileName == QLatin1String(rootNames[entry.kind]))
            info.fileName.clear();
        // Reached for a root folder or a path ending in a slash: "/home/u/Documents/" has the text
        // "Documents>", so its name becomes "Documents".
        if (info.fileName.isEmpty())
            info.fileName = info.folderText.left(info.folderText.size() - 1);
        out.append(info);
    }
}

void VLRecentFileManager::load()
{
    QDomDocument doc;
    // On failure the constructor's folders and the present lists stay as they are.
    if (!VLFilePathManager::loadXmlFile(doc, VLFilePathManager::configPath(QStringLiteral("RecentFiles.xml"))))
        return;
    for (QDomElement root = doc.firstChildElement(); !root.isNull(); root = root.nextSiblingElement()) {
        if (root.tagName() == QLatin1String("RecentFiles")) {
            parse(root);
            return;
        }
    }
}

bool VLRecentFileManager::parse(QDomElement &root)
{
    const struct { const char *name; QString *folder; } folders[] = {
        {"RecentFile", &recentFileFolder}, {"RecentSymbol", &symbolFolder}, {"RecentLibrary", &libraryFolder}};
    for (const auto &f : folders) {
        const QDomElement element = root.firstChildElement(QString::fromLatin1(f.name));
        // A missing element keeps the present folder; one without V sets it to empty.
        if (!element.isNull())
            *f.folder = element.attribute(QStringLiteral("V"));
    }
    // The root's own tag is also "RecentFiles", and "RecentFile" names both a folder element and a
    // list item. This works because firstChildElement looks at direct children only.
    readList(root.firstChildElement(QStringLiteral("RecentFiles")), recentFiles);
    readList(root.firstChildElement(QStringLiteral("RecentFolders")), recentFolders);
    return true;
}

bool VLRecentFileManager::save() const
{
    const QString path = VLFilePathManager::configPath(QStringLiteral("RecentFiles.xml"));
    // Without a path for the file there is nothing to write to, and the caller gets false.
    if (path.isEmpty())
        return false;
    QDomDocument doc;
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("RecentFiles"));
    doc.appendChild(root);
    writeFolder(doc, root, "RecentFile", recentFileFolder);
    writeFolder(doc, root, "RecentSymbol", symbolFolder);
    writeFolder(doc, root, "RecentLibrary", libraryFolder);
    writeList(doc, root, "RecentFiles", "RecentFile", recentFiles);
    writeList(doc, root, "RecentFolders", "RecentFolder", recentFolders);
    return XmlParser::save(path, doc, 4);
}
