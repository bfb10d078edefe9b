/*
 * Checks the export of a plan to .xls and .xlsx workbooks, from the text of single cells up to
 * whole files that other programs open. Small plans are built in memory, turned into rows by
 * ExcelCellText under an ExcelExportLayout, written by XlsExport or XlsxExport, and then inspected
 * as XML parts, through the BasicExcel reader, through Python readers or by importing them into a
 * second document. The expected texts are literals tied to the tasks, dates and resources of the
 * plan builders, so a change in a builder must be carried into them. The import engines and the
 * layout test work with the static lists of ExcelTitles, which these tests clear when done so that
 * one test does not feed the next.
 */
#include "basicexcel.h"
#include "plandump.h"
#include "plangenerator.h"
#include "excelcelltext.h"
#include "excelexportlayout.h"
#include "exceltitles.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "dataformat.h"
#include "xlsdataengine.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"
#include "xlsxdatabase.h"
#include "xlsxexport.h"
#include "xlsxsharedstrings.h"
#include "xlsxworksheetpart.h"

#include <QDomDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using TestSupport::addTask;

namespace {
// Midnight of a Monday. Task dates are held at day boundaries while cells show working hours, so a
// task that starts here reads "01/01/2024 08:00" in taskCells_data.
const QDateTime kMonday(QDate(2024, 1, 1), QTime(0, 0));

// Appends a new Resource to the task's list and hands back the pointer, so the caller can set
// further fields such as units. resourceNames is replaced at each call: after Ann and then Crane
// it holds "Crane", while resourceList holds both.
Resource *assign(VLTaskInfo *task, const QString &name, unsigned int workSecs, int type = 0)
{
    auto *r = new Resource;
    r->name = name;
    r->workSecs = workSecs;
    r->type = type;
    task->resourceList.append(r);
    task->resourceNames = name;
    return r;
}

// Summary 1 with leaves 2 and 3, a collapsed summary 4 hiding 5, then leaf 6.
void buildPlan(VLDocument &doc)
{
    // The order of these calls fixes both list positions and IDs: Build is at position 0 with ID
    // 1, Hand over at position 5 with ID 6. The tests address tasks by those positions and expect
    // those IDs, so a task inserted here shifts their expected values.
    VLTaskInfo *top = addTask(doc, "Build", kMonday, 3);
    VLTaskInfo *a = addTask(doc, "Dig", kMonday, 1, top->id);
    VLTaskInfo *b = addTask(doc, "Pour", kMonday.addDays(1), 2, top->id);
    VLTaskInfo *hiddenTop = addTask(doc, "Paperwork", kMonday, 1);
    VLTaskInfo *hidden = addTask(doc, "File forms", kMonday, 1, hiddenTop->id);
    VLTaskInfo *last = addTask(doc, "Hand over", kMonday.addDays(4), 1);
    // These two links supply the successor cells of taskCells_data: Dig gives "3" for Pour, and
    // File forms gives "6" for Hand over although its summary is collapsed.
    TestSupport::link(doc, a->id, b->id);
    TestSupport::link(doc, hidden->id, last->id);
    TestSupport::collapse(doc, hiddenTop->id);
    // Work is stored on a scale where 86400 seconds stand for one 8-hour day: 81000 / 86400 * 8 =
    // 7.5. The half hour is deliberate input for assignmentRows, where the .xls form shows "8 h"
    // and the .xlsx form "7.5 h".
    assign(a, "Ann", 81000);       // 7.5 hours of an 8-hour day
    assign(b, "Ann", 86400);
    // Type 1 makes this a material assignment: it carries no work seconds, and its amount is in
    // units, which is why the work column later shows "2" and not hours.
    assign(b, "Crane", 0, 1)->units = 2.0;
    a->priority = 3;
    b->criticalPath = true;
    auto *info = new ResourceInfo;
    // The resource is tied to the assignments by its name. Its ID 7 differs from its place in the
    // list, so resourceRows can tell that the ID column shows the stored ID and not a position.
    info->name = "Ann";
    info->id = 7;
    info->cost = 40;
    doc.resourceInfoData->resourceInfoList.append(info);
}

// Three outline levels, progress, links, and milestones at the start and at the end of a day.
void buildOutlinePlan(VLDocument &doc)
{
    // The second Monday, 8 January. The 12 days of Project run from 1 January to midnight at the
    // start of Saturday 13 January, which is the end of the five days of Walls counted from here.
    const QDateTime week2 = kMonday.addDays(7);
    // Calendar days on the day scale: Monday to the Saturday midnight after the second week.
    VLTaskInfo *project = addTask(doc, "Project", kMonday, 12);
    VLTaskInfo *design = addTask(doc, "Design", kMonday, 5, project->id);
    VLTaskInfo *sketch = addTask(doc, "Sketch", kMonday, 3, design->id);
    VLTaskInfo *review = addTask(doc, "Review", kMonday.addDays(3), 2, design->id);
    // The end of Friday's work, as a milestone read at 17:00 holds it.
    VLTaskInfo *approved = addTask(doc, "Design approved", kMonday, 0, design->id);
    // Five days after Monday is midnight at the start of Saturday; one second less is Friday
    // 23:59:59. That keeps the milestone on Friday, whereas Kick-off sits exactly on a midnight
    // and so belongs to the start of its Monday. The two cover both ends of a day.
    approved->start = approved->finish = unsigned(kMonday.addDays(5).toSecsSinceEpoch()) - 1;
    VLTaskInfo *build = addTask(doc, "Build", week2, 5, project->id);
    VLTaskInfo *kickoff = addTask(doc, "Kick-off", week2, 0, build->id);
    VLTaskInfo *walls = addTask(doc, "Walls", week2, 5, build->id);
    VLTaskInfo *handover = addTask(doc, "Hand over", week2.addDays(7), 0);
    sketch->percent = 1.0;
    review->percent = 0.5;
    walls->percent = 0.25;
    TestSupport::link(doc, sketch->id, review->id);
    TestSupport::link(doc, review->id, approved->id);
    TestSupport::link(doc, approved->id, kickoff->id);
    TestSupport::link(doc, kickoff->id, walls->id);
    TestSupport::link(doc, walls->id, handover->id);
    // Copies the dates into the late dates, which leaves no slack on the tasks. It has to come
    // after the dates of the Friday milestone are overwritten above, or its late dates would not
    // follow them.
    for (VLTaskInfo *t : doc.taskInfoList)
        t->lateStart = t->start, t->lateFinish = t->finish;
}

// Renders a plan as text, so that roundTripDump can compare two documents line by line without
// naming their fields one at a time.
QString dumpOf(VLDocument &doc)
{
    QString text;
    QTextStream out(&text);
    PlanDump::write(doc, out);
    out.flush();
    return text;
}

// The system's tools first: the Debian packages of the readers go with the system python.
bool findTool(const QString &name, QString &path)
{
    // A Python found first on the PATH, such as one in a virtual environment, may lack openpyxl or
    // xlrd, so /usr/bin is searched on its own before the PATH is tried.
    path = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin")});
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name);
    return !path.isEmpty();
}

// Runs a tool to its end, waiting up to two minutes, and returns what it printed. A crash is
// reported as exit code -1, so callers need to compare with 0 only.
QString runTool(const QString &program, const QStringList &args, int *exitCode)
{
    QProcess process;
    // Error messages go to standard error; merging it into the output lets the callers put them
    // into the text of a failed check. It also means that a stray message adds lines to the output
    // the tests split and count.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    process.waitForFinished(120000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// Gives an empty document when the file cannot be opened or parsed, so a missing part shows up
// later as missing elements. Namespace processing is off, hence elements and attributes are looked
// up by their prefixed names, such as "dcterms:created", "r:id" and "xml:space".
QDomDocument loadPart(const QString &path)
{
    QDomDocument doc;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        doc.setContent(&file, false);
    return doc;
}
} // namespace

// QtTest runs the private slots in the order declared here, with initTestCase before the others. A
// slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending, which then runs once per row.
class tst_ExcelExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void taskCells_data();
    void taskCells();
    void outlineOrderAndHiddenTasks();
    void assignmentRows();
    void resourceRows();
    void escapedText_data();
    void escapedText();
    void sheetNames_data();
    void sheetNames();
    void columnNames();
    void packageParts();
    void sharedStringsAndPreserve();
    void readersOpenXlsx();
    void xlsWorkbook();
    void xlsCellsAsWritten();
    void failuresReturnFalse();
    void layoutFromTitleLists();
    void summaryAssignmentsSumTheirTasks();
    void roundTrip_data();
    void roundTrip();
    void milestoneAtDayStartKeepsSummaryFinish_data();
    void milestoneAtDayStartKeepsSummaryFinish();
    void roundTripDump_data();
    void roundTripDump();

private:
    QString exportXlsx(VLDocument &doc, const QString &folderName);
    // One temporary folder shared by the tests and removed with the object. Since files stay in it
    // between tests, each test needs file and folder names of its own.
    QTemporaryDir m_dir;
};

void tst_ExcelExport::initTestCase()
{
    // Library and format setup have to be in place before cells are made. When a check fails in
    // initTestCase, QtTest skips the remaining test functions, so none of them runs without a
    // usable folder.
    TestSupport::initLibrary();
    DataFormat::init();
    QVERIFY(m_dir.isValid());
}

void tst_ExcelExport::taskCells_data()
{
    // The row is a zero-based position in the plan of buildPlan, while IDs and successors in the
    // cells count from 1: row 1 is Dig, whose ID cell reads "2". The key picks the column, and the
    // last two columns are the expected texts for the two file formats.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("xls");
    QTest::addColumn<QString>("xlsx");
    QTest::newRow("id") << 1 << int(RowColumnData::ColId) << "2" << "2";
    QTest::newRow("priority 0") << 0 << int(RowColumnData::ColPriority) << "None" << "None";
    QTest::newRow("priority 3 as a number") << 1 << int(RowColumnData::ColPriority) << "3" << "3";
    // Row 5 is Hand over, which has no resources. Its cost and work cells stay empty, which
    // differs from a zero such as the "0%" of the progress column.
    QTest::newRow("leaf without assignment: no cost") << 5 << int(RowColumnData::ColCost) << "" << "";
    QTest::newRow("leaf without assignment: no work") << 5 << int(RowColumnData::ColWork) << "" << "";
    QTest::newRow("critical") << 2 << int(RowColumnData::ColCriticalPath) << "Yes" << "Yes";
    QTest::newRow("not critical") << 1 << int(RowColumnData::ColCriticalPath) << "" << "";
    QTest::newRow("no baseline") << 1 << int(RowColumnData::ColBaselineStart) << "" << "";
    QTest::newRow("level") << 2 << int(RowColumnData::ColOutlineLevel) << "2" << "2";
    QTest::newRow("successor by position") << 1 << int(RowColumnData::ColSuccessors) << "3" << "3";
    // Row 4 is File forms, inside the collapsed Paperwork. Collapsing must neither drop a task nor
    // change the numbering, so it keeps ID 5 and still points to task 6.
    QTest::newRow("hidden task's successor") << 4 << int(RowColumnData::ColSuccessors) << "6" << "6";
    QTest::newRow("hidden task's ID is its position") << 4 << int(RowColumnData::ColId) << "5" << "5";
    QTest::newRow("start") << 1 << int(RowColumnData::ColStart) << "01/01/2024 08:00" << "01/01/2024 08:00";
    QTest::newRow("progress") << 1 << int(RowColumnData::ColProgress) << "0%" << "0%";
    // The layout uses key -1 for a title that matches no field, so such a column has to give an
    // empty text.
    QTest::newRow("unknown column") << 1 << -1 << "" << "";
}

void tst_ExcelExport::taskCells()
{
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, xls);
    QFETCH(QString, xlsx);
    VLDocument doc;
    buildPlan(doc);
    VLTaskInfo *task = doc.getTaskInfoAt(row);
    // Asking for one key gives a row of one cell, so the column under test is isolated from the
    // layout. The same task is then read in both forms.
    QCOMPARE(ExcelCellText(&doc, ExcelCellText::XlsForm).taskRow(task, {key}).value(0), xls);
    QCOMPARE(ExcelCellText(&doc, ExcelCellText::XlsxForm).taskRow(task, {key}).value(0), xlsx);
}

void tst_ExcelExport::outlineOrderAndHiddenTasks()
{
    VLDocument doc;
    buildPlan(doc);
    // A child listed before its summary in the task list still follows its summary.
    doc.taskInfoList.move(5, 0);
    // The first move gives Hand over, Build, Dig, Pour, Paperwork, File forms; this one sends
    // Build to the end, behind its children Dig and Pour. The expected order keeps the top tasks
    // as they now stand in the list, Hand over, Paperwork, Build, and puts the children right
    // after their summary.
    doc.taskInfoList.move(1, 5);
    QStringList names;
    const ExcelCellText cells(&doc, ExcelCellText::XlsxForm);
    for (VLTaskInfo *task : cells.tasksInOutlineOrder())
        names.append(task->name);
    QCOMPARE(names, (QStringList{"Hand over", "Paperwork", "File forms", "Build", "Dig", "Pour"}));

    // 1,234 in the .xls form, plain digits in the .xlsx one.
    VLDocument big;
    // The last of 1234 tasks has the ID 1234, the kind of number where a thousands separator
    // shows. Key 0 is the ID column.
    for (int i = 0; i < 1234; ++i)
        addTask(big, QStringLiteral("T%1").arg(i), kMonday, 1);
    VLTaskInfo *last = big.taskInfoList.last();
    QCOMPARE(ExcelCellText(&big, ExcelCellText::XlsForm).taskRow(last, {0}).value(0), QStringLiteral("1,234"));
    QCOMPARE(ExcelCellText(&big, ExcelCellText::XlsxForm).taskRow(last, {0}).value(0), QStringLiteral("1234"));
}

void tst_ExcelExport::assignmentRows()
{
    VLDocument doc;
    buildPlan(doc);
    const ExcelCellText xls(&doc, ExcelCellText::XlsForm);
    const ExcelCellText xlsx(&doc, ExcelCellText::XlsxForm);
    const QList<ExcelCellText::AssignRow> rows = xlsx.assignRows();
    // The summary lists each resource below it once, then the leaves their own.
    QStringList pairs;
    // File forms has no resources, so neither it nor its summary Paperwork appears. Build has no
    // assignment of its own, yet gets a row for Ann and one for Crane; Ann is listed once there
    // although she works on both Dig and Pour.
    for (const ExcelCellText::AssignRow &row : rows)
        pairs.append(row.task->name + QLatin1Char('/') + row.assignment->name);
    QCOMPARE(pairs, (QStringList{"Build/Ann", "Build/Crane", "Dig/Ann", "Pour/Ann", "Pour/Crane"}));
    const QList<int> keys{0, 1, 2, 3, 4, 5};
    // Row 2 is Dig/Ann with 7.5 hours, rounded to whole hours in the .xls form and kept to a
    // decimal in the .xlsx one. Key 5 has no field behind it and gives an empty cell.
    QCOMPARE(xls.assignRow(rows.at(2), keys), (QStringList{"Dig", "Ann", "0%", "8 h", "100%", ""}));
    QCOMPARE(xlsx.assignRow(rows.at(2), keys), (QStringList{"Dig", "Ann", "0%", "7.5 h", "100%", ""}));
    // A material assignment shows its units in both columns.
    QCOMPARE(xlsx.assignRow(rows.at(4), keys).mid(3, 2), (QStringList{"2", "2"}));
}

void tst_ExcelExport::resourceRows()
{
    VLDocument doc;
    buildPlan(doc);
    const ResourceInfo *info = doc.resourceInfoData->resourceInfoList.first();
    // Keys index the fields of a resource, not the columns of a sheet, so the list may skip some.
    // Only the rate of $40 was set in buildPlan; the other amounts show as zero, and key 10 has no
    // text for this resource.
    const QList<int> keys{0, 1, 2, 3, 4, 5, 6, 10};
    QCOMPARE(ExcelCellText(&doc, ExcelCellText::XlsxForm).resourceRow(info, keys),
             (QStringList{"7", "Ann", "100%", "Work", "$40/h", "$0/h", "$0", ""}));
}

void tst_ExcelExport::escapedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Dig <deep> & wide" << "Dig <deep> & wide";
    // XML 1.0 cannot hold most control characters, even as references, so the .xlsx format writes
    // them as _x, four hexadecimal digits and a closing underscore.
    QTest::newRow("control character") << QString::fromUtf8("a\x01z") << "a_x0001_z";
    QTest::newRow("vertical tab") << QString::fromUtf8("a\x0bz") << "a_x000B_z";
    // An XML parser turns a carriage return with line feed into a plain line feed, so the carriage
    // return is escaped to survive. Tab and line feed come through unchanged and need no escape.
    QTest::newRow("carriage return") << "a\r\nz" << "a_x000D_\nz";
    QTest::newRow("tab and line feed stay") << "a\tb\nc" << "a\tb\nc";
    // A text that already looks like an escape would be decoded to "A" by the reader. Escaping its
    // first underscore as _x005F_ keeps it literal. The next row has a G among the digits, so it
    // cannot be mistaken for an escape and stays as it is.
    QTest::newRow("literal escape") << "_x0041_" << "_x005F_x0041_";
    QTest::newRow("not an escape") << "_x00G1_" << "_x00G1_";
    // Half of a surrogate pair is no character and has no valid UTF-8 form, so it is left out; a
    // complete pair, as in the next row, is kept.
    QTest::newRow("lone surrogate dropped") << (QString("a") + QChar(0xD800) + "z") << "az";
    QTest::newRow("pair kept") << QString::fromUtf8("\xF0\x9F\x98\x80") << QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("chinese") << QString::fromUtf8("挖地基") << QString::fromUtf8("挖地基");
}

void tst_ExcelExport::escapedText()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(XlsxSharedStrings::escapedText(text), escaped);
}

void tst_ExcelExport::sheetNames_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("kept") << QStringList{"Task", "Resource", "Assignments"} << QStringList{"Task", "Resource", "Assignments"};
    // The seven characters that Excel refuses in sheet names become underscores one for one, so
    // the length of the name does not change.
    QTest::newRow("forbidden characters") << QStringList{"a:b/c\\d?e*f[g]h", "x", "y"}
                                          << QStringList{"a_b_c_d_e_f_g_h", "x", "y"};
    QTest::newRow("too long") << QStringList{QString(40, 'n'), "x", "y"} << QStringList{QString(31, 'n'), "x", "y"};
    // Excel treats sheet names that differ only in case as equal. The later name keeps its own
    // spelling and gets a number in brackets.
    QTest::newRow("duplicates ignore case") << QStringList{"Tasks", "tasks", "TASKS"}
                                            << QStringList{"Tasks", "tasks (2)", "TASKS (3)"};
    // A name that is empty or blank falls back to "Sheet" with its place in the workbook, so the
    // third one is Sheet3 and not Sheet2. Quotes around a name are removed.
    QTest::newRow("empty and quotes") << QStringList{"", "'quoted'", "  "} << QStringList{"Sheet1", "quoted", "Sheet3"};
    // The limit is 31 characters. The 35 letters are first cut to 31, which then equals the first
    // name; the suffix " (2)" takes 4 more, so the name is cut to 27 letters to end at 31 again.
    QTest::newRow("long duplicate stays short") << QStringList{QString(31, 'n'), QString(35, 'n'), "y"}
                                                << QStringList{QString(31, 'n'), QString(27, 'n') + " (2)", "y"};
}

void tst_ExcelExport::sheetNames()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);
    QCOMPARE(ExcelExportLayout::sanitizedSheetNames(names), expected);
}

void tst_ExcelExport::columnNames()
{
    // Columns count from 1, and the letters have no zero, so the steps fall after 26 and after 26
    // * 26 + 26 = 702. The values on both sides of each step catch a count that is off by one.
    QCOMPARE(XlsxWorksheetPart::columnName(1), QStringLiteral("A"));
    QCOMPARE(XlsxWorksheetPart::columnName(26), QStringLiteral("Z"));
    QCOMPARE(XlsxWorksheetPart::columnName(27), QStringLiteral("AA"));
    QCOMPARE(XlsxWorksheetPart::columnName(702), QStringLiteral("ZZ"));
    QCOMPARE(XlsxWorksheetPart::columnName(703), QStringLiteral("AAA"));
}

// Writes the package as loose files in a folder, where the parts can be read without unzipping,
// and returns the path with a closing slash for direct joining. QVERIFY cannot be used in a
// function that returns a value, so a failure is logged here and shows in the caller as parts that
// are absent.
QString tst_ExcelExport::exportXlsx(VLDocument &doc, const QString &folderName)
{
    const QString folder = m_dir.filePath(folderName);
    XlsxExport exporter(&doc, ExcelExportLayout::fromDocument(&doc));
    if (!exporter.exportFolder(folder))
        qWarning() << exporter.errorString();
    return folder + QLatin1Char('/');
}

void tst_ExcelExport::packageParts()
{
    VLDocument doc;
    // Pins the document's clock, so that the creation date in the core properties can be compared
    // with a literal further down.
    doc.fixedNowSecs = unsigned(QDateTime(QDate(2024, 6, 12), QTime(8, 30), Qt::UTC).toSecsSinceEpoch());
    buildPlan(doc);
    const QString root = exportXlsx(doc, QStringLiteral("parts"));
    QStringList files;
    // The Hidden filter is needed for "_rels/.rels", whose name starts with a dot. The root ends
    // in a slash, so cutting off its length leaves package-relative names; sorting then makes the
    // list independent of the directory order.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(root.size()));
    files.sort();
    QCOMPARE(files, (QStringList{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                                 "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml",
                                 "xl/workbook.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml",
                                 "xl/worksheets/sheet3.xml"}));
    // Neither folder holds a file, so the list above cannot show them and they are checked on
    // their own.
    QVERIFY(QFileInfo(root + "xl/theme").isDir());
    QVERIFY(QFileInfo(root + "xl/worksheets/_rels").isDir());

    // Every relationship names a part that exists.
    for (const QString &rels : {QStringLiteral("_rels/.rels"), QStringLiteral("xl/_rels/workbook.xml.rels")}) {
        // Targets are relative to the folder of the part that owns the relationships: the package
        // root for "_rels/.rels", and "xl/" for those of the workbook.
        const QString base = rels.startsWith(QLatin1String("xl")) ? root + "xl/" : root;
        const QDomNodeList list = loadPart(root + rels).elementsByTagName("Relationship");
        // Without a minimum, a part that failed to load would give an empty list and the loop
        // below would check nothing.
        QVERIFY(list.size() >= 3);
        for (int i = 0; i < list.size(); ++i)
            QVERIFY2(QFile::exists(base + list.at(i).toElement().attribute("Target")), qPrintable(rels));
    }
    // Only the first sheet is selected; no page setup names a missing part.
    for (int k = 1; k <= 3; ++k) {
        const QDomDocument sheet = loadPart(root + QStringLiteral("xl/worksheets/sheet%1.xml").arg(k));
        const QDomElement view = sheet.elementsByTagName("sheetView").at(0).toElement();
        QCOMPARE(view.attribute("tabSelected"), k == 1 ? QStringLiteral("1") : QString());
        QVERIFY(!sheet.elementsByTagName("pageSetup").at(0).toElement().hasAttribute("r:id"));
    }
    const QDomDocument styles = loadPart(root + "xl/styles.xml");
    const QDomElement cellXfs = styles.elementsByTagName("cellXfs").at(0).toElement();
    // The count attribute has to agree with the entries really written. The check after it rules
    // out an empty table, for which both sides would be 0.
    QCOMPARE(cellXfs.attribute("count").toInt(), cellXfs.elementsByTagName("xf").size());
    QVERIFY(cellXfs.attribute("count").toInt() >= 1);
    const QDomDocument app = loadPart(root + "docProps/app.xml");
    QCOMPARE(app.elementsByTagName("Application").at(0).toElement().text(), QStringLiteral("VelmoraProject"));
    const QDomDocument core = loadPart(root + "docProps/core.xml");
    const QString created = core.elementsByTagName("dcterms:created").at(0).toElement().text();
    QCOMPARE(created, QStringLiteral("2024-06-12T08:30:00Z")); // the document's clock, in UTC
    QCOMPARE(core.elementsByTagName("dcterms:modified").at(0).toElement().text(), created);

    QString xmllint;
    QVERIFY2(findTool("xmllint", xmllint), "xmllint (libxml2-utils) is needed");
    for (const QString &file : qAsConst(files)) {
        int code = 0;
        // With --noout xmllint parses the file and prints errors but not the document. This checks
        // that the XML is well formed, not that it follows a schema.
        const QString out = runTool(xmllint, {"--noout", root + file}, &code);
        QVERIFY2(code == 0, qPrintable(file + ": " + out));
    }
}

void tst_ExcelExport::sharedStringsAndPreserve()
{
    VLDocument doc;
    addTask(doc, " padded ", kMonday, 1);
    // The literal is split because a hexadecimal escape in C++ takes as many hex digits as follow:
    // in "\x07Ann" the A would be read as part of the number.
    addTask(doc, QString::fromUtf8("bell\x07") + "Ann", kMonday, 1);
    addTask(doc, "Ann", kMonday, 1);
    addTask(doc, "ann", kMonday, 1);
    const QString root = exportXlsx(doc, QStringLiteral("strings"));
    const QDomDocument sst = loadPart(root + "xl/sharedStrings.xml");
    const QDomElement top = sst.documentElement();
    QStringList texts;
    QString preserved;
    const QDomNodeList items = top.elementsByTagName("t");
    for (int i = 0; i < items.size(); ++i) {
        const QDomElement t = items.at(i).toElement();
        texts.append(t.text());
        // Collects the texts marked to keep their blanks, each followed by a bar. The result "
        // padded |" shows both that the padded name is marked and that no other text is.
        if (t.attribute("xml:space") == QLatin1String("preserve"))
            preserved += t.text() + '|';
    }
    QCOMPARE(top.attribute("count").toInt(), texts.size());
    QCOMPARE(top.attribute("uniqueCount").toInt(), texts.size());
    // removeDuplicates returns how many entries it took out. Zero means that a text used by
    // several cells, such as "0%", is stored once, and that the list is unchanged for the checks
    // below.
    QCOMPARE(texts.removeDuplicates(), 0);
    QVERIFY(texts.contains("bell_x0007_Ann"));
    // Texts are matched with their case: merging these two would change one task's name into the
    // other's.
    QVERIFY(texts.contains("Ann") && texts.contains("ann"));
    QCOMPARE(preserved, QStringLiteral(" padded |"));
    // The header row of the first sheet is written before its tasks, so the table of strings opens
    // with the title of column 0.
    QCOMPARE(texts.first(), RowColumnData::s_columnNames.value(0));
}

void tst_ExcelExport::readersOpenXlsx()
{
    VLDocument doc;
    buildPlan(doc);
    // Mixes Chinese text with a control character, so that both encoding and escaping pass through
    // a foreign reader.
    doc.getTaskInfoAt(1)->name = QString::fromUtf8("挖地基\x01");
    const QString path = m_dir.filePath("plan.xlsx");
    XlsxExport exporter(&doc, ExcelExportLayout::fromDocument(&doc));
    QVERIFY2(exporter.exportFile(path), qPrintable(exporter.errorString()));
    QString python;
    QVERIFY2(findTool("python3", python), "python3 with openpyxl is needed");
    // Warnings are raised as errors, so a workbook that openpyxl merely complains about fails as
    // well. The script prints four lines: the sheet names, the titles, the second column of the
    // task rows below the header, and the number of selected sheets.
    const QString script = QStringLiteral(
        "import sys, warnings\n"
        "warnings.simplefilter('error')\n"
        "import openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "print('|'.join(wb.sheetnames))\n"
        "ws = wb.worksheets[0]\n"
        "print('|'.join(str(c.value) for c in ws[1]))\n"
        "print('|'.join(str(r[1]) for r in ws.iter_rows(min_row=2, values_only=True)))\n"
        "print(sum(1 for s in wb.worksheets if s.sheet_view.tabSelected))\n");
    int code = 0;
    const QString out = runTool(python, {"-c", script, path}, &code);
    QVERIFY2(code == 0, qPrintable(out));
    const QStringList lines = out.trimmed().split('\n');
    // The line count comes first, because the checks below index into the list and because extra
    // output would shift the lines.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("Task|Resource|Assignments"));
    QVERIFY(lines.at(1).startsWith("ID|Task|Start|Finish"));
    QVERIFY(lines.at(1).endsWith("|Successors"));
    // openpyxl leaves the escape of the control character as it is; Excel decodes it.
    QCOMPARE(lines.at(2), QString::fromUtf8("Build|挖地基_x0001_|Pour|Paperwork|File forms|Hand over"));
    QCOMPARE(lines.at(3), QStringLiteral("1"));
}

void tst_ExcelExport::xlsWorkbook()
{
    VLDocument doc;
    buildPlan(doc);
    doc.getTaskInfoAt(1)->name = QString::fromUtf8("挖地基");
    ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    // A name equal to a placeholder's must not cost a filled sheet.
    layout.sheetNames = QStringList{"Sheet2", QString::fromUtf8("资源"), "Sheet1"};
    const QString path = m_dir.filePath("plan.xls");
    XlsExport exporter(&doc, layout);
    QVERIFY2(exporter.exportFile(path), qPrintable(exporter.errorString()));

    VlExcel::BasicExcel book;
    QVERIFY(book.Load(QFile::encodeName(path).constData()));
    QCOMPARE(int(book.GetTotalWorkSheets()), 3);
    QCOMPARE(QString::fromStdWString(book.GetWorksheet(size_t(1))->GetWorksheetName()), QString::fromUtf8("资源"));
    VlExcel::BasicExcelWorksheet *tasks = book.GetWorksheet(size_t(0));
    QCOMPARE(QString::fromWCharArray(tasks->Cell(0, 1)->GetWString()), QStringLiteral("Task"));
    // Row 0 holds the titles and row 1 is Build, so Dig, renamed above, is in row 2.
    QCOMPARE(QString::fromWCharArray(tasks->Cell(2, 1)->GetWString()), QString::fromUtf8("挖地基"));
    // Seven rows are the titles and six tasks, including the one under the collapsed summary. The
    // assignment sheet has the titles and the five rows that assignmentRows lists.
    QCOMPARE(int(tasks->GetTotalRows()), 7);
    QCOMPARE(int(book.GetWorksheet(size_t(2))->GetTotalRows()), 6);

    QString python;
    QVERIFY2(findTool("python3", python), "python3 with xlrd is needed");
    // A second, independent reader: a mistake shared by the writer and the reader of BasicExcel
    // would pass the checks above. It prints the sheet names, the first four titles and the
    // renamed task.
    const QString script = QStringLiteral(
        "import sys, xlrd\n"
        "b = xlrd.open_workbook(sys.argv[1])\n"
        "print('|'.join(b.sheet_names()))\n"
        "s = b.sheet_by_index(0)\n"
        "print('|'.join(s.row_values(0)[:4]))\n"
        "print(s.cell_value(2, 1))\n");
    int code = 0;
    const QString out = runTool(python, {"-c", script, path}, &code);
    QVERIFY2(code == 0, qPrintable(out));
    QCOMPARE(out.trimmed().split('\n'),
             (QStringList{QString::fromUtf8("Sheet2|资源|Sheet1"), "ID|Task|Start|Finish", QString::fromUtf8("挖地基")}));
}

// The export writes each cell's record as the cell is made and the compound file straight into
// the target; the file is the one a workbook held whole in memory gives, byte for byte, and
// reads back cell by cell.
void tst_ExcelExport::xlsCellsAsWritten()
{
    VLDocument doc;
    // A plan of 1500 tasks gives a file well past the size of the hand-made ones, so writing in
    // pieces is compared with the in-memory result over many records.
    PlanGenerator::build(doc, 1500);
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    const QString path = m_dir.filePath("cells.xls");
    XlsExport exporter(&doc, layout);
    QVERIFY2(exporter.exportFile(path), qPrintable(exporter.errorString()));

    // The rows of each sheet as the export makes them.
    const ExcelCellText cells(&doc, ExcelCellText::XlsForm);
    // One list of rows per sheet, with the titles as its first row, so that indexes here equal the
    // row numbers in the sheet.
    QList<QStringList> expected[ExcelExportLayout::SheetCount];
    for (int k = 0; k < ExcelExportLayout::SheetCount; ++k) {
        QList<int> keys;
        QStringList titles;
        // The keys select the cells and the titles form the header, both in layout order. Keeping
        // them in step is what puts each value under its title.
        for (const ExcelExportLayout::Column &column : layout.columns[k]) {
            keys.append(column.key);
            titles.append(column.title);
        }
        expected[k].append(titles);
        if (k == ExcelExportLayout::TaskSheet) {
            for (VLTaskInfo *task : cells.tasksInOutlineOrder())
                expected[k].append(cells.taskRow(task, keys));
        } else if (k == ExcelExportLayout::ResourceSheet) {
            for (const ResourceInfo *info : qAsConst(doc.resourceInfoData->resourceInfoList))
                expected[k].append(cells.resourceRow(info, keys));
        } else {
            for (const ExcelCellText::AssignRow &row : cells.assignRows())
                expected[k].append(cells.assignRow(row, keys));
        }
    }
    QVERIFY(expected[ExcelExportLayout::TaskSheet].size() == 1501);

    // The exported names have been through the same clean-up; with raw names the two files could
    // differ in the sheet records alone.
    const QStringList names = ExcelExportLayout::sanitizedSheetNames(layout.sheetNames);
    VlExcel::BasicExcel whole;
    whole.New(ExcelExportLayout::SheetCount);
    for (int k = 0; k < ExcelExportLayout::SheetCount; ++k) {
        QVERIFY(whole.RenameWorksheet(size_t(k), names.value(k).toStdWString().c_str()));
        // Cells are set row by row and, within a row, from left to right. The comparison is of
        // bytes, so the order in which texts are first met can matter as much as the texts
        // themselves.
        for (int row = 0; row < expected[k].size(); ++row) {
            for (int col = 0; col < expected[k].at(row).size(); ++col)
                XlsExport::setCellCont(unsigned(row), unsigned(col), whole.GetWorksheet(size_t(k)),
                                       expected[k].at(row).at(col));
        }
    }
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Confirms that there is a sizeable file to compare before the bytes are matched. QVERIFY is
    // used for the match, since printing contents of this size would be of no help.
    QVERIFY(bytes.size() > 100000);
    QVERIFY(bytes == whole.workbookFile());

    VlExcel::BasicExcel book;
    QVERIFY(book.Load(QFile::encodeName(path).constData()));
    QCOMPARE(int(book.GetTotalWorkSheets()), int(ExcelExportLayout::SheetCount));
    for (int k = 0; k < ExcelExportLayout::SheetCount; ++k) {
        const VlExcel::BasicExcelWorksheet *sheet = book.GetWorksheet(size_t(k));
        QCOMPARE(QString::fromStdWString(sheet->GetWorksheetName()), names.value(k));
        int mismatches = 0;
        for (int row = 0; row < expected[k].size(); ++row) {
            for (int col = 0; col < expected[k].at(row).size(); ++col) {
                const VlExcel::BasicExcelCell *cell = sheet->CellAt(size_t(row), size_t(col));
                // A cell that is absent or not of the string type counts as empty text. It
                // therefore matches where an empty text is expected and counts as a mismatch
                // elsewhere, for instance if a number were stored as a number.
                const QString text = cell && cell->Type() == VlExcel::BasicExcelCell::WSTRING
                    ? QString::fromWCharArray(cell->GetWString()) : QString();
                // The counter goes up only when the texts differ, because && evaluates it second.
                // The first four differences are printed and the rest merely counted, so a broken
                // sheet does not flood the log.
                if (text != expected[k].at(row).at(col) && ++mismatches < 5)
                    qWarning("sheet %d cell %d,%d: %s", k, row, col, qPrintable(text));
            }
        }
        QCOMPARE(mismatches, 0);
    }
}

void tst_ExcelExport::failuresReturnFalse()
{
    VLDocument doc;
    buildPlan(doc);
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    // A plain file stands where the target's parent folder would have to be. No folder can be
    // created under it, so writing fails whatever rights the user running the test has.
    QFile blocker(m_dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString inside = m_dir.filePath("blocker/plan");
    XlsxExport xlsx(&doc, layout);
    QVERIFY(!xlsx.exportFolder(inside));
    QVERIFY(!xlsx.errorString().isEmpty());
    QVERIFY(!xlsx.exportFile(inside + ".xlsx"));
    QVERIFY(!XlsExport(&doc, layout).exportFile(inside + ".xls"));
    // A missing document and an empty path have to be refused by returning false. The first must
    // not leave an empty none.xls behind, which is checked below.
    QVERIFY(!XlsExport(nullptr, layout).exportFile(m_dir.filePath("none.xls")));
    QVERIFY(!XlsExport(&doc, layout).exportFile(QString()));
    QVERIFY(!QFile::exists(m_dir.filePath("none.xls")));

    // A failed write leaves an earlier file whole.
    const QString kept = m_dir.filePath("kept.xlsx");
    QVERIFY(xlsx.exportFile(kept));
    // The file is read inside a lambda so that it is closed again before the next export aims at
    // the same path.
    const QByteArray before = [&] { QFile f(kept); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    XlsxExport broken(nullptr, layout);
    QVERIFY(!broken.exportFile(kept));
    QFile after(kept);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);
}

void tst_ExcelExport::layoutFromTitleLists()
{
    ExcelTitles::initTitles();
    // The title lists are static and may hold entries from the setup above. They are emptied
    // first, because the sizes and indexes checked below count only what this test adds.
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
    // A renamed column keeps its field through pos; a title matching no field gives -1.
    auto *renamed = new ExcelData;
    renamed->title = "Name of task";
    // The position is what links a title to a field: "Name of task" matches no standard title, but
    // position 1 still makes its key 1. The stray entry gets no position, and its title matches no
    // field either, so its key is -1.
    renamed->pos = 1;
    auto *stray = new ExcelData;
    stray->title = "Mood";
    ExcelTitles::s_excelTaskTitles << renamed << stray;
    auto *email = new ExcelData;
    email->title = "Mail";
    email->pos = 8;
    ExcelTitles::s_excelResourceTitles << email;
    // Positions 0 to 5 are filled, but the assignment sheet has no field for the last one, so W5
    // is expected to have key -1 in spite of its valid-looking position.
    for (int j = 0; j < 6; ++j) {
        auto *work = new ExcelData;
        work->title = QStringLiteral("W%1").arg(j);
        work->pos = j;
        ExcelTitles::s_excelWorkTitles << work;
    }
    const ExcelExportLayout layout = ExcelExportLayout::fromExcelTitles();
    QCOMPARE(layout.columns[0].size(), 2);
    QCOMPARE(layout.columns[0].at(0).title, QStringLiteral("Name of task"));
    QCOMPARE(layout.columns[0].at(0).key, 1);
    QCOMPARE(layout.columns[0].at(1).key, -1);
    QCOMPARE(layout.columns[1].at(0).key, 8);
    QCOMPARE(layout.columns[2].at(5).key, -1);
    QCOMPARE(layout.sheetNames, XLSXDataBase::s_xmlNameList);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
}

void tst_ExcelExport::roundTrip_data()
{
    // The two rows also serve milestoneAtDayStartKeepsSummaryFinish and roundTripDump, whose data
    // slots call this one. A row added here runs in those tests too, and they take a single bool
    // column named "xlsx".
    QTest::addColumn<bool>("xlsx");
    QTest::newRow("xlsx") << true;
    QTest::newRow("xls") << false;
}

// What the program's export dialog and import leave in the title lists, run on both forms.
void tst_ExcelExport::milestoneAtDayStartKeepsSummaryFinish_data()
{
    roundTrip_data();
}

// A summary whose last child is a milestone at the start of a Monday ends there, Monday 08:00,
// in the plan and after the workbook is read back.
void tst_ExcelExport::milestoneAtDayStartKeepsSummaryFinish()
{
    QFETCH(bool, xlsx);
    VLDocument doc;
    // 5 June 2024 is a Wednesday, so three days end at midnight before Saturday 8 June. The
    // milestone on Monday 10 June lies after that, and the summary has to be stretched to reach
    // it.
    VLTaskInfo *top = addTask(doc, "Phase", QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 3);
    addTask(doc, "Work", QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 3, top->id);
    VLTaskInfo *gate = addTask(doc, "Gate", QDateTime(QDate(2024, 6, 10), QTime(0, 0)), 0, top->id);
    top->initFont();
    // Recalculates the times after the tasks are in place. The summary was created with a finish
    // on 8 June, and the check below expects Monday.
    doc.taskCollection->updateOptionTaskTime();
    // Formats the finish the way the program displays it. A stored midnight can mean the end of
    // one day or the start of the next, so the shown text is compared and not just the seconds.
    const auto shown = [](VLDocument &d, const VLTaskInfo *t) {
        return VLTaskInfo::showFinishDateTime(&d, t->start, t->finish).toString(QStringLiteral("ddd hh:mm"));
    };
    QCOMPARE(gate->finish, gate->start);
    QCOMPARE(shown(doc, gate), QStringLiteral("Mon 08:00"));
    QCOMPARE(shown(doc, top), QStringLiteral("Mon 08:00"));
    const QString path = m_dir.filePath(xlsx ? "gate.xlsx" : "gate.xls");
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    QVERIFY(xlsx ? XlsxExport(&doc, layout).exportFile(path) : XlsExport(&doc, layout).exportFile(path));
    VLDocument back;
    bool read = false;
    if (xlsx) {
        XLSXDataEngine engine(&back);
        // The titles are read before the data, and && skips the import when that step fails.
        read = engine.initExcelTitles(path) && engine.importData(path);
    } else {
        XLSDataEngine engine(&back);
        read = engine.initExcelTitles(path) && engine.importData(path);
    }
    QVERIFY(read);
    QCOMPARE(back.taskInfoList.size(), 3);
    // A milestone that came back as an ordinary task would have a finish apart from its start, and
    // its summary would move with it. Both the flag and the dates are therefore checked.
    QVERIFY(back.getTaskInfoAt(2)->milestone);
    QCOMPARE(back.getTaskInfoAt(2)->finish, back.getTaskInfoAt(2)->start);
    QCOMPARE(shown(back, back.getTaskInfoAt(2)), QStringLiteral("Mon 08:00"));
    QCOMPARE(shown(back, back.getTaskInfoAt(0)), QStringLiteral("Mon 08:00"));
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
}

void tst_ExcelExport::roundTrip()
{
    QFETCH(bool, xlsx);
    VLDocument doc;
    buildPlan(doc);
    doc.getTaskInfoAt(2)->name = QString::fromUtf8("浇筑混凝土");
    doc.getTaskInfoAt(5)->priority = 8;
    // Texts the .xlsx package escapes, and a name that looks like an escape itself.
    doc.getTaskInfoAt(1)->notes = QStringLiteral("first line\r\nsecond\nthird");
    doc.getTaskInfoAt(4)->name = QStringLiteral("Form _x0041_ and _x005F_");
    doc.getTaskInfoAt(4)->notes = QStringLiteral("\tindented ");
    doc.getTaskInfoAt(5)->criticalPath = true;
    const QString path = m_dir.filePath(xlsx ? "trip.xlsx" : "trip.xls");
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    QVERIFY(xlsx ? XlsxExport(&doc, layout).exportFile(path) : XlsExport(&doc, layout).exportFile(path));

    VLDocument back;
    bool read = false;
    if (xlsx) {
        XLSXDataEngine engine(&back);
        read = engine.initExcelTitles(path) && engine.importData(path);
    } else {
        XLSDataEngine engine(&back);
        read = engine.initExcelTitles(path) && engine.importData(path);
    }
    QVERIFY(read);
    QCOMPARE(back.taskInfoList.size(), doc.taskInfoList.size());
    // Tasks are matched by position, so this also checks that the order is kept, with the size
    // compared beforehand to keep the index within both lists.
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *a = doc.taskInfoList.at(pos);
        const VLTaskInfo *b = back.taskInfoList.at(pos);
        QCOMPARE(b->name, a->name);
        QCOMPARE(b->notes, a->notes);
        QCOMPARE(b->criticalPath, a->criticalPath);
        // Cells show dates to the minute, so seconds cannot survive the trip. Dividing by 60
        // compares whole minutes.
        QCOMPARE(b->start / 60, a->start / 60);
        QCOMPARE(b->finish / 60, a->finish / 60);
        QCOMPARE(b->level, a->level);
        QCOMPARE(b->priority, a->priority);
        QCOMPARE(b->id, a->id);
        QCOMPARE(b->dependIds, a->dependIds);
        QCOMPARE(b->dependOnIds, a->dependOnIds);
        // Name and units are joined into one text per assignment, such as "Crane2", so a lost,
        // swapped or reordered assignment makes the lists differ.
        QStringList namesA, namesB;
        for (const Resource *r : a->resourceList)
            namesA << r->name + QString::number(r->units);
        for (const Resource *r : b->resourceList)
            namesB << r->name + QString::number(r->units);
        QCOMPARE(namesB, namesA);
    }
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
}

void tst_ExcelExport::roundTripDump_data()
{
    roundTrip_data();
}

// Out and back in, the plan is the same line for line.
void tst_ExcelExport::roundTripDump()
{
    QFETCH(bool, xlsx);
    VLDocument doc;
    buildOutlinePlan(doc);
    const QString path = m_dir.filePath(xlsx ? "outline.xlsx" : "outline.xls");
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    QVERIFY(xlsx ? XlsxExport(&doc, layout).exportFile(path) : XlsExport(&doc, layout).exportFile(path));
    VLDocument back;
    bool read = false;
    if (xlsx) {
        XLSXDataEngine engine(&back);
        read = engine.initExcelTitles(path) && engine.importData(path);
    } else {
        XLSDataEngine engine(&back);
        read = engine.initExcelTitles(path) && engine.importData(path);
    }
    // The lists are emptied before the first check, because a failing QVERIFY or QCOMPARE returns
    // from the method at once and would leave the imported titles to the next test.
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelResourceTitles);
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelWorkTitles);
    QVERIFY(read);
    const QStringList before = dumpOf(doc).split(QLatin1Char('\n'));
    const QStringList after = dumpOf(back).split(QLatin1Char('\n'));
    // Equal line counts keep the index below within both lists. Comparing line by line makes the
    // failure message show the first differing line, not two whole dumps.
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QCOMPARE(after.at(i), before.at(i));
}

QTEST_MAIN(tst_ExcelExport)
// The Assignments sheet gives a summary's row for a resource the work its leaf tasks hold for
// that resource, on a real imported plan.
void tst_ExcelExport::summaryAssignmentsSumTheirTasks()
{
    VLDocument doc;
    QVERIFY2(doc.loadFromXml(TestSupport::dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"))), qPrintable(doc.errorString()));
    const ExcelCellText xlsx(&doc, ExcelCellText::XlsxForm);
    int summaries = 0;
    for (const ExcelCellText::AssignRow &row : xlsx.assignRows()) {
        if (!row.task->isParent())
            continue;
        // Gathers the tasks under the summary by ID. The expected hours are then added up from the
        // leaves, independently of the row the export made.
        QList<unsigned int> below;
        doc.taskCollection->subIDListByTask(row.task, below);
        double hours = 0;
        for (unsigned int id : qAsConst(below)) {
            const VLTaskInfo *leaf = doc.getTaskInfoByID(id);
            // A summary nested below this one is left out: its leaves are in the sum themselves,
            // and counting it too would add their hours twice.
            if (!leaf || leaf->isParent())
                continue;
            for (const Resource *r : leaf->resourceList) {
                if (r->name == row.assignment->name)
                    hours += leaf->assignmentHours(&doc, r);
            }
        }
        const QString work = xlsx.assignRow(row, {3}).value(0);
        // The cell reads like "7.5 h", so the part before the blank is the number. It has one
        // decimal, which puts it up to 0.05 away from the exact sum: 7.46 hours would show as 7.5.
        QVERIFY2(std::abs(work.section(QLatin1Char(' '), 0, 0).toDouble() - hours) <= 0.05,
                 qPrintable(QStringLiteral("%1 / %2: %3, the tasks below %4 h").arg(row.task->name, row.assignment->name, work).arg(hours)));
        ++summaries;
    }
    // Makes sure that the loop compared something; a plan without summary rows would otherwise
    // pass unnoticed.
    QVERIFY(summaries > 0);
}

#include "tst_excelexport.moc"
