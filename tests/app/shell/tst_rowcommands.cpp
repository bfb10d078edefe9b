/*
 * Drives the main window's row, undo, zoom and chart commands on small plans and checks the
 * document, the selection, the number of undo steps and the drawn bars. Two fixtures build a
 * window with a new drawing: Window has three flat tasks, PhasesWindow has linked steps under
 * summaries, one of them folded. Both add their tasks straight to the document, so the undo list
 * starts empty and a test can count the steps its own commands record. The usual path is to select
 * rows, which also refreshes the commands' enabled state, press a command, then read the result
 * back by row.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "commandpress.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "ribbonbackstageview.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "rowcolumndata.h"
#include "taskbar.h"
#include "taskeditor.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "widgetgalleryundo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>

using TestSupport::addTask;
using TestSupport::Bar;

namespace {
// Midnight on a day of June 2024. The 3rd, 10th and 17th used below are all Mondays.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// The main window with three plain tasks A, B, C on consecutive weeks.
struct Window
{
    MainWindow w;
    // Borrowed from the window once newDrawing has made the document; the fixture does not delete
    // it.
    VLDocument *doc = nullptr;

    // The order matters: the document exists only after newDrawing, and the tasks are added behind
    // the window's back. The timeline is therefore updated first, and activeDocChanged then makes
    // the window take up the finished plan.
    Window()
    {
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        addTask(*doc, QStringLiteral("A"), at(3), 2);
        addTask(*doc, QStringLiteral("B"), at(10), 2);
        addTask(*doc, QStringLiteral("C"), at(17), 2);
        doc->taskCollection->updateTaskCollection();
        w.activeDocChanged(doc);
    }
    GtTreeView *grid() const { return w.treeView(); }
    QAction *cmd(CommandId id) const { return w.command(id); }
    // The list must not be empty, as its first row becomes the active one. The status update comes
    // last so that the commands are enabled or disabled for the new selection before a test
    // presses them.
    void select(const QList<int> &rows)
    {
        grid()->setSelectedRows(rows);
        grid()->setActiveRow(rows.first());
        w.updateUIBtnStatus(UiAll);
    }
    // Counts only what can still be undone; an undone step leaves this list for the redo list.
    int steps() const { return doc->actionManager.m_undoActions.size(); }
    // Rows are the visible ones: when A is folded over B, row 1 is C. Tests that follow a task
    // across a command keep its pointer instead.
    VLTaskInfo *row(int r) const { return doc->getTaskInfoByRow(r); }
};
} // namespace

class tst_RowCommands : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the library is set up before a main window is built.
    void initTestCase() { TestSupport::initLibrary(); }
    void galleryUndoesManySteps();
    void galleryLabelCountsSteps();
    void galleryNamesSayWhatWasDone();
    void undoWithoutDocumentDoesNothing();
    void linkOverThreeRows();
    void refusedLinkRecordsNothing();
    void unlinkEitherDirection();
    void moveUpOnFirstRowRecordsNothing();
    void moveDownKeepsSelection();
    void moveUpKeepsSelection();
    void insertAboveAndUnder();
    void typedNameIsKeptByARowCommand_data();
    void typedNameIsKeptByARowCommand();
    void undoClosesAnEditorLeftOnAnotherTask();
    void collapseThenExpand();
    void addAndRemoveFollowActiveRow();
    void indentUnderMilestone();
    void cutAndPaste();
    void undoAndRedoLeaveBarsAsAWholePass_data();
    void undoAndRedoLeaveBarsAsAWholePass();
    void insertKeepsBarsOnHeaderScale_data();
    void insertKeepsBarsOnHeaderScale();
    void zoomLadder_data();
    void zoomLadder();
    void ctrlWheelAtCoarsestZoom();
    void rollToTodayHeldInRange();
    void chartMenuEntries();
};

void tst_RowCommands::galleryUndoesManySteps()
{
    Window t;
    t.select({0});
    VL_PRESS(t.w, CommandId::AddTask);
    VL_PRESS(t.w, CommandId::AddTask);
    t.select({1});
    VL_PRESS(t.w, CommandId::Milestone);
    QCOMPARE(t.steps(), 3);
    VlRibbon::RibbonGalleryGroup *group = t.w.undoGallery()->galleryGroup();
    QCOMPARE(group->getItemCount(), 3);
    // Item 0 is the newest step, here the milestone.
    QCOMPARE(group->getItem(0)->caption(), ActionManager::undoName(9));
    QVERIFY(!t.w.command(CommandId::Redo)->isEnabled());
    // Pressing an item undoes it and all newer ones. Item 1 takes back the milestone and the
    // second added task, so one step of the three remains and the five tasks become four.
    t.w.undoItemPressed(group->getItem(1));
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.doc->taskInfoList.size(), 4);
    QVERIFY(!t.row(1)->milestone);
    QCOMPARE(group->getItemCount(), 1);
    QVERIFY(t.w.command(CommandId::Redo)->isEnabled());
    QVERIFY(t.w.command(CommandId::Undo)->isEnabled());
    // Redo brings back the older of the two undone steps first: the added task returns, the
    // milestone does not.
    VL_PRESS(t.w, CommandId::Redo);
    QCOMPARE(t.doc->taskInfoList.size(), 5);
    QCOMPARE(group->getItemCount(), 2);
}

void tst_RowCommands::galleryLabelCountsSteps()
{
    Window t;
    t.select({0});
    for (int i = 0; i < 3; ++i)
        VL_PRESS(t.w, CommandId::AddTask);
    // The gallery sits in the Undo command's menu, so the menu has to be open before the gallery
    // becomes visible.
    t.w.command(CommandId::Undo)->menu()->popup(t.w.geometry().center());
    QTRY_VERIFY(t.w.undoGallery()->isVisible());
    auto *label = qobject_cast<QLabel *>(t.w.undoGallery()->findInfoWidget());
    QVERIFY(label);
    // The index counts from 0, so item 2 stands for three steps. An index of -1 means that no item
    // is selected, and the label then offers to cancel.
    t.w.undoGallery()->setSelectedItem(2);
    QCOMPARE(label->text(), QStringLiteral("Undo 3 Actions"));
    t.w.undoGallery()->setSelectedItem(-1);
    QCOMPARE(label->text(), QStringLiteral("Cancel"));
    t.w.command(CommandId::Undo)->menu()->close();
}

namespace {
// A move event reports no button of its own and carries the held one in the buttons state, which
// is what marks it as a drag. sendEvent delivers it before returning, so the steps of a drag
// arrive in order.
void moveWithButton(QWidget *viewport, QPoint pos)
{
    QMouseEvent event(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// A left drag in small steps along the bar's row, as a hand makes it.
void dragAlong(QWidget *viewport, QPoint from, int dx)
{
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Multiplying before dividing makes the last step land exactly on dx: for 42 the offsets are
    // 8, 16, 25, 33 and 42, and the release comes at the same point.
    for (int i = 1; i <= 5; ++i)
        moveWithButton(viewport, from + QPoint(dx * i / 5, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(dx, 0));
}
} // namespace

// A rename in the table, a bar moved and a bar stretched are listed by what they did.
void tst_RowCommands::galleryNamesSayWhatWasDone()
{
    Window t;
    const VLRowIndex &rows = t.doc->rowIndex();
    // A point 40 pixels into the first column and halfway down the row, well inside the cell.
    const QPoint nameCell(int(t.grid()->columnX(0) + 40), int((rows.rowTop(0) + rows.rowBottom(0)) / 2));
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, nameCell);
    // findChild gives null when no editor exists, so the pointer is tested before its visibility.
    auto *edit = t.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit && edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Survey"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(t.row(0)->name, QStringLiteral("Survey"));

    GanttGraphicsView *chart = t.w.ganttView();
    QWidget *viewport = chart->viewport();
    // Turns a place along the bar into a viewport position by taking off both scroll offsets. They
    // are read at each call, so a scroll caused by an earlier drag is allowed for.
    auto barPoint = [&](const VLTaskInfo *task, double along) {
        return QPoint(int(task->beginPoint.x() + along) - chart->horizontalScrollBar()->value(),
                      int(task->beginPoint.y()) + 7 - chart->verticalScrollBar()->value());
    };
    VLTaskInfo *b = t.row(1);
    const unsigned int startB = b->start;
    // Where the bar is grabbed decides the edit: a drag from the middle moves the task, while one
    // from the right end, below, changes its finish.
    dragAlong(viewport, barPoint(b, b->countWidth / 2), int(chart->unitWidth() * 2));
    QVERIFY(b->start != startB);
    VLTaskInfo *c = t.row(2);
    const unsigned int finishC = c->finish;
    dragAlong(viewport, barPoint(c, c->countWidth), int(chart->unitWidth() * 2));
    QVERIFY(c->finish != finishC);

    VlRibbon::RibbonGalleryGroup *group = t.w.undoGallery()->galleryGroup();
    QStringList captions;
    for (int i = 0; i < group->getItemCount(); ++i)
        captions << group->getItem(i)->caption();
    // The gallery lists the newest step first, so the captions come in the reverse of the order in
    // which the edits were made.
    QCOMPARE(captions, (QStringList{QStringLiteral("Change Duration"), QStringLiteral("Move"), QStringLiteral("Rename")}));
}

void tst_RowCommands::undoWithoutDocumentDoesNothing()
{
    // A bare main window, without the fixture's newDrawing. The slots are called directly because
    // a disabled action does not fire when triggered.
    MainWindow w;
    w.undoSlot();
    w.redoSlot();
    w.updateUndoOrRedoBtn();
    QVERIFY(!w.command(CommandId::Undo)->isEnabled());
    QVERIFY(!w.command(CommandId::Redo)->isEnabled());
    QCOMPARE(w.undoGallery()->galleryGroup()->getItemCount(), 0);
}

// Linking a selection chains neighbouring rows: A leads to B and B to C, with no link from A to C.
// Both links and the shift of B make up a single undo step.
void tst_RowCommands::linkOverThreeRows()
{
    Window t;
    // B starts before A ends once linked: the link pushes it.
    t.row(1)->start = t.row(0)->start;
    t.row(1)->finish = t.row(0)->finish;
    t.select({0, 1, 2});
    QVERIFY(t.cmd(CommandId::Link)->isEnabled());
    VL_PRESS(t.w, CommandId::Link);
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.row(0)->dependIds, QList<unsigned int>{t.row(1)->id});
    QCOMPARE(t.row(1)->dependIds, QList<unsigned int>{t.row(2)->id});
    QVERIFY(t.row(1)->start >= t.row(0)->finish);
    QVERIFY(t.doc->isModified);
}

void tst_RowCommands::refusedLinkRecordsNothing()
{
    Window t;
    t.select({0, 1});
    VL_PRESS(t.w, CommandId::Link);
    QCOMPARE(t.steps(), 1);
    // The two tasks are linked by now, so the second press has nothing to add and must leave no
    // empty step in the undo list.
    VL_PRESS(t.w, CommandId::Link);
    QCOMPARE(t.steps(), 1);
}

void tst_RowCommands::unlinkEitherDirection()
{
    Window t;
    // The link runs from the lower row to the upper one, against the order of the selection. It is
    // made directly on the document, so the single step counted below is the unlink.
    TestSupport::link(*t.doc, t.row(1)->id, t.row(0)->id);
    t.select({0, 1});
    VL_PRESS(t.w, CommandId::Unlink);
    QCOMPARE(t.steps(), 1);
    QVERIFY(t.row(0)->dependOnIds.isEmpty());
    QVERIFY(t.row(1)->dependIds.isEmpty());
    VL_PRESS(t.w, CommandId::Unlink);
    QCOMPARE(t.steps(), 1);
}

void tst_RowCommands::moveUpOnFirstRowRecordsNothing()
{
    Window t;
    t.select({0});
    // The first row has nowhere to go, so nothing may be recorded. The later move of C from row 2
    // to row 1 shows that a real move does record a step and takes the selection along.
    t.grid()->moveUp();
    QCOMPARE(t.steps(), 0);
    QCOMPARE(t.row(0)->name, QStringLiteral("A"));
    t.select({2});
    VL_PRESS(t.w, CommandId::MoveUp);
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.row(1)->name, QStringLiteral("C"));
    QCOMPARE(t.grid()->selectedRows(), QList<int>{1});
}

void tst_RowCommands::moveDownKeepsSelection()
{
    Window t;
    t.select({0, 1});
    // A and B move as a block past C, giving C, A, B. The selection follows the tasks to rows 1
    // and 2, and the whole block counts as one step.
    VL_PRESS(t.w, CommandId::MoveDown);
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.row(0)->name, QStringLiteral("C"));
    QCOMPARE(t.grid()->selectedRows(), (QList<int>{1, 2}));
}

void tst_RowCommands::moveUpKeepsSelection()
{
    Window t;
    t.select({1, 2});
    t.grid()->moveUp();
    QCOMPARE(t.steps(), 1);
    QCOMPARE(t.row(0)->name, QStringLiteral("B"));
    QCOMPARE(t.row(1)->name, QStringLiteral("C"));
    QCOMPARE(t.row(2)->name, QStringLiteral("A"));
    QCOMPARE(t.grid()->selectedRows(), (QList<int>{0, 1}));
    // The active row follows its task too: B was active on row 1 and is now on row 0.
    QCOMPARE(t.grid()->activeRow(), 0);
}

void tst_RowCommands::insertAboveAndUnder()
{
    Window t;
    t.select({1});
    // The new task takes the selected row and pushes B down to row 2. A parent id of 0 means that
    // it stays at the top level.
    t.grid()->insertTask();
    QCOMPARE(t.doc->taskInfoList.size(), 4);
    QCOMPARE(t.row(2)->name, QStringLiteral("B"));
    QCOMPARE(t.row(1)->parentId, 0u);
    QCOMPARE(t.grid()->activeRow(), 1);
    t.select({0});
    // The subtask goes directly below its parent, so it is row 1 and becomes the active row.
    t.grid()->addSubTask();
    QCOMPARE(t.doc->taskInfoList.size(), 5);
    QCOMPARE(t.row(1)->parentId, t.row(0)->id);
    QCOMPARE(t.grid()->activeRow(), 1);
    QCOMPARE(t.steps(), 2);
}

// A name being typed when a row command is pressed is kept on its task, and the editor does not
// stay behind on a row that now holds another task (leaving it then renamed that task).
void tst_RowCommands::typedNameIsKeptByARowCommand_data()
{
    // The command is stored as an int here and cast back to CommandId in the test.
    QTest::addColumn<int>("command");
    QTest::newRow("insert task") << int(CommandId::InsertTask);
    QTest::newRow("add sub task") << int(CommandId::AddSubTask);
    QTest::newRow("move down") << int(CommandId::MoveDown);
    QTest::newRow("indent") << int(CommandId::IndentTask);
}

void tst_RowCommands::typedNameIsKeptByARowCommand()
{
    QFETCH(int, command);
    Window t;
    QStringList questions;
    // Records the text of any question the table would ask and answers it with 1, so no dialog can
    // block the test and an unexpected question is reported at the end.
    GtTreeView::setQuestionHook([&questions](QWidget *, const QString &, const QString &text) {
        questions << text;
        return 1;
    });
    // Kept as a pointer because the command may move B to another row.
    VLTaskInfo *b = t.row(1);
    const VLRowIndex &rows = t.doc->rowIndex();
    const QPoint nameCell(int(t.grid()->columnX(0) + 40), int((rows.rowTop(1) + rows.rowBottom(1)) / 2));
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, nameCell);
    auto *edit = t.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit && edit->isVisible());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Survey"));
    // The ribbon's button: the editor keeps the keys typed into it.
    VL_PRESS_BY(t.w, CommandId(command), TestSupport::Press::Button);
    QCOMPARE(b->name, QStringLiteral("Survey"));
    // One step for the rename and one for the command.
    QCOMPARE(t.steps(), 2);
    QVERIFY(!edit->isVisible());
    // Clicking elsewhere renames nothing and asks nothing.
    QStringList names;
    for (const VLTaskInfo *task : qAsConst(t.doc->taskInfoList))
        names << task->name;
    const QPoint otherCell(int(t.grid()->columnX(0) + 40), int((rows.rowTop(0) + rows.rowBottom(0)) / 2));
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, otherCell);
    // One row below the first click, which is where B stands after an insert above it or a move
    // down.
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, nameCell + QPoint(0, int(rows.rowHeight(0))));
    QStringList after;
    for (const VLTaskInfo *task : qAsConst(t.doc->taskInfoList))
        after << task->name;
    QCOMPARE(after, names);
    QVERIFY2(questions.isEmpty(), qPrintable(questions.join(QLatin1Char('|'))));
    QCOMPARE(t.steps(), 2);
    // The hook is static and refers to the local list, so it is taken off before the list is
    // destroyed.
    GtTreeView::setQuestionHook(nullptr);
}

// An undo that takes the open editor's task off its row closes the editor: it does not stay on
// the row showing the name of a task that is no longer there.
void tst_RowCommands::undoClosesAnEditorLeftOnAnotherTask()
{
    Window t;
    t.select({1});
    VL_PRESS_BY(t.w, CommandId::InsertTask, TestSupport::Press::Button);
    // The insert above B has pushed it from row 1 to row 2, and the editor is opened there.
    VLTaskInfo *b = t.row(2);
    QCOMPARE(b->name, QStringLiteral("B"));
    const VLRowIndex &rows = t.doc->rowIndex();
    const QPoint nameCell(int(t.grid()->columnX(0) + 40), int((rows.rowTop(2) + rows.rowBottom(2)) / 2));
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, nameCell);
    auto *edit = t.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit && edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("B"));
    VL_PRESS_BY(t.w, CommandId::Undo, TestSupport::Press::Button);
    // The undo removes the inserted task, so row 2 now holds C while B is back on row 1. An editor
    // left open here would write the name B onto C.
    QCOMPARE(t.row(2)->name, QStringLiteral("C"));
    QVERIFY(!edit->isVisible());
    // One row up, where B is again. Clicking there must not rename either task.
    QTest::mouseClick(t.grid()->viewport(), Qt::LeftButton, {}, nameCell - QPoint(0, int(rows.rowHeight(0))));
    QCOMPARE(t.row(1)->name, QStringLiteral("B"));
    QCOMPARE(t.row(2)->name, QStringLiteral("C"));
}

void tst_RowCommands::collapseThenExpand()
{
    Window t;
    t.select({1});
    VL_PRESS(t.w, CommandId::IndentTask);
    QCOMPARE(t.row(1)->parentId, t.row(0)->id);
    t.select({0});
    t.grid()->collapseItem();
    // B is hidden under A, which leaves A and C as the visible rows.
    QCOMPARE(t.grid()->rowCount(), 2);
    QCOMPARE(t.row(1)->name, QStringLiteral("C"));
    QCOMPARE(t.grid()->activeColumn(), -1);
    // Collapsing again changes nothing and records nothing.
    t.grid()->collapseItem();
    QCOMPARE(t.steps(), 2);
    t.select({0, 1});
    t.grid()->expandItem();
    QCOMPARE(t.grid()->rowCount(), 3);
    // Expanding A brings B back as row 1, and the selection of rows 0 and 1 is reduced to the
    // expanded row.
    QCOMPARE(t.grid()->selectedRows(), QList<int>{0});
    // The three steps are the indent, the collapse and the expand; the repeated calls add none.
    QCOMPARE(t.steps(), 3);
    t.grid()->expandItem();
    QCOMPARE(t.steps(), 3);
}

void tst_RowCommands::addAndRemoveFollowActiveRow()
{
    Window t;
    // Nothing has been selected yet, so the new task goes to the end, on row 3 after A, B and C.
    VL_PRESS(t.w, CommandId::AddTask);
    QCOMPARE(t.grid()->activeRow(), 3);
    QCOMPARE(t.grid()->activeColumn(), 1);
    t.select({3});
    VL_PRESS(t.w, CommandId::RemoveTask);
    QCOMPARE(t.doc->taskInfoList.size(), 3);
    // Removing the last row moves the active row up to the new last one. Removing a middle row, as
    // below, keeps the row number, and the next task moves into it.
    QCOMPARE(t.grid()->activeRow(), 2);
    t.select({1});
    VL_PRESS(t.w, CommandId::RemoveTask);
    QCOMPARE(t.grid()->activeRow(), 1);
    QCOMPARE(t.row(1)->name, QStringLiteral("C"));
    QCOMPARE(t.steps(), 3);
}

void tst_RowCommands::indentUnderMilestone()
{
    Window t;
    t.row(0)->milestone = true;
    t.select({1});
    VL_PRESS(t.w, CommandId::IndentTask);
    QCOMPARE(t.row(1)->parentId, t.row(0)->id);
    // A task with a child can no longer be a milestone, so the indent clears the flag on the new
    // parent within the same undo step.
    QVERIFY(!t.row(0)->milestone);
    VL_PRESS(t.w, CommandId::OutdentTask);
    QCOMPARE(t.row(1)->parentId, 0u);
    QCOMPARE(t.steps(), 2);
}

void tst_RowCommands::cutAndPaste()
{
    Window t;
    t.select({0});
    VL_PRESS(t.w, CommandId::Cut);
    QCOMPARE(t.doc->taskInfoList.size(), 2);
    t.select({1});
    VL_PRESS(t.w, CommandId::Paste);
    QCOMPARE(t.doc->taskInfoList.size(), 3);
    // After the cut B and C are left; the paste puts A on the selected row 1.
    QCOMPARE(t.row(1)->name, QStringLiteral("A"));
    QCOMPARE(t.steps(), 2);
}

namespace {
// Four phases of four steps, two days each and a day apart, in the main window: each phase's
// steps linked in a chain, every third task half done, rows of four heights, Phase 1 folded.
struct PhasesWindow
{
    MainWindow w;
    VLDocument *doc = nullptr;

    PhasesWindow()
    {
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        for (int p = 0; p < 4; ++p) {
            VLTaskInfo *phase = addTask(*doc, QStringLiteral("Phase %1").arg(p), at(3 + p), 5);
            VLTaskInfo *previous = nullptr;
            for (int c = 0; c < 4; ++c) {
                VLTaskInfo *step = addTask(*doc, QStringLiteral("Step %1.%2").arg(p).arg(c), at(3 + p + c), 2, phase->id);
                // The list size counts phases as well as steps. Step 0.1 is the third task and is
                // half done; the sixth is Phase 1, which is not marked, and the next one marked is
                // Step 1.2, the ninth.
                if (doc->taskInfoList.size() % 3 == 0)
                    step->setPercent(0.5);
                if (previous)
                    TestSupport::link(*doc, previous->id, step->id);
                previous = step;
            }
        }
        for (int pos = 0; pos < doc->rowColumnData->rowHeightList.size(); ++pos)
            doc->rowColumnData->rowHeightList[pos] = 24 + 5.5 * (pos % 4);
        TestSupport::collapse(*doc, task(QStringLiteral("Phase 1"))->id);
        // The heights were written straight into the list, so the row index has to be dropped
        // before the bars are placed from it.
        doc->invalidateRowIndex();
        doc->taskCollection->updateTaskCollection();
        w.activeDocChanged(doc);
    }
    // Searches the whole list, so it also finds tasks hidden under the folded phase, which have no
    // row. An unknown name gives null.
    VLTaskInfo *task(const QString &name) const
    {
        for (VLTaskInfo *each : qAsConst(doc->taskInfoList)) {
            if (each->name == name)
                return each;
        }
        return nullptr;
    }
    // The names must be of visible tasks, since a hidden one has no row to select, and the first
    // becomes the active row.
    void select(const QStringList &names)
    {
        QList<int> rows;
        for (const QString &name : names)
            rows << doc->getRowByTaskID(task(name)->id);
        w.treeView()->setSelectedRows(rows);
        w.treeView()->setActiveRow(rows.first());
        w.updateUIBtnStatus(UiAll);
    }
};

// Every task's bar, hidden ones too, against a pass over them all; with range, the chart's
// scale too, against the range and the fit worked out again (what the refresh after an undo
// did before it drew only some bars).
void compareWithWholePass(VLDocument &doc, bool range, const QString &when)
{
    VLTaskCollection *timeline = doc.taskCollection;
    const VLTaskCollection::Scale scale = timeline->scale();
    QVector<Bar> kept;
    // Recorded before the pass below, which places the bars again in the same task objects.
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        kept.append(Bar(*task));
    if (range) {
        // The range comes first, since the fit is worked out from it; the scale that results must
        // equal the one the undo or redo left.
        timeline->updateRageAndTaskPoint();
        timeline->firstOpenFitWidth();
        QVERIFY2(timeline->scale() == scale, qPrintable(when));
    } else {
        timeline->updateTaskPoint();
    }
    // Old and new bars are matched by their position in the task list, which the pass must leave
    // in order.
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        const VLTaskInfo *task = doc.taskInfoList.at(pos);
        QVERIFY2(Bar(*task) == kept.at(pos), qPrintable(QStringLiteral("%1: %2 kept %3, a whole pass %4")
                                                            .arg(when, task->name, kept.at(pos).text(), Bar(*task).text())));
    }
}

// Special edits of the table below, made as the task sheet's cells make them.
constexpr int kStartLater = -1;
// These share the int column with the command ids and are told apart by value, so neither may
// equal a CommandId.
constexpr int kProgress = -2;
} // namespace

void tst_RowCommands::undoAndRedoLeaveBarsAsAWholePass_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("autoZoom");
    // With auto zoom the undo fits the chart to the plan again, whatever the zoom; without it,
    // the zoom between the steps stays.
    const auto row = [](const char *name, int command, const QStringList &names, bool fixedZoomToo) {
        // Gives one data row with auto zoom on and, where asked for, a second one with the same
        // edit and auto zoom off.
        QTest::newRow(name) << command << names << true;
        if (fixedZoomToo)
            QTest::newRow(qPrintable(QStringLiteral("%1, fixed zoom").arg(QLatin1String(name)))) << command << names << false;
    };
    row("insert above a leaf", int(CommandId::InsertTask), {"Step 2.2"}, true);
    row("subtask under a leaf", int(CommandId::AddSubTask), {"Step 3.0"}, false);
    row("remove a linked leaf", int(CommandId::RemoveTask), {"Step 0.1"}, false);
    row("remove a summary", int(CommandId::RemoveTask), {"Phase 2"}, false);
    row("remove the collapsed summary", int(CommandId::RemoveTask), {"Phase 1"}, true);
    row("indent a leaf", int(CommandId::IndentTask), {"Step 3.2"}, false);
    // It and its steps go under the folded phase, and come back out.
    row("indent a summary into the collapsed one", int(CommandId::IndentTask), {"Phase 2"}, true);
    row("outdent a leaf", int(CommandId::OutdentTask), {"Step 0.3"}, false);
    row("move a leaf up", int(CommandId::MoveUp), {"Step 2.2"}, false);
    row("move a summary down", int(CommandId::MoveDown), {"Phase 0"}, true);
    row("move the collapsed summary up", int(CommandId::MoveUp), {"Phase 1"}, false);
    row("collapse", int(CommandId::Collapse), {"Phase 3"}, false);
    row("expand the collapsed summary", int(CommandId::Expand), {"Phase 1"}, true);
    // Step 2.0 goes after Step 0.3 and its chain with it; Phase 2 follows.
    row("link pushes successors and a summary", int(CommandId::Link), {"Step 0.3", "Step 2.0"}, true);
    row("milestone", int(CommandId::Milestone), {"Step 3.1"}, false);
    row("row height", int(CommandId::FontGrow), {"Step 2.1"}, true);
    row("progress", kProgress, {"Step 0.2"}, false);
    // Its chain and its phase follow it two months on: the plan's range changes with it.
    row("start later", kStartLater, {"Step 3.0"}, true);
}

// After each command, each undo and redo of it (at the scale it was recorded at and at
// another), and two steps undone together from the undo list and done again, every bar is
// what a whole pass gives, and after every undo or redo the chart's scale too.
void tst_RowCommands::undoAndRedoLeaveBarsAsAWholePass()
{
    QFETCH(int, command);
    QFETCH(QStringList, names);
    QFETCH(bool, autoZoom);
    PhasesWindow t;
    if (!autoZoom) {
        // Auto zoom is on in a new document, so one press switches it off, as the next line
        // confirms.
        VL_PRESS(t.w, CommandId::AutoZoom);
        QVERIFY(!t.doc->autoZoom);
    }
    QVERIFY(t.doc->autoZoom == autoZoom);
    t.select(names);
    if (command == kStartLater || command == kProgress) {
        VLTaskInfo *task = t.task(names.first());
        // Cell edits go through the editor and not through a window command, so the window is told
        // to refresh Undo and Redo before they are pressed. The start moves by 60 * 86400 seconds,
        // which is 60 days.
        TaskEditor cells(t.doc);
        QVERIFY(command == kStartLater ? cells.setStart(task, task->start + 60 * 86400) : cells.setProgress(task, 75));
        t.w.updateUIBtnStatus(UiUndo);
    } else {
        VL_PRESS(t.w, CommandId(command));
    }
    QCOMPARE(t.doc->actionManager.m_undoActions.size(), 1);
    // Only the bars are compared after a command; the scale is compared after an undo or redo,
    // where the range and the fit are worked out again.
    compareWithWholePass(*t.doc, false, QStringLiteral("after the command"));
    VL_PRESS(t.w, CommandId::Undo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after undo"));
    VL_PRESS(t.w, CommandId::Redo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after redo"));
    // The record's bars were drawn at the scale before the zoom.
    VL_PRESS(t.w, CommandId::ZoomIn);
    VL_PRESS(t.w, CommandId::Undo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after undo at another scale"));
    VL_PRESS(t.w, CommandId::ZoomOut);
    VL_PRESS(t.w, CommandId::Redo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after redo at another scale"));
    // Two steps undone at once from the list, then done again one by one.
    t.select({QStringLiteral("Phase 0")});
    VL_PRESS(t.w, CommandId::InsertTask);
    compareWithWholePass(*t.doc, false, QStringLiteral("after a second command"));
    VlRibbon::RibbonGalleryGroup *group = t.w.undoGallery()->galleryGroup();
    // The command under test and the insert. The zooms between them are not undo steps.
    QCOMPARE(group->getItemCount(), 2);
    // Item 1 is the older of the two, so pressing it undoes both and fills the redo list. The
    // redos below then bring back the command under test first and the insert second.
    t.w.undoItemPressed(group->getItem(1));
    QCOMPARE(t.doc->actionManager.m_redoActions.size(), 2);
    compareWithWholePass(*t.doc, true, QStringLiteral("after both undone"));
    VL_PRESS(t.w, CommandId::Redo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after the first redone"));
    VL_PRESS(t.w, CommandId::Redo);
    compareWithWholePass(*t.doc, true, QStringLiteral("after both redone"));
}

void tst_RowCommands::zoomLadder_data()
{
    QTest::addColumn<bool>("out");
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<int>("width");
    QTest::addColumn<uint>("newMajor");
    // This is the unit that getMinorUnit returns, not the relative value stored in the minor
    // column: for week over day the stored value is 0 and the unit is 4.
    QTest::addColumn<int>("newMinor");
    QTest::addColumn<int>("newWidth");
    // Time units: 0 year, 1 quarter, 2 month, 3 week, 4 day, 5 hour, 6 minute; minor stored
    // relative to the major.
    QTest::newRow("out 20 quarter") << true << 0u << 1u << 20 << 0u << 0 << 100;
    QTest::newRow("out 100 year") << true << 0u << 0u << 100 << 0u << 0 << 60;
    // Widths go through 20, 60 and 100 within a pair of units. Zooming out at 20 moves to the next
    // coarser pair at 100, here from day over hour to week over day; zooming in at 100 moves to
    // the next finer pair at 20.
    QTest::newRow("out day/hour") << true << 4u << 0u << 20 << 3u << 4 << 100;
    QTest::newRow("in week/day") << false << 3u << 0u << 100 << 4u << 5 << 20;
    QTest::newRow("in 20") << false << 3u << 0u << 20 << 3u << 4 << 60;
    QTest::newRow("in at minute") << false << 5u << 0u << 100 << 5u << 6 << 100;
    QTest::newRow("out at year") << true << 0u << 0u << 20 << 0u << 0 << 20;
}

void tst_RowCommands::zoomLadder()
{
    QFETCH(bool, out);
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(int, width);
    Window t;
    t.doc->majorUnit = major;
    t.doc->minorUnit = minor;
    // The width is kept in the document and in its timeline, and both must agree. Since the fields
    // are set directly, the chart and then the zoom commands are refreshed by hand.
    t.doc->unitWidth = t.doc->taskCollection->unitWidth = width;
    t.w.ganttView()->updateInterfaceUinit();
    t.w.updateActZoom();
    const int oldMinor = t.doc->getMinorUnit();
    QFETCH(uint, newMajor);
    QFETCH(int, newMinor);
    QFETCH(int, newWidth);
    // At the end of the ladder the command is off: there is no step to take.
    const bool steps = newMajor != major || newMinor != oldMinor || newWidth != width;
    const CommandId id = out ? CommandId::ZoomOut : CommandId::ZoomIn;
    QCOMPARE(t.cmd(id)->isEnabled(), steps);
    if (steps)
        VL_PRESS(t.w, id);
    QTEST(t.doc->majorUnit, "newMajor");
    QTEST(t.doc->getMinorUnit(), "newMinor");
    QTEST(t.doc->unitWidth, "newWidth");
    // The chart has to take over the document's width, or its bars and header would be drawn on
    // different scales.
    QCOMPARE(t.w.ganttView()->unitWidth(), t.doc->unitWidth);
}

void tst_RowCommands::insertKeepsBarsOnHeaderScale_data()
{
    QTest::addColumn<int>("zoomIns");
    QTest::newRow("zoom 0") << 0;
    QTest::newRow("zoom 3") << 3;
    QTest::newRow("zoom 5") << 5;
}

// After zooming in, Insert Task redraws the bars on the scale the timescale header shows: the
// new bar begins where the header puts its start.
void tst_RowCommands::insertKeepsBarsOnHeaderScale()
{
    QFETCH(int, zoomIns);
    Window t;
    QApplication::setActiveWindow(&t.w);
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    t.w.setGeometry(0, 0, 1600, 900);
    // The new geometry may reach the chart only after some events, so the test waits until the
    // viewport is wide enough for the scroll and the probe below.
    QTRY_VERIFY(t.w.ganttView()->viewport()->width() > 400);
    GanttGraphicsView *chart = t.w.ganttView();
    QWidget *viewport = chart->viewport();
    // Each pass sends one notch of Ctrl and wheel, a delta of 120, at the middle of the chart.
    for (int i = 0; i < zoomIns; ++i) {
        const QPoint pos = viewport->rect().center();
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    }
    // Read after the zooming, so that the insert can be shown to change neither the width nor the
    // unit.
    const int width = t.doc->unitWidth;
    const int minor = t.doc->getMinorUnit();
    t.grid()->updataItem(1, 1, false);
    t.grid()->setFocus();
    QTest::keyClick(t.grid(), Qt::Key_Insert);
    QCOMPARE(t.doc->taskInfoList.size(), 4);
    VLTaskInfo *inserted = t.row(1);
    // The new task takes the start of the task it was inserted above, which is B, now on row 2.
    QCOMPARE(inserted->start, t.row(2)->start);
    // The zoom the user chose stays.
    QCOMPARE(t.doc->unitWidth, width);
    QCOMPARE(t.doc->getMinorUnit(), minor);
    QCOMPARE(chart->unitWidth(), width);
    // Brings the bar's start to about 200 pixels from the left edge, or less near the start of the
    // chart, so that it is inside the grabbed image.
    chart->horizontalScrollBar()->setValue(qMax(0, int(inserted->beginPoint.x()) - 200));
    // Day and coarser ticks begin at midnight; hour and minute ticks count working time only,
    // where the start is the first working hour, as the cell shows it.
    const QDateTime startTick = minor <= UnitDay ? QDateTime::fromSecsSinceEpoch(inserted->start)
                                                 : VLTaskInfo::showDateTime(t.doc, inserted->start, true);
    const double headerX = chart->headerX(startTick);
    QVERIFY(headerX >= 0);
    // Probe the bar's row for its first pixel in the bar colour.
    const QImage image = viewport->grab().toImage();
    const QColor done = t.doc->themeColor(VLDocument::TaskColor);
    const QColor rest = t.doc->themeColor(VLDocument::ParentTaskColor);
    // Converts the bar's top from chart to viewport height and goes 7 pixels down, into the bar
    // itself.
    const int y = int(t.doc->rowIndex().barTop(1)) - chart->verticalScrollBar()->value() + 7;
    int barX = -1;
    // The loop stops at the first match, so barX is the left edge of the bar; it stays -1 when the
    // row shows neither colour.
    for (int x = 0; x < image.width() && barX < 0; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == done || c == rest)
            barX = x;
    }
    QVERIFY2(barX >= 0, "no bar on the row");
    // Two pixels are allowed because the bar is found on whole pixels while the header position is
    // fractional.
    QVERIFY2(qAbs(barX - headerX) <= 2, qPrintable(QStringLiteral("bar at %1, header at %2").arg(barX).arg(headerX)));
}

void tst_RowCommands::ctrlWheelAtCoarsestZoom()
{
    Window t;
    t.doc->majorUnit = 0;
    t.doc->minorUnit = 1;
    t.doc->unitWidth = t.doc->taskCollection->unitWidth = 20;
    t.w.ganttView()->updateInterfaceUinit();
    QWidget *viewport = t.w.ganttView()->viewport();
    const QPoint pos = viewport->rect().center();
    auto wheel = [&](int delta) {
        QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &event);
    };
    // From quarters at 20 the three notches lead to years at 100, then 60, then 20, which is the
    // coarsest step.
    for (int i = 0; i < 3; ++i)
        wheel(-120);
    QCOMPARE(t.doc->getMinorUnit(), 0);
    QCOMPARE(t.doc->unitWidth, 20);
    QVERIFY(!t.cmd(CommandId::ZoomOut)->isEnabled());
    QVERIFY(t.cmd(CommandId::ZoomIn)->isEnabled());
    // One more notch at the end changes nothing.
    wheel(-120);
    QCOMPARE(t.doc->unitWidth, 20);
    QVERIFY(!t.cmd(CommandId::ZoomOut)->isEnabled());
    // A delta of 0 counts as zooming in, so the width goes from 20 to 60 and Zoom Out becomes
    // available again.
    wheel(0);
    QCOMPARE(t.doc->unitWidth, 60);
    QVERIFY(t.cmd(CommandId::ZoomOut)->isEnabled());
}

void tst_RowCommands::rollToTodayHeldInRange()
{
    Window t;
    t.w.resize(1400, 800);
    VLTaskCollection *timeline = t.doc->taskCollection;
    QScrollBar *bar = t.w.ganttView()->horizontalScrollBar();
    // Today long after the plan: the chart goes to the range's end.
    t.doc->fixedNowSecs = TestSupport::localSecs(2031, 1, 1);
    t.w.ganttView()->goToToday();
    // The target is one unit width before the range's end, held within what the scroll bar can
    // reach.
    const int end = int(timeline->positionFromSecs(timeline->rangeEnd) - timeline->unitWidth);
    QCOMPARE(bar->value(), qBound(bar->minimum(), end, bar->maximum()));
    const int atEnd = bar->value();
    // Proves that the bar can scroll at all; otherwise both ends would be the same value and the
    // last check could not hold.
    QVERIFY(atEnd > 0);
    // Today before the plan: its start.
    t.doc->fixedNowSecs = TestSupport::localSecs(2001, 1, 1);
    t.w.ganttView()->goToToday();
    const int start = int(timeline->positionFromSecs(timeline->rangeStart) - timeline->unitWidth);
    QCOMPARE(bar->value(), qBound(bar->minimum(), start, bar->maximum()));
    QVERIFY(bar->value() < atEnd);
}

void tst_RowCommands::chartMenuEntries()
{
    Window t;
    QMenu *menu = t.w.ganttView()->chartMenu();
    // The chart's own two entries, then Roll To Selected from the command table.
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Show Today Line"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Roll To Today"));
    QCOMPARE(menu->actions().at(2)->text(), QStringLiteral("Roll To Selected"));
    // The line is hidden at first, so the trigger below switches it on, and the menu asked for
    // again must show the entry checked.
    QVERIFY(!t.w.ganttView()->isTodayLineShown());
    menu->actions().at(0)->trigger();
    QVERIFY(t.w.ganttView()->isTodayLineShown());
    QVERIFY(t.w.ganttView()->chartMenu()->actions().at(0)->isChecked());
}

QTEST_MAIN(tst_RowCommands)
#include "tst_rowcommands.moc"
