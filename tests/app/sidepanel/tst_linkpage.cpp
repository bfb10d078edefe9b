/*
 * Drives the link page as a user would: it opens cell editors, types or picks a value, commits it,
 * then checks the tasks, the undo steps and the rows. Each test builds its own document, and Page
 * puts it on view with one active task whose predecessors or successors fill the table. Many tests
 * take a documentState snapshot before the action and compare it after a refusal or an undo, so an
 * unwanted change elsewhere in the plan shows up too. Rows may be refilled through the event loop,
 * so checks on refreshes made elsewhere wait or process events first.
 */
#include "itemdelegate.h"
#include "linkpage.h"
#include "roweditor.h"
#include "schedulefixture.h"
#include "testsupport.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using TestSupport::documentState;

namespace {
// The values are tab indexes and go straight to setCurrentIndex; the data tables cast them to int
// to match their column type.
enum Tab { Predecessors = 0, Successors = 1 };

// A page on view for an active task, in one of its tabs.
struct Page
{
    LinkPage page;
    Page(VLDocument &doc, VLTaskInfo *active, int tab = Predecessors)
    {
        // The active task belongs to the document, not to the page, so two pages on one document
        // share it and the later one decides.
        doc.taskCollection->setTaskInfoActive(active);
        page.setDocument(&doc);
        page.resize(330, 720);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.m_tabWidget->setCurrentIndex(tab);
        // Filled again after the tab is chosen, so the checks start from rows that fit both the
        // active task and the tab.
        page.updateLinkPage();
    }
    QTableWidget *table() const { return page.currentTable(); }
    QString cell(int row, int column) const
    {
        // A cell without an item reads as empty text, so callers can't tell it from a cell whose
        // item is blank.
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    template <typename T> T *openEditor(int row, int column)
    {
        // An item view parents its editors to the viewport, so the search starts there. T must fit
        // the column's editor; the result is null when no such widget opened. The search is
        // recursive and would also find the line edit inside a spin box.
        QTableWidget *view = table();
        view->setCurrentCell(row, column);
        view->edit(view->model()->index(row, column));
        return view->viewport()->findChild<T *>();
    }
    // Types into the ID cell and ends with Return, as a hand does; the editor closes after.
    void typeId(int row, const QString &text)
    {
        // The guarded pointer turns null once the editor is deleted. Return only starts the
        // closing, so the wait below keeps callers from reading the table while the editor still
        // exists.
        QPointer<QLineEdit> edit = openEditor<QLineEdit>(row, LinkPage::ColumnId);
        QVERIFY(edit);
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(edit.isNull());
    }
    // Each call asks the current tab's table, so switch tabs before calling, not after. The cast
    // is unchecked and relies on the table using an ItemDelegate.
    QMessageBox *errorBox() const { return static_cast<ItemDelegate *>(table()->itemDelegate())->errorBox(); }
};

QList<int> startDays(const VLDocument &doc)
{
    QList<int> days;
    for (const VLTaskInfo *task : doc.taskInfoList)
        days.append(QDateTime::fromSecsSinceEpoch(task->start).date().day());
    return days;
}
} // namespace

// Qt Test runs the private slots in order and calls a test once for each row of its _data slot.
// The tests share no document, so they can be run singly.
class tst_LinkPage : public QObject
{
    Q_OBJECT
private slots:
    // Needed here because rowsLeaveRoomForNewLinks makes a plain VLDocument without the fixture,
    // whose constructor would do this itself.
    void initTestCase() { TestSupport::initLibrary(); }
    void noActiveTaskShowsLabel();
    void rowsLeaveRoomForNewLinks_data();
    void rowsLeaveRoomForNewLinks();
    void rowShowsLinkedTask();
    void typedIdLinksAndPushes_data();
    void typedIdLinksAndPushes();
    void refusedIdChangesNothing_data();
    void refusedIdChangesNothing();
    void emptyRowCommitsNothing();
    void clearingIdRemovesLink();
    void choosingByNameReplacesLink();
    void lagMovesLaterTask_data();
    void lagMovesLaterTask();
    void unchangedLagMovesNothing();
    void stepsElsewhereRefreshTheRows();
    void ownLagEditRefillsOnce();
    void openEditorOutlivesRemovedTask_data();
    void openEditorOutlivesRemovedTask();
};

void tst_LinkPage::noActiveTaskShowsLabel()
{
    ScheduleFixture f;
    Page p(f.doc, nullptr);
    QVERIFY(p.page.m_noTaskLabel->isVisible());
    QCOMPARE(p.page.m_noTaskLabel->text(), QStringLiteral("No selected task."));
    QVERIFY(!p.page.m_tabWidget->isVisible());
    // A document closed under the page leaves nothing behind.
    f.doc.taskCollection->setTaskInfoActive(f.build);
    p.page.updateLinkPage();
    QVERIFY(p.page.m_tabWidget->isVisible());
    // Build is still the active task in the document, so it is the missing document alone that
    // brings the label back.
    p.page.setDocument(nullptr);
    p.page.updateLinkPage();
    QVERIFY(p.page.m_noTaskLabel->isVisible());
}

void tst_LinkPage::rowsLeaveRoomForNewLinks_data()
{
    QTest::addColumn<int>("links");
    QTest::addColumn<int>("rows");
    // The expected count is the links plus two, but at least 29: 27 links give 29 and still fit,
    // 28 give 30, and 40 give 42.
    QTest::newRow("none") << 0 << 29;
    QTest::newRow("three") << 3 << 29;
    QTest::newRow("twenty-seven") << 27 << 29;
    QTest::newRow("twenty-eight") << 28 << 30;
    QTest::newRow("forty") << 40 << 42;
}

void tst_LinkPage::rowsLeaveRoomForNewLinks()
{
    QFETCH(int, links);
    QFETCH(int, rows);
    VLDocument doc;
    VLTaskInfo *last = nullptr;
    // Makes one task more than there are links. For 3 links that is T0 to T3: IDs 1 to 3 become
    // predecessors of T3, the active task, and row 2 shows T2.
    for (int i = 0; i <= links; ++i)
        last = TestSupport::addTask(doc, QStringLiteral("T%1").arg(i), ScheduleFixture::at(3), 1);
    for (int i = 1; i <= links; ++i)
        TestSupport::link(doc, unsigned(i), last->id);
    doc.taskCollection->updateTaskCollection();
    Page p(doc, last);
    QCOMPARE(p.table()->rowCount(), rows);
    // Every row is 23 pixels high and the table is exactly as tall as its rows, so 29 rows make
    // 667 pixels.
    QCOMPARE(p.table()->height(), rows * 23);
    // With no links the row index would be -1, so row 0 is read instead and must be blank.
    QCOMPARE(p.cell(links - 1 < 0 ? 0 : links - 1, LinkPage::ColumnName), links ? QStringLiteral("T%1").arg(links - 1)
                                                                                 : QString());
    QVERIFY(p.cell(links, LinkPage::ColumnId).isEmpty());
}

void tst_LinkPage::rowShowsLinkedTask()
{
    ScheduleFixture f;
    Page p(f.doc, f.build);
    QCOMPARE(p.cell(0, LinkPage::ColumnId), QStringLiteral("2"));
    QCOMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Design"));
    QCOMPARE(p.cell(0, LinkPage::ColumnLag), QStringLiteral("0 d"));
    QCOMPARE(p.page.m_tabWidget->tabText(Successors), QStringLiteral("Successors"));
    // Build has no successor in the fixture, so its first row here is blank. The same link seen
    // from Design must show Build.
    p.page.m_tabWidget->setCurrentIndex(Successors);
    QVERIFY(p.cell(0, LinkPage::ColumnName).isEmpty());
    Page q(f.doc, f.design, Successors);
    QCOMPARE(q.cell(0, LinkPage::ColumnName), QStringLiteral("Build"));
}

void tst_LinkPage::typedIdLinksAndPushes_data()
{
    // Both rows make the same link, Review before Test, from either end, so the test can check one
    // result for both.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("typed");
    // Review ends with Monday 10 June, when Test starts.
    QTest::newRow("predecessor") << int(Predecessors) << QStringLiteral("Test") << QStringLiteral("5");
    QTest::newRow("successor") << int(Successors) << QStringLiteral("Review") << QStringLiteral("4");
}

void tst_LinkPage::typedIdLinksAndPushes()
{
    QFETCH(int, tab);
    QFETCH(QString, active);
    QFETCH(QString, typed);
    ScheduleFixture f;
    const QString before = documentState(f.doc);
    Page p(f.doc, f.doc.getTaskInfoByName(active), tab);
    QSignalSpy committed(&p.page, &LinkPage::undoStepCommitted);
    p.typeId(0, typed);
    QCOMPARE(f.test->dependOnIds, QList<unsigned int>{f.review->id});
    QCOMPARE(f.review->dependIds, QList<unsigned int>{f.test->id});
    QCOMPARE(f.test->start, f.review->finish);
    // Review works on 3 to 7 June and on the 10th, six days, so it finishes at midnight as the
    // 11th begins. Test, planned for the 10th, has to move one day.
    QCOMPARE(f.test->start, ScheduleFixture::secs(11));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Link")});
    QCOMPARE(committed.count(), 1);
    QVERIFY(f.doc.isModified);
    QVERIFY(!p.errorBox()->isVisible());
    QCOMPARE(p.cell(0, LinkPage::ColumnId), typed);
    QCOMPARE(p.cell(0, LinkPage::ColumnName), tab == Predecessors ? QStringLiteral("Review") : QStringLiteral("Test"));
    // One undo must take back the pushed dates together with the link, since both came from a
    // single step.
    f.doc.actionManager.undo(1);
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
}

void tst_LinkPage::refusedIdChangesNothing_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::newRow("own ID") << QStringLiteral("Test") << 0 << QStringLiteral("4");
    // Build already has Design, tag 2, in row 0, so typing 2 into the free row 1 would link the
    // pair twice.
    QTest::newRow("linked already") << QStringLiteral("Build") << 1 << QStringLiteral("2");
    // Design already leads to Build, tag 3; making Build a predecessor of Design would close a
    // circle.
    QTest::newRow("loop") << QStringLiteral("Design") << 0 << QStringLiteral("3");
    QTest::newRow("unknown ID") << QStringLiteral("Test") << 0 << QStringLiteral("99");
    QTest::newRow("zero") << QStringLiteral("Test") << 0 << QStringLiteral("0");
    // The only case that starts from a filled row: the refused ID must leave the old link in
    // place, not remove it.
    QTest::newRow("unknown ID over a link") << QStringLiteral("Build") << 0 << QStringLiteral("99");
}

void tst_LinkPage::refusedIdChangesNothing()
{
    QFETCH(QString, active);
    QFETCH(int, row);
    QFETCH(QString, typed);
    ScheduleFixture f;
    const QString before = documentState(f.doc);
    Page p(f.doc, f.doc.getTaskInfoByName(active));
    // Read before typing: "2" for the case over a link, blank for the others.
    const QString shown = p.cell(row, LinkPage::ColumnId);
    p.typeId(row, typed);
    QVERIFY(p.errorBox()->isVisible());
    QCOMPARE(p.errorBox()->text(), QStringLiteral("Link error!"));
    QCOMPARE(p.errorBox()->windowTitle(), QStringLiteral("Link"));
    QVERIFY(!p.errorBox()->isModal());
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    QVERIFY(f.steps().isEmpty());
    QVERIFY(!f.doc.isModified);
    // The row shows what it showed before.
    QCOMPARE(p.cell(row, LinkPage::ColumnId), shown);
}

void tst_LinkPage::emptyRowCommitsNothing()
{
    ScheduleFixture f;
    const QString before = documentState(f.doc);
    Page p(f.doc, f.test);
    // No text in a row without a link is not an error, unlike 0 or 99, which bring up the error
    // box.
    p.typeId(0, QString());
    QVERIFY(!p.errorBox()->isVisible());
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    QVERIFY(f.steps().isEmpty());
    QVERIFY(!f.doc.isModified);
}

void tst_LinkPage::clearingIdRemovesLink()
{
    ScheduleFixture f;
    Page p(f.doc, f.build);
    p.typeId(0, QString());
    // The link is stored at both ends, so both lists have to lose it.
    QVERIFY(f.build->dependOnIds.isEmpty());
    QVERIFY(f.design->dependIds.isEmpty());
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Link")});
    QVERIFY(p.cell(0, LinkPage::ColumnName).isEmpty());
    QVERIFY(!p.errorBox()->isVisible());
}

void tst_LinkPage::choosingByNameReplacesLink()
{
    ScheduleFixture f;
    Page p(f.doc, f.build);
    auto *box = p.openEditor<QComboBox>(0, LinkPage::ColumnName);
    QVERIFY(box);
    // The box lists all six tasks in plan order, the active one included, so index 4 is tag 5 and
    // Design sits at index 1.
    QCOMPARE(box->count(), 6);
    QCOMPARE(box->itemText(4), QStringLiteral("5 Review"));
    QCOMPARE(box->currentIndex(), 1);
    // The same task again only refreshes.
    emit box->activated(1);
    QVERIFY(f.steps().isEmpty());
    // The signal is emitted by hand because setting the index from code does not emit activated.
    // Review takes Design's place, and Build moves behind Review's finish.
    emit box->activated(4);
    QCOMPARE(f.build->dependOnIds, QList<unsigned int>{f.review->id});
    QVERIFY(f.design->dependIds.isEmpty());
    QCOMPARE(f.build->start, f.review->finish);
    // Dropping the old link and adding the new one must count as one step, so that one undo is
    // enough.
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Link")});
    QCOMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Review"));
}

void tst_LinkPage::lagMovesLaterTask_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("active");
    QTest::addColumn<double>("lag");
    QTest::addColumn<unsigned int>("buildStart");
    QTest::addColumn<QString>("shown");
    // Design ends with Tuesday 4 June. Half a working day ends at the lunch break: Build starts
    // after it (checked by its lag, not its stored start).
    QTest::newRow("predecessor, 2 days") << int(Predecessors) << QStringLiteral("Build") << 2.0
                                         << ScheduleFixture::secs(7) << QStringLiteral("2 d");
    // Three working days after Tuesday 4 June are the 5th, 6th and 7th, so Build starts after the
    // weekend on Monday the 10th.
    QTest::newRow("successor, 3 days") << int(Successors) << QStringLiteral("Design") << 3.0
                                       << ScheduleFixture::secs(10) << QStringLiteral("3 d");
    // A start of 0 tells the test to skip the exact comparison.
    QTest::newRow("half a day") << int(Predecessors) << QStringLiteral("Build") << 0.5 << 0u
                                << QStringLiteral("0.5 d");
    QTest::newRow("back to none") << int(Predecessors) << QStringLiteral("Build") << 0.0 << ScheduleFixture::secs(5)
                                  << QStringLiteral("0 d");
}

void tst_LinkPage::lagMovesLaterTask()
{
    QFETCH(int, tab);
    QFETCH(QString, active);
    QFETCH(double, lag);
    QFETCH(unsigned int, buildStart);
    QFETCH(QString, shown);
    ScheduleFixture f;
    // Build drives Test, which a late Build has to push.
    TestSupport::link(f.doc, f.build->id, f.test->id);
    // Build already starts right after Design, so a lag of 0 would change nothing. Starting it on
    // the 6th first leaves a gap of one day for the edit to close.
    if (lag == 0.0) {
        f.build->start = ScheduleFixture::secs(6);
        f.build->finish = VLTaskInfo::backwardsDateTime(&f.doc, f.build->start, 2, UnitDay);
        f.doc.taskCollection->updateRageAndTaskPoint();
    }
    // Brought up to date before the snapshot, so the comparison after the undo is not upset by
    // values that were stale beforehand.
    f.doc.updateAllTaskEarlyLate();
    const QString before = documentState(f.doc);
    Page p(f.doc, f.doc.getTaskInfoByName(active), tab);
    QPointer<QDoubleSpinBox> box = p.openEditor<QDoubleSpinBox>(0, LinkPage::ColumnLag);
    QVERIFY(box);
    box->setValue(lag);
    // setValue does not emit editingFinished, so the commit is triggered by hand.
    emit box->editingFinished();
    if (buildStart != 0)
        QCOMPARE(f.build->start, buildStart);
    // With a lag of 2 days Build works on the 7th and the 10th, so Test can't keep its start on
    // the 10th.
    QVERIFY(f.test->start >= f.build->finish);
    QCOMPARE(p.cell(0, LinkPage::ColumnLag), shown);
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Modify")});
    f.doc.actionManager.undo(1);
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
}

void tst_LinkPage::unchangedLagMovesNothing()
{
    ScheduleFixture f;
    // Build waits half a day after Design: leaving the Lag editor as it opened changes nothing.
    f.build->start = ScheduleFixture::secs(5, 12);
    f.build->finish = VLTaskInfo::backwardsDateTime(&f.doc, f.build->start, 2, UnitDay);
    // Taken after Build's dates were set directly, which records no step, so any difference later
    // comes from the editor.
    const QString before = documentState(f.doc);
    Page p(f.doc, f.build);
    QCOMPARE(p.cell(0, LinkPage::ColumnLag), QStringLiteral("0.5 d"));
    auto *box = p.openEditor<QDoubleSpinBox>(0, LinkPage::ColumnLag);
    QVERIFY(box);
    QCOMPARE(box->value(), 0.5);
    // Applying 0.5 afresh could store a start on the other side of the lunch break, so an
    // unchanged value must not be written at all.
    emit box->editingFinished();
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    QVERIFY(f.steps().isEmpty());
}

// A link made and taken back elsewhere refills the rows, with no one asking the page.
void tst_LinkPage::stepsElsewhereRefreshTheRows()
{
    ScheduleFixture f;
    Page p(f.doc, f.build);
    QCOMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Design"));
    QVERIFY(p.cell(1, LinkPage::ColumnName).isEmpty());
    QVERIFY(RowEditor(&f.doc).linkTasks(f.review, f.build));
    // Build now has two predecessors; the new one goes to row 1, below Design. The wait allows for
    // a refresh that arrives through the event loop.
    QTRY_COMPARE(p.cell(1, LinkPage::ColumnName), QStringLiteral("Review"));
    QCOMPARE(p.cell(1, LinkPage::ColumnId), QStringLiteral("5"));
    QCOMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Design"));
    f.doc.actionManager.undo(1);
    QTRY_VERIFY(p.cell(1, LinkPage::ColumnName).isEmpty());
    QCOMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Design"));
    f.doc.actionManager.redo();
    QTRY_COMPARE(p.cell(1, LinkPage::ColumnName), QStringLiteral("Review"));
    // Behind another page it waits to be shown.
    p.page.hide();
    f.doc.actionManager.undo(1);
    // Deliver any refresh the step queued.
    QCoreApplication::processEvents();
    // The undo removed the link, yet the hidden page still shows it. Without processing events
    // first, this would pass merely because a queued refresh had not run yet.
    QCOMPARE(p.cell(1, LinkPage::ColumnName), QStringLiteral("Review"));
}

// A lag typed into the table and committed with Return: the editor held the typed text up to
// the commit, and the page's own refill is the only one, so the rows stay the same objects.
void tst_LinkPage::ownLagEditRefillsOnce()
{
    ScheduleFixture f;
    Page p(f.doc, f.build);
    QPointer<QDoubleSpinBox> box = p.openEditor<QDoubleSpinBox>(0, LinkPage::ColumnLag);
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("2"));
    QCOMPARE(box->text(), QStringLiteral("2"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(f.build->start, ScheduleFixture::secs(7));
    QCOMPARE(f.steps(), QStringList{QStringLiteral("Modify")});
    // Taken after the page's own refill. The later checks compare the addresses, not the texts,
    // because a second refill with the same texts would otherwise go unnoticed.
    const QTableWidgetItem *name = p.table()->item(0, LinkPage::ColumnName);
    const QTableWidgetItem *lag = p.table()->item(0, LinkPage::ColumnLag);
    QVERIFY(name && lag);
    QCOMPARE(lag->text(), QStringLiteral("2 d"));
    QTRY_VERIFY(box.isNull());
    // Deliver any refresh the step queued.
    QCoreApplication::processEvents();
    QCOMPARE(p.table()->item(0, LinkPage::ColumnName), name);
    QCOMPARE(p.table()->item(0, LinkPage::ColumnLag), lag);
    QCOMPARE(p.cell(0, LinkPage::ColumnLag), QStringLiteral("2 d"));
    QCOMPARE(p.table()->rowCount(), 29);
}

void tst_LinkPage::openEditorOutlivesRemovedTask_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("the linked task") << QStringLiteral("Design");
    QTest::newRow("the active task") << QStringLiteral("Build");
}

// A task removed elsewhere while a Lag editor is being typed into: the editor and its row stay
// until it closes, its commit reads no removed task and changes nothing, and the page shows
// the rows that are left; the undo brings the link back.
void tst_LinkPage::openEditorOutlivesRemovedTask()
{
    // Both cases leave Build's page with an open editor on the Design row; they differ in whether
    // the link's other end or the active task goes away.
    QFETCH(QString, removed);
    ScheduleFixture f;
    const QString before = documentState(f.doc);
    Page p(f.doc, f.build);
    QPointer<QDoubleSpinBox> box = p.openEditor<QDoubleSpinBox>(0, LinkPage::ColumnLag);
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    const QTableWidgetItem *name = p.table()->item(0, LinkPage::ColumnName);
    // Looked up and used before the removal only; afterwards the test doesn't touch this pointer.
    VLTaskInfo *task = f.doc.getTaskInfoByName(removed);
    QVERIFY(RowEditor(&f.doc).removeRows({f.doc.getRowByTaskID(task->id)}));
    QCOMPARE(f.steps().size(), 1);
    // Deliver any refresh the step queued.
    QCoreApplication::processEvents();
    // The refresh has had its chance to run, so a live editor with its text and the same row item
    // show that it was held back.
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("3"));
    QCOMPARE(p.table()->item(0, LinkPage::ColumnName), name);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(box.isNull());
    // Still just the removal: committing the typed 3 must not add a step for a link that is gone.
    QCOMPARE(f.steps().size(), 1);
    // Without Build there is no active task and the label shows. Without Design, Build stays
    // active and merely has no predecessor left.
    if (removed == QLatin1String("Build")) {
        QTRY_VERIFY(p.page.m_noTaskLabel->isVisible());
    } else {
        QTRY_VERIFY(p.cell(0, LinkPage::ColumnName).isEmpty());
        QVERIFY(p.page.m_tabWidget->isVisible());
    }
    f.doc.actionManager.undo(1);
    QCOMPARE(ScheduleFixture::firstDifference(documentState(f.doc), before), QString());
    // Found by name, not through f.build, because the removal took that object out of the
    // document. Undo restores the task, and this makes it the active one for the page.
    f.doc.taskCollection->setTaskInfoActive(f.doc.getTaskInfoByName(QStringLiteral("Build")));
    QTRY_COMPARE(p.cell(0, LinkPage::ColumnName), QStringLiteral("Design"));
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_LinkPage)
#include "tst_linkpage.moc"
