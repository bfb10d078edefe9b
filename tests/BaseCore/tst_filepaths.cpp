/*
 * Tests where the program puts its configuration and scratch files, and which leftovers
 * removeStaleTemporaries clears away. The sweep takes the current time as an argument, so ages are
 * tested by dating files around a fixed moment instead of waiting. The sweep tests plant entries,
 * run it once or more, then check both which paths survive and the returned count. That count
 * covers the whole shared temporary folder, so entries that a later sweep would take must be
 * cleaned up by the test that planted them. Real saves through VLSaveFile check that it and the
 * sweep agree on records and names.
 */
#include "vlfilepathmanager.h"
#include "vlsavefile.h"
#include "vltemporarydir.h"

#include <QProcess>

#include <QDomDocument>
#include <QtTest>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Points the configuration location at a fresh folder for one test.
class ConfigHome
{
public:
    // The old value is read before the variable is changed. The default leaves the temporary root
    // as the parent of the configuration folder, which matters because the tested paths are built
    // from that parent.
    explicit ConfigHome(const QString &relConfig = QStringLiteral(".config"))
        : m_old(qgetenv("XDG_CONFIG_HOME"))
    {
        m_config = m_root.path() + QLatin1Char('/') + relConfig;
        QDir().mkpath(m_config);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    }
    // This body runs before the members are destroyed, so the variable no longer points at the
    // folder when m_root deletes it.
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_old); }
    QString root() const { return m_root.path(); }

private:
    QTemporaryDir m_root;
    QString m_config;
    QByteArray m_old;
};

// The tests share one process, and with it one process id, one product folder and the static
// counters of VLFilePathManager.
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
    void orphanedTemporariesGoWhateverTheirAge();
    void killedSaveLeavesNothingAtNextStart_data();
    void killedSaveLeavesNothingAtNextStart();
    void liveSaveKeepsItsFilesWhateverTheirAge();
    void recordNamesOnlyItsOwnFile();
    void killedRealSaveIsSwept();
    void savesLeaveNoRecord();
};

void tst_FilePaths::configPathCreatesProductFolder()
{
    ConfigHome home;
    // The folder is made beside the configuration location, not inside it.
    const QString expected = home.root() + QStringLiteral("/Velmora/VelmoraProject");
    QVERIFY(!QFileInfo::exists(expected));
    QCOMPARE(VLFilePathManager::configPath(QStringLiteral("settings.xml")), expected + QStringLiteral("/settings.xml"));
    QVERIFY(QFileInfo(expected).isDir());
    // Asking for a file's path creates the folder for it but leaves the file to the caller.
    QVERIFY(!QFileInfo::exists(expected + QStringLiteral("/settings.xml")));
    QCOMPARE(VLFilePathManager::configPath(), expected);
}

void tst_FilePaths::configPathParentAlreadyNamed_data()
{
    QTest::addColumn<QString>("relConfig");
    QTest::addColumn<QString>("relExpected");
    // A parent that already bears the organisation's name gets just the product folder, and one
    // that bears the product's name is used as it is. The comparison is case-sensitive, so the
    // lower-case parent matches neither and both folders are added.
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
    // A second request must accept the existing folder and return the same path.
    QCOMPARE(VLFilePathManager::configDir(QStringLiteral("autosave")), autosave);
}

void tst_FilePaths::templatePathNameCreatesNoFile()
{
    // This hands out a name and no more, built from a fixed prefix, a varying part and the given
    // ending.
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
    // The mask drops the file type bits that st_mode also carries. 0700 gives access to the owner
    // alone, which matters in a temporary location shared by all accounts.
    QCOMPARE(int(product.st_mode & 0777), 0700);
    QCOMPARE(int(folder.st_mode & 0777), 0700);
}

void tst_FilePaths::temporaryDirsNeverShare()
{
    // Names are drawn from the clock, so many folders within one millisecond share a name.
    QStringList paths;
    {
        // The folders are all kept alive together, because a name freed by a deleted folder could
        // rightly be used again.
        std::vector<std::unique_ptr<VLTemporaryDir>> dirs;
        for (int i = 0; i < 20; ++i) {
            dirs.push_back(std::make_unique<VLTemporaryDir>());
            paths << dirs.back()->path();
            QVERIFY(paths.last().endsWith(QLatin1Char('/')));
            QVERIFY(QFileInfo(paths.last()).isDir());
        }
        // A set drops duplicates, so equal sizes mean 20 different paths.
        QCOMPARE(QSet<QString>(paths.begin(), paths.end()).size(), paths.size());
        // A file in the second folder shows that destroying the first object removes its own
        // folder and nothing of its neighbour.
        QFile marker(paths.at(1) + QStringLiteral("keep.txt"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        dirs.front().reset();
        QVERIFY(!QFileInfo::exists(paths.at(0)));
        QVERIFY(QFileInfo::exists(paths.at(1) + QStringLiteral("keep.txt")));
        QCOMPARE(dirs.at(1)->path(), paths.at(1));
    }
    // The remaining objects went with the inner scope, and their folders must be gone too, even
    // the one that was not empty.
    for (const QString &path : qAsConst(paths))
        QVERIFY(!QFileInfo::exists(path));
}

void tst_FilePaths::unusedTemporaryDirTouchesNothing()
{
    const QString product = VLFilePathManager::templatePath();
    const QStringList before = QDir(product).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    { VLTemporaryDir unused; }
    // An object whose path is never asked for must leave the product folder's listing as it was.
    QCOMPARE(QDir(product).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_FilePaths::indexCounters()
{
    // The counters are static and other calls may have moved them, so each part sets its own
    // start. The current value is returned and then raised.
    VLFilePathManager::s_tmpFileInd = 1;
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("001"));
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("002"));
    // Three digits are a minimum, not a limit: after "999" comes "1000", with no wrap to a
    // repeated name.
    VLFilePathManager::s_tmpFileInd = 999;
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("999"));
    QCOMPARE(VLFilePathManager::fileIndStr(), QStringLiteral("1000"));
    VLFilePathManager::s_tmpFolderInd = 1;
    QCOMPARE(VLFilePathManager::folderIndStr(), QStringLiteral("001"));
}

void tst_FilePaths::randNames()
{
    // The names differ from call to call, so just their shape can be checked; the anchors make the
    // pattern cover the whole name.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]+[0-9]+$")).match(VLFilePathManager::fileRandName()).hasMatch());
    const QString shortName = VLFilePathManager::shortRandName();
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}[0-9a-f]{1,2}$")).match(shortName).hasMatch());
}

void tst_FilePaths::loadXmlFileFailures()
{
    QTemporaryDir dir;
    QDomDocument doc;
    // Known content shows whether a failed load has touched the caller's document.
    doc.setContent(QStringLiteral("<Kept/>"));
    QVERIFY(!VLFilePathManager::loadXmlFile(doc, dir.filePath(QStringLiteral("missing.xml"))));
    QFile bad(dir.filePath(QStringLiteral("bad.xml")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Task is still open when Document closes, so the parser must reject this.
    bad.write("<Document><Task></Document>");
    bad.close();
    QVERIFY(!VLFilePathManager::loadXmlFile(doc, bad.fileName()));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Kept"));
}

void tst_FilePaths::macAppPath_data()
{
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("expected");
    // Three levels are cut from the end and the slash before them is kept. Cutting three from
    // "/a/b/c" would leave nothing but the root, so paths that short come back unchanged.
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

// Creates a file, or a folder with one file inside, and gives it the modification time wanted. A
// failed check in here ends this helper and marks the test as failed, but the calling test goes
// on.
void makeEntry(const QString &path, bool folder, qint64 changed, const QByteArray &bytes = "PK\x03\x04 zip")
{
    if (folder) {
        QVERIFY(QDir().mkpath(path));
        QFile inside(path + QStringLiteral("/document.xml"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
        inside.close();
        // The file inside is dated as well, so that the folder holds nothing newer than the folder
        // itself.
        const struct timespec times[2] = {{time_t(changed), 0}, {time_t(changed), 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(inside.fileName()).constData(), times, 0), 0);
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Dated last, after the file is closed: writing to it, or adding a file to the folder, would
    // set the time back to the present. The flag dates a link itself rather than its target.
    const struct timespec times[2] = {{time_t(changed), 0}, {time_t(changed), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}
} // namespace

// What a killed run leaves: scratch folders and temporary pictures of older runs go once an
// hour old; anything not named and made like ours stays, and nothing beside a document goes
// that no save record names.
void tst_FilePaths::staleTemporariesOfOursGo()
{
    const QString own = VLFilePathManager::templatePath();
    QVERIFY(!own.isEmpty());
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    // Two hours is past the one-hour limit, and the 60 seconds of the fresh entries is well within
    // it.
    const qint64 old = kNow - 7200;
    const qint64 fresh = kNow - 60;
    struct Case { QString path; bool folder; qint64 changed; QByteArray bytes; bool removed; };
    const QString docs = documents.path() + QLatin1Char('/');
    const QString autosave = VLFilePathManager::configDir(QStringLiteral("autosave"));
    QVERIFY(!autosave.isEmpty());
    // Names and places both count. In the product folder an old entry goes if its name fits.
    // Beside a document even old entries with temporary-looking names stay, as no save record
    // names them. In the autosave folder the dotted name with a suffix goes and the finished
    // backup stays.
    const QList<Case> cases = {
        {own + QStringLiteral("/scratch-AbC123"), true, old, {}, true},
        {own + QStringLiteral("/scratch-Fresh1"), true, fresh, {}, false},
        {own + QStringLiteral("/1a2b3c4d56"), true, old, {}, true},
        {own + QStringLiteral("/velmora_temp_1a2b3c.png"), false, old, "png", true},
        {own + QStringLiteral("/reports.txt"), false, old, "report", false},
        {own + QStringLiteral("/notours"), true, old, {}, false},
        {docs + QStringLiteral("plan.vlpx"), false, old, "PK\x03\x04", false},
        {docs + QStringLiteral(".plan.vlpx.Ab12Cd"), false, old, "PK\x03\x04 half", false},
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
    // The link leads to the documents folder, so following it during removal would take the
    // planted documents along.
    QVERIFY(QFile::link(documents.path(), link));

    const int removed = VLFilePathManager::removeStaleTemporaries(kNow);
    int expected = 0;
    for (const Case &c : cases) {
        // The path must exist exactly when it is not marked as removed.
        QVERIFY2(QFileInfo::exists(c.path) != c.removed, qPrintable(c.path));
        expected += c.removed ? 1 : 0;
    }
    // Four rows are marked as removed. An exact count also catches the sweep taking something that
    // the table does not list.
    QCOMPARE(removed, expected);
    // exists() would look at the link's target, so the link itself is asked for here.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(QFileInfo::exists(docs + QStringLiteral("plan.vlpx")));
    QFile::remove(link);
    // This folder is fresh at kNow, but a later test sweeps with a clock one year on and expects
    // to remove nothing.
    QDir(own + QStringLiteral("/scratch-Fresh1")).removeRecursively();
    QDir(own + QStringLiteral("/notours")).removeRecursively();
    QFile::remove(autosave + QStringLiteral("/plan_backup_0312b.vlpx"));
}

namespace {
// A pid captured before the process ended.
qint64 endedProcessId()
{
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    if (!ended.waitForStarted())
        return 0;
    // The id has to be read before the wait below, since QProcess reports 0 once the process has
    // finished.
    const qint64 pid = ended.processId();
    // Waiting also collects the finished child; until then the system would still keep its id in
    // use.
    ended.waitForFinished();
    return pid;
}
} // namespace

// Names that carry the process id of their run go at the next start as soon as that run has
// ended, however fresh; a running process's are kept.
void tst_FilePaths::orphanedTemporariesGoWhateverTheirAge()
{
    const QString own = VLFilePathManager::templatePath();
    QVERIFY(!own.isEmpty());
    const qint64 dead = endedProcessId();
    QVERIFY(dead > 0);
    // The test's own process stands for a run that is still going.
    const QString live = QString::number(QCoreApplication::applicationPid());
    const QString gone = QString::number(dead);
    // Five seconds is far too fresh for the age limit, so a removal here can come from nothing but
    // the ended process.
    const qint64 fresh = kNow - 5;
    struct Case { QString path; bool folder; bool removed; };
    // Each kind of name appears with an ended and a running id. An ended id alone is not enough:
    // "AbC12" is one character short of the six expected, and the name of the other kept folder is
    // unknown. The last row lies directly in the system's temporary folder, which is swept too.
    const QList<Case> cases = {
        {own + QStringLiteral("/scratch-%1-AbC123").arg(gone), true, true},
        {own + QStringLiteral("/scratch-%1-AbC123").arg(live), true, false},
        {own + QStringLiteral("/%1-1a2b3c4d56").arg(gone), true, true},
        {own + QStringLiteral("/%1-1a2b3c4d56").arg(live), true, false},
        {own + QStringLiteral("/velmora_temp_%1-1a2b3c.png").arg(gone), false, true},
        {own + QStringLiteral("/velmora_temp_%1-1a2b3c.png").arg(live), false, false},
        {own + QStringLiteral("/scratch-%1-AbC12").arg(gone), true, false},
        {own + QStringLiteral("/notours-%1").arg(gone), true, false},
        {QDir::tempPath() + QStringLiteral("/VelmoraProject-%1-Zz9Yy8").arg(gone), true, true},
    };
    for (const Case &c : cases)
        makeEntry(c.path, c.folder, fresh, "x");
    const int removed = VLFilePathManager::removeStaleTemporaries(kNow);
    int expected = 0;
    for (const Case &c : cases) {
        QVERIFY2(QFileInfo::exists(c.path) != c.removed, qPrintable(c.path));
        expected += c.removed ? 1 : 0;
    }
    QCOMPARE(removed, expected);
    // The kept entries with the live id must go as well, since they would be orphans once this
    // process ends and a later run would count them.
    for (const Case &c : cases) {
        if (c.folder)
            QDir(c.path).removeRecursively();
        else
            QFile::remove(c.path);
    }
}

namespace {
// Writes a save record as a save would: the process id and a number in the file name, and in the
// file the target's path, a zero byte and the temporary file's path. A path cannot contain a zero
// byte, so the split is unambiguous.
QString writeRecord(const QString &pid, const QString &n, const QString &target, const QString &temporary)
{
    const QString path = VLFilePathManager::templatePath() + QStringLiteral("/save-%1-%2").arg(pid, n);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QFile::encodeName(target) + '\0' + QFile::encodeName(temporary));
    return path;
}
} // namespace

// A save killed before its rename leaves the temporary file its record names; the next start
// removes that one file. The user's copies beside the plan stay, whatever their names or times
// (a copy made after the crash is newer than the record).
void tst_FilePaths::killedSaveLeavesNothingAtNextStart_data()
{
    QTest::addColumn<qint64>("now");
    // The result must be the same for each clock, even for -1, which stands for an unknown time.
    // What decides is the ended process in the record, not the age.
    QTest::newRow("injected clock") << kNow;
    QTest::newRow("file system clock") << VLFilePathManager::fileSystemNowSecs();
    QTest::newRow("no clock") << qint64(-1);
}

void tst_FilePaths::killedSaveLeavesNothingAtNextStart()
{
    QFETCH(qint64, now);
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    const QString target = documents.filePath(QStringLiteral("plan.vlpx"));
    const QString made = target + QStringLiteral(".AbC123");
    const QString gone = QString::number(endedProcessId());
    // The record is what ties the temporary file to the ended process, as the file's own name
    // carries no id.
    const QString record = writeRecord(gone, QStringLiteral("0"), target, made);
    const QString backup = target + QStringLiteral(".backup");
    const QString sunday = target + QStringLiteral(".sunday");
    // This copy has a suffix of the same shape as the temporary file's, so the record alone tells
    // them apart.
    const QString user = target + QStringLiteral(".Zz9Yy8");
    makeEntry(target, false, kNow - 7200, "PK old");
    makeEntry(made, false, kNow - 60, "PK new");
    // Dated after the sweep's injected time, as a copy made following the crash could be.
    makeEntry(backup, false, kNow + 60, "PK user");
    makeEntry(sunday, false, kNow - 30 * 86400, "PK user");
    makeEntry(user, false, kNow - 60, "PK user");
    // The count covers the temporary file; the record is removed as well but not counted.
    QCOMPARE(VLFilePathManager::removeStaleTemporaries(now), 1);
    QVERIFY(!QFileInfo::exists(made));
    QVERIFY(!QFileInfo::exists(record));
    for (const QString &path : {target, backup, sunday, user})
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

// Nothing of a save that still runs goes, however old its record and file are.
void tst_FilePaths::liveSaveKeepsItsFilesWhateverTheirAge()
{
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    const QString target = documents.filePath(QStringLiteral("other.vlpx"));
    const QString writing = target + QStringLiteral(".GhIjKl");
    // The record carries this process's id, so its save counts as still running.
    const QString record = writeRecord(QString::number(QCoreApplication::applicationPid()), QStringLiteral("9"), target, writing);
    makeEntry(writing, false, kNow - 86400, "PK new");
    // Makes the record a day old too, so that neither file is spared for being fresh.
    const struct timespec dayOld[2] = {{time_t(kNow - 86400), 0}, {time_t(kNow - 86400), 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(record).constData(), dayOld, 0), 0);
    // The last clock makes both files more than a year old, and they must still stay.
    for (const qint64 now : {kNow, VLFilePathManager::fileSystemNowSecs(), kNow + 365 * 86400})
        QCOMPARE(VLFilePathManager::removeStaleTemporaries(now), 0);
    QVERIFY(QFileInfo::exists(writing));
    QVERIFY(QFileInfo::exists(record));
    // Once this process ends, the record would look orphaned to a later run.
    QFile::remove(record);
}

// A record that names no file beside its target (or the target itself) removes nothing.
void tst_FilePaths::recordNamesOnlyItsOwnFile()
{
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    const QString target = documents.filePath(QStringLiteral("plan.vlpx"));
    // The file name fits a temporary file of the target, but the folder differs.
    const QString elsewhere = documents.filePath(QStringLiteral("sub/plan.vlpx.AbC123"));
    QVERIFY(QDir().mkpath(documents.filePath(QStringLiteral("sub"))));
    makeEntry(target, false, kNow, "PK plan");
    makeEntry(elsewhere, false, kNow, "PK plan");
    const QString gone = QString::number(endedProcessId());
    // Following the first record would delete the plan itself, and following the second would
    // reach into another folder.
    const QStringList records = {
        writeRecord(gone, QStringLiteral("1"), target, target),
        writeRecord(gone, QStringLiteral("2"), target, elsewhere),
    };
    // An older record holds only its target.
    const QString older = VLFilePathManager::templatePath() + QStringLiteral("/save-%1-3").arg(gone);
    QFile file(older);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // With no zero byte there is no second path, and so nothing to remove.
    file.write(QFile::encodeName(target));
    file.close();
    QCOMPARE(VLFilePathManager::removeStaleTemporaries(kNow), 0);
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(QFileInfo::exists(elsewhere));
    // The records themselves go even though they led to no removal, because their process has
    // ended; otherwise each start would read them again.
    for (const QString &path : records + QStringList{older})
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
}

// A process killed in the middle of a real save: the next start takes its temporary file and
// record, and leaves the plan and the user's copies as they were.
void tst_FilePaths::killedRealSaveIsSwept()
{
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    const QString target = documents.filePath(QStringLiteral("plan.vlpx"));
    makeEntry(target, false, kNow, "PK old");
    // Two user copies, one with a suffix like a temporary file's, must survive the sweep.
    makeEntry(target + QStringLiteral(".backup"), false, kNow, "PK user");
    makeEntry(target + QStringLiteral(".AbC123"), false, kNow, "PK user");
    // A real second process is needed, because the temporary file and the record carry the id of
    // the process that saves.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        VLSaveFile file(target);
        // A check that fails in the child would not reach the parent's result, so the outcome
        // travels in the exit status. _exit runs no destructors, which would otherwise tidy up the
        // unfinished save.
        const bool opened = file.open();
        file.write("PK half");
        ::_exit(opened ? 0 : 1); // dies before commit, as a killed process would
    }
    int status = 0;
    // The wait also frees the child's id. A child that has ended but was not waited for still
    // holds it and could pass for a running process.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QStringList names = QDir(documents.path()).entryList(QDir::Files);
    // The three planted files and the temporary file of the interrupted save.
    QCOMPARE(names.size(), 4);
    const QString prefix = QStringLiteral("plan.vlpx.VelmoraProject-%1-").arg(child);
    QVERIFY2(std::any_of(names.cbegin(), names.cend(), [&](const QString &n) { return n.startsWith(prefix); }),
             qPrintable(names.join(QLatin1Char(' '))));
    QCOMPARE(VLFilePathManager::removeStaleTemporaries(VLFilePathManager::fileSystemNowSecs()), 1);
    names = QDir(documents.path()).entryList(QDir::Files);
    // The listing is sorted by name, so the order is fixed.
    QCOMPARE(names, (QStringList{QStringLiteral("plan.vlpx"), QStringLiteral("plan.vlpx.AbC123"), QStringLiteral("plan.vlpx.backup")}));
    QFile plan(target);
    QVERIFY(plan.open(QIODevice::ReadOnly));
    // The plan still has its old content, since a save writes to the temporary file until commit.
    QCOMPARE(plan.readAll(), QByteArray("PK old"));
    // The record of the killed process must be gone as well.
    QVERIFY(QDir(VLFilePathManager::templatePath()).entryList({QStringLiteral("save-%1-*").arg(child)}).isEmpty());
}

void tst_FilePaths::savesLeaveNoRecord()
{
    const QString own = VLFilePathManager::templatePath();
    QTemporaryDir documents;
    QVERIFY(documents.isValid());
    // Lists the records with this process's id, so saves of other programs running at the same
    // time do not disturb the result.
    auto records = [&own] {
        return QDir(own).entryList({QStringLiteral("save-%1-*").arg(QCoreApplication::applicationPid())}, QDir::Files);
    };
    const QStringList before = records();
    {
        VLSaveFile file(documents.filePath(QStringLiteral("a.xml")));
        QVERIFY(file.open());
        QStringList during = records();
        // Opening must already add the record, otherwise a process killed right after would leave
        // a temporary file that nothing names.
        QCOMPARE(during.size(), before.size() + 1);
        // Taking away the earlier names leaves the new record at index 0; had there been none,
        // value(0) would give an empty string and the open below would fail.
        for (const QString &name : before)
            during.removeOne(name);
        QFile record(own + QLatin1Char('/') + during.value(0));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QList<QByteArray> noted = record.readAll().split('\0');
        QCOMPARE(noted.size(), 2);
        // The record holds the resolved path, so the expected one has to be resolved as well.
        QCOMPARE(QFile::decodeName(noted.at(0)), VLSaveFile::resolvedPath(documents.filePath(QStringLiteral("a.xml"))));
        QCOMPARE(QFile::decodeName(noted.at(1)), file.temporaryPath());
        // While the record exists, the file it names exists too.
        QVERIFY(QFileInfo(file.temporaryPath()).isFile());
        file.write("<a/>");
        QVERIFY(file.commit());
    }
    {
        VLSaveFile file(documents.filePath(QStringLiteral("b.xml")));
        QVERIFY(file.open());
        // The second of three ways to end a save: after commit comes an explicit cancel.
        file.cancel();
    }
    {
        // The third way is to let the object go without either call, which must tidy up just as
        // cancel does.
        VLSaveFile file(documents.filePath(QStringLiteral("c.xml")));
        QVERIFY(file.open());
    }
    QCOMPARE(records(), before);
    // Of the three targets just the committed one exists, and no temporary file is left beside it.
    QCOMPARE(QDir(documents.path()).entryList(QDir::Files), QStringList{QStringLiteral("a.xml")});
}

QTEST_GUILESS_MAIN(tst_FilePaths)
#include "tst_filepaths.moc"
