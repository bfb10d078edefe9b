/*
 * Tests how recent files and folders are collected, ordered, trimmed, worded for display and
 * stored. Entries come in through the add calls, or are written straight into the public lists
 * where a test needs an exact kind, path or team name. Results are read from those lists or from
 * the rows that getRecentFiles and getRecentFolder produce. Each test makes its own store, which
 * must start empty. The last two also use RecentFiles.xml at the config path: one writes it and
 * reads it back, the other overwrites it with damaged text and removes it.
 */
#include "vlfilepathmanager.h"
#include "vlrecentfilemanager.h"

#include <QDomDocument>
#include <QStandardPaths>
#include <QtTest>

using RecFile = VLRecentFileManager::RecFile;
using RecFileInfo = VLRecentFileManager::RecFileInfo;

class tst_RecentFiles : public QObject
{
    Q_OBJECT
private slots:
    void sameFileTwice();
    void kindsAreSeparate();
    void kindFromPath_data();
    void kindFromPath();
    void limitTrimsForGood();
    void pinAndDelete();
    void fileDisplayTexts_data();
    void fileDisplayTexts();
    void folderDisplayTexts_data();
    void folderDisplayTexts();
    void saveAndLoad();
    void damagedFileChangesNothing();

private:
    static QString home() { return QDir::homePath(); }
};

void tst_RecentFiles::sameFileTwice()
{
    VLRecentFileManager store;
    const QString path = home() + "/Documents/plan.vlpx";
    store.addOpenFileInfo(path, 1, QString());
    // The second call must find the entry already there; neither the file nor its folder may be
    // listed twice.
    store.addOpenFileInfo(path, 1, QString());
    QCOMPARE(store.recentFiles.size(), 1);
    QCOMPARE(store.recentFolders.size(), 1);
    QCOMPARE(store.recentFolders.first().path, home() + "/Documents");
    QCOMPARE(store.recentFileFolder, home() + "/Documents");
}

void tst_RecentFiles::kindsAreSeparate()
{
    VLRecentFileManager store;
    store.addOpenFileInfo("/srv/a.vlpx", 1, QString());
    // The same path under another kind is a second entry and goes to the front, while the folder
    // they share is still listed once.
    store.addSaveFileInfo("/srv/a.vlpx", 2, QString());
    QCOMPARE(store.recentFiles.size(), 2);
    QCOMPARE(store.recentFiles.first().kind, 2u);
    QCOMPARE(store.recentFolders.size(), 1);
}

void tst_RecentFiles::kindFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<unsigned int>("kind");
    // The path contains both folder names, and Team wins over Personal.
    QTest::newRow("team and personal") << "/x/Team/y/Personal/a.vlpx" << 4u;
    QTest::newRow("personal") << "/x/Personal/a.vlpx" << 2u;
    QTest::newRow("public") << "/x/Public/a.vlpx" << 3u;
    QTest::newRow("local") << "/x/a.vlpx" << 1u;
    // Folder names are matched with their case, so "team" falls through to the local kind 1.
    QTest::newRow("case matters") << "/x/team/a.vlpx" << 1u;
}

void tst_RecentFiles::kindFromPath()
{
    QFETCH(QString, path);
    QFETCH(unsigned int, kind);
    VLRecentFileManager store;
    // Kind 0 asks the store to work out the kind from the path. The team name passed with it is
    // dropped, even when the path turns out to be a team path.
    store.addOpenFileInfo(path, 0, QStringLiteral("ignored"));
    QCOMPARE(store.recentFiles.first().kind, kind);
    QVERIFY(store.recentFiles.first().teamName.isEmpty());
}

void tst_RecentFiles::limitTrimsForGood()
{
    VLRecentFileManager store;
    QCOMPARE(store.recentLimit, 60);
    for (int i = 0; i < 5; ++i)
        store.addOpenFileInfo(QStringLiteral("/d%1/f.vlpx").arg(i), 1, QString());
    store.recentLimit = 3;
    // The vector starts with one element to show that the call appends: 1 + 3 gives the 4 below.
    QVector<RecFileInfo> out(1);
    store.getRecentFiles(out);
    QCOMPARE(out.size(), 4);
    // Reading the list applies the lowered limit to the store itself. The two oldest entries, /d0
    // and /d1, are gone and raising the limit again would not bring them back.
    QCOMPARE(store.recentFiles.size(), 3);
    QCOMPARE(store.recentFiles.first().path, QStringLiteral("/d4/f.vlpx"));
    // A limit of 0 means no entries, not an unlimited list.
    store.recentLimit = 0;
    out.clear();
    store.getRecentFolder(out);
    QVERIFY(out.isEmpty());
    QVERIFY(store.recentFolders.isEmpty());
}

void tst_RecentFiles::pinAndDelete()
{
    VLRecentFileManager store;
    store.recentFiles = {RecFile{1, "A", {}}, RecFile{1, "B", {}}, RecFile{1, "C", {}}};
    // Moving the first entry to the top leaves the order as it is.
    store.moveRecentFileTop(0);
    QCOMPARE(store.recentFiles.at(0).path, QStringLiteral("A"));
    // C moves to the front and the others keep their order, giving C, A, B.
    store.moveRecentFileTop(2);
    QStringList order;
    for (const RecFile &f : store.recentFiles)
        order << f.path;
    QCOMPARE(order, (QStringList{"C", "A", "B"}));
    // Indexes below 0 or past the end are ignored, both in deleting and in moving.
    store.delRecentFile(-1);
    store.delRecentFile(3);
    store.moveRecentFileTop(7);
    QCOMPARE(store.recentFiles.size(), 3);
    store.delRecentFile(QStringLiteral("A"));
    QCOMPARE(store.recentFiles.size(), 2);
}

void tst_RecentFiles::fileDisplayTexts_data()
{
    QTest::addColumn<unsigned int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The last part of the home path, which stands for the whole home folder in the texts: with
    // /home/user, the file /home/user/work/a.vlpx is shown under "user>work".
    const QString user = QDir::homePath().mid(QDir::homePath().lastIndexOf('/') + 1);
    QTest::newRow("in documents") << 1u << docs + "/plan.vlpx" << "" << "plan.vlpx" << "Documents";
    QTest::newRow("in home") << 1u << QDir::homePath() + "/work/a.vlpx" << "" << "a.vlpx" << user + ">work";
    // Outside the home folder the text has no first part and begins with the separator.
    QTest::newRow("elsewhere") << 1u << "/tmp/a.vlpx" << "" << "a.vlpx" << ">tmp";
    QTest::newRow("personal") << 2u << "/srv/Personal/a/b.vlpx" << "" << "b.vlpx" << ">a";
    // A known team name takes the place of the folder after Team; without one, as in the next row,
    // that folder's own name is shown.
    QTest::newRow("team name") << 4u << "/srv/Team/x/b.vlpx" << "Ops" << "b.vlpx" << ">Ops";
    QTest::newRow("team without name") << 4u << "/srv/Team/x/b.vlpx" << "" << "b.vlpx" << ">x";
    // An unknown kind still gets its title but an empty folder text.
    QTest::newRow("unknown kind") << 9u << "/srv/b.vlpx" << "" << "b.vlpx" << "";
}

void tst_RecentFiles::fileDisplayTexts()
{
    QFETCH(unsigned int, kind);
    QFETCH(QString, path);
    QFETCH(QString, team);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    VLRecentFileManager store;
    // Written straight into the list, so the kind is used just as the row gives it.
    store.recentFiles = {RecFile{kind, path, team}};
    QVector<RecFileInfo> out;
    store.getRecentFiles(out);
    QCOMPARE(out.size(), 1);
    QCOMPARE(out.first().fileName, title);
    QCOMPARE(out.first().folderText, folder);
    QCOMPARE(out.first().path, path);
}

void tst_RecentFiles::folderDisplayTexts_data()
{
    QTest::addColumn<unsigned int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // For a folder the text includes the folder's own name, whereas for a file it stops at the
    // folder that holds it.
    QTest::newRow("under documents") << 1u << docs + "/plans" << "plans" << "Documents>plans";
    // The root has no last part to use as a title, so the title is empty and the separator alone
    // remains.
    QTest::newRow("root") << 1u << "/" << "" << ">";
    QTest::newRow("personal root") << 2u << "/srv/Personal/" << "" << "";
}

void tst_RecentFiles::folderDisplayTexts()
{
    QFETCH(unsigned int, kind);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    VLRecentFileManager store;
    store.recentFolders = {RecFile{kind, path, {}}};
    QVector<RecFileInfo> out;
    store.getRecentFolder(out);
    QCOMPARE(out.first().fileName, title);
    QCOMPARE(out.first().folderText, folder);
}

void tst_RecentFiles::saveAndLoad()
{
    VLRecentFileManager store;
    store.addOpenFileInfo("/data/one.vlpx", 1, QString());
    store.addOpenFileInfo("/data/x/two.vlpx", 1, QString());
    // Appended directly, so it comes last and its folder is not added to the recent folders; that
    // is why two folders are expected after loading.
    store.recentFiles.append(RecFile{4, "/srv/Team/t.vlpx", "Ops"});
    store.save();
    const QString path = VLFilePathManager::configPath("RecentFiles.xml");
    QDomDocument doc;
    QVERIFY(VLFilePathManager::loadXmlFile(doc, path));
    const QDomElement list = doc.documentElement().firstChildElement("RecentFiles");
    QCOMPARE(list.firstChildElement().attribute("V"), QStringLiteral("/data/x/two.vlpx"));
    // The attribute is left out for an entry without a team name and not written empty.
    QVERIFY(!list.firstChildElement().hasAttribute("TeamName"));
    QCOMPARE(list.lastChildElement().attribute("TeamName"), QStringLiteral("Ops"));
    // Files sit in a nested RecentFiles element, folders directly under the root.
    // firstChildElement looks at direct children only, so this finds the newest folder and not a
    // file.
    QCOMPARE(doc.documentElement().firstChildElement("RecentFile").attribute("V"), QStringLiteral("/data/x"));

    VLRecentFileManager back;
    back.load();
    QCOMPARE(back.recentFiles.size(), 3);
    QCOMPARE(back.recentFiles.at(2).kind, 4u);
    QCOMPARE(back.recentFiles.at(2).teamName, QStringLiteral("Ops"));
    QCOMPARE(back.recentFolders.size(), 2);
    QCOMPARE(back.recentFileFolder, QStringLiteral("/data/x"));
}

void tst_RecentFiles::damagedFileChangesNothing()
{
    const QString path = VLFilePathManager::configPath("RecentFiles.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text breaks off inside an element, so it cannot be parsed.
    file.write("<RecentFiles><RecentFiles><RecentFile V=\"/a\"");
    file.close();
    VLRecentFileManager store;
    // Noted before loading, because a new store may already have a folder set and a failed load
    // must leave it alone.
    const QString folder = store.recentFileFolder;
    store.load();
    QVERIFY(store.recentFiles.isEmpty());
    QCOMPARE(store.recentFileFolder, folder);
    // Takes the damaged file away so that a later run does not start with it.
    QFile::remove(path);
}

// Starts without a GUI application, as nothing here needs a window.
QTEST_GUILESS_MAIN(tst_RecentFiles)
#include "tst_recentfiles.moc"
