/*
 * Runs the Excel column-mapping dialog without a user, calling its slots and chooseField directly
 * and comparing its table with the static title lists of ExcelTitles. A scan fills the Excel side
 * of those lists, a dialog built afterwards pairs it with the program side, and the dialog's
 * destructor empties the Excel side again, so scan and dialog must keep that order. The file tests
 * instead hand ExcelExchange a hook that works the dialog and returns its result, then inspect the
 * document or the written workbook. Message boxes go to a recording hook that also supplies the
 * answer.
 */
#include "commandmessage.h"
#include "dataformat.h"
#include "excelexchange.h"
#include "exceldialog.h"
#include "excelrowimport.h"
#include "exceltitles.h"
#include "resource.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "xlsxdatabase.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// One message as the hook received it. The hook fills it by brace initialisation, so the order
// kind, title, text must stay.
struct Box
{
    CommandMessage::Kind kind;
    QString title;
    QString text;
};

// A sheet of a title row and data rows, every cell given.
ExcelSheet sheet(const QStringList &titles, const QList<QStringList> &rows = {})
{
    ExcelSheet result;
    // The titles go in front of the data, so row 0 is the title row. With no titles the sheet
    // still gets one empty row.
    for (const QStringList &texts : QList<QStringList>{titles} + rows) {
        QVector<ExcelCell> row;
        for (int c = 0; c < texts.size(); ++c)
            row.append(ExcelCell{c, texts.at(c)});
        result.rows.append(row);
        // The widest row decides: three titles above a row of two cells give 3 columns.
        result.columnCount = qMax(result.columnCount, texts.size());
    }
    return result;
}

// The title rows of a workbook's task, resource and assignment sheets, as a reader scans them.
void scanTitles(const QStringList &tasks, const QStringList &resources = {}, const QStringList &assignments = {})
{
    // Sheets are told apart by position: 0 for tasks, 1 for resources, 2 for assignments.
    QVector<ExcelSheet> sheets{sheet(tasks)};
    // An empty resource sheet is still added when only assignments are given; otherwise the
    // assignments would slide to position 1 and be read as resources.
    if (!resources.isEmpty() || !assignments.isEmpty())
        sheets.append(sheet(resources));
    if (!assignments.isEmpty())
        sheets.append(sheet(assignments));
    ExcelRowImport::readTitles(sheets);
}

QStringList column(const ExcelDialog &dialog, int col)
{
    QStringList texts;
    for (int row = 0; row < dialog.table()->rowCount(); ++row)
        texts.append(dialog.table()->item(row, col) ? dialog.table()->item(row, col)->text() : QStringLiteral("<none>"));
    return texts;
}

// Finds the first row whose left cell equals the text exactly, blanks included, or gives -1. Each
// row must have an item in column 0. Callers that hand the result straight to item() rely on the
// title being there.
int rowOf(const ExcelDialog &dialog, const QString &from)
{
    for (int row = 0; row < dialog.table()->rowCount(); ++row) {
        if (dialog.table()->item(row, 0)->text() == from)
            return row;
    }
    return -1;
}

// Looks at the flag because checkState() alone cannot tell: an item without a check box also
// reports Qt::Unchecked.
bool hasCheckBox(const QTableWidgetItem *item)
{
    return item->flags() & Qt::ItemIsUserCheckable;
}

// Keeps the order of the list, so the result can be compared directly with a table column.
QStringList titles(const QList<ExcelData *> &list)
{
    QStringList texts;
    for (const ExcelData *data : list)
        texts.append(data->title);
    return texts;
}

// Looks up a program-side field by its title, using the title's position as index into the same
// list. The callers dereference the result at once, so the title must be a known field.
const ExcelData *field(ExcelTitles::ExportType type, const QString &title)
{
    return ExcelTitles::projectTitles(type).value(ExcelTitles::getPosByTitles(type, title));
}

// Pairs the columns as a user would: "page|Excel title|field" for each pairing.
void pairColumns(ExcelDialog &dialog, const QStringList &pairings)
{
    for (const QString &pairing : pairings) {
        // Blanks are kept: "0| Task Name|Task" gives page 0, the Excel title " Task Name" with its
        // leading blank, and the field Task.
        const QStringList parts = pairing.split(QLatin1Char('|'));
        const int page = parts.at(0).toInt();
        // The shown page is read from ExcelTitles and not counted here, so pairings may name pages
        // in any order, and a dialog that was already moved still ends up on the right one.
        while (ExcelTitles::s_nType < page)
            dialog.onNext();
        while (ExcelTitles::s_nType > page)
            dialog.onPrevious();
        const int row = rowOf(dialog, parts.at(1));
        // A failed check leaves only this helper. The remaining pairings are skipped, while the
        // calling hook goes on and presses OK.
        QVERIFY2(row >= 0, qPrintable(parts.at(1)));
        dialog.chooseField(row, parts.at(2));
    }
}

// The stored start is converted to the moment the program displays before its date is taken, so
// tests compare what a user would see.
QDate shownStart(VLDocument &doc, const VLTaskInfo *task)
{
    return VLTaskInfo::showDateTime(&doc, task->start, true).date();
}
} // namespace

// The Excel column-mapping dialog: pairing on import, choosing and renaming on export, and the
// workbooks read and written through it.
class tst_ExcelDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row too, so the rows of one test do not
    // share recorded boxes or pairings.
    void init();
    void cleanup();
    void importShowsFirstGuess();
    // A slot ending in _data supplies the rows for the test of the same name, so the two names
    // must change together.
    void missingStartIsRefused_data();
    void missingStartIsRefused();
    void modifyMapSwaps_data();
    void modifyMapSwaps();
    void sameFieldAsksNothing();
    void typedNameMapsNothing();
    void uncheckedTaskRowHidesColumn();
    void pagesAndButtons();
    void columnWidthsFollowRecords_data();
    void columnWidthsFollowRecords();
    void destructionEmptiesEveryList();
    void newScanForgetsOldPairings();
    void exportRowsAndRequiredFields();
    void exportPageKeepsChoices();
    void checkedHiddenColumnWrittenUnderEditedTitle();
    void cancelledExportWritesNothing();
    void workbooks_data();
    void workbooks();
    void projectExportTitlesGuessed();
    void otherLanguageTitlesGuessed();
    void noIdColumnIsAccepted();
    void fieldListOpensAtTop();
    void unreadableCellsAreSaid();
    void everyWorkbookReadsItsDates_data();
    void everyWorkbookReadsItsDates();

private:
    // The boxes raised since init, oldest first.
    QList<Box> m_boxes;
    // What the message hook returns: true stands for OK, false for Cancel.
    bool m_answer = true;
    // One folder for the whole run, removed with the test object. Tests that write into it use
    // different file names so that they do not meet each other's output.
    QTemporaryDir m_dir;
};

void tst_ExcelDialog::initTestCase()
{
    TestSupport::initLibrary();
    DataFormat::init();
    // A failure here keeps Qt Test from running the tests, which would otherwise fail later on a
    // path that cannot be written.
    QVERIFY(m_dir.isValid());
}

void tst_ExcelDialog::init()
{
    // The matches recorded on the program side outlive a dialog, so the titles are set up again
    // before each test.
    ExcelTitles::initTitles();
    m_boxes.clear();
    m_answer = true;
    // The lambda reads m_answer when a box comes up, not when the hook is set, so a test can still
    // change the answer after init has run.
    CommandMessage::setHook([this](CommandMessage::Kind kind, const QString &title, const QString &text) {
        m_boxes.append({kind, title, text});
        return m_answer;
    });
}

// Also runs after a failed check, when a test has returned early.
void tst_ExcelDialog::cleanup()
{
    CommandMessage::setHook(nullptr);
    // The dialog hooks capture locals of their test by reference and must not outlive it.
    ExcelExchange::setDialogHook(nullptr);
    // A dialog has usually emptied these lists already; this covers titles that were scanned but
    // never taken over by one.
    for (ExcelTitles::ExportType type : {ExcelTitles::TaskType, ExcelTitles::ResourceType, ExcelTitles::AssignType})
        ExcelTitles::clearExcelTitles(ExcelTitles::excelTitles(type));
}

void tst_ExcelDialog::importShowsFirstGuess()
{
    // "Owner" has no matching field and " Finish" carries a leading blank, so the guess is tried
    // on a miss and on an untidy title.
    scanTitles({"ID", "Owner", "Start", " Finish", "Predecessors"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Excel Map Velmora Project"));
    QCOMPARE(dialog.table()->horizontalHeaderItem(0)->text(), QStringLiteral("From excel:"));
    QCOMPARE(dialog.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Map to Velmora Project:"));
    QCOMPARE(dialog.sheetLabel()->text(), XLSXDataBase::s_xmlNameList.at(0));
    QCOMPARE(column(dialog, 0), (QStringList{"ID", "Owner", "Start", " Finish", "Predecessors"}));
    // The reader takes the predecessors by their own title.
    QCOMPARE(column(dialog, 1), (QStringList{"ID", "", "Start", "Finish", "Predecessors"}));
    // The matches are recorded on the program side.
    QCOMPARE(field(ExcelTitles::TaskType, "Start")->pos, 2);
    // On the program side, pos is the zero-based Excel column: " Finish" is the fourth title,
    // hence 3. A field without a column, such as Task here, holds -1.
    QCOMPARE(field(ExcelTitles::TaskType, "Finish")->pos, 3);
    QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, -1);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(dialog.table()->item(row, 0)->checkState(), Qt::Checked);
    QVERIFY(dialog.fieldChooser());
    // isHidden tells an explicitly hidden widget even while the dialog itself is not on screen;
    // isVisible would be false either way.
    QVERIFY(dialog.fieldChooser()->isHidden());
    // The Excel side holds the link in the other direction: entry 2 names the program column
    // ColStart, and the unmatched "Owner" holds -1.
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(2)->pos, int(RowColumnData::ColStart));
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(1)->pos, -1);
}

void tst_ExcelDialog::missingStartIsRefused_data()
{
    QTest::addColumn<int>("page");
    // The page number is also the count of Next presses made before OK.
    QTest::newRow("task page") << 0;
    QTest::newRow("assignment page") << 2;
}

void tst_ExcelDialog::missingStartIsRefused()
{
    QFETCH(int, page);
    // "Begin" is not recognised, so Start stays without a column although Task has one.
    scanTitles({"ID", "Task", "Begin", "Finish"}, {"Name"}, {"Task"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // On page 2 the task columns are out of sight, yet OK must still check their pairing.
    for (int i = 0; i < page; ++i)
        dialog.onNext();
    dialog.onOk();
    // Rejected is also the value a dialog starts with, so this shows that OK did not accept; the
    // box below shows that it was refused with a reason.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, CommandMessage::Critical);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Excel Map Velmora Project"));
    QCOMPARE(m_boxes.first().text, QStringLiteral("Must map at least the Task and Start columns!"));
    // Two steps back serve both data rows. From the task page they must change nothing, since the
    // row is then looked up there.
    dialog.onPrevious();
    dialog.onPrevious();
    dialog.chooseField(rowOf(dialog, "Begin"), QStringLiteral("Start"));
    dialog.onOk();
    // Still the one box from before: the second OK passes without a message.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_ExcelDialog::modifyMapSwaps_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Ok swaps") << true;
    QTest::newRow("Cancel keeps") << false;
}

void tst_ExcelDialog::modifyMapSwaps()
{
    QFETCH(bool, answer);
    m_answer = answer;
    // Six columns, so that two far apart, 2 and 5, can trade fields while the others stay
    // untouched.
    scanTitles({"ID", "Task", "Anfang", "Finish", "Notes", "Ende"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // No other row holds Start or Progress yet, so neither choice may ask.
    dialog.chooseField(2, QStringLiteral("Start"));
    dialog.chooseField(5, QStringLiteral("Progress"));
    QCOMPARE(m_boxes.size(), 0);
    // Row 2 takes the field row 5 shows.
    dialog.chooseField(2, QStringLiteral("Progress"));
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, CommandMessage::Question);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Modify Map"));
    QCOMPARE(m_boxes.first().text, QStringLiteral("Already exists in this map.<br> Are you sure you want to modify it?"));
    // Excel entries refer to a field by its position in the program list, so the expected values
    // are looked up and not written as fixed numbers.
    const int start = ExcelTitles::getPosByTaskTitles("Start");
    const int progress = ExcelTitles::getPosByTaskTitles("Progress");
    // On OK the fields trade places: row 2 goes from Start to Progress and row 5 from Progress to
    // Start. Both directions of the link must follow, or the table and the import would disagree.
    if (answer) {
        QCOMPARE(dialog.table()->item(2, 1)->text(), QStringLiteral("Progress"));
        QCOMPARE(dialog.table()->item(5, 1)->text(), QStringLiteral("Start"));
        QCOMPARE(field(ExcelTitles::TaskType, "Progress")->pos, 2);
        QCOMPARE(field(ExcelTitles::TaskType, "Start")->pos, 5);
        QCOMPARE(ExcelTitles::s_excelTaskTitles.at(2)->pos, progress);
        QCOMPARE(ExcelTitles::s_excelTaskTitles.at(5)->pos, start);
    } else {
        QCOMPARE(dialog.table()->item(2, 1)->text(), QStringLiteral("Start"));
        QCOMPARE(dialog.table()->item(5, 1)->text(), QStringLiteral("Progress"));
        // The chooser must fall back as well; otherwise it would show Progress above a cell that
        // still says Start.
        QCOMPARE(dialog.fieldChooser()->currentText(), QStringLiteral("Start"));
        QCOMPARE(field(ExcelTitles::TaskType, "Start")->pos, 2);
        QCOMPARE(field(ExcelTitles::TaskType, "Progress")->pos, 5);
        QCOMPARE(ExcelTitles::s_excelTaskTitles.at(2)->pos, start);
        QCOMPARE(ExcelTitles::s_excelTaskTitles.at(5)->pos, progress);
    }
    // The chooser keeps answering.
    dialog.chooseField(4, QStringLiteral("Priority"));
    // Row 4 gives up Notes for Priority. No row held Priority, so the box count stays at 1.
    QCOMPARE(dialog.table()->item(4, 1)->text(), QStringLiteral("Priority"));
    QCOMPARE(m_boxes.size(), 1);
}

void tst_ExcelDialog::sameFieldAsksNothing()
{
    scanTitles({"ID", "Task", "Start", "Finish"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // Row 2 already holds Start. The search for a duplicate must not count the row itself, or
    // picking the same entry again would raise the question.
    dialog.chooseField(2, QStringLiteral("Start"));
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(column(dialog, 1), (QStringList{"ID", "Task", "Start", "Finish"}));
    QCOMPARE(field(ExcelTitles::TaskType, "Start")->pos, 2);
    // Where the chooser stands: over the clicked cell.
    QCOMPARE(dialog.fieldChooser()->geometry().top(),
             dialog.table()->viewport()->y() + dialog.table()->visualItemRect(dialog.table()->item(2, 1)).top());
    // The list offers the fields already taken as well; picking one of those is what leads to the
    // swap question.
    QCOMPARE(dialog.fieldChooser()->count(), ExcelTitles::s_projectTaskTitles.size());
    QCOMPARE(dialog.fieldChooser()->currentText(), QStringLiteral("Start"));
}

void tst_ExcelDialog::typedNameMapsNothing()
{
    scanTitles({"ID", "Task", "Start", "Finish"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // "Ende" is no field. The cell keeps the text, but the guessed pair of column 3 and Finish is
    // dissolved on both sides.
    dialog.chooseField(3, QStringLiteral("Ende"));
    QCOMPARE(dialog.table()->item(3, 1)->text(), QStringLiteral("Ende"));
    QCOMPARE(ExcelTitles::s_excelTaskTitles.at(3)->pos, -1);
    QCOMPARE(field(ExcelTitles::TaskType, "Finish")->pos, -1);
    // An empty name releases the field in the same way, here the required Task.
    dialog.chooseField(1, QString());
    QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, -1);
    dialog.onOk();
    // Task has lost its column, so OK is refused with a single box even though Start is still
    // paired.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(m_boxes.size(), 1);
}

void tst_ExcelDialog::uncheckedTaskRowHidesColumn()
{
    scanTitles({"ID", "Task", "Start", "Finish", "Notes"}, {"Name", "Group"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // No slot is called here: the change of the check state alone must reach the hidden flag of
    // the Excel entry.
    dialog.table()->item(4, 0)->setCheckState(Qt::Unchecked);
    QVERIFY(ExcelTitles::s_excelTaskTitles.at(4)->hidden);
    QVERIFY(!ExcelTitles::s_excelTaskTitles.at(3)->hidden);
    dialog.onNext();
    QCOMPARE(column(dialog, 0), (QStringList{"Name", "Group"}));
    // On import only the task page lets columns be left out; resource rows have no check box.
    QVERIFY(!hasCheckBox(dialog.table()->item(0, 0)));
    QVERIFY(!hasCheckBox(dialog.table()->item(1, 0)));
    // The task page kept its choice.
    dialog.onPrevious();
    QCOMPARE(dialog.table()->item(4, 0)->checkState(), Qt::Unchecked);
}

void tst_ExcelDialog::pagesAndButtons()
{
    scanTitles({"ID"}, {"Name"}, {"Task", "Resource"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    QVERIFY(!dialog.previousButton()->isEnabled());
    QVERIFY(dialog.nextButton()->isEnabled());
    dialog.chooseField(0, QStringLiteral("ID"));
    QVERIFY(dialog.fieldChooser()->isVisible() || !dialog.isVisible());
    // Turning the page must put the chooser away, since it stands over a cell of the page being
    // left.
    dialog.onNext();
    QCOMPARE(ExcelTitles::s_nType, 1);
    QCOMPARE(dialog.sheetLabel()->text(), XLSXDataBase::s_xmlNameList.at(1));
    QVERIFY(dialog.fieldChooser()->isHidden());
    dialog.onNext();
    QCOMPARE(dialog.sheetLabel()->text(), XLSXDataBase::s_xmlNameList.at(2));
    QCOMPARE(column(dialog, 1), (QStringList{"Task", "Resource"}));
    // Page 2 is the last one, so only the way back stays open.
    QVERIFY(!dialog.nextButton()->isEnabled());
    QVERIFY(dialog.previousButton()->isEnabled());
    dialog.onPrevious();
    QVERIFY(dialog.nextButton()->isEnabled());
    QCOMPARE(column(dialog, 0), (QStringList{"Name"}));
}

void tst_ExcelDialog::columnWidthsFollowRecords_data()
{
    QTest::addColumn<bool>("exportFlag");
    QTest::addColumn<int>("records");
    QTest::addColumn<int>("width");
    // The width changes between nine and ten entries, so the rows test both sides of that step,
    // 208 at 9 and 199 at 10.
    QTest::newRow("import, 9 columns") << false << 9 << 208;
    QTest::newRow("import, 10 columns") << false << 10 << 199;
    // Export counts what is written: every default column but the 16 hidden ones, plus the
    // hidden but required Outline Level and Successors.
    QTest::newRow("export, default grid") << true << 10 << 199;
    QTest::newRow("export, 9 written") << true << 9 << 208;
}

void tst_ExcelDialog::columnWidthsFollowRecords()
{
    QFETCH(bool, exportFlag);
    QFETCH(int, records);
    QFETCH(int, width);
    VLDocument doc;
    QStringList names;
    for (int i = 0; i < records; ++i)
        names.append(QStringLiteral("C%1").arg(i));
    scanTitles(names);
    ExcelDialog dialog(ExcelTitles::TaskType, &doc, nullptr, exportFlag);
    // The default grid writes 10 entries; dropping Priority leaves 9, and the columns must widen
    // at once, without a page change.
    if (exportFlag && records == 9)
        dialog.table()->item(rowOf(dialog, "Priority"), 0)->setCheckState(Qt::Unchecked);
    // Checked before the widths, so that a changed default grid shows up as a wrong count and not
    // as a puzzling width.
    QCOMPARE(ExcelTitles::s_excelTaskTitles.size(), records);
    QCOMPARE(dialog.table()->columnWidth(0), width);
    QCOMPARE(dialog.table()->columnWidth(1), width);
}

void tst_ExcelDialog::destructionEmptiesEveryList()
{
    scanTitles({"ID", "Task"}, {"Name"}, {"Task"});
    {
        // The inner scope ends the dialog's life here, so the checks that follow see what its
        // destructor leaves.
        ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
        QCOMPARE(ExcelTitles::s_excelWorkTitles.size(), 1);
    }
    QVERIFY(ExcelTitles::s_excelTaskTitles.isEmpty());
    QVERIFY(ExcelTitles::s_excelResourceTitles.isEmpty());
    QVERIFY(ExcelTitles::s_excelWorkTitles.isEmpty());
    // The program side stays, with the match the dialog recorded.
    QCOMPARE(ExcelTitles::s_projectTaskTitles.size(), int(RowColumnData::ColCount));
    // This leftover is why a new scan has to forget the old matches, which
    // newScanForgetsOldPairings tests.
    QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, 1);
}

void tst_ExcelDialog::newScanForgetsOldPairings()
{
    // The first workbook pairs its column 1 with "Task" by hand.
    scanTitles({"ID", "Nome", "Start", "Finish"}, {"X", "Nome"});
    {
        // This dialog is gone before the second scan, as it would be between two imports in one
        // session.
        ExcelDialog first(ExcelTitles::TaskType, nullptr, nullptr, false);
        first.chooseField(1, QStringLiteral("Task"));
        first.onNext();
        first.chooseField(1, QStringLiteral("Name"));
        QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, 1);
    }
    // The next one has other columns there; nothing of the first pairing may stick.
    scanTitles({"ID", "Notes", "Task", "Start", "Finish"}, {"Name", "Group"});
    // Column 1 is now "Notes" and Task has moved to column 2. A leftover position of 1 would tie
    // Task to the notes.
    ExcelDialog second(ExcelTitles::TaskType, nullptr, nullptr, false);
    QCOMPARE(column(second, 1), (QStringList{"ID", "Notes", "Task", "Start", "Finish"}));
    QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, 2);
    second.onNext();
    QCOMPARE(column(second, 1), (QStringList{"Name", "Group"}));
    // The resource side must forget too: Name was paired with column 1 by hand and now belongs to
    // column 0.
    QCOMPARE(field(ExcelTitles::ResourceType, "Name")->pos, 0);
}

void tst_ExcelDialog::exportRowsAndRequiredFields()
{
    VLDocument doc;
    ExcelDialog dialog(ExcelTitles::TaskType, &doc, nullptr, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora Project Map Excel"));
    QCOMPARE(dialog.table()->horizontalHeaderItem(0)->text(), QStringLiteral("From Velmora Project:"));
    QCOMPARE(dialog.table()->horizontalHeaderItem(1)->text(), QStringLiteral("Map to excel:"));
    // Every grid column in grid order, then "Successors".
    QCOMPARE(dialog.table()->rowCount(), doc.rowColumnData->columnDataList.size() + 1);
    QCOMPARE(dialog.table()->item(dialog.table()->rowCount() - 1, 0)->text(), QStringLiteral("Successors"));
    // These fields cannot be unchecked and must each have an Excel entry from the start. Outline
    // Level is among them although its grid column is hidden.
    for (const char *required : {"ID", "Task", "Start", "Finish", "Outline Level", "Successors"}) {
        const int row = rowOf(dialog, required);
        QVERIFY2(!hasCheckBox(dialog.table()->item(row, 0)), required);
        QVERIFY(ExcelTitles::getTaskExcelDataByPos(ExcelTitles::getPosByTaskTitles(required)));
    }
    QCOMPARE(dialog.table()->item(rowOf(dialog, "Duration"), 0)->checkState(), Qt::Checked);
    // A hidden grid column is offered unchecked and left out.
    QCOMPARE(dialog.table()->item(rowOf(dialog, "Notes"), 0)->checkState(), Qt::Unchecked);
    QVERIFY(!ExcelTitles::getTaskExcelDataByPos(ExcelTitles::getPosByTaskTitles("Notes")));
    // Only the Excel titles can be edited.
    QVERIFY(!(dialog.table()->item(1, 0)->flags() & Qt::ItemIsEditable));
    // On export the right cell is the title to be written, so it is typed in place and no chooser
    // exists.
    QVERIFY(dialog.table()->item(1, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(dialog.fieldChooser() == nullptr);
    // The resource page lists every resource field, all checked.
    dialog.onNext();
    QCOMPARE(column(dialog, 0), titles(ExcelTitles::s_projectResTitles));
    QCOMPARE(dialog.table()->item(0, 0)->checkState(), Qt::Checked);
    // One Excel entry for each checked field; exportPageKeepsChoices shows the count falling by
    // one when a box is cleared.
    QCOMPARE(ExcelTitles::s_excelResourceTitles.size(), ExcelTitles::s_projectResTitles.size());
    dialog.onOk();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(m_boxes.isEmpty());
}

void tst_ExcelDialog::exportPageKeepsChoices()
{
    VLDocument doc;
    ExcelDialog dialog(ExcelTitles::TaskType, &doc, nullptr, true);
    // Three kinds of choice are made before leaving the page: a hidden column added, its title
    // changed, and a default column dropped.
    dialog.table()->item(rowOf(dialog, "Notes"), 0)->setCheckState(Qt::Checked);
    dialog.table()->item(rowOf(dialog, "Notes"), 1)->setText(QStringLiteral("Remarks"));
    dialog.table()->item(rowOf(dialog, "Priority"), 0)->setCheckState(Qt::Unchecked);
    dialog.onNext();
    // A choice on the second page as well, so that coming back is tested in both directions.
    dialog.table()->item(0, 0)->setCheckState(Qt::Unchecked);
    dialog.onPrevious();
    QCOMPARE(dialog.table()->item(rowOf(dialog, "Notes"), 0)->checkState(), Qt::Checked);
    QCOMPARE(dialog.table()->item(rowOf(dialog, "Notes"), 1)->text(), QStringLiteral("Remarks"));
    QCOMPARE(dialog.table()->item(rowOf(dialog, "Priority"), 0)->checkState(), Qt::Unchecked);
    dialog.onNext();
    QCOMPARE(dialog.table()->item(0, 0)->checkState(), Qt::Unchecked);
    // The cleared field has lost its Excel entry, not just its check mark.
    QCOMPARE(ExcelTitles::s_excelResourceTitles.size(), ExcelTitles::s_projectResTitles.size() - 1);
}

void tst_ExcelDialog::checkedHiddenColumnWrittenUnderEditedTitle()
{
    VLDocument doc;
    // The ampersand and angle brackets have a meaning in XML, so the note only comes back whole if
    // writing and reading agree on escaping.
    TestSupport::addTask(doc, QStringLiteral("Dig"), QDateTime(QDate(2024, 6, 3), QTime(0, 0)), 2)->notes =
        QStringLiteral("deep & <wide>");
    TestSupport::addTask(doc, QStringLiteral("Pour"), QDateTime(QDate(2024, 6, 5), QTime(0, 0)), 1)->notes =
        QStringLiteral("quick");
    // The test depends on Notes being hidden by default; were it shown, checking its box would
    // prove nothing.
    QVERIFY(doc.rowColumnData->getColumnDataByName("Notes")->isHide);
    // A title is only text: markup and entities are written and read back as typed.
    const QString title = QStringLiteral("Remarks <b>&amp;</b>");
    const QString path = m_dir.filePath(QStringLiteral("edited.xlsx"));
    ExcelExchange::setDialogHook([&](ExcelDialog &dialog) {
        dialog.table()->item(rowOf(dialog, "Notes"), 0)->setCheckState(Qt::Checked);
        // A user starts editing with a double click, so the dialog gets that call before the text
        // changes.
        dialog.onDoubleClicked(dialog.table()->item(rowOf(dialog, "Notes"), 1));
        dialog.table()->item(rowOf(dialog, "Notes"), 1)->setText(title);
        dialog.table()->item(rowOf(dialog, "Priority"), 0)->setCheckState(Qt::Unchecked);
        dialog.onOk();
        // The returned result decides how the export goes on: Accepted leads to the file being
        // written, Rejected to Cancelled.
        return dialog.result();
    });
    QString error;
    QCOMPARE(ExcelExchange::exportWorkbook(nullptr, &doc, path, &error), ExcelExchange::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The dialog is gone once the export returns, and its Excel titles with it.
    QVERIFY(ExcelTitles::s_excelTaskTitles.isEmpty());

    // Read back with our import, pairing the renamed column with the notes again.
    VLDocument back;
    QStringList scanned;
    ExcelExchange::setDialogHook([&](ExcelDialog &dialog) {
        // Copied while the dialog is open, because the list is emptied before importWorkbook
        // returns.
        scanned = titles(ExcelTitles::s_excelTaskTitles);
        // The edited title resembles no field, so it has to be paired by hand.
        dialog.chooseField(rowOf(dialog, title), QStringLiteral("Notes"));
        dialog.onOk();
        return dialog.result();
    });
    QCOMPARE(ExcelExchange::importWorkbook(nullptr, &back, path, &error), ExcelExchange::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(scanned.contains(title));
    QVERIFY(scanned.contains(QStringLiteral("Outline Level")));
    QVERIFY(scanned.contains(QStringLiteral("Successors")));
    // Priority was unchecked and Notes was written under its new title, so neither word may appear
    // among the scanned titles.
    QVERIFY(!scanned.contains(QStringLiteral("Priority")));
    QVERIFY(!scanned.contains(QStringLiteral("Notes")));
    QCOMPARE(back.taskInfoList.size(), 2);
    QCOMPARE(back.taskInfoList.at(0)->name, QStringLiteral("Dig"));
    QCOMPARE(back.taskInfoList.at(0)->notes, QStringLiteral("deep & <wide>"));
    QCOMPARE(back.taskInfoList.at(1)->notes, QStringLiteral("quick"));
    // Importing into a hidden column brings it into view; otherwise the notes would be read but
    // not seen.
    QVERIFY(!back.rowColumnData->getColumnDataByName("Notes")->isHide);
}

void tst_ExcelDialog::cancelledExportWritesNothing()
{
    VLDocument doc;
    const QString path = m_dir.filePath(QStringLiteral("cancelled.xls"));
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onCancel();
        return dialog.result();
    });
    QCOMPARE(ExcelExchange::exportWorkbook(nullptr, &doc, path), ExcelExchange::Cancelled);
    // Not even an empty file may be left behind.
    QVERIFY(!QFileInfo::exists(path));
}

void tst_ExcelDialog::workbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("pairings");
    // The count of all tasks read, while names, starts and days list only the first four. The
    // first workbook has 10 tasks, of which four are compared in detail.
    QTest::addColumn<int>("tasks");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("starts");
    QTest::addColumn<QStringList>("days");
    QTest::addColumn<int>("resources");
    QTest::addColumn<int>("assignments");
    // Titles with a leading blank match their fields; the other names are paired by hand.
    // Task4 starts on a Saturday, which the working week moves to the Monday.
    QTest::newRow("aspose .xlsx")
        << "aspose-java-project-export.xlsx"
        << QStringList{"0| Task Name|Task", "1| Resource name|Name", "1| Max.Units|Max Units",
                       "2| Task name|Task", "2| Resource name|Resource", "2| Work|Work"}
        << 10 << QStringList{"Task1", "Task2", "Task3", "Task4"}
        << QStringList{"2000-06-08", "2000-06-08", "2000-06-08", "2000-06-12"}
        << QStringList{"28", "1", "2", "10"} << 5 << 8;
    // No finishes: the durations give them.
    QTest::newRow("GanttProject .xls")
        << "ganttproject-issue2519-pt-biff8.xls"
        << QStringList{"0|Nome|Task", "0|Data de início|Start", "0|Data de fim|Finish", "0|Duração|Duration",
                       "0|Notas|Notes"}
        << 8 << QStringList{"Working 1-Original Task Exported", "Working 2-Original Task Exported",
                            "Not Working 3 - With explain notes", "Working 3-Original Task Exported (outplaced, "
                                                                  "see notes from task Not Working 3)"}
        << QStringList{"2024-08-05", "2024-08-06", "2024-08-05", "2024-08-07"}
        << QStringList{"2", "4", "5", "6"} << 0 << 0;
    // No pairings at all: the first guess has to find the columns by itself.
    QTest::newRow("LibreOffice .xlsx")
        << "libreoffice-plan.xlsx" << QStringList{} << 5
        << QStringList{"Survey site", "Foundations", "Walls", "Roof"}
        << QStringList{"2024-06-10", "2024-06-10", "2024-06-17", "2024-07-01"}
        << QStringList{"20", "5", "10", "5"} << 0 << 0;
}

void tst_ExcelDialog::workbooks()
{
    QFETCH(QString, file);
    QFETCH(QStringList, pairings);
    QFETCH(int, tasks);
    QFETCH(QStringList, names);
    QFETCH(QStringList, starts);
    QFETCH(QStringList, days);
    QFETCH(int, resources);
    QFETCH(int, assignments);
    VLDocument doc;
    // Blank cells must not become "today".
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    ExcelExchange::setDialogHook([&](ExcelDialog &dialog) {
        // Runs inside importWorkbook, after the titles are scanned and before the rows become
        // tasks, so the pairings take effect on this import.
        pairColumns(dialog, pairings);
        dialog.onOk();
        return dialog.result();
    });
    QString error;
    const QString path = TestSupport::dataPath(QStringLiteral("excel/") + file);
    QCOMPARE(ExcelExchange::importWorkbook(nullptr, &doc, path, &error), ExcelExchange::Done);
    // The message may be built even when the check holds, so it must not call first() on an empty
    // list.
    QVERIFY2(m_boxes.isEmpty(), m_boxes.isEmpty() ? "" : qPrintable(m_boxes.first().text));
    QCOMPARE(doc.taskInfoList.size(), tasks);
    for (int i = 0; i < names.size(); ++i) {
        const VLTaskInfo *task = doc.taskInfoList.at(i);
        QCOMPARE(task->name, names.at(i));
        QCOMPARE(shownStart(doc, task).toString(Qt::ISODate), starts.at(i));
        // Seconds are turned into the task's own duration unit. Comparing as text also catches
        // fractions: 28 prints as "28", while 28.5 would not match.
        const double length = VLTaskInfo::getDurationValue(&doc, task->durationSecs, int(task->durationUnits));
        QCOMPARE(QString::number(length), days.at(i));
    }
    QCOMPARE(doc.resourceInfoData->resourceInfoList.size(), resources);
    // Assignments are stored with their tasks, so the total is the sum over the tasks' resource
    // lists.
    int assigned = 0;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        assigned += task->resourceList.size();
    QCOMPARE(assigned, assignments);
    // The grid needs one row height for each task, so the import has to extend this list along
    // with the tasks.
    QCOMPARE(doc.rowColumnData->rowHeightList.size(), tasks);
}

void tst_ExcelDialog::projectExportTitlesGuessed()
{
    // The titles of Microsoft Project's Export to Excel, and of its export map's fields.
    scanTitles({"ID", "Name", "Duration", "Start_Date", "Finish_Date", "Predecessors", "Resource_Names",
                "Outline Level", "% Complete"},
               {"ID", "Name", "Max Units", "Std.Rate"}, {"Task Name", "Resource Name", "Work", "Units"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    // The guess depends on the page: "Name" means Task here but stays Name on the resource page.
    // Underscores do not get in the way either, as "Start_Date" shows.
    QCOMPARE(column(dialog, 1), (QStringList{"ID", "Task", "Duration", "Start", "Finish", "Predecessors",
                                             "Resources", "Outline Level", "Progress"}));
    QCOMPARE(field(ExcelTitles::TaskType, "Task")->pos, 1);
    dialog.onNext();
    QCOMPARE(column(dialog, 1), (QStringList{"ID", "Name", "Max Units", "Standard Rate"}));
    dialog.onNext();
    QCOMPARE(column(dialog, 1), (QStringList{"Task", "Resource", "Work", "Unit"}));
    // The guesses alone satisfy the check for Task and Start.
    dialog.onOk();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(m_boxes.isEmpty());
}

void tst_ExcelDialog::otherLanguageTitlesGuessed()
{
    // Spanish titles, to be paired without a choice by hand: "Fin" with Finish, "Comienzo" with
    // Start.
    scanTitles(QStringList{"Id", "Nombre de tarea", QString::fromUtf8("Duración"), "Comienzo", "Fin", "Predecesoras"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    QCOMPARE(column(dialog, 1), (QStringList{"ID", "Task", "Duration", "Start", "Finish", "Predecessors"}));
}

void tst_ExcelDialog::noIdColumnIsAccepted()
{
    // "Name" is taken as Task, which with Start meets the minimum. Neither an ID nor a Finish
    // column is needed.
    scanTitles({"Name", "Start", "Duration"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    dialog.onOk();
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void tst_ExcelDialog::fieldListOpensAtTop()
{
    scanTitles({"ID", "Task", "Start", "Finish", "Outline Level"});
    ExcelDialog dialog(ExcelTitles::TaskType, nullptr, nullptr, false);
    dialog.show();
    // The popup is only laid out properly once the window is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QComboBox *chooser = dialog.fieldChooser();
    // The last rows' fields lie far down the list; each list opens at the first field all the same.
    for (int row : {4, 3, 0}) {
        // A click on the right-hand cell moves the chooser to that row and selects its field.
        dialog.onItemClicked(dialog.table()->item(row, 1));
        chooser->showPopup();
        QAbstractItemView *list = chooser->view();
        QVERIFY(list->isVisible());
        // The point lies just inside the list's upper left corner, so its row is the first one in
        // view; 0 means the list is not scrolled.
        QCOMPARE(list->indexAt(QPoint(2, 2)).row(), 0);
        // Opening at the top must not change the selection: for row 4 the chooser still says
        // Outline Level.
        QCOMPARE(chooser->currentText(), dialog.table()->item(row, 1)->text());
        chooser->hidePopup();
    }
}

void tst_ExcelDialog::unreadableCellsAreSaid()
{
    VLDocument doc;
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    bool boxBeforeReturn = false;
    ExcelExchange::setDialogHook([&](ExcelDialog &dialog) {
        dialog.onOk();
        return dialog.result();
    });
    QString error;
    const QString path = TestSupport::dataPath(QStringLiteral("excel/handmade-task-list.xlsx"));
    // Takes the place of the hook set by init. It records in the same way but also looks at the
    // document at the moment the box appears.
    CommandMessage::setHook([&](CommandMessage::Kind kind, const QString &title, const QString &text) {
        m_boxes.append({kind, title, text});
        // The document is filled, and the box comes before the caller shows it.
        boxBeforeReturn = doc.taskInfoList.size() == 5;
        return true;
    });
    QCOMPARE(ExcelExchange::importWorkbook(nullptr, &doc, path, &error), ExcelExchange::Done);
    // Set inside the hook, so it is true only if the box came up when the document already held
    // its five tasks.
    QVERIFY(boxBeforeReturn);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes.first().kind, CommandMessage::Warning);
    QCOMPARE(m_boxes.first().title, QStringLiteral("Open File"));
    // Sections 0 to 1 are the summary line and the first reported row; lines after those are not
    // compared.
    QCOMPARE(m_boxes.first().text.section(QLatin1Char('\n'), 0, 1),
             QStringLiteral("2 rows of the task sheet hold dates or durations I cannot read.\n"
                            "Row 4, Start: 'after the audit' is not a date I can read."));
}

void tst_ExcelDialog::everyWorkbookReadsItsDates_data()
{
    QTest::addColumn<QString>("path");
    // The samples are found by listing the folder, so a workbook added there is tested too and has
    // to meet the same conditions.
    const QDir dir(TestSupport::dataPath(QStringLiteral("excel")));
    const QStringList names = dir.entryList(QStringList{"*.xlsx", "*.xls"}, QDir::Files);
    // Without this a wrong or empty folder would yield no rows and the samples would go untested
    // unnoticed.
    QVERIFY(names.size() >= 5);
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

// The first guess alone pairs every sample; none of their cells says today or tomorrow, so no
// task may start there.
void tst_ExcelDialog::everyWorkbookReadsItsDates()
{
    QFETCH(QString, path);
    VLDocument doc;
    // "Now" is fixed at 7 January 2030, so a cell wrongly read as today or tomorrow lands on the
    // 7th or 8th, whatever day the test runs.
    doc.fixedNowSecs = TestSupport::localSecs(2030, 1, 7, 10);
    ExcelExchange::setDialogHook([](ExcelDialog &dialog) {
        dialog.onOk();
        return dialog.result();
    });
    QString error;
    QCOMPARE(ExcelExchange::importWorkbook(nullptr, &doc, path, &error), ExcelExchange::Done);
    // A warning about unreadable cells is acceptable in a sample; a box of another kind fails the
    // test with its own text.
    for (const Box &box : qAsConst(m_boxes))
        QVERIFY2(box.kind == CommandMessage::Warning, qPrintable(box.text));
    QVERIFY(!doc.taskInfoList.isEmpty());
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        const QDate start = shownStart(doc, task);
        QVERIFY2(start != QDate(2030, 1, 7) && start != QDate(2030, 1, 8),
                 qPrintable(task->name + QLatin1Char(' ') + start.toString(Qt::ISODate)));
        // A task must have some length. Only a milestone may finish at the moment it starts.
        QVERIFY(task->finish > task->start || (task->milestone && task->finish == task->start));
    }
}

// Supplies main with the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_ExcelDialog)
#include "tst_exceldialog.moc"
