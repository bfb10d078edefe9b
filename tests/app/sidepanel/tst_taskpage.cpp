/*
 * Types and clicks into the task page as a user would and compares the model, the page, the table
 * and the undo list afterwards. A Fixture supplies a small plan set in June 2024 with a resource
 * sheet, and Views lays table, chart and page over it, so the Fixture must be made first and
 * outlive the Views. A test then calls select, which sets the active task and refreshes the page;
 * before that the page has no chosen task to edit. Edits go through helpers such as typeInto,
 * typeDate and editCell, and documentState taken before and after shows whether an edit, a refusal
 * or an undo left the right document.
 */
#include "actionmanager.h"
#include "dataformat.h"
#include "doublespinbox.h"
#include "ganttgraphicsview.h"
#include "gtcelltext.h"
#include "gtreeview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourceitem.h"
#include "rowcolumndata.h"
#include "taskeditor.h"
#include "taskpage.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using TestSupport::addTask;
using TestSupport::documentState;

namespace {
// Days are days of June 2024 in local time, and the 3rd, 10th and 17th are Mondays. at(15, 10) is
// thus Saturday 15 June at 10:00, and at(10) is midnight at the start of Monday the 10th.
QDateTime at(int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(2024, 6, day), QTime(hour, minute));
}

// The same moment as at() in the form the model stores, unsigned seconds since the epoch.
unsigned int secs(int day, int hour = 0)
{
    return unsigned(at(day, hour).toSecsSinceEpoch());
}

// A duration in working time, as the model measures it.
void setDuration(VLDocument &doc, VLTaskInfo *task, double value)
{
    // Zero length and the milestone flag go together. The finish is then one second after the
    // start, so it still lies behind it, while the stored duration is 0. For other values the
    // finish is counted in working days and the duration measured back from the two dates.
    task->milestone = value == 0;
    task->finish = value == 0 ? task->start + 1 : VLTaskInfo::backwardsDateTime(&doc, task->start, value, UnitDay);
    task->durationSecs = value == 0 ? 0 : VLTaskInfo::getDurationSecs(&doc, task->start, task->finish, UnitDay);
}

// The entry is made on the heap and appended to the document's sheet, so the caller need not keep
// the pointer. Type 0 is used for people and 1 for the material; an empty group leaves the
// resource outside any group.
ResourceInfo *addSheetResource(VLDocument &doc, const QString &name, int id, int type, const QString &group)
{
    auto *info = new ResourceInfo;
    info->name = name;
    info->id = id;
    info->type = type;
    info->group = group;
    info->cost = 10;
    doc.resourceInfoData->resourceInfoList.append(info);
    return info;
}

// Phase (summary of Design and Build), Test, a milestone Ship and Weekend, which the file left
// starting on Saturday 8 June 2024; Monday-to-Friday weeks. Ann and Bob form the Crew group,
// Cara has none, Paint is a material. Ann works on Test.
struct Fixture
{
    VLDocument doc;
    VLTaskInfo *phase;
    VLTaskInfo *design;
    VLTaskInfo *build;
    VLTaskInfo *test;
    VLTaskInfo *ship;
    VLTaskInfo *weekend;

    Fixture()
    {
        // The same moment for each fixture, Monday 3 June at 09:00, so that two fixtures can be
        // compared as whole documents.
        doc.fixedNowSecs = secs(3, 9);
        // The chart's zoom follows the range; a fixed scale keeps the document's own state.
        doc.autoZoom = false;
        // The summary comes first because its id is passed as the parent of the next two tasks.
        phase = addTask(doc, QStringLiteral("Phase"), at(3), 4);
        design = addTask(doc, QStringLiteral("Design"), at(3), 2, phase->id);
        build = addTask(doc, QStringLiteral("Build"), at(5), 2, phase->id);
        test = addTask(doc, QStringLiteral("Test"), at(10), 3);
        ship = addTask(doc, QStringLiteral("Ship"), at(13), 0);
        weekend = addTask(doc, QStringLiteral("Weekend"), at(8), 2);
        TestSupport::link(doc, design->id, build->id);
        // Only these three get a length in working time: two days for Design and Build, three for
        // Test. Ship was added with length 0, and Weekend keeps dates that no working-time rule
        // has touched.
        for (VLTaskInfo *task : {design, build, test})
            setDuration(doc, task, task == test ? 3 : 2);
        // Set by hand to the start of Wednesday 12 June. Together with the Saturday start this
        // gives a refresh something it might be tempted to correct.
        weekend->finish = secs(12);
        // Runs once the dates and links are in place, so what it derives rests on their final
        // values.
        doc.taskCollection->updateTaskCollection();
        addSheetResource(doc, QStringLiteral("Ann"), 1, 0, QStringLiteral("Crew"));
        addSheetResource(doc, QStringLiteral("Cara"), 2, 0, QString());
        addSheetResource(doc, QStringLiteral("Bob"), 3, 0, QStringLiteral("Crew"));
        addSheetResource(doc, QStringLiteral("Paint"), 4, 1, QString());
        // The name refers to a sheet entry, so Ann is assigned after the sheet has been filled.
        test->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
        // Comes last, as the building above may set the flag and the tests read it as a sign of
        // their own edits.
        doc.isModified = false;
    }
    // A task's row is its position in the document's list, or -1 for a task that is not in it. The
    // cast is needed only because the list holds pointers that are not const.
    int row(const VLTaskInfo *task) const { return doc.taskInfoList.indexOf(const_cast<VLTaskInfo *>(task)); }
    // Goes from the column id to its name and from there to its place in the table. Callers check
    // for a negative result before they click.
    int column(int id) const { return doc.rowColumnData->getColumnByName(RowColumnData::s_columnNames.value(id)); }
    QStringList steps() const { return doc.actionManager.undoActionNames(); }
};

// The table, the chart and the page side by side, wired as the main window wires them.
struct Views
{
    // The window is a plain member and the parent of the views below, so its destruction takes
    // them along. They hold the fixture's document, which is why the tests declare the Fixture
    // before the Views.
    QWidget window;
    GtTreeView *tree;
    GanttGraphicsView *chart;
    TaskPage *page;
    QScrollArea *area;

    explicit Views(Fixture &f)
    {
        tree = new GtTreeView(&window);
        chart = new GanttGraphicsView(&window);
        area = new QScrollArea(&window);
        // Created without a parent; setWidget below hands it to the scroll area, which owns it
        // from then on.
        page = new TaskPage(tree, chart);
        area->setWidgetResizable(true);
        // With no horizontal bar, a page wider than the panel would simply be cut off. The fixed
        // width makes that case measurable in pageFitsTheOpenPanel.
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFixedWidth(317);
        area->setWidget(page);
        auto *layout = new QHBoxLayout(&window);
        layout->addWidget(tree, 2);
        layout->addWidget(chart, 2);
        layout->addWidget(area);
        window.resize(1500, 700);
        // The table gets its document before the chart is tied to the table, and the page comes
        // last, when both views it was built on have theirs.
        tree->setDocument(&f.doc);
        chart->setTreeView(tree);
        chart->setDocument(&f.doc);
        QObject::connect(chart, &GanttGraphicsView::dockingPagesUpdateRequested, page,
                         &TaskPage::updateTaskInfoPage);
        page->setDocument(&f.doc);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Selects rows with the first as the active one, and refreshes the page as the main window does.
    void select(const QList<int> &rows)
    {
        // The first row given becomes the active one, whatever its position, while the selection
        // is passed in ascending order. For {3, 0, 4} row 3 is active and rows 0, 3 and 4 are
        // selected. The list must not be empty.
        tree->setActiveRow(rows.first());
        QList<int> sorted = rows;
        std::sort(sorted.begin(), sorted.end());
        tree->setSelectedRows(sorted);
        tree->setClickMutiRowActive();
        // Setting rows from code is no click, so the refresh that the main window would trigger is
        // called here.
        page->updateTaskInfoPage();
    }
    // Finds a field by its object name and type and gives null if either does not match. The tests
    // use the result directly, so a renamed field must be renamed here too.
    template <typename T> T *child(const char *name) const { return page->findChild<T *>(QLatin1String(name)); }
    // Clicks the table cell of the task's row in the column of that kind, opening its editor.
    void clickCell(Fixture &f, const VLTaskInfo *task, int columnId)
    {
        const int column = f.column(columnId);
        QVERIFY(column >= 0);
        const VLRowIndex &rows = f.doc.rowIndex();
        const int row = f.row(task);
        // The column's left edge is columnX(column - 1). The middle of the cell is taken in the
        // table's coordinates, then the scroll offsets are subtracted to get a point in the
        // viewport.
        const QPoint cell(int(tree->columnX(column - 1) + tree->columnWidth(column) / 2) - tree->hOffset(),
                          int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - tree->vOffset());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cell);
    }
    // An editor can exist in the table while it is hidden, so callers also check isVisible after
    // the click that should open it.
    template <typename T> T *cellEditor(const char *name) const { return tree->findChild<T *>(QLatin1String(name)); }
    QTreeWidget *resourceTree() const { return child<QTreeWidget>("resourceTree"); }
    ResourceItem *resourceRow(const QString &name) const
    {
        // Recursive, because group members are children of their group's row. Of several rows with
        // the same text the first is taken; none gives null.
        const QList<QTreeWidgetItem *> found = resourceTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : static_cast<ResourceItem *>(found.first());
    }
    QPoint cellPoint(QTreeWidgetItem *item, int column) const
    {
        // The height comes from the row and the horizontal place from the header, so the point
        // stays right if the columns are resized or scrolled.
        const QRect row = resourceTree()->visualItemRect(item);
        const QHeaderView *header = resourceTree()->header();
        return QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, row.center().y());
    }
    // Edits a tree cell the way a user does: double-click, type, Return.
    void editCell(QTreeWidgetItem *item, int column, const QString &text)
    {
        QTreeWidget *tree = resourceTree();
        // A double-click is a click and then the double-click event.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cellPoint(item, column));
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, cellPoint(item, column));
        QLineEdit *edit = nullptr;
        // The editor is a child of the viewport and may appear only after the event loop has run,
        // so the search is repeated until it finds one.
        QTRY_VERIFY((edit = tree->viewport()->findChild<QLineEdit *>()) != nullptr);
        // Becomes null when the editor is deleted, which is how the end of the edit is recognised
        // below without touching a dead widget.
        const QPointer<QLineEdit> open(edit);
        // The old text is selected so that the first key replaces it; otherwise 50 would be added
        // to the 100% already there.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        // The view commits the editor's value on its next turn of the event loop and closes it.
        QTRY_VERIFY(open.isNull());
    }
    void clickCheckBox(QTreeWidgetItem *item)
    {
        QTreeWidget *tree = resourceTree();
        const QRect row = tree->visualItemRect(item);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.rect = row;
        // The style reserves room for a check box only when the option says there is one. Without
        // this flag the rectangle would not mark the place to click.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        // The style is asked for the box's place, so the click hits it at any indentation, for the
        // group row as well as for its members.
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    }
};

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget)
    {
        widget->installEventFilter(this);
    }
    // Tests set it back to zero just before the action they watch, since showing the window has
    // already caused paints.
    int count = 0;

protected:
    // Only looks on: returning false lets the event go to the widget, which paints as usual.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Replaces the field's text and finishes with Return, which makes the edit count as complete. Spin
// boxes are typed into through their lineEdit().
void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// The value is set whole, as typing it section by section would depend on the display format.
// Setting it alone does not finish the edit; the Return does.
void typeDate(QDateTimeEdit *edit, const QDateTime &value)
{
    edit->setFocus();
    edit->setDateTime(value);
    QTest::keyClick(edit, Qt::Key_Return);
}
} // namespace

// A slot ending in _data fills the table for the test of the same name, which then runs once for
// each row. init runs before every one of those runs, initTestCase once before them all.
class tst_TaskPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void refreshShowsTheActiveTask();
    void refreshOnlyDisplays_data();
    void refreshOnlyDisplays();
    void enablingByTaskKindAndSelection();
    void nameEditAndDuplicateQuestion();
    void priorityOverFourRowsIsOneStep();
    void progressOverThreeRowsIsOneStep();
    void saturdayStartBecomesMonday();
    void sameStartRecordsNothing();
    void typedFinishMatchesTheGrid_data();
    void typedFinishMatchesTheGrid();
    void sameEditsGiveTheSameFile();
    void groupedDurationIsRead();
    void unitChoiceIsStoredInOneStep();
    void undoRestoresEachEdit_data();
    void undoRestoresEachEdit();

    void treeListsTheSheetGrouped();
    void emptySheetGivesNarrowTree();
    void unitValues_data();
    void unitValues();
    void workOverZeroDurationKeepsUnits();
    void escapeLeavesTheCell();
    void refusedNamesRevert_data();
    void refusedNamesRevert();
    void renameReachesEveryTask();
    void groupBoxAssignsAllMembers();
    void editResourcesAsksTheMainWindow();
    void stepsElsewhereRefreshPageAndTable();
    void ownCommitKeepsTheEditors();

    void pageFitsTheOpenPanel();
};

void tst_TaskPage::initTestCase()
{
    TestSupport::initLibrary();
    // Several tests measure text against the width of fields, so the point size is fixed here and
    // does not follow the platform's default.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
    // Index 0 selects the month-first format, which refreshShowsTheActiveTask expects in the start
    // field. Both settings are static and hold for the whole run.
    DataFormat::s_dateFormats = QStringList{QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd")};
    DataFormat::s_deftDateFmt = 0;
}

void tst_TaskPage::init()
{
    // The hook is static. The one set in nameEditAndDuplicateQuestion writes to a local list by
    // reference, so leaving it in place would have later tests write to a list that is gone.
    GtTreeView::setQuestionHook(GtTreeView::QuestionHook());
}

void tst_TaskPage::refreshShowsTheActiveTask()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    QVERIFY(v.page->isEnabled());
    QCOMPARE(v.page->taskInfo(), f.test);
    QCOMPARE(v.child<QLineEdit>("nameEdit")->text(), QStringLiteral("Test"));
    // The last argument tells a start (true) from a finish (false), since the same moment can be
    // shown differently at either end of a task.
    QCOMPARE(v.child<QDateTimeEdit>("startEdit")->dateTime(), VLTaskInfo::showDateTime(&f.doc, f.test->start, true));
    QCOMPARE(v.child<QDateTimeEdit>("finishEdit")->dateTime(),
             VLTaskInfo::showDateTime(&f.doc, f.test->finish, false));
    QCOMPARE(v.child<QDateTimeEdit>("startEdit")->displayFormat(), QStringLiteral("MM/dd/yyyy      hh:mm"));
    QCOMPARE(v.child<DoubleSpinBox>("durationBox")->value(), 3.0);
    auto *units = v.child<QComboBox>("unitBox");
    QCOMPARE(units->count(), 7);
    QCOMPARE(units->itemText(4), QStringLiteral("Workday"));
    QCOMPARE(units->currentIndex(), int(UnitDay));
    auto *priority = v.child<QComboBox>("priorityBox");
    QCOMPARE(priority->count(), 9);
    QCOMPARE(priority->itemText(3), QStringLiteral("Priority 3"));
    // Without an active task the page is off as a whole.
    f.doc.taskCollection->activeTask = nullptr;
    // The active task was cleared directly in the model, which is no undo step, so the page must
    // be told to look again.
    v.page->updateTaskInfoPage();
    QVERIFY(!v.page->isEnabled());
}

// The rows carry task names and not pointers, because this runs before the test has built its
// fixture.
void tst_TaskPage::refreshOnlyDisplays_data()
{
    QTest::addColumn<QString>("task");
    QTest::newRow("starts on a Saturday") << QStringLiteral("Weekend");
    QTest::newRow("has no dates") << QStringLiteral("Build");
    QTest::newRow("summary") << QStringLiteral("Phase");
}

void tst_TaskPage::refreshOnlyDisplays()
{
    QFETCH(QString, task);
    Fixture f;
    if (task == QLatin1String("Build")) {
        // Both dates at zero are how the test makes a task without dates. It happens before the
        // views exist, so they never see the old ones.
        f.build->start = 0;
        f.build->finish = 0;
    }
    // A stale stored duration is shown afresh, not written back.
    f.build->durationSecs = 1;
    Views v(f);
    // Taken once the views are built, so that only selecting and refreshing lie between the two
    // states.
    const QString before = documentState(f.doc);
    VLTaskInfo *shown = nullptr;
    for (VLTaskInfo *t : qAsConst(f.doc.taskInfoList)) {
        if (t->name == task)
            shown = t;
    }
    v.select({f.row(shown)});
    // select has refreshed once already. A second pass over filled fields shows that setting them
    // again does not count as an edit either.
    v.page->updateTaskInfoPage();
    QCOMPARE(documentState(f.doc), before);
    QVERIFY(!f.doc.isModified);
    QVERIFY(f.steps().isEmpty());
    if (task == QLatin1String("Build"))
        QCOMPARE(v.child<QDateTimeEdit>("startEdit")->date(), QDate(2024, 6, 3));
}

void tst_TaskPage::enablingByTaskKindAndSelection()
{
    Fixture f;
    Views v(f);
    // Looks a field up as a plain QWidget, so one helper serves fields of all types. An unknown
    // name would give null and crash here.
    const auto enabled = [&v](const char *name) { return v.page->findChild<QWidget *>(QLatin1String(name))->isEnabled(); };
    // A summary keeps its name, start and priority open, while finish, length, unit, milestone,
    // progress and resources are closed.
    v.select({f.row(f.phase)});
    QVERIFY(enabled("nameEdit") && enabled("startEdit") && enabled("priorityBox"));
    QVERIFY(!enabled("finishEdit") && !enabled("durationBox") && !enabled("unitBox") && !enabled("milestoneBox")
            && !enabled("progressBox"));
    QVERIFY(!enabled("resourceTree"));
    // With two tasks selected, only what can sensibly be given to both stays open: priority,
    // progress and milestone.
    v.select({f.row(f.test), f.row(f.ship)});
    QVERIFY(!enabled("nameEdit") && !enabled("startEdit") && !enabled("finishEdit") && !enabled("durationBox")
            && !enabled("unitBox") && !enabled("resourceTree"));
    QVERIFY(enabled("priorityBox") && enabled("progressBox") && enabled("milestoneBox"));
    // Back to one ordinary task, to show that the fields closed by the earlier selections open
    // again.
    v.select({f.row(f.test)});
    QVERIFY(enabled("nameEdit") && enabled("finishEdit") && enabled("resourceTree"));
}

void tst_TaskPage::nameEditAndDuplicateQuestion()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    auto *name = v.child<QLineEdit>("nameEdit");
    typeInto(name, QStringLiteral("Test run"));
    QCOMPARE(f.test->name, QStringLiteral("Test run"));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Rename")});
    QVERIFY(f.doc.isModified);
    // A name another task has is asked about; Cancel puts the old one back and records nothing.
    QStringList asked;
    // The hook answers in place of the dialog and keeps what was asked. Comparing the whole list
    // afterwards also proves that the question came only once.
    GtTreeView::setQuestionHook([&asked](QWidget *, const QString &title, const QString &text) {
        asked << title + QLatin1Char('|') + text;
        return 1;
    });
    typeInto(name, QStringLiteral("Design"));
    QCOMPARE(asked, QStringList{QStringLiteral(
                        "Velmora|Sometimes the same name will cause data errors! <br/>Are you sure to do this?")});
    QCOMPARE(f.test->name, QStringLiteral("Test run"));
    QCOMPARE(name->text(), QStringLiteral("Test run"));
    // Still the one step of the first rename.
    QCOMPARE(f.steps().size(), 1);
}

void tst_TaskPage::priorityOverFourRowsIsOneStep()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.design), f.row(f.build), f.row(f.test), f.row(f.ship)});
    auto *priority = v.child<QComboBox>("priorityBox");
    // The signal of a choice made by the user, sent by hand with the index. Entry 3 reads Priority
    // 3 and is stored as 3.
    emit priority->activated(3);
    for (VLTaskInfo *task : {f.design, f.build, f.test, f.ship})
        QCOMPARE(task->priority, 3);
    // The summary was not selected, so the change of its two children must not spread up to it.
    QCOMPARE(f.phase->priority, 0);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Priority")});
    // The same choice again changes nothing and records nothing.
    emit priority->activated(3);
    QCOMPARE(f.steps().size(), 1);
}

void tst_TaskPage::progressOverThreeRowsIsOneStep()
{
    Fixture f;
    Views v(f);
    const QString before = documentState(f.doc);
    const double phasePercent = f.phase->percent;
    QSignalSpy committed(v.page, &TaskPage::undoStepCommitted);
    // Test is the active row, and the summary is put among the others on purpose: it takes part in
    // the selection but must keep its own percentage.
    v.select({f.row(f.test), f.row(f.phase), f.row(f.ship)});
    auto *progress = v.child<DoubleSpinBox>("progressBox");
    // 150 lies above the limit and is taken as 100, shown as 100% and stored as the fraction 1.0.
    typeInto(progress->lineEdit(), QStringLiteral("150"));
    QCOMPARE(progress->text(), QStringLiteral("100%"));
    QCOMPARE(f.test->percent, 1.0);
    QCOMPARE(f.ship->percent, 1.0);
    QCOMPARE(f.phase->percent, phasePercent);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Progress")});
    // One edit over several rows announces itself once, in line with the single undo step.
    QCOMPARE(committed.count(), 1);
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
}

void tst_TaskPage::saturdayStartBecomesMonday()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    // Measured before the move, since a new start has to carry the finish along and leave the
    // length as it was.
    const double days = VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test);
    auto *start = v.child<QDateTimeEdit>("startEdit");
    typeDate(start, at(15, 10));
    // Monday 17 June at the start of the working day, in the model, the page, the table and the chart.
    const unsigned int monday = VLTaskCollection::moveForwarstartOnDayOff(&f.doc, secs(15), true);
    QCOMPARE(QDateTime::fromSecsSinceEpoch(f.test->start).date(), QDate(2024, 6, 17));
    // The day was checked against the calendar just above; this compares the exact second with the
    // model's own rule for moving a start off a day without work.
    QCOMPARE(f.test->start, monday);
    QCOMPARE(start->dateTime(), VLTaskInfo::showDateTime(&f.doc, monday, true));
    QCOMPARE(start->date(), QDate(2024, 6, 17));
    QCOMPARE(GtCellText::cellText(&f.doc, f.row(f.test), f.test, RowColumnData::ColStart),
             GtCellText::dateTimeText(&f.doc, monday, true));
    // The bar's left end in the chart must match the position of the new start, so the layout was
    // brought up to date with the edit.
    QCOMPARE(f.test->beginPoint.x(), f.doc.taskCollection->positionFromSecs(monday));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), days);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Start")});
    QVERIFY(!f.doc.taskCollection->keepsExactTime());
}

void tst_TaskPage::sameStartRecordsNothing()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    const QString before = documentState(f.doc);
    auto *start = v.child<QDateTimeEdit>("startEdit");
    // Return on the value already shown is a finished edit without a change. It must not become a
    // step, even though the display form can differ from the stored seconds.
    typeDate(start, start->dateTime());
    auto *finish = v.child<QDateTimeEdit>("finishEdit");
    typeDate(finish, finish->dateTime());
    QVERIFY(f.steps().isEmpty());
    QCOMPARE(documentState(f.doc), before);
    QVERIFY(!f.doc.isModified);
}

// Test runs from Monday 10 June for three working days. The rows move its finish to a day's end,
// into a day, to midnight, to a weekend and to Friday the 7th, three days before the start.
void tst_TaskPage::typedFinishMatchesTheGrid_data()
{
    QTest::addColumn<QDateTime>("typed");
    QTest::newRow("end of a working day") << at(12, 17);
    QTest::newRow("midday") << at(13, 12, 30);
    QTest::newRow("midnight") << at(14, 0);
    QTest::newRow("on a Saturday") << at(15, 11);
    QTest::newRow("before the start") << at(7, 17);
}

void tst_TaskPage::typedFinishMatchesTheGrid()
{
    QFETCH(QDateTime, typed);
    // Test starts on Monday 10 June; the same finish typed on the page and in the table.
    Fixture byPage;
    {
        Views v(byPage);
        v.select({byPage.row(byPage.test)});
        typeDate(v.child<QDateTimeEdit>("finishEdit"), typed);
    }
    Fixture byGrid;
    {
        Views v(byGrid);
        v.select({byGrid.row(byGrid.test)});
        const int column = byGrid.column(RowColumnData::ColFinish);
        QVERIFY(column >= 0);
        const VLRowIndex &rows = byGrid.doc.rowIndex();
        const int row = byGrid.row(byGrid.test);
        const QPoint cell(int(v.tree->columnX(column - 1) + v.tree->columnWidth(column) / 2) - v.tree->hOffset(),
                          int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - v.tree->vOffset());
        QTest::mouseClick(v.tree->viewport(), Qt::LeftButton, {}, cell);
        auto *edit = v.tree->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
        QVERIFY(edit && edit->isVisible());
        typeDate(edit, typed);
    }
    // The table serves as the yardstick: the page must come to the same dates and the same steps
    // for each typed value.
    QCOMPARE(byPage.test->finish, byGrid.test->finish);
    QCOMPARE(byPage.test->start, byGrid.test->start);
    QCOMPARE(byPage.steps(), byGrid.steps());
    // Holds for the row typed before the start as well, so both ways must avoid storing a finish
    // that lies ahead of its start.
    QVERIFY(byPage.test->finish > byPage.test->start);
}

// The same edits typed on the page and in the table's cells leave the same document behind.
void tst_TaskPage::sameEditsGiveTheSameFile()
{
    const QString name = QStringLiteral("Testing");
    const QDateTime start = at(11, 13, 7);
    const QDateTime finish = at(14, 16, 0);
    const QString progress = QStringLiteral("40");
    Fixture byPage;
    {
        Views v(byPage);
        v.select({byPage.row(byPage.test)});
        typeInto(v.child<QLineEdit>("nameEdit"), name);
        typeDate(v.child<QDateTimeEdit>("startEdit"), start);
        typeDate(v.child<QDateTimeEdit>("finishEdit"), finish);
        typeInto(v.child<DoubleSpinBox>("progressBox")->lineEdit(), progress);
    }
    Fixture byGrid;
    // The identifier is copied so that the two documents cannot differ by it when their whole
    // states are compared.
    byGrid.doc.docGuid = byPage.doc.docGuid;
    {
        Views v(byGrid);
        v.select({byGrid.row(byGrid.test)});
        // Each edit in the table needs its own click, as the click opens the editor for that cell.
        // The order of the four edits is the same as on the page, so the undo steps line up.
        v.clickCell(byGrid, byGrid.test, RowColumnData::ColTask);
        auto *text = v.cellEditor<QLineEdit>("textEdit");
        QVERIFY(text && text->isVisible());
        typeInto(text, name);
        v.clickCell(byGrid, byGrid.test, RowColumnData::ColStart);
        auto *date = v.cellEditor<QDateTimeEdit>("dateTimeEdit");
        QVERIFY(date && date->isVisible());
        typeDate(date, start);
        v.clickCell(byGrid, byGrid.test, RowColumnData::ColFinish);
        // The editor found for the start serves the finish too, so the same pointer is used again
        // after the second click.
        QVERIFY(date->isVisible());
        typeDate(date, finish);
        v.clickCell(byGrid, byGrid.test, RowColumnData::ColProgress);
        auto *box = v.cellEditor<DoubleSpinBox>("valueBox");
        QVERIFY(box && box->isVisible());
        typeInto(box->lineEdit(), progress);
    }
    // Equal documents alone could mean that neither took the edits. These checks against the typed
    // values show that they arrived, with 40 stored as 0.4.
    QCOMPARE(byGrid.test->name, name);
    QCOMPARE(VLTaskInfo::showDateTime(&byGrid.doc, byGrid.test->start, true), start);
    QCOMPARE(byGrid.test->percent, 0.4);
    QCOMPARE(byGrid.steps(), byPage.steps());
    QCOMPARE(documentState(byGrid.doc), documentState(byPage.doc));
}

void tst_TaskPage::groupedDurationIsRead()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    auto *duration = v.child<DoubleSpinBox>("durationBox");
    // The comma groups thousands, so this is 1250 days and must not be read as 1 or as 1.25.
    typeInto(duration->lineEdit(), QStringLiteral("1,250"));
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), 1250.0);
    QCOMPARE(duration->value(), 1250.0);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Duration")});
    // Retyping the shown value records nothing.
    typeInto(duration->lineEdit(), QStringLiteral("1,250"));
    QCOMPARE(f.steps().size(), 1);
}

void tst_TaskPage::unitChoiceIsStoredInOneStep()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    const QString before = documentState(f.doc);
    auto *units = v.child<QComboBox>("unitBox");
    // Setting the index sends currentIndexChanged but not activated, so this edit travels by
    // another signal than the one the priority tests send.
    units->setCurrentIndex(UnitHour);
    QCOMPARE(f.test->durationUnits, unsigned(UnitHour));
    // The 3 in the box is now 3 hours.
    QCOMPARE(VLTaskInfo::getDurValueByTaskInfo(&f.doc, f.test), 3.0);
    // Unit and length change together: three days become three hours, not the 24 hours they stood
    // for. Both belong to one step, so a single undo brings back both.
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Change Duration")});
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
    QCOMPARE(f.test->durationUnits, unsigned(UnitDay));
}

// The number picks a case of the switch in the test and the text is the name the step must have. A
// new row needs a new case, or the test stops at the default.
void tst_TaskPage::undoRestoresEachEdit_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("step");
    QTest::newRow("name") << 0 << QStringLiteral("Rename");
    QTest::newRow("priority") << 1 << QStringLiteral("Change Priority");
    QTest::newRow("progress") << 2 << QStringLiteral("Change Progress");
    QTest::newRow("start") << 3 << QStringLiteral("Change Start");
    QTest::newRow("finish") << 4 << QStringLiteral("Change Finish");
    QTest::newRow("duration") << 5 << QStringLiteral("Change Duration");
    QTest::newRow("milestone") << 6 << ActionManager::undoName(UndoMilestone);
    QTest::newRow("unit of an assignment") << 7 << QStringLiteral("Task Resource");
    QTest::newRow("check box") << 8 << QStringLiteral("Task Resource");
    QTest::newRow("resource name") << 9 << QStringLiteral("Task Resource");
    QTest::newRow("group name") << 10 << QStringLiteral("Task Resource");
}

void tst_TaskPage::undoRestoresEachEdit()
{
    QFETCH(int, edit);
    QFETCH(QString, step);
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    // Taken after the selection, so the undo is measured against the state in which the edit
    // began.
    const QString before = documentState(f.doc);
    switch (edit) {
    case 0: typeInto(v.child<QLineEdit>("nameEdit"), QStringLiteral("Check")); break;
    case 1: emit v.child<QComboBox>("priorityBox")->activated(5); break;
    case 2: typeInto(v.child<DoubleSpinBox>("progressBox")->lineEdit(), QStringLiteral("40")); break;
    case 3: typeDate(v.child<QDateTimeEdit>("startEdit"), at(17, 8)); break;
    case 4: typeDate(v.child<QDateTimeEdit>("finishEdit"), at(19, 17)); break;
    case 5: typeInto(v.child<DoubleSpinBox>("durationBox")->lineEdit(), QStringLiteral("6")); break;
    case 6: v.child<QCheckBox>("milestoneBox")->click(); break;
    // In the resource tree column 0 is the name, 1 the unit and 2 the work. This types 50 percent
    // for Ann; the two renames further down use column 0.
    case 7: v.editCell(v.resourceRow(QStringLiteral("Ann")), 1, QStringLiteral("50")); break;
    case 8: v.clickCheckBox(v.resourceRow(QStringLiteral("Cara"))); break;
    case 9: v.editCell(v.resourceRow(QStringLiteral("Ann")), 0, QStringLiteral("Anna")); break;
    case 10: v.editCell(v.resourceRow(QStringLiteral("Crew")), 0, QStringLiteral("Team")); break;
    default: QFAIL("no such edit");
    }
    // One edit, one step: a list with a second entry would fail here and not only at the undo.
    QCOMPARE(f.steps(), QStringList{step});
    // Without this an edit that did nothing would pass, as undo would have nothing to restore.
    QVERIFY(documentState(f.doc) != before);
    f.doc.actionManager.undo(1);
    QCOMPARE(documentState(f.doc), before);
    // Renames reach the sheet as well as the tasks, so the sheet is searched for leftovers of the
    // new names.
    for (const ResourceInfo *info : qAsConst(f.doc.resourceInfoData->resourceInfoList))
        QVERIFY(info->group != QLatin1String("Team") && info->name != QLatin1String("Anna"));
}

void tst_TaskPage::treeListsTheSheetGrouped()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    QTreeWidget *tree = v.resourceTree();
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Resource"));
    QCOMPARE(tree->headerItem()->text(1), QStringLiteral("Unit"));
    QCOMPARE(tree->headerItem()->text(2), QStringLiteral("Work"));
    QCOMPARE(tree->columnWidth(0), 165);
    // Crew (Ann, Bob) where Ann stands in the sheet, then Cara and Paint alone.
    QCOMPARE(tree->topLevelItemCount(), 3);
    // The cast relies on the page putting only ResourceItem rows into this tree; m_kind then tells
    // a group from a resource.
    auto *crew = static_cast<ResourceItem *>(tree->topLevelItem(0));
    QCOMPARE(crew->text(0), QStringLiteral("Crew"));
    QCOMPARE(crew->m_kind, int(ResourceItem::GroupRow));
    QCOMPARE(crew->childCount(), 2);
    QCOMPARE(crew->child(1)->text(0), QStringLiteral("Bob"));
    // Ann is assigned and Bob is not, so the group's box stands in between.
    QCOMPARE(crew->checkState(0), Qt::PartiallyChecked);
    ResourceItem *ann = v.resourceRow(QStringLiteral("Ann"));
    QCOMPARE(ann->m_kind, int(ResourceItem::ResourceRow));
    QCOMPARE(ann->checkState(0), Qt::Checked);
    QCOMPARE(ann->text(1), QStringLiteral("100%"));
    // Three days of eight hours at 100% give 24 h. Cara, who is not assigned, has an empty unit,
    // and the material shows two dashes in place of work.
    QCOMPARE(ann->text(2), QStringLiteral("24 h"));
    QCOMPARE(v.resourceRow(QStringLiteral("Cara"))->text(1), QString());
    QCOMPARE(v.resourceRow(QStringLiteral("Paint"))->text(2), QStringLiteral("--"));
    QCOMPARE(v.page->minimumHeight(), 500);
}

void tst_TaskPage::emptySheetGivesNarrowTree()
{
    Fixture f;
    // The assignment is taken off first, so no task names a resource that the sheet no longer has.
    f.test->clearResources();
    qDeleteAll(f.doc.resourceInfoData->resourceInfoList);
    // qDeleteAll frees the entries but leaves their pointers in the list, so it has to be emptied
    // before anything walks it.
    f.doc.resourceInfoData->resourceInfoList.clear();
    Views v(f);
    v.select({f.row(f.test)});
    QCOMPARE(v.resourceTree()->topLevelItemCount(), 0);
    // The name column is 100 wide without resources and 165 with them; the page's minimum height
    // is the same in both cases.
    QCOMPARE(v.resourceTree()->columnWidth(0), 100);
    QCOMPARE(v.page->minimumHeight(), 500);
}

// units is the stored factor and workShare the part of the task's duration that must come out as
// work. For Ann at 50, 0.5 of 24 hours (86400 s) is 43200 s. A material takes the typed number as
// a quantity, without a percent sign, and has no work.
void tst_TaskPage::unitValues_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("units");
    QTest::addColumn<double>("workShare");
    QTest::addColumn<QString>("unitText");
    QTest::newRow("unit 50") << QStringLiteral("Ann") << 1 << QStringLiteral("50") << 0.5 << 0.5
                             << QStringLiteral("50%");
    // Cara is not on the task yet: typing a unit also assigns her and ticks her box.
    QTest::newRow("unit on an unassigned resource") << QStringLiteral("Cara") << 1 << QStringLiteral("200") << 2.0
                                                    << 2.0 << QStringLiteral("200%");
    // Work is typed in hours: 48 h over three 8-hour days.
    QTest::newRow("work 48 h of 3 days") << QStringLiteral("Ann") << 2 << QStringLiteral("48") << 2.0 << 2.0
                                         << QStringLiteral("200%");
    QTest::newRow("material quantity") << QStringLiteral("Paint") << 1 << QStringLiteral("2.5") << 2.5 << 0.0
                                       << QStringLiteral("2.5");
}

void tst_TaskPage::unitValues()
{
    QFETCH(QString, resource);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(double, units);
    QFETCH(double, workShare);
    QFETCH(QString, unitText);
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    v.editCell(v.resourceRow(resource), column, typed);
    // Looked up after the edit, because for Cara and Paint the assignment exists only since then.
    Resource *assignment = f.test->getResourceByName(resource);
    QVERIFY(assignment);
    QCOMPARE(assignment->units, units);
    // Traced for the work row: 48 h are 172800 s, twice the 86400 s of the task, so the units
    // become 2.0 and are shown as 200%.
    QCOMPARE(assignment->workSecs, unsigned(f.test->durationSecs * workShare));
    QCOMPARE(v.resourceRow(resource)->text(1), unitText);
    QCOMPARE(v.resourceRow(resource)->checkState(0), Qt::Checked);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Task Resource")});
}

void tst_TaskPage::workOverZeroDurationKeepsUnits()
{
    Fixture f;
    // Ship has no length. Ann is put on it and given 75% before the views are built, so these are
    // not edits of the page.
    f.ship->addOrDelResourceByName(&f.doc, QStringLiteral("Ann"), true);
    f.ship->getResourceByName(QStringLiteral("Ann"))->units = 0.75;
    Views v(f);
    v.select({f.row(f.ship)});
    QCOMPARE(v.child<DoubleSpinBox>("durationBox")->value(), 0.0);
    // Work divided by a length of zero gives no units. The four hours are therefore not taken: the
    // work stays 0 and the units keep their 75%.
    v.editCell(v.resourceRow(QStringLiteral("Ann")), 2, QStringLiteral("4"));
    Resource *assignment = f.ship->getResourceByName(QStringLiteral("Ann"));
    QCOMPARE(assignment->units, 0.75);
    QCOMPARE(assignment->workSecs, 0u);
    QCOMPARE(v.resourceRow(QStringLiteral("Ann"))->text(1), QStringLiteral("75%"));
    // Units above the limit are taken as the limit, and the work cap lowers them to match.
    v.select({f.row(f.test)});
    v.editCell(v.resourceRow(QStringLiteral("Ann")), 1, QStringLiteral("20000000"));
    // Fetched again, as this is Ann's assignment on Test and not the one on Ship.
    assignment = f.test->getResourceByName(QStringLiteral("Ann"));
    QCOMPARE(assignment->workSecs, 1209600000u);
    // The cap on the work decides: 1209600000 s over the task's 86400 s give units of 14000, and
    // that is what must be stored, so that units times duration still equals the work.
    QCOMPARE(assignment->units, 1209600000.0 / f.test->durationSecs);
}

void tst_TaskPage::escapeLeavesTheCell()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    QTreeWidget *tree = v.resourceTree();
    ResourceItem *ann = v.resourceRow(QStringLiteral("Ann"));
    // The same opening clicks as in editCell, written out because that helper always ends with
    // Return and this edit has to be given up.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, v.cellPoint(ann, 1));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, v.cellPoint(ann, 1));
    QLineEdit *edit = nullptr;
    QTRY_VERIFY((edit = tree->viewport()->findChild<QLineEdit *>()) != nullptr);
    const QPointer<QLineEdit> open(edit);
    // The editor opens with the text of the cell, percent sign included, so leaving it has
    // something to fall back on.
    QCOMPARE(edit->text(), QStringLiteral("100%"));
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("50"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY(open.isNull());
    QCOMPARE(f.test->getResourceByName(QStringLiteral("Ann"))->units, 1.0);
    QCOMPARE(ann->text(1), QStringLiteral("100%"));
    // Giving up an edit must not leave a step behind, not even one that changes nothing.
    QVERIFY(f.steps().isEmpty());
}

void tst_TaskPage::refusedNamesRevert_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("another resource's name") << QStringLiteral("Bob");
    QTest::newRow("empty") << QString();
    QTest::newRow("blank") << QStringLiteral("   ");
}

void tst_TaskPage::refusedNamesRevert()
{
    QFETCH(QString, typed);
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    const QString before = documentState(f.doc);
    ResourceItem *ann = v.resourceRow(QStringLiteral("Ann"));
    // Returns only once the editor is gone, so the page has dealt with the text before the checks.
    v.editCell(ann, 0, typed);
    QCOMPARE(ann->text(0), QStringLiteral("Ann"));
    QCOMPARE(f.doc.resourceInfoData->resourceInfoList.at(0)->name, QStringLiteral("Ann"));
    // The task still finds its resource under the old name, so the refusal holds for the sheet,
    // the tree and the assignment alike.
    QVERIFY(f.test->getResourceByName(QStringLiteral("Ann")));
    QVERIFY(f.steps().isEmpty());
    QCOMPARE(documentState(f.doc), before);
    // A later check-box click is no rename.
    v.clickCheckBox(ann);
    // Exactly one step, and it takes Ann off the task. Had the refused text been kept somewhere,
    // the click could have brought it in as a rename.
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Task Resource")});
    QVERIFY(!f.test->getResourceByName(QStringLiteral("Ann")));
}

void tst_TaskPage::renameReachesEveryTask()
{
    Fixture f;
    // A second task with Ann that is never selected, so that only a rename through the whole
    // document reaches it.
    f.design->addOrDelResourceByName(&f.doc, QStringLiteral("Ann"), true);
    Views v(f);
    v.select({f.row(f.test)});
    v.editCell(v.resourceRow(QStringLiteral("Ann")), 0, QStringLiteral("Anne"));
    // Ann was the first resource added to the sheet, hence place 0.
    QCOMPARE(f.doc.resourceInfoData->resourceInfoList.at(0)->name, QStringLiteral("Anne"));
    QVERIFY(f.test->getResourceByName(QStringLiteral("Anne")));
    QVERIFY(f.design->getResourceByName(QStringLiteral("Anne")));
    QVERIFY(!f.design->getResourceByName(QStringLiteral("Ann")));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Task Resource")});
}

void tst_TaskPage::groupBoxAssignsAllMembers()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    ResourceItem *crew = v.resourceRow(QStringLiteral("Crew"));
    // The group starts half ticked. The click must complete it, adding Bob and keeping Ann, and
    // not clear it.
    v.clickCheckBox(crew);
    QCOMPARE(crew->checkState(0), Qt::Checked);
    QVERIFY(f.test->getResourceByName(QStringLiteral("Ann")));
    QVERIFY(f.test->getResourceByName(QStringLiteral("Bob")));
    QCOMPARE(v.resourceRow(QStringLiteral("Bob"))->text(1), QStringLiteral("100%"));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Task Resource")});
    v.clickCheckBox(v.resourceRow(QStringLiteral("Bob")));
    // With Bob taken off again, the group's box falls back to half ticked by itself, because Ann
    // remains.
    QCOMPARE(crew->checkState(0), Qt::PartiallyChecked);
    QVERIFY(!f.test->getResourceByName(QStringLiteral("Bob")));
    QCOMPARE(v.resourceRow(QStringLiteral("Bob"))->text(1), QString());
    // One step for the group, whatever the number of members, and one for Bob.
    QCOMPARE(f.steps().size(), 2);
}

// A step the page did not make (another view's edit, an undo, a redo) refreshes the shown page
// and repaints the table, with no one calling them.
void tst_TaskPage::stepsElsewhereRefreshPageAndTable()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    auto *name = v.child<QLineEdit>("nameEdit");
    auto *tree = v.resourceTree();
    QCOMPARE(name->text(), QStringLiteral("Test"));
    PaintCounter paints(v.tree->viewport());
    // Paints still waiting from opening the window are delivered first, so those counted
    // afterwards come from the edit.
    QCoreApplication::processEvents();
    paints.count = 0;
    QVERIFY(TaskEditor(&f.doc).rename(f.test, QStringLiteral("Verify")));
    // The refresh may come with a later turn of the event loop, so the field is polled and not
    // read at once.
    QTRY_COMPARE(name->text(), QStringLiteral("Verify"));
    QTRY_VERIFY(paints.count > 0);
    // A resource assigned elsewhere shows in the tree.
    QVERIFY(TaskEditor(&f.doc).setResourceAssigned(f.test, QStringLiteral("Cara"), true));
    // The row is looked up anew at each try, as the refresh may rebuild the tree and a kept
    // pointer could then be dead.
    QTRY_COMPARE(v.resourceRow(QStringLiteral("Cara"))->checkState(0), Qt::Checked);
    paints.count = 0;
    // Steps come off in reverse: this undo takes Cara away and the next one takes back the rename.
    f.doc.actionManager.undo(1);
    QTRY_COMPARE(v.resourceRow(QStringLiteral("Cara"))->checkState(0), Qt::Unchecked);
    f.doc.actionManager.undo(1);
    QTRY_COMPARE(name->text(), QStringLiteral("Test"));
    QTRY_VERIFY(paints.count > 0);
    // Redo starts with the step undone last, which is the rename, so Verify comes back while Cara
    // stays off.
    f.doc.actionManager.redo();
    QTRY_COMPARE(name->text(), QStringLiteral("Verify"));
    QVERIFY(tree->isEnabled());
}

// The page's own edits commit steps too; their refresh does not reach back into the editor
// being typed into: the field keeps its text, cursor and typing history, the tree its rows.
void tst_TaskPage::ownCommitKeepsTheEditors()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    auto *name = v.child<QLineEdit>("nameEdit");
    typeInto(name, QStringLiteral("Verify"));
    QCOMPARE(f.test->name, QStringLiteral("Verify"));
    QCOMPARE(f.steps().size(), 1);
    // Deliver any refresh the step queued.
    QCoreApplication::processEvents();
    QCOMPARE(name->text(), QStringLiteral("Verify"));
    // Behind the last of the six typed letters.
    QCOMPARE(name->cursorPosition(), 6);
    // A refresh would have set the text anew, which clears the field's own undo.
    QVERIFY(name->isUndoAvailable());
    // Both pointers are kept to be compared with the rows found at the end. Equal addresses mean
    // that the items lived through the two edits made on them.
    QTreeWidgetItem *ann = v.resourceRow(QStringLiteral("Ann"));
    QTreeWidgetItem *bob = v.resourceRow(QStringLiteral("Bob"));
    v.editCell(ann, 1, QStringLiteral("50"));
    QCOMPARE(f.test->getResourceByName(QStringLiteral("Ann"))->units, 0.5);
    v.clickCheckBox(bob);
    QVERIFY(f.test->getResourceByName(QStringLiteral("Bob")));
    // The rename, Ann's unit and Bob's box, one step each.
    QCOMPARE(f.steps().size(), 3);
    // Deliver any refresh the step queued.
    QCoreApplication::processEvents();
    // The same rows: the tree was not rebuilt under its own edits.
    QCOMPARE(v.resourceRow(QStringLiteral("Ann")), ann);
    QCOMPARE(v.resourceRow(QStringLiteral("Bob")), bob);
    QCOMPARE(ann->text(1), QStringLiteral("50%"));
}

void tst_TaskPage::editResourcesAsksTheMainWindow()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    // The page does not open the sheet itself; it only sends a signal, which the spy counts here
    // in place of a main window.
    QSignalSpy asked(v.page, &TaskPage::resourceSheetRequested);
    v.child<QToolButton>("editResourcesButton")->click();
    QCOMPARE(asked.count(), 1);
    // The sheet changed behind the page: the tree follows on its rebuild.
    addSheetResource(f.doc, QStringLiteral("Dora"), 5, 0, QString());
    // The entry was appended straight to the sheet, which records no step, so the rebuild has to
    // be called for.
    v.page->updateResourceWidget();
    QVERIFY(v.resourceRow(QStringLiteral("Dora")));
}

void tst_TaskPage::pageFitsTheOpenPanel()
{
    Fixture f;
    Views v(f);
    v.select({f.row(f.test)});
    // The scroll area resizes its page, so a page wider than the viewport means that its minimum
    // width is too large for the panel.
    QCOMPARE(v.page->width(), v.area->viewport()->width());
    const QList<QWidget *> children = v.page->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // Only direct, visible children are measured: hidden fields take no room, drop-down lists
        // are windows of their own, and nested widgets have another parent than the page.
        if (!child->isVisible() || child->window() != &v.window || child->parentWidget() != v.page)
            continue;
        const QRect box(child->mapTo(v.page, QPoint(0, 0)), child->size());
        QVERIFY2(v.page->rect().contains(box), qPrintable(child->objectName() + QLatin1Char(' ')
                                                             + child->metaObject()->className()));
        // A label can lie within the page and still clip its text, so the text's width is checked
        // against the label's own.
        if (auto *label = qobject_cast<QLabel *>(child))
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    }
    // Every entry of the two boxes fits the box's text field.
    for (auto *box : {v.child<QComboBox>("unitBox"), v.child<QComboBox>("priorityBox")}) {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        // The style gives the part of the box left for text once the frame and the arrow are taken
        // off. The widget's full width would be too generous.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i) {
            // An entry with an icon needs room for it and a gap of 4 pixels: with an icon 16 wide,
            // 20 pixels are added to the text.
            const int icon = box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4;
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->itemText(i)) + icon <= field.width(),
                     qPrintable(box->itemText(i)));
        }
    }
    const QString shown = v.child<QDateTimeEdit>("startEdit")->text();
    auto *start = v.child<QDateTimeEdit>("startEdit");
    // Strictly less, since the frame and buttons of the field need some of the width too.
    QVERIFY2(start->fontMetrics().horizontalAdvance(shown) < start->width(), qPrintable(shown));
}

// Supplies main and the QApplication. The moc output is included below because the test class is
// defined in this source file.
QTEST_MAIN(tst_TaskPage)
#include "tst_taskpage.moc"
