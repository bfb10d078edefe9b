#include "vlfilepathmanager.h"
#include "vltemporarydir.h"

#include <QDomDocument>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

// Points the configuration location at a fresh folder for one test.
class ConfigHome
{
public:
    explicit ConfigHome(const QString &relConfig = QStringLiteral(".config"))
        : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        m_config = m_root.path() + QLatin1Char('/') + relConfig;
        QDir().mkpath(m_config);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    }
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_config;
    QByteArray m_old;
};

class tst_FilePaths : public QObject
{
    Q_OBJECT
private slots:
    void configPathCreatesProductFolder();
    void configPathParentAlreadyNamed_data();
    void configPathParentAlreadyNamed();
    void configDirCreatesOnce();
    void templatePathNameCreatesNoFile();
    void templateFolderIsPrivate();
    void temporaryDirsNeverShare();
    void unusedTemporaryDirTouchesNothing();
    void indexCounters();
    void randNames();
    void loadXmlFileFailures();
    void macAppPath_data();
    void macAppPath();
    void staleTemporariesOfOursGo();
};

void tst_FilePaths::configPathCreatesProductFolder()
{
    ConfigHome home;
    const QString expected = home.root() + QStringLiteral("/Velmora/VelmoraProject");
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(VLFilePathManager::configPath(QStringLiteral("settings.xml")), expected + QStringLiteral("/settings.xml"));
    QVERIFY(QFileInfo(expected).isDir());
    QVERIFY(!QFileInfo::exists(expected + QStringLiteral("/settings.xml")));
    QCOMPARE(VLFilePathManager::configPath(), expected);
}

void tst_FilePaths::configPathParentAlreadyNamed_data()
{
    QTest::addColumn<QString>("relConfig");
    QTest::addColumn<QString>("relExpected");
    QTest::newRow("parent is the organisation") << "Velmora/.config" << "Velmora/VelmoraProject";
    QTest::newRow("parent is the product") << "VelmoraProject/.config" << "VelmoraProject";
    QTest::newRow("case differs") << "velmora/.config" << "velmora/Velmora/VelmoraProject";
}

void tst_FilePaths::configPathParentAlreadyNamed()
{
    QFETCH(QString, relConfig);
    QFETCH(QString, relExpected);
    ConfigHome home(relConfig);
    QCOMPARE(VLFilePathManager::configPath(), home.root() + QLatin1Char('/') + relExpected);
}

void tst_FilePaths::configDirCreatesOnce()
{
    ConfigHome home;
    QCOMPARE(VLFilePathManager::configDir(), VLFilePathManager::configPath());
    const QString autosave = VLFilePathManager::configDir(QStringLiteral("autosave"));
    QCOMPARE(autosave, VLFilePathManager::configPath() + QStringLiteral("/autosave"));
    QVERIFY(QFileInfo(autosave).isDir());
    QCOMPARE(VLFilePathManager::configDir(QStringLiteral("autosave")), autosave);
}

void tst_FilePaths::templatePathNameCreatesNoFile()
{
    const QString path = VLFilePathManager::templatePathName(QStringLiteral(".png"));
    const QFileInfo info(path);
    QCOMPARE(info.absolutePath(), VLFilePathManager::templatePath());
    QVERIFY(info.fileName().startsWith(QStringLiteral("velmora_temp_")));
    QVERIFY(info.fileName().endsWith(QStringLiteral(".png")));
    QVERIFY(!info.exists());
    QVERIFY(VLFilePathManager::templatePath().endsWith(QStringLiteral("/org.velmora.VelmoraProject")));
}

void tst_FilePaths::templateFolderIsPrivate()
{
    VLTemporaryDir dir;
    struct stat product;
    struct stat folder;
    QCOMPARE(::stat(QFile::encodeName(VLFilePathManager::templatePath()).constData(), &product), 0);
    QCOMPARE(::stat(QFile::encodeName(dir.path()).constData(), &folder), 0);
    QCOMPARE(int(product.st_mode & 0777), 0700);
    QCOMPARE(int(folder.st_mode & 0777), 0700);
}

void tst_FilePaths::temporaryDirsNeverShare()
{
    // Names are drawn from the clock, so many folders within one millisecond share a name.
    QStringList paths;
    {
        std::vector<std::unique_ptr<VLTemporaryDir>> dirs;
        for (int i = 0; i < 20; ++i) {
            dirs.push_back(std::make_unique<VLTemporaryDir>());
            paths << dirs.back()->path();
            QVERIFY(paths.last().endsWith(QLatin1Char('/')));
            QVERIFY(QFileInfo(paths.last()).isDir());
        }
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        QFile marker(paths.at(1) + QStringLiteral("keep.txt"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        dirs.front().reset();
        QVERIFY(!QFileInfo::exists(paths.at(0)));
        QVERIFY(QFileInfo::exists(paths.at(1) + QStringLiteral("keep.txt")));
        QCOMPARE(dirs.at(1)->path(), paths.at(1));
    }
    for (const QString &path : qAsConst(paths))
        QVERIFY(!QFileInfo::exists(path));
}

void tst_FilePaths::unusedTemporaryDirTouchesNothing()
{
    const QString product = VLFilePathManager::templatePath();
    const QStringList before = QDir(product).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    { VLTemporaryDir unused; }
    QCOMPARE(QDir(product).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_FilePaths::indexCounters()
{
    VLFilePathManager::s_tmpFileInd = 1;
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("001"));
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("002"));
    VLFilePathManager::s_tmpFileInd = 999;
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("999"));
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("1000"));
    VLFilePathManager::s_tmpFolderInd = 1;
    QCOMPARE(VLFilePathManager::folderIndStr(), QStringLiteral("001"));
}

void tst_FilePaths::randNames()
{
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+[0-9]+$")).match(VLFilePathManager::fileRandName()).hasMatch());
    const QString shortName = VLFilePathManager::shortRandName();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}[0-9a-f]{1,2}$")).match(shortName).hasMatch());
}

void tst_FilePaths::loadXmlFileFailures()
{
    QTemporaryDir dir;
    QDomDocument doc;
    doc.setContent(QStringLiteral("<Kept/>"));
    QVERIFY(!VLFilePathManager::loadXmlFile(doc, dir.filePath(QStringLiteral("missing.xml"))));
    QFile bad(dir.filePath(QStringLiteral("bad.xml")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("<Document><Task></Document>");
    bad.close();
    QVERIFY(!VLFilePathManager::loadXmlFile(doc, bad.fileName()));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Kept"));
}

void tst_FilePaths::macAppPath_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expected");
    QTest::newRow("deep") << "/opt/a/b/c/d" << "/opt/a/";
    QTest::newRow("too shallow") << "/a/b/c" << "/a/b/c";
    QTest::newRow("root child") << "/a" << "/a";
    QTest::newRow("empty") << "" << "";
}

void tst_FilePaths::macAppPath()
{
    QFETCH(QString, programDir);
    QFETCH(QString, expected);
    QCOMPARE(VLFilePathManager::macAppPath(programDir), expected);
}

namespace {
// A fixed "now" far from the clock: everything a test did not date lies before it.
const qint64 kNow = 2000000000;

void makeEntry(const QString &path, bool folder, qint64 changed, const QByteArray &bytes = "PK\x03\x04 zip")
{
    if (folder) {
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + QStringLiteral("/document.xml"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        const struct timespec times[2] = {{time_t(changed), 0}, {time_t(changed), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(inside.fileName()).constData(), times, 0), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const struct timespec times[2] = {{time_t(changed), 0}, {time_t(changed), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}
} // namespace

// What a killed run leaves: scratch folders, temporary pictures and half-written archives go
// once an hour old; anything not named and made like ours stays.
void tst_FilePaths::staleTemporariesOfOursGo()
{
    const QString own = VLFilePathManager::templatePath();
    QVERIFY(!own.isEmpty());
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    const qint64 old = kNow - 7200;
    const qint64 fresh = kNow - 60;
    struct Case { QString path; bool folder; qint64 changed; QByteArray bytes; bool removed; };
    const QString docs = documents.path() + QLatin1Char('/');
    const QString autosave = VLFilePathManager::configDir(QStringLiteral("autosave"));
    QVERIFY(!autosave.isEmpty());
    const QList<Case> cases = {
        {own + QStringLiteral("/scratch-AbC123"), true, old, {}, true},
        {own + QStringLiteral("/scratch-Fresh1"), true, fresh, {}, false},
        {own + QStringLiteral("/1a2b3c4d56"), true, old, {}, true},
        {own + QStringLiteral("/velmora_temp_1a2b3c.png"), false, old, "png", true},
        {own + QStringLiteral("/reports.txt"), false, old, "report", false},
        {own + QStringLiteral("/notours"), true, old, {}, false},
        {docs + QStringLiteral("plan.vlpx"), false, old, "PK\x03\x04", false},
        {docs + QStringLiteral(".plan.vlpx.Ab12Cd"), false, old, "PK\x03\x04 half", true},
        {docs + QStringLiteral(".plan.vlpx.Fr56Gh"), false, fresh, "PK\x03\x04 half", false},
        {docs + QStringLiteral(".plan.vlpx.Xy34Zw"), false, old, "not a zip", false},
        {docs + QStringLiteral("plan.vlpx.backup"), false, old, "PK\x03\x04", false},
        {docs + QStringLiteral(".other.vlpx.Ab12Cd"), false, old, "PK\x03\x04", false},
        {autosave + QStringLiteral("/.plan_backup_0312a.vlpx.Qw12Er"), false, old, "PK\x03\x04", true},
        {autosave + QStringLiteral("/plan_backup_0312b.vlpx"), false, old, "PK\x03\x04", false},
    };
    for (const Case &c : cases)
        makeEntry(c.path, c.folder, c.changed, c.bytes);
    // A link named like ours is never followed nor removed.
    const QString link = own + QStringLiteral("/scratch-Link01");
    QFile::remove(link); // left by a run that failed before its clean-up
    QVERIFY(QFile::link(documents.path(), link));

    const int removed = VLFilePathManager::removeStaleTemporaries(kNow, {docs + QStringLiteral("plan.vlpx")});
    int expected = 0;
    for (const Case &c : cases) {
        QVERIFY2(QFileInfo::exists(c.path) != c.removed, qPrintable(c.path));
        expected += c.removed ? 1 : 0;
    }
    QCOMPARE(removed, expected);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(docs + QStringLiteral("plan.vlpx")));
    QFile::remove(link);
    QDir(own + QStringLiteral("/scratch-Fresh1")).removeRecursively();
    QDir(own + QStringLiteral("/notours")).removeRecursively();
    QFile::remove(autosave + QStringLiteral("/plan_backup_0312b.vlpx"));
}

QTEST_GUILESS_MAIN(tst_FilePaths)
#include "tst_filepaths.moc"
