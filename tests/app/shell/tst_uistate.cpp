/*
 * Drives a real main window with mouse clicks, key presses and direct calls, and checks which
 * commands are enabled, what reaches the plan and its undo list, and how the window divides its
 * width. Tests that need several tasks build a Window, whose constructor fills a six-row plan and
 * refreshes the window; clicks then change the selection and the command actions are read back.
 * The other tests make a bare MainWindow. Style and settings are loaded once for the whole run,
 * and the message box hook is cleared after each test.
 */
#include "mainwindow.h"

#include "commandpress.h"
#include "dockwidget.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "ribbonstyle.h"
#include "rowcolumndata.h"
#include "sizecombobox.h"
#include "tasksplit.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>

using TestSupport::addTask;

namespace {
// Midnight, local time, on a day of June 2024, so day must lie in 1 to 30. The dates used here
// fall on known weekdays: 3, 10 and 17 are Mondays, 13 is a Thursday.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// Commands that act on selected rows. Without a plan they must all be off.
const QList<CommandId> kSelectionCommands{CommandId::Cut,          CommandId::Copy,
                                     CommandId::AddSubTask, CommandId::RemoveTask,
                                     CommandId::OutdentTask,      CommandId::IndentTask,
                                     CommandId::Milestone,    CommandId::MoveUp,
                                     CommandId::MoveDown,    CommandId::Link,
                                     CommandId::Unlink,       CommandId::Expand,
                                     CommandId::Collapse};
// Commands that need a plan but neither a task nor a selection: a new, empty plan must already
// turn them all on. FindReplace belongs to neither list, so the tests name it separately.
const QList<CommandId> kDocumentCommands{CommandId::WorkingHours, CommandId::AddTask,
                                    CommandId::InsertTask,   CommandId::EditResources,
                                    CommandId::ExpandAll,    CommandId::CollapseAll,
                                    CommandId::OutlineLevel, CommandId::Columns,
                                    CommandId::ZoomIn,       CommandId::ZoomOut,
                                    CommandId::AutoZoom};

// The main window with one plan: Phase (summary of Design and Build), Test, Release (summary of
// Ship).
struct Window
{
    MainWindow w;
    // Plain pointers into the plan, not owned here. They are set once in the constructor and do
    // not change when the plan is closed or a task is removed.
    VLDocument *doc = nullptr;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *design = nullptr;
    VLTaskInfo *build = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *release = nullptr;

    // The rows come out as 0 Phase, 1 Design, 2 Build, 3 Test, 4 Release, 5 Ship, and the tests
    // click by these numbers. A summary must be added before its children, because they take its
    // id as their parent. Design (from day 3, length 2) and Build (from day 5, length 2) together
    // fill Phase's length of 4.
    Window()
    {
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        phase = addTask(*doc, QStringLiteral("Phase"), at(3), 4);
        design = addTask(*doc, QStringLiteral("Design"), at(3), 2, phase->id);
        build = addTask(*doc, QStringLiteral("Build"), at(5), 2, phase->id);
        test = addTask(*doc, QStringLiteral("Test"), at(10), 3);
        release = addTask(*doc, QStringLiteral("Release"), at(13), 1);
        addTask(*doc, QStringLiteral("Ship"), at(13), 1, release->id);
        doc->taskCollection->updateTaskCollection();
        // The plan became active while it was still empty and the tasks were added straight to the
        // document, so the window has to be told again once the collection is up to date.
        w.activeDocChanged(doc);
    }
    bool on(CommandId id) const { return w.command(id)->isEnabled(); }
    QString name(CommandId id) const { return QLatin1String(CommandTable::row(id).key); }
    GtTreeView *grid() const { return w.treeView(); }
    // columnX(n) is the right edge of column n, so the press lands 60 px into the given column;
    // the default 1 is the name column, right of the ID column. The height is the middle of the
    // row. No scroll offset is taken off, so this needs an unscrolled table with the row in view.
    void click(int row, int column = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const VLRowIndex &rows = doc->rowIndex();
        const QPoint pos(int(grid()->columnX(column - 1) + 60), int((rows.rowTop(row) + rows.rowBottom(row)) / 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, pos);
    }
};
} // namespace

// QtTest runs the private slots as tests in declared order. A slot ending in _data fills a table
// for the test of the same name, which then runs once per table row.
class tst_UiState : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void noDocumentDisablesEverything();
    void commandsFollowTheSelection();
    void linkNeedsTwoRows();
    void editorKeepsReturnAndDelete();
    void linkCommandUpdatesLateDates();
    void summariesOnlyDisableMilestone();
    void expandAndCollapseBySummaryState();
    void firstTaskDisablesOutdentAndIndent();
    void textFormatSetsRowHeight_data();
    void textFormatSetsRowHeight();
    void textFormatWithoutSelectionRecordsNothing();
    void fontSizeUpOrDown_data();
    void fontSizeUpOrDown();
    void reportButtonsChecked();
    void outlineLevelIds();
    void typedStartReachesSchedule();
    void shortcutsWorkAfterADialog();
    void splitFollowsColumns();
    void emptyPlanSplitsSixteenToFive();
};

void tst_UiState::initTestCase()
{
    // QApplication takes ownership of the style. It is set before the first window exists, so no
    // widget is built with another one.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    // QSettings and QStandardPaths derive their locations from these two names, so they are set
    // before the configuration is loaded.
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

void tst_UiState::cleanup()
{
    // This also runs when a check failed and left the test early, so an answer set by one test
    // cannot reach the message boxes of the next.
    MsgBox::setAnswerHook(nullptr);
}

void tst_UiState::noDocumentDisablesEverything()
{
    Window win;
    // With Design selected both kinds of command are on, which shows that it is the closing below
    // that turns them off.
    win.click(1);
    QVERIFY(win.on(CommandId::AddTask));
    QVERIFY(win.on(CommandId::Copy));
    // Closing the only plan leaves nothing to act on; a new one brings the commands back.
    MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::NoToAll); });
    // The hook answers with No to All, so the close does not wait on a modal box. Afterwards
    // win.doc still holds the old address; the rest of the test goes through win.w and must not
    // use click(), which reads doc.
    QVERIFY(win.w.closeDocument(win.doc));
    QCOMPARE(win.w.activeDocument(), static_cast<VLDocument *>(nullptr));
    for (CommandId id : kSelectionCommands + kDocumentCommands + QList<CommandId>{CommandId::FindReplace})
        QVERIFY2(!win.on(id), qPrintable(win.name(id)));
    QVERIFY(!win.w.command(CommandId::Save)->isEnabled());
    QVERIFY(!win.w.fontSizeBox()->isEnabled());
    win.w.newDrawing();
    for (CommandId id : kDocumentCommands)
        QVERIFY2(win.on(id), qPrintable(win.name(id)));
    QVERIFY(!win.on(CommandId::Copy));
    // Find and replace needs tasks to look in.
    QVERIFY(!win.on(CommandId::FindReplace));
}

void tst_UiState::commandsFollowTheSelection()
{
    MainWindow w;
    w.show();
    w.backstageView()->hide();
    w.newDrawing();
    addTask(*w.activeDocument(), QStringLiteral("Design"), at(3), 2);
    w.activeDocChanged(w.activeDocument());
    // No click happens in this test to bring the buttons up to date, so it is asked for directly.
    w.updateUIBtnStatus(UiAll);
    // With a task but no selection: document-wide commands are on, row commands are off.
    const QList<CommandId> on{CommandId::AddTask, CommandId::InsertTask, CommandId::ZoomIn,
                         CommandId::WorkingHours, CommandId::EditResources,
                         CommandId::FindReplace};
    const QList<CommandId> off{CommandId::RemoveTask, CommandId::IndentTask, CommandId::OutdentTask,
                          CommandId::Link, CommandId::Unlink, CommandId::Milestone,
                          CommandId::MoveUp, CommandId::MoveDown, CommandId::Copy,
                          CommandId::Cut};
    for (CommandId id : on)
        QVERIFY2(w.command(id)->isEnabled(), CommandTable::row(id).key);
    for (CommandId id : off)
        QVERIFY2(!w.command(id)->isEnabled(), CommandTable::row(id).key);
    // The report and view buttons depend on the plan, not on a selected row.
    for (QAction *a : w.reportActions() + w.viewSwitchActions())
        QVERIFY2(a->isEnabled(), qPrintable(a->text()));
}

// Return adds a task and Delete removes one from the table, but not while a name is being typed.
void tst_UiState::editorKeepsReturnAndDelete()
{
    Window win;
    // Keyboard focus needs an active window; without this wait the hasFocus check below could fail
    // for reasons outside the editor.
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    win.click(3);
    auto *edit = win.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit);
    QTest::keyClick(win.grid()->viewport(), Qt::Key_X);    // a letter opens the editor
    QTRY_VERIFY(edit->isVisible() && edit->hasFocus());
    // The count is taken with the editor open, so it covers both keys. Delete finds nothing to the
    // right of the cursor after "x", and Return ends the edit instead of adding a task.
    const int tasks = win.doc->taskInfoList.size();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QStringLiteral("yz"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(win.doc->taskInfoList.size(), tasks);
    QVERIFY(win.doc->taskInfoList.contains(win.test));
    QCOMPARE(win.test->name, QStringLiteral("xyz"));    // the opening key is typed, over the old name
}

// A link made by the row command leaves every late finish at or after its finish.
void tst_UiState::linkCommandUpdatesLateDates()
{
    Window win;
    win.click(3);
    win.click(4, 1, Qt::ControlModifier);
    // Rows 3 and 4 are selected, and the link runs downwards: Test becomes the predecessor and its
    // id goes into Release's dependOnIds.
    VL_PRESS(win.w, CommandId::Link);
    QVERIFY(win.release->dependOnIds.contains(win.test->id));
    // The check covers the whole plan, not just the two linked tasks, since a new link can move
    // the late dates of others.
    for (const VLTaskInfo *task : qAsConst(win.doc->taskInfoList))
        QVERIFY2(task->lateFinish >= task->finish, qPrintable(task->name));
}

// Link and Unlink follow the number of selected rows. Row 1 alone leaves them off, Ctrl with row 3
// makes two and turns them on, and a second Ctrl click on row 3 takes it out again, back to one.
void tst_UiState::linkNeedsTwoRows()
{
    Window win;
    win.click(1);
    QVERIFY(!win.on(CommandId::Link));
    QVERIFY(!win.on(CommandId::Unlink));
    win.click(3, 1, Qt::ControlModifier);
    QVERIFY(win.on(CommandId::Link));
    // No task is linked here, so Unlink goes by the selection and not by whether there is a link
    // to remove.
    QVERIFY(win.on(CommandId::Unlink));
    win.click(3, 1, Qt::ControlModifier);
    QVERIFY(!win.on(CommandId::Link));
}

// Rows 0 and 4 are both summaries, which cannot be milestones but can be removed. Adding Test, a
// plain task, is enough to turn Milestone on; it stays unchecked because Test is not a milestone.
void tst_UiState::summariesOnlyDisableMilestone()
{
    Window win;
    win.click(0);
    win.click(4, 1, Qt::ControlModifier);
    QVERIFY(!win.on(CommandId::Milestone));
    QVERIFY(win.on(CommandId::RemoveTask));
    win.click(3, 1, Qt::ControlModifier);
    QVERIFY(win.on(CommandId::Milestone));
    QVERIFY(!win.w.command(CommandId::Milestone)->isChecked());
}

// Expand needs a collapsed summary in the selection, Collapse an expanded one. Phase is open, so
// alone it offers Collapse; with the closed Release added, both are on.
void tst_UiState::expandAndCollapseBySummaryState()
{
    Window win;
    TestSupport::collapse(*win.doc, win.release->id);
    // The collapse was made on the document directly, so the row index must be rebuilt before
    // click() reads positions from it. Only Ship, the last row, disappears, so rows 0 to 4 keep
    // their numbers.
    win.doc->invalidateRowIndex();
    win.click(0);
    QVERIFY(!win.on(CommandId::Expand));
    QVERIFY(win.on(CommandId::Collapse));
    win.click(4, 1, Qt::ControlModifier);
    QVERIFY(win.on(CommandId::Expand));
    QVERIFY(win.on(CommandId::Collapse));
}

void tst_UiState::firstTaskDisablesOutdentAndIndent()
{
    Window win;
    // Test is at the top level with Phase before it, so it can go in under Phase but not out.
    win.click(3);
    QVERIFY(win.on(CommandId::IndentTask));
    QVERIFY(!win.on(CommandId::OutdentTask));
    // Design comes right under its summary: it can only go out.
    win.click(1);
    QVERIFY(win.on(CommandId::OutdentTask));
    QVERIFY(!win.on(CommandId::IndentTask));
    // Adding the first row turns both off, although Design alone could still go out: one row that
    // cannot move blocks the whole selection.
    win.click(0, 1, Qt::ControlModifier);
    QVERIFY(!win.on(CommandId::IndentTask));
    QVERIFY(!win.on(CommandId::OutdentTask));
}

void tst_UiState::textFormatSetsRowHeight_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<double>("height");
    QTest::newRow("9 pt keeps the default") << 9.0 << 30.0;
    QTest::newRow("20 pt") << 20.0 << 47.6;
}

// A new text size must change the font, the row height and the undo list together, and one undo
// must take the height back to the default of 30.
void tst_UiState::textFormatSetsRowHeight()
{
    QFETCH(double, points);
    QFETCH(double, height);
    Window win;
    win.click(3);
    QFont font;
    font.setPointSizeF(points);
    win.w.setTextFormat(font, MainWindow::TextSize);
    QCOMPARE(win.test->font.pointSizeF(), points);
    // 47.6 has no exact binary form, so the height is compared within a small tolerance.
    QVERIFY(qAbs(win.doc->rowColumnData->getRowHeightByRow(3) - height) < 1e-9);
    // Exactly one name: building the plan left no undo step, and font and row height share a
    // single one.
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{QStringLiteral("Modify")});
    // The active cell is drawn one pixel taller than its row, 48.6 for a row of 47.6.
    QCOMPARE(win.grid()->activeCellRect().height(), height + 1);
    win.doc->actionManager.undo(1);
    QCOMPARE(win.doc->rowColumnData->getRowHeightByRow(3), 30.0);
}

void tst_UiState::textFormatWithoutSelectionRecordsNothing()
{
    Window win;
    // Row -1 stands for no row, so this leaves the selection empty.
    win.grid()->clickMutiRow(false, false, -1);
    QFont bold;
    bold.setBold(true);
    win.w.setTextFormat(bold, MainWindow::TextWeight);
    QVERIFY(win.doc->actionManager.undoActionNames().isEmpty());
}

// A step is one whole point and keeps the fraction, so 8.5 becomes 9.5 and not 9. Going down stops
// at 0.
void tst_UiState::fontSizeUpOrDown_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    QTest::newRow("up") << QStringLiteral("11") << true << QStringLiteral("12");
    QTest::newRow("half sizes") << QStringLiteral("8.5") << true << QStringLiteral("9.5");
    QTest::newRow("down to zero") << QStringLiteral("1") << false << QStringLiteral("0");
    QTest::newRow("never below zero") << QStringLiteral("0") << false << QStringLiteral("0");
}

void tst_UiState::fontSizeUpOrDown()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);
    MainWindow w;
    // An editable box takes the text as it is. A box that is not editable would merely pick a
    // matching entry, so a size missing from its list would not go in.
    w.fontSizeBox()->setEditable(true);
    w.fontSizeBox()->setCurrentText(before);
    w.fontSizeUpOrDown(up);
    QCOMPARE(w.fontSizeBox()->currentText(), after);
}

// The reports and the view switches act as one choice: checking report 2 releases the view switch
// that was on. The same call with true unchecks the report again.
void tst_UiState::reportButtonsChecked()
{
    MainWindow w;
    w.viewSwitchActions().first()->setChecked(true);
    w.updateReportsBtnChecked(2, false);
    QVERIFY(w.reportActions().at(2)->isChecked());
    QVERIFY(!w.viewSwitchActions().first()->isChecked());
    w.updateReportsBtnChecked(2, true);
    QVERIFY(!w.reportActions().at(2)->isChecked());
}

// Level 0 gives the top-level summaries. Test is at the top level too but has no children, so its
// id is not expected; level -1 gives nothing.
void tst_UiState::outlineLevelIds()
{
    Window win;
    QList<unsigned int> ids;
    win.w.getOutlineLevelTaskIDList(0, ids);
    QCOMPARE(ids, (QList<unsigned int>{win.phase->id, win.release->id}));
    // Without this an untouched list would still hold the ids of the first call.
    ids.clear();
    win.w.getOutlineLevelTaskIDList(-1, ids);
    QVERIFY(ids.isEmpty());
}

void tst_UiState::typedStartReachesSchedule()
{
    Window win;
    const int start = win.doc->rowColumnData->getColumnByName(RowColumnData::s_columnNames.value(RowColumnData::ColStart));
    const VLRowIndex &rows = win.doc->rowIndex();
    // 30 px left of the Start column's right edge and 15 px below the top of row 3, Test's row, so
    // the press falls inside the cell and opens its date editor.
    QTest::mouseClick(win.grid()->viewport(), Qt::LeftButton, {},
                      QPoint(int(win.grid()->columnX(start) - 30), int(rows.rowTop(3) + 15)));
    auto *edit = win.grid()->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
    QVERIFY(edit && edit->isVisible());
    edit->setDateTime(QDateTime(QDate(2024, 6, 17), QTime(8, 0)));
    QTest::keyClick(edit, Qt::Key_Return);
    // The time of day is dropped: 17 June 08:00 is typed, and midnight of 17 June is stored, in
    // seconds since the epoch.
    QCOMPARE(win.test->start, unsigned(at(17).toSecsSinceEpoch()));
    QCOMPARE(win.doc->actionManager.undoActionNames(), QStringList{QStringLiteral("Change Start")});
    QVERIFY(win.w.command(CommandId::Save)->isEnabled());
}

// Closing the Working Hours dialog gives the keyboard back: Ctrl+Z undoes at once.
void tst_UiState::shortcutsWorkAfterADialog()
{
    Window win;
    QApplication::setActiveWindow(&win.w);
    QVERIFY(QTest::qWaitForWindowActive(&win.w));
    win.click(3);
    auto *edit = win.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit && edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Trial"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(win.test->name, QStringLiteral("Trial"));
    // A click on an ID cell opens no editor: the table has the keyboard.
    const VLRowIndex &rows = win.doc->rowIndex();
    QTest::mouseClick(win.grid()->viewport(), Qt::LeftButton, {}, QPoint(10, int((rows.rowTop(2) + rows.rowBottom(2)) / 2)));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(win.grid()));
    bool shown = false;
    // Opening the dialog blocks until it closes, so the closing is queued beforehand and runs
    // inside the dialog's own event loop. If no dialog is up by then, shown stays false and the
    // check below fails.
    QTimer::singleShot(0, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    // An empty string means that the press worked; otherwise the text serves as the failure
    // message.
    const QString pressed = TestSupport::pressCommand(win.w, CommandId::WorkingHours, TestSupport::Press::Button);
    QVERIFY2(pressed.isEmpty(), qPrintable(pressed));
    QVERIFY(shown);
    // Activation and focus come back through the event loop, so both are waited for. The undo key
    // then goes to whichever widget really has the focus.
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&win.w));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(win.grid()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(win.test->name, QStringLiteral("Test"));
}

// On a 1920 px wide window the table is as wide as its eight columns and the chart has the
// rest; the width a closed side panel frees goes to the chart.
void tst_UiState::splitFollowsColumns()
{
    Window win;
    win.w.setGeometry(0, 0, 1920, 1040);
    RowColumnData *grid = win.doc->rowColumnData;
    // Hiding all columns first makes the visible set exactly the eight listed, whatever a new plan
    // shows. Their widths add up to 40 + 200 + 120 + 120 + 80 + 70 + 70 + 120 = 820.
    grid->setAllColDataHide();
    const QList<QPair<int, int>> shown{{RowColumnData::ColId, 40},       {RowColumnData::ColTask, 200},
                                       {RowColumnData::ColStart, 120},   {RowColumnData::ColFinish, 120},
                                       {RowColumnData::ColDuration, 80}, {RowColumnData::ColProgress, 70},
                                       {RowColumnData::ColPriority, 70}, {RowColumnData::ColResources, 120}};
    for (const auto &column : shown) {
        RowColumnData::ColumnData *record = grid->getColumnDataByName(RowColumnData::s_columnNames.value(column.first));
        record->isHide = false;
        record->width = column.second;
    }
    win.w.activeDocChanged(win.doc);
    QSplitter *splitter = win.w.taskSplitter();
    QTRY_VERIFY(splitter->width() > 1200);
    QCoreApplication::processEvents();
    QCOMPARE(win.grid()->columnCount(), 8);
    // The table needs its columns plus its frame on both sides. The splitter handle belongs to
    // neither side, so it is taken off the width to be shared.
    const int columns = 820 + 2 * win.grid()->frameWidth();
    const int total = splitter->width() - splitter->handleWidth();
    QTRY_COMPARE(splitter->sizes().first(), columns);
    QCOMPARE(splitter->sizes().last(), total - columns);
    QCOMPARE(TaskSplit::tableWidth(total, columns, false), columns);
    // The side panel closes: the table keeps its width, the chart takes what was freed.
    const int chart = splitter->sizes().last();
    win.w.dockWidget()->hide();
    QTRY_VERIFY(splitter->width() - splitter->handleWidth() > total);
    const int freed = splitter->width() - splitter->handleWidth() - total;
    QTRY_COMPARE(splitter->sizes().first(), columns);
    QCOMPARE(splitter->sizes().last(), chart + freed);
    // A table narrower than half the view leaves the chart half of it, no more.
    QCOMPARE(TaskSplit::tableWidth(1600, 300, false), 800);
    // A table of 1500 is too wide for a view of 1600 and is cut to 16/21 of it: 25600 / 21 gives
    // 1219 in whole pixels.
    QCOMPARE(TaskSplit::tableWidth(1600, 1500, false), 1600 * 16 / 21);
}

// Without tasks the table gets 16 parts of 21 and the chart what remains. The chart is checked as
// a remainder because of rounding: of 1600 px the table gets 1219 and the chart 381, while 1600 *
// 5 / 21 would give 380.
void tst_UiState::emptyPlanSplitsSixteenToFive()
{
    MainWindow w;
    w.setGeometry(0, 0, 1920, 1040);
    w.show();
    w.backstageView()->hide();
    w.newDrawing();
    QSplitter *splitter = w.taskSplitter();
    QTRY_VERIFY(splitter->isVisible() && splitter->width() > 1200);
    const int total = splitter->width() - splitter->handleWidth();
    QTRY_COMPARE(splitter->sizes().first(), total * 16 / 21);
    QCOMPARE(splitter->sizes().last(), total - total * 16 / 21);
}

// Supplies main() with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_UiState)
#include "tst_uistate.moc"
