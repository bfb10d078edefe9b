/*
 * Writes and reads the native .vlpx file, a zip archive whose document.xml holds the plan. The
 * tests check that a plan survives the round trip, that a failed or cancelled save or load leaves
 * the document as it was, how autosave copies are named, owned and removed, and that dates read
 * the same in different time zones. Files go to one temporary directory shared by the tests, so
 * they keep to file names of their own, while autosave copies go to the program's autosave folder.
 * Input that save would not write is built with writeZip and documentXml.
 */
#include "plandump.h"
#include "plangenerator.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldaytime.h"
#include "vldocument.h"
#include "vlfilepathmanager.h"
#include "vltaskinfo.h"

#include <KZip>

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace TestSupport;

class tst_VLNativeFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void newDocumentParts();
    void fullProjectRoundTrip();
    void capitalSuffixRefused();
    void unwritableTargetKeepsState();
    void brokenFileChangesNothing_data();
    void brokenFileChangesNothing();
    void ganttOptionReading_data();
    void ganttOptionReading();
    void absentElementsKeepValues();
    void rowHeightsFitTasks();
    void foreignTaskTagStillRead();
    void savedPathAndBackupName();
    void backupCopies();
    void backupNamesNeverCollide();
    void originalNameOfCopy_data();
    void originalNameOfCopy();
    void copiesOfOneFileShareOneName();
    void recoveredDocumentReplacesItsCopy();
    void loadStructureChecksParts();
    void generatedPlanRoundTrip();
    void readTellsHowFarItIs();
    void cancelledReadChangesNothing_data();
    void cancelledReadChangesNothing();
    void generatedPlanStaysInRange();
    void generatedPlanCarriesLateDates();
    void planReadsSameInEveryZone_data();
    void planReadsSameInEveryZone();
    void earlierFileReadsAsBefore();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QByteArray zipEntry(const QString &zipPath, const QString &entry);
    static QStringList zipFiles(const QString &zipPath);
    static bool writeZip(const QString &zipPath, const QList<QPair<QString, QByteArray>> &files);
    static QByteArray documentXml(const QString &ganttOption, const QString &rest = QString());
    static void buildFullProject(VLDocument &doc);

    // Shared by the tests and removed with its files when the test object goes.
    QTemporaryDir m_dir;
};

void tst_VLNativeFile::initTestCase()
{
    initLibrary();
    QVERIFY(m_dir.isValid());
}

// An unreadable archive and a missing entry both give an empty array, so comparing two results
// means something only if one is known to have content.
QByteArray tst_VLNativeFile::zipEntry(const QString &zipPath, const QString &entry)
{
    KZip zip(zipPath);
    if (!zip.open(QIODevice::ReadOnly))
        return QByteArray();
    const KArchiveFile *file = zip.directory()->file(entry);
    return file ? file->data() : QByteArray();
}

// Walks the archive folder by folder and returns the file paths from its root; folders themselves
// are not listed. The result is sorted so that comparisons do not depend on the order in the
// archive.
QStringList tst_VLNativeFile::zipFiles(const QString &zipPath)
{
    KZip zip(zipPath);
    QStringList files;
    if (!zip.open(QIODevice::ReadOnly))
        return files;
    QList<const KArchiveDirectory *> pending{zip.directory()};
    // Runs in parallel with pending: the two lists must be extended and shortened together, or
    // files get the path of another folder.
    QStringList prefixes{QString()};
    while (!pending.isEmpty()) {
        const KArchiveDirectory *dir = pending.takeFirst();
        const QString prefix = prefixes.takeFirst();
        for (const QString &name : dir->entries()) {
            const KArchiveEntry *entry = dir->entry(name);
            if (entry->isDirectory()) {
                pending.append(static_cast<const KArchiveDirectory *>(entry));
                prefixes.append(prefix + name + QLatin1Char('/'));
            } else {
                files.append(prefix + name);
            }
        }
    }
    files.sort();
    return files;
}

// Builds an archive part by part, so a test can leave parts out or break them.
bool tst_VLNativeFile::writeZip(const QString &zipPath, const QList<QPair<QString, QByteArray>> &files)
{
    KZip zip(zipPath);
    if (!zip.open(QIODevice::WriteOnly))
        return false;
    for (const auto &file : files) {
        if (!zip.writeFile(file.first, file.second))
            return false;
    }
    // Closing writes the archive's central directory, so its result decides whether the file is
    // usable.
    return zip.close();
}

// The first text goes inside GanttOption, the second after it as siblings such as TaskList. The
// fixed id {g} lets a test see that docGuid came from the file. The root has no mark for zone-free
// times, so times in these files are read as local seconds.
QByteArray tst_VLNativeFile::documentXml(const QString &ganttOption, const QString &rest)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Document DocGuid=\"{g}\" Version=\"1.4\">"
                          "<GanttOption>%1</GanttOption>%2</Document>")
        .arg(ganttOption, rest)
        .toUtf8();
}

// Fills a document with one example of each thing the round trip has to keep: nested tasks, links,
// a resource with its assignment, a calendar exception, a hyperlink, and changed column, row and
// theme settings. The tasks get ids 1 to 4 in the order of adding.
void tst_VLNativeFile::buildFullProject(VLDocument &doc)
{
    const QDateTime monday(QDate(2024, 6, 3), QTime(0, 0));
    const unsigned int phase = addTask(doc, QStringLiteral("Phase"), monday, 5)->id;
    VLTaskInfo *design = addTask(doc, QStringLiteral("Design"), monday, 2, phase);
    VLTaskInfo *build = addTask(doc, QStringLiteral("Build"), monday.addDays(2), 3, phase);
    addTask(doc, QStringLiteral("Done"), monday.addDays(7), 0);
    link(doc, design->id, build->id);
    // Id 4 is the milestone Done, added last.
    link(doc, build->id, 4);

    // The resource exists twice: as a ResourceInfo in the document and as a Resource assigned to
    // the task. They share id, name and cost, which must be kept equal by hand here, as must the
    // resourceNames text of the task.
    auto *info = new ResourceInfo;
    info->name = QStringLiteral("Ann");
    info->id = 1;
    info->cost = 40;
    doc.resourceInfoData->resourceInfoList.append(info);
    auto *assignment = new Resource;
    assignment->name = QStringLiteral("Ann");
    assignment->id = 1;
    assignment->cost = 40;
    design->resourceList.append(assignment);
    design->resourceNames = QStringLiteral("Ann");

    auto *holiday = new VLCalendar;
    holiday->exceptionName = QStringLiteral("Holiday");
    // Build starts on 5 June, so the holiday covers its first two days.
    holiday->startDate = QDate(2024, 6, 5);
    holiday->finishDate = QDate(2024, 6, 6);
    holiday->isException = true;
    holiday->isWork = false;
    doc.calendarList.append(holiday);

    auto *web = new VLHyperlink;
    web->type = VLHyperlink::WebPage;
    web->name = QStringLiteral("Spec page");
    web->address = QStringLiteral("https://example.org/plan");
    build->hyperlinkSheet.append(web);

    doc.rowColumnData->getColumnDataByName(QStringLiteral("Priority"))->isHide = true;
    // Index 2 is the row of Build. The value differs from the usual 30 and has a fraction, so a
    // lost or rounded height shows.
    doc.rowColumnData->rowHeightList[2] = 45.5;
    doc.themeIndex = 3;
}

void tst_VLNativeFile::newDocumentParts()
{
    VLDocument doc;
    const QString file = path(QStringLiteral("new.vlpx"));
    QVERIFY2(doc.save(file), qPrintable(doc.errorString()));
    // The page parts are written even when they are empty, and loadStructure refuses a file that
    // holds nothing but document.xml.
    QCOMPARE(zipFiles(file), (QStringList{"document.xml", "page/page.xml", "rels/page_rels.xml"}));

    QDomDocument dom;
    QVERIFY(dom.setContent(zipEntry(file, QStringLiteral("document.xml"))));
    const QDomElement root = dom.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("Document"));
    QCOMPARE(root.attribute("Version"), QStringLiteral("1.4"));
    QCOMPARE(root.attribute("DocGuid"), doc.docGuid);
    const QDomElement options = root.firstChildElement();
    QCOMPARE(options.tagName(), QStringLiteral("GanttOption"));
    // Tags, order and values are all fixed by the format. The start and finish lists pair up by
    // index: 28800 to 43200 is 08:00 to 12:00, and 46800 to 61200 is 13:00 to 17:00.
    const QList<QPair<QString, QString>> expected = {
        {"WorkDay", "1;1;1;1;1;0;0"}, {"MajorUnit", "3"}, {"MinorUnit", "0"}, {"ProjectUnit", "4"},
        {"BaselineCost", "0"}, {"StartDate", "0"}, {"FinishDate", "0"}, {"StartTime", "28800;46800"},
        {"FinishTime", "43200;61200"}, {"UnitWidth", "100"}, {"AutoZoom", "1"}, {"Auto", "0"}, {"ThemeIndex", "0"}};
    QDomElement option = options.firstChildElement();
    for (const auto &pair : expected) {
        QCOMPARE(option.tagName(), pair.first);
        QCOMPARE(option.attribute("V"), pair.second);
        option = option.nextSiblingElement();
    }
    // Fails if an option is added to the format without being added to the table above.
    QVERIFY(option.isNull());
    QStringList parts;
    for (QDomElement e = options.nextSiblingElement(); !e.isNull(); e = e.nextSiblingElement())
        parts << e.tagName();
    // Without tasks and calendars their lists are left out.
    QCOMPARE(parts, (QStringList{"ResourceInfo", "RowColumn", "PrintCfg"}));
    QVERIFY(zipEntry(file, QStringLiteral("page/page.xml")).contains("<Page/>"));
    QVERIFY(zipEntry(file, QStringLiteral("rels/page_rels.xml")).contains("<Relationships/>"));
}

void tst_VLNativeFile::fullProjectRoundTrip()
{
    VLDocument doc;
    buildFullProject(doc);
    const QString first = path(QStringLiteral("full.vlpx"));
    QVERIFY2(doc.save(first), qPrintable(doc.errorString()));
    // Kept as raw bytes for the comparison at the end, which catches fields that the checks in
    // between do not name.
    const QByteArray written = zipEntry(first, QStringLiteral("document.xml"));
    QVERIFY(written.contains("<TaskList>"));
    QVERIFY(written.contains("<CdCalendarList>"));
    QVERIFY(written.contains("45.5"));

    VLDocument reread;
    QVERIFY2(reread.loadFromFile(first), qPrintable(reread.errorString()));
    QCOMPARE(reread.taskInfoList.size(), 4);
    QCOMPARE(reread.themeIndex, 3);
    QCOMPARE(reread.docGuid, doc.docGuid);
    QCOMPARE(reread.calendarList.size(), 1);
    // Position 2 is Build, which waits for Design with id 2.
    QCOMPARE(reread.getTaskInfoAt(2)->dependOnIds, QList<unsigned int>{2});
    QCOMPARE(reread.rowColumnData->rowHeightList, (QList<double>{30, 30, 45.5, 30}));
    QCOMPARE(reread.filePath, first);
    const QString second = path(QStringLiteral("full-again.vlpx"));
    QVERIFY2(reread.save(second), qPrintable(reread.errorString()));
    // Saving what was read must give the same text again. It is compared as strings so that a
    // failure prints something readable.
    QCOMPARE(QString::fromUtf8(zipEntry(second, QStringLiteral("document.xml"))), QString::fromUtf8(written));
}

void tst_VLNativeFile::capitalSuffixRefused()
{
    VLDocument doc;
    const QString upper = path(QStringLiteral("X.VLPX"));
    QVERIFY(!doc.save(upper));
    QVERIFY(!doc.errorString().isEmpty());
    QVERIFY(!QFileInfo::exists(upper));
    // A proper file is written first and then copied to the name in capitals, so the refusal comes
    // from the suffix and not from the content. The copy needs a file system that tells upper and
    // lower case apart, since QFile::copy does not overwrite an existing file.
    QVERIFY(doc.save(path(QStringLiteral("x.vlpx"))));
    QVERIFY(QFile::copy(path(QStringLiteral("x.vlpx")), upper));
    VLDocument other;
    QVERIFY(!other.loadFromFile(upper));
    QVERIFY(other.filePath.isEmpty());
    QVERIFY(!doc.save(path(QStringLiteral("plan.txt"))));
}

void tst_VLNativeFile::unwritableTargetKeepsState()
{
    VLDocument doc;
    addTask(doc, QStringLiteral("Keep"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    const QString good = path(QStringLiteral("kept.vlpx"));
    QVERIFY(doc.save(good));
    // Path, backup name and modified flag may change only when a save succeeds, so they are noted
    // or set here and checked after the failures.
    const QString savedBackup = doc.backupName;
    // The successful save has cleared the flag, so it is raised again.
    doc.isModified = true;

    // A folder stands where the file should go: the rename over it must fail.
    const QString blocked = path(QStringLiteral("blocked.vlpx"));
    QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
    QVERIFY(!doc.save(blocked));
    QVERIFY(!doc.errorString().isEmpty());
    // The folder in the way must survive the attempt with its content.
    QVERIFY(QFileInfo(blocked + QStringLiteral("/inside")).isDir());
    QCOMPARE(doc.filePath, good);
    QCOMPARE(doc.backupName, savedBackup);
    QVERIFY(doc.isModified);

    // A folder that cannot be written (not enforced for root).
    const QString lockedDir = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(lockedDir));
    const QString lockedFile = lockedDir + QStringLiteral("/old.vlpx");
    QVERIFY(QFile::copy(good, lockedFile));
    const QByteArray before = zipEntry(lockedFile, QStringLiteral("document.xml"));
    // Without the write right no file can be created or renamed in this folder, though the old one
    // can still be read.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::ExeOwner);
    // A changed name would show in the file if the failed save had touched it.
    doc.taskInfoList.first()->name = QStringLiteral("Changed");
    const bool saved = doc.save(lockedFile);
    // The rights come back before a check can leave the function; otherwise the temporary
    // directory could not be cleaned up.
    QFile::setPermissions(lockedDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A process with root rights ignores the missing right and saves, so there is nothing to test
    // in that case.
    if (saved)
        QSKIP("running with rights that ignore folder permissions");
    QCOMPARE(zipEntry(lockedFile, QStringLiteral("document.xml")), before);
    QCOMPARE(doc.filePath, good);
    QVERIFY(doc.isModified);
}

void tst_VLNativeFile::brokenFileChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing file") << "absent.vlpx";
    QTest::newRow("not a zip") << "text.vlpx";
    QTest::newRow("empty file") << "empty.vlpx";
    QTest::newRow("no document part") << "nodoc.vlpx";
    QTest::newRow("bad xml") << "badxml.vlpx";
    QTest::newRow("wrong root") << "foreign.vlpx";
    QTest::newRow("entry leaves folder") << "escape.vlpx";
}

void tst_VLNativeFile::brokenFileChangesNothing()
{
    QFETCH(QString, name);
    const QString file = path(name);
    // A valid document with theme 5. In the broken variant made from it the option comes before
    // the damage, so a reader that applied values while parsing would be caught by the check for
    // theme 0.
    const QByteArray good = documentXml(QStringLiteral("<ThemeIndex V=\"5\"/>"));
    // The name absent.vlpx matches no branch, so that file is not created.
    if (name == "text.vlpx") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no zip archive\n");
    } else if (name == "empty.vlpx") {
        QFile f(file);
        // Opening for writing is enough to leave an empty file.
        QVERIFY(f.open(QIODevice::WriteOnly));
    } else if (name == "nodoc.vlpx") {
        QVERIFY(writeZip(file, {{"page/page.xml", "<Page/>"}}));
    } else if (name == "badxml.vlpx") {
        // Cuts the last five characters, so the text ends in the middle of the closing Document
        // tag.
        QVERIFY(writeZip(file, {{"document.xml", good.left(good.size() - 5)}}));
    } else if (name == "foreign.vlpx") {
        // The archive and the XML are both valid; only the root element is foreign.
        QVERIFY(writeZip(file, {{"document.xml", "<Workbook><TaskList><Task/></TaskList></Workbook>"}}));
    } else if (name == "escape.vlpx") {
        QVERIFY(QFile::copy(dataPath(QStringLiteral("zip/parent_entry.zip")), file));
    }

    VLDocument doc;
    // Gives the document content, a path and a modified flag that differ from a new one, so a
    // reset is noticed as well as a half-applied load.
    addTask(doc, QStringLiteral("Mine"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    doc.setFilePath(path(QStringLiteral("mine.vlpx")), QString());
    doc.isModified = true;
    const QString guid = doc.docGuid;
    QVERIFY(!doc.loadFromFile(file));
    // The message has to name the file that could not be read.
    QVERIFY2(doc.errorString().contains(name), qPrintable(doc.errorString()));
    QCOMPARE(doc.taskInfoList.size(), 1);
    QCOMPARE(doc.taskInfoList.first()->name, QStringLiteral("Mine"));
    QCOMPARE(doc.themeIndex, 0);
    QCOMPARE(doc.docGuid, guid);
    QCOMPARE(doc.filePath, path(QStringLiteral("mine.vlpx")));
    QCOMPARE(doc.dayTimeList.size(), 2);
    QVERIFY(doc.isModified);
}

// The number of working periods follows the start times. A start without a finish keeps 43200,
// which can leave a period whose finish lies before its start, as in 46800-43200, and spare
// finishes are dropped. Without start times no period is left. Missing work day flags keep their
// defaults. Seconds are limited to 86400, the length of a day, text that is no number gives 0, and
// the unit width is held between 1 and 10000.
void tst_VLNativeFile::ganttOptionReading_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("workDays");
    QTest::addColumn<QString>("periods");
    QTest::addColumn<int>("unitWidth");
    QTest::newRow("two work day flags") << "<WorkDay V=\"1;0\"/><StartTime V=\"28800\"/>"
                                        << "1;0;1;1;1;0;0" << "28800-43200" << 100;
    QTest::newRow("empty work day") << "<WorkDay V=\"\"/><StartTime V=\"28800\"/>"
                                    << "1;1;1;1;1;0;0" << "28800-43200" << 100;
    QTest::newRow("more finishes than starts") << "<StartTime V=\"28800\"/><FinishTime V=\"43200;61200\"/>"
                                               << "1;1;1;1;1;0;0" << "28800-43200" << 100;
    QTest::newRow("fewer finishes") << "<StartTime V=\"28800;46800\"/><FinishTime V=\"40000\"/>"
                                    << "1;1;1;1;1;0;0" << "28800-40000 46800-43200" << 100;
    QTest::newRow("no start times") << "<ProjectUnit V=\"2\"/>" << "1;1;1;1;1;0;0" << "" << 100;
    QTest::newRow("absurd seconds and width") << "<StartTime V=\"999999;x\"/><UnitWidth V=\"4000000000\"/>"
                                              << "1;1;1;1;1;0;0" << "86400-43200 0-43200" << 10000;
    QTest::newRow("zero width") << "<UnitWidth V=\"0\"/>" << "1;1;1;1;1;0;0" << "" << 1;
}

void tst_VLNativeFile::ganttOptionReading()
{
    QFETCH(QString, options);
    QFETCH(QString, workDays);
    QFETCH(QString, periods);
    QFETCH(int, unitWidth);
    const QString file = path(QStringLiteral("options.vlpx"));
    // The table rows share one file name, so the archive of the row before is removed first.
    QFile::remove(file);
    QVERIFY(writeZip(file, {{"document.xml", documentXml(options)}}));
    VLDocument doc;
    QVERIFY2(doc.loadFromFile(file), qPrintable(doc.errorString()));
    QStringList days;
    for (bool day : doc.workDays)
        days << QString::number(day ? 1 : 0);
    QCOMPARE(days.join(';'), workDays);
    QStringList spans;
    // qAsConst keeps the loop from detaching the list.
    for (const VLDayTime *period : qAsConst(doc.dayTimeList))
        spans << QStringLiteral("%1-%2").arg(period->startSecs).arg(period->finishSecs);
    QCOMPARE(spans.join(' '), periods);
    QCOMPARE(doc.unitWidth, unitWidth);
    QCOMPARE(doc.docGuid, QStringLiteral("{g}"));
}

void tst_VLNativeFile::absentElementsKeepValues()
{
    const QString file = path(QStringLiteral("partial.vlpx"));
    QVERIFY(writeZip(file, {{"document.xml", documentXml(QStringLiteral("<ProjectUnit V=\"2\"/><MajorUnit V=\"99\"/>"))}}));
    VLDocument doc;
    addTask(doc, QStringLiteral("Stays"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    // These values differ from a new document, and the file does not mention them. Loading must
    // leave them alone, as it must the task, since there is no TaskList in the file.
    doc.baselineCost = 12.5;
    doc.startDate = 777;
    doc.printConfig.zoom = 40;
    QVERIFY(doc.loadFromFile(file));
    QCOMPARE(doc.projectUnit, 2u);
    QCOMPARE(doc.majorUnit, 6u); // clamped to the last time unit
    QCOMPARE(doc.baselineCost, 12.5);
    QCOMPARE(doc.startDate, 777u);
    QCOMPARE(doc.printConfig.zoom, 40);
    QCOMPARE(doc.taskInfoList.size(), 1);
    // The heights are still fitted to the tasks that stayed: one task, one height.
    QCOMPARE(doc.rowColumnData->rowHeightList.size(), 1);
    // The row and column data must point to this document after the load, not to one used while
    // reading.
    QCOMPARE(doc.rowColumnData->document, &doc);
}

void tst_VLNativeFile::rowHeightsFitTasks()
{
    const QString tasks = QStringLiteral("<TaskList><Task ID=\"1\" Name=\"a\"/><Task ID=\"2\" Name=\"b\"/>"
                                         "<Task ID=\"3\" Name=\"c\"/></TaskList>");
    const QString shortList = path(QStringLiteral("short.vlpx"));
    QVERIFY(writeZip(shortList, {{"document.xml", documentXml(QString(), tasks
        + QStringLiteral("<RowColumn><RowHeightList RowHeight=\"40\"/></RowColumn>"))}}));
    const QString longList = path(QStringLiteral("long.vlpx"));
    QVERIFY(writeZip(longList, {{"document.xml", documentXml(QString(), tasks
        + QStringLiteral("<RowColumn><RowHeightList RowHeight=\"40;41;42;43;44\"/></RowColumn>"))}}));
    VLDocument doc;
    QVERIFY(doc.loadFromFile(shortList));
    // Three tasks and one stored height: the missing two are filled with 30.
    QCOMPARE(doc.rowColumnData->rowHeightList, (QList<double>{40, 30, 30}));
    // The same document is loaded again. Its tasks are replaced and not added to, and the two
    // heights beyond the third task are dropped.
    QVERIFY(doc.loadFromFile(longList));
    QCOMPARE(doc.rowColumnData->rowHeightList, (QList<double>{40, 41, 42}));
}

void tst_VLNativeFile::foreignTaskTagStillRead()
{
    const QString file = path(QStringLiteral("tags.vlpx"));
    // The children of TaskList are taken as tasks whatever their tag, so Job is read too. An
    // unknown element beside the list is skipped.
    QVERIFY(writeZip(file, {{"document.xml", documentXml(QString(),
        QStringLiteral("<TaskList><Task ID=\"1\" Name=\"a\"/><Job ID=\"2\" Name=\"b\"/></TaskList>"
                       "<Unknown/>"))}}));
    VLDocument doc;
    QVERIFY(doc.loadFromFile(file));
    QCOMPARE(doc.taskInfoList.size(), 2);
    QCOMPARE(doc.taskInfoList.at(1)->name, QStringLiteral("b"));
}

void tst_VLNativeFile::savedPathAndBackupName()
{
    VLDocument doc;
    doc.setFileName(QStringLiteral("Project1"));
    // Setting a file name also derives a backup name from it.
    QVERIFY(doc.backupName.startsWith(QStringLiteral("Project1_backup_")));
    const QString first = doc.backupName;
    doc.isModified = true;
    const QString file = path(QStringLiteral("My Plan.v2.vlpx"));
    QVERIFY(doc.save(file));
    // Only the last suffix is cut, so a dot inside the name stays.
    QCOMPARE(doc.fileName, QStringLiteral("My Plan.v2"));
    QCOMPARE(doc.fileSaveName(), QStringLiteral("My Plan.v2.vlpx"));
    QVERIFY(doc.backupName.startsWith(QStringLiteral("My Plan.v2_backup_")));
    // Saving under another name gives a new backup name, so later copies carry the name of the
    // saved file.
    QVERIFY(doc.backupName != first);
    QVERIFY(!doc.isModified);

    // A path in the second argument wins over the first. Other tests pass an empty one, and then
    // the first is used.
    doc.setFilePath(file, path(QStringLiteral("template.vlpx")));
    QCOMPARE(doc.filePath, path(QStringLiteral("template.vlpx")));
    QCOMPARE(doc.fileName, QStringLiteral("template"));
}

void tst_VLNativeFile::backupCopies()
{
    // Declared outside the block so that the file can be looked for after the document is gone.
    QString copy;
    {
        VLDocument doc;
        QVERIFY(!doc.saveBackup()); // no name yet
        doc.setFileName(QStringLiteral("Backed"));
        copy = doc.backupFilePath();
        QVERIFY(copy.startsWith(VLFilePathManager::configDir(QStringLiteral("autosave"))));
        // With nothing unsaved the call succeeds but writes no file.
        QVERIFY(doc.saveBackup());
        QVERIFY(!QFileInfo::exists(copy)); // nothing unsaved

        addTask(doc, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
        doc.isModified = true;
        QVERIFY(doc.saveBackup());
        QVERIFY(QFileInfo::exists(copy));
        // A backup is not a save: the document stays modified and gets no path.
        QVERIFY(doc.isModified);
        QVERIFY(doc.filePath.isEmpty());

        // A new name (save under a path) replaces the old copy.
        QVERIFY(doc.save(path(QStringLiteral("backed.vlpx"))));
        // The save has made the copy needless, so it is deleted with the old name.
        QVERIFY(!QFileInfo::exists(copy));
        doc.isModified = true;
        QVERIFY(doc.saveBackup());
        copy = doc.backupFilePath();
        QVERIFY(QFileInfo::exists(copy));
        VLDocument recovered;
        QVERIFY(recovered.loadFromFile(copy));
        QCOMPARE(recovered.taskInfoList.size(), 1);
    }
    // The destructor of the document removes its last copy.
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_VLNativeFile::backupNamesNeverCollide()
{
    QVector<VLDocument *> docs;
    QSet<QString> names;
    // The documents stay alive together and are created in quick succession, so a name that
    // depended on the time or the file name alone would repeat.
    for (int i = 0; i < 300; ++i) {
        docs.append(new VLDocument);
        docs.last()->setFileName(QStringLiteral("Same"));
        names.insert(docs.last()->backupName);
    }
    QCOMPARE(names.size(), 300);
    qDeleteAll(docs);
}

// A copy's name is the original name, _backup_, an id and perhaps a count. Suffixes are stripped
// from the end, and a copy of a copy loses several. The last one goes even with the short id cd34,
// while the inner one with 2020 stays as part of the name. Stripping also stops before the name
// would become empty, which is why _backup_0312a is left.
void tst_VLNativeFile::originalNameOfCopy_data()
{
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("original");
    QTest::newRow("one copy") << "plan_backup_0312a.vlpx" << "plan";
    QTest::newRow("counted on") << "plan_backup_0312a_2.vlpx" << "plan";
    QTest::newRow("of a file") << "plan_backup_3fa09c.vlpx" << "plan";
    QTest::newRow("chain of three") << "plan_backup_27076d_backup_270787_backup_270751.vlpx" << "plan";
    QTest::newRow("chain with counts") << "plan_backup_0312a_3_backup_0313ff_2.vlpx" << "plan";
    QTest::newRow("any first id") << "plan_backup_cd34.vlpx" << "plan";
    QTest::newRow("own name holds backup") << "db_backup_2020_backup_0312a.vlpx" << "db_backup_2020";
    QTest::newRow("own name is a suffix") << "_backup_0312a_backup_0312b.vlpx" << "_backup_0312a";
    QTest::newRow("no suffix") << "plan.vlpx" << "plan";
    QTest::newRow("dotted name") << "My Plan.v2_backup_3fa09c.vlpx" << "My Plan.v2";
}

void tst_VLNativeFile::originalNameOfCopy()
{
    QFETCH(QString, copy);
    QFETCH(QString, original);
    // Folder and file suffix are dropped too, so a full path can be passed.
    QCOMPARE(VLDocument::originalNameOfCopy(QStringLiteral("/autosave/") + copy), original);
}

// The copy a crash left of a file is never replaced by a later run's copy of the same file:
// only recovering it (which adopts its name) or deleting it takes it away.
void tst_VLNativeFile::copiesOfOneFileShareOneName()
{
    // The autosave folder may still hold copies from an earlier run, and the file counts below are
    // exact, so those copies are removed first.
    for (const QString &left : QDir(VLDocument::autosaveFolder()).entryList({QStringLiteral("shared_backup_*")}, QDir::Files))
        QFile::remove(VLDocument::autosaveFolder() + QLatin1Char('/') + left);
    const QString file = path(QStringLiteral("shared.vlpx"));
    QString copy;
    {
        // In a block of its own, so that this document is gone, along with its hold on a backup
        // name, before the next one opens the file.
        VLDocument source;
        addTask(source, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
        QVERIFY(source.save(file));
    }
    {
        VLDocument crashed;
        QVERIFY(crashed.loadFromFile(file));
        crashed.isModified = true;
        QVERIFY(crashed.saveBackup());
        copy = crashed.backupFilePath();
        QVERIFY(QFileInfo::exists(copy));
        crashed.ownsBackupCopy = false; // the process dies: nothing is removed
    }
    QVERIFY(QFileInfo::exists(copy));
    // The file opened again without recovering: its copies go elsewhere, the crash's copy stays
    // until it is recovered or deleted.
    VLDocument next;
    QVERIFY(next.loadFromFile(file));
    next.setFilePath(file, QString());
    QVERIFY(next.backupFilePath() != copy);
    next.isModified = true;
    QVERIFY(next.saveBackup());
    QVERIFY(QFileInfo::exists(copy));
    // One copy is left by the crash and the other was written by next.
    QCOMPARE(QDir(VLDocument::autosaveFolder()).entryList({QStringLiteral("shared_backup_*")}, QDir::Files).size(), 2);
    // Releasing the name deletes the copy written by next and must not touch the one of the crash.
    next.releaseBackupName();
    QCOMPARE(QDir(VLDocument::autosaveFolder()).entryList({QStringLiteral("shared_backup_*")}, QDir::Files),
             QStringList{QFileInfo(copy).fileName()});
    // Another file of the same name has copies of its own.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("elsewhere")));
    VLDocument other;
    // No file is written here: the path alone has to lead to another backup name.
    other.setFilePath(path(QStringLiteral("elsewhere/shared.vlpx")), QString());
    QVERIFY(other.backupFilePath() != copy);
}

void tst_VLNativeFile::recoveredDocumentReplacesItsCopy()
{
    // The fixed name follows the pattern of real copies, so the original name can be derived from
    // it and the folder searched for it.
    const QString copy = VLDocument::autosaveFolder() + QStringLiteral("/plan_backup_0312a.vlpx");
    {
        VLDocument crashed;
        addTask(crashed, QStringLiteral("T"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
        QVERIFY(crashed.saveTo(copy, true, false));
    }
    VLDocument recovered;
    QVERIFY(recovered.loadFromFile(copy));
    // Loading has set the path to the copy. It is cleared so that the copy does not pass for the
    // user's own file.
    recovered.filePath.clear();
    // Adopting comes before setFileName, which would otherwise derive a fresh backup name.
    // Afterwards the backup path is still that of the copy.
    QVERIFY(recovered.adoptBackupCopy(copy));
    recovered.setFileName(VLDocument::originalNameOfCopy(copy));
    QCOMPARE(recovered.fileName, QStringLiteral("plan"));
    QCOMPARE(recovered.backupFilePath(), copy);
    // A second document cannot take the same copy.
    VLDocument twice;
    QVERIFY(!twice.adoptBackupCopy(copy));
    recovered.isModified = true;
    addTask(recovered, QStringLiteral("U"), QDateTime(QDate(2024, 6, 4), QTime(0, 0)), 1);
    QVERIFY(recovered.saveBackup());
    // The second backup went over the adopted copy, so no further file appeared.
    QCOMPARE(QDir(VLDocument::autosaveFolder()).entryList({QStringLiteral("plan_backup_*")}, QDir::Files),
             QStringList{QStringLiteral("plan_backup_0312a.vlpx")});
    VLDocument check;
    QVERIFY(check.loadFromFile(copy));
    // Two tasks show that the file holds the new state and not the one of the crash.
    QCOMPARE(check.taskInfoList.size(), 2);
    // Saved as a file: the copy goes.
    QVERIFY(recovered.save(path(QStringLiteral("plan.vlpx"))));
    QVERIFY(!QFileInfo::exists(copy));
}

void tst_VLNativeFile::loadStructureChecksParts()
{
    const QString withPage = path(QStringLiteral("structure.vlpx"));
    VLDocument source;
    buildFullProject(source);
    QVERIFY(source.save(withPage));
    VLDocument scratch;
    QVERIFY(scratch.loadStructure(withPage));
    QCOMPARE(scratch.taskInfoList.size(), 4);

    const QString noPage = path(QStringLiteral("nopage.vlpx"));
    // loadFromFile accepts an archive like this, while loadStructure also needs the page parts.
    QVERIFY(writeZip(noPage, {{"document.xml", documentXml(QString())}}));
    VLDocument other;
    QVERIFY(!other.loadStructure(noPage));
    // This file does not exist and has another suffix, so it has to be refused in either case.
    QVERIFY(!other.loadStructure(path(QStringLiteral("plan.xml"))));
}

void tst_VLNativeFile::generatedPlanRoundTrip()
{
    VLDocument doc;
    PlanGenerator::build(doc, 1000);
    // 1000 tasks make 50 groups of 20, so the links come to 50 * 24 - 5 = 1195.
    int links = 0;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        links += task->dependIds.size();
    QCOMPARE(doc.taskInfoList.size(), 1000);
    // 24 per group of 20, less the link into each of the five lanes of ten phases.
    QCOMPARE(links, 1195);
    const QString file = path(QStringLiteral("generated.vlpx"));
    QVERIFY(doc.save(file));
    VLDocument reread;
    QVERIFY(reread.loadFromFile(file));
    QCOMPARE(reread.taskInfoList.size(), 1000);
    // Position 21 is id 22, the first task below the summary of the second group. It waits for id
    // 20, the last task of the first group.
    QCOMPARE(reread.getTaskInfoAt(21)->dependOnIds, QList<unsigned int>{20});
    // A group is one summary with 19 children, which makes 20.
    QCOMPARE(reread.getTaskInfoAt(0)->childIds.size(), 19);
    // The last task ends a long chain of links, so an error in the dates on the way would show
    // here.
    QCOMPARE(reread.getTaskInfoAt(999)->finish, doc.getTaskInfoAt(999)->finish);
    const QString again = path(QStringLiteral("generated-again.vlpx"));
    QVERIFY(reread.save(again));
    QCOMPARE(zipEntry(again, QStringLiteral("document.xml")), zipEntry(file, QStringLiteral("document.xml")));
}

// The reader's place in the document part, in thousandths: from 0 before the archive is
// unpacked, growing every 2,000 tasks, to 1000 once the part is read.
void tst_VLNativeFile::readTellsHowFarItIs()
{
    const QString file = path(QStringLiteral("progress.vlpx"));
    {
        VLDocument doc;
        PlanGenerator::build(doc, 9000);
        QVERIFY(doc.save(file));
    }
    VLDocument reread;
    QList<int> told;
    // The callback is told the progress and answers whether to go on. It writes into a local list,
    // which therefore has to outlive the load.
    reread.readProgress = [&told](int permille) {
        told.append(permille);
        return true;
    };
    QVERIFY2(reread.loadFromFile(file), qPrintable(reread.errorString()));
    QCOMPARE(reread.taskInfoList.size(), 9000);
    // Reports after tasks 2,000, 4,000, 6,000 and 8,000 between the first and the last.
    QCOMPARE(told.size(), 6);
    QCOMPARE(told.first(), 0);
    QCOMPARE(told.last(), 1000);
    // The values must grow strictly: a repeated one fails too.
    for (int i = 1; i < told.size(); ++i)
        QVERIFY2(told.at(i) > told.at(i - 1), qPrintable(QStringLiteral("%1 after %2").arg(told.at(i)).arg(told.at(i - 1))));
    // By task count the second report would be near 2,000 / 9,000, or 222, and the fifth near 889.
    // The limits are wide because the place is measured in the document part and not in tasks.
    QVERIFY(told.at(1) > 100 && told.at(4) < 950);
}

// The number says how many reports are answered with yes before the refusal. Of the six reports
// for 9,000 tasks, 0 refuses the first, 2 the one after 4,000 tasks and 5 the last.
void tst_VLNativeFile::cancelledReadChangesNothing_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::newRow("before the archive is unpacked") << 0;
    QTest::newRow("among the tasks") << 2;
    QTest::newRow("once the part is read") << 5;
}

// Cancelled at any report, the read fails with its message and leaves the document as it was.
void tst_VLNativeFile::cancelledReadChangesNothing()
{
    QFETCH(int, cancelAt);
    const QString file = path(QStringLiteral("cancelled.vlpx"));
    // Building and saving the plan takes time, so the table rows share one file.
    if (!QFileInfo::exists(file)) {
        VLDocument doc;
        PlanGenerator::build(doc, 9000);
        QVERIFY(doc.save(file));
    }
    VLDocument doc;
    addTask(doc, QStringLiteral("Mine"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    // A full picture of the document, so a change outside the fields checked one by one is noticed
    // as well.
    const QString before = documentState(doc);
    int reports = 0;
    // The counter is compared before it is raised: with cancelAt 2, calls 0 and 1 go on and the
    // third stops. It then stands at 3, which also shows that no further report follows a refusal.
    doc.readProgress = [&reports, cancelAt](int) { return reports++ < cancelAt; };
    QVERIFY(!doc.loadFromFile(file));
    QCOMPARE(reports, cancelAt + 1);
    QCOMPARE(doc.errorString(), QStringLiteral("Cannot open \"%1\": the reading was cancelled.").arg(file));
    // The callback refers to a local variable, so it is dropped once the read is over.
    doc.readProgress = nullptr;
    QCOMPARE(documentState(doc), before);
    QCOMPARE(doc.taskInfoList.size(), 1);
    QVERIFY(doc.filePath.isEmpty());
}

// One chain of all groups passed February 2106 at about 9,000 tasks: the dates wrapped to 1970
// and the late dates of the plan came out in 1970 and 2106.
void tst_VLNativeFile::generatedPlanStaysInRange()
{
    VLDocument doc;
    PlanGenerator::build(doc, 12000);
    // Links hold ids, so the tasks are indexed by id to reach a successor directly instead of
    // searching the list for each link.
    QHash<unsigned int, const VLTaskInfo *> byId;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        byId.insert(task->id, task);
    const unsigned int first = localSecs(2024, 1, 1);
    // Well before 2106, where unsigned 32-bit seconds run out, so the test fails before dates
    // begin to wrap.
    const unsigned int limit = localSecs(2100, 1, 1);
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        // A finish that wrapped would fall below its start, so the middle comparison catches it.
        QVERIFY2(task->start >= first && task->start < task->finish && task->finish < limit,
                 qPrintable(QString::number(task->id)));
        for (unsigned int succ : task->dependIds)
            QVERIFY(byId.value(succ)->start >= task->finish);
    }
    // Works out the late dates that the loop below compares with the scheduled ones.
    doc.updateAllTaskEarlyLate();
    const unsigned int projectFinish = doc.getMaxFinishSecs();
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        if (task->isParent())
            continue;
        const QString id = QString::number(task->id);
        // A late date may equal the planned one, when there is no slack, but may not lie before
        // it, nor after the end of the project.
        QVERIFY2(task->lateStart >= task->start && task->lateFinish >= task->finish, qPrintable(id));
        QVERIFY2(task->lateStart < task->lateFinish && task->lateFinish <= projectFinish, qPrintable(id));
    }
}

// A generated plan is saved with its late dates and critical flags, as the program saves a plan.
void tst_VLNativeFile::generatedPlanCarriesLateDates()
{
    VLDocument generated;
    PlanGenerator::build(generated, 3000);
    const QString file = path(QStringLiteral("generated-late.vlpx"));
    QVERIFY(generated.save(file));
    // Read into a fresh document and not recalculated by the test, so dates missing from the file
    // would show.
    VLDocument doc;
    QVERIFY(doc.loadFromFile(file));
    const unsigned int projectFinish = doc.getMaxFinishSecs();
    int critical = 0;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        const QString id = QString::number(task->id);
        QVERIFY2(task->lateFinish >= task->finish && task->lateStart >= task->start, qPrintable(id));
        QVERIFY2(!task->lateSlack.isEmpty() && !task->earlySlack.isEmpty(), qPrintable(id));
        // A task that ends with the project cannot move without delaying it, so it has to be
        // critical.
        if (task->finish == projectFinish)
            QVERIFY2(task->criticalPath, qPrintable(id));
        critical += task->criticalPath ? 1 : 0;
    }
    // The chain of phases that ends last is critical from its first task on.
    QVERIFY(critical >= 20);
    QVERIFY(critical < doc.taskInfoList.size());
}

// The slots defined further down belong to the same class; this line needs its declaration, not
// their bodies.
QTEST_MAIN(tst_VLNativeFile)
namespace {
// Sets the process's zone for the scope and puts the old one back after it.
class ZoneScope
{
public:
    // The old zone is stored before the new one is set. The zone belongs to the whole process, so
    // scopes have to end in reverse order, and code on other threads would see the change as well.
    explicit ZoneScope(const QByteArray &zone) : m_old(qgetenv("TZ")) { set(zone); }
    ~ZoneScope() { set(m_old); }
    static void set(const QByteArray &zone)
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has read, so it has to be told to read the variable
        // again after the change.
        tzset();
    }

private:
    QByteArray m_old;
};

// Turns a document into lines of text, so two plans can be compared without naming their fields
// and a difference can be pinned to one line.
QStringList dumpLines(VLDocument &doc)
{
    QString text;
    QTextStream out(&text);
    PlanDump::write(doc, out);
    // The stream buffers its output, so without this the string could still be incomplete when it
    // is split.
    out.flush();
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Gives the calendar dates as texts such as 2024-03-29/2024-04-01, which are compared separately
// from the dump.
QStringList exceptionDates(const VLDocument &doc)
{
    QStringList dates;
    for (const VLCalendar *calendar : doc.calendarList)
        dates << calendar->startDate.toString(Qt::ISODate) + QLatin1Char('/') + calendar->finishDate.toString(Qt::ISODate);
    return dates;
}
} // namespace

void tst_VLNativeFile::planReadsSameInEveryZone_data()
{
    QTest::addColumn<QByteArray>("writer");
    QTest::addColumn<QByteArray>("reader");
    const QList<QByteArray> writers{"Europe/Berlin", "UTC"};
    const QList<QByteArray> readers{"UTC", "Europe/Berlin", "America/New_York", "Asia/Tokyo"};
    // Two writers and four readers give eight rows. They include pairs of equal zones, where no
    // shift is involved.
    for (const QByteArray &writer : writers) {
        for (const QByteArray &reader : readers)
            QTest::newRow((writer + " to " + reader).constData()) << writer << reader;
    }
}

// A plan shows the writer's dates, durations and work on a machine in any zone, and saved there
// again it still reads the same at home.
void tst_VLNativeFile::planReadsSameInEveryZone()
{
    QFETCH(QByteArray, writer);
    QFETCH(QByteArray, reader);
    const QString file = path(QStringLiteral("zones.vlpx"));
    const QString back = path(QStringLiteral("zones-back.vlpx"));
    QStringList written;
    QStringList writtenDays;
    {
        // Declared before the document, so the document is created and destroyed within the zone.
        // The end of the block restores the old zone before the reader starts.
        const ZoneScope zone(writer);
        VLDocument doc;
        // Through both changes of the Berlin offset.
        PlanGenerator::build(doc, 400);
        auto *holiday = new VLCalendar;
        // The holiday spans 31 March 2024, when Berlin moves to summer time. A date stored as a
        // moment in time could slip by a day here.
        holiday->startDate = QDate(2024, 3, 29);
        holiday->finishDate = QDate(2024, 4, 1);
        holiday->isException = true;
        holiday->isWork = false;
        doc.calendarList.append(holiday);
        // The exception was added to the list directly, so the document is told before the dump is
        // taken.
        doc.calendarsChanged();
        // Taken in the writer's zone and kept as text, so later changes of zone cannot affect it.
        written = dumpLines(doc);
        writtenDays = exceptionDates(doc);
        QVERIFY(doc.save(file));
    }
    {
        const ZoneScope zone(reader);
        VLDocument doc;
        QVERIFY(doc.loadFromFile(file));
        const QStringList read = dumpLines(doc);
        // Checked first, so that the loop below stays within both lists.
        QCOMPARE(read.size(), written.size());
        for (int i = 0; i < read.size(); ++i)
            QCOMPARE(read.at(i), written.at(i));
        QCOMPARE(exceptionDates(doc), writtenDays);
        // Saved again in the reader's zone, so the way back tests writing there as well as
        // reading.
        QVERIFY(doc.save(back));
    }
    // Back in the first zone: the file that went through the reader must give the lines written at
    // the start.
    const ZoneScope zone(writer);
    VLDocument doc;
    QVERIFY(doc.loadFromFile(back));
    QCOMPARE(dumpLines(doc), written);
}

// A file without the zone-free mark holds local Unix seconds, as files always did.
void tst_VLNativeFile::earlierFileReadsAsBefore()
{
    const QString file = path(QStringLiteral("earlier.vlpx"));
    // Local midnight as plain Unix seconds, the form such a file holds. The finish is 86400
    // seconds later, which is one day.
    const unsigned int start = unsigned(QDateTime(QDate(2024, 1, 2), QTime(0, 0)).toSecsSinceEpoch());
    const QString task = QStringLiteral("<TaskList><Task ID=\"1\" Name=\"A\" Start=\"%1\" Finish=\"%2\"/></TaskList>")
                             .arg(start)
                             .arg(start + 86400);
    QVERIFY(writeZip(file, {{QStringLiteral("document.xml"), documentXml(QString(), task)}}));
    VLDocument doc;
    QVERIFY(doc.loadFromFile(file));
    QCOMPARE(doc.taskInfoList.size(), 1);
    // The stored numbers are taken over as they are, without a shift by the zone offset.
    QCOMPARE(doc.getTaskInfoAt(0)->start, start);
    QCOMPARE(doc.getTaskInfoAt(0)->finish, start + 86400);
}

#include "tst_vlnativefile.moc"
