/*
 * Checks what saving, exporting and opening leave on disk, and what error text they give, when the
 * target, the free space, the row count or the package is out of the ordinary. Four tests run once
 * per suffix from writers_data and go through saveAs, which picks the writer and hands back its
 * message. Others call the exporters directly with plans grown to a sheet's row limit, or build a
 * package with packageWith and read it back through open. init puts a new temporary folder in
 * m_dir before each run, so a folder listing taken at the end shows only what that run wrote
 * there.
 */
#include "basicexcel.h"
#include "dataformat.h"
#include "excelcelltext.h"
#include "excelexportlayout.h"
#include "filebytes.h"
#include "ganttpdfexport.h"
#include "resource.h"
#include "rowcolumndata.h"
#include "smalldisk.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"
#include "xlsxexport.h"
#include "zipbuilder.h"

#include <QtTest>

#include <sys/stat.h>

using TestSupport::addTask;
using TestSupport::entriesOf;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
// The cast comes before the shift because 2 << 30 is 2,147,483,648, one more than a 32-bit int can
// hold. The refusal message shows the same size as 2048 MB.
const qint64 kTwoGigabytes = qint64(2) << 30;

// Saves doc by the path's suffix with the writer the program uses for it.
bool saveAs(VLDocument &doc, const QString &path, QString &error)
{
    // The suffix alone selects the writer, and anything not named below falls through to the PDF
    // export. The error text is copied after a successful save as well, so callers go by the
    // returned bool and read the text only on failure.
    const QString suffix = QFileInfo(path).suffix();
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    bool saved = false;
    if (suffix == QLatin1String("vlpx")) {
        saved = doc.save(path);
        error = doc.errorString();
    } else if (suffix == QLatin1String("xml")) {
        saved = doc.saveXml(path, false, true);
        error = doc.errorString();
    } else if (suffix == QLatin1String("xlsx")) {
        XlsxExport exporter(&doc, layout);
        saved = exporter.exportFile(path);
        error = exporter.errorString();
    } else if (suffix == QLatin1String("xls")) {
        XlsExport exporter(&doc, layout);
        saved = exporter.exportFile(path);
        error = exporter.errorString();
    } else {
        GanttPdfExport exporter(&doc);
        saved = exporter.exportGannt(path);
        error = exporter.errorString();
    }
    return saved;
}

// Gives the leading bytes a finished file of this kind must have. vlpx and xlsx share one answer
// because both are zip packages. A test that first wrote "old" to the target can tell from this
// prefix that the content was really replaced.
QByteArray signatureOf(const QString &suffix)
{
    if (suffix == QLatin1String("vlpx") || suffix == QLatin1String("xlsx"))
        return QByteArray("PK\x03\x04", 4);
    if (suffix == QLatin1String("xml"))
        return QByteArray("<?xml");
    if (suffix == QLatin1String("xls"))
        return QByteArray("\xD0\xCF\x11\xE0", 4);
    return QByteArray("%PDF");
}

// Tasks straight into the list: addTask looks up the largest id per call.
// A chain of summaries, each the parent of the next, whose last task holds `resources`
// assignments: the assignment sheet lists each of them under the leaf and under every summary
// above it, chain x resources rows from a small plan.
void addAssignedChain(VLDocument &doc, int chain, int resources)
{
    // Needs a chain of at least 1 when resources is above 0, because the assignments go to the
    // last task made and the pointer stays null if the loop never runs. With chain 257 and
    // resources 256 the plan has just 257 tasks, yet its assignment sheet would need 257 x 256 =
    // 65,792 rows.
    const QDateTime monday(QDate(2024, 6, 3), QTime(8, 0));
    unsigned int parent = 0;
    VLTaskInfo *task = nullptr;
    for (int i = 0; i < chain; ++i) {
        task = addTask(doc, QStringLiteral("C%1").arg(i + 1), monday, 1, parent);
        parent = task->id;
    }
    for (int r = 0; r < resources; ++r) {
        auto *assignment = new Resource;
        assignment->name = QStringLiteral("R%1").arg(r + 1);
        task->resourceList.append(assignment);
    }
}

// Fills the list with count top-level tasks of one day each, with ids from 1 to count and names to
// match, so the last of 65,535 is "T65535". A row height is appended along with each task to keep
// the two lists the same length.
void addManyTasks(VLDocument &doc, int count)
{
    const unsigned int start = TestSupport::localSecs(2024, 6, 3);
    doc.taskInfoList.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->name = QStringLiteral("T%1").arg(i + 1);
        task->start = start;
        task->durationSecs = 86400;
        task->finish = start + 86400;
        doc.taskInfoList.append(task);
        doc.rowColumnData->rowHeightList.append(30);
    }
}

// Points TMPDIR at another folder for the lifetime of the object. The old value is read in the
// initializer list, before the constructor body overwrites it, and the destructor puts it back
// even when a failed check returns early from the test.
class TempLocation
{
public:
    explicit TempLocation(const QString &path)
        : m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~TempLocation() { qputenv("TMPDIR", m_old); }

private:
    QByteArray m_old;
};

} // namespace

// Every writer of the program, on real files: links, read-only targets, full disks, format
// limits; and the readers against parts of zeros and full temporary folders.
class tst_SafeSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // The table shared by the tests that try each writer. Qt Test looks for a table named after
    // the test plus "_data", hence the forwarding slots below, and it does not run a slot with
    // that ending as a test of its own.
    void writers_data();
    void savesThroughLink_data() { writers_data(); }
    void savesThroughLink();
    void refusesReadOnlyTarget_data() { writers_data(); }
    void refusesReadOnlyTarget();
    void fullDiskSaysNoSpace_data() { writers_data(); }
    void fullDiskSaysNoSpace();
    void controlCharactersAreWritten_data() { writers_data(); }
    void controlCharactersAreWritten();
    void xlsRefusesMoreRowsThanASheetHolds();
    void workbookRefusesMoreAssignmentsThanASheetHolds_data();
    void workbookRefusesMoreAssignmentsThanASheetHolds();
    void rowCountsMatchTheRows();
    void xlsTakesAFullSheet();
    void hugePartIsRefused_data();
    void hugePartIsRefused();
    void unusedHugePartIsSkipped_data();
    void unusedHugePartIsSkipped();
    void fullTemporaryFolderIsNamed();
    void refusedEntryIsNamed();

private:
    void buildPlan(VLDocument &doc) const;
    QString packageWith(const QString &suffix, const QString &zeroPart, qint64 zeroBytes);
    bool open(const QString &path, QString &error);

    // Replaced by init before each test function and each data row. Resetting the pointer destroys
    // the previous QTemporaryDir, which deletes its folder and whatever the last run left in it.
    QScopedPointer<QTemporaryDir> m_dir;
};

void tst_SafeSave::initTestCase()
{
    TestSupport::initLibrary();
    DataFormat::init();
}

void tst_SafeSave::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

// Builds the small plan that other tests count on: three tasks in the order Phase, Dig, Pour, the
// last two being children of Phase. The read-back checks expect exactly 3 tasks and find Dig at
// index 1, so a change here has to be carried over to them.
void tst_SafeSave::buildPlan(VLDocument &doc) const
{
    const QDateTime monday(QDate(2024, 6, 3), QTime(8, 0));
    VLTaskInfo *phase = addTask(doc, QStringLiteral("Phase"), monday, 3);
    addTask(doc, QStringLiteral("Dig"), monday, 2, phase->id);
    addTask(doc, QStringLiteral("Pour"), monday.addDays(2), 1, phase->id);
}

void tst_SafeSave::writers_data()
{
    QTest::addColumn<QString>("suffix");
    for (const char *suffix : {"vlpx", "xml", "xlsx", "xls", "pdf"})
        QTest::newRow(suffix) << QString::fromLatin1(suffix);
}

void tst_SafeSave::savesThroughLink()
{
    QFETCH(QString, suffix);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("real")));
    const QString real = m_dir->filePath(QStringLiteral("real/plan.") + suffix);
    const QString link = m_dir->filePath(QStringLiteral("plan.") + suffix);
    writeFile(real, "old");
    // The link target is relative, so it is resolved from the folder that holds the link and not
    // from the working directory. A writer that follows the link has to cope with that too.
    QVERIFY(QFile::link(QStringLiteral("real/plan.") + suffix, link));
    VLDocument doc;
    buildPlan(doc);
    QString error;
    QVERIFY2(saveAs(doc, link, error), qPrintable(error));
    // A writer that replaced the path itself would turn the link into a plain file and leave "old"
    // in the real one. The checks therefore want the link still to be a link, the new content
    // behind it, and no extra file in either folder.
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(readFile(real).startsWith(signatureOf(suffix)));
    QCOMPARE(entriesOf(m_dir->path()), QStringList({QStringLiteral("plan.") + suffix, QStringLiteral("real")}));
    QCOMPARE(entriesOf(m_dir->filePath(QStringLiteral("real"))), QStringList(QStringLiteral("plan.") + suffix));
}

// No write bit: every writer refuses with the same words, for root too.
void tst_SafeSave::refusesReadOnlyTarget()
{
    QFETCH(QString, suffix);
    const QString path = m_dir->filePath(QStringLiteral("locked.") + suffix);
    writeFile(path, "old");
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    VLDocument doc;
    buildPlan(doc);
    // The plan gets a path of its own and is marked as modified, so the checks at the end can tell
    // whether a refused save took over the target's path or cleared the flag.
    doc.setFilePath(m_dir->filePath(QStringLiteral("mine.vlpx")), QString());
    doc.isModified = true;
    QString error;
    QVERIFY(!saveAs(doc, path, error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": the file is read-only.").arg(path));
    QCOMPARE(readFile(path), QByteArray("old"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries. The
    // mode must still be 0444, so a writer may not make the file writable and leave it that way.
    QCOMPARE(int(st.st_mode & 07777), 0444);
    QCOMPARE(entriesOf(m_dir->path()), QStringList(QStringLiteral("locked.") + suffix));
    QCOMPARE(doc.filePath, m_dir->filePath(QStringLiteral("mine.vlpx")));
    QVERIFY(doc.isModified);
}

// A text holding what XML cannot carry does not stop a save: the writer leaves it out.
void tst_SafeSave::controlCharactersAreWritten()
{
    QFETCH(QString, suffix);
    VLDocument doc;
    buildPlan(doc);
    VLTaskInfo *dig = doc.taskInfoList.at(1);
    // U+0001, U+001F and U+FFFF are all outside the characters XML 1.0 allows. Each sits inside a
    // word, so dropping just that character gives "Digging" and "deeper", while a replacement
    // character or a cut-off text would show in the comparison.
    dig->name = QStringLiteral("Dig") + QChar(0x1) + QStringLiteral("ging");
    dig->notes = QStringLiteral("deep") + QChar(0x1F) + QChar(0xFFFF) + QStringLiteral("er");
    const QString path = m_dir->filePath(QStringLiteral("plan.") + suffix);
    QString error;
    QVERIFY2(saveAs(doc, path, error), qPrintable(error));
    // Only the two plan formats are read back. For xlsx, xls and pdf the test ends with the export
    // having succeeded.
    if (suffix != QLatin1String("vlpx") && suffix != QLatin1String("xml"))
        return;
    VLDocument back;
    QVERIFY2(suffix == QLatin1String("vlpx") ? back.loadFromFile(path) : back.loadFromXml(path),
             qPrintable(back.errorString()));
    QCOMPARE(back.taskInfoList.size(), 3);
    QCOMPARE(back.taskInfoList.at(1)->name, QStringLiteral("Digging"));
    QCOMPARE(back.taskInfoList.at(1)->notes, QStringLiteral("deeper"));
}

void tst_SafeSave::fullDiskSaysNoSpace()
{
    QFETCH(QString, suffix);
    SmallDisk disk(256 * 1024);
    if (!disk.isValid())
        QSKIP("no right to mount a small file system");
    const QString path = disk.path() + QStringLiteral("/plan.") + suffix;
    // The old file has to be written before fill uses up the space, or there would be nothing to
    // compare with after the failed save.
    writeFile(path, "old");
    disk.fill();
    VLDocument doc;
    buildPlan(doc);
    QString error;
    // Besides keeping the expected warning out of the log, ignoreMessage fails the test if no
    // matching warning arrives, so the save must also log its failure.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save failed")));
    QVERIFY(!saveAs(doc, path, error));
    QCOMPARE(error, QStringLiteral("Cannot save \"%1\": there is no space left on the disk.").arg(path));
    QCOMPARE(readFile(path), QByteArray("old"));
    // The listing holds just the filler and the old file, so a half-written file left beside the
    // target would fail here.
    QCOMPARE(entriesOf(disk.path()), QStringList({QStringLiteral("filler"), QStringLiteral("plan.") + suffix}));
}

void tst_SafeSave::xlsRefusesMoreRowsThanASheetHolds()
{
    VLDocument doc;
    // One task too many: a sheet of 65,536 rows gives its first to the titles, which leaves 65,535
    // for tasks.
    addManyTasks(doc, 65536);
    const QString path = m_dir->filePath(QStringLiteral("big.xls"));
    XlsExport exporter(&doc, ExcelExportLayout::fromDocument(&doc));
    QVERIFY(!exporter.exportFile(path));
    QCOMPARE(exporter.errorString(),
             QStringLiteral("Cannot export \"%1\": it has 65,536 tasks, and an .xls worksheet holds at most 65,535 "
                            "rows below its titles. Nothing was written; export to .xlsx, which holds 1,048,575.")
                 .arg(path));
    QVERIFY(entriesOf(m_dir->path()).isEmpty());
}

void tst_SafeSave::workbookRefusesMoreAssignmentsThanASheetHolds_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("chain");
    QTest::addColumn<int>("resources");
    QTest::addColumn<QString>("message");
    const QString xls = QStringLiteral("Cannot export \"%1\": it has 65,792 assignments, and an .xls worksheet holds "
                                       "at most 65,535 rows below its titles. Nothing was written; export to .xlsx, "
                                       "which holds 1,048,575.");
    const QString xlsx = QStringLiteral("Cannot export \"%1\": it has 1,049,600 assignments, and a worksheet holds "
                                        "at most 1,048,575 rows below its titles. Nothing was written.");
    // Both sizes pass the limit by a little through assignments, while the task count stays far
    // below it. 257 x 256 = 65,792 is 257 above 65,535, and 1025 x 1024 = 1,049,600 is 1,025 above
    // 1,048,575. The %1 in the message is left for the test to fill with the path.
    QTest::newRow("xls") << "xls" << 257 << 256 << xls;
    QTest::newRow("xlsx") << "xlsx" << 1025 << 1024 << xlsx;
}

// Refused by the count alone, before any row is built, with the plan's number and the limit.
void tst_SafeSave::workbookRefusesMoreAssignmentsThanASheetHolds()
{
    QFETCH(QString, suffix);
    QFETCH(int, chain);
    QFETCH(int, resources);
    QFETCH(QString, message);
    VLDocument doc;
    addAssignedChain(doc, chain, resources);
    const QString path = m_dir->filePath(QStringLiteral("big.") + suffix);
    const bool xls = suffix == QLatin1String("xls");
    const ExcelExportLayout::Limits limits = xls ? ExcelExportLayout::kXlsLimits : ExcelExportLayout::kXlsxLimits;
    // The refusal is first asked for directly and then through the exporter, and both must give
    // the same text. This ties the exporter's message to the shared check.
    QCOMPARE(ExcelExportLayout::rowRefusal(&doc, path, limits), message.arg(path));
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    QString error;
    if (xls) {
        XlsExport exporter(&doc, layout);
        QVERIFY(!exporter.exportFile(path));
        error = exporter.errorString();
    } else {
        XlsxExport exporter(&doc, layout);
        QVERIFY(!exporter.exportFile(path));
        error = exporter.errorString();
    }
    QCOMPARE(error, message.arg(path));
    QVERIFY(entriesOf(m_dir->path()).isEmpty());
}

// The counts the refusal reads agree with the rows the writers write, damaged lists included.
void tst_SafeSave::rowCountsMatchTheRows()
{
    // The chain takes positions 0 to 4 and the small plan 5 to 7, so Phase is 5, Dig is 6 and Pour
    // is 7 in the lines below.
    VLDocument doc;
    addAssignedChain(doc, 5, 3);
    buildPlan(doc);
    // A second parent naming the same child, and a child id that names no task.
    doc.getTaskInfoAt(0)->childIds.append(doc.getTaskInfoAt(6)->id);
    doc.getTaskInfoAt(5)->childIds.append(9999);
    // Dig gets an empty slot in its assignment list, and Pour gets an assignment named "R1" like
    // one in the chain. The count and the row builder must treat both cases alike.
    doc.getTaskInfoAt(6)->resourceList.append(nullptr);
    auto *shared = new Resource;
    shared->name = QStringLiteral("R1");
    doc.getTaskInfoAt(7)->resourceList.append(shared);
    const ExcelCellText cells(&doc, ExcelCellText::XlsxForm);
    // Each count is compared with the size of the list it stands for. The fixed 8 at the end is 5
    // chain tasks plus 3 from the plan, so Dig counts once despite its two parents and the unknown
    // child 9999 adds nothing.
    QCOMPARE(cells.taskRowCount(), cells.tasksInOutlineOrder().size());
    QCOMPARE(cells.assignRowCount(), cells.assignRows().size());
    QCOMPARE(cells.taskRowCount(), 8);
}

void tst_SafeSave::xlsTakesAFullSheet()
{
    VLDocument doc;
    // The largest plan that fits: 65,535 tasks and the title row make exactly 65,536 rows.
    addManyTasks(doc, 65535);
    const QString path = m_dir->filePath(QStringLiteral("full.xls"));
    // One column is enough to count the rows.
    ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    // mid(1, 1) keeps only the second column, which then becomes column 0 of the sheet. The last
    // check relies on that column being the task name.
    layout.columns[ExcelExportLayout::TaskSheet] = layout.columns[ExcelExportLayout::TaskSheet].mid(1, 1);
    XlsExport exporter(&doc, layout);
    QVERIFY2(exporter.exportFile(path), qPrintable(exporter.errorString()));
    VlExcel::BasicExcel book;
    QVERIFY(book.Load(QFile::encodeName(path).constData()));
    VlExcel::BasicExcelWorksheet *tasks = book.GetWorksheet(size_t(0));
    QVERIFY(tasks);
    QCOMPARE(int(tasks->GetTotalRows()), 65536);
    // Rows count from 0 and the titles take row 0, so task n is in row n and the last one, T65535,
    // is in row 65535.
    QCOMPARE(QString::fromWCharArray(tasks->Cell(65535, 0)->GetWString()), QStringLiteral("T65535"));
}

// A package of about 2 MB around a part of zeros, built without writing the zeros anywhere.
QString tst_SafeSave::packageWith(const QString &suffix, const QString &zeroPart, qint64 zeroBytes)
{
    VLDocument doc;
    buildPlan(doc);
    const QString folder = m_dir->filePath(QStringLiteral("parts"));
    if (suffix == QLatin1String("vlpx")) {
        QDir().mkpath(folder + QStringLiteral("/page"));
        doc.saveDocument(folder);
        writeFile(folder + QStringLiteral("/page/page.xml"), "<Page/>");
    } else {
        XlsxExport(&doc, ExcelExportLayout::fromDocument(&doc)).exportFolder(folder);
    }
    ZipBuilder builder;
    // Hidden files are asked for because an xlsx package keeps its root relationships in
    // _rels/.rels, and a leading dot hides a file on Unix. Without the flag that part would be
    // missing from the package.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Cuts off the folder and the slash after it, so ".../parts/xl/sharedStrings.xml" becomes
        // "xl/sharedStrings.xml". A real part with the name of the zero part is left out,
        // otherwise the package would hold two entries with one name.
        const QString name = file.mid(folder.size() + 1);
        if (name != zeroPart)
            builder.addFile(name, readFile(file));
    }
    builder.addZeros(zeroPart, zeroBytes);
    const QString path = m_dir->filePath(QStringLiteral("zeros.") + suffix);
    builder.write(path);
    QDir(folder).removeRecursively();
    return path;
}

// Reads a package with the reader for its suffix and passes on that reader's message. A vlpx
// counts as opened only if the three tasks of buildPlan came back, so false can also mean a load
// that succeeded with the wrong number of tasks. For a workbook the result is that of
// initExcelTitles alone.
bool tst_SafeSave::open(const QString &path, QString &error)
{
    VLDocument doc;
    if (path.endsWith(QLatin1String(".vlpx"))) {
        const bool opened = doc.loadFromFile(path);
        error = doc.errorString();
        return opened && doc.taskInfoList.size() == 3;
    }
    XLSXDataEngine engine(&doc);
    const bool opened = engine.initExcelTitles(path);
    error = engine.errorString();
    return opened;
}

void tst_SafeSave::hugePartIsRefused_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("part");
    // These parts are ones the readers need in order to open the file, unlike those listed for
    // unusedHugePartIsSkipped.
    QTest::newRow("vlpx document part") << "vlpx" << "document.xml";
    QTest::newRow("xlsx worksheet") << "xlsx" << "xl/worksheets/sheet1.xml";
    QTest::newRow("xlsx shared strings") << "xlsx" << "xl/sharedStrings.xml";
}

void tst_SafeSave::hugePartIsRefused()
{
    QFETCH(QString, suffix);
    QFETCH(QString, part);
    const QString path = packageWith(suffix, part, kTwoGigabytes);
    // Keeps the package itself small, so the refusal has to come from the unpacked size of the
    // part and not from the size of the file.
    QVERIFY(QFileInfo(path).size() < 3 * 1024 * 1024);
    QString error;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refused to unpack ")));
    QVERIFY(!open(path, error));
    QCOMPARE(error, QStringLiteral("Cannot open \"%1\": it was refused, because its part \"%2\" would unpack to "
                                   "2048 MB, far more than such a part holds.")
                        .arg(path, part));
}

void tst_SafeSave::unusedHugePartIsSkipped_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("part");
    QTest::newRow("vlpx media") << "vlpx" << "media/image1.png";
    QTest::newRow("xlsx picture") << "xlsx" << "xl/media/image1.png";
    QTest::newRow("xlsx outside the workbook") << "xlsx" << "docProps/thumbnail.jpeg";
}

void tst_SafeSave::unusedHugePartIsSkipped()
{
    QFETCH(QString, suffix);
    QFETCH(QString, part);
    const QString path = packageWith(suffix, part, kTwoGigabytes);
    QString error;
    // The same 2 GB of zeros, now in a part that is not needed for the tasks or the titles, must
    // not stop the file from opening.
    QVERIFY2(open(path, error), qPrintable(error));
}

void tst_SafeSave::fullTemporaryFolderIsNamed()
{
    SmallDisk disk(128 * 1024);
    if (!disk.isValid())
        QSKIP("no right to mount a small file system");
    VLDocument doc;
    // The disk is not filled in this test. It relies on 2,000 tasks needing more than 128 KB once
    // unpacked, so shrinking the plan or enlarging the disk could make the load succeed.
    addManyTasks(doc, 2000);
    const QString path = m_dir->filePath(QStringLiteral("good.vlpx"));
    QVERIFY2(doc.save(path), qPrintable(doc.errorString()));
    // Set only after the first save, which needs a temporary folder with room. As it is declared
    // after the disk it is destroyed before it, so TMPDIR stops pointing there before the disk
    // goes away.
    const TempLocation full(disk.path());
    VLDocument reader;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^No room to unpack ")));
    QVERIFY(!reader.loadFromFile(path));
    const QString error = reader.errorString();
    // Only the start of the message is compared, up to the slash after the disk's path, because
    // the name of the folder made inside it is not known to the test.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open \"%1\": there is no space left in the temporary folder \"%2/")
                                  .arg(path, disk.path())),
             qPrintable(error));
    // Lack of room must not be reported as a fault of the file, which is intact.
    QVERIFY(!error.contains(QStringLiteral("damaged")));
    // Saving with the temporary folder full says so too, and keeps the file.
    const QByteArray before = readFile(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("save failed")));
    QVERIFY(!doc.save(path));
    QVERIFY2(doc.errorString().startsWith(
                 QStringLiteral("Cannot save \"%1\": there is no space left in the temporary folder \"%2/")
                     .arg(path, disk.path())),
             qPrintable(doc.errorString()));
    QCOMPARE(readFile(path), before);
}

void tst_SafeSave::refusedEntryIsNamed()
{
    const QString path = m_dir->filePath(QStringLiteral("escape.vlpx"));
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("zip/parent_entry.zip")), path));
    VLDocument doc;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Refused to unpack ")));
    QVERIFY(!doc.loadFromFile(path));
    QVERIFY2(doc.errorString().contains(QStringLiteral("would be written outside")), qPrintable(doc.errorString()));
    // The refusal has to give its own reason, that an entry would land outside the folder, and not
    // fall back on calling the file damaged.
    QVERIFY(!doc.errorString().contains(QStringLiteral("damaged")));
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the moc output is
// included after it. Without that include the test's meta-object would be undefined at link time.
QTEST_MAIN(tst_SafeSave)
#include "tst_safesave.moc"
