#include "mainwindow.h"
#include "mdibutton.h"
#include "mdititle.h"
#include "msgbox.h"

#include "commandpress.h"
#include "gtcelltext.h"
#include "gtreeview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "ribbonbackstageview.h"
#include "scrollarea.h"
#include "taskpage.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

using TestSupport::addTask;

namespace {
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// The main window with a document of three tasks, Late starting on Saturday 8 June 2024.
struct Window
{
    MainWindow w;
    VLDocument *doc = nullptr;

    Window()
    {
        w.resize(1400, 800);
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        addTask(*doc, QStringLiteral("Plan"), at(3), 2);
        addTask(*doc, QStringLiteral("Late"), at(8), 2);
        addTask(*doc, QStringLiteral("Build"), at(10), 3);
        doc->taskCollection->updateTaskCollection();
        doc->isModified = false;
        w.activeDocChanged(doc);
    }
    void select(int row)
    {
        w.treeView()->setSelectedRows({row});
        w.treeView()->setActiveRow(row);
        w.updateUIBtnStatus(UiAll);
    }
    // A page button, then the end of the panel's short snap.
    void showPage(int page)
    {
        w.clickedButton(page);
        QCOMPARE(w.dockPageStack()->currentIndex(), page);
        QTRY_VERIFY(w.isDockIdle());
    }
    QLineEdit *nameEdit() const { return w.taskPage()->findChild<QLineEdit *>(QStringLiteral("nameEdit")); }
};
} // namespace

class tst_TaskPageShell : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    void pageStandsFirstInTheStack();
    void selectionRefreshesTheShownPage();
    void undoRefreshesThePage();
    void undoKeyRefreshesTableAndPage();
    void closedDocumentLeavesNoTask();
    void tabSwitchShowsThePlansOwnTask();
    void treeEditorKeepsTheKeys();
    void importedFileStaysUnmodifiedWhileBrowsed();
};

void tst_TaskPageShell::pageStandsFirstInTheStack()
{
    Window t;
    auto *area = qobject_cast<ScrollArea *>(t.w.dockPageStack()->widget(0));
    QVERIFY(area);
    QCOMPARE(area->widget(), static_cast<QWidget *>(t.w.taskPage()));
    QCOMPARE(t.w.dockPageStack()->count(), 3);
}

void tst_TaskPageShell::selectionRefreshesTheShownPage()
{
    Window t;
    t.select(0);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Plan"));
    QVERIFY(t.w.taskPage()->isEnabled());
    // A page that is not shown is not refreshed; showing it is.
    t.showPage(1);
    t.select(2);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Plan"));
    t.showPage(0);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Build"));
    // Selecting a task that starts on a day off changes nothing.
    t.select(1);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Late"));
    QVERIFY(!t.doc->isModified);
    QVERIFY(t.doc->actionManager.m_undoActions.isEmpty());
}

void tst_TaskPageShell::undoRefreshesThePage()
{
    Window t;
    t.select(2);
    QLineEdit *name = t.nameEdit();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Assemble"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(t.doc->getTaskInfoByRow(2)->name, QStringLiteral("Assemble"));
    QVERIFY(t.w.command(CommandId::Undo)->isEnabled());
    t.w.undoSlot();
    QCOMPARE(t.doc->getTaskInfoByRow(2)->name, QStringLiteral("Build"));
    QCOMPARE(name->text(), QStringLiteral("Build"));
    t.w.redoSlot();
    QCOMPARE(name->text(), QStringLiteral("Assemble"));
}

// Undo and redo pressed by their keys in the table repaint the table's row and refresh the page.
void tst_TaskPageShell::undoKeyRefreshesTableAndPage()
{
    Window t;
    QApplication::setActiveWindow(&t.w);
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    t.select(2);
    QLineEdit *name = t.nameEdit();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Assemble"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(t.doc->getTaskInfoByRow(2)->name, QStringLiteral("Assemble"));
    GtTreeView *grid = t.w.treeView();
    grid->setFocus();
    PaintCounter paints(grid->viewport());
    QCoreApplication::processEvents();
    paints.count = 0;
    QCOMPARE(TestSupport::pressCommand(t.w, CommandId::Undo, TestSupport::Press::Key), QString());
    VLTaskInfo *task = t.doc->getTaskInfoByRow(2);
    QCOMPARE(task->name, QStringLiteral("Build"));
    QCOMPARE(GtCellText::cellText(t.doc, 2, task, RowColumnData::ColTask), QStringLiteral("Build"));
    QCOMPARE(name->text(), QStringLiteral("Build"));
    QTRY_VERIFY(paints.count > 0);
    paints.count = 0;
    QCOMPARE(TestSupport::pressCommand(t.w, CommandId::Redo, TestSupport::Press::Key), QString());
    QCOMPARE(name->text(), QStringLiteral("Assemble"));
    QTRY_VERIFY(paints.count > 0);
}

void tst_TaskPageShell::closedDocumentLeavesNoTask()
{
    Window t;
    t.select(0);
    t.showPage(1);
    t.doc->isModified = false;
    QVERIFY(t.w.closeDocument(t.doc));
    QCOMPARE(t.w.taskPage()->document(), static_cast<VLDocument *>(nullptr));
    QCOMPARE(t.w.taskPage()->taskInfo(), static_cast<VLTaskInfo *>(nullptr));
    t.showPage(0);
    QVERIFY(!t.w.taskPage()->isEnabled());
}

// A click on another plan's tab refreshes the task page from that plan's selection, empty when
// it has none: the task and resources of the plan left never stay on it.
void tst_TaskPageShell::tabSwitchShowsThePlansOwnTask()
{
    Window t;
    TestSupport::addSheetResource(*t.doc, QStringLiteral("Ann"), 1, 40);
    t.select(0);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Plan"));
    auto *tree = t.w.taskPage()->findChild<QTreeWidget *>(QStringLiteral("resourceTree"));
    QVERIFY(tree->topLevelItemCount() > 0);
    VLDocument *first = t.doc;
    t.w.newDrawing();
    t.w.backstageView()->hide();
    VLDocument *second = t.w.activeDocument();
    QVERIFY(second != first);
    addTask(*second, QStringLiteral("Other"), at(3), 1);
    second->taskCollection->updateTaskCollection();
    auto clickTab = [&](VLDocument *doc) {
        MdiButton *tab = t.w.mdiTitle()->tabOf(doc);
        QVERIFY(tab);
        QTest::mouseClick(tab, Qt::LeftButton, {}, QPoint(10, tab->height() / 2));
        QCOMPARE(t.w.activeDocument(), doc);
    };
    clickTab(first);
    clickTab(second);
    QCOMPARE(t.w.taskPage()->taskInfo(), static_cast<VLTaskInfo *>(nullptr));
    QVERIFY(t.nameEdit()->text().isEmpty());
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(!t.w.taskPage()->isEnabled());
    t.select(0);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Other"));
    QCOMPARE(tree->topLevelItemCount(), 0); // the second plan has no resources
    // A plan comes to the front with nothing selected.
    clickTab(first);
    QVERIFY(t.nameEdit()->text().isEmpty());
    t.select(1);
    QCOMPARE(t.nameEdit()->text(), QStringLiteral("Late"));
    QVERIFY(tree->topLevelItemCount() > 0);
    first->isModified = second->isModified = false;
}

void tst_TaskPageShell::treeEditorKeepsTheKeys()
{
    Window t;
    auto *info = new ResourceInfo;
    info->name = QStringLiteral("Ann");
    info->id = 1;
    t.doc->resourceInfoData->resourceInfoList.append(info);
    t.doc->getTaskInfoByRow(2)->addOrDelResourceByName(t.doc, QStringLiteral("Ann"), true);
    t.select(2);
    QApplication::setActiveWindow(&t.w);
    QVERIFY(QTest::qWaitForWindowActive(&t.w));
    auto *tree = t.w.taskPage()->findChild<QTreeWidget *>(QStringLiteral("resourceTree"));
    QTreeWidgetItem *ann = tree->topLevelItem(0);
    const QRect row = tree->visualItemRect(ann);
    const QPoint cell(tree->header()->sectionViewportPosition(1) + 10, row.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, cell);
    QTRY_VERIFY(tree->viewport()->findChild<QLineEdit *>());
    // The keys go to the editor's text field, not to the window's shortcuts.
    auto *focus = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(focus && tree->viewport()->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus, QStringLiteral("50"));
    QTest::keyClick(focus, Qt::Key_Return);
    QTRY_COMPARE(t.doc->getTaskInfoByRow(2)->getResourceByName(QStringLiteral("Ann"))->units, 0.5);
    QCOMPARE(t.doc->taskInfoList.size(), 3);
}

void tst_TaskPageShell::importedFileStaysUnmodifiedWhileBrowsed()
{
    MainWindow w;
    w.resize(1400, 800);
    w.show();
    w.backstageView()->hide();
    // The sample's reader notes (lags read away) are shown once; Ok.
    MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::Ok); });
    QVERIFY(w.openFile(TestSupport::dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml")), QString()));
    MsgBox::setAnswerHook(nullptr);
    VLDocument *doc = w.activeDocument();
    QVERIFY(doc && !doc->taskInfoList.isEmpty());
    doc->isModified = false;
    const QString before = TestSupport::documentState(*doc);
    const auto *tree = w.taskPage()->findChild<QTreeWidget *>(QStringLiteral("resourceTree"));
    int withResources = 0;
    for (int row = 0; row < w.treeView()->rowCount(); ++row) {
        w.treeView()->setSelectedRows({row});
        w.treeView()->setActiveRow(row);
        w.updateUIBtnStatus(UiAll);
        QCOMPARE(w.taskPage()->taskInfo(), doc->getTaskInfoByRow(row));
        if (tree->topLevelItemCount() > 0)
            ++withResources;
    }
    QVERIFY(withResources > 0);
    QCOMPARE(TestSupport::documentState(*doc), before);
    QVERIFY(!doc->isModified);
    QVERIFY(doc->actionManager.m_undoActions.isEmpty());
}

QTEST_MAIN(tst_TaskPageShell)
#include "tst_taskpageshell.moc"
