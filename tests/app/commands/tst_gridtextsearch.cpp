/*
 * Exercises text search and replacement over the task grid, then the dialog that collects the
 * search settings. Apart from the empty grid case, a grid test builds a fresh Fixture, hands its
 * document to a GridTextSearch and, in the search and replace cases, sets the options and passes a
 * row and column. These two variables are both input and output: the search starts from them and
 * leaves the hit in them. Results are judged by task fields, by the names of the undo steps and by
 * documentState strings taken before and after. The pending undo action is static, so it is
 * cleared after each test function.
 */
#include "dataformat.h"
#include "actionmanager.h"
#include "findreplacedialog.h"
#include "gridtextsearch.h"
#include "rowcolumndata.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using TestSupport::addTask;
using TestSupport::documentState;
using TestSupport::undoRedoRoundTrip;

namespace {
// Midnight of a day in June 2024. The 3rd and the 10th are Mondays, so the fixture's start days 3,
// 5, 10 and 13 all fall on weekdays.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// Phase (summary of Design Task and Build Tasks, linked), Test, Ship, from Monday 3 June 2024.
struct Fixture
{
    VLDocument doc;
    VLTaskInfo *phase;
    VLTaskInfo *design;
    VLTaskInfo *build;
    VLTaskInfo *test;
    VLTaskInfo *ship;

    Fixture()
    {
        // Creation order fixes the grid rows that the tests expect: Phase 0, Design Task 1, Build
        // Tasks 2, Test 3, Ship 4. The phase comes first because its id is the parent of the next
        // two.
        phase = addTask(doc, QStringLiteral("Phase"), at(3), 4);
        design = addTask(doc, QStringLiteral("Design Task"), at(3), 2, phase->id);
        build = addTask(doc, QStringLiteral("Build Tasks"), at(5), 2, phase->id);
        test = addTask(doc, QStringLiteral("Test"), at(10), 3);
        ship = addTask(doc, QStringLiteral("Ship"), at(13), 1);
        // Build Tasks follows Design Task through this link; replaceDurationUndoesDependants
        // relies on it to see a second task move.
        TestSupport::link(doc, design->id, build->id);
        doc.taskCollection->updateTaskCollection();
        // Hiding everything first makes the visible set exactly the nine columns below, whatever a
        // new document shows by default. dialogColumnsBox counts them, and the ColCost row of
        // find_data needs that column to stay hidden.
        doc.rowColumnData->setAllColDataHide();
        for (int id : {RowColumnData::ColId, RowColumnData::ColTask, RowColumnData::ColStart, RowColumnData::ColFinish,
                       RowColumnData::ColDuration, RowColumnData::ColProgress, RowColumnData::ColPriority,
                       RowColumnData::ColNotes, RowColumnData::ColBaselineCost}) {
            // Column records are looked up by title, so the id is first turned into its title
            // through s_columnNames.
            RowColumnData::ColumnData *record =
                doc.rowColumnData->getColumnDataByName(RowColumnData::s_columnNames.value(id));
            record->isHide = false;
            record->width = 80;
        }
        // Building the plan must not count as a change, since later tests read this flag to tell
        // whether a replacement touched the document.
        doc.isModified = false;
    }
    // Turns a column id into the column's present position in the grid. Search and itemText work
    // with positions, while the test tables name ids, so the two must not be mixed.
    int column(int id) const { return doc.rowColumnData->getColumnByName(title(id)); }
    static QString title(int id) { return RowColumnData::s_columnNames.value(id); }
    // Names of the steps that can be undone. An empty list means that no step was recorded.
    QStringList steps() const { return doc.actionManager.undoActionNames(); }
};
} // namespace

// Qt Test runs the private slots as tests and pairs find and writeBack with the _data slot of the
// same name, calling them once per row. initTestCase runs once before them, cleanup after every
// run.
class tst_GridTextSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void find_data();
    void find();
    void emptyGridEndsAtOnce();
    void writeBack_data();
    void writeBack();
    void replaceClampsPriority();
    void replaceProgressCapsAt100();
    void replaceDurationUndoesDependants();
    void replaceAllIsOneStep();
    void replaceAllWithoutHitLeavesNoStep();
    void findEqualToReplaceEnds();
    void replaceInOtherColumnChangesNothing();
    void markupSurvives();
    void dialogColumnsBox();
    void dialogSignals();
};

void tst_GridTextSearch::initTestCase()
{
    TestSupport::initLibrary();
}

void tst_GridTextSearch::cleanup()
{
    // The pending action is static and would outlive the document of the test that began it, so
    // the next test must not inherit it.
    ActionManager::clearUndoAction();
}

void tst_GridTextSearch::find_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("columnId"); // -1: all columns
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("backward");
    // x is the row and y the column id, not a position. In y, 0 stands for grid position 0 and is
    // passed on without a lookup.
    QTest::addColumn<QPoint>("current"); // (row, column id), -1 for none
    QTest::addColumn<int>("result");
    QTest::addColumn<QPoint>("found");
    const int task = RowColumnData::ColTask;
    QTest::newRow("case ignored") << "task" << -1 << false << false << false << QPoint(0, 0)
                                  << int(GridTextSearch::FoundElsewhere) << QPoint(1, task);
    // With case kept, "task" matches neither "Design Task" nor "Build Tasks", and the start cell
    // must come back unchanged.
    QTest::newRow("case kept") << "task" << -1 << true << false << false << QPoint(0, 0)
                               << int(GridTextSearch::NotFound) << QPoint(0, 0);
    // Starting on "Design Task", the whole word search passes over "Tasks" in row 2, wraps round
    // and meets its own start cell again. That is reported as OnlyCurrent, not as a new hit.
    QTest::newRow("whole word skips Tasks") << "Task" << -1 << false << true << false << QPoint(1, task)
                                            << int(GridTextSearch::OnlyCurrent) << QPoint(1, task);
    QTest::newRow("part of word finds Tasks") << "Task" << -1 << false << false << false << QPoint(1, task)
                                              << int(GridTextSearch::FoundElsewhere) << QPoint(2, task);
    QTest::newRow("no match keeps the cell") << "zzz" << -1 << false << false << false << QPoint(2, 0)
                                             << int(GridTextSearch::NotFound) << QPoint(2, 0);
    // Without a current cell a backward search begins at the end of the grid. The capital S with
    // case kept then gives "Ship" in row 4.
    QTest::newRow("backward from nothing") << "S" << -1 << true << false << true << QPoint(-1, -1)
                                           << int(GridTextSearch::FoundElsewhere) << QPoint(4, task);
    QTest::newRow("backward wraps") << "Phase" << -1 << false << false << true << QPoint(0, task)
                                    << int(GridTextSearch::OnlyCurrent) << QPoint(0, task);
    QTest::newRow("one column") << "Build" << task << false << false << false << QPoint(0, 0)
                                << int(GridTextSearch::FoundElsewhere) << QPoint(2, task);
    // A search limited to a hidden column finds nothing, although "Phase" is there in the visible
    // name column.
    QTest::newRow("column not shown") << "Phase" << int(RowColumnData::ColCost) << false << false << false
                                      << QPoint(3, 0) << int(GridTextSearch::NotFound) << QPoint(3, 0);
}

void tst_GridTextSearch::find()
{
    QFETCH(QString, what);
    QFETCH(int, columnId);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, wholeWords);
    QFETCH(bool, backward);
    QFETCH(QPoint, current);
    QFETCH(int, result);
    QFETCH(QPoint, found);
    Fixture f;
    GridTextSearch search(&f.doc);
    // An empty title makes the search cover all columns; this is how the -1 in the table is passed
    // on.
    search.setOptions(what, columnId < 0 ? QString() : Fixture::title(columnId), caseSensitive, wholeWords);
    int row = current.x();
    // Three cases: a negative id means no cell, 0 is taken as position 0, and other ids are
    // converted to their position in this fixture's grid.
    int column = current.y() < 0 ? -1 : (current.y() == 0 ? 0 : f.column(current.y()));
    // The result is compared as int because the table stores the enum values in an int column.
    QCOMPARE(int(search.find(backward, row, column)), result);
    QCOMPARE(row, found.x());
    QCOMPARE(column, found.y() == 0 ? 0 : f.column(found.y()));
}

void tst_GridTextSearch::emptyGridEndsAtOnce()
{
    // A document without tasks and without a current cell. Search, replace and replace all must
    // each return at once, and none may leave an undo step.
    VLDocument doc;
    GridTextSearch search(&doc);
    search.setOptions(QStringLiteral("a"), QString(), false, false);
    int row = -1;
    int column = -1;
    QCOMPARE(search.find(false, row, column), GridTextSearch::NotFound);
    QVERIFY(!search.replace(QStringLiteral("b"), row, column));
    QCOMPARE(search.replaceAll(QStringLiteral("b"), row, column), 0);
    QVERIFY(doc.actionManager.undoActionNames().isEmpty());
}

void tst_GridTextSearch::writeBack_data()
{
    QTest::addColumn<int>("columnId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Priorities are kept within 0 to 8: 12 becomes 8 and -3 becomes 0 instead of being rejected.
    QTest::newRow("priority clamped up") << int(RowColumnData::ColPriority) << "12" << "8";
    QTest::newRow("priority clamped down") << int(RowColumnData::ColPriority) << "-3" << "0";
    // Progress is typed in percent and stored as a fraction from 0 to 1, so 150% is cut to 1 and
    // 50% becomes 0.5.
    QTest::newRow("progress over 100") << int(RowColumnData::ColProgress) << "150%" << "1";
    QTest::newRow("progress below 0") << int(RowColumnData::ColProgress) << "-5%" << "0";
    QTest::newRow("progress half") << int(RowColumnData::ColProgress) << "50%" << "0.5";
    // Baseline cost is stored as text. A negative amount becomes "0", and the currency sign of
    // "$12.5" is dropped.
    QTest::newRow("negative baseline cost") << int(RowColumnData::ColBaselineCost) << "-4" << "0";
    QTest::newRow("baseline cost") << int(RowColumnData::ColBaselineCost) << "$12.5" << "12.5";
    // Notes and names go in exactly as typed; the angle brackets and the ampersand are neither
    // escaped nor removed.
    QTest::newRow("notes") << int(RowColumnData::ColNotes) << "a <i> note" << "a <i> note";
    QTest::newRow("name") << int(RowColumnData::ColTask) << "R&D" << "R&D";
}

void tst_GridTextSearch::writeBack()
{
    QFETCH(int, columnId);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Fixture f;
    GridTextSearch search(&f.doc);
    // Writes straight into one cell without a search, so the table checks the conversion of the
    // text by itself.
    QVERIFY(search.writeBack(f.test, text, f.column(columnId)));
    QString value;
    // Brings the written field to text for one common comparison; a percent of 1.0 prints as "1".
    // The name is the default case because ColTask is the one id of the table without a case of
    // its own.
    switch (columnId) {
    case RowColumnData::ColPriority: value = QString::number(f.test->priority); break;
    case RowColumnData::ColProgress: value = QString::number(f.test->percent); break;
    case RowColumnData::ColBaselineCost: value = f.test->baselineCost; break;
    case RowColumnData::ColNotes: value = f.test->notes; break;
    default: value = f.test->name;
    }
    QCOMPARE(value, expected);
}

void tst_GridTextSearch::replaceClampsPriority()
{
    Fixture f;
    f.test->priority = 5;
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("5"), Fixture::title(RowColumnData::ColPriority), false, false);
    int row = 0;
    int column = 0;
    // The hit "5" turns the cell text into "12", which is then clamped to 8 as in writeBack. The
    // search starts in row 0 and must report row 3, the row of Test.
    QVERIFY(search.replace(QStringLiteral("12"), row, column));
    QCOMPARE(row, 3);
    QCOMPARE(f.test->priority, 8);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Replace Text")});
    QVERIFY(f.doc.isModified);
}

void tst_GridTextSearch::replaceProgressCapsAt100()
{
    Fixture f;
    f.test->setPercent(0.5);
    // Taken after setPercent, so undo has to lead back to 0.5 and not to the fixture's original
    // progress.
    const QString before = documentState(f.doc);
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("50"), Fixture::title(RowColumnData::ColProgress), false, false);
    int row = 0;
    int column = 0;
    QVERIFY(search.replace(QStringLiteral("150"), row, column));
    QCOMPARE(row, 3);
    QCOMPARE(f.test->percent, 1.0);
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
}

void tst_GridTextSearch::replaceDurationUndoesDependants()
{
    Fixture f;
    const QString before = documentState(f.doc);
    const unsigned int buildStart = f.build->start;
    const QString oldDuration = f.doc.rowColumnData->itemText(1, f.column(RowColumnData::ColDuration));
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("2"), Fixture::title(RowColumnData::ColDuration), false, false);
    // Starting in row 1 makes Design Task the task whose duration is replaced; the test confirms
    // that row 1 comes back.
    int row = 1;
    int column = 0;
    QVERIFY(search.replace(QStringLiteral("4"), row, column));
    QCOMPARE(row, 1);
    QVERIFY(f.doc.rowColumnData->itemText(1, f.column(RowColumnData::ColDuration)) != oldDuration);
    QVERIFY(f.build->start > buildStart); // the successor was pushed
    // Lengthening Design Task also moves Build Tasks, yet both changes must lie in one step, so
    // that a single undo restores the whole document.
    QCOMPARE(f.steps().size(), 1);
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
}

void tst_GridTextSearch::replaceAllIsOneStep()
{
    Fixture f;
    const QString before = documentState(f.doc);
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("a"), QString(), false, false);
    int row = 0;
    int column = 0;
    // The letter occurs once in each of Phase, Design Task and Build Tasks, which gives 3. Test
    // and Ship lack it, so the last changed row is 2.
    QCOMPARE(search.replaceAll(QStringLiteral("o"), row, column), 3);
    QCOMPARE(f.phase->name, QStringLiteral("Phose"));
    QCOMPARE(f.design->name, QStringLiteral("Design Tosk"));
    QCOMPARE(f.build->name, QStringLiteral("Build Tosks"));
    QCOMPARE(row, 2);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Replace Text")});
    // undoRedoRoundTrip returns an empty string on success; any other text describes the
    // difference and becomes the failure message.
    const QString roundTrip = undoRedoRoundTrip(f.doc, before);
    QVERIFY2(roundTrip.isEmpty(), qPrintable(roundTrip));
}

void tst_GridTextSearch::replaceAllWithoutHitLeavesNoStep()
{
    Fixture f;
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("zzz"), QString(), false, false);
    int row = 0;
    int column = 0;
    QCOMPARE(search.replaceAll(QStringLiteral("y"), row, column), 0);
    QVERIFY(f.steps().isEmpty());
    QVERIFY(!f.doc.isModified);
    // Besides recording no step, replaceAll must not leave a pending action behind, or later edits
    // would find it still open.
    QVERIFY(!ActionManager::s_undoAction);
}

void tst_GridTextSearch::findEqualToReplaceEnds()
{
    Fixture f;
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("Test"), QString(), false, false);
    int row = 0;
    int column = 0;
    // When the replacement equals the search text, the replaced cell would match again without
    // end. Both calls therefore finish without a change and without a step.
    QVERIFY(!search.replace(QStringLiteral("Test"), row, column));
    QCOMPARE(search.replaceAll(QStringLiteral("Test"), row, column), 0);
    QVERIFY(f.steps().isEmpty());
    QCOMPARE(GridTextSearch::cantReplaceText(), QStringLiteral("Can't find what you want to replace!"));
}

void tst_GridTextSearch::replaceInOtherColumnChangesNothing()
{
    Fixture f;
    const QString before = documentState(f.doc);
    GridTextSearch search(&f.doc);
    const int start = f.column(RowColumnData::ColStart);
    const QString startText = f.doc.rowColumnData->itemText(0, start);
    // The text of a real start cell is searched in all columns, so the hit falls in a column that
    // replacement does not edit.
    search.setOptions(startText, QString(), false, false);
    int row = 0;
    int column = 0;
    // True here means that a hit was found and the position moved to it, not that something
    // changed. The document state and the step list prove that nothing was written.
    QVERIFY(search.replace(QStringLiteral("x"), row, column));
    QCOMPARE(column, start);
    QCOMPARE(documentState(f.doc), before);
    QVERIFY(f.steps().isEmpty());
}

void tst_GridTextSearch::markupSurvives()
{
    Fixture f;
    // The name holds literal markup. Were it read as HTML anywhere on the way, the tag or the
    // entity would vanish and either the search or the final comparison would fail.
    f.test->name = QStringLiteral("<b>&amp; R&D");
    GridTextSearch search(&f.doc);
    search.setOptions(QStringLiteral("<b>&amp;"), QString(), true, false);
    int row = 0;
    int column = 0;
    QCOMPARE(search.find(false, row, column), GridTextSearch::FoundElsewhere);
    QCOMPARE(row, 3);
    search.setOptions(QStringLiteral("R&D"), QString(), true, false);
    QCOMPARE(search.replaceAll(QStringLiteral("QA"), row, column), 1);
    QCOMPARE(f.test->name, QStringLiteral("<b>&amp; QA"));
}

void tst_GridTextSearch::dialogColumnsBox()
{
    Fixture f;
    FindReplaceDialog dialog;
    dialog.setDocument(&f.doc);
    // The nine visible columns of the fixture plus "All Columns" at index 0.
    QCOMPARE(dialog.columnsBox()->count(), 10);
    QCOMPARE(dialog.columnsBox()->itemText(0), QStringLiteral("All Columns"));
    QVERIFY(dialog.isReplaceShown());
    QCOMPARE(dialog.maximumSize(), QSize(400, 180));
    const int start = dialog.columnsBox()->findText(Fixture::title(RowColumnData::ColStart));
    dialog.columnsBox()->setCurrentIndex(start);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the slot is
    // called by hand.
    dialog.onActivated(start);
    QVERIFY(!dialog.isReplaceShown());
    // The start column cannot be edited by replacement, so the replace part goes and the dialog
    // shrinks from 180 to 150. Equal minimum and maximum sizes keep it at a fixed size.
    QCOMPARE(dialog.minimumSize(), QSize(400, 150));
    QCOMPARE(dialog.maximumSize(), QSize(400, 150));
    QCOMPARE(dialog.columnTitle(), Fixture::title(RowColumnData::ColStart));
    const int notes = dialog.columnsBox()->findText(Fixture::title(RowColumnData::ColNotes));
    // The current index still points to the start column here; the slot must go by the index it is
    // given.
    dialog.onActivated(notes);
    QVERIFY(dialog.isReplaceShown());
    QCOMPARE(dialog.maximumSize(), QSize(400, 180));
}

void tst_GridTextSearch::dialogSignals()
{
    FindReplaceDialog dialog;
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(dialog.title(), QStringLiteral("Find & Replace"));
    dialog.findEdit()->setText(QStringLiteral("a"));
    dialog.replaceEdit()->setText(QStringLiteral("b"));
    QSignalSpy previous(&dialog, &FindReplaceDialog::findPreviousText);
    QSignalSpy next(&dialog, &FindReplaceDialog::findNextText);
    QSignalSpy replace(&dialog, &FindReplaceDialog::replaceText);
    QSignalSpy replaceAll(&dialog, &FindReplaceDialog::replaceAllText);
    for (int i = 0; i < 4; ++i) {
        // Buttons that take no focus leave it in the text field, so a search can be repeated while
        // typing.
        QCOMPARE(dialog.button(i)->focusPolicy(), Qt::NoFocus);
        dialog.button(i)->click();
    }
    // value() gives an empty default for a missing entry, so a signal that was not sent shows up
    // as a failed comparison instead of an access out of range.
    QCOMPARE(previous.value(0).value(0).toString(), QStringLiteral("a"));
    QCOMPARE(next.value(0).value(0).toString(), QStringLiteral("a"));
    QCOMPARE(replace.value(0), (QList<QVariant>{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(replaceAll.value(0), (QList<QVariant>{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(!dialog.isCaseSensitive());
    QVERIFY(!dialog.isWholeWords());
}

// The widgets need an application object, which this macro creates. The test class is declared in
// a source file, so its moc output has to be included below it.
QTEST_MAIN(tst_GridTextSearch)
#include "tst_gridtextsearch.moc"
