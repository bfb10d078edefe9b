/*
 * Drives a real main window holding an imported sample plan and checks that the project and link
 * pages follow the document and leave it alone while it is only browsed. The tests start from a
 * Window, whose constructor opens the plan and fills doc; showPage then brings a page forward and
 * clickRow picks tasks with real mouse clicks. Edits go in through a page, a row editor or a
 * command, and the outcome is read from the page's own widgets and from documentState. Where a
 * page catches up only after the event loop has turned, the check polls with a QTRY macro.
 */
#include "mainwindow.h"
#include "msgbox.h"

#include "commandpress.h"
#include "dockwidget.h"
#include "gtreeview.h"
#include "linkpage.h"
#include "projectpage.h"
#include "roweditor.h"
#include "ribbonbackstageview.h"
#include "scrollarea.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using TestSupport::documentState;

namespace {
// These values index both dockButtons() and dockPageStack(): showPage clicks the button at an
// index and expects the stack to stand at the same one, so the two orders must stay equal.
enum Page { TaskPageIndex = 0, ProjectPageIndex = 1, LinkPageIndex = 2 };

// A row or column outside the table has no item and reads as empty text, so a test can ask for the
// row just past the last link without checking the row count first.
QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// The main window with an imported plan.
struct Window
{
    MainWindow w;
    VLDocument *doc = nullptr;

    Window()
    {
        w.resize(1400, 860);
        w.show();
        w.backstageView()->hide();
        // The sample's reader notes (lags read away) are shown once; Ok.
        MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::Ok); });
        QVERIFY(w.openFile(TestSupport::dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml")), QString()));
        // The hook is static and would outlive this window, so it is taken off as soon as the file
        // is open; otherwise later message boxes would be answered with Ok unseen.
        MsgBox::setAnswerHook(nullptr);
        doc = w.activeDocument();
        // The tests pick rows by searching the plan, so it needs more than a handful of tasks to
        // offer them.
        QVERIFY(doc && doc->taskInfoList.size() > 3);
    }
    void showPage(int page)
    {
        w.dockButtons().at(page)->click();
        // The click only starts the change of page. The index is compared after the dock has come
        // to rest.
        QTRY_VERIFY(w.isDockIdle());
        QCOMPARE(w.dockPageStack()->currentIndex(), page);
    }
    // A click on a row's Name cell, as a hand selects a task.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
    {
        GtTreeView *grid = w.treeView();
        const VLRowIndex &rows = doc->rowIndex();
        // Column c starts at columnX(c - 1), so the Name column, number 1, starts at columnX(0).
        // Half its width gives the middle, and the scroll offset turns the table's coordinates
        // into the viewport's, which is what mouseClick takes.
        const int x = int(grid->columnX(0) + grid->columnWidth(1) / 2) - grid->hOffset();
        const int y = int((rows.rowTop(row) + rows.rowBottom(row)) / 2) - grid->vOffset();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, QPoint(x, y));
    }
};
} // namespace

// Qt Test runs the private slots in the order they are declared. Each test builds its own Window
// and plan, so none depends on what an earlier one left.
class tst_SidePanelShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        TestSupport::initLibrary();
        // The desktop's font, as the program runs with it (the offscreen platform's is larger).
        QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    }
    void pagesSitUnderTheirButtons();
    void shownPageFollowsSelection();
    void browsingLeavesDocumentAlone();
    void projectMoveIsUndoneFromTheRibbon();
    void closingTheDocumentClearsThePages();
    void linkCommandAndUndoKeyRefreshThePage();
};

void tst_SidePanelShell::pagesSitUnderTheirButtons()
{
    Window t;
    // The stack holds scroll areas with the pages inside them. A failed cast gives null here,
    // which the check below catches before either is used.
    auto *project = qobject_cast<ScrollArea *>(t.w.dockPageStack()->widget(ProjectPageIndex));
    auto *link = qobject_cast<ScrollArea *>(t.w.dockPageStack()->widget(LinkPageIndex));
    QVERIFY(project && link);
    QCOMPARE(project->widget(), t.w.projectPage());
    QCOMPARE(link->widget(), t.w.linkPage());
    t.showPage(ProjectPageIndex);
    QCOMPARE(t.w.dockWidget()->width(), 348);
    QVERIFY(t.w.projectPage()->isVisible());
    QCOMPARE(t.w.projectPage()->m_nameEdit->text(), t.doc->fileName);
    // The expected value passes through showDateTime, as the page shows a start in display form
    // and not as the raw seconds of the model.
    QCOMPARE(t.w.projectPage()->m_startEdit->dateTime(),
             VLTaskInfo::showDateTime(t.doc, t.doc->getMinStartSecs(), true));
    // The page fits the panel: nothing is cut off at the right.
    QTRY_VERIFY2(t.w.projectPage()->width() <= project->viewport()->width(),
                 qPrintable(QStringLiteral("page %1, panel %2").arg(t.w.projectPage()->width())
                                .arg(project->viewport()->width())));
    t.showPage(LinkPageIndex);
    QVERIFY(t.w.linkPage()->isVisible());
}

void tst_SidePanelShell::shownPageFollowsSelection()
{
    Window t;
    t.showPage(LinkPageIndex);
    // The first task with a predecessor.
    int row = -1;
    for (int r = 0; r < t.w.treeView()->rowCount() && row < 0; ++r) {
        if (!t.doc->getTaskInfoByRow(r)->dependOnIds.isEmpty())
            row = r;
    }
    QVERIFY(row >= 0);
    t.clickRow(row);
    VLTaskInfo *task = t.doc->getTaskInfoByRow(row);
    QCOMPARE(t.doc->taskCollection->activeTask, task);
    QVERIFY(t.w.linkPage()->m_tabWidget->isVisible());
    VLTaskInfo *predecessor = t.doc->getTaskInfoByID(task->dependOnIds.first());
    QCOMPARE(t.w.linkPage()->m_predecessorTable->item(0, LinkPage::ColumnName)->text(), predecessor->name);
    // A link taken away elsewhere reaches the page.
    QVERIFY(RowEditor(t.doc).unlinkTasks(predecessor, task));
    // Worked out after the unlink, so it fits either case: with predecessors 4 and 7, taking 4
    // away moves 7 into the first row; with 4 alone the row must become empty.
    const QString expected =
        task->dependOnIds.isEmpty() ? QString() : t.doc->getTaskInfoByID(task->dependOnIds.first())->name;
    QTRY_COMPARE(cellText(t.w.linkPage()->m_predecessorTable, 0, LinkPage::ColumnName), expected);
}

void tst_SidePanelShell::browsingLeavesDocumentAlone()
{
    Window t;
    // Cleared after the import, so that the flag checked at the end can only have been set by the
    // browsing.
    t.doc->isModified = false;
    const QString before = documentState(*t.doc);
    for (int page : {ProjectPageIndex, LinkPageIndex}) {
        t.showPage(page);
        for (int row = 0; row < qMin(8, t.w.treeView()->rowCount()); ++row)
            t.clickRow(row);
    }
    QCOMPARE(documentState(*t.doc), before);
    QVERIFY(!t.doc->isModified);
    // The state and the flag could both look untouched after an edit that was made and taken back;
    // an empty undo list rules that out too.
    QVERIFY(t.doc->actionManager.m_undoActions.isEmpty());
}

void tst_SidePanelShell::projectMoveIsUndoneFromTheRibbon()
{
    Window t;
    t.showPage(ProjectPageIndex);
    ProjectPage *page = t.w.projectPage();
    const QString before = documentState(*t.doc);
    const QDateTime shown = page->m_startEdit->dateTime();
    // Read before the edit, since moving the project changes this minimum and the new start is
    // counted from it.
    const unsigned int first = t.doc->getMinStartSecs();
    // One working day later, past a weekend where there is one.
    const unsigned int later = VLTaskCollection::moveForwarstartOnDayOff(
        t.doc, VLTaskInfo::backwardsDateTime(t.doc, first, 1, UnitDay), true);
    page->m_startEdit->setDateTime(VLTaskInfo::showDateTime(t.doc, later, true));
    // setDateTime from code does not send editingFinished, which a user sends by Return or by
    // leaving the field, so the test sends it by hand.
    emit page->m_startEdit->editingFinished();
    QCOMPARE(t.doc->getMinStartSecs(), later);
    QVERIFY(t.w.command(CommandId::Undo)->isEnabled());
    t.w.undoSlot();
    // Undo has to bring back the whole document and also the date in the page, which nobody sets
    // again here.
    QCOMPARE(documentState(*t.doc), before);
    QCOMPARE(page->m_startEdit->dateTime(), shown);
}

void tst_SidePanelShell::closingTheDocumentClearsThePages()
{
    Window t;
    t.showPage(ProjectPageIndex);
    t.doc->isModified = false;
    t.w.removeDocument(t.doc);
    // From here on t.doc is not touched: the document was handed to removeDocument, and only the
    // window and its pages are asked.
    QVERIFY(!t.w.projectPage()->document());
    QVERIFY(!t.w.linkPage()->document());
    QVERIFY(t.w.projectPage()->m_nameEdit->text().isEmpty());
    QVERIFY(!t.w.projectPage()->isEnabled());
    // Changing pages must still work with no document open; the link page then shows its label in
    // place of a task's links.
    t.showPage(LinkPageIndex);
    QVERIFY(t.w.linkPage()->m_noTaskLabel->isVisible());
}

// Whether task waits on other through a chain of links.
bool waitsOn(const VLDocument &doc, const VLTaskInfo *task, unsigned int other)
{
    // A working copy used as a stack, so the task's own list stays as it is. For links 5 after 3
    // after 1, asking whether 5 waits on 1 takes 3, adds 1, then finds it.
    QList<unsigned int> open = task->dependOnIds;
    QSet<unsigned int> seen;
    while (!open.isEmpty()) {
        const unsigned int id = open.takeLast();
        if (id == other)
            return true;
        // Two chains may meet in one task. Skipping ids already taken avoids walking the shared
        // part again and ends the loop even if the links form a ring.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        // The lookup needs a document that is not const, though nothing is changed through it
        // here. An id without a task is passed over.
        if (const VLTaskInfo *before = const_cast<VLDocument &>(doc).getTaskInfoByID(id))
            open += before->dependOnIds;
    }
    return false;
}

// Two tasks linked with the Link command (a click, a Ctrl+click), then Ctrl+Z and Redo by their
// keys: the link page in front shows the new predecessor and loses it again.
void tst_SidePanelShell::linkCommandAndUndoKeyRefreshThePage()
{
    Window t;
    // Key shortcuts reach only the active window, so the test waits for activation before it
    // presses any.
    QApplication::setActiveWindow(&t.w);
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    t.showPage(LinkPageIndex);
    // Two tasks, neither a summary, the later one free to wait on the earlier.
    int row = -1;
    int other = -1;
    const int rows = t.w.treeView()->rowCount();
    for (int r = 0; r < rows && row < 0; ++r) {
        const VLTaskInfo *a = t.doc->getTaskInfoByRow(r);
        // A found pair sets row, which ends both loops; a summary as the first task skips the
        // inner loop altogether.
        for (int s = r + 1; s < rows && row < 0 && !a->isParent(); ++s) {
            const VLTaskInfo *b = t.doc->getTaskInfoByRow(s);
            // Both directions are ruled out. If a waited on b, the new link would close a ring; if
            // b already waited on a, it might repeat a link that is there.
            if (!b->isParent() && !waitsOn(*t.doc, a, b->id) && !waitsOn(*t.doc, b, a->id)) {
                row = r;
                other = s;
            }
        }
    }
    QVERIFY(row >= 0);
    VLTaskInfo *first = t.doc->getTaskInfoByRow(row);
    VLTaskInfo *second = t.doc->getTaskInfoByRow(other);
    t.clickRow(row);
    t.clickRow(other, Qt::ControlModifier);
    QCOMPARE(t.w.treeView()->selectedRows().size(), 2);
    // The task clicked last is the active one. The page therefore shows the predecessors of
    // second, the task that Link makes wait on first.
    QCOMPARE(t.doc->taskCollection->activeTask, second);
    LinkPage *page = t.w.linkPage();
    QTableWidget *table = page->m_predecessorTable;
    // The old count is also the row where the new link will appear: with two predecessors in rows
    // 0 and 1, row 2 is empty now, filled by Link, emptied by undo and filled again by redo.
    const int links = second->dependOnIds.size();
    QVERIFY(cellText(table, links, LinkPage::ColumnName).isEmpty());
    // Focus goes to the table first, so the commands are not pressed from inside a field of the
    // page.
    t.w.treeView()->setFocus();
    VL_PRESS(t.w, CommandId::Link);
    QCOMPARE(second->dependOnIds.size(), links + 1);
    QTRY_COMPARE(cellText(table, links, LinkPage::ColumnName), first->name);
    // An empty string is the result the test takes as a successful press; any other text shows up
    // in the failure message.
    QCOMPARE(TestSupport::pressCommand(t.w, CommandId::Undo, TestSupport::Press::Key), QString());
    QCOMPARE(second->dependOnIds.size(), links);
    QTRY_VERIFY(cellText(table, links, LinkPage::ColumnName).isEmpty());
    QCOMPARE(TestSupport::pressCommand(t.w, CommandId::Redo, TestSupport::Press::Key), QString());
    QTRY_COMPARE(cellText(table, links, LinkPage::ColumnName), first->name);
}

// Supplies main with a QApplication, which the widgets need. The moc include below is there
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_SidePanelShell)
#include "tst_sidepanelshell.moc"
