/*
 * Sends mouse, key, context menu and drag events to one shared main window, then checks the
 * entries of the menu that opened, the change in the plan and the number of undo steps. Each test
 * starts with a Plan, which closes whatever the test before left open and builds six tasks. Menus
 * run modally, so withMenu starts a timer first, which reads and operates the menu while the press
 * is still blocked. Pixel positions are computed from the current layout and scroll state.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "commandpress.h"
#include "commandtable.h"
#include "custommenu.h"
#include "dependordependonmenu.h"
#include "ganttgraphicsview.h"
#include "gtcolumnlayout.h"
#include "gtreeview.h"
#include "msgbox.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "rowcolumndata.h"
#include "shellstart.h"
#include "taskaction.h"
#include "testsupport.h"
#include "undokind.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cmath>
#include <functional>

// The right-press menus of the task sheet and the chart, the chart's zoom buttons, the clipboard
// keys in an open cell editor and drops on the two views, driven through the main window.

using TestSupport::addTask;

namespace {
// Midnight, local time, on a day of June 2024; day must lie in 1 to 30.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// One window serves all tests: initTestCase makes it and cleanupTestCase deletes it. Plan's
// constructor dereferences it, so a Plan can be built only between the two.
MainWindow *s_window = nullptr;

// A plan: Phase (Design, Build), Test, Release, Ship; the Gantt page in front, nothing selected.
struct Plan
{
    MainWindow &w;
    VLDocument *doc = nullptr;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *design = nullptr;
    VLTaskInfo *build = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *release = nullptr;
    VLTaskInfo *ship = nullptr;

    // Rows come out as 0 Phase, 1 Design, 2 Build, 3 Test, 4 Release, 5 Ship. Release and Ship are
    // plain top-level tasks here, so Phase is the single summary.
    Plan()
        : w(*s_window)
    {
        // Clearing isModified first keeps unsaved changes from an earlier test out of the closing.
        // The loop takes the first plan until the list is empty, so it relies on each close really
        // removing one.
        while (!MainWindow::documents().isEmpty()) {
            MainWindow::documents().first()->isModified = false;
            w.closeDocument(MainWindow::documents().first());
        }
        // Text left by an earlier test could otherwise pass for the result of a cut.
        QGuiApplication::clipboard()->clear();
        w.resize(1400, 800);
        w.show();
        // A failing QVERIFY returns from the function it stands in. Inside the lambda that ends
        // the lambda alone: the failure is recorded, and the constructor still goes on to set doc
        // and the task pointers.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(&w)); }();
        w.newDrawing();
        w.backstageView()->hide();
        QApplication::setActiveWindow(&w);
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        doc = w.activeDocument();
        phase = addTask(*doc, QStringLiteral("Phase"), at(3), 4);
        design = addTask(*doc, QStringLiteral("Design"), at(3), 2, phase->id);
        build = addTask(*doc, QStringLiteral("Build"), at(5), 2, phase->id);
        test = addTask(*doc, QStringLiteral("Test"), at(10), 3);
        release = addTask(*doc, QStringLiteral("Release"), at(13), 1);
        ship = addTask(*doc, QStringLiteral("Ship"), at(17), 1);
        doc->taskCollection->updateTaskCollection();
        // Adding the tasks may have marked the plan as changed, so the flag is cleared to let each
        // test start from a saved state.
        doc->isModified = false;
        w.activeDocChanged(doc);
        w.treeView()->setFocus();
    }
    GtTreeView *grid() const { return w.treeView(); }
    GanttGraphicsView *chart() const { return w.ganttView(); }
    int rowOf(const VLTaskInfo *task) const { return doc->getRowByTaskID(task->id); }
    // The length of the undo list. Tests compare it before and after an action, so steps left by
    // the setup do not matter.
    int steps() const { return doc->actionManager.m_undoActions.size(); }
    // The row index counts from the top of the sheet, so the scroll offset is taken off to get a
    // position in the viewport.
    int rowMiddle(int row) const
    {
        const VLRowIndex &rows = doc->rowIndex();
        return int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - grid()->vOffset();
    }
    // A point in the task's ID cell (no editor opens there).
    QPoint idCell(const VLTaskInfo *task) const { return QPoint(int(grid()->columnX(0) / 2), rowMiddle(rowOf(task))); }
    void click(const VLTaskInfo *task, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, idCell(task));
    }
    // The middle of the task's bar in the chart's view.
    QPoint bar(const VLTaskInfo *task) const
    {
        const double x = task->beginPoint.x() + task->countWidth / 2;
        return QPoint(int(std::floor(x)) - chart()->horizontalScrollBar()->value(),
                      int(task->beginPoint.y()) + 7 - chart()->verticalScrollBar()->value());
    }
};

// A copy of what a menu action showed, which can still be read after the menu and its actions are
// gone.
struct MenuEntry
{
    QString text;
    QString keys;
    bool enabled = false;
    bool checked = false;
    bool separator = false;
};

// Runs press (which opens a menu modally); once the menu shows, its entries are read and then
// the entry whose text starts with choose is clicked, or the menu is closed. Returns the popup's
// object name, empty when no menu opened.
QString withMenu(const std::function<void()> &press, QList<MenuEntry> *entries, const QString &choose = QString())
{
    QString name;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the menu is operated: the chosen command may run an event loop of its
        // own, and another tick would then handle a second popup.
        timer.stop();
        name = menu->objectName();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            if (entries)
                entries->append({action->text(), action->shortcut().toString(), action->isEnabled(), action->isChecked(),
                                 action->isSeparator()});
            // The first match wins, so choose should be long enough to tell entries apart:
            // "Insert" would take Insert Task and never reach Insert Hyperlink.
            if (!choose.isEmpty() && !chosen && action->text().startsWith(choose))
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            menu->close();
    });
    timer.start();
    press();
    // A menu that never opened leaves the timer running; nothing more may fire after this.
    timer.stop();
    return name;
}

// Separators become "-", so one list comparison checks entries, order and grouping together.
QStringList texts(const QList<MenuEntry> &entries)
{
    QStringList out;
    for (const MenuEntry &e : entries)
        out << (e.separator ? QStringLiteral("-") : e.text);
    return out;
}

// Returns a pointer into the list, valid while the list is unchanged, or null when no text
// matches. Callers dereference it directly, so they compare the full list of texts first; a
// missing entry then ends the test before that.
const MenuEntry *entry(const QList<MenuEntry> &entries, const QString &text)
{
    for (const MenuEntry &e : entries) {
        if (e.text == text)
            return &e;
    }
    return nullptr;
}
} // namespace

// There is no cleanup between tests: the window, the answer hook and the temporary directory last
// for the whole run, and the next Plan does the resetting.
class tst_ViewMenus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowMenuEntries_data();
    void rowMenuEntries();
    void rowMenuInsertTask();
    void rightPressSelectsTheRowFirst();
    void headerMenuHidesAColumnAsOneStep();
    void firstColumnHasNoHeaderMenu();
    void linkMenuRemovesTheChosenLink();
    void linkMenuActsOnThePressedBar();
    void chartMenuRollsToSelected();
    void zoomButtonsStepTheLadder();
    void zoomInStopsAtMinutes();
    void cutInAnOpenEditorCutsText_data();
    void cutInAnOpenEditorCutsText();
    void dropOnTheViewsOpensTheFile_data();
    void dropOnTheViewsOpensTheFile();

private:
    // Holds the plan files for the drop tests and deletes them when the test object goes.
    QTemporaryDir m_dir;
};

void tst_ViewMenus::initTestCase()
{
    TestSupport::startShell();
    TestSupport::initLibrary();
    QVERIFY(m_dir.isValid());
    // Answers every message box with No for the whole run, because a modal box would stop the
    // tests. It is in place before the window is made.
    MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::No); });
    s_window = new MainWindow;
}

void tst_ViewMenus::cleanupTestCase()
{
    // As in Plan, no plan may count as changed when its window goes.
    for (VLDocument *doc : MainWindow::documents())
        doc->isModified = false;
    delete s_window;
    s_window = nullptr;
}

void tst_ViewMenus::rowMenuEntries_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("milestone");
    // Remove, Roll, Milestone, Hyperlink enabled; Milestone checked.
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("checked");
    // Phase is a summary, so its Milestone entry is off. The checked state comes from the task:
    // Test shows the mark once its milestone flag is set.
    QTest::newRow("summary") << "Phase" << false << QList<bool>{true, true, false, true} << false;
    QTest::newRow("task") << "Test" << false << QList<bool>{true, true, true, true} << false;
    QTest::newRow("milestone") << "Test" << true << QList<bool>{true, true, true, true} << true;
    // A null task name stands for a press below the last row, where all four entries are off.
    QTest::newRow("empty row") << QString() << false << QList<bool>{false, false, false, false} << false;
}

void tst_ViewMenus::rowMenuEntries()
{
    QFETCH(QString, task);
    QFETCH(bool, milestone);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, checked);
    Plan p;
    // Set directly on the task, without a command, so the menu has to read the flag when it opens.
    p.test->milestone = milestone;
    VLTaskInfo *pressed = task == QLatin1String("Phase") ? p.phase : task.isEmpty() ? nullptr : p.test;
    // Below the last row for an empty one.
    const QPoint pos = pressed ? p.idCell(pressed) : QPoint(p.idCell(p.ship).x(), p.rowMiddle(p.rowOf(p.ship)) + 90);
    QList<MenuEntry> entries;
    // The menu opens on the press, not on the release. The release is sent afterwards to the same
    // point, so that the button does not stay down for the next event.
    const QString menu = withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, pos); }, &entries);
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, pos);
    QCOMPARE(menu, QStringLiteral("rowMenu"));
    QCOMPARE(texts(entries), QStringList({"Add Task", "Insert Task", "Add Sub Task", "Remove Task", "-", "Outdent Task",
                                          "Indent Task", "-", "Roll To Selected", "-", "Milestone", "-",
                                          "Insert Hyperlink"}));
    // Shortcuts are compared as text, because withMenu stores them with the same toString() call.
    QCOMPARE(entry(entries, "Add Task")->keys, QKeySequence(Qt::Key_Enter).toString());
    QCOMPARE(entry(entries, "Insert Task")->keys, QKeySequence(Qt::Key_Insert).toString());
    QCOMPARE(entry(entries, "Remove Task")->keys, QKeySequence(Qt::Key_Delete).toString());
    QCOMPARE(entry(entries, "Outdent Task")->keys, QKeySequence(Qt::SHIFT | Qt::Key_Tab).toString());
    QCOMPARE(entry(entries, "Indent Task")->keys, QKeySequence(Qt::Key_Tab).toString());
    QVERIFY(entry(entries, "Add Task")->enabled);
    QVERIFY(entry(entries, "Insert Task")->enabled);
    QCOMPARE(entry(entries, "Remove Task")->enabled, enabled.at(0));
    QCOMPARE(entry(entries, "Roll To Selected")->enabled, enabled.at(1));
    QCOMPARE(entry(entries, "Milestone")->enabled, enabled.at(2));
    QCOMPARE(entry(entries, "Insert Hyperlink")->enabled, enabled.at(3));
    QCOMPARE(entry(entries, "Milestone")->checked, checked);
    // Only the empty row has a fixed answer for these two; for a real task they depend on its
    // place in the outline.
    if (!pressed) {
        QVERIFY(!entry(entries, "Outdent Task")->enabled);
        QVERIFY(!entry(entries, "Indent Task")->enabled);
    }
}

void tst_ViewMenus::rowMenuInsertTask()
{
    Plan p;
    const int tasks = p.doc->taskInfoList.size();
    const int steps = p.steps();
    const int row = p.rowOf(p.test);
    // Taken before the press, because the insertion moves Test down and the release must go to the
    // point that was pressed.
    const QPoint pos = p.idCell(p.test);
    withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, pos); }, nullptr, "Insert Task");
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, pos);
    QCOMPARE(p.doc->taskInfoList.size(), tasks + 1);
    // Inserting counts as a single undo step.
    QCOMPARE(p.steps(), steps + 1);
    // The new task stands where Test was; Test moved down one row.
    QCOMPARE(p.rowOf(p.test), row + 1);
}

void tst_ViewMenus::rightPressSelectsTheRowFirst()
{
    Plan p;
    // Test is selected first, so the result shows that a right press on Ship replaces the
    // selection instead of adding to it.
    p.click(p.test);
    const QPoint onShip = p.idCell(p.ship);
    withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, onShip); }, nullptr);
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, onShip);
    QCOMPARE(p.grid()->selectedRows(), QList<int>({p.rowOf(p.ship)}));
    // A right press on a row of a selection keeps the selection the menu acts on.
    p.click(p.test, Qt::ControlModifier);
    // The rows are listed from top to bottom, 3 and then 5, although Ship was selected before
    // Test.
    QCOMPARE(p.grid()->selectedRows(), QList<int>({p.rowOf(p.test), p.rowOf(p.ship)}));
    // The press is on Ship alone, yet both tasks must go: the command works on the whole
    // selection. Afterwards the two pointers are used just to look up addresses in the list.
    withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, onShip); }, nullptr, "Remove Task");
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, onShip);
    QVERIFY(!p.doc->taskInfoList.contains(p.test));
    QVERIFY(!p.doc->taskInfoList.contains(p.ship));
}

void tst_ViewMenus::headerMenuHidesAColumnAsOneStep()
{
    Plan p;
    const int visible = p.grid()->columnCount();
    QVERIFY(visible > 3);
    // Between the right edges of columns 1 and 2 lies column 2, the third visible one; 20 px down
    // is inside the header. The check above makes sure that this column exists.
    const QPoint title(int((p.grid()->columnX(1) + p.grid()->columnX(2)) / 2), 20);
    RowColumnData::ColumnData *before = GtColumnLayout(p.doc->rowColumnData).at(2).data;
    QVERIFY(before);
    // The title is copied now because undo replaces the column records, so before must not be read
    // after it.
    const QString title2 = before->title;
    const int steps = p.steps();
    QList<MenuEntry> entries;
    const QString menu = withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, title); }, &entries,
                                  "Hide Column");
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, title);
    QCOMPARE(menu, QStringLiteral("headerMenu"));
    QCOMPARE(texts(entries), QStringList({"Hide Column", "Manage Column"}));
    QVERIFY(entries.at(0).enabled);
    // Hiding sets a flag on the record and keeps it, while the count of visible columns falls by
    // one.
    QVERIFY(before->isHide);
    QCOMPARE(p.grid()->columnCount(), visible - 1);
    QCOMPARE(p.steps(), steps + 1);
    // Undo puts back the column records (new ones): the column is shown again where it was.
    VL_PRESS(p.w, CommandId::Undo);
    QCOMPARE(GtColumnLayout(p.doc->rowColumnData).at(2).data->title, title2);
    QCOMPARE(p.grid()->columnCount(), visible);
}

// Over the ID column the press returns without opening anything, so withMenu gives back an empty
// name. If a menu did open, its name would become the failure message.
void tst_ViewMenus::firstColumnHasNoHeaderMenu()
{
    Plan p;
    const QPoint title(int(p.grid()->columnX(0) / 2) + 6, 20);
    const QString menu = withMenu([&] { QTest::mousePress(p.grid()->viewport(), Qt::RightButton, {}, title); }, nullptr);
    QTest::mouseRelease(p.grid()->viewport(), Qt::RightButton, {}, title);
    QVERIFY2(menu.isEmpty(), qPrintable(menu));
}

void tst_ViewMenus::linkMenuRemovesTheChosenLink()
{
    Plan p;
    // Release has two predecessors (Design, Test) and one successor (Ship).
    TestSupport::link(*p.doc, p.design->id, p.release->id);
    TestSupport::link(*p.doc, p.test->id, p.release->id);
    TestSupport::link(*p.doc, p.release->id, p.ship->id);
    p.chart()->viewport()->update();
    // Counted after the three links were made, so the comparison below measures the menu's action
    // alone.
    const int steps = p.steps();
    const QPoint pos = p.bar(p.release);
    // Entries read as tag, colon and name. The tag is asked from the plan, so the test does not
    // depend on how tasks are numbered.
    const QString shipEntry = QStringLiteral("%1: Ship").arg(p.doc->getTagByTaskID(p.ship->id));
    QList<MenuEntry> entries;
    const QString menu = withMenu([&] { QTest::mousePress(p.chart()->viewport(), Qt::RightButton, {}, pos); }, &entries,
                                  shipEntry);
    QTest::mouseRelease(p.chart()->viewport(), Qt::RightButton, {}, pos);
    QCOMPARE(menu, QStringLiteral("linkMenu"));
    // Predecessors come first, then the separator, then successors.
    QCOMPARE(texts(entries), QStringList({QStringLiteral("%1: Design").arg(p.doc->getTagByTaskID(p.design->id)),
                                          QStringLiteral("%1: Test").arg(p.doc->getTagByTaskID(p.test->id)), "-",
                                          shipEntry}));
    // A link is kept at both ends: the successor's id in dependIds and the predecessor's id in
    // dependOnIds. Removing it must clear both and leave Release's two predecessors alone, and
    // undo must put both back.
    QVERIFY(p.release->dependIds.isEmpty());
    QVERIFY(p.ship->dependOnIds.isEmpty());
    QCOMPARE(p.release->dependOnIds.size(), 2);
    QCOMPARE(p.steps(), steps + 1);
    QCOMPARE(p.doc->actionManager.m_undoActions.last()->m_name, ActionManager::undoName(UndoUnlink));
    VL_PRESS(p.w, CommandId::Undo);
    QVERIFY(p.release->dependIds.contains(p.ship->id));
    QVERIFY(p.ship->dependOnIds.contains(p.release->id));
}

// The menu must take its links from the bar under the mouse and not from the first selected task.
// Both have a predecessor, so using the wrong one would show Design instead of Release.
void tst_ViewMenus::linkMenuActsOnThePressedBar()
{
    Plan p;
    TestSupport::link(*p.doc, p.design->id, p.test->id);
    TestSupport::link(*p.doc, p.release->id, p.ship->id);
    // Test first, then Ship with Ctrl: Test is the first marked task, Ship the pressed bar.
    p.click(p.test);
    p.click(p.ship, Qt::ControlModifier);
    const QPoint pos = p.bar(p.ship);
    QList<MenuEntry> entries;
    // Ctrl stays down during the right press, as when a user is still adding to a selection.
    withMenu([&] { QTest::mousePress(p.chart()->viewport(), Qt::RightButton, Qt::ControlModifier, pos); }, &entries,
             QStringLiteral("%1: Release").arg(p.doc->getTagByTaskID(p.release->id)));
    QTest::mouseRelease(p.chart()->viewport(), Qt::RightButton, Qt::ControlModifier, pos);
    // The separator is there even though Ship has no successors to list after it.
    QCOMPARE(texts(entries), QStringList({QStringLiteral("%1: Release").arg(p.doc->getTagByTaskID(p.release->id)), "-"}));
    QVERIFY(p.ship->dependOnIds.isEmpty());
    QVERIFY(p.release->dependIds.isEmpty());
    // Test's link is left alone.
    QVERIFY(p.test->dependOnIds.contains(p.design->id));
    QVERIFY(p.design->dependIds.contains(p.test->id));
}

void tst_ViewMenus::chartMenuRollsToSelected()
{
    Plan p;
    // The 40 extra tasks, two days apart from 20 June to 6 September, make the chart long and tall
    // enough to scroll. A scroll bar limits its value to its range, so without them 650 and 90
    // might not be reachable.
    for (int i = 0; i < 40; ++i)
        addTask(*p.doc, QStringLiteral("Filler %1").arg(i), QDateTime(QDate(2024, 6, 20).addDays(2 * i), QTime()), 1);
    p.doc->taskCollection->updateTaskCollection();
    p.w.activeDocChanged(p.doc);
    p.click(p.test);
    // The bar begins at 750 with a unit of 100 px: the chart scrolls to 650, Test's row (3) right
    // under the header.
    p.doc->unitWidth = 100;
    p.test->beginPoint.setX(750);
    // 40 px from the left edge in Test's row, away from its bar: a press on a bar brings up the
    // link menu instead.
    const QPoint empty(40, p.rowMiddle(p.rowOf(p.test)));
    QList<MenuEntry> entries;
    const QString menu = withMenu(
        [&] {
            // This menu answers a context menu event, so one is sent directly, with the same point
            // in viewport and in screen coordinates.
            QContextMenuEvent event(QContextMenuEvent::Mouse, empty, p.chart()->viewport()->mapToGlobal(empty));
            QApplication::sendEvent(p.chart()->viewport(), &event);
        },
        &entries, "Roll To Selected");
    QCOMPARE(menu, QStringLiteral("chartMenu"));
    QCOMPARE(texts(entries), QStringList({"Show Today Line", "Roll To Today", "Roll To Selected"}));
    QVERIFY(entries.at(2).enabled);
    // 750 less one unit of 100 leaves a single unit of space before the bar. Down the page, three
    // rows of 30 px lie above Test, which makes 90.
    QCOMPARE(p.chart()->horizontalScrollBar()->value(), 650);
    QCOMPARE(p.chart()->verticalScrollBar()->value(), 90);
}

void tst_ViewMenus::zoomButtonsStepTheLadder()
{
    Plan p;
    // Quarters under years at 20 px.
    p.doc->majorUnit = 0;
    p.doc->minorUnit = 1;
    // The plan and its task collection each hold a unit width, so both are set before the
    // positions are computed again.
    p.doc->unitWidth = p.doc->taskCollection->unitWidth = 20;
    p.doc->taskCollection->updateRageAndTaskPoint();
    p.chart()->updateInterfaceUinit();
    // The buttons show while the mouse is over the chart, so an enter event stands in for the
    // pointer.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(p.chart(), &enter);
    p.chart()->viewport()->repaint();
    QVERIFY(p.chart()->zoomButtonsShown());
    const QRectF out = p.chart()->zoomOutRect();
    QVERIFY(!out.isEmpty());
    QVERIFY(out.right() < p.chart()->width() && out.top() >= 0 && out.bottom() < 40);
    // repaint() draws at once, where update() would wait for the event loop, so the button's
    // rectangle is read after the chart has drawn its current state. It is read again for each
    // press.
    auto pressOut = [&] {
        p.chart()->viewport()->repaint();
        QTest::mouseClick(p.chart()->viewport(), Qt::LeftButton, {}, p.chart()->zoomOutRect().center().toPoint());
    };
    pressOut();
    // At the narrowest width for quarters the step goes to the next coarser unit and starts wide,
    // at 100 px. Two more presses bring the width down to 20, the end of the ladder.
    QCOMPARE(p.doc->getMinorUnit(), 0);
    QCOMPARE(p.doc->unitWidth, 100);
    QVERIFY(p.w.command(CommandId::ZoomOut)->isEnabled());
    pressOut();
    pressOut();
    QCOMPARE(p.doc->unitWidth, 20);
    QCOMPARE(p.doc->getMinorUnit(), 0);
    // The chart's own limit and the ribbon command must agree at the end of the ladder.
    QVERIFY(!p.chart()->canZoomOut());
    QVERIFY(!p.w.command(CommandId::ZoomOut)->isEnabled());
    // One more press changes nothing.
    pressOut();
    QCOMPARE(p.doc->unitWidth, 20);
    QCOMPARE(p.doc->getMinorUnit(), 0);
    // The zoom-in button takes the ladder back.
    p.chart()->viewport()->repaint();
    QTest::mouseClick(p.chart()->viewport(), Qt::LeftButton, {}, p.chart()->zoomInRect().center().toPoint());
    // One step up from 20 is 60, so zooming in goes back through the widths and does not jump to
    // 100.
    QCOMPARE(p.doc->unitWidth, 60);
    QVERIFY(p.w.command(CommandId::ZoomOut)->isEnabled());
}

void tst_ViewMenus::zoomInStopsAtMinutes()
{
    Plan p;
    // Minutes under hours at 60 px.
    p.doc->majorUnit = 5;
    p.doc->minorUnit = 0;
    p.doc->unitWidth = p.doc->taskCollection->unitWidth = 60;
    p.doc->taskCollection->updateRageAndTaskPoint();
    p.chart()->updateInterfaceUinit();
    // The minorUnit field is not the value that getMinorUnit() returns: with major unit 5 and a
    // field of 0 it gives 6.
    QCOMPARE(p.doc->getMinorUnit(), 6);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(p.chart(), &enter);
    auto pressIn = [&] {
        p.chart()->viewport()->repaint();
        QTest::mouseClick(p.chart()->viewport(), Qt::LeftButton, {}, p.chart()->zoomInRect().center().toPoint());
    };
    pressIn();
    // From 60 the width goes to 100, the last step at the finest unit. The second press must leave
    // both width and unit as they are.
    QCOMPARE(p.doc->unitWidth, 100);
    QVERIFY(!p.chart()->canZoomIn());
    QVERIFY(!p.w.command(CommandId::ZoomIn)->isEnabled());
    pressIn();
    QCOMPARE(p.doc->unitWidth, 100);
    QCOMPARE(p.doc->getMinorUnit(), 6);
}

// The editor can be open while the keyboard focus is in the grid, so the clipboard keys are tried
// from both places.
void tst_ViewMenus::cutInAnOpenEditorCutsText_data()
{
    QTest::addColumn<bool>("gridFocused");
    QTest::newRow("editor focused") << false;
    QTest::newRow("grid focused") << true;
}

void tst_ViewMenus::cutInAnOpenEditorCutsText()
{
    QFETCH(bool, gridFocused);
    Plan p;
    const int tasks = p.doc->taskInfoList.size();
    const int steps = p.steps();
    // A press on Test's name cell opens the name editor.
    const QPoint nameCell(int((p.grid()->columnX(0) + p.grid()->columnX(1)) / 2), p.rowMiddle(p.rowOf(p.test)));
    // Selecting the row first gives a row cut something to act on, so a wrongly routed Ctrl+X
    // would show up as a missing task or an extra undo step.
    p.click(p.test);
    QTest::mouseClick(p.grid()->viewport(), Qt::LeftButton, {}, nameCell);
    auto *edit = p.grid()->findChild<QLineEdit *>(QStringLiteral("textEdit"));
    QVERIFY(edit);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("Test"));
    edit->selectAll();
    QWidget *target = gridFocused ? static_cast<QWidget *>(p.grid()) : edit;
    target->setFocus();
    // Moving the focus to the grid must not close the editor; the next check makes sure it is
    // still open before any key is sent.
    QTRY_VERIFY(target->hasFocus());
    QVERIFY(edit->isVisible());
    QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
    // The text has gone to the clipboard, but the edit is not yet committed, so the plan and the
    // undo list are unchanged.
    QCOMPARE(edit->text(), QString());
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Test"));
    QCOMPARE(p.doc->taskInfoList.size(), tasks);
    QVERIFY(p.doc->taskInfoList.contains(p.test));
    QCOMPARE(p.steps(), steps);
    // Ctrl+V puts it back into the editor, not rows into the plan.
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("Test"));
    QCOMPARE(p.doc->taskInfoList.size(), tasks);
}

void tst_ViewMenus::dropOnTheViewsOpensTheFile_data()
{
    QTest::addColumn<bool>("onChart");
    QTest::newRow("chart") << true;
    QTest::newRow("grid") << false;
}

void tst_ViewMenus::dropOnTheViewsOpensTheFile()
{
    QFETCH(bool, onChart);
    Plan p;
    // Each table row saves under its own name, because both runs share the temporary directory.
    const QString path = m_dir.filePath(onChart ? QStringLiteral("chart.vlpx") : QStringLiteral("grid.vlpx"));
    QVERIFY(p.doc->saveTo(path, false, false));
    const int documents = MainWindow::documents().size();
    QWidget *target = onChart ? p.chart()->viewport() : p.grid()->viewport();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    // This local point hides the helper function at() for the rest of the test.
    const QPoint at(100, 100);
    // Qt creates drag and drop events as ignored, so isAccepted() is true only if the view
    // accepted them. The events go straight to the viewport, with no real drag running.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // The saved plan stays open, and the drop adds another one, which becomes the active plan.
    // File names alone are compared, so the way the directory is written does not matter.
    QCOMPARE(MainWindow::documents().size(), documents + 1);
    QCOMPARE(QFileInfo(p.w.activeDocument()->filePath).fileName(), QFileInfo(path).fileName());
    // Text that names no file is offered but opens nothing.
    QMimeData text;
    text.setText(QStringLiteral("not a file"));
    QDragEnterEvent enterText(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enterText);
    QVERIFY(enterText.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QVERIFY(move.isAccepted());
    QDropEvent dropText(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropText);
    // The count is still one above the start, from the first drop: accepting the text while it is
    // dragged does not mean that a plan opens.
    QCOMPARE(MainWindow::documents().size(), documents + 1);
}

// Supplies main(); the moc output is included below because the test class is declared in this
// source file.
QTEST_MAIN(tst_ViewMenus)
#include "tst_viewmenus.moc"
