/*
 * Checks the saving and loading of XML files and the packing and unpacking of zip archives, mostly
 * by what is left on disk afterwards. A typical case writes a small folder below m_dir, packs it,
 * unpacks it elsewhere and compares sorted listings and file contents. Refusals are checked three
 * ways: the return value, the warnings caught by WarningCapture or the details in a VLZip::Report,
 * and the absence of written files. All cases share one temporary folder, so each works under
 * names of its own.
 */
#include "filebytes.h"
#include "smalldisk.h"
#include "testsupport.h"
#include "vlzip.h"
#include "xmlparser.h"
#include "zipbuilder.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KZip>

#include <QDomDocument>
#include <QtTest>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
// A Qt message handler is a plain function without a user pointer, so the caught texts have to
// live in a global.
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

// While this is installed, other message types and warnings from the "kf." categories are dropped
// and not passed on. Leaving out the library's own warnings lets the cases compare the exact list
// that the code under test gives.
void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && !QString::fromLatin1(context.category).startsWith(QLatin1String("kf.")))
        g_warnings << message;
}

// Collects the warnings of one call instead of printing them.
class WarningCapture
{
public:
    // Captures must not be nested: a second one would clear the texts of the first and overwrite
    // g_previous with captureWarnings itself.
    WarningCapture() { g_warnings.clear(); g_previous = qInstallMessageHandler(captureWarnings); }
    // Restoring in the destructor also covers a QVERIFY or QCOMPARE that fails, since these return
    // from the test function early.
    ~WarningCapture() { qInstallMessageHandler(g_previous); }
    QStringList warnings() const { return g_warnings; }
};

// Walks the archive depth first and adds files only, with their path from the archive's root. An
// empty folder therefore leaves no trace in the result.
void listEntries(const KArchiveDirectory *dir, const QString &prefix, QStringList &out)
{
    for (const QString &name : dir->entries()) {
        const KArchiveEntry *entry = dir->entry(name);
        if (entry->isDirectory())
            listEntries(static_cast<const KArchiveDirectory *>(entry), prefix + name + QLatin1Char('/'), out);
        else
            out << prefix + name;
    }
}

// An archive that cannot be opened gives an empty list, which then fails the caller's comparison.
// Sorting makes the result independent of the order in which entries were stored.
QStringList archiveEntries(const QString &zipPath)
{
    KZip zip(zipPath);
    QStringList entries;
    if (zip.open(QIODevice::ReadOnly))
        listEntries(zip.directory(), QString(), entries);
    entries.sort();
    return entries;
}

// Lists folders as well as files, and hidden and system entries too, so that a leftover of any of
// these kinds shows up in a comparison. A root that does not exist gives an empty list.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    // Cuts off the root and the slash behind it: with root "/t/dest" the path "/t/dest/page"
    // becomes "page". The root must therefore come without a trailing slash.
    while (it.hasNext())
        files << it.next().mid(root.size() + 1);
    files.sort();
    return files;
}

} // namespace

class tst_XmlZip : public QObject
{
    Q_OBJECT
private slots:
    void saveIndentsAndKeepsDeclaration();
    void saveNoIndentIsOneLine();
    void failedSaveKeepsOldFile();
    void loadFailuresLeaveDocument();
    void packAndUnpackDocumentFolder();
    void packReplacesExistingArchive();
    void packIntoMissingFolder();
    void packKeepsArchiveOutOfItself();
    void unpackNonZip();
    void unpackReplacesExistingFile();
    void unpackRefusesEscapes_data();
    void unpackRefusesEscapes();
    void unpackRefusesPlantedLink();
    void unpackRefusesBomb();
    void unpackBoundsEachPart_data();
    void unpackBoundsEachPart();
    void unpackedZerosAreExact();
    void refusedEntryIsNamed();
    void unpackIntoFullFolderSaysNoSpace();

private:
    // Lives as long as the test object, so files of earlier cases are still there when later ones
    // run. It is deleted with its contents at the end.
    QTemporaryDir m_dir;
};

static QDomDocument sampleDocument()
{
    QDomDocument doc;
    // The XML declaration is an ordinary node in a QDomDocument and has to be appended before the
    // root element to come out first.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement root = doc.createElement(QStringLiteral("Document"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.4"));
    QDomElement task = doc.createElement(QStringLiteral("Task"));
    // Split because "f" is a hex digit and would be taken into the \xbc escape. The umlaut shows
    // whether the text is really written and read as UTF-8.
    task.setAttribute(QStringLiteral("Name"), QString::fromUtf8("Pr\xc3\xbc" "fung"));
    root.appendChild(task);
    doc.appendChild(root);
    return doc;
}

void tst_XmlZip::saveIndentsAndKeepsDeclaration()
{
    QDomDocument doc = sampleDocument();
    const QString path = m_dir.filePath(QStringLiteral("indent.xml"));
    QVERIFY(XmlParser::saveToFile(path, doc));
    const QString text = QString::fromUtf8(readFile(path));
    QVERIFY2(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Document")), qPrintable(text));
    // A child element stands on a line of its own, indented by two spaces.
    QVERIFY(text.contains(QString::fromUtf8("\n  <Task Name=\"Pr\xc3\xbc" "fung\"/>\n")));
    QDomDocument back;
    QVERIFY(XmlParser::loadFile(path, back));
    QCOMPARE(back.documentElement().firstChildElement().attribute(QStringLiteral("Name")),
             QString::fromUtf8("Pr\xc3\xbc" "fung"));
}

void tst_XmlZip::saveNoIndentIsOneLine()
{
    QDomDocument doc = sampleDocument();
    const QString path = m_dir.filePath(QStringLiteral("flat.xml"));
    QVERIFY(XmlParser::saveToFileNoIdent(path, doc));
    // Trimmed first, because a line break at the very end is allowed; one between the elements is
    // not.
    const QString text = QString::fromUtf8(readFile(path)).trimmed();
    QVERIFY2(!text.contains(QLatin1Char('\n')), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<Document Version=\"1.4\"><Task")));
}

void tst_XmlZip::failedSaveKeepsOldFile()
{
    QDomDocument doc = sampleDocument();
    // Saving does not create missing folders; it reports failure.
    QVERIFY(!XmlParser::saveToFile(m_dir.filePath(QStringLiteral("missing/folder/a.xml")), doc));
    // A folder where the file should be: the write fails and the folder stays.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked.xml"));
    QVERIFY(QDir().mkdir(blocked));
    QVERIFY(!XmlParser::saveToFile(blocked, doc));
    QVERIFY(QFileInfo(blocked).isDir());
}

void tst_XmlZip::loadFailuresLeaveDocument()
{
    QDomDocument doc;
    // Gives the document a content that both failed loads below must leave in place: one for a
    // missing file, one for text that is not well formed.
    doc.setContent(QStringLiteral("<Kept/>"));
    QVERIFY(!XmlParser::loadFile(m_dir.filePath(QStringLiteral("none.xml")), doc));
    const QString bad = m_dir.filePath(QStringLiteral("bad.xml"));
    writeFile(bad, "<Document><Task></Document>");
    QVERIFY(!XmlParser::loadFile(bad, doc));
    QCOMPARE(doc.documentElement().tagName(), QStringLiteral("Kept"));
}

void tst_XmlZip::packAndUnpackDocumentFolder()
{
    const QString src = m_dir.filePath(QStringLiteral("pack/src"));
    writeFile(src + QStringLiteral("/document.xml"), "<Document/>");
    writeFile(src + QStringLiteral("/page/page.xml"), "<Page/>");
    // An empty folder is not packed: "media" is missing from the unpacked listing below, while
    // "page" comes back because it holds a file.
    QVERIFY(QDir().mkpath(src + QStringLiteral("/media")));
    const QString zipPath = m_dir.filePath(QStringLiteral("pack/doc.vlpx"));
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    QCOMPARE(archiveEntries(zipPath), QStringList({QStringLiteral("document.xml"), QStringLiteral("page/page.xml")}));

    QString dest = m_dir.filePath(QStringLiteral("pack/dest"));
    QVERIFY(VLZip::unZip(zipPath, dest));
    QCOMPARE(filesBelow(dest), QStringList({QStringLiteral("document.xml"), QStringLiteral("page"),
                                            QStringLiteral("page/page.xml")}));
    QCOMPARE(readFile(dest + QStringLiteral("/page/page.xml")), QByteArray("<Page/>"));
}

void tst_XmlZip::packReplacesExistingArchive()
{
    const QString src = m_dir.filePath(QStringLiteral("replace/src"));
    writeFile(src + QStringLiteral("/a.txt"), "a");
    const QString zipPath = m_dir.filePath(QStringLiteral("replace/out.zip"));
    // The old file is not even a zip archive, so the new one must replace it and cannot be an
    // update of it.
    writeFile(zipPath, "old content");
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    QCOMPARE(archiveEntries(zipPath), QStringList(QStringLiteral("a.txt")));
    // Hidden files are listed too, so a temporary file left beside the archive would be noticed.
    QCOMPARE(QDir(m_dir.filePath(QStringLiteral("replace"))).entryList(QDir::Files | QDir::Hidden),
             QStringList(QStringLiteral("out.zip")));
}

void tst_XmlZip::packIntoMissingFolder()
{
    const QString zipPath = m_dir.filePath(QStringLiteral("no/such/folder/out.zip"));
    WarningCapture capture;
    QVERIFY(!VLZip::zip(zipPath, QDir(m_dir.path())));
    // Compares the whole list: exactly one warning, naming the archive that could not be created.
    QCOMPARE(capture.warnings(), QStringList(QStringLiteral("Cannot create ") + zipPath));
}

void tst_XmlZip::packKeepsArchiveOutOfItself()
{
    const QString src = m_dir.filePath(QStringLiteral("self"));
    writeFile(src + QStringLiteral("/document.xml"), "<Document/>");
    const QString zipPath = src + QStringLiteral("/self.zip");
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    // The second run matters most: now a finished self.zip lies in the source folder from the
    // start, and it must still not become an entry of the new archive.
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    QCOMPARE(archiveEntries(zipPath), QStringList(QStringLiteral("document.xml")));
}

void tst_XmlZip::unpackNonZip()
{
    const QString path = m_dir.filePath(QStringLiteral("plain.vlpx"));
    writeFile(path, "this is not a zip archive");
    QString dest = m_dir.filePath(QStringLiteral("nonzip"));
    WarningCapture capture;
    QVERIFY(!VLZip::unZip(path, dest));
    QCOMPARE(capture.warnings(),
             QStringList({QStringLiteral("Cannot open ") + path, QStringLiteral("Is it a valid zip file?")}));
    // The archive is found to be unreadable before the destination folder is created.
    QVERIFY(!QFileInfo::exists(dest));
}

void tst_XmlZip::unpackReplacesExistingFile()
{
    const QString src = m_dir.filePath(QStringLiteral("over/src"));
    writeFile(src + QStringLiteral("/document.xml"), "<New/>");
    const QString zipPath = m_dir.filePath(QStringLiteral("over/doc.zip"));
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    QString dest = m_dir.filePath(QStringLiteral("over/dest"));
    // The old text is longer than the new one, so overwriting without truncating would leave its
    // tail behind and fail the comparison.
    writeFile(dest + QStringLiteral("/document.xml"), "<Old>longer old content</Old>");
    QVERIFY(VLZip::unZip(zipPath, dest));
    QCOMPARE(readFile(dest + QStringLiteral("/document.xml")), QByteArray("<New/>"));
}

void tst_XmlZip::unpackRefusesEscapes_data()
{
    QTest::addColumn<QString>("archive");
    QTest::newRow("parent entry") << "parent_entry.zip";
    QTest::newRow("nested parent entry") << "nested_parent_entry.zip";
    QTest::newRow("absolute entry") << "absolute_entry.zip";
    QTest::newRow("link entry") << "link_entry.zip";
}

void tst_XmlZip::unpackRefusesEscapes()
{
    QFETCH(QString, archive);
    // The destination sits two levels down so that "../evil" and "page/../../evil" stay inside m_dir.
    const QString area = m_dir.filePath(QStringLiteral("escape_") + archive);
    QString dest = area + QStringLiteral("/inner/dest");
    QVERIFY(QDir().mkpath(dest));
    WarningCapture capture;
    QVERIFY(!VLZip::unZip(TestSupport::dataPath(QStringLiteral("zip/") + archive), dest));
    // Unpacking stops with a single warning; it does not go on and report more.
    QCOMPARE(capture.warnings().size(), 1);
    QVERIFY(capture.warnings().first().startsWith(QStringLiteral("Refused to unpack ")));
    // The listing starts two levels above the destination, so an entry that climbed out with ".."
    // would appear in it. The two folders made above are all that may be there.
    QCOMPARE(filesBelow(area), QStringList({QStringLiteral("inner"), QStringLiteral("inner/dest")}));
    // The absolute entry would land outside the temporary folder, where the listing cannot see it,
    // so its path is checked directly.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/velmora_absolute_evil")));
}

void tst_XmlZip::unpackRefusesPlantedLink()
{
    const QString src = m_dir.filePath(QStringLiteral("planted/src"));
    writeFile(src + QStringLiteral("/page/page.xml"), "<Page/>");
    const QString zipPath = m_dir.filePath(QStringLiteral("planted/doc.zip"));
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    const QString outside = m_dir.filePath(QStringLiteral("planted/outside"));
    QVERIFY(QDir().mkpath(outside));
    QString dest = m_dir.filePath(QStringLiteral("planted/dest"));
    QVERIFY(QDir().mkpath(dest));
    // "page" in the destination is a link to another folder, so writing the harmless entry
    // "page/page.xml" would go through the link and end up outside. The existing folders have to
    // be checked, not just the entry names.
    QVERIFY(QFile::link(outside, dest + QStringLiteral("/page")));
    WarningCapture capture;
    QVERIFY(!VLZip::unZip(zipPath, dest));
    QVERIFY(QDir(outside).isEmpty());
}

void tst_XmlZip::unpackRefusesBomb()
{
    const QString src = m_dir.filePath(QStringLiteral("bomb/src"));
    // 200000 equal bytes pack to less than 10000, so the size of the archive says little about
    // what it unpacks to.
    writeFile(src + QStringLiteral("/zeros.bin"), QByteArray(200000, '\0'));
    const QString zipPath = m_dir.filePath(QStringLiteral("bomb/bomb.zip"));
    QVERIFY(VLZip::zip(zipPath, QDir(src)));
    QVERIFY(QFileInfo(zipPath).size() < 10000);
    const qint64 oldLimit = VLZip::s_maxUnpackedBytes;
    // Half of what the archive unpacks to, so the total limit is certain to be passed.
    VLZip::s_maxUnpackedBytes = 100000;
    QString dest = m_dir.filePath(QStringLiteral("bomb/dest"));
    WarningCapture capture;
    const bool unpacked = VLZip::unZip(zipPath, dest);
    // The limit is static and holds for later cases too. The result is kept in a variable so that
    // the limit is back before a failing QVERIFY can leave the function.
    VLZip::s_maxUnpackedBytes = oldLimit;
    QVERIFY(!unpacked);
    QVERIFY(!QFileInfo::exists(dest + QStringLiteral("/zeros.bin")));
}

void tst_XmlZip::unpackBoundsEachPart_data()
{
    QTest::addColumn<QString>("bigPart");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("unpacked");
    // Widened before the shift, because 2 << 30 does not fit into a 32-bit int.
    const qint64 twoGigabytes = qint64(2) << 30;
    QTest::newRow("2 GB document part") << "document.xml" << twoGigabytes << false;
    QTest::newRow("64 MB packed a thousand to one") << "document.xml" << (qint64(64) << 20) << false;
    // This part is not among the rules' parts, so its size does not matter: the archive is
    // accepted and the part is left out.
    QTest::newRow("2 GB part the reader skips") << "media/zeros.bin" << twoGigabytes << true;
    // A high packing ratio alone is no reason to refuse. 8 MB of zeros pass here, while 64 MB in
    // the row for document.xml do not.
    QTest::newRow("8 MB of zeros") << "page/page.xml" << (qint64(8) << 20) << true;
}

// The archive weighs about 2 MB; nothing is written before the parts have been checked.
void tst_XmlZip::unpackBoundsEachPart()
{
    QFETCH(QString, bigPart);
    QFETCH(qint64, bytes);
    QFETCH(bool, unpacked);
    ZipBuilder builder;
    // In two of the rows the big part is document.xml itself, and a small one beside it would give
    // the archive two entries of that name.
    if (bigPart != QLatin1String("document.xml"))
        builder.addFile(QStringLiteral("document.xml"), "<Document/>");
    builder.addZeros(bigPart, bytes);
    const QString zipPath = m_dir.filePath(QStringLiteral("huge.vlpx"));
    QVERIFY(builder.write(zipPath));
    // Makes sure the zeros were really packed: for the 8 MB row the archive must stay below
    // 8388608 / 500 = 16777 bytes.
    QVERIFY(QFileInfo(zipPath).size() < bytes / 500);

    // The folder name depends on the row, so what an accepted row unpacks cannot show up in the
    // empty listing expected of a refused one.
    const QString dest = m_dir.filePath(QStringLiteral("huge_") + QString::number(qHash(QTest::currentDataTag())));
    VLZip::Rules rules;
    rules.parts = QStringList{QStringLiteral("document.xml"), QStringLiteral("page/page.xml")};
    VLZip::Report report;
    WarningCapture capture;
    QCOMPARE(VLZip::unZip(zipPath, dest, rules, &report), unpacked);
    if (unpacked) {
        QCOMPARE(readFile(dest + QStringLiteral("/document.xml")), bigPart == QLatin1String("document.xml")
                                                                          ? QByteArray()
                                                                          : QByteArray("<Document/>"));
        // Of the accepted rows, page/page.xml is in the rules and gets written, while
        // media/zeros.bin is not and must be missing.
        QCOMPARE(QFileInfo::exists(dest + QLatin1Char('/') + bigPart), rules.parts.contains(bigPart));
        return;
    }
    QCOMPARE(report.failure, VLZip::PartTooLarge);
    QCOMPARE(report.entry, bigPart);
    QCOMPARE(report.bytes, bytes);
    // Refused before writing started, so not even a part of the big file is there.
    QVERIFY(filesBelow(dest).isEmpty());
    // Both refused rows use document.xml, so its name can stand in the text. The size is given in
    // whole megabytes: 2 GB shifted right by 20 is 2048, and 64 MB gives 64.
    QCOMPARE(VLZip::describe(report, zipPath),
             QStringLiteral("Cannot open \"%1\": it was refused, because its part \"document.xml\" would unpack "
                            "to %2 MB, far more than such a part holds.")
                 .arg(zipPath)
                 .arg(bytes >> 20));
}

void tst_XmlZip::unpackedZerosAreExact()
{
    ZipBuilder builder;
    builder.addZeros(QStringLiteral("zeros.bin"), qint64(3) << 20);
    // A small file behind the zeros shows that the entry after a large one is still found and read
    // correctly.
    builder.addFile(QStringLiteral("after.txt"), "after");
    const QString zipPath = m_dir.filePath(QStringLiteral("zeros.zip"));
    QVERIFY(builder.write(zipPath));
    QString dest = m_dir.filePath(QStringLiteral("zeros"));
    QVERIFY(VLZip::unZip(zipPath, dest));
    QCOMPARE(readFile(dest + QStringLiteral("/zeros.bin")), QByteArray(3 << 20, '\0'));
    QCOMPARE(readFile(dest + QStringLiteral("/after.txt")), QByteArray("after"));
}

void tst_XmlZip::refusedEntryIsNamed()
{
    const QString zipPath = TestSupport::dataPath(QStringLiteral("zip/parent_entry.zip"));
    VLZip::Report report;
    WarningCapture capture;
    QVERIFY(!VLZip::unZip(zipPath, m_dir.filePath(QStringLiteral("named/inner/dest")), VLZip::Rules(), &report));
    QCOMPARE(report.failure, VLZip::RefusedEntry);
    // The report must name the offending entry itself, since the message for the user is built
    // from it. QVERIFY2 prints the name when the check fails.
    QVERIFY2(report.entry.contains(QStringLiteral("..")), qPrintable(report.entry));
    const QString message = VLZip::describe(report, zipPath);
    QVERIFY2(message.contains(QStringLiteral("\"%1\" would be written outside").arg(report.entry)), qPrintable(message));
    // A refused archive is not described as a broken one; the user should learn the real reason.
    QVERIFY(!message.contains(QStringLiteral("damaged")));
}

void tst_XmlZip::unpackIntoFullFolderSaysNoSpace()
{
    SmallDisk disk(256 * 1024);
    // Mounting may not be allowed where the tests run, so the case is skipped then and does not
    // fail.
    if (!disk.isValid())
        QSKIP("no right to mount a small file system");
    QByteArray text;
    // Adds lines until the text has at least 1048576 bytes, four times the size of the disk. The
    // changing numbers keep the lines from being plain repeats.
    for (int i = 0; text.size() < (1 << 20); ++i)
        text += "<Task ID=\"" + QByteArray::number(i) + "\" Name=\"" + QByteArray::number(i * 7919) + "\"/>\n";
    ZipBuilder builder;
    builder.addFile(QStringLiteral("document.xml"), text);
    // The archive lies in m_dir and not on the small disk, so it is the unpacking that runs out of
    // space and not the writing of the archive.
    const QString zipPath = m_dir.filePath(QStringLiteral("roomy.vlpx"));
    QVERIFY(builder.write(zipPath));
    VLZip::Report report;
    WarningCapture capture;
    QVERIFY(!VLZip::unZip(zipPath, disk.path(), VLZip::Rules(), &report));
    QCOMPARE(report.failure, VLZip::NoSpace);
    QCOMPARE(VLZip::describe(report, zipPath),
             QStringLiteral("Cannot open \"%1\": there is no space left in the temporary folder \"%2\" to unpack it.")
                 .arg(zipPath, disk.path()));
    // What was written before the disk filled up has been removed again.
    QVERIFY(filesBelow(disk.path()).isEmpty());
}

// Starts the cases with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_XmlZip)
#include "tst_xmlzip.moc"
