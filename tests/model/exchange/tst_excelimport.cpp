/*
 * Checks how Excel workbooks become a plan in a VLDocument. Some tests go through XLSDataEngine
 * and XLSXDataEngine with real, scripted or damaged files; others build an ExcelSheet in memory
 * and hand it to ExcelRowImport. Both ways scan the titles first and import the rows second, since
 * the scan pairs columns with plan fields. Those pairings sit in static lists of ExcelTitles that
 * outlast a test, so in-memory tests call initTitles, readTitles and the import in that order.
 * Python scripts write some workbooks, and a test skips when its script cannot run.
 */
#include "basicexcel.h"
#include "dataformat.h"
#include "excelexportlayout.h"
#include "excelrowimport.h"
#include "exceltitles.h"
#include "packedexcelsheet.h"
#include "plandump.h"
#include "plangenerator.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "xlsdataengine.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

namespace {
// An absolute path, so that a python3 found earlier in PATH, such as one of a virtual environment,
// is not picked up.
const char *const kPython = "/usr/bin/python3";

// Takes the output path, and as an optional second argument the "1904" that dates1904() passes.
const char *const kOpenpyxlScript = "openpyxl_typed.py";

const char *const kXlwtScript = "xlwt_chinese.py";

// Takes the kind of package first and the output path second, unlike the other two scripts, which
// start with the path.
const char *const kPackageScript = "handmade_package.py";

// Runs a fixture script of tests/data/excelfixtures with Debian's Python, which has the modules.
bool runPython(const char *script, const QStringList &args)
{
    // Callers turn false into a skip, so a machine without the interpreter does not fail the
    // tests.
    if (!QFileInfo::exists(QString::fromLatin1(kPython)))
        return false;
    QProcess process;
    const QString path = TestSupport::dataPath(QStringLiteral("excelfixtures/") + QString::fromLatin1(script));
    process.start(QString::fromLatin1(kPython), QStringList{path} + args);
    // The limit is one minute. waitForFinished also returns false when the process never started,
    // and the exit code is looked at only once the process has ended. The script's error output
    // goes to the log, so that a skip can be told apart from a missing interpreter.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning().noquote() << process.readAllStandardError();
        return false;
    }
    return true;
}

// Engine can be any type built from a VLDocument pointer that offers initExcelTitles, importData
// and errorString. The engine ends with this call, so a test that needs its import report has to
// create the engine itself, as projectExportText() does.
template<typename Engine>
bool importFile(VLDocument &doc, const QString &path, QString *error = nullptr)
{
    Engine engine(&doc);
    // The titles must be paired before rows are read. When the title scan fails, && skips the
    // import, so the error text handed back is the one of the scan. It is handed back after a
    // success too.
    const bool ok = engine.initExcelTitles(path) && engine.importData(path);
    if (error)
        *error = engine.errorString();
    return ok;
}

// The suffix alone picks the engine, and the comparison is case sensitive: a name that does not
// end in a lower-case ".xls" goes to the XLSX engine.
bool importAny(VLDocument &doc, const QString &path, QString *error = nullptr)
{
    return path.endsWith(QLatin1String(".xls")) ? importFile<XLSDataEngine>(doc, path, error)
                                                 : importFile<XLSXDataEngine>(doc, path, error);
}

// Compares what a user sees, not the stored seconds: the document takes part in the conversion,
// and a bare date such as "06/05/2024" is shown as a start at 08:00 in milestoneRows(). The last
// argument marks the value as a start.
QDate shownStart(VLDocument &doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showDateTime(&doc, task->start, true).date();
}

// Here false marks the value as a finish. The flag has to match the end that is passed:
// packageOrderAndCellTypes() expects a one-day task to show the same date at both ends, though its
// two stored values differ.
QDate shownFinish(VLDocument &doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showDateTime(&doc, task->finish, false).date();
}

// One task sheet of a title row and data rows, every cell given.
ExcelSheet taskSheet(const QStringList &titles, const QList<QStringList> &rows)
{
    ExcelSheet sheet;
    // The titles become row 0, so the first data row is row 2 when an import report counts the
    // sheet's rows from 1.
    for (const QStringList &texts : QList<QStringList>{titles} + rows) {
        QVector<ExcelCell> row;
        for (int c = 0; c < texts.size(); ++c)
            row.append(ExcelCell{c, texts.at(c)});
        sheet.rows.append(row);
        // The widest row sets the column count; shorter rows just hold fewer cells.
        sheet.columnCount = qMax(sheet.columnCount, texts.size());
    }
    return sheet;
}
// The texts of a workbook's first three sheets, cell by cell from its whole grid.
QVector<ExcelSheet> gridSheets(const QString &path)
{
    VlExcel::BasicExcel book;
    QVector<ExcelSheet> sheets;
    // A workbook that does not load gives an empty list, which the caller has to check.
    if (!book.Load(QFile::encodeName(path).constData()))
        return sheets;
    // An import has three kinds of titles, for tasks, resources and assignments, so later sheets
    // are left out. The explicit size_t lets qMin compare the sheet count with a plain literal.
    for (size_t i = 0; i < qMin<size_t>(book.GetTotalWorkSheets(), 3); ++i) {
        const VlExcel::BasicExcelWorksheet *grid = book.GetWorksheet(i);
        ExcelSheet sheet;
        sheet.columnCount = int(grid->GetTotalCols());
        for (size_t r = 0; r < grid->GetTotalRows(); ++r) {
            QVector<ExcelCell> row;
            for (size_t c = 0; c < grid->GetTotalCols(); ++c) {
                const VlExcel::BasicExcelCell *cell = grid->CellAt(r, c);
                // A place without a cell counts as UNDEFINED and adds nothing to the row. That
                // leaves a gap, not a shift, because each ExcelCell carries its own column number.
                const int type = cell ? cell->Type() : VlExcel::BasicExcelCell::UNDEFINED;
                const double value = cell ? cell->GetDouble() : 0.0;
                // Whole doubles are written as integers: 45446.0 becomes "45446", while a large
                // round value could come out with an exponent in the 'g' format. The 1e15 bound
                // keeps the cast well inside qint64. A fraction keeps its shortest exact form, so
                // 45453.5 stays "45453.5". Cells of other types are left out.
                if (type == VlExcel::BasicExcelCell::INT)
                    row.append(ExcelCell{int(c), QString::number(cell->GetInteger())});
                else if (type == VlExcel::BasicExcelCell::DOUBLE)
                    row.append(ExcelCell{int(c), value == std::trunc(value) && std::fabs(value) < 1e15
                                                     ? QString::number(qint64(value))
                                                     : QString::number(value, 'g', QLocale::FloatingPointShortest)});
                else if (type == VlExcel::BasicExcelCell::WSTRING)
                    row.append(ExcelCell{int(c), QString::fromWCharArray(cell->GetWString())});
            }
            // A row without cells is appended as well, so that a row's index stays its place in
            // the sheet.
            sheet.rows.append(row);
        }
        sheets.append(sheet);
    }
    return sheets;
}

// Writes the plan as one text, so that two documents can be compared with a single QCOMPARE and a
// difference shows in the output.
QString dumpOf(VLDocument &doc)
{
    QString text;
    QTextStream out(&text);
    PlanDump::write(doc, out);
    out.flush();
    return text;
}

// One input cell for packedSheetRows(). Row and column are signed and unchecked, because the data
// sets also hold places outside a sheet, such as row -1.
struct PackedCell
{
    int row;
    int column;
    QString text;
};
} // namespace

// Lets addColumn and QFETCH carry the list in a QVariant. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace and after the complete type.
Q_DECLARE_METATYPE(QList<PackedCell>)

class tst_ExcelImport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the tests through these private slots: initTestCase runs before the others,
    // and a slot named with _data fills the table for the slot of the same name without it. A new
    // test must be declared here to run at all.
    void initTestCase();
    void realFiles_data();
    void realFiles();
    void openpyxlWorkbook();
    void dates1904();
    void xlwtWorkbookWithChinesePath();
    void packageOrderAndCellTypes();
    void damagedWorkbookChangesNothing_data();
    void damagedWorkbookChangesNothing();
    void zipSlipWritesNothingOutside();
    void unmatchedTitleMapsToNothing();
    void titleScanUnpairsEveryField();
    void durationWithoutFinish_data();
    void durationWithoutFinish();
    void progress_data();
    void progress();
    void taskRowRules();
    void milestoneRows_data();
    void milestoneRows();
    void outlineLevelsGiveParents();
    void resourceRows();
    void assignmentUnits();
    void assignmentWithoutWorkingHours();
    void formatCodes_data();
    void formatCodes();
    void projectExportText();
    void unreadableCellsAreReported();
    void undatedSheetStartsToday();
    void sheetShowsDayFirst();
    void titlesLanguageShowsDayFirst();
    void startFromFinishAndDuration_data();
    void startFromFinishAndDuration();
    void xlsWorkbookReadOnce();
    void xlsControlCharactersSaveAndReopen();
    void resourceNamesWithUnits();
    void repeatedNamesAreListed();
    void foreignMarkersAndNames_data();
    void foreignMarkersAndNames();
    void packedSheetRows_data();
    void packedSheetRows();
    void xlsImportReadsTheGridCells_data();
    void xlsImportReadsTheGridCells();

private:
    // Shared by the tests and removed with its contents when the test object goes. Tests run one
    // after another in the same directory, so each has to pick its own file names.
    QTemporaryDir m_dir;
};

void tst_ExcelImport::initTestCase()
{
    TestSupport::initLibrary();
    DataFormat::init();
    // A failure in initTestCase keeps Qt Test from running the other tests, which would have
    // nowhere to write.
    QVERIFY(m_dir.isValid());
}

// Makes one row for each workbook in the data folder, so a file dropped there is tested without a
// change to the code.
void tst_ExcelImport::realFiles_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(TestSupport::dataPath(QStringLiteral("excel")));
    const QStringList names = dir.entryList(QStringList{"*.xlsx", "*.xls"}, QDir::Files);
    // A wrong data path would otherwise leave the table without rows and the test without anything
    // to check.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// Checks what must hold for whichever plan was read, since the files differ in content; tests of
// single files look at exact values.
void tst_ExcelImport::realFiles()
{
    QFETCH(QString, path);
    VLDocument doc;
    QString error;
    QVERIFY2(importAny(doc, path, &error), qPrintable(error));
    QVERIFY(!doc.taskInfoList.isEmpty());
    QSet<unsigned int> ids;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        // Id 0 is reserved: a parentId of 0 means a task at the top level, so no task may have it
        // as its own id.
        QVERIFY(task->id != 0);
        QVERIFY(!ids.contains(task->id));
        ids.insert(task->id);
        QVERIFY(task->parentId == 0 || doc.getTaskInfoByID(task->parentId));
        // A task has to last some time. Start and finish may be equal on a milestone alone, and a
        // finish before the start is wrong for both.
        QVERIFY(task->finish > task->start || (task->milestone && task->finish == task->start));
        for (unsigned int id : task->dependIds)
            QVERIFY(doc.getTaskInfoByID(id));
    }
    // Row heights are kept in a list beside the tasks and matched by position, so the import has
    // to give one to each task.
    QCOMPARE(doc.rowColumnData->rowHeightList.size(), doc.taskInfoList.size());
}

// Follows one small plan through all three sheets: dates, outline, links, resources and
// assignments. The workbook comes from a different writer than the handmade package, so other ways
// of storing cells are covered.
void tst_ExcelImport::openpyxlWorkbook()
{
    const QString path = m_dir.filePath(QStringLiteral("typed.xlsx"));
    if (!runPython(kOpenpyxlScript, {path}))
        QSKIP("python3-openpyxl is not installed");
    VLDocument doc;
    QString error;
    QVERIFY2(importFile<XLSXDataEngine>(doc, path, &error), qPrintable(error));
    QCOMPARE(doc.taskInfoList.size(), 4);
    VLTaskInfo *design = doc.taskInfoList.at(0);
    VLTaskInfo *draw = doc.taskInfoList.at(1);
    VLTaskInfo *build = doc.taskInfoList.at(2);
    VLTaskInfo *ship = doc.taskInfoList.at(3);
    QCOMPARE(design->name, QStringLiteral("Design"));
    QCOMPARE(shownStart(doc, draw), QDate(2024, 6, 3));
    QCOMPARE(shownFinish(doc, draw), QDate(2024, 6, 4));
    QCOMPARE(shownFinish(doc, build), QDate(2024, 6, 6));
    // A summary spans its sub-tasks, whatever its row says.
    QCOMPARE(design->start, draw->start);
    QCOMPARE(design->finish, build->finish);
    QCOMPARE(design->percent, 0.5);
    // The empty Progress cell of Draw is left out of the file; its level stays in its column.
    QCOMPARE(draw->level, 2);
    QCOMPARE(draw->percent, 0.0);
    QCOMPARE(build->percent, 0.25);
    QCOMPARE(draw->parentId, design->id);
    QCOMPARE(build->parentId, design->id);
    QCOMPARE(ship->parentId, 0u);
    // dependOnIds holds the predecessors and dependIds the successors. Both sides of a link have
    // to agree: Build and Ship name task 2, and Draw lists the ids of both in turn.
    QCOMPARE(build->dependOnIds, (QList<unsigned int>{2}));
    QCOMPARE(ship->dependOnIds, (QList<unsigned int>{2, 3}));
    QCOMPARE(draw->dependIds, (QList<unsigned int>{build->id, ship->id}));

    const QVector<ResourceInfo *> &resources = doc.resourceInfoData->resourceInfoList;
    QCOMPARE(resources.size(), 3);
    QCOMPARE(resources.at(0)->name, QStringLiteral("Ann"));
    QCOMPARE(resources.at(0)->cost, 20.0);
    // Unit 1 is the hourly rate; resourceRows() gets the same value from "20/h".
    QCOMPARE(resources.at(0)->costUnit, 1);
    QCOMPARE(resources.at(1)->maxUnits, 1.5);
    QCOMPARE(resources.at(1)->type, 1);
    QCOMPARE(resources.at(2)->name, QStringLiteral("Resource3"));

    // Build lasts 2 days of 8 hours: 16 hours of work need units 1.0, above the typed 50%.
    QCOMPARE(build->resourceList.size(), 1);
    QCOMPARE(build->resourceList.first()->units, 1.0);
    // With units of 1.0 the work is as long as the task itself, so both are compared in seconds.
    QCOMPARE(build->resourceList.first()->workSecs, build->durationSecs);
    // A summary task takes no assignment; a resource missing from the sheet still gets one.
    QVERIFY(design->resourceList.isEmpty());
    QCOMPARE(ship->resourceList.size(), 1);
    QCOMPARE(ship->resourceList.first()->name, QStringLiteral("Carl"));
}

// Expects the same days as openpyxlWorkbook(), though the serial numbers count from 1904 and are
// 1462 lower: 3 June 2024 is 43984 here and 45446 in the 1900 system. Read with the wrong base,
// 43984 would be 2 June 2020.
void tst_ExcelImport::dates1904()
{
    const QString path = m_dir.filePath(QStringLiteral("dates1904.xlsx"));
    if (!runPython(kOpenpyxlScript, {path, QStringLiteral("1904")}))
        QSKIP("python3-openpyxl is not installed");
    VLDocument doc;
    QString error;
    QVERIFY2(importFile<XLSXDataEngine>(doc, path, &error), qPrintable(error));
    QCOMPARE(shownStart(doc, doc.taskInfoList.at(1)), QDate(2024, 6, 3));
    QCOMPARE(shownFinish(doc, doc.taskInfoList.at(1)), QDate(2024, 6, 4));
}

void tst_ExcelImport::xlwtWorkbookWithChinesePath()
{
    // The file name is outside Latin-1, so this also checks that the path reaches the workbook
    // reader in the encoding of the file system.
    const QString path = m_dir.filePath(QString::fromUtf8("项目计划.xls"));
    if (!runPython(kXlwtScript, {path}))
        QSKIP("python3-xlwt is not installed");
    VLDocument doc;
    QString error;
    QVERIFY2(importFile<XLSDataEngine>(doc, path, &error), qPrintable(error));
    QCOMPARE(doc.taskInfoList.size(), 3);
    QCOMPARE(doc.taskInfoList.at(0)->name, QString::fromUtf8("设计"));
    QCOMPARE(doc.taskInfoList.at(1)->name, QString::fromUtf8("施工"));
    QCOMPARE(shownStart(doc, doc.taskInfoList.at(1)), QDate(2024, 6, 5));
    QCOMPARE(shownFinish(doc, doc.taskInfoList.at(1)), QDate(2024, 6, 7));
    // 45453.5 is 2024-06-10 at noon, in the lunch break: the start moves to 13:00.
    QCOMPARE(VLTaskInfo::showDateTime(&doc, doc.taskInfoList.at(2)->start, true),
             QDateTime(QDate(2024, 6, 10), QTime(13, 0)));
    // "施工" is a sub-task of "设计", which is also the predecessor of the third task: a summary can
    // carry a link, and the import leaves it there instead of moving it to a sub-task.
    QCOMPARE(doc.taskInfoList.at(1)->parentId, doc.taskInfoList.at(0)->id);
    QCOMPARE(doc.taskInfoList.at(0)->dependIds, (QList<unsigned int>{doc.taskInfoList.at(2)->id}));
    QCOMPARE(doc.taskInfoList.at(2)->dependOnIds, (QList<unsigned int>{doc.taskInfoList.at(0)->id}));
    // The second sheet has titles only: the resource sheet is emptied.
    QVERIFY(doc.resourceInfoData->resourceInfoList.isEmpty());
}

void tst_ExcelImport::packageOrderAndCellTypes()
{
    const QString path = m_dir.filePath(QStringLiteral("handmade.xlsx"));
    if (!runPython(kPackageScript, {QStringLiteral("good"), path}))
        QSKIP("python3 is not installed");
    VLDocument doc;
    QString error;
    QVERIFY2(importFile<XLSXDataEngine>(doc, path, &error), qPrintable(error));
    // sheet2.xml is the workbook's first sheet.
    QCOMPARE(doc.taskInfoList.size(), 2);
    // Sheets count in the order the workbook lists them. Taken by the names of their package
    // parts, the first sheet would be another one and the tasks would come from the wrong rows.
    QCOMPARE(doc.taskInfoList.at(0)->name, QStringLiteral("First"));
    // A start without a finish keeps its day.
    QCOMPARE(shownStart(doc, doc.taskInfoList.at(0)), QDate(2024, 6, 3));
    QCOMPARE(shownFinish(doc, doc.taskInfoList.at(0)), QDate(2024, 6, 3));
    QCOMPARE(doc.taskInfoList.at(1)->name, QStringLiteral("Second"));
    QCOMPARE(doc.taskInfoList.at(1)->dependOnIds, (QList<unsigned int>{1}));
    QCOMPARE(doc.resourceInfoData->resourceInfoList.size(), 1);
    QCOMPARE(doc.resourceInfoData->resourceInfoList.first()->name, QStringLiteral("Res"));
}

void tst_ExcelImport::damagedWorkbookChangesNothing_data()
{
    // The kind is used three ways: it names the file, it is the script's argument for "badindex",
    // and it selects the preparation. Nothing is written for "missing", so that path does not
    // exist.
    QTest::addColumn<QString>("kind");
    QTest::newRow("not a zip") << "garbage";
    QTest::newRow("shared index out of range") << "badindex";
    QTest::newRow("missing file") << "missing";
}

void tst_ExcelImport::damagedWorkbookChangesNothing()
{
    QFETCH(QString, kind);
    const QString path = m_dir.filePath(kind + QStringLiteral(".xlsx"));
    if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Starts with the signature of a zip entry, so a look at the first four bytes would accept
        // it and the failure has to come from reading the archive. The blank after \x04 also ends
        // the hex escape.
        file.write("PK\x03\x04 this is no workbook");
    } else if (kind == QLatin1String("badindex") && !runPython(kPackageScript, {kind, path})) {
        QSKIP("python3 is not installed");
    }
    VLDocument doc;
    // The document holds a task beforehand, because an empty plan could not show whether a failed
    // import had cleared it.
    TestSupport::addTask(doc, QStringLiteral("Kept"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 1);
    if (kind == QLatin1String("garbage"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    // The expected warning has to be registered before the engine runs. ignoreMessage also fails
    // the test when no such warning comes, so it is set for the garbage file alone.
    XLSXDataEngine engine(&doc);
    // The title scan is left out on purpose: importData has to notice the damage by itself, before
    // it touches the plan.
    QVERIFY(!engine.importData(path));
    QVERIFY(!engine.errorString().isEmpty());
    QCOMPARE(doc.taskInfoList.size(), 1);
    QCOMPARE(doc.taskInfoList.first()->name, QStringLiteral("Kept"));
}

void tst_ExcelImport::zipSlipWritesNothingOutside()
{
    // A directory of its own keeps this workbook apart from the files that other tests leave in
    // m_dir.
    QTemporaryDir outer;
    QVERIFY(outer.isValid());
    const QString path = outer.filePath(QStringLiteral("slip.xlsx"));
    if (!runPython(kPackageScript, {QStringLiteral("zipslip"), path}))
        QSKIP("python3 is not installed");
    // Taken after the directory and the workbook exist, so these do not count as a difference;
    // what the engine adds and leaves behind does.
    const QStringList before = QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    VLDocument doc;
    XLSXDataEngine engine(&doc);
    // Title scan and import each open the package, so both have to refuse it.
    QVERIFY(!engine.initExcelTitles(path));
    QVERIFY(!engine.importData(path));
    QVERIFY(doc.taskInfoList.isEmpty());
    // The entry's file is looked for in the temporary directory and in its parent.
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/escaped.txt")));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/../escaped.txt")));
    // Also catches leftovers under other names, such as a folder for unpacking that was not
    // removed after the failure.
    QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void tst_ExcelImport::unmatchedTitleMapsToNothing()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Foo", "Start", " Finish "}, {{"A", "7", "45446", "45447"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    // One entry for each column of the sheet, paired or not. Its pos is the number of the plan
    // field it is paired with, as the check against ColId in titleScanUnpairsEveryField() shows,
    // and -1 means none. " Finish " is paired in spite of the blanks around it.
    QCOMPARE(ExcelTitles::s_excelTaskTitles.size(), 4);
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(1)->pos, -1);
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(2)->pos, 2);
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(3)->pos, 3);
    VLDocument doc;
    ExcelRowImport(&doc).importTasks(sheet);
    QCOMPARE(doc.taskInfoList.size(), 1);
    // "Foo" in the column of "Finish"... pairs with nothing: the finish comes from its own column.
    QCOMPARE(shownFinish(doc, doc.taskInfoList.first()), QDate(2024, 6, 4));
    // The import also sets which columns the plan shows: Start has a title in the sheet and is
    // shown, while Notes has none and is hidden.
    QVERIFY(doc.rowColumnData->getColumnDataByName("Start")->isHide == false);
    QVERIFY(doc.rowColumnData->getColumnDataByName("Notes")->isHide);
}

void tst_ExcelImport::titleScanUnpairsEveryField()
{
    ExcelTitles::initTitles();
    // What an earlier workbook and its mapping left behind.
    ExcelTitles::s_projectTaskTitles.at(RowColumnData::ColTask)->pos = 4;
    // Together with the line above, each of the three field lists now holds one old pairing, so a
    // list that the scan forgets to reset is noticed.
    ExcelTitles::s_projectResTitles.at(ExcelTitles::ResName)->pos = 2;
    ExcelTitles::s_projectWorkTitls.at(ExcelTitles::AssignTask)->pos = 1;
    ExcelTitles::s_excelResourceTitles.append(new ExcelData{false, 1, QStringLiteral("Nome")});
    // The new workbook has a task sheet only.
    ExcelRowImport::readTitles(QVector<ExcelSheet>{taskSheet({"ID", "Owner"}, {{"1", "A"}})});
    // The resource and assignment fields have to be unpaired as well, though their sheets are
    // missing. An old pairing would make a later import read a column that belongs to another
    // workbook. The task fields are all at -1 on this side too, since ID carries its match in the
    // list of sheet titles below.
    for (ExcelTitles::ExportType type : {ExcelTitles::TaskType, ExcelTitles::ResourceType, ExcelTitles::AssignType}) {
        for (const ExcelData *field : qAsConst(ExcelTitles::projectTitles(type)))
            QCOMPARE(field->pos, -1);
    }
    QVERIFY(ExcelTitles::s_excelResourceTitles.isEmpty());
    QVERIFY(ExcelTitles::s_excelWorkTitles.isEmpty());
    QCOMPARE(ExcelTitles::s_excelTaskTitles.size(), 2);
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(0)->pos, int(RowColumnData::ColId));
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(1)->pos, -1);
}

void tst_ExcelImport::durationWithoutFinish_data()
{
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QDate>("lastDay");
    // 3 June 2024 is a Monday; the working week is Monday to Friday, 8 hours a day.
    QTest::newRow("days as a number") << "" << "2" << QDate(2024, 6, 4);
    // Seven working days from Monday 3 June: five up to Friday the 7th, then Monday the 10th and
    // Tuesday the 11th. The weekend does not count.
    QTest::newRow("days with a word") << "" << "7 days" << QDate(2024, 6, 11);
    // 16 hours at 8 hours a day are two working days, so this ends on the same day as "2".
    QTest::newRow("hours") << "" << "16 hrs" << QDate(2024, 6, 4);
    QTest::newRow("blank finish, no duration") << " " << "" << QDate(2024, 6, 3);
    // Nine working days would last until 13 June; the typed finish on the 5th stands against them.
    QTest::newRow("a finish wins") << "2024-06-05" << "9" << QDate(2024, 6, 5);
}

// Checks where a task ends for each mix of finish and duration while the start stays the same.
void tst_ExcelImport::durationWithoutFinish()
{
    QFETCH(QString, finish);
    QFETCH(QString, duration);
    QFETCH(QDate, lastDay);
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Start", "Finish", "Duration"}, {{"A", "2024-06-03", finish, duration}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    // A blank finish is no finish: "today" would stretch the task to it.
    doc.fixedNowSecs = TestSupport::localSecs(2024, 9, 2, 10);
    ExcelRowImport(&doc).importTasks(sheet);
    QCOMPARE(doc.taskInfoList.size(), 1);
    QCOMPARE(shownStart(doc, doc.taskInfoList.first()), QDate(2024, 6, 3));
    QCOMPARE(shownFinish(doc, doc.taskInfoList.first()), lastDay);
    // The duration column is shown: it received values.
    QVERIFY(!doc.rowColumnData->getColumnDataByName("Duration")->isHide || duration.isEmpty());
}

void tst_ExcelImport::progress_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("percent");
    QTest::newRow("50%") << "50%" << 0.5;
    // Without a percent sign the number is taken as a fraction, not as a percentage: 50 is above
    // the limit and becomes 1.0, while "50%" becomes 0.5.
    QTest::newRow("50") << "50" << 1.0;
    QTest::newRow("0.25") << "0.25" << 0.25;
    // Values below the range are raised to 0.0, and a text that is no number gives 0.0 as well, so
    // percent stays between 0 and 1.
    QTest::newRow("negative") << "-0.2" << 0.0;
    QTest::newRow("text") << "half" << 0.0;
}

void tst_ExcelImport::progress()
{
    QFETCH(QString, text);
    QFETCH(double, percent);
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Progress"}, {{"A", text}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport(&doc).importTasks(sheet);
    QCOMPARE(doc.taskInfoList.first()->percent, percent);
}

// Puts rows that disagree with each other into one sheet: a repeated ID and name, links to rows
// that do not exist, a finish before the start, a blank row and missing dates.
void tst_ExcelImport::taskRowRules()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet(
        {"ID", "Task", "Priority", "Successors", "Hyperlinks", "Start", "Finish"},
        {{"12", "Same", "None", "3; 5; 5", "a.txt;;www.example.com", "45446", "45440"},
         {"12", "Same", "500", "", "", "", ""},
         {"", "", "", "", "", "", ""},
         {"", "Other", "2", "4", "", "2024-06-03", "no date"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    // Now is 12 June while the plan starts on 3 June (45446), so a date taken from today cannot
    // pass for one taken from the plan.
    doc.fixedNowSecs = TestSupport::localSecs(2024, 6, 12, 10);
    ExcelRowImport(&doc).importTasks(sheet);
    // The blank row makes no task.
    QCOMPARE(doc.taskInfoList.size(), 3);
    VLTaskInfo *first = doc.taskInfoList.at(0);
    VLTaskInfo *second = doc.taskInfoList.at(1);
    VLTaskInfo *third = doc.taskInfoList.at(2);
    // The first 12 is kept. The repeated 12 and the missing ID get new numbers, 13 and 14, so that
    // ids stay unique and links stay clear.
    QCOMPARE(first->id, 12u);
    QCOMPARE(second->id, 13u);
    QCOMPARE(third->id, 14u);
    // The number added is the task's place in the list, not a count of repeats: in
    // repeatedNamesAreListed() the second "Same" comes third and is named "Same3".
    QCOMPARE(second->name, QStringLiteral("Same2"));
    // The word "None" reads as priority 0, while a number such as 500 is taken as it is.
    QCOMPARE(first->priority, 0);
    QCOMPARE(second->priority, 500);
    // Successors name rows by tag: tag 3 is the third task; there is no fifth row.
    QCOMPARE(first->dependIds, (QList<unsigned int>{third->id}));
    // Tags count tasks, not rows of the sheet. If the blank row counted, tag 3 would name that row
    // and the third task's own successor 4 would be itself.
    QCOMPARE(third->dependOnIds, (QList<unsigned int>{first->id}));
    // A finish before the start becomes one day after it.
    QCOMPARE(first->finish, first->start + 86400);
    // No start and finish: a day from where the plan starts, not today.
    QCOMPARE(second->start, first->start);
    QCOMPARE(second->finish, first->start + 86400);
    QCOMPARE(first->hyperlinkSheet.count(), 3);
    QCOMPARE(first->hyperlinkSheet.at(1)->description, QStringLiteral("Hyperlink2"));
    QCOMPARE(first->hyperlinkSheet.at(0)->address, QStringLiteral("a.txt"));
    QCOMPARE(first->hyperlinkSheet.at(2)->type, int(VLHyperlink::WebPage));
    QCOMPARE(shownStart(doc, third), QDate(2024, 6, 3));
    // The last link column decides the direction: successors fill the predecessor lists.
    QCOMPARE(third->dependOnIds, (QList<unsigned int>{first->id}));
}

void tst_ExcelImport::milestoneRows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("milestone");
    QTest::addColumn<QDateTime>("shown");
    // 7 June 2024 is a Friday; a working day of 08:00 - 17:00.
    QTest::newRow("duration reads zero") << "06/03/2024 08:00" << "06/03/2024 08:00" << "0.0 days" << true
                                         << QDateTime(QDate(2024, 6, 3), QTime(8, 0));
    // The zero duration decides by itself: the finish lies at the end of the day before, yet the
    // row stays a milestone at its own start instead of being treated as a finish typed too early.
    QTest::newRow("zero duration, finish the day before") << "06/04/2024 08:00" << "06/03/2024 17:00" << "0 days"
                                                          << true << QDateTime(QDate(2024, 6, 4), QTime(8, 0));
    QTest::newRow("finish equals start, no duration") << "06/05/2024 10:00" << "06/05/2024 10:00" << "" << true
                                                      << QDateTime(QDate(2024, 6, 5), QTime(10, 0));
    // The end of a working day is a valid moment for a milestone, so it must not slide to Monday
    // morning as the start of work would.
    QTest::newRow("at the end of a Friday") << "06/07/2024 17:00" << "06/07/2024 17:00" << "0.0 days" << true
                                            << QDateTime(QDate(2024, 6, 7), QTime(17, 0));
    QTest::newRow("one day is no milestone") << "06/03/2024 08:00" << "06/03/2024 17:00" << "1.0 days" << false
                                             << QDateTime(QDate(2024, 6, 3), QTime(8, 0));
    // Differs from the zero-duration row above only in that no duration is given: without one, an
    // early finish is repaired to a task of one day.
    QTest::newRow("finish before start is a day") << "06/05/2024 08:00" << "06/04/2024 17:00" << "" << false
                                                  << QDateTime(QDate(2024, 6, 5), QTime(8, 0));
    // A bare date names the whole day.
    QTest::newRow("the same date is one day") << "06/05/2024" << "06/05/2024" << "1 day" << false
                                              << QDateTime(QDate(2024, 6, 5), QTime(8, 0));
}

// A row whose duration reads zero, or whose finish is its start, is a milestone on its start.
void tst_ExcelImport::milestoneRows()
{
    QFETCH(QString, start);
    QFETCH(QString, finish);
    QFETCH(QString, duration);
    QFETCH(bool, milestone);
    QFETCH(QDateTime, shown);
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Start", "Finish", "Duration"}, {{"Gate", start, finish, duration}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport(&doc).importTasks(sheet);
    QCOMPARE(doc.taskInfoList.size(), 1);
    const VLTaskInfo *task = doc.taskInfoList.first();
    // The flag, the equal ends and the duration of zero have to change together. Comparing each
    // with the expected bool also checks the other direction: a row that is no milestone must have
    // a real length.
    QCOMPARE(task->milestone, milestone);
    QCOMPARE(task->finish == task->start, milestone);
    QCOMPARE(task->durationSecs == 0, milestone);
    QCOMPARE(VLTaskInfo::showDateTime(&doc, task->start, true), shown);
}

// A level hangs a row under the nearest earlier row that is one level higher: d at level 3 goes
// under c, not under b, because c came later.
void tst_ExcelImport::outlineLevelsGiveParents()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Outline Level"},
                                       {{"a", "1"}, {"b", "2"}, {"c", "2"}, {"d", "3"}, {"e", "1"}, {"f", "4"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport(&doc).importTasks(sheet);
    const QList<VLTaskInfo *> &t = doc.taskInfoList;
    QCOMPARE(t.at(0)->parentId, 0u);
    QCOMPARE(t.at(1)->parentId, t.at(0)->id);
    QCOMPARE(t.at(2)->parentId, t.at(0)->id);
    QCOMPARE(t.at(3)->parentId, t.at(2)->id);
    QCOMPARE(t.at(4)->parentId, 0u);
    // A level that skips one hangs under the row before it.
    QCOMPARE(t.at(5)->level, 2);
    QCOMPARE(t.at(5)->parentId, t.at(4)->id);
    // childIds holds direct sub-tasks alone, so d is missing from the list of a.
    QCOMPARE(t.at(0)->childIds, (QList<unsigned int>{t.at(1)->id, t.at(2)->id}));
    // On the weight scale of Qt 5, 75 is bold and 50 normal. The import sets summaries in bold,
    // here a and c, which have sub-tasks, and leaves b as it is.
    QCOMPARE(t.at(0)->font.weight(), 75);
    QCOMPARE(t.at(2)->font.weight(), 75);
    QCOMPARE(t.at(1)->font.weight(), 50);
}

// The first row is well formed and the second holds values that have to be replaced; the third is
// blank, and the fourth has no name.
void tst_ExcelImport::resourceRows()
{
    ExcelTitles::initTitles();
    ExcelSheet sheet = taskSheet({"Name", "Max Units", "Standard Rate", "Overtime Rate", "Type"},
                                 {{"Ann", "150%", "20/h", "30/d", "Cost"},
                                  {"Ann", "-5", "20", "7/x", "Nothing"},
                                  {"", "", "", "", ""},
                                  {"", "100", "", "", ""}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::ResourceType);
    VLDocument doc;
    ExcelRowImport(&doc).importResources(sheet);
    const QVector<ResourceInfo *> &list = doc.resourceInfoData->resourceInfoList;
    QCOMPARE(list.size(), 3);
    // "150%" becomes 1.5. The rates split into an amount and a unit: "/h" gives unit 1 and "/d"
    // gives 2.
    QCOMPARE(list.at(0)->maxUnits, 1.5);
    QCOMPARE(list.at(0)->costUnit, 1);
    QCOMPARE(list.at(0)->overtimeUnit, 2);
    QCOMPARE(list.at(0)->type, 2);
    QVERIFY(list.at(1)->name != QStringLiteral("Ann"));
    // Negative units are raised to 0. A rate without a unit and one with the unknown unit "x" both
    // fall back to 1, per hour, and an unknown type becomes 0.
    QCOMPARE(list.at(1)->maxUnits, 0.0);
    QCOMPARE(list.at(1)->costUnit, 1);
    QCOMPARE(list.at(1)->overtimeUnit, 1);
    QCOMPARE(list.at(1)->type, 0);
    // The number is that of the data row, blank rows included: this is the third resource but
    // stands in the fourth row. Task tags are counted differently, see taskRowRules().
    QCOMPARE(list.at(2)->name, QStringLiteral("Resource4"));
}

// The tasks go in first, since an assignment row refers to its task by name and would find nothing
// in an empty plan. Each sheet's titles are read just before its own import.
void tst_ExcelImport::assignmentUnits()
{
    ExcelTitles::initTitles();
    VLDocument doc;
    ExcelSheet tasks = taskSheet({"Task", "Start", "Finish"}, {{"Two days", "2024-06-03", "2024-06-04"}});
    ExcelRowImport::readTitles(tasks, ExcelTitles::TaskType);
    ExcelRowImport(&doc).importTasks(tasks);
    const ExcelSheet rows = taskSheet({"Task", "Resource", "Work", "Unit"}, {{"Two days", "Ann", "16", "50%"}});
    ExcelRowImport::readTitles(rows, ExcelTitles::AssignType);
    ExcelRowImport(&doc).importAssignments(rows);
    VLTaskInfo *task = doc.taskInfoList.first();
    QCOMPARE(task->resourceList.size(), 1);
    // 16 hours of work in a task of 2 days at 8 hours need units of 16 / 16 = 1.0. The typed 50%
    // would cover half of that, so the larger value is kept.
    QCOMPARE(task->resourceList.first()->units, 1.0);
}

void tst_ExcelImport::assignmentWithoutWorkingHours()
{
    ExcelTitles::initTitles();
    VLDocument doc;
    ExcelSheet tasks = taskSheet({"Task"}, {{"T"}});
    ExcelRowImport::readTitles(tasks, ExcelTitles::TaskType);
    ExcelRowImport(&doc).importTasks(tasks);
    // Cleared after the tasks are in, so that their dates are still worked out with normal hours
    // and the division in the assignment import meets a day of no hours.
    doc.clearDayTimes();
    const ExcelSheet rows = taskSheet({"Task", "Resource", "Work", "Unit"}, {{"T", "Ann", "16", "50%"}});
    ExcelRowImport::readTitles(rows, ExcelTitles::AssignType);
    ExcelRowImport(&doc).importAssignments(rows);
    // value(0) gives a null pointer for an empty list, so a missing assignment fails at the
    // QVERIFY below instead of crashing on first().
    const Resource *assignment = doc.taskInfoList.first()->resourceList.value(0);
    QVERIFY(assignment);
    // No working hours: the typed units stand instead of an infinite quotient.
    QCOMPARE(assignment->units, 0.5);
}

void tst_ExcelImport::formatCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pattern");
    // Excel writes month and minute with the same letter, while Qt wants M for months and m for
    // minutes. The import has to tell them apart by what stands beside them: next to y or d it is
    // a month.
    QTest::newRow("1") << "yyyy/m/d" << "yyyy/M/d";
    QTest::newRow("2") << "m/d/yy" << "M/d/yy";
    // The C++ literal holds one backslash before each dash. Excel uses it to mark the next
    // character as plain text, so it is dropped from the pattern.
    QTest::newRow("3") << "yyyy\\-mm\\-dd" << "yyyy-MM-dd";
    QTest::newRow("4") << "mmm-yy" << "MMM-yy";
    // The bracketed locale tag is dropped, mm after h stays minutes, and AM/PM becomes Qt's "ap".
    QTest::newRow("5") << "[$-409]h:mm:ss AM/PM" << "h:mm:ss ap";
    QTest::newRow("6") << "[$-F800]dddd, mmmm dd, yyyy" << "dddd, MMMM dd, yyyy";
    QTest::newRow("7") << "[$-804]d-mmm;@" << "d-MMM";
    // This code differs from the one above in its locale tag alone, yet the result is another, so
    // the tag cannot simply be cut off before codes are compared.
    QTest::newRow("8") << "[$-409]d-mmm;@" << "";
    QTest::newRow("9") << "h:mm" << "h:mm";
    // An mm with nothing beside it is kept as minutes.
    QTest::newRow("10") << "mm" << "mm";
    QTest::newRow("11") << "mm:ss" << "";
    QTest::newRow("12") << "0.00" << "";
    // The quoted characters for year, month and day turn into dashes, and m and d are widened to
    // two digits.
    QTest::newRow("13") << QString::fromUtf8("yyyy\"年\"m\"月\"d\"日\";@") << "yyyy-MM-dd";
}

void tst_ExcelImport::formatCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, pattern);
    QCOMPARE(XLSXDataEngine::parseFormatType(code), pattern);
}

namespace {
// Like shownStart() but with the time of day, for sheets whose cells hold one.
QDateTime shownStartTime(VLDocument &doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showDateTime(&doc, task->start, true);
}

QDateTime shownFinishTime(VLDocument &doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showDateTime(&doc, task->finish, false);
}

// Builds an expected value in local time; without hour and minute it is midnight.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
} // namespace

// Every cell text, as Microsoft Project's Export to Excel writes it (tests/data/excelfixtures/
// msproject_text.py made the workbook).
void tst_ExcelImport::projectExportText()
{
    VLDocument doc;
    // The plan lies in 2025 and now is set to 2030, so a date that could not be read and fell back
    // to today shows up in the check of the years at the end.
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    // The engine is kept in the test instead of using importFile(), because the import report is
    // read from it afterwards.
    XLSXDataEngine engine(&doc);
    const QString path = TestSupport::dataPath(QStringLiteral("excel/msproject-export-text.xlsx"));
    QVERIFY2(engine.initExcelTitles(path) && engine.importData(path), qPrintable(engine.errorString()));
    QVERIFY2(engine.importReport().isEmpty(), qPrintable(engine.importReport().message()));
    const QList<VLTaskInfo *> &t = doc.taskInfoList;
    QCOMPARE(t.size(), 8);
    QCOMPARE(t.at(1)->name, QStringLiteral("Survey"));
    QCOMPARE(t.at(1)->id, 2u);
    // "September 1, 2025 8:00 AM" to "September 5, 2025 5:00 PM".
    QCOMPARE(shownStartTime(doc, t.at(1)), at(2025, 9, 1, 8));
    QCOMPARE(shownFinishTime(doc, t.at(1)), at(2025, 9, 5, 17));
    // "Mon 9/8/25 8:00 AM" to "Fri 9/12/25 5:00 PM".
    QCOMPARE(shownStartTime(doc, t.at(2)), at(2025, 9, 8, 8));
    QCOMPARE(shownFinishTime(doc, t.at(2)), at(2025, 9, 12, 17));
    QCOMPARE(t.at(2)->percent, 0.5);
    QCOMPARE(t.at(2)->dependOnIds, (QList<unsigned int>{t.at(1)->id}));
    // "0 days": a milestone on its start, its finish not before it.
    const VLTaskInfo *approval = t.at(4);
    QVERIFY(approval->milestone);
    QCOMPARE(approval->finish, approval->start);
    // The finish cannot confirm this one, since a milestone takes its finish from its start; hence
    // the exact time is checked.
    QCOMPARE(shownStartTime(doc, approval), at(2025, 9, 16, 17));
    // ISO dates, "3 days?".
    QCOMPARE(shownStartTime(doc, t.at(5)), at(2025, 9, 17, 8));
    QCOMPARE(shownFinishTime(doc, t.at(5)), at(2025, 9, 19, 17));
    // "2,8 wks" from September 22 is 14 working days.
    QCOMPARE(shownFinishTime(doc, t.at(6)), at(2025, 10, 9, 17));
    // 2.8 weeks of 5 days are 14 working days: 22 to 26 September, 29 September to 3 October, then
    // 6 to 9 October. The comma in "2,8" is a decimal separator here.
    QCOMPARE(VLTaskInfo::getDurationValue(&doc, t.at(6)->durationSecs, UnitDay), 14.0);
    QCOMPARE(t.at(6)->resourceNames, QStringLiteral("Ann,Bob"));
    // Without a resource sheet the names are the tasks' assignments, and a roll-up keeps them.
    QCOMPARE(t.at(1)->resourceNames, QStringLiteral("Ann"));
    QCOMPARE(t.at(2)->resourceNames, QStringLiteral("Bob"));
    QStringList assigned;
    for (const Resource *r : t.at(6)->resourceList)
        assigned << r->name + QLatin1Char('@') + QString::number(r->units);
    // Both names became real assignments with full units, though the cell held nothing but text.
    QCOMPARE(assigned, QStringList({QStringLiteral("Ann@1"), QStringLiteral("Bob@1")}));
    QCOMPARE(t.at(0)->resourceNames, QStringLiteral("Ann; Bob"));
    // Writes the name texts anew from the assignments. Had the import kept just the text, the
    // names would be gone afterwards. The rebuilt text also joins with "; " where the cell had a
    // comma.
    for (VLTaskInfo *task : t)
        task->updateResourceName(&doc);
    QCOMPARE(t.at(1)->resourceNames, QStringLiteral("Ann"));
    QCOMPARE(t.at(2)->resourceNames, QStringLiteral("Bob"));
    QCOMPARE(t.at(6)->resourceNames, QStringLiteral("Ann; Bob"));
    QCOMPARE(t.at(0)->resourceNames, QStringLiteral("Ann; Bob"));
    QVERIFY(t.at(6)->workHours(&doc) > 0.0);
    QCOMPARE(VLTaskInfo::getDurationValue(&doc, t.at(7)->durationSecs, UnitDay), 42.0);
    // "Name", "Outline Level" and "Predecessors" are paired by their titles.
    QCOMPARE(t.at(0)->name, QStringLiteral("Design"));
    QCOMPARE(t.at(3)->parentId, t.at(0)->id);
    // The summary starts with its first sub-task and ends with its last.
    QCOMPARE(t.at(0)->start, t.at(1)->start);
    QCOMPARE(t.at(0)->finish, t.at(3)->finish);
    QCOMPARE(t.at(7)->dependOnIds, (QList<unsigned int>{t.at(6)->id}));
    for (const VLTaskInfo *task : t)
        QVERIFY2(shownStartTime(doc, task).date().year() == 2025, qPrintable(task->name));
}

// A hand-made list without an ID column, with a start and a duration that cannot be read.
void tst_ExcelImport::unreadableCellsAreReported()
{
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    XLSXDataEngine engine(&doc);
    const QString path = TestSupport::dataPath(QStringLiteral("excel/handmade-task-list.xlsx"));
    QVERIFY2(engine.initExcelTitles(path) && engine.importData(path), qPrintable(engine.errorString()));
    const ExcelImportReport &report = engine.importReport();
    // Counts rows, not cells. The report keeps the row, field and text of the first problem, and
    // the row number is the one seen in Excel: the titles are row 1, so row 4 is the third task.
    QCOMPARE(report.rows, 2);
    QCOMPARE(report.firstRow, 4);
    QCOMPARE(report.firstField, QStringLiteral("Start"));
    QCOMPARE(report.firstText, QStringLiteral("after the audit"));
    // Compares the whole message, so a change to the report's wording has to be made here too.
    QCOMPARE(report.message(),
             QStringLiteral("2 rows of the task sheet hold dates or durations I cannot read.\n"
                            "Row 4, Start: 'after the audit' is not a date I can read.\n"
                            "Those rows keep what could be read; check their dates in the plan."));
    const QList<VLTaskInfo *> &t = doc.taskInfoList;
    QCOMPARE(t.size(), 5);
    // The rows' order gives the ids.
    for (int i = 0; i < t.size(); ++i)
        QCOMPARE(t.at(i)->id, unsigned(i + 1));
    // A start with its duration.
    QCOMPARE(shownStart(doc, t.at(0)), QDate(2025, 3, 10));
    QCOMPARE(shownFinish(doc, t.at(0)), QDate(2025, 3, 12));
    QCOMPARE(shownStart(doc, t.at(1)), QDate(2025, 3, 13));
    QCOMPARE(shownFinish(doc, t.at(1)), QDate(2025, 3, 14));
    // The unreadable start: the finish less the duration.
    QCOMPARE(shownStartTime(doc, t.at(2)), at(2025, 3, 17, 8));
    QCOMPARE(shownFinishTime(doc, t.at(2)), at(2025, 3, 17, 17));
    // The unreadable duration: start and finish as typed.
    QCOMPARE(shownStartTime(doc, t.at(3)), at(2025, 3, 18, 8));
    QCOMPARE(shownFinishTime(doc, t.at(3)), at(2025, 3, 19, 17));
    QVERIFY(t.at(4)->milestone);
    QCOMPARE(t.at(4)->finish, t.at(4)->start);
    QCOMPARE(shownStartTime(doc, t.at(4)), at(2025, 3, 20, 8));
    QCOMPARE(t.at(2)->dependOnIds, (QList<unsigned int>{t.at(1)->id}));
}

void tst_ExcelImport::undatedSheetStartsToday()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Start", "Duration"}, {{"A", "soon", "2 days"}, {"B", "", ""}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2024, 6, 12, 10);
    ExcelRowImport import(&doc);
    import.importTasks(sheet);
    // Nothing could be read anywhere: today it is, and the user is told.
    QCOMPARE(doc.taskInfoList.at(0)->start, TestSupport::localSecs(2024, 6, 12));
    QCOMPARE(doc.taskInfoList.at(1)->start, TestSupport::localSecs(2024, 6, 12));
    // Row 2 is the one that holds "soon". The empty start of B is not counted, because a cell left
    // blank is no reading problem.
    QCOMPARE(import.report().rows, 1);
    QCOMPARE(import.report().firstRow, 2);
}

void tst_ExcelImport::sheetShowsDayFirst()
{
    ExcelTitles::initTitles();
    // "07-12-09" alone would be July 12; "29-12-09" further down shows the sheet writes day first.
    const ExcelSheet sheet = taskSheet({"Task", "Start"}, {{"A", "lun 07-12-09 08:00"}, {"B", "mar 29-12-09 15:00"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport import(&doc);
    import.importTasks(sheet);
    QVERIFY(import.report().isEmpty());
    // The order of day and month is settled for the sheet as a whole before the first row is
    // converted, since the proof stands in a later row. Read month first, this cell would be 12
    // July.
    QCOMPARE(shownStartTime(doc, doc.taskInfoList.at(0)), at(2009, 12, 7, 8));
    QCOMPARE(shownStartTime(doc, doc.taskInfoList.at(1)), at(2009, 12, 29, 15));
}

void tst_ExcelImport::titlesLanguageShowsDayFirst()
{
    ExcelTitles::initTitles();
    // Spanish titles: "1/9/25" is 1 September, and Spanish month names read.
    const ExcelSheet sheet = taskSheet(QStringList{"Nombre", "Comienzo", "Fin", QString::fromUtf8("Duración")},
                                       {{"A", "1/9/25 8:00", "lunes, 8 de septiembre de 2025 17:00",
                                         QString::fromUtf8("6 días")}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport import(&doc);
    import.importTasks(sheet);
    QVERIFY2(import.report().isEmpty(), qPrintable(import.report().message()));
    QCOMPARE(doc.taskInfoList.first()->name, QStringLiteral("A"));
    // No cell here has a day above 12 in digits, so the titles have to decide. Read month first,
    // "1/9/25" would be 9 January.
    QCOMPARE(shownStartTime(doc, doc.taskInfoList.first()), at(2025, 9, 1, 8));
    QCOMPARE(shownFinishTime(doc, doc.taskInfoList.first()), at(2025, 9, 8, 17));
}

void tst_ExcelImport::startFromFinishAndDuration_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QDateTime>("shownStart");
    // The number of rows expected in the report. An empty start counts as none, whereas a text
    // such as "Q2" that is no date counts as one, even though the start can be worked out.
    QTest::addColumn<int>("problems");
    // 7 June 2024 is a Friday.
    QTest::newRow("no start, days") << "" << "5 days" << at(2024, 6, 3, 8) << 0;
    // Counts back from Friday 7 June at 17:00: 16 hours are two working days, Thursday and Friday,
    // so the start is Thursday at 08:00.
    QTest::newRow("unreadable start, hours") << "Q2" << "16 hrs" << at(2024, 6, 6, 8) << 1;
    QTest::newRow("unreadable start, weeks") << "tbd" << "1 wk" << at(2024, 6, 3, 8) << 1;
    // With the finish alone the task lasts one day, the day of that finish.
    QTest::newRow("no start, no duration") << "" << "" << at(2024, 6, 7, 8) << 0;
    // With no length the start falls on the finish itself, 17:00, and not on the morning of that
    // day.
    QTest::newRow("zero duration") << "" << "0 days" << at(2024, 6, 7, 17) << 0;
}

void tst_ExcelImport::startFromFinishAndDuration()
{
    QFETCH(QString, start);
    QFETCH(QString, duration);
    // This local name hides the shownStart() helper inside the test, so the helper cannot be
    // called from here on.
    QFETCH(QDateTime, shownStart);
    QFETCH(int, problems);
    ExcelTitles::initTitles();
    const ExcelSheet sheet =
        taskSheet({"Task", "Start", "Finish", "Duration"}, {{"A", start, "06/07/2024 17:00", duration}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    ExcelRowImport import(&doc);
    import.importTasks(sheet);
    const VLTaskInfo *task = doc.taskInfoList.first();
    QCOMPARE(shownStartTime(doc, task), shownStart);
    // The row with zero duration is a milestone and is checked by its start alone.
    if (!task->milestone)
        QCOMPARE(shownFinishTime(doc, task), at(2024, 6, 7, 17));
    QCOMPARE(import.report().rows, problems);
}

// The title scan's read serves the import: a file that has not changed is not loaded again.
void tst_ExcelImport::xlsWorkbookReadOnce()
{
    const QString path = m_dir.filePath(QStringLiteral("once.xls"));
    // QFile::copy does not overwrite, so a file left under this name would make the copy fail.
    QFile::remove(path);
    QVERIFY(QFile::copy(TestSupport::dataPath(QStringLiteral("excel/ganttproject-issue2519-pt-biff8.xls")), path));
    VLDocument doc;
    XLSDataEngine engine(&doc);
    QVERIFY(engine.initExcelTitles(path));
    // The same size and time, other bytes: a second load would fail.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The time is noted before the write, so that it can be put back and the file looks unchanged
    // by size and time.
    const QDateTime modified = QFileInfo(path).lastModified();
    const qint64 size = file.size();
    QVERIFY(file.write(QByteArray(int(size), '\0')) == size);
    // Closing writes out the buffered zeros, which changes the modification time. The file is
    // opened again to set the old time, since setFileTime needs an open file and a later write
    // would undo it.
    file.close();
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY2(engine.importData(path), qPrintable(engine.errorString()));
    // The file on disk holds zeros by now, so the eight tasks can come from nowhere but the first
    // read.
    QCOMPARE(doc.taskInfoList.size(), 8);
    // The import used the read up; a changed file is read afresh.
    QVERIFY(!engine.importData(path));
}

// A cell holding U+0001 imports without it, and the plan saves and reopens in both files.
void tst_ExcelImport::xlsControlCharactersSaveAndReopen()
{
    const QString path = m_dir.filePath(QStringLiteral("control.xls"));
    VlExcel::BasicExcel book;
    book.New(1);
    VlExcel::BasicExcelWorksheet *sheet = book.GetWorksheet(size_t(0));
    const QStringList titles{"Task", "Start", "Finish", "Notes"};
    // The name has one control character between two words, and the notes have U+0002 followed by
    // U+000B.
    const QStringList cells{QStringLiteral("Survey") + QChar(0x1) + QStringLiteral(" site"), "2024-06-03",
                            "2024-06-04", QStringLiteral("one") + QChar(0x2) + QChar(0xB) + QStringLiteral("two")};
    for (int c = 0; c < titles.size(); ++c) {
        // The temporary wide string lives until the end of the statement, so its pointer is valid
        // for the call but must not be kept beyond it.
        sheet->Cell(0, size_t(c))->SetWString(titles.at(c).toStdWString().c_str());
        sheet->Cell(1, size_t(c))->SetWString(cells.at(c).toStdWString().c_str());
    }
    QVERIFY2(book.SaveAs(QFile::encodeName(path).constData()), book.errorString().c_str());
    VLDocument doc;
    QString error;
    QVERIFY2(importFile<XLSDataEngine>(doc, path, &error), qPrintable(error));
    QCOMPARE(doc.taskInfoList.size(), 1);
    QCOMPARE(doc.taskInfoList.at(0)->name, QStringLiteral("Survey site"));
    // U+0002 is dropped, while U+000B, the vertical tab, becomes a line break, so the two words
    // stay apart.
    QCOMPARE(doc.taskInfoList.at(0)->notes, QStringLiteral("one\ntwo"));
    // XML 1.0 does not allow characters such as U+0001, so one left in the plan could spoil the
    // saved file. Each format has its own load call, and both must give back the same name and
    // notes.
    for (const char *suffix : {"vlpx", "xml"}) {
        const QString saved = m_dir.filePath(QStringLiteral("control.") + QLatin1String(suffix));
        QVERIFY2(doc.save(saved), qPrintable(doc.errorString()));
        VLDocument back;
        QVERIFY2(qstrcmp(suffix, "vlpx") == 0 ? back.loadFromFile(saved) : back.loadFromXml(saved),
                 qPrintable(back.errorString()));
        QCOMPARE(back.taskInfoList.size(), 1);
        QCOMPARE(back.taskInfoList.at(0)->name, QStringLiteral("Survey site"));
        QCOMPARE(back.taskInfoList.at(0)->notes, QStringLiteral("one\ntwo"));
    }
}

// Names with units as Microsoft Project writes them, on a sheet without a resource sheet.
void tst_ExcelImport::resourceNamesWithUnits()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Start", "Finish", "Resources"},
                                       {{"Dig", "2024-06-03", "2024-06-04", "Ann[50%], Bob"},
                                        {"Pour", "2024-06-05", "2024-06-05", "Crew 1; Crew 2"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    // Imports a whole set of sheets in one call. The set holds the task sheet alone, so the
    // assignments can come from no other place than the Resources column.
    ExcelRowImport::importSheets(&doc, QVector<ExcelSheet>{sheet});
    QCOMPARE(doc.taskInfoList.size(), 2);
    QStringList assigned;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        for (const Resource *r : task->resourceList)
            assigned << task->name + QLatin1Char(':') + r->name + QLatin1Char('@') + QString::number(r->units);
    }
    // The bracket gives the units, "Ann[50%]" becoming 0.5, and a name without one gets 1. Comma
    // and semicolon both separate names, but a blank does not: "Crew 1" stays one name.
    QCOMPARE(assigned, QStringList({"Dig:Ann@0.5", "Dig:Bob@1", "Pour:Crew 1@1", "Pour:Crew 2@1"}));
    // The column keeps its text as typed, brackets included.
    QCOMPARE(doc.taskInfoList.at(0)->resourceNames, QStringLiteral("Ann[50%], Bob"));
    // The sheet's titles are static, so they are dropped here before the next test starts.
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
}

// The note after the import names every row whose task name was made unique.
void tst_ExcelImport::repeatedNamesAreListed()
{
    ExcelTitles::initTitles();
    const ExcelSheet sheet = taskSheet({"Task", "Start", "Finish"},
                                       {{"Same", "2024-06-03", "2024-06-04"},
                                        {"Other", "2024-06-03", "2024-06-04"},
                                        {"Same", "2024-06-05", "2024-06-06"},
                                        {" Same ", "2024-06-05", "2024-06-06"}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    const ExcelImportReport report = ExcelRowImport::importSheets(&doc, QVector<ExcelSheet>{sheet});
    QCOMPARE(doc.taskInfoList.at(2)->name, QStringLiteral("Same3"));
    // " Same " counts as a repeat as well, because the blanks around it are not part of the name.
    QCOMPARE(doc.taskInfoList.at(3)->name, QStringLiteral("Same4"));
    QVERIFY(!report.isEmpty());
    // Rows made unique are listed apart from rows with unreadable cells. The count stays 0 while
    // isEmpty() is false, so the two cannot stand for each other.
    QCOMPARE(report.rows, 0);
    // The rows are numbered as in Excel: the titles are row 1, so the third task stands in row 4
    // though its new name ends in 3.
    QCOMPARE(report.message(), QStringLiteral("2 rows repeated the task name of an earlier row; their names were "
                                              "made unique:\nRow 4: \"Same3\"\nRow 5: \"Same4\""));
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
}

void tst_ExcelImport::foreignMarkersAndNames_data()
{
    QTest::addColumn<QString>("language");
    for (const char *name : {"ja_JP", "ko_KR", "zh_CN", "el_GR", "vi_VN", "es_ES", "ar_EG", "hi_IN", "pl_PL", "fr_FR"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A plan written in another language than the machine's: its AM/PM markers, month names and
// weekday names are read all the same, on every row (this test also runs under another locale).
void tst_ExcelImport::foreignMarkersAndNames()
{
    QFETCH(QString, language);
    const QLocale locale(language);
    ExcelTitles::initTitles();
    // Markers and names are taken from QLocale instead of being written out, so the cells follow
    // the language data of the Qt in use.
    const QString am = locale.amText();
    const QString pm = locale.pmText();
    const QString monday = locale.dayName(1, QLocale::ShortFormat);
    // The language's own long dates: month names, and weekday names where it writes them.
    const auto longDate = [&](int day) { return locale.toString(QDate(2025, 9, day), QLocale::LongFormat); };
    // Each row tries another part of the language: the markers around noon, a long date with a
    // named month, and a short weekday name before the date. 1 and 8 September 2025 are both
    // Mondays.
    const ExcelSheet sheet = taskSheet(
        {"Task", "Start", "Finish"},
        {{"Marker", "2025-09-01 9:00 " + am, "2025-09-02 3:00 " + pm},
         {"Named month", longDate(2) + " 10:00", longDate(3) + " 16:00"},
         {"Weekday", monday + " 2025-09-08 8:00", monday + " 2025-09-08 2:00 " + pm}});
    ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
    VLDocument doc;
    // Now lies five years after the cells, so a date that fell back to today would not match.
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    const ExcelImportReport report = ExcelRowImport::importSheets(&doc, QVector<ExcelSheet>{sheet});
    QVERIFY2(report.isEmpty(), qPrintable(report.message()));
    const QList<VLTaskInfo *> &t = doc.taskInfoList;
    QCOMPARE(t.size(), 3);
    QCOMPARE(shownStartTime(doc, t.at(0)), at(2025, 9, 1, 9));
    // 3:00 with the afternoon marker is 15:00; a marker that was ignored would leave 03:00.
    QCOMPARE(shownFinishTime(doc, t.at(0)), at(2025, 9, 2, 15));
    QCOMPARE(shownStartTime(doc, t.at(1)), at(2025, 9, 2, 10));
    QCOMPARE(shownFinishTime(doc, t.at(1)), at(2025, 9, 3, 16));
    QCOMPARE(shownStartTime(doc, t.at(2)), at(2025, 9, 8, 8));
    QCOMPARE(shownFinishTime(doc, t.at(2)), at(2025, 9, 8, 14));
    ExcelTitles::clearExcelTitles(ExcelTitles::s_excelTaskTitles);
}

void tst_ExcelImport::packedSheetRows_data()
{
    QTest::addColumn<QList<PackedCell>>("cells");
    // Each expected row is written as column=text, joined with "|", in the order of the columns.
    QTest::addColumn<QStringList>("rows");
    const QString wide = QString::fromUtf8("设计评审 ✓");
    // 201 characters, the last one outside ASCII, next to a short text outside Latin-1: neither
    // length nor character set may change a text.
    const QString longText = QString(200, QLatin1Char('x')) + QString::fromUtf8("é");
    QTest::newRow("in order") << QList<PackedCell>{{0, 0, "ID"}, {0, 2, "Name"}, {1, 0, "1"}}
                              << QStringList{"0=ID|2=Name", "0=1"};
    QTest::newRow("out of order") << QList<PackedCell>{{1, 2, "b"}, {0, 1, "t"}, {1, 0, "a"}}
                                  << QStringList{"1=t", "0=a|2=b"};
    // A second text for the same place replaces the first, and the row still lists that column
    // once.
    QTest::newRow("last of a place wins") << QList<PackedCell>{{0, 0, "old"}, {0, 1, "x"}, {0, 0, "new"}}
                                          << QStringList{"0=new|1=x"};
    // Rows 1 and 2 hold nothing but still count, so that row 3 keeps its number.
    QTest::newRow("empty rows between") << QList<PackedCell>{{0, 0, "a"}, {3, 1, "d"}}
                                        << QStringList{"0=a", "", "", "1=d"};
    QTest::newRow("wide, empty and long") << QList<PackedCell>{{0, 0, wide}, {0, 1, ""}, {0, 255, longText}}
                                          << QStringList{"0=" + wide + "|1=|255=" + longText};
    // A sheet of the old format has 256 columns and 65536 rows, so the last valid indexes are 255
    // and 65535. Cells at 256, 65536 and -1 are dropped without widening or lengthening the sheet.
    QTest::newRow("beyond the sheet") << QList<PackedCell>{{0, 0, "a"}, {0, 256, "b"}, {65536, 0, "c"}, {-1, 0, "d"}}
                                      << QStringList{"0=a"};
}

void tst_ExcelImport::packedSheetRows()
{
    QFETCH(QList<PackedCell>, cells);
    QFETCH(QStringList, rows);
    PackedExcelSheet sheet;
    int columns = 0;
    for (const PackedCell &cell : cells) {
        sheet.add(cell.row, cell.column, cell.text);
        // Applies the same limits as the sheet, so that a dropped cell does not raise the expected
        // column count.
        if (cell.row >= 0 && cell.row < 65536 && cell.column < 256)
            columns = qMax(columns, cell.column + 1);
    }
    // All cells are added before finish(), and rows, counts and used columns are read after it.
    sheet.finish();
    QCOMPARE(sheet.rowCount(), rows.size());
    QCOMPARE(sheet.columnCount(), columns);
    // Marks the columns that hold a cell below the title row; a column with a title alone stays
    // false.
    QVector<bool> used(columns, false);
    for (int r = 0; r < rows.size(); ++r) {
        QStringList texts;
        for (const ExcelCell &cell : sheet.row(r)) {
            texts.append(QString::number(cell.column) + QLatin1Char('=') + cell.text);
            // A cell with an empty text has to come back as an empty string and not as a null one,
            // so that it differs from a place without a cell.
            QVERIFY(!cell.text.isNull());
            if (r > 0)
                used[cell.column] = true;
        }
        QCOMPARE(texts.join(QLatin1Char('|')), rows.at(r));
    }
    QCOMPARE(sheet.usedColumns(), used);
    // Asking for the row just past the end gives an empty row.
    QVERIFY(sheet.row(rows.size()).isEmpty());
}

void tst_ExcelImport::xlsImportReadsTheGridCells_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("re-saved by Excel")
        << TestSupport::dataPath(QStringLiteral("excel/ganttproject-issue2519-pt-biff8.xls"));
    // The file is written while the table is filled and read when the test runs, so it lies in
    // m_dir, which outlasts this function. The source document can go, because the test needs
    // nothing but the file.
    const QString exported = m_dir.filePath(QStringLiteral("generated.xls"));
    VLDocument source;
    PlanGenerator::build(source, 300);
    XlsExport exporter(&source, ExcelExportLayout::fromDocument(&source));
    QVERIFY2(exporter.exportFile(exported), qPrintable(exporter.errorString()));
    QTest::newRow("our export") << exported;
}

// The packed read gives the import the very cells of the workbook's whole grid.
void tst_ExcelImport::xlsImportReadsTheGridCells()
{
    QFETCH(QString, path);
    const QVector<ExcelSheet> sheets = gridSheets(path);
    QVERIFY(!sheets.isEmpty());
    VLDocument fromGrid;
    // The title lists are static and shared by both imports, so this scan and its import are
    // finished before the engine scans the file again for the second document.
    ExcelRowImport::readTitles(sheets);
    ExcelRowImport::importSheets(&fromGrid, sheets);
    VLDocument packed;
    QString error;
    QVERIFY2(importFile<XLSDataEngine>(packed, path, &error), qPrintable(error));
    QVERIFY(!packed.taskInfoList.isEmpty());
    // Compares the complete plans as text, so a cell lost or changed by the packed read shows up
    // wherever it ends in the plan.
    QCOMPARE(dumpOf(packed), dumpOf(fromGrid));
    QCOMPARE(packed.resourceInfoData->resourceInfoList.size(), fromGrid.resourceInfoData->resourceInfoList.size());
}

// Supplies main() and runs the slots. The moc file included below is needed because the Q_OBJECT
// class is defined in a .cpp file; without it the program would not link.
QTEST_MAIN(tst_ExcelImport)
#include "tst_excelimport.moc"
