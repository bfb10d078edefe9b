/*
 * Drives the Gantt chart with synthetic mouse events and checks what each gesture does to the
 * tasks, the table's selection and the undo list. Each test builds its own plan, shows chart and
 * table on it, turns task positions into viewport points, then presses, moves and releases there.
 * Dates, bar geometry and step names are compared afterwards, often against a snapshot of the
 * document taken before the gesture. The chart is declared after the plan, so it is destroyed
 * while its document is still alive. The open undo step, the date formats and the locale are
 * static, so they are set before and restored after every test and data row.
 */
#include "ganttgraphicsview.h"
#include "gtreeview.h"

#include "actionmanager.h"
#include "dataformat.h"
#include "rowcolumndata.h"
#include "stepnotifier.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

using namespace TestSupport;

namespace {
// The chart with its gesture state open to the test.
class ProbeChart : public GanttGraphicsView
{
public:
    using GanttGraphicsView::m_dragRatio;
    using GanttGraphicsView::m_gesture;
    using GanttGraphicsView::m_isHandleDrag;
    using GanttGraphicsView::m_isMovePending;
    using GanttGraphicsView::m_isProgressDrag;
    using GanttGraphicsView::m_linkEnd;
    using GanttGraphicsView::m_linkStartX;
};

// Day 0 of every offset used below. It is a Monday, so offsets 5 and 6 are a weekend, 7 is the
// next Monday and 14 the one after.
const QDateTime kMonday(QDate(2024, 6, 3), QTime(0, 0));

// Seconds since the epoch for local time on a day counted from kMonday. A finish is stored as the
// midnight after the last working day: a task on Monday 10 and Tuesday 11 June runs from day(7) to
// day(9).
unsigned int day(int offset, int hour = 0)
{
    return unsigned(QDateTime(kMonday.date().addDays(offset), QTime(hour, 0)).toSecsSinceEpoch());
}

// Rows: 0 "Phase" (summary of 1 and 2), 1 "Design" Mon-Wed, 2 "Build" Tue-Wed, 3 "Review"
// Mon-Tue of the next week at 50 %, 4 "Test" on its Wednesday, linked Review -> Test, and
// 5 "Ship", a milestone on that Friday. Day scale at 100 px a day, no auto zoom.
struct EditFixture
{
    VLDocument doc;
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *design = nullptr;
    VLTaskInfo *build = nullptr;
    VLTaskInfo *review = nullptr;
    VLTaskInfo *test = nullptr;
    VLTaskInfo *ship = nullptr;

    EditFixture()
    {
        // The scale is fixed before any task exists, so the pixel distances in the tests translate
        // directly into days: 207 px is 2.07 days.
        doc.autoZoom = false;
        doc.majorUnit = UnitWeek;
        doc.minorUnit = 0;
        doc.unitWidth = 100;
        phase = addTask(doc, "Phase", kMonday, 3);
        design = addTask(doc, "Design", kMonday, 3, phase->id);
        // Build overlaps Design by two days, which gives a new link between them something to
        // push.
        build = addTask(doc, "Build", kMonday.addDays(1), 2, phase->id);
        review = addTask(doc, "Review", kMonday.addDays(7), 2);
        review->setPercent(0.5);
        test = addTask(doc, "Test", kMonday.addDays(9), 1);
        ship = addTask(doc, "Ship", kMonday.addDays(11), 0);
        // Review finishes at day(9), the very moment Test starts. There is no slack, so any later
        // finish of Review has to push Test.
        link(doc, review->id, test->id);
    }
};

// The chart beside its table, on a document; the chart's viewport is width x height.
struct Views
{
    GtTreeView tree;
    ProbeChart chart;

    void show(VLDocument &doc, int width = 1200, int height = 300)
    {
        // Only the chart is shown. The table stays hidden but still holds the rows and the
        // selection the chart works with.
        tree.resize(300, height);
        tree.setDocument(&doc);
        chart.setTreeView(&tree);
        chart.resize(width, height);
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));
        // The first resize sets the outer size, and the frame takes some of it. Adding the
        // difference between chart and viewport makes the viewport exact: if a 1200 px chart
        // leaves 1198 px, the second call asks for 1202. This works only once the window is laid
        // out, hence after the exposure.
        chart.resize(width + chart.width() - chart.viewport()->width(),
                     height + chart.height() - chart.viewport()->height());
        // The document comes last, so the chart is filled at its final size.
        chart.setDocument(&doc);
        QCOMPARE(chart.viewport()->size(), QSize(width, height));
    }

    QWidget *viewport() { return chart.viewport(); }

    // Turns a scene x and a task's row into a viewport point by taking off both scroll offsets.
    // The y lies 7 px below the task's begin point. The result holds only until the chart scrolls
    // or the task moves, so take points just before using them.
    QPoint viewPoint(double sceneX, const VLTaskInfo *task) const
    {
        return QPoint(int(std::floor(sceneX)) - chart.horizontalScrollBar()->value(),
                      int(task->beginPoint.y()) + 7 - chart.verticalScrollBar()->value());
    }
    // A point on the bar's body, clear of both handles.
    QPoint body(const VLTaskInfo *task) const
    {
        // A milestone has no length to measure from, so its point is taken from the drawn
        // diamond's offset instead of a width.
        if (task->milestone)
            return viewPoint(task->beginPoint.x() + chart.milestoneOffset() + 7, task);
        // Review is 200 px wide at 50 %, so this gives 185 px, clear of the progress handle at 100
        // and the finish handle at 200.
        return viewPoint(task->beginPoint.x() + task->countWidth - 15, task);
    }
    // The exact right end of the bar. Tests that grab it step 1 px to the left to press inside the
    // bar.
    QPoint finishHandle(const VLTaskInfo *task) const
    {
        return viewPoint(task->beginPoint.x() + task->countWidth, task);
    }
    // firstWidth is the completed part of the bar in pixels, so this point shifts whenever the
    // completion changes.
    QPoint progressHandle(const VLTaskInfo *task) const
    {
        return viewPoint(task->beginPoint.x() + task->firstWidth, task);
    }

    void press(QPoint pos, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {})
    {
        QTest::mousePress(viewport(), button, mods, pos);
    }
    // With the button held: QTest::mouseMove carries no buttons, so the event is sent directly.
    void move(QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent event(QEvent::MouseMove, pos, viewport()->mapToGlobal(pos), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &event);
    }
    void release(QPoint pos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(viewport(), button, {}, pos);
    }
    // Every step is an offset from the press point, not from the step before, and the release
    // happens at the last one. The list must therefore not be empty. An ending step of (0, 0)
    // brings the pointer back to where it was pressed.
    void drag(QPoint from, const QList<QPoint> &steps)
    {
        press(from);
        for (const QPoint &step : steps)
            move(from + step);
        release(from + steps.last());
    }
};

// What the main window does after an undo: the full refresh of the chart.
void undoAndRefresh(VLDocument &doc, GanttGraphicsView &chart)
{
    // The undo restores the model. The refresh then brings the chart's layout in line, so that a
    // whole-document comparison afterwards is meaningful.
    doc.actionManager.undo(1);
    chart.updateGtGraphicsView();
}
} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. init and cleanup surround every such run, so rows cannot influence each
// other through the static settings.
class tst_GanttMouseEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pressSelectsRowInTable();
    void ctrlPressAddsRowToSelection();
    void sidewaysDragSnapsToMinorUnit_data();
    void sidewaysDragSnapsToMinorUnit();
    void dragThresholds_data();
    void dragThresholds();
    void clickOnBarRecordsNothing();
    void summaryDragMovesSubtasks();
    void milestoneDragMovesByDistance();
    void verticalDragLinksAndPushesSuccessor();
    void refusedLinkOpensNoStep_data();
    void refusedLinkOpensNoStep();
    void finishDragStretchesAndPushes();
    void finishDragBackToStartRecordsNothing();
    void finishDragThroughZeroWidthKeepsRatio();
    void progressDragSetsCompletion();
    void progressDragBackToStartRecordsNothing();
    void progressDragCutShortPutsCompletionBack_data();
    void progressDragCutShortPutsCompletionBack();
    void progressDragWithoutWorkingTimeKeepsCompletion();
    void narrowBarProgressHandleStretches();
    void rightDragPans();
    void linkDragAtEdgeScrolls();
    void bandSelectsRows();
    void typedDates_data();
    void typedDates();
    void typedDateOfOtherColumnDoesNothing();
    void tooltipTexts();
    void tooltipEscapesNames();

private:
    // The program-wide settings as they stood after the library was set up, put back after every
    // run.
    QStringList m_savedFormats;
    int m_savedDefault = 0;
    QLocale m_savedLocale;
};

void tst_GanttMouseEdit::initTestCase()
{
    // The library is initialised first, so that the values saved below are the ones it starts
    // with.
    initLibrary();
    m_savedFormats = DataFormat::s_dateFormats;
    m_savedDefault = DataFormat::s_deftDateFmt;
    m_savedLocale = VLVersion::s_locale;
}

void tst_GanttMouseEdit::init()
{
    // Format list, default and locale are pinned together, because the tooltip tests compare
    // literal dates such as 06/10/2024 that would otherwise depend on the machine.
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy")};
    DataFormat::s_deftDateFmt = 0;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
}

void tst_GanttMouseEdit::cleanup()
{
    // A check that fails in the middle of a drag leaves its test at once, possibly with a step
    // still open. Since that step is static, it would be carried into the next test.
    ActionManager::clearUndoAction();
    DataFormat::s_dateFormats = m_savedFormats;
    DataFormat::s_deftDateFmt = m_savedDefault;
    VLVersion::s_locale = m_savedLocale;
}

void tst_GanttMouseEdit::pressSelectsRowInTable()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    QSignalSpy status(&views.chart, &GanttGraphicsView::uiStatusChangeRequested);
    views.press(views.body(plan.review));
    QCOMPARE(views.tree.selectedRows(), QList<int>{3});
    QCOMPARE(views.tree.activeRow(), 3);
    QVERIFY(plan.review->isActive);
    QVERIFY(!plan.design->isActive);
    QCOMPARE(plan.doc.taskCollection->activeTask, plan.review);
    // Counted before the release, so the request must come from the press itself, and exactly
    // once.
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).toInt(), 990);
    views.release(views.body(plan.review));
    // A press in the header selects nothing.
    views.press(QPoint(300, 20));
    views.release(QPoint(300, 20));
    // Review stays selected: a header press neither picks another row nor clears the selection.
    QCOMPARE(views.tree.selectedRows(), QList<int>{3});
}

void tst_GanttMouseEdit::ctrlPressAddsRowToSelection()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    views.press(views.body(plan.design));
    views.release(views.body(plan.design));
    views.press(views.body(plan.test), Qt::LeftButton, Qt::ControlModifier);
    views.release(views.body(plan.test));
    QCOMPARE(views.tree.selectedRows(), (QList<int>{1, 4}));
    QVERIFY(plan.design->isActive);
    QVERIFY(plan.test->isActive);
}

// Each row gives a pointer distance and the dates it must lead to. The distance is rounded to
// whole days first, then a start on a non-working day moves forward to the next working one, and
// the task keeps its two working days.
void tst_GanttMouseEdit::sidewaysDragSnapsToMinorUnit_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<unsigned int>("start");
    QTest::addColumn<unsigned int>("finish");
    // Review starts on Monday 10 June (offset 7) and lasts two working days.
    QTest::newRow("two days")             << 207 << day(9) << day(11);
    // 180 px is 1.8 days and rounds to 2, giving the same dates as 207 px.
    QTest::newRow("rounds up past 3/4")   << 180 << day(9) << day(11);
    QTest::newRow("one day back")         << -93 << day(7) << day(9);
    // Five days after Monday 10 June is Saturday, day(12). The start moves on to Monday, day(14),
    // and two working days later is day(16).
    QTest::newRow("onto Saturday")        << 500 << day(14) << day(16);
}

void tst_GanttMouseEdit::sidewaysDragSnapsToMinorUnit()
{
    QFETCH(int, dx);
    QFETCH(unsigned int, start);
    QFETCH(unsigned int, finish);
    EditFixture plan;
    // Done before the chart is shown, so the bars are laid out from the shifted dates. Test moves
    // along by a day to keep its place right behind Review.
    if (dx < 0) {
        // Room to move back: Review starts a day later to begin with.
        plan.review->start = day(8);
        plan.review->finish = day(10);
        plan.test->start = day(10);
        plan.test->finish = day(11);
    }
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const double begin = plan.review->beginPoint.x();
    const int steps = plan.doc.actionManager.m_undoActions.size();
    const QPoint from = views.body(plan.review);
    // The first step already passes the 5 px threshold sideways and stays under it vertically, so
    // the drag is settled as a move before the final position arrives.
    views.drag(from, {QPoint(dx / 2, 1), QPoint(dx, 2)});
    QCOMPARE(plan.review->start, start);
    QCOMPARE(plan.review->finish, finish);
    // The bar sits where the dates say, not where the pointer let go.
    QCOMPARE(plan.review->beginPoint.x(), plan.doc.taskCollection->positionFromSecs(start));
    // The successor follows a later start.
    QVERIFY(plan.test->start >= plan.review->finish);
    QCOMPARE(plan.doc.actionManager.m_undoActions.size(), steps + 1);
    QCOMPARE(plan.doc.actionManager.undoActionNames().first(), QStringLiteral("Move"));
    QVERIFY(plan.doc.isModified);
    plan.doc.actionManager.undo(1);
    // The step took the bar as it was before the drag, not as the pointer left it.
    QCOMPARE(plan.review->beginPoint.x(), begin);
    // Refreshed only after the bar's position was checked. A refresh in between would lay the bar
    // out again and hide a wrong position restored by the undo.
    views.chart.updateGtGraphicsView();
    QCOMPARE(documentState(plan.doc), before);
}

// A gesture is decided once one direction has gone at least 5 px while the other is still below 5
// px. The expected value is 0 while undecided, 1 for a move and 2 for a link.
void tst_GanttMouseEdit::dragThresholds_data()
{
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<int>("gesture");
    QTest::newRow("7 right 2 down moves") << QPoint(7, 2) << 1;
    QTest::newRow("2 right 7 down links") << QPoint(2, 7) << 2;
    // Both directions are past the threshold, so neither wins. With (4, 4) neither has reached it.
    QTest::newRow("7 right 7 down waits") << QPoint(7, 7) << 0;
    QTest::newRow("4 right 4 down waits") << QPoint(4, 4) << 0;
    QTest::newRow("5 left moves") << QPoint(-5, 0) << 1;
    QTest::newRow("5 up links") << QPoint(0, -5) << 2;
}

void tst_GanttMouseEdit::dragThresholds()
{
    QFETCH(QPoint, step);
    QFETCH(int, gesture);
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QPoint from = views.body(plan.review);
    // Kept to tell a move from the other outcomes: only in a move does the bar travel with the
    // pointer, pixel for pixel and without snapping yet.
    const double begin = plan.review->beginPoint.x();
    views.press(from);
    QVERIFY(views.chart.m_isMovePending);
    views.move(from + step);
    QCOMPARE(views.chart.m_gesture, gesture);
    // Only a move shifts the bar while dragging.
    QCOMPARE(plan.review->beginPoint.x(), gesture == 1 ? begin + step.x() : begin);
    if (gesture == 0) {
        // Once one direction falls back under 5 px the other decides.
        views.move(from + QPoint(step.x() + 1, 3));
        QCOMPARE(views.chart.m_gesture, step.x() + 1 >= 5 ? 1 : 0);
    }
    views.release(from + step);
    // The release clears the gesture whatever it was, so the next press starts undecided.
    QCOMPARE(views.chart.m_gesture, 0);
    QVERIFY(!views.chart.m_isMovePending);
}

void tst_GanttMouseEdit::clickOnBarRecordsNothing()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    // A plain task, a milestone and a summary, one after another on the same chart, so a step left
    // behind by one would show up at the next.
    for (const VLTaskInfo *task : {plan.review, plan.ship, plan.phase}) {
        QTest::mouseClick(views.viewport(), Qt::LeftButton, {}, views.body(task));
        // A sideways drag that comes back to its own day changes nothing either.
        views.drag(views.body(task), {QPoint(20, 0), QPoint(10, 0)});
        QVERIFY2(plan.doc.actionManager.m_undoActions.isEmpty(), qPrintable(task->name));
    }
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::summaryDragMovesSubtasks()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    // 200 px is two days, and the whole group shifts by it: Design from day(0) to day(2) and Build
    // from day(1) to day(3). The one-day gap between them is kept.
    views.drag(views.body(plan.phase), {QPoint(100, 0), QPoint(200, 0)});
    QCOMPARE(plan.phase->start, day(2));
    QCOMPARE(plan.design->start, day(2));
    QCOMPARE(plan.design->finish, day(5));   // Wednesday to Friday
    QCOMPARE(plan.build->start, day(3));
    QCOMPARE(plan.phase->finish, day(5));
    // One name in the list means the subtasks' changes were recorded within the summary's own
    // step, so a single undo takes all of them back.
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Move")});
}

void tst_GanttMouseEdit::milestoneDragMovesByDistance()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    // Ship is stored at Friday 14 June 00:00; its diamond sits in Thursday's cell. A day to the
    // right is Saturday 00:00, no working start: the model moves it on to Monday.
    const QPoint from = views.body(plan.ship);
    views.drag(from, {QPoint(30, 0), QPoint(104, 1)});
    // 104 px rounds to one day, from day(11) to Saturday, day(12), and then on to day(14). Start
    // and finish stay equal, as a milestone has no length.
    QCOMPARE(plan.ship->start, day(14));
    QCOMPARE(plan.ship->finish, day(14));
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Move")});
}

void tst_GanttMouseEdit::verticalDragLinksAndPushesSuccessor()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    // The side panel's link page follows the document's announced steps.
    int announced = 0;
    QObject::connect(plan.doc.actionManager.notifier(), &StepNotifier::stepApplied, &views.chart,
                     [&announced] { ++announced; });
    QSignalSpy committed(&views.chart, &GanttGraphicsView::undoStepCommitted);
    const QPoint from = views.body(plan.design);
    const QPoint to = views.body(plan.build);
    views.press(from);
    // One pixel sideways and seven down settles the drag as a link before the pointer reaches the
    // other bar.
    views.move(from + QPoint(1, 7));
    QCOMPARE(views.chart.m_gesture, 2);
    views.move(to);
    views.release(to);
    QCOMPARE(plan.design->dependIds, QList<unsigned int>{plan.build->id});
    QCOMPARE(plan.build->dependOnIds, QList<unsigned int>{plan.design->id});
    // Build waits for Design: Thursday and Friday, and the summary rolls up to Friday.
    QCOMPARE(plan.build->start, plan.design->finish);
    QCOMPARE(plan.build->start, day(3));
    // Two working days from Thursday end at Saturday 00:00, which is how a Friday finish is
    // stored.
    QCOMPARE(plan.build->finish, day(5));
    QCOMPARE(plan.phase->finish, day(5));
    // The pushed bar must be laid out again on release, without waiting for a refresh.
    QCOMPARE(plan.build->beginPoint.x(), plan.doc.taskCollection->positionFromSecs(day(3)));
    // The link and the push are one step.
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Link")});
    QCOMPARE(announced, 1);
    QCOMPARE(committed.count(), 1);
    // Late dates follow the new link: Design must now end before Build's latest start.
    QCOMPARE(plan.design->lateFinish, plan.build->lateStart);
    undoAndRefresh(plan.doc, views.chart);
    QVERIFY(plan.design->dependIds.isEmpty());
    QCOMPARE(plan.build->start, day(1));
    QCOMPARE(documentState(plan.doc), before);
}

// Each pair must be turned down on release. The first row would close a circle, since Test already
// waits for Review.
void tst_GanttMouseEdit::refusedLinkOpensNoStep_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("would loop") << "Test" << "Review";
    QTest::newRow("already linked") << "Review" << "Test";
    QTest::newRow("summary to its subtask") << "Phase" << "Design";
    QTest::newRow("onto no bar") << "Design" << "";
}

void tst_GanttMouseEdit::refusedLinkOpensNoStep()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    VLTaskInfo *source = plan.doc.getTaskInfoByName(from);
    VLTaskInfo *target = to.isEmpty() ? nullptr : plan.doc.getTaskInfoByName(to);
    const QPoint start = views.body(source);
    // With no target, the pointer ends on Design's row far right of its bar.
    const QPoint end = target ? views.body(target) : QPoint(1100, start.y() + 30);
    views.press(start);
    // The first step goes 6 px towards the target, up for Test to Review and down otherwise.
    // Either direction starts a link drag.
    views.move(start + QPoint(0, end.y() > start.y() ? 6 : -6));
    QCOMPARE(views.chart.m_gesture, 2);
    views.move(end);
    views.release(end);
    // A refusal must leave neither a recorded step nor an open one. An open step would stay behind
    // in the static pointer and affect later edits.
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::finishDragStretchesAndPushes()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const QPoint from = views.finishHandle(plan.review) - QPoint(1, 0);
    views.press(from);
    QVERIFY(views.chart.m_isHandleDrag);
    QVERIFY(!views.chart.m_isProgressDrag);
    views.move(from + QPoint(60, 0));
    views.move(from + QPoint(102, 1));
    // While dragging only the bar grows; its progress keeps its share.
    QCOMPARE(plan.review->finish, day(9));
    QVERIFY(qAbs(plan.review->firstWidth / plan.review->countWidth - 0.5) < 0.02);
    views.release(from + QPoint(102, 1));
    // The bar ends 101 px past its old finish, because the press was 1 px inside it. That rounds
    // to one day, from day(9) to day(10).
    QCOMPARE(plan.review->finish, day(10));
    QCOMPARE(plan.review->start, day(7));
    // Test was linked after Review: pushed by the same step.
    QCOMPARE(plan.test->start, day(10));
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Change Duration")});
    // On release the width is taken from the dates again, so the odd pixels of the pointer are
    // gone.
    QCOMPARE(plan.review->countWidth, plan.review->endPoint.x() - plan.review->beginPoint.x());
    undoAndRefresh(plan.doc, views.chart);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::finishDragBackToStartRecordsNothing()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const double width = plan.review->countWidth;
    const QPoint from = views.finishHandle(plan.review) - QPoint(1, 0);
    views.drag(from, {QPoint(40, 0), QPoint(0, 0)});
    QCOMPARE(plan.review->finish, day(9));
    // During a drag the width is the pointer's distance from the bar's begin, so a return to the
    // press point leaves it 1 px short. The release has to restore the exact width even though no
    // date changed.
    QCOMPARE(plan.review->countWidth, width);
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::finishDragThroughZeroWidthKeepsRatio()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QPoint from = views.finishHandle(plan.review) - QPoint(1, 0);
    const QPoint begin = views.viewPoint(plan.review->beginPoint.x(), plan.review);
    // The share completed at the press. It cannot be worked out again from a bar of zero width, as
    // that would divide zero by zero, so the chart has to remember it for the whole drag.
    const double ratio = plan.review->firstWidth / plan.review->countWidth;
    views.press(from);
    views.move(QPoint(begin.x(), from.y()));
    QCOMPARE(plan.review->countWidth, 0.0);
    QCOMPARE(plan.review->firstWidth, 0.0);
    // Growing back from nothing to 80 px must bring back the completed part at its old share,
    // about 40 px for a half-done task.
    views.move(QPoint(begin.x() + 80, from.y()));
    QCOMPARE(plan.review->countWidth, 80.0);
    QVERIFY(std::isfinite(plan.review->firstWidth));
    QVERIFY(qAbs(plan.review->firstWidth - 80 * ratio) < 1.0);
    views.release(QPoint(begin.x() + 80, from.y()));
    QVERIFY(plan.review->finish > plan.review->start);
}

void tst_GanttMouseEdit::progressDragSetsCompletion()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const QPoint from = views.progressHandle(plan.review);
    const QPoint begin = views.viewPoint(plan.review->beginPoint.x(), plan.review);
    views.press(from);
    QVERIFY(views.chart.m_isProgressDrag);
    // The share is captured at the press and is the value a drag without result goes back to.
    QCOMPARE(views.chart.m_dragRatio, 0.5);
    // Three quarters of the bar: one and a half of its two days.
    const QPoint to(begin.x() + int(plan.review->countWidth * 3 / 4), from.y());
    views.move(to);
    // Unlike a date, the completion changes in the task during the drag: 150 of 200 px gives 0.75
    // before the button is released.
    QCOMPARE(plan.review->percent, 0.75);
    QCOMPARE(plan.review->firstWidth, double(to.x() - begin.x()));
    views.release(to);
    QCOMPARE(plan.review->percent, 0.75);
    // The stored progress index has to be kept in step with the percentage.
    QCOMPARE(plan.review->progress, int(VLTaskInfo::indexFromPercent(0.75)));
    QCOMPARE(plan.review->start, day(7));
    QCOMPARE(plan.review->finish, day(9));
    QCOMPARE(plan.doc.actionManager.undoActionNames(), QStringList{QStringLiteral("Change Progress")});
    undoAndRefresh(plan.doc, views.chart);
    QCOMPARE(plan.review->percent, 0.5);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::progressDragBackToStartRecordsNothing()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const QPoint from = views.progressHandle(plan.review);
    views.press(from);
    // The step of a progress drag is open from the press.
    QVERIFY(ActionManager::s_undoAction);
    views.move(from + QPoint(40, 0));
    // 40 px of a 200 px bar adds 0.2, so the task really did change before the pointer went back.
    QVERIFY(plan.review->percent > 0.5);
    views.move(from);
    views.release(from);
    QCOMPARE(plan.review->percent, 0.5);
    // The step opened at the press has to be dropped at the release, neither recorded nor left
    // open.
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    QCOMPARE(documentState(plan.doc), before);
}

// A drag that ends without its release (another press, the chart given another document)
// records nothing and leaves the completion as it was at the press.
void tst_GanttMouseEdit::progressDragCutShortPutsCompletionBack_data()
{
    QTest::addColumn<bool>("switchDocument");
    QTest::newRow("another press") << false;
    QTest::newRow("document switched") << true;
}

void tst_GanttMouseEdit::progressDragCutShortPutsCompletionBack()
{
    QFETCH(bool, switchDocument);
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const QPoint from = views.progressHandle(plan.review);
    views.press(from);
    views.move(from + QPoint(40, 0));
    QVERIFY(plan.review->percent > 0.5);
    if (switchDocument) {
        // The chart must put the old task right before it lets go of the document, as it can no
        // longer reach it afterwards.
        views.chart.setDocument(nullptr);
    } else {
        // 30 px left of the bar lies off it, so this press starts nothing on Review and can only
        // end the unfinished drag.
        const QPoint away = views.viewPoint(plan.review->beginPoint.x(), plan.review) - QPoint(30, 0);
        views.press(away);
        views.release(away);
    }
    QCOMPARE(plan.review->percent, 0.5);
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    QVERIFY(!plan.doc.isModified);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::progressDragWithoutWorkingTimeKeepsCompletion()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    // A task over a weekend alone has no working time to take a share of.
    plan.test->start = day(5);
    plan.test->finish = day(7);
    plan.test->setPercent(0.25);
    plan.doc.taskCollection->updateRageAndTaskPoint();
    VLTaskInfo::updateOneTaskFirstWidth(&plan.doc, plan.test);
    QCOMPARE(plan.doc.getDurationValue(plan.test->start, plan.test->finish, plan.test->durationUnits, false), 0.0);
    // The bar is still drawn with a width. It must be more than 5 px, or the press could take the
    // finish handle instead of the progress handle.
    QVERIFY(plan.test->countWidth > 5);
    const QPoint begin = views.viewPoint(plan.test->beginPoint.x(), plan.test);
    const QPoint from = views.progressHandle(plan.test);
    views.press(from);
    QVERIFY(views.chart.m_isProgressDrag);
    views.move(QPoint(begin.x() + int(plan.test->countWidth) - 2, from.y()));
    // The pointer is almost at the bar's end, yet a share of zero working time is undefined, so
    // the completion keeps its value.
    QCOMPARE(plan.test->percent, 0.25);
    views.release(QPoint(begin.x() + int(plan.test->countWidth) - 2, from.y()));
    QCOMPARE(plan.test->percent, 0.25);
    QVERIFY(std::isfinite(plan.test->firstWidth));
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
}

void tst_GanttMouseEdit::narrowBarProgressHandleStretches()
{
    EditFixture plan;
    plan.doc.unitWidth = 20;
    plan.doc.majorUnit = UnitMonth;
    Views views;
    views.show(plan.doc);
    // One day at 20 px a day is a bar of 4 px at most once its weekend is off; make it narrow.
    plan.test->countWidth = 4;
    plan.test->firstWidth = 2;
    const QPoint from = views.progressHandle(plan.test);
    views.press(from);
    QVERIFY(views.chart.m_isHandleDrag);
    QVERIFY(!views.chart.m_isProgressDrag);
    QVERIFY(!ActionManager::s_undoAction);
    views.release(from);
}

void tst_GanttMouseEdit::rightDragPans()
{
    EditFixture plan;
    Views views;
    // A small viewport, so that both scroll bars have room to move.
    views.show(plan.doc, 600, 120);
    views.chart.horizontalScrollBar()->setValue(200);
    views.chart.verticalScrollBar()->setValue(10);
    // In the program the two vertical bars are joined; here the table's is set alike.
    views.tree.verticalScrollBar()->setRange(0, 1000);
    views.tree.verticalScrollBar()->setValue(10);
    const QPoint from(300, 80);
    views.press(from, Qt::RightButton);
    views.move(from + QPoint(-50, 20), Qt::RightButton);
    // The scroll values follow the pointer's own direction: 50 px left takes 200 to 150, and 20 px
    // down takes 10 to 30.
    QCOMPARE(views.chart.horizontalScrollBar()->value(), 150);
    QCOMPARE(views.chart.verticalScrollBar()->value(), 30);
    QCOMPARE(views.tree.verticalScrollBar()->value(), 30);
    views.release(from + QPoint(-50, 20), Qt::RightButton);
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
}

void tst_GanttMouseEdit::linkDragAtEdgeScrolls()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc, 600, 300);
    const QPoint from = views.body(plan.design);
    views.press(from);
    views.move(from + QPoint(0, 8));
    QCOMPARE(views.chart.m_gesture, 2);
    const double startX = views.chart.m_linkStartX;
    // x = 600 is just past the last pixel of a 600 px viewport, which is where scrolling sets in.
    views.move(QPoint(600, from.y() + 8));
    const int h = views.chart.horizontalScrollBar()->value();
    // Grabbing makes the viewport paint, and each paint at the edge scrolls by one pixel. The old
    // value is read after the move, so only the paint counts.
    views.viewport()->grab();
    QCOMPARE(views.chart.horizontalScrollBar()->value(), h + 1);
    // The rubber line keeps its start on the bar.
    QCOMPARE(views.chart.m_linkStartX, startX - 1);
    views.release(QPoint(600, from.y() + 8));
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
}

void tst_GanttMouseEdit::bandSelectsRows()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    // Right of every bar, from Design's row down to Test's.
    const QPoint from(1150, views.body(plan.design).y());
    const QPoint to(1100, views.body(plan.test).y());
    views.press(from);
    views.move(to);
    views.release(to);
    // The band touches no bar, so rows are chosen by its vertical extent alone. Phase above it and
    // Ship below it stay out.
    QCOMPARE(views.tree.selectedRows(), (QList<int>{1, 2, 3, 4}));
    QVERIFY(plan.build->isActive);
    QVERIFY(!plan.ship->isActive);
}

void tst_GanttMouseEdit::typedDates_data()
{
    QTest::addColumn<int>("columnId");
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<unsigned int>("start");
    QTest::addColumn<unsigned int>("finish");
    // Review: Monday 10 to Tuesday 11 June, finish stored as Wednesday 00:00.
    const QDateTime lastSecond = QDateTime::fromSecsSinceEpoch(qint64(day(9)) - 1);
    // Typing back the date already shown must change nothing: 23:59:59 on Tuesday plus one second
    // is the stored day(9).
    QTest::newRow("finish as shown") << int(RowColumnData::ColFinish) << lastSecond << day(7) << day(9);
    QTest::newRow("finish a day later")
        << int(RowColumnData::ColFinish) << lastSecond.addDays(1) << day(7) << day(10);
    // The second after this value is day(7), the start itself, which would leave no length. The
    // task keeps one working day and ends at day(8).
    QTest::newRow("finish before start")
        << int(RowColumnData::ColFinish) << QDateTime::fromSecsSinceEpoch(qint64(day(7)) - 1) << day(7) << day(8);
    // A new start moves the whole task: two days later it still lasts two working days, from
    // day(9) to day(11).
    QTest::newRow("start two days later")
        << int(RowColumnData::ColStart) << QDateTime::fromSecsSinceEpoch(qint64(day(9))) << day(9) << day(11);
    QTest::newRow("start unchanged")
        << int(RowColumnData::ColStart) << QDateTime::fromSecsSinceEpoch(qint64(day(7))) << day(7) << day(9);
}

void tst_GanttMouseEdit::typedDates()
{
    QFETCH(int, columnId);
    QFETCH(QDateTime, value);
    QFETCH(unsigned int, start);
    QFETCH(unsigned int, finish);
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    // Cleared here, so that the flag checked at the end reflects the typed date alone.
    plan.doc.isModified = false;
    // Worked out before the call, while the task still has its old dates.
    const bool changes = start != plan.review->start || finish != plan.review->finish;
    QSignalSpy side(&views.chart, &GanttGraphicsView::dockingPagesUpdateRequested);
    // The table sends a finish as stored, the second after the last one shown.
    const bool isStart = columnId == RowColumnData::ColStart;
    const unsigned int secs = unsigned(value.toSecsSinceEpoch()) + (isStart ? 0 : 1);
    views.chart.gtDateTimeChaged(secs, plan.review->id, isStart ? TaskEditor::StartDate : TaskEditor::FinishDate);
    QCOMPARE(plan.review->start, start);
    QCOMPARE(plan.review->finish, finish);
    QCOMPARE(plan.review->beginPoint.x(), plan.doc.taskCollection->positionFromSecs(start));
    // Test follows Review; a later finish pushes it.
    QCOMPARE(plan.test->start, qMax(day(9), finish));
    // The caller records the step: the chart opens none.
    QVERIFY(plan.doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(!ActionManager::s_undoAction);
    // A value that changes nothing leaves the document as it was.
    QCOMPARE(plan.doc.isModified, changes);
    // The side pages are asked to update once per real change, and not at all for an unchanged
    // value.
    QCOMPARE(side.count(), changes ? 1 : 0);
}

void tst_GanttMouseEdit::typedDateOfOtherColumnDoesNothing()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    const QString before = documentState(plan.doc);
    const unsigned int later = day(14);
    // Date kinds other than start and finish must be ignored, as must the id 999 and a time of
    // zero below. Each call could otherwise move Review to a wrong date.
    views.chart.gtDateTimeChaged(later, plan.review->id, TaskEditor::DateKind(7));
    views.chart.gtDateTimeChaged(later, plan.review->id, TaskEditor::DateKind(-1));
    views.chart.gtDateTimeChaged(later, 999, TaskEditor::StartDate);
    views.chart.gtDateTimeChaged(0, plan.review->id, TaskEditor::StartDate);
    views.chart.gtDateTimeChaged(0, plan.review->id, TaskEditor::FinishDate);
    QCOMPARE(documentState(plan.doc), before);
}

void tst_GanttMouseEdit::tooltipTexts()
{
    EditFixture plan;
    Views views;
    views.show(plan.doc);
    plan.review->priority = 3;
    const QString hover = views.chart.taskInformationText(plan.review);
    // Half of two days is the 1d in brackets, so the text combines the percentage with the task's
    // duration.
    QVERIFY2(hover.startsWith(QStringLiteral("Task:Review<br />06/10/2024 ")), qPrintable(hover));
    QVERIFY2(hover.contains(QStringLiteral("<br />Duration: 2 d<br />Progress: 50%(1d)<br />Priority: 3")),
             qPrintable(hover));
    const QString milestone = views.chart.taskInformationText(plan.ship);
    // A milestone shows its stored date, 14 June, as it is. Review below is stored as 12 June
    // 00:00 but shown as 11 June, its last working day.
    QVERIFY2(milestone.startsWith(QStringLiteral("Task: Ship<br />Finish: 06/14/2024")), qPrintable(milestone));
    QVERIFY(!milestone.contains(QStringLiteral("Duration")));
    // The date is where the completed share ends: one working day from Monday 10 June is over on
    // that same day.
    QCOMPARE(views.chart.progressInformationText(plan.review),
             QStringLiteral("Progress: 50%(1d)<br />Percentage Complete: 06/10/2024"));
    QCOMPARE(views.chart.finishInformationText(plan.review),
             QStringLiteral("Task:Review<br />Duration: 2 d<br />Finish: 06/11/2024"));
    // The hover tooltip finds the bar under the pointer, and nothing off the bars.
    QCOMPARE(views.chart.showTaskInformation(views.body(plan.review)), plan.review);
    // The second point is in Review's row but beyond its bar, so being in the row is not enough.
    QCOMPARE(views.chart.showTaskInformation(QPoint(1150, views.body(plan.review).y())), nullptr);
}

void tst_GanttMouseEdit::tooltipEscapesNames()
{
    EditFixture plan;
    Views views;
    // The tooltips are rich text with line breaks of their own, so a name holding angle brackets
    // would be read as markup and not shown as typed. The ampersand must be escaped too, and only
    // once.
    plan.review->name = QStringLiteral("<b>R&D</b>");
    plan.ship->name = QStringLiteral("<img src=x>");
    views.show(plan.doc);
    plan.review->resourceNames = QStringLiteral("<i>Ann</i>");
    const QString hover = views.chart.taskInformationText(plan.review);
    QVERIFY2(hover.startsWith(QStringLiteral("Task:&lt;b&gt;R&amp;D&lt;/b&gt;<br />")), qPrintable(hover));
    QVERIFY(hover.endsWith(QStringLiteral("Resources: &lt;i&gt;Ann&lt;/i&gt;")));
    // Milestones have a tooltip layout of their own, and the finish text is built by another
    // method, so each is checked separately for escaping.
    QVERIFY(views.chart.taskInformationText(plan.ship).startsWith(QStringLiteral("Task: &lt;img src=x&gt;<br />")));
    QVERIFY(views.chart.finishInformationText(plan.review).startsWith(QStringLiteral("Task:&lt;b&gt;")));
}

QTEST_MAIN(tst_GanttMouseEdit)
#include "tst_ganttmouseedit.moc"
