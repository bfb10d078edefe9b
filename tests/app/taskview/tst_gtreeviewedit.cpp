/*
 * Sends mouse and key events to the task grid of GtTreeView and checks what each edit leaves in
 * the document, in the undo list and on screen. A grid test builds a Fixture, which holds a small
 * scheduled document, and then a Grid, which shows it; the view works on the Fixture's document,
 * so the Grid is declared second and destroyed first. Clicks are aimed through cellCenter(), the
 * opened editor is found by its object name, and Return commits the typed value. Date formats and
 * the question hook are global, so initTestCase() sets the former and init() resets the latter.
 */
#include "dataformat.h"
#include "doublespinbox.h"
#include "gtcelltext.h"
#include "gtreeview.h"
#include "hyperlinkicon.h"
#include "rowcolumndata.h"
#include "stylebutton.h"
#include "taskeditor.h"
#include "vldaytime.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vlhyperlink.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// The day is a day of June 2024, whose 3rd is a Monday, so at(3), at(10) and at(17) each begin a
// week. The time is local, which is what QDateTime assumes when it is given no zone.
QDateTime at(int day, int hour = 0)
{
    return QDateTime(QDate(2024, 6, day), QTime(hour, 0));
}

// Task dates are unsigned seconds since the epoch, so expected values take the same local-time
// route: secs(17) is 17 June 2024 at 00:00. The unsigned result also fits the unsigned test-data
// column it is streamed into.
unsigned int secs(int day, int hour = 0)
{
    return unsigned(at(day, hour).toSecsSinceEpoch());
}

// A duration in working time, as the model measures it.
void setDuration(VLDocument &doc, VLTaskInfo *task, double value, unsigned int unit)
{
    // The fields are written directly, so no undo step arises. The order counts: durationSecs is
    // measured between start and finish, so finish has to be worked out from start and value
    // first.
    task->durationUnits = unit;
    task->milestone = value == 0;
    task->finish = value == 0 ? task->start + 1 : VLTaskInfo::backwardsDateTime(&doc, task->start, value, unit);
    task->durationSecs = VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, unit);
}

// Phase (summary of Design and Build, Design linked to Build), Test, and a milestone Ship,
// from Monday 3 June 2024; rows of 30 px under the 40 px header.
struct Fixture
{
    VLDocument doc;
    // Rows follow the order of creation, counted from 0: phase is row 0, design 1, build 2, test 3
    // and ship 4. The tests click by these numbers, so a task added in between would shift their
    // targets.
    VLTaskInfo *phase;
    VLTaskInfo *design;
    VLTaskInfo *build;
    VLTaskInfo *test;
    VLTaskInfo *ship;

    Fixture()
    {
        phase = addTask(doc, QStringLiteral("Phase"), at(3), 4);
        design = addTask(doc, QStringLiteral("Design"), at(3), 2, phase->id);
        build = addTask(doc, QStringLiteral("Build"), at(5), 2, phase->id);
        test = addTask(doc, QStringLiteral("Test"), at(10), 3);
        ship = addTask(doc, QStringLiteral("Ship"), at(13), 0);
        TestSupport::link(doc, design->id, build->id);
        for (VLTaskInfo *task : {design, build, test})
            setDuration(doc, task, task == test ? 3 : 2, UnitDay);
        // Links and durations were set directly on the tasks above, so the collection is updated
        // once they are all in place and before a view or a test reads the schedule.
        doc.taskCollection->updateTaskCollection();
        // With everything hidden first, just the thirteen columns listed below are shown, at known
        // widths. Their positions run from 0 to 12; arrowKeysWrap() relies on 12 being the last
        // one, and the drag tests rely on the widths.
        doc.rowColumnData->setAllColDataHide();
        const QList<QPair<int, int>> shown{{RowColumnData::ColId, 30},          {RowColumnData::ColTask, 110},
                                           {RowColumnData::ColStart, 110},       {RowColumnData::ColFinish, 110},
                                           {RowColumnData::ColDuration, 70},     {RowColumnData::ColProgress, 60},
                                           {RowColumnData::ColPriority, 70},     {RowColumnData::ColResources, 70},
                                           {RowColumnData::ColHyperlinks, 50},   {RowColumnData::ColNotes, 70},
                                           {RowColumnData::ColBaselineStart, 110},
                                           {RowColumnData::ColBaselineFinish, 110},
                                           {RowColumnData::ColBaselineCost, 80}};
        for (const auto &column : shown) {
            // The record is the grid's own data, reached through a pointer, so the writes below
            // change the column itself.
            RowColumnData::ColumnData *record =
                doc.rowColumnData->getColumnDataByName(RowColumnData::s_columnNames.value(column.first));
            record->isHide = false;
            record->width = column.second;
        }
        // Cleared last, after all the setup, so that a test can read true as the work of its edit
        // and false as proof that nothing was recorded.
        doc.isModified = false;
    }
    // Gives the present position of a column, so the answer changes once a column is moved. It
    // searches by the standard name, which is why renamedColumnsEditAsTheirKind() looks its
    // columns up by kind instead.
    int column(int id) const
    {
        return doc.rowColumnData->getColumnByName(RowColumnData::s_columnNames.value(id));
    }
    // The newest step comes first: a start edit followed by a duration edit gives "Change
    // Duration", "Change Start".
    QStringList steps() const { return doc.actionManager.undoActionNames(); }
};

// A grid on view; it applies typed dates to the schedule itself.
struct Grid
{
    GtTreeView view;
    explicit Grid(Fixture &f)
    {
        // The shown columns add up to 1050 px, and the header with five rows to 190 px, so the
        // whole grid fits and the tests can reach each cell without scrolling.
        view.resize(1400, 300);
        view.show();
        // Clicks, focus and grabbed images depend on a window that is really on screen with its
        // final layout, so the constructor waits for that before it hands over the document.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setDocument(&f.doc);
    }
    QPoint cellCenter(int row, int column) const
    {
        const VLRowIndex &rows = view.document()->rowIndex();
        // columnX() gives the right edge of a column, so the left edge of this one is the right
        // edge of the column before it. Edges are in content coordinates; taking off the scroll
        // offset turns them into viewport coordinates. Vertically, row 3 runs from 40 + 3 * 30 =
        // 130 to 160, so its centre is at 145.
        const int x = int(view.columnX(column - 1) + view.columnWidth(column) / 2) - view.hOffset();
        const int y = int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - view.vOffset();
        return QPoint(x, y);
    }
    void click(int row, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The view scrolls, so it receives mouse input through its viewport, and the position has
        // to be in the viewport's coordinates.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, cellCenter(row, column));
    }
    // Finds an editor among the view's descendants by object name and type, and gives null if
    // either does not match. The tests therefore look an editor up after the click that opens it.
    template <typename T> T *editor(const char *name) const { return view.findChild<T *>(QLatin1String(name)); }
};

void sendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    // A move event names no button of its own; the button held down during it is told by buttons.
    // Press and release name the left button, and on release buttons is already empty.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A left-button drag in steps, as a hand makes it.
void drag(QWidget *widget, QPoint from, QPoint to)
{
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // From x = 0 to x = 40 the moves land on 10, 20, 30 and 40. The last one is exactly at the end
    // point, so the release comes where the view last saw the pointer.
    for (int i = 1; i <= 4; ++i)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // Selecting everything makes the first key replace the old text. With an empty text no key is
    // sent and the old text would stay, so baselineDates() clears its editor by itself.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

// QtTest runs the private slots in the order they are declared: initTestCase() once at the start,
// then init() before each test function and again before each of its data rows. A slot ending in
// _data fills the table for the slot of the same name without that ending.
class tst_GtTreeViewEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void typedStartKeepsTheMinute_data();
    void typedStartKeepsTheMinute();

    void startEditMovesTaskAsOneStep();
    void renamedColumnsEditAsTheirKind();
    void typedMilestoneStartIsItsFinish_data();
    void typedMilestoneStartIsItsFinish();
    void untouchedFinishRecordsNothing();
    void typedFinishStretchesAndPushes();
    void durationTyped_data();
    void durationTyped();
    void spinArrowNeverZeroesDuration();
    void unchangedDurationRecordsNothing();
    void progress_data();
    void progress();
    void summaryGetsNoFinishOrDurationEditor();
    void nameEditAndDuplicateQuestion();
    void baselineDates_data();
    void baselineDates();
    void baselineCost_data();
    void baselineCost();
    void priorityIsOneStep();
    void undoRoundTripOfAnEdit();

    void edgeDragStopsAtTwentyPixels();
    void releaseAtSameWidthRecordsNothing();
    void columnMoveIsOneStep();
    void firstColumnNeverMoves();
    void bandSelectsRun();
    void bandReleasedOnStartRowSelectsThatRow();
    void arrowKeysWrap_data();
    void arrowKeysWrap();
    void letterOpensEditorWithIt();
    void digitStartsTypedStart();
    void f2OpensActiveCellEditor();
    void typedStart_data();
    void typedStart();
    void shiftClickSelectsRun();
    void editorHidesOldText();

    void hyperlinkIconsNeedNoFiles();
    void hyperlinkToRowActivatesIt();
};

void tst_GtTreeViewEdit::initTestCase()
{
    TestSupport::initLibrary();
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    // The formats are static, so these hold for the whole run. Index 0, month first, is the form
    // the cells show; the second format is there for the baseline row that types "2024-06-04".
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd")};
    DataFormat::s_deftDateFmt = 0;
}

void tst_GtTreeViewEdit::init()
{
    // The hook is static and outlives a test, while nameEditAndDuplicateQuestion() installs one
    // that refers to its own local variables. Resetting it before each test keeps a later question
    // from calling into a finished function.
    GtTreeView::setQuestionHook(GtTreeView::QuestionHook());
}

// Changes the start of Test through its date editor and expects the task to move as a whole: a new
// start, the same duration, one undo step and a modified document.
void tst_GtTreeViewEdit::startEditMovesTaskAsOneStep()
{
    Fixture f;
    Grid g(f);
    g.click(3, f.column(RowColumnData::ColStart));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    // The editor holds the time as shown, not as stored: a start stored at midnight appears as the
    // start of the working day, 8:00. That is why 8:00 typed below is compared with secs(17),
    // which is midnight.
    QCOMPARE(edit->dateTime(), VLTaskInfo::showDateTime(&f.doc, f.test->start, true));
    const double days = VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test);
    // Monday 17 June at the start of the working day.
    edit->setDateTime(QDateTime(QDate(2024, 6, 17), QTime(8, 0)));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.test->start, secs(17));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), days);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Start")});
    QVERIFY(!f.doc.taskCollection->keepsExactTime());
    QVERIFY(f.doc.isModified);
    // Leaving the editor afterwards records nothing more.
    g.click(4, 1);
    QCOMPARE(f.steps().size(), 1);
}

// Renamed columns keep their editors: the title is only what the header shows.
void tst_GtTreeViewEdit::renamedColumnsEditAsTheirKind()
{
    Fixture f;
    RowColumnData &grid = *f.doc.rowColumnData;
    // Every title is replaced before the view exists, so an editor chosen by title could not be
    // found for any column here.
    for (RowColumnData::ColumnData *column : qAsConst(grid.columnDataList))
        column->title = QStringLiteral("Col %1").arg(column->kind);
    Grid g(f);
    g.click(3, grid.shownColumnOfKind(RowColumnData::ColStart));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    edit->setDateTime(QDateTime(QDate(2024, 6, 17), QTime(8, 0)));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.test->start, secs(17));
    g.click(3, grid.shownColumnOfKind(RowColumnData::ColDuration));
    auto *box = g.editor<DoubleSpinBox>("valueBox");
    QVERIFY(box->isVisible());
    typeInto(box->lineEdit(), QStringLiteral("7"));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), 7.0);
    // Two edits of different kinds stay two steps, the later one first.
    QCOMPARE(f.steps(), (QStringList{QStringLiteral("Change Duration"), QStringLiteral("Change Start")}));
}

void tst_GtTreeViewEdit::typedMilestoneStartIsItsFinish_data()
{
    QTest::addColumn<QTime>("clock");
    QTest::addColumn<QString>("shown");
    QTest::newRow("day start") << QTime(8, 0) << QStringLiteral("06/18/2024 08:00");
    // A start typed where work stops (lunch, the day's end) begins when work goes on.
    QTest::newRow("before lunch") << QTime(12, 0) << QStringLiteral("06/18/2024 13:00");
    QTest::newRow("after lunch") << QTime(13, 0) << QStringLiteral("06/18/2024 13:00");
    QTest::newRow("day end") << QTime(17, 0) << QStringLiteral("06/19/2024 08:00");
}

// A start typed for the milestone Ship at each edge of the working day: its finish shows the
// same moment, never the day before.
void tst_GtTreeViewEdit::typedMilestoneStartIsItsFinish()
{
    QFETCH(QTime, clock);
    QFETCH(QString, shown);
    Fixture f;
    Grid g(f);
    g.click(5, f.column(RowColumnData::ColStart));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    edit->setDateTime(QDateTime(QDate(2024, 6, 18), clock));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(f.ship->finish >= f.ship->start);
    QCOMPARE(GtCellText::cellText(&f.doc, 5, f.ship, RowColumnData::ColStart), shown);
    QCOMPARE(GtCellText::cellText(&f.doc, 5, f.ship, RowColumnData::ColFinish), shown);
}

// Opens finish editors and leaves them unchanged, once with Return and once by clicking elsewhere.
// The time on view is a converted form of the stored one, so writing it back unasked could count
// as an edit; the full document state has to stay equal.
void tst_GtTreeViewEdit::untouchedFinishRecordsNothing()
{
    Fixture f;
    Grid g(f);
    const QString before = documentState(f.doc);
    g.click(1, f.column(RowColumnData::ColFinish));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    QTest::keyClick(edit, Qt::Key_Return);
    // Test's finish editor is opened here and left by the next click, which covers the way out
    // without Return.
    g.click(3, f.column(RowColumnData::ColFinish));
    g.click(4, 1);
    QVERIFY(f.steps().isEmpty());
    QCOMPARE(documentState(f.doc), before);
    QVERIFY(!f.doc.isModified);
}

void tst_GtTreeViewEdit::typedFinishStretchesAndPushes()
{
    Fixture f;
    Grid g(f);
    g.click(1, f.column(RowColumnData::ColFinish));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    // Design ends on Thursday 6 June at the end of the working day instead of Tuesday.
    edit->setDateTime(QDateTime(QDate(2024, 6, 6), QTime(17, 0)));
    QTest::keyClick(edit, Qt::Key_Return);
    // From Monday 3 to Thursday 6 June, both included, makes four working days where Design had
    // two.
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.design), 4.0);
    // Build and Phase change as well, yet the undo list holds one entry: the pushes belong to the
    // edit that caused them.
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Finish")});
    // Build follows its predecessor; the summary covers both.
    QVERIFY(f.build->start >= f.design->finish);
    QCOMPARE(f.phase->finish, f.build->finish);
}

void tst_GtTreeViewEdit::durationTyped_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("shown");
    // Values streamed into a row must have exactly the type of their column, hence the int()
    // around the unit and 0.0 where a duration is meant.
    QTest::newRow("zero makes a milestone") << int(UnitDay) << QStringLiteral("0") << 0.0 << QStringLiteral("0 d");
    QTest::newRow("minutes round up") << int(UnitMinute) << QStringLiteral("2.5") << 3.0 << QStringLiteral("3 min");
    QTest::newRow("weeks are cut to a whole limit") << int(UnitWeek) << QStringLiteral("5000") << 3428.0
                                                     << QStringLiteral("3,428 w");
    QTest::newRow("grouped text") << int(UnitDay) << QStringLiteral("1,250") << 1250.0 << QStringLiteral("1,250 d");
    QTest::newRow("days") << int(UnitDay) << QStringLiteral("7") << 7.0 << QStringLiteral("7 d");
}

void tst_GtTreeViewEdit::durationTyped()
{
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(double, duration);
    QFETCH(QString, shown);
    Fixture f;
    // The minute row starts from 30 because its typed 2.5 becomes 3. Starting from 3 would make
    // that an unchanged value, which records no step, and the step check below would fail.
    setDuration(f.doc, f.test, unit == UnitMinute ? 30 : 3, unsigned(unit));
    Grid g(f);
    g.click(3, f.column(RowColumnData::ColDuration));
    auto *box = g.editor<DoubleSpinBox>("valueBox");
    QVERIFY(box->isVisible());
    typeInto(box->lineEdit(), typed);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Duration")});
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), duration);
    // After the commit the box shows the value as accepted, not as typed: "2.5" has turned into "3
    // min" and "5000" weeks into "3,428 w".
    QCOMPARE(box->text(), shown);
    QCOMPARE(f.test->milestone, duration == 0);
    // A typed zero is more than a short duration: the task becomes a milestone whose finish is
    // exactly its start and whose stored duration is zero.
    if (duration == 0) {
        QCOMPARE(f.test->finish, f.test->start);
        QCOMPARE(f.test->durationSecs, 0u);
    }
}

void tst_GtTreeViewEdit::spinArrowNeverZeroesDuration()
{
    Fixture f;
    // One arrow press away from 1,000, the first value written with a group separator. Reading
    // that text back wrongly at the comma would shrink the duration.
    setDuration(f.doc, f.test, 999, UnitDay);
    Grid g(f);
    g.click(3, f.column(RowColumnData::ColDuration));
    auto *box = g.editor<DoubleSpinBox>("valueBox");
    QTest::mouseClick(box->upButton(), Qt::LeftButton);
    // The arrow writes "1,000 d"; the edit reads the thousand it shows.
    QCOMPARE(box->text(), QStringLiteral("1,000 d"));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), 1000.0);
    QVERIFY(!f.test->milestone);
    QTest::mouseClick(box->downButton(), Qt::LeftButton);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), 999.0);
    // Each press of an arrow commits at once and counts as its own undo step, even though the
    // second one brings back the first value.
    QCOMPARE(f.steps().size(), 2);
}

void tst_GtTreeViewEdit::unchangedDurationRecordsNothing()
{
    Fixture f;
    Grid g(f);
    const QString before = documentState(f.doc);
    g.click(3, f.column(RowColumnData::ColDuration));
    auto *box = g.editor<DoubleSpinBox>("valueBox");
    // The typed "3" differs from the text on view, which has a unit, but means the same three
    // days. The comparison is therefore by value, and neither Return nor leaving the cell may
    // record a step.
    typeInto(box->lineEdit(), QStringLiteral("3"));
    g.click(3, f.column(RowColumnData::ColProgress));
    g.click(4, 1);
    QVERIFY(f.steps().isEmpty());
    QCOMPARE(documentState(f.doc), before);
}

void tst_GtTreeViewEdit::progress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("steps");
    // Progress is typed in percent and stored as a fraction: 50 becomes 0.5, and 150 is cut to
    // 1.0.
    QTest::newRow("half") << QStringLiteral("50") << 0.5 << 1;
    QTest::newRow("above 100 is complete") << QStringLiteral("150") << 1.0 << 1;
    QTest::newRow("the same value") << QStringLiteral("25") << 0.25 << 0;
}

void tst_GtTreeViewEdit::progress()
{
    QFETCH(QString, typed);
    QFETCH(double, percent);
    QFETCH(int, steps);
    Fixture f;
    // Set directly and before the view exists, so that typing 25 in the last data row meets a
    // value that is already there.
    f.design->percent = 0.25;
    Grid g(f);
    g.click(1, f.column(RowColumnData::ColProgress));
    typeInto(g.editor<DoubleSpinBox>("valueBox")->lineEdit(), typed);
    QCOMPARE(f.design->percent, percent);
    QCOMPARE(f.steps().size(), steps);
    // The summary's completion follows its subtasks.
    if (steps == 1)
        QVERIFY(f.phase->percent > 0);
}

// A summary takes its finish, duration and progress from its subtasks, so a click on those cells,
// and on resources and baseline cost, opens nothing. Start and priority stay editable on it.
void tst_GtTreeViewEdit::summaryGetsNoFinishOrDurationEditor()
{
    Fixture f;
    Grid g(f);
    // The refusing columns are tried first, while no editor has been opened yet, so an editor
    // reported here can only come from the click just made.
    for (int id : {RowColumnData::ColFinish, RowColumnData::ColDuration, RowColumnData::ColProgress,
                   RowColumnData::ColResources, RowColumnData::ColBaselineCost}) {
        g.click(0, f.column(id));
        QVERIFY2(!g.view.isHaveBtnShow(), qPrintable(RowColumnData::s_columnNames.value(id)));
    }
    g.click(0, f.column(RowColumnData::ColStart));
    QVERIFY(g.editor<QDateTimeEdit>("dateTimeEdit")->isVisible());
    g.click(0, f.column(RowColumnData::ColPriority));
    QVERIFY(g.editor<QComboBox>("priorityBox")->isVisible());
}

// Renames Test to a name that Design already has. The question hook stands in for the dialog: the
// first round answers 1, which keeps the old name, and the second answers 0, which accepts the
// duplicate.
void tst_GtTreeViewEdit::nameEditAndDuplicateQuestion()
{
    Fixture f;
    Grid g(f);
    int asked = 0;
    int answer = 1;
    GtTreeView::setQuestionHook([&](QWidget *, const QString &, const QString &text) {
        ++asked;
        // QVERIFY leaves its function with a plain return, which does not compile in a function
        // that returns int. The inner lambda returns nothing, so the check can live there.
        [&] { QVERIFY(text.startsWith(QStringLiteral("Sometimes the same name"))); }();
        return answer;
    });
    g.click(3, f.column(RowColumnData::ColTask));
    auto *edit = g.editor<QLineEdit>("textEdit");
    QVERIFY(edit->isVisible());
    typeInto(edit, QStringLiteral("Design"));
    QCOMPARE(asked, 1);
    QCOMPARE(f.test->name, QStringLiteral("Test"));
    QVERIFY(f.steps().isEmpty());
    // The editor shows the old name again; leaving it does not ask twice.
    QCOMPARE(edit->text(), QStringLiteral("Test"));
    // Two clicks, because the first press after a question just closes the editor and the second
    // one really moves to Ship.
    g.click(4, 1);
    g.click(4, 1);
    QCOMPARE(asked, 1);

    answer = 0;
    g.click(3, f.column(RowColumnData::ColTask));
    typeInto(g.editor<QLineEdit>("textEdit"), QStringLiteral("Design"));
    QCOMPARE(f.test->name, QStringLiteral("Design"));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Rename")});

    // After the question the next press only puts the editor away.
    g.click(4, f.column(RowColumnData::ColTask));
    QVERIFY(!g.view.isHaveBtnShow());
    // The press was used up by closing the editor, so the active row is still Test's and the same
    // click has to be made again.
    QCOMPARE(g.view.activeRow(), 3);
    g.click(4, f.column(RowColumnData::ColTask));
    typeInto(g.editor<QLineEdit>("textEdit"), QStringLiteral("Release"));
    QCOMPARE(f.ship->name, QStringLiteral("Release"));
    // "Release" is used by no other task, so the count stays at the two questions asked for
    // "Design".
    QCOMPARE(asked, 2);
    QCOMPARE(f.steps().size(), 2);
}

void tst_GtTreeViewEdit::baselineDates_data()
{
    QTest::addColumn<bool>("finish");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<unsigned int>("date");
    QTest::addColumn<int>("steps");
    QTest::newRow("start as a date") << false << QStringLiteral("06/04/2024") << secs(4) << 1;
    QTest::newRow("start in the second format") << false << QStringLiteral("2024-06-04") << secs(4) << 1;
    QTest::newRow("finish as a date ends at midnight after it") << true << QStringLiteral("06/07/2024")
                                                                << secs(8) << 1;
    // A cleared baseline is stored as 0. It is written 0u because the column holds unsigned int.
    QTest::newRow("empty clears") << true << QString() << 0u << 1;
    QTest::newRow("unparsable keeps the date") << true << QStringLiteral("next week") << secs(7) << 0;
}

void tst_GtTreeViewEdit::baselineDates()
{
    QFETCH(bool, finish);
    QFETCH(QString, typed);
    QFETCH(unsigned int, date);
    QFETCH(int, steps);
    Fixture f;
    f.design->baseStart = secs(3);
    f.design->baseFinish = secs(7);
    // The baseline was set directly on Design, so Phase has to be brought in line by hand before
    // the edit starts.
    f.design->updateParentBaselineStartAndFinish(&f.doc);
    Grid g(f);
    g.click(1, f.column(finish ? RowColumnData::ColBaselineFinish : RowColumnData::ColBaselineStart));
    auto *edit = g.editor<QLineEdit>("baselineEdit");
    QVERIFY(edit->isVisible());
    // Kept for the refused row, where the editor has to return to it. The check below makes sure
    // that this later comparison is not made against an empty text.
    const QString shown = edit->text();
    QVERIFY(!shown.isEmpty());
    // Selecting the text and typing nothing would leave the old date in place, so the row that
    // clears the baseline needs the editor emptied first.
    edit->clear();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(finish ? f.design->baseFinish : f.design->baseStart, date);
    QCOMPARE(f.steps().size(), steps);
    if (steps == 0)
        QCOMPARE(edit->text(), shown);
    // The summary's baseline follows its subtasks in the same step.
    if (finish && steps == 1)
        QCOMPARE(f.phase->baseFinish, date);
    if (steps == 1) {
        f.doc.actionManager.undo(1);
        // One undo brings back the date the test stored itself: 7 June for the finish, 3 June for
        // the start.
        QCOMPARE(finish ? f.design->baseFinish : f.design->baseStart, finish ? secs(7) : secs(3));
    }
}

void tst_GtTreeViewEdit::baselineCost_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("steps");
    // The symbol comes from the function the cell text uses, so the rows fit whatever symbol is in
    // force.
    const QString currency = GtCellText::currencySymbol();
    // The cost is stored as plain text without symbol or grouping: "1,250.5" is kept as "1250.5".
    QTest::newRow("a number") << QStringLiteral("1,250.5") << QStringLiteral("1250.5") << 1;
    QTest::newRow("negative is zero") << QStringLiteral("-40") << QStringLiteral("0") << 1;
    QTest::newRow("the symbol alone clears") << currency << QString() << 1;
    QTest::newRow("as it was") << currency + QStringLiteral("100") << QStringLiteral("100") << 0;
}

void tst_GtTreeViewEdit::baselineCost()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, steps);
    Fixture f;
    f.test->baselineCost = QStringLiteral("100");
    Grid g(f);
    g.click(3, f.column(RowColumnData::ColBaselineCost));
    auto *edit = g.editor<QLineEdit>("textEdit");
    QCOMPARE(edit->text(), GtCellText::currencySymbol() + QStringLiteral("100"));
    typeInto(edit, typed);
    QCOMPARE(f.test->baselineCost, stored);
    QCOMPARE(f.steps().size(), steps);
}

void tst_GtTreeViewEdit::priorityIsOneStep()
{
    Fixture f;
    Grid g(f);
    g.click(3, f.column(RowColumnData::ColPriority));
    auto *box = g.editor<QComboBox>("priorityBox");
    QVERIFY(box->isVisible());
    QCOMPARE(box->count(), 9);
    QCOMPARE(box->itemText(0), QStringLiteral("None"));
    QCOMPARE(box->itemText(3), QStringLiteral("Priority 3"));
    // setCurrentIndex() changes the box but does not emit activated(), which Qt keeps for a choice
    // made by the user. The signal is therefore emitted by hand to stand for the pick.
    box->setCurrentIndex(3);
    emit box->activated(3);
    QCOMPARE(f.test->priority, 3);
    // Picking the priority that is already set is no edit, so the list below still holds a single
    // step.
    emit box->activated(3);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Priority")});
}

void tst_GtTreeViewEdit::undoRoundTripOfAnEdit()
{
    Fixture f;
    Grid g(f);
    const QString before = documentState(f.doc);
    g.click(1, f.column(RowColumnData::ColDuration));
    typeInto(g.editor<DoubleSpinBox>("valueBox")->lineEdit(), QStringLiteral("5"));
    QVERIFY(f.build->start >= f.design->finish);
    // Without this check the test would also pass if the edit had changed nothing at all. Only a
    // state that really differed proves that undo restored it.
    QVERIFY(documentState(f.doc) != before);
    // Design's new length also moved Build, so this single undo has to take back the pushed dates
    // along with the duration.
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
}

void tst_GtTreeViewEdit::edgeDragStopsAtTwentyPixels()
{
    Fixture f;
    Grid g(f);
    const int start = f.column(RowColumnData::ColStart);
    // The right edge of the Start column is its resize handle, and y = 20 in the drags below is
    // the middle of the 40 px header.
    const int edge = int(g.view.columnX(start));
    const int left = int(g.view.columnX(start - 1));
    QSignalSpy status(&g.view, &GtTreeView::uiStatusChangeRequested);
    // Let go 3 px right of the column's left edge, the width would be 3; it stops at the minimum
    // of 20 instead.
    drag(g.view.viewport(), QPoint(edge, 20), QPoint(left + 3, 20));
    QCOMPARE(g.view.columnWidth(start), 20.0);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Column Size")});
    QCOMPARE(status.last().at(0).toInt(), 32);
    f.doc.actionManager.undo(1);
    QCOMPARE(g.view.columnWidth(start), 110.0);
    // Wider works too, up to where the pointer is let go.
    drag(g.view.viewport(), QPoint(edge, 20), QPoint(edge + 40, 20));
    // 40 px beyond the old edge gives 110 + 40 = 150. The undo above had to restore 110 first,
    // since edge was measured at that width.
    QCOMPARE(g.view.columnWidth(start), 150.0);
}

void tst_GtTreeViewEdit::releaseAtSameWidthRecordsNothing()
{
    Fixture f;
    Grid g(f);
    const int edge = int(g.view.columnX(1));
    // Press, moves and release all happen on the edge itself, so a resize begins and ends at the
    // same 110 px and must not reach the undo list.
    drag(g.view.viewport(), QPoint(edge, 20), QPoint(edge, 20));
    QCOMPARE(g.view.columnWidth(1), 110.0);
    QVERIFY(f.steps().isEmpty());
}

void tst_GtTreeViewEdit::columnMoveIsOneStep()
{
    Fixture f;
    Grid g(f);
    // Both positions are read before the drag. They later serve as the expected places, while
    // column() reports where the columns have gone.
    const int start = f.column(RowColumnData::ColStart);
    const int duration = f.column(RowColumnData::ColDuration);
    // From the middle of Start's title to the right half of Duration's.
    const QPoint from(int(g.view.columnX(start) - 50), 20);
    const QPoint to(int(g.view.columnX(duration) - 10), 20);
    drag(g.view.viewport(), from, to);
    // Start lands where Duration was, because it is dropped on that title's right half, and Finish
    // moves up into the place Start left.
    QCOMPARE(f.column(RowColumnData::ColStart), duration);
    QCOMPARE(f.column(RowColumnData::ColFinish), start);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Column Move")});
    // The drag must also give back the normal pointer once it is over.
    QCOMPARE(g.view.viewport()->cursor().shape(), Qt::ArrowCursor);
}

void tst_GtTreeViewEdit::firstColumnNeverMoves()
{
    Fixture f;
    Grid g(f);
    // x = 15 is the middle of the 30 px first column. The drop point lies well beyond it, so a
    // movable column would have changed its place.
    drag(g.view.viewport(), QPoint(15, 20), QPoint(int(g.view.columnX(3)) - 10, 20));
    QCOMPARE(f.column(RowColumnData::ColId), 0);
    QVERIFY(f.steps().isEmpty());
}

void tst_GtTreeViewEdit::bandSelectsRun()
{
    Fixture f;
    f.doc.themeIndex = 2; // an opaque selection fill
    Grid g(f);
    QSignalSpy status(&g.view, &GtTreeView::uiStatusChangeRequested);
    drag(g.view.viewport(), g.cellCenter(1, 1), g.cellCenter(3, 1));
    QCOMPARE(g.view.selectedRows(), (QList<int>{1, 2, 3}));
    // A run of rows has no active cell, which a column of -1 expresses. The tasks' own isActive
    // flags have to agree with the selected rows.
    QCOMPARE(g.view.activeColumn(), -1);
    QCOMPARE(status.last().at(0).toInt(), 990);
    QVERIFY(f.design->isActive && f.build->isActive && f.test->isActive);
    QVERIFY(!f.phase->isActive && !f.ship->isActive);
    // The finished band is painted over the three rows.
    const QImage image = g.view.viewport()->grab().toImage();
    // Row 2, the middle of the band, begins at 40 + 2 * 30 = 100, so y = 104 lies just inside it,
    // and x is a few pixels past the border of column 1, clear of its text.
    QCOMPARE(image.pixelColor(int(g.view.columnX(1)) + 4, 104), f.doc.themeColor(VLDocument::SelectRowColor));
}

void tst_GtTreeViewEdit::bandReleasedOnStartRowSelectsThatRow()
{
    Fixture f;
    Grid g(f);
    // The pointer travels 40 px across and 10 px down but stays within the 30 px of row 2, so the
    // band covers that row alone.
    drag(g.view.viewport(), g.cellCenter(2, 1) - QPoint(20, 5), g.cellCenter(2, 1) + QPoint(20, 5));
    QCOMPARE(g.view.selectedRows(), QList<int>{2});
    QCOMPARE(g.view.activeRow(), 2);
}

void tst_GtTreeViewEdit::arrowKeysWrap_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<int>("toColumn");
    QTest::newRow("up from the first row") << 0 << 2 << int(Qt::Key_Up) << 4 << 2;
    QTest::newRow("down from the last row") << 4 << 2 << int(Qt::Key_Down) << 0 << 2;
    // Column 0 is left out of the cycle: going left from column 1 leads to the last column of the
    // row above, and going right from the last cell leads to row 0, column 1.
    QTest::newRow("left at column 1") << 2 << 1 << int(Qt::Key_Left) << 1 << 12;
    QTest::newRow("right at the last column") << 4 << 12 << int(Qt::Key_Right) << 0 << 1;
    QTest::newRow("down never activates column 0") << 1 << 0 << int(Qt::Key_Down) << 2 << 1;
}

void tst_GtTreeViewEdit::arrowKeysWrap()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, toRow);
    QFETCH(int, toColumn);
    Fixture f;
    Grid g(f);
    // With false as its last argument updataItem() makes the cell active without opening an
    // editor, so the key goes to the grid and not into a text field.
    g.view.updataItem(row, column, false);
    QTest::keyClick(&g.view, Qt::Key(key));
    QCOMPARE(g.view.activeRow(), toRow);
    QCOMPARE(g.view.activeColumn(), toColumn);
    QCOMPARE(g.view.selectedRows(), QList<int>{toRow});
    QVERIFY(!g.view.isHaveBtnShow());
}

void tst_GtTreeViewEdit::letterOpensEditorWithIt()
{
    Fixture f;
    f.test->name = RowColumnData::s_columnNames.value(RowColumnData::ColTask) + QStringLiteral("4");
    Grid g(f);
    g.view.updataItem(3, 1, false);
    g.view.setFocus();
    QTest::keyClick(&g.view, Qt::Key_X);
    auto *edit = g.editor<QLineEdit>("textEdit");
    QVERIFY(edit->isVisible());
    // The key that opened the editor is not lost: it is the first character of the new text.
    QCOMPARE(edit->text(), QStringLiteral("x"));
    // The remaining letters go to the editor itself, since it took over from the grid with the
    // first key.
    QTest::keyClicks(edit, QStringLiteral("ylo"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.test->name, QStringLiteral("xylo"));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Rename")});
}

void tst_GtTreeViewEdit::digitStartsTypedStart()
{
    Fixture f;
    Grid g(f);
    g.view.updataItem(3, f.column(RowColumnData::ColStart), false);
    g.view.setFocus();
    QTest::keyClick(&g.view, Qt::Key_0);
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    // A lone "0" is no complete date, so the editor has to hold unfinished text as it stands until
    // Return.
    QCOMPARE(edit->text(), QStringLiteral("0"));
    // Together with the key that opened the editor this reads "06172024 0800", 17 June 2024 at
    // 8:00, which is stored as midnight of that day.
    QTest::keyClicks(edit, QStringLiteral("6172024 0800"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(f.test->start, secs(17));
}

void tst_GtTreeViewEdit::f2OpensActiveCellEditor()
{
    Fixture f;
    Grid g(f);
    g.view.updataItem(4, f.column(RowColumnData::ColNotes), false);
    // Written after the cell became active, so the text found in the editor shows that it is read
    // when F2 opens it.
    f.ship->notes = QStringLiteral("call the client");
    g.view.setFocus();
    QVERIFY(!g.view.isHaveBtnShow());
    QTest::keyClick(&g.view, Qt::Key_F2);
    auto *edit = g.editor<QLineEdit>("textEdit");
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), f.ship->notes);
    QVERIFY(f.steps().isEmpty());
}

void tst_GtTreeViewEdit::typedStart_data()
{
    QTest::addColumn<QString>("typed");
    // An invalid QDateTime marks a row whose text is refused; typedStart() branches on it.
    QTest::addColumn<QDateTime>("start");
    // The cell shows "MM/dd/yyyy hh:mm"; the working day starts at 8:00, the stored start at midnight.
    QTest::newRow("as shown") << QStringLiteral("05/11/2020 08:00") << QDateTime(QDate(2020, 5, 11), QTime(0, 0));
    QTest::newRow("digits") << QStringLiteral("05112020 0800") << QDateTime(QDate(2020, 5, 11), QTime(0, 0));
    // Twelve digits split by position: 06, 17, 2024, then 08 and 00.
    QTest::newRow("digits run together") << QStringLiteral("061720240800") << QDateTime(QDate(2024, 6, 17), QTime(0, 0));
    QTest::newRow("spaces doubled") << QStringLiteral(" 06/17/2024   08:00 ") << QDateTime(QDate(2024, 6, 17), QTime(0, 0));
    QTest::newRow("date alone keeps the time") << QStringLiteral("06/17/2024") << QDateTime(QDate(2024, 6, 17), QTime(0, 0));
    // What does not read puts the old value back and changes nothing.
    QTest::newRow("nonsense") << QStringLiteral("next tuesday") << QDateTime();
    QTest::newRow("too few digits") << QStringLiteral("0511202") << QDateTime();
    QTest::newRow("no such day") << QStringLiteral("02/30/2024 08:00") << QDateTime();
}

void tst_GtTreeViewEdit::typedStart()
{
    QFETCH(QString, typed);
    QFETCH(QDateTime, start);
    Fixture f;
    Grid g(f);
    const unsigned int before = f.test->start;
    g.click(3, f.column(RowColumnData::ColStart));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    const QString shown = edit->text();
    // A click selects the whole value: typing replaces it, separators and all.
    QTest::keyClicks(edit, typed);
    // The text has to stay exactly as typed until Return, doubled spaces and missing separators
    // included. A date editor that filled its sections one by one would alter it.
    QCOMPARE(edit->text(), typed);
    QTest::keyClick(edit, Qt::Key_Return);
    if (start.isValid()) {
        QCOMPARE(f.test->start, unsigned(start.toSecsSinceEpoch()));
        QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Start")});
    } else {
        QCOMPARE(f.test->start, before);
        QCOMPARE(edit->text(), shown);
        QVERIFY(f.steps().isEmpty());
    }
}

void tst_GtTreeViewEdit::typedStartKeepsTheMinute_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("sevenHours");
    QTest::newRow("after lunch") << QStringLiteral("06/18/2024 13:07") << QTime(13, 7) << false;
    QTest::newRow("a minute into the day") << QStringLiteral("06/18/2024 08:01") << QTime(8, 1) << false;
    QTest::newRow("a minute before the end") << QStringLiteral("06/18/2024 16:59") << QTime(16, 59) << false;
    // A working minute of a seven-hour day is no whole number of stored seconds.
    QTest::newRow("seven-hour day") << QStringLiteral("06/18/2024 13:07") << QTime(13, 7) << true;
}

// On the day scale a typed start reaches the model as the seconds typed, not snapped to the
// half day nor rounded through the chart's pixels.
void tst_GtTreeViewEdit::typedStartKeepsTheMinute()
{
    QFETCH(QString, typed);
    QFETCH(QTime, time);
    QFETCH(bool, sevenHours);
    Fixture f;
    if (sevenHours) {
        // The list holds plain pointers and clear() drops them without freeing anything, so the
        // old entries are deleted first.
        qDeleteAll(f.doc.dayTimeList);
        f.doc.dayTimeList.clear();
        // One stretch from 9:00 to 16:00, in seconds since midnight, makes 420 working minutes.
        // Spread over a stored day of 86400 seconds, a minute is about 205.71 seconds, and 13:07,
        // minute 247, falls at about 50811.43.
        f.doc.dayTimeList.append(new VLDayTime(9 * 3600, 16 * 3600));
        f.doc.taskCollection->updateTaskCollection();
    }
    Grid g(f);
    // A precondition of the test: the chart must be on the day scale, where snapping would be
    // coarsest and a lost minute would show.
    QCOMPARE(f.doc.getMinorUnit(), int(UnitDay));
    const double days = VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test);
    g.click(3, f.column(RowColumnData::ColStart));
    auto *edit = g.editor<QDateTimeEdit>("dateTimeEdit");
    QVERIFY(edit->isVisible());
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    const QDateTime wanted(QDate(2024, 6, 18), time);
    QCOMPARE(f.test->start, TaskEditor::typedSecs(&f.doc, wanted));
    // Reading the stored seconds back has to give the very minute that was typed, also where the
    // conversion had to round to a whole second.
    QCOMPARE(VLTaskInfo::showDateTime(&f.doc, f.test->start, true), wanted);
    QCOMPARE(GtCellText::cellText(&f.doc, 3, f.test, RowColumnData::ColStart), typed);
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), days);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Start")});
}

void tst_GtTreeViewEdit::shiftClickSelectsRun()
{
    Fixture f;
    Grid g(f);
    g.click(1, 1);
    // The plain click before this one set the fixed end of the run at row 1. Shift extends from
    // there to row 4, which becomes the active row, and no editor opens.
    g.click(4, 1, Qt::ShiftModifier);
    QCOMPARE(g.view.selectedRows(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(g.view.activeRow(), 4);
    QCOMPARE(g.view.activeColumn(), -1);
    QVERIFY(!g.view.isHaveBtnShow());
    QVERIFY(f.design->isActive && f.build->isActive && f.test->isActive && f.ship->isActive);
    QVERIFY(!f.phase->isActive);
    // The run keeps its first row: a second Shift+click goes the other way from it.
    g.click(0, 2, Qt::ShiftModifier);
    QCOMPARE(g.view.selectedRows(), (QList<int>{0, 1}));
    // Shift+Down grows the run from the same row, as Shift+click does.
    g.view.setFocus();
    QTest::keyClick(&g.view, Qt::Key_Down, Qt::ShiftModifier);
    // The key moved the active end from row 0 down to row 1, where it meets the fixed end, so the
    // run shrinks to one row before it grows downwards.
    QCOMPARE(g.view.selectedRows(), (QList<int>{1}));
    QTest::keyClick(&g.view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(g.view.selectedRows(), (QList<int>{1, 2}));
    // A plain click starts again.
    g.click(3, 1);
    QCOMPARE(g.view.selectedRows(), QList<int>{3});
}

void tst_GtTreeViewEdit::editorHidesOldText()
{
    Fixture f;
    // Wide letters with much ink, so that remains of the old name would show up in the strip
    // checked below.
    f.test->name = QStringLiteral("WWWWWWWW");
    Grid g(f);
    const int task = f.column(RowColumnData::ColTask);
    g.click(3, task);
    auto *edit = g.editor<QLineEdit>("textEdit");
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->text(), f.test->name);
    QCOMPARE(g.view.activeColumn(), task);
    const QImage image = g.view.viewport()->grab().toImage();
    // Between the cell's outline and the editor's left edge nothing of the old name is painted.
    const VLRowIndex &rows = f.doc.rowIndex();
    const int left = int(g.view.columnX(task - 1)) - g.view.hOffset();
    // The strip begins 3 px inside the cell to skip its outline and ends where the editor starts.
    // The 6 px left out at top and bottom do the same for the row's borders: in row 3, y runs from
    // 136 to 153.
    for (int x = left + 3; x < edit->x(); ++x) {
        for (int y = int(rows.rowTop(3)) + 6; y < int(rows.rowBottom(3)) - 6; ++y)
            QVERIFY2(qGray(image.pixel(x, y)) > 160, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
    }
}

void tst_GtTreeViewEdit::hyperlinkIconsNeedNoFiles()
{
    QDir scratch(QDir::tempPath());
    // The listing of the temporary folder, hidden entries included, is taken before and after.
    // Equal lists show that making icons leaves no files behind.
    const QStringList before = scratch.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    VLDocument doc;
    for (int type : {VLHyperlink::PlaceInDocument, VLHyperlink::File, VLHyperlink::WebPage, VLHyperlink::Folder}) {
        VLHyperlink link;
        // The file address names nothing that exists, so its icon has to come from the address
        // alone.
        link.type = type;
        link.address = type == VLHyperlink::File ? QStringLiteral("/nowhere/plan.pdf")
                                                 : QStringLiteral("https://example.org/");
        QVERIFY2(!HyperlinkIcon::icon(link, &doc).isNull(), qPrintable(QString::number(type)));
    }
    // A suffix from a document is never used as a file name: odd ones give the plain file icon.
    QVERIFY(!HyperlinkIcon::iconOfSuffix(QStringLiteral("../../x")).isNull());
    // The suffix is what follows the last dot, so "report.final.xlsx" gives "xlsx"; a name without
    // a dot gives an empty one.
    QCOMPARE(HyperlinkIcon::suffixOf(QStringLiteral("/a/report.final.xlsx")), QStringLiteral("xlsx"));
    QCOMPARE(HyperlinkIcon::suffixOf(QStringLiteral("/a/readme")), QString());
    QCOMPARE(scratch.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
}

void tst_GtTreeViewEdit::hyperlinkToRowActivatesIt()
{
    Fixture f;
    // Two links of different types on one task, so the click has more than one entry to offer in
    // its menu.
    for (const QString &description : {QStringLiteral("Ship it"), QStringLiteral("Home")}) {
        VLHyperlink *link = f.test->hyperlinkSheet.autoAddHyperlink();
        link->type = description == QLatin1String("Home") ? VLHyperlink::WebPage : VLHyperlink::PlaceInDocument;
        link->description = description;
        link->subAddress = QStringLiteral("Ship(5)");
    }
    Grid g(f);
    QList<QAction *> shown;
    // The open menu runs its own event loop inside the mouse click, so the code to inspect and
    // close it has to be scheduled beforehand. If no menu is open when it fires, shown stays empty
    // and the size check below fails.
    QTimer::singleShot(0, &g.view, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // The actions are read and used after the menu has closed, so they must outlive it.
        shown = menu->actions();
        menu->close();
    });
    const QPoint icon = g.cellCenter(3, f.column(RowColumnData::ColHyperlinks));
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, icon);
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0)->text(), QStringLiteral("Ship it"));
    QVERIFY(!shown.at(0)->icon().isNull());
    // The menu was closed without a choice, so the pick is passed on by hand. "Ship(5)" leads to
    // row 4, as rows are counted from 0, and to column 1.
    g.view.hyperlinkMenu(shown.at(0));
    QCOMPARE(g.view.activeRow(), 4);
    QCOMPARE(g.view.activeColumn(), 1);
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_GtTreeViewEdit)
#include "tst_gtreeviewedit.moc"
