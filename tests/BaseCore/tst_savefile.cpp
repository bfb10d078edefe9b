/*
 * Checks the writer used for saving: data becomes visible at the target only after open, write and
 * commit have succeeded, and otherwise the old content stays. The tests cover links, permissions,
 * refused targets, abandoned saves, seeking and a full disk. Many of them also list the folder
 * afterwards, to prove that no helper file is left beside the target. A refusal is checked both as
 * a Failure value and as the message shown to the user, which checkTarget must report in the same
 * words as a real save attempt.
 */
#include "filebytes.h"
#include "smalldisk.h"
#include "vlsavefile.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using TestSupport::entriesOf;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
bool save(const QString &path, const QByteArray &data, QString *error = nullptr)
{
    VLSaveFile file(path);
    // The chain stops at the first failure, so a failed open or a short write never reaches
    // commit. The error text is fetched before the writer is destroyed.
    const bool saved = file.open() && file.write(data) == data.size() && file.commit();
    if (error)
        *error = file.errorString();
    return saved;
}

} // namespace

// The one file writer: links followed, read-only targets refused, old files kept on failure.
class tst_SaveFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void writesThroughLinks_data();
    void writesThroughLinks();
    void keepsPermissions();
    void refusesReadOnlyFile_data();
    void refusesReadOnlyFile();
    void refusesUnwritableFolderForUser();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void uncommittedKeepsOldFile();
    void seeksBackLikeAnArchiveWriter();
    void fullDiskSaysNoSpace();

private:
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_SaveFile::init()
{
    // Runs before each test and each data row; reset deletes the previous folder, so every row
    // starts with an empty one.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_SaveFile::writesThroughLinks_data()
{
    QTest::addColumn<QString>("linkTo");
    QTest::addColumn<bool>("targetExists");
    // The temporary folder for a row does not exist yet when the rows are built, so ABS: marks a
    // path that the test completes itself.
    QTest::newRow("absolute link") << "ABS:real/plan.xml" << true;
    QTest::newRow("relative link") << "real/plan.xml" << true;
    QTest::newRow("link to a link") << "chain.xml" << true;
    QTest::newRow("link to nothing yet") << "real/new.xml" << false;
}

void tst_SaveFile::writesThroughLinks()
{
    QFETCH(QString, linkTo);
    QFETCH(bool, targetExists);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    writeFile(m_dir->filePath(QStringLiteral("real/plan.xml")), "old");
    // A relative link target is resolved from the folder that holds the link, so this leads to
    // real/plan.xml inside the temporary folder.
    QVERIFY(QFile::link(QStringLiteral("real/plan.xml"), m_dir->filePath(QStringLiteral("chain.xml"))));
    if (linkTo.startsWith(QLatin1String("ABS:")))
        linkTo = m_dir->filePath(linkTo.mid(4));
    const QString link = m_dir->filePath(QStringLiteral("link.xml"));
    QVERIFY(QFile::link(linkTo, link));
    // For the row without a target, real/new.xml does not exist yet and the save has to create it
    // where the link points.
    const QString real = m_dir->filePath(targetExists ? QStringLiteral("real/plan.xml") : QStringLiteral("real/new.xml"));

    QString error;
    QVERIFY2(save(link, "new", &error), qPrintable(error));
    // Replacing the link itself with a regular file would also make "new" readable through
    // link.xml, so the link and its target are checked separately.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readFile(real), QByteArray("new"));
    QCOMPARE(VLSaveFile::resolvedPath(link), real);
    // Nothing besides the file itself appeared in either folder.
    QCOMPARE(entriesOf(m_dir->path()),
             QStringList({QStringLiteral("chain.xml"), QStringLiteral("link.xml"), QStringLiteral("real")}));
    // plan.xml is always there; new.xml joins it in the row whose target did not exist.
    QCOMPARE(entriesOf(m_dir->filePath(QStringLiteral("real"))).size(), targetExists ? 1 : 2);
}

void tst_SaveFile::keepsPermissions()
{
    const QString path = m_dir->filePath(QStringLiteral("plan.vlpx"));
    writeFile(path, "old");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    QVERIFY(save(path, "new"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask drops the file type bits from st_mode and keeps the permissions together with the
    // setuid, setgid and sticky bits.
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(readFile(path), QByteArray("new"));
    // Giving a file to another user needs root, so the ownership part is left out for a normal
    // user.
    if (::geteuid() != 0)
        return;
    // Root saving another user's file leaves it that user's.
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    QVERIFY(save(path, "newer"));
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // A file newly created by root would belong to id 0, so these values show that owner and group
    // were carried over.
    QCOMPARE(int(st.st_uid), 65534);
    QCOMPARE(int(st.st_gid), 65534);
    QCOMPARE(int(st.st_mode & 07777), 0640);
}

void tst_SaveFile::refusesReadOnlyFile_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("file") << false;
    QTest::newRow("link to the file") << true;
}

// No write bit at all is refused for every user, root included.
void tst_SaveFile::refusesReadOnlyFile()
{
    QFETCH(bool, throughLink);
    const QString real = m_dir->filePath(QStringLiteral("locked.xml"));
    writeFile(real, "old");
    QVERIFY(::chmod(QFile::encodeName(real).constData(), 0444) == 0);
    QString path = real;
    if (throughLink) {
        path = m_dir->filePath(QStringLiteral("link.xml"));
        QVERIFY(QFile::link(real, path));
    }
    VLSaveFile file(path);
    QVERIFY(!file.open());
    QCOMPARE(file.failure(), VLSaveFile::ReadOnlyFile);
    // The message names the path the caller passed, which is the link in the second row, not the
    // file it leads to.
    QCOMPARE(file.errorString(), QStringLiteral("Cannot save \"%1\": the file is read-only.").arg(path));
    QCOMPARE(VLSaveFile::checkTarget(path), file.errorString());
    // A commit after a refused open must fail too and leave the target alone.
    QVERIFY(!file.commit());
    QCOMPARE(readFile(real), QByteArray("old"));
    // Just locked.xml, plus the link in the second row.
    QCOMPARE(entriesOf(m_dir->path()).size(), throughLink ? 2 : 1);
}

// Permission bits of the folder bind only a normal user.
void tst_SaveFile::refusesUnwritableFolderForUser()
{
    if (::geteuid() == 0)
        QSKIP("root writes into any folder");
    const QString folder = m_dir->filePath(QStringLiteral("closed"));
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/plan.xml");
    writeFile(path, "old");
    // Write permission is taken from the folder alone; plan.xml stays writable, so the refusal can
    // only be about the folder.
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    VLSaveFile::Failure failure = VLSaveFile::NoFailure;
    // The result is stored and the folder reopened before anything is compared. A failing QCOMPARE
    // returns at once, and the temporary folder could then not be removed, because deleting
    // plan.xml needs write permission on its folder.
    const QString message = VLSaveFile::checkTarget(path, &failure);
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    QCOMPARE(failure, VLSaveFile::ReadOnlyFolder);
    QCOMPARE(message, QStringLiteral("Cannot save \"%1\": the folder \"%2\" cannot be written.").arg(path, folder));
}

void tst_SaveFile::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("failure");
    QTest::newRow("no name") << QString() << int(VLSaveFile::NoFileName);
    QTest::newRow("a folder") << "folder" << int(VLSaveFile::NotAFile);
    QTest::newRow("a link loop") << "loop" << int(VLSaveFile::NotAFile);
    QTest::newRow("a missing folder") << "missing/plan.xml" << int(VLSaveFile::FolderMissing);
}

void tst_SaveFile::refusesWhatIsNoFile()
{
    QFETCH(QString, name);
    QFETCH(int, failure);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    // The link names itself, so following it never reaches a file.
    QVERIFY(QFile::link(QStringLiteral("loop"), m_dir->filePath(QStringLiteral("loop"))));
    // An empty name is passed on as an empty path; filePath would turn it into the temporary
    // folder and test a different case.
    const QString path = name.isEmpty() ? QString() : m_dir->filePath(name);
    QString error;
    QVERIFY(!save(path, "new", &error));
    VLSaveFile::Failure found = VLSaveFile::NoFailure;
    // Checking in advance must give the same text as the save that failed.
    QCOMPARE(VLSaveFile::checkTarget(path, &found), error);
    QCOMPARE(int(found), failure);
    // The refused folder and link must still be what they were, not replaced by a file.
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("folder"))).isDir());
    QVERIFY(QFileInfo(m_dir->filePath(QStringLiteral("loop"))).isSymLink());
}

void tst_SaveFile::uncommittedKeepsOldFile()
{
    const QString path = m_dir->filePath(QStringLiteral("plan.xml"));
    writeFile(path, "old");
    {
        VLSaveFile file(path);
        QVERIFY(file.open());
        // 3 << 20 is 3145728 bytes. They are accepted in full, yet leaving the block without
        // commit must discard them.
        QCOMPARE(file.write(QByteArray(3 << 20, 'x')), qint64(3 << 20));
    }
    QCOMPARE(readFile(path), QByteArray("old"));
    VLSaveFile cancelled(path);
    QVERIFY(cancelled.open());
    cancelled.write("new");
    cancelled.cancel();
    // Has to be registered before the commit that triggers it; the test also fails if the warning
    // never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save failed")));
    QVERIFY(!cancelled.commit());
    QCOMPARE(readFile(path), QByteArray("old"));
    QCOMPARE(entriesOf(m_dir->path()), QStringList(QStringLiteral("plan.xml")));
}

// The zip writer goes back to fill in each entry's sizes.
void tst_SaveFile::seeksBackLikeAnArchiveWriter()
{
    const QString path = m_dir->filePath(QStringLiteral("archive.bin"));
    VLSaveFile file(path);
    QVERIFY(file.open());
    const QByteArray body(2500000, 'b');
    QCOMPARE(file.write("HEAD"), qint64(4));
    QCOMPARE(file.write(body), qint64(body.size()));
    QCOMPARE(file.pos(), qint64(4 + body.size()));
    QCOMPARE(file.size(), qint64(4 + body.size()));
    // Writing "EA" at offset 1 replaces two bytes with the same letters, so HEAD stays intact only
    // if the position is right; at offset 0 it would read EAAD.
    QVERIFY(file.seek(1));
    QCOMPARE(file.write("EA"), qint64(2));
    // Back to offset 2500004, the end of the data so far; without this, TAIL would overwrite the
    // body from offset 3.
    QVERIFY(file.seek(4 + body.size()));
    QCOMPARE(file.write("TAIL"), qint64(4));
    QVERIFY(file.commit());
    QCOMPARE(readFile(path), QByteArray("HEAD") + body + "TAIL");
}

void tst_SaveFile::fullDiskSaysNoSpace()
{
    SmallDisk disk(256 * 1024);
    // Mounting needs rights that an ordinary test run may lack, so the test is skipped then, not
    // failed.
    if (!disk.isValid())
        QSKIP("no right to mount a small file system");
    const QString path = disk.path() + QStringLiteral("/plan.xml");
    writeFile(path, "old");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save failed")));
    QString error;
    // 524288 bytes cannot fit on a disk of 262144. The helper reports failure whether the shortage
    // shows up in write or only in commit.
    QVERIFY(!save(path, QByteArray(512 * 1024, 'x'), &error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": there is no space left on the disk.").arg(path));
    QCOMPARE(readFile(path), QByteArray("old"));
    // The partly written data must be gone as well, or it would go on filling the disk.
    QCOMPARE(entriesOf(disk.path()), QStringList(QStringLiteral("plan.xml")));
}

QTEST_GUILESS_MAIN(tst_SaveFile)
#include "tst_savefile.moc"
