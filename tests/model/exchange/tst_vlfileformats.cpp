/*
 * Runs Qt Test cases against the VLFileFormats lookups using plain path strings, and against its
 * openRefusal() and VLInputFile using real entries in a temporary folder. initTestCase() builds
 * those entries once before the other tests, and only outsidePathsMustBeRegularFiles() looks at
 * them. A test with a matching _data function runs once per row, so a new case is usually a new
 * row rather than new code.
 */
#include "vlfileformats.h"
#include "vlinputfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The one table of file formats: suffixes in any case, the dialog filters, the format a save
// picks, and the regular-file check every outside path passes.
class tst_VLFileFormats : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suffixInAnyCase_data();
    void suffixInAnyCase();
    void openFilterListsEveryReadableFormatFirst();
    void filtersFollowTheTable();
    void saveTarget_data();
    void saveTarget();
    void outsidePathsMustBeRegularFiles_data();
    void outsidePathsMustBeRegularFiles();

private:
    // Lives as long as the test object and deletes its folder on destruction, so the entries made
    // in initTestCase() need no cleanup.
    QTemporaryDir m_dir;
};

// Qt Test calls this slot first, and a failed check here stops the tests from running. Each
// special entry carries a readable suffix, so that its kind, not its name, must cause the refusal.
void tst_VLFileFormats::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.vlpx")));
    QVERIFY(::mkfifo(QFile::encodeName(m_dir.filePath(QStringLiteral("fifo.xls"))).constData(), 0600) == 0);
    // The first argument is the target, the second the link. The check has to follow the link to
    // see a character device.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_dir.filePath(QStringLiteral("zero.xls"))));
    // One byte is enough. The destructor closes and flushes the file when the function returns.
    QFile plain(m_dir.filePath(QStringLiteral("plain.vlpx")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("x");
}

// The last two rows are suffixes that must not count as known. "vlp" is one letter short of
// "vlpx", so a lookup matching by prefix would fail there.
void tst_VLFileFormats::suffixInAnyCase_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("write");
    QTest::addColumn<bool>("mapping");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("vlpx") << "vlpx" << true << true << false << true;
    QTest::newRow("xml") << "xml" << true << true << false << true;
    QTest::newRow("xlsx") << "xlsx" << true << true << true << false;
    QTest::newRow("xls") << "xls" << true << true << true << false;
    QTest::newRow("pdf") << "pdf" << false << true << false << false;
    QTest::newRow("txt") << "txt" << false << false << false << false;
    QTest::newRow("vlp") << "vlp" << false << false << false << false;
}

void tst_VLFileFormats::suffixInAnyCase()
{
    QFETCH(QString, suffix);
    QFETCH(bool, read);
    QFETCH(bool, write);
    QFETCH(bool, mapping);
    QFETCH(bool, keeps);
    // For "xls" this gives "xls", "XLS" and "Xls", and all three must lead to the same answers.
    for (const QString &written : {suffix, suffix.toUpper(), suffix.left(1).toUpper() + suffix.mid(1)}) {
        const QString path = QStringLiteral("/p/plan.") + written;
        const VLFileFormats::Format *format = VLFileFormats::ofPath(path);
        QCOMPARE(VLFileFormats::canRead(path), read);
        // A null format counts as false here and in the next two checks, so unknown suffixes need
        // no branch of their own.
        QCOMPARE(format && format->canWrite(), write);
        QCOMPARE(format && format->needsMapping, mapping);
        QCOMPARE(format && format->keepsDocument, keeps);
        if (format)
            QCOMPARE(format->suffix, suffix);
    }
    // Without a dot, "/p/xls" is a file named like a suffix and must match no format.
    QVERIFY(!VLFileFormats::ofPath(QStringLiteral("/p/") + suffix));
}

// Qt separates dialog filters with ";;". PDF is missing from the expected list because it can be
// written but not read, and the combined entry must name the suffixes in the order readSuffixes()
// returns them.
void tst_VLFileFormats::openFilterListsEveryReadableFormatFirst()
{
    const QStringList filters = VLFileFormats::filters(VLFileFormats::OpenOffer).split(QStringLiteral(";;"));
    QCOMPARE(filters.first(), QStringLiteral("All Project Files (*.vlpx *.xlsx *.xls *.xml)"));
    QCOMPARE(filters.mid(1), QStringList({QStringLiteral("Velmora Project XML Files (*.vlpx)"),
                                          QStringLiteral("Excel Format(*.xlsx)"), QStringLiteral("Excel Format(*.xls)"),
                                          QStringLiteral("Microsoft Project XML Files (*.xml)")}));
    QCOMPARE(VLFileFormats::readSuffixes(), QStringList({"vlpx", "xlsx", "xls", "xml"}));
}

// The offers select rows by what they can do: DocumentOffer holds the suffixes expected to keep
// the document, WorkbookOffer those that need a mapping. The closing loop compares addresses, so
// ofFilter() must return a pointer to the row itself; an equal copy would fail.
void tst_VLFileFormats::filtersFollowTheTable()
{
    QCOMPARE(VLFileFormats::filters(VLFileFormats::SaveAsOffer),
             QStringLiteral("Velmora Project XML Files (*.vlpx);;Adobe PDF(*.pdf);;Excel Format(*.xlsx);;"
                            "Excel Format(*.xls);;Microsoft Project XML Files (*.xml)"));
    QCOMPARE(VLFileFormats::filters(VLFileFormats::DocumentOffer),
             QStringLiteral("Velmora Project XML Files (*.vlpx);;Microsoft Project XML Files (*.xml)"));
    QCOMPARE(VLFileFormats::filters(VLFileFormats::WorkbookOffer),
             QStringLiteral("Excel Format(*.xlsx);;Excel Format(*.xls)"));
    QCOMPARE(VLFileFormats::filters(VLFileFormats::PdfOffer), QStringLiteral("Adobe PDF(*.pdf)"));
    // Every filter text finds its own row again.
    for (const VLFileFormats::Format &format : VLFileFormats::formats())
        QCOMPARE(VLFileFormats::ofFilter(format.filterText()), &format);
}

// A typed suffix wins when the offer includes it; otherwise the suffix of the chosen filter is
// appended. The offer travels as an int and is cast back in saveTarget().
void tst_VLFileFormats::saveTarget_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("offer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("suffix");
    const QString native = QStringLiteral("Velmora Project XML Files (*.vlpx)");
    const QString xlsx = QStringLiteral("Excel Format(*.xlsx)");
    const int saveAs = VLFileFormats::SaveAsOffer;
    QTest::newRow("typed xml under the native filter") << "plan.xml" << native << saveAs << "plan.xml" << "xml";
    QTest::newRow("typed workbook in capitals") << "PLAN.XLSX" << native << saveAs << "PLAN.XLSX" << "xlsx";
    QTest::newRow("typed pdf") << "plan.pdf" << xlsx << saveAs << "plan.pdf" << "pdf";
    QTest::newRow("no suffix takes the filter's") << "plan" << xlsx << saveAs << "plan.xlsx" << "xlsx";
    QTest::newRow("xls filter appends too") << "plan" << "Excel Format(*.xls)" << saveAs << "plan.xls" << "xls";
    // The unknown ".txt" is treated as part of the name, so "plan.txt" becomes "plan.txt.vlpx"
    // instead of losing its ending.
    QTest::newRow("foreign suffix kept in the name") << "plan.txt" << native << saveAs << "plan.txt.vlpx" << "vlpx";
    QTest::newRow("no filter means the first") << "plan" << QString() << saveAs << "plan.vlpx" << "vlpx";
    // PDF is a known format but not in this offer, so it is handled like a foreign suffix.
    QTest::newRow("document offer: pdf is no document")
        << "plan.pdf" << native << int(VLFileFormats::DocumentOffer) << "plan.pdf.vlpx" << "vlpx";
    QTest::newRow("export page: a project suffix is no workbook")
        << "plan.vlpx" << xlsx << int(VLFileFormats::WorkbookOffer) << "plan.vlpx.xlsx" << "xlsx";
    QTest::newRow("export page: typed xls") << "plan.XLS" << xlsx << int(VLFileFormats::WorkbookOffer) << "plan.XLS"
                                            << "xls";
    // With neither a usable suffix nor an offered filter, no format is returned and the path stays
    // as typed.
    QTest::newRow("filter not offered") << "plan" << native << int(VLFileFormats::WorkbookOffer) << "plan" << "";
}

void tst_VLFileFormats::saveTarget()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(int, offer);
    QFETCH(QString, path);
    QFETCH(QString, suffix);
    // saveTarget() rewrites its first argument, hence the copy.
    QString target = typed;
    const VLFileFormats::Format *format = VLFileFormats::saveTarget(target, filter, VLFileFormats::Offer(offer));
    // A null format becomes an empty string, which is what the "filter not offered" row expects.
    QCOMPARE(format ? format->suffix : QString(), suffix);
    QCOMPARE(target, path);
}

// The "@" marks where the test puts the temporary folder's path. An empty refusal means the file
// is accepted.
void tst_VLFileFormats::outsidePathsMustBeRegularFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("fifo") << "fifo.xls" << "\"@/fifo.xls\" is not a regular file.";
    QTest::newRow("device through a link") << "zero.xls" << "\"@/zero.xls\" is not a regular file.";
    QTest::newRow("folder") << "folder.vlpx" << "\"@/folder.vlpx\" is a folder, not a file.";
    QTest::newRow("missing") << "gone.vlpx" << "File \"@/gone.vlpx\" does not exist.";
    // No plain.txt is ever created, yet the expected message is about the kind of file. The suffix
    // must therefore be judged before existence, while "gone.vlpx" passes that step and is
    // reported missing.
    QTest::newRow("unknown kind") << "plain.txt"
                                  << "Cannot open \"@/plain.txt\": the program does not read this kind of file.";
    QTest::newRow("regular") << "plain.vlpx" << "";
}

void tst_VLFileFormats::outsidePathsMustBeRegularFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    const QString path = m_dir.filePath(name);
    refusal.replace(QLatin1Char('@'), m_dir.path());
    // A FIFO must be refused without waiting for a writer.
    QCOMPARE(VLFileFormats::openRefusal(path), refusal);
    // Checks only that the two VLInputFile calls agree on accepting or refusing; their wording and
    // failure codes are left open.
    QCOMPARE(VLInputFile::refusal(path).isEmpty(), VLInputFile::check(path) == VLInputFile::NoFailure);
}

// The moc include has to follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_VLFileFormats)
#include "tst_vlfileformats.moc"
