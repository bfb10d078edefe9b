/*
 * Presses the main window's view and report commands and checks that the marks on the commands
 * agree with the page in front. The helpers turn both sides into the same short words: mark()
 * reads the checked actions, page() reads the window and its reports view, so one expected string
 * serves for both. The tests build a fresh MainWindow, and most fill it through openPlan() before
 * switching. The order of the list from switches() matters throughout, because tests pick commands
 * by index and derive a report's kind from it.
 */
#include "mainwindow.h"
#include "msgbox.h"

#include "cell.h"
#include "commandpress.h"
#include "customtable.h"
#include "headitem.h"
#include "reportsview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcestatusview.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "ribbonbackstageview.h"
#include "ribbonbar.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "rowcolumndata.h"
#include "shellstart.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {
// Clicks a view command's ribbon button as a user does: the window is shown first, and a
// disabled command or a missing button is a failure. Empty when the command ran.
QString click(MainWindow &w, QAction *action)
{
    if (!w.isVisible()) {
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return QStringLiteral("the window is not shown");
    }
    // pressCommand() takes a command id, so the action is traced back to its row by pointer. The
    // caption would not do: "Gantt Chart" and "Resource Status" each belong to two different
    // actions.
    for (const CommandRow &row : CommandTable::rows()) {
        if (w.command(row.id) == action)
            return pressCommand(w, row.id, Press::Button);
    }
    // Failures come back as text, never as an empty string here, so callers compare with QString()
    // and the test log shows the reason.
    return QStringLiteral("%1 is not a command").arg(action->text());
}

// Fourteen switching commands: Home Gantt, Home Resource Status, Reports Gantt, Reports
// Resource Status, then the reports by kind.
QList<QAction *> switches(const MainWindow &w)
{
    // The four view commands come first, so index n from 4 upwards is report kind n - 4; index 12,
    // for example, is kind 8.
    return w.viewSwitchActions() + w.reportActions();
}

// "gantt", "resource" or "report <kind>" when exactly one mark is checked (the two copies of a
// view command count as one), else a description of what is wrong.
QString mark(const MainWindow &w)
{
    // Positions 0 and 2 are the Gantt copies on the Home and Reports pages, 1 and 3 the Resource
    // Status copies.
    const QList<QAction *> views = w.viewSwitchActions();
    QStringList checked;
    // The outer test asks whether either copy is checked, the inner one whether both are. A single
    // checked copy gives "half gantt", a word page() never returns, so copies that drift apart
    // fail the comparison.
    if (views.at(0)->isChecked() || views.at(2)->isChecked())
        checked << (views.at(0)->isChecked() && views.at(2)->isChecked() ? "gantt" : "half gantt");
    if (views.at(1)->isChecked() || views.at(3)->isChecked())
        checked << (views.at(1)->isChecked() && views.at(3)->isChecked() ? "resource" : "half resource");
    // Reports have one action each, so there is no half state. Every checked one is added, and two
    // marks at once give a text such as "report 1, report 3".
    for (int kind = 0; kind < w.reportActions().size(); ++kind) {
        if (w.reportActions().at(kind)->isChecked())
            checked << QStringLiteral("report %1").arg(kind);
    }
    // With nothing checked the result is an empty string, which differs from page()'s "none".
    return checked.join(QLatin1String(", "));
}

// Names the page in the words mark() uses. The report kind is asked of the reports view itself,
// not of the actions, so a wrong mark cannot hide a wrong page or the other way round.
QString page(const MainWindow &w)
{
    switch (w.currentView()) {
    case 0: return QStringLiteral("gantt");
    case 1: return QStringLiteral("resource");
    case 2: return QStringLiteral("report %1").arg(w.reportsView()->reportKind());
    default: return QStringLiteral("none");
    }
}

// A plan with one resource on one two-day task; 3 June 2024 is a Monday.
VLDocument *openPlan(MainWindow &w)
{
    w.newDrawing();
    // As a new plan from the backstage: it closes and the Gantt page is in front.
    w.backstageView()->hide();
    // Fetched only after newDrawing(), which makes the new plan the active document. A second call
    // therefore returns the second plan, as documentChangeKeepsPage() needs.
    VLDocument *doc = w.activeDocument();
    auto *info = new ResourceInfo;
    info->name = QStringLiteral("Anna");
    info->id = 1;
    info->cost = 10;
    info->costPer = 5;
    doc->resourceInfoData->resourceInfoList.append(info);
    VLTaskInfo *task = addTask(*doc, QStringLiteral("Design"), QDateTime(QDate(2024, 6, 3), QTime()), 2);
    auto *r = new Resource;
    // The assignment carries the resource's name as its own copy. A test that renames the resource
    // has to change both the list entry and this one.
    r->name = info->name;
    r->cost = 10;
    r->costPer = 5;
    // The work fills the whole task, so the two days from Monday each carry a full day.
    // resourcePageShowsUsage() counts on this when it looks for exactly two "8h" cells.
    r->workSecs = task->durationSecs;
    task->resourceList.append(r);
    return doc;
}
} // namespace

// Qt Test runs initTestCase() once before the others and calls a slot once for each row of its
// _data partner. Each run makes its own window, so the page and marks left by one test do not
// reach the next.
class tst_ViewSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void groupsCommandsAndTips();
    void noDocumentDisablesEveryCommand();
    void oneMarkAfterAnySwitch_data();
    void oneMarkAfterAnySwitch();
    void checkedCommandKeepsItsMark();
    void reportFromResourcePage();
    void criticalReportOfAnOpenedFile_data();
    void criticalReportOfAnOpenedFile();
    void visibleColumnsFollowHiddenColumn();
    void resourcePageShowsUsage();
    void shortcutsFromAnyTab();
    void documentChangeKeepsPage();
    void ganttOnlyCommandsComeBackAsTheyWere();
};

void tst_ViewSwitch::initTestCase()
{
    TestSupport::startShell();
}

void tst_ViewSwitch::groupsCommandsAndTips()
{
    MainWindow w;
    QCOMPARE(w.homePage()->getGroup(0)->title(), QStringLiteral("Gantt Chart"));
    QStringList groups;
    for (int i = 0; i < w.reportsPage()->groupCount(); ++i)
        groups << w.reportsPage()->getGroup(i)->title();
    QCOMPARE(groups, QStringList({"Gantt Chart", "Task Reports", "Cost", "Work"}));
    QStringList captions;
    for (QAction *a : switches(w))
        captions << a->text();
    // The list fixes the order as well as the wording: two pairs of view commands, then the ten
    // reports in the order of their kinds. Index arithmetic elsewhere in these tests depends on
    // it.
    QCOMPARE(captions, QStringList({"Gantt Chart", "Resource Status", "Gantt Chart", "Resource Status",
                                    "Task Visible Columns", "Resources", "Critical Tasks", "Delay Tasks",
                                    "Behind Tasks", "Top Level Cost", "Resource Cost", "Task Work",
                                    "Resource Work", "Task Allocation"}));
    for (QAction *a : switches(w))
        QVERIFY(a->isCheckable());
    QCOMPARE(w.viewSwitchActions().at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(w.viewSwitchActions().at(1)->shortcut(), QKeySequence(QStringLiteral("Ctrl+U")));
    // The second copies must stay without a key. Qt treats a key sequence shared by two enabled
    // actions in one window as ambiguous and triggers neither.
    QVERIFY(w.viewSwitchActions().at(2)->shortcut().isEmpty());
    QVERIFY(w.viewSwitchActions().at(3)->shortcut().isEmpty());
    for (int kind = 0; kind < ReportsView::ReportKindCount; ++kind)
        QCOMPARE(w.reportActions().at(kind)->toolTip(), ReportsView::reportDescription(kind));
    // The loop above compares the tips with the function that supplies descriptions, so it proves
    // only that the two agree. This literal pins the wording and the place of one of them.
    QCOMPARE(w.reportActions().at(2)->toolTip(),
             QStringLiteral("Tasks that will affect the project finish date and can't be delayed."));
}

void tst_ViewSwitch::noDocumentDisablesEveryCommand()
{
    MainWindow w;
    for (QAction *a : switches(w))
        QVERIFY(!a->isEnabled());
    VLDocument *doc = openPlan(w);
    for (QAction *a : switches(w))
        QVERIFY(a->isEnabled());
    QCOMPARE(mark(w), QStringLiteral("gantt"));
    // A report is brought to the front first, so the document is removed while a page other than
    // Gantt is showing. The window must still end with no page and its welcome label.
    QCOMPARE(click(w, w.reportActions().at(3)), QString());
    w.removeDocument(doc);
    QVERIFY(!w.activeDocument());
    for (QAction *a : switches(w))
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    QCOMPARE(page(w), QStringLiteral("none"));
    QVERIFY(!w.welcomeLabel()->isHidden());
}

void tst_ViewSwitch::oneMarkAfterAnySwitch_data()
{
    QTest::addColumn<QList<int>>("clicks"); // indexes into the fourteen commands
    QList<int> all;
    for (int i = 0; i < 14; ++i)
        all << i;
    QTest::newRow("each once") << all;
    QTest::newRow("each backwards") << QList<int>(all.crbegin(), all.crend());
    // Repeats and copies in a row: index 7 is report 3 clicked twice, 1 and 3 are the two Resource
    // Status copies, 12 is report 8 twice, and 0 is Gantt twice.
    QTest::newRow("same report twice") << QList<int>({7, 7, 1, 1, 3, 12, 12, 0, 0});
    QList<int> shuffled;
    // The fixed seed gives the same sequence on every run, so a failing click can be reproduced.
    // bounded(14) yields 0 to 13, which covers all the commands.
    QRandomGenerator random(28);
    for (int i = 0; i < 80; ++i)
        shuffled << int(random.bounded(14));
    QTest::newRow("80 clicks in a fixed random order") << shuffled;
}

void tst_ViewSwitch::oneMarkAfterAnySwitch()
{
    QFETCH(QList<int>, clicks);
    MainWindow w;
    openPlan(w);
    const QList<QAction *> commands = switches(w);
    for (int clicked : qAsConst(clicks)) {
        QCOMPARE(click(w, commands.at(clicked)), QString());
        // Both copies of a view lead to one word. For the reports the four leading view commands
        // are taken off: a click on index 7 expects "report 3".
        const QString expected = clicked == 0 || clicked == 2 ? QStringLiteral("gantt")
                                 : clicked == 1 || clicked == 3 ? QStringLiteral("resource")
                                                                : QStringLiteral("report %1").arg(clicked - 4);
        // Checked after every click, not just at the end, so a mark left behind by one switch is
        // caught before a later click clears it.
        QCOMPARE(mark(w), expected);
        QCOMPARE(page(w), expected);
    }
}

void tst_ViewSwitch::checkedCommandKeepsItsMark()
{
    MainWindow w;
    openPlan(w);
    QCOMPARE(page(w), QStringLiteral("gantt"));
    // A checkable command unchecks itself when clicked again; the slot puts the mark back.
    QCOMPARE(click(w, w.viewSwitchActions().at(0)), QString());
    QVERIFY(w.viewSwitchActions().at(0)->isChecked());
    QCOMPARE(mark(w), QStringLiteral("gantt"));
    // Goes from one copy to the other and back while the resource page is already in front. Each
    // click lands on a checked command, and both copies must still be checked afterwards.
    QCOMPARE(click(w, w.viewSwitchActions().at(3)), QString());
    QCOMPARE(click(w, w.viewSwitchActions().at(1)), QString());
    QCOMPARE(click(w, w.viewSwitchActions().at(3)), QString());
    QCOMPARE(mark(w), QStringLiteral("resource"));
    QCOMPARE(page(w), QStringLiteral("resource"));
}

void tst_ViewSwitch::reportFromResourcePage()
{
    MainWindow w;
    openPlan(w);
    w.resourceStatus();
    QCOMPARE(mark(w), QStringLiteral("resource"));
    QCOMPARE(click(w, w.reportActions().at(ReportsView::ResourceSheet)), QString());
    QCOMPARE(mark(w), QStringLiteral("report 1"));
    QVERIFY(!w.viewSwitchActions().at(1)->isChecked());
    QVERIFY(!w.viewSwitchActions().at(3)->isChecked());
    // The resource page's container has to be hidden as well; a cleared mark alone would not show
    // that the page made way for the report.
    QVERIFY(w.resourceSplitter()->isHidden());
    QCOMPARE(w.reportsView()->describeText(), QStringLiteral("All resources information of the current project."));
    QStringList heads;
    for (const HeadItem *head : w.reportsView()->table()->headItems)
        heads << head->title;
    QCOMPARE(heads, QStringList({"ID", "Name", "Max Units", "Type", "Standard Rate", "Overtime Rate", "Cost Per",
                                 "Group", "E-Mail", "Notes"}));
    QCOMPARE(w.reportsView()->table()->rows.size(), 1);
    // Cell 1 lies under the "Name" heading, the second in the list above.
    QCOMPARE(w.reportsView()->table()->rows.first()->cells.at(1)->text, QStringLiteral("Anna"));
}

void tst_ViewSwitch::criticalReportOfAnOpenedFile_data()
{
    QTest::addColumn<bool>("throughVlpx");
    QTest::newRow("xml") << false;
    QTest::newRow("saved as vlpx and opened again") << true;
}

// Opened and shown straight as a report: the critical flags are worked out on opening, so the
// report lists the tasks the task table marks critical.
void tst_ViewSwitch::criticalReportOfAnOpenedFile()
{
    QFETCH(bool, throughVlpx);
    QString path = dataPath(QStringLiteral("mspdi/mpxjnet-msproject-sample1.xml"));
    // Declared at function level because the directory is deleted with this object, and the saved
    // file in it is opened further down.
    QTemporaryDir dir;
    // The second row sends the same plan through save() first, so that both rows must end with the
    // same four tasks whichever format is opened.
    if (throughVlpx) {
        VLDocument doc;
        QVERIFY(doc.loadFromXml(path));
        path = dir.filePath(QStringLiteral("sample.vlpx"));
        QVERIFY(doc.save(path));
    }
    MainWindow w;
    w.show();
    // The imported sample's reader notes are shown once; Ok.
    MsgBox::setAnswerHook([](MsgBox *) { return int(QMessageBox::Ok); });
    QVERIFY(w.openFile(path, QString()));
    // The hook is set on the class, not on this window, and would go on answering message boxes in
    // later tests if it stayed.
    MsgBox::setAnswerHook(nullptr);
    VLDocument *doc = w.activeDocument();
    QStringList flagged;
    // Critical tasks with a percent of 1 are left out of the count, so the sizes agree only if the
    // report leaves them out too.
    for (const VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        if (task->criticalPath && task->percent != 1)
            flagged.append(task->name);
    }
    // Pins the sample to four tasks. Without it an import that flagged nothing would compare zero
    // with zero and pass.
    QCOMPARE(flagged.size(), 4);
    w.criticalTasks();
    QCOMPARE(w.reportsView()->table()->rows.size(), flagged.size());
    doc->isModified = false;
}

void tst_ViewSwitch::visibleColumnsFollowHiddenColumn()
{
    MainWindow w;
    VLDocument *doc = openPlan(w);
    w.taskVisibleCol();
    const int before = w.reportsView()->table()->headItems.size();
    QVERIFY(before > 2);
    RowColumnData::ColumnData *column = nullptr;
    // Hidden columns are skipped, so the one found is certain to be showing, and hiding it must
    // take exactly one heading away.
    for (RowColumnData::ColumnData *c : doc->rowColumnData->columnDataList) {
        if (!c->isHide && c->title == QLatin1String("Duration"))
            column = c;
    }
    QVERIFY(column);
    // Set straight in the document's data, without a command that could refresh the report.
    column->isHide = true;
    // A report is a snapshot until it is picked again.
    QCOMPARE(w.reportsView()->table()->headItems.size(), before);
    QCOMPARE(click(w, w.reportActions().at(ReportsView::VisibleColumns)), QString());
    QCOMPARE(mark(w), QStringLiteral("report 0"));
    QCOMPARE(w.reportsView()->table()->headItems.size(), before - 1);
}

void tst_ViewSwitch::resourcePageShowsUsage()
{
    MainWindow w;
    openPlan(w);
    QCOMPARE(click(w, w.viewSwitchActions().at(1)), QString());
    QCOMPARE(page(w), QStringLiteral("resource"));
    const CustomTable *table = w.resourceTableView()->table();
    const CustomTable *grid = w.resourceStatusView()->table();
    QCOMPARE(table->rows.size(), 2); // Anna and her task
    QCOMPARE(grid->rows.size(), 2);
    // Table and grid are separate widgets showing the same rows side by side, so the task row must
    // start at the same height in both.
    QCOMPARE(grid->rows.at(1)->top, table->rows.at(1)->top);
    // The first column holds a label, read from the row's own cell; the day columns are read from
    // usage(), which is why the loop starts at 1.
    QStringList work{grid->rows.first()->cells.first()->text};
    for (int k = 1; k < grid->headItems.size(); ++k)
        work << w.resourceStatusView()->usage().cellAt(0, k).text;
    // The task covers 3 and 4 June, so two cells read "8h". A count of one or three would mean a
    // day lost or work spread too far.
    QVERIFY2(work.count(QStringLiteral("8h")) == 2, qPrintable(work.join(QLatin1Char('|'))));
    QCOMPARE(work.first(), QStringLiteral("Work"));
}

void tst_ViewSwitch::shortcutsFromAnyTab()
{
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    openPlan(w);
    w.backstageView()->hide();
    w.activateWindow();
    // Shortcuts are matched against the active window, so being exposed is not enough before
    // sending keys.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    VlRibbon::RibbonBar *bar = w.ribbonBar();
    for (int tab = 0; tab < 3; ++tab) {
        bar->setCurrentPage(tab);
        QTest::keyClick(&w, Qt::Key_U, Qt::ControlModifier);
        // Keeps processing events until the page changes or the time runs out. The mark is then
        // read at once, so it has to be set by the time the page is.
        QTRY_COMPARE(page(w), QStringLiteral("resource"));
        QCOMPARE(mark(w), QStringLiteral("resource"));
        QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
        QTRY_COMPARE(page(w), QStringLiteral("gantt"));
        QCOMPARE(mark(w), QStringLiteral("gantt"));
    }
}

void tst_ViewSwitch::documentChangeKeepsPage()
{
    MainWindow w;
    VLDocument *first = openPlan(w);
    VLDocument *second = openPlan(w);
    // Both plans come from openPlan() with the same data. Renaming the resource in the second
    // makes the name on a page tell which document it shows.
    second->resourceInfoData->resourceInfoList.first()->name = QStringLiteral("Bert");
    second->taskInfoList.first()->resourceList.first()->name = QStringLiteral("Bert");
    w.resourceStatus();
    // The second plan is active after its creation, so this is a real change of document made
    // while the resource page is in front.
    w.activeDocChanged(first);
    QCOMPARE(page(w), QStringLiteral("resource"));
    QCOMPARE(mark(w), QStringLiteral("resource"));
    QCOMPARE(w.resourceTableView()->table()->rows.first()->cells.at(ResourceTableView::ColName)->text,
             QStringLiteral("Anna"));
    QCOMPARE(w.resourceStatusView()->table()->rows.size(), 2);
    QCOMPARE(click(w, w.reportActions().at(ReportsView::ResourceSheet)), QString());
    // The same rule for a report: it stays in front with its kind, but its rows are built again
    // from the other document, hence "Bert".
    w.activeDocChanged(second);
    QCOMPARE(page(w), QStringLiteral("report 1"));
    QCOMPARE(w.reportsView()->table()->rows.first()->cells.at(1)->text, QStringLiteral("Bert"));
    // A document opened or made new comes up on the Gantt page.
    openPlan(w);
    QCOMPARE(page(w), QStringLiteral("gantt"));
    QCOMPARE(mark(w), QStringLiteral("gantt"));
}

void tst_ViewSwitch::ganttOnlyCommandsComeBackAsTheyWere()
{
    MainWindow w;
    openPlan(w);
    // This local name hides TestSupport's addTask() function for the rest of the test.
    QAction *addTask = w.command(CommandId::AddTask);
    QAction *findReplace = w.command(CommandId::FindReplace);
    w.updateUIBtnStatus(UiAll);
    QVERIFY(addTask->isEnabled());
    QVERIFY(findReplace->isEnabled());
    w.resourceStatus();
    QVERIFY(!addTask->isEnabled());
    QVERIFY(!findReplace->isEnabled());
    // Moves between two pages that both disable these commands. The state brought back below must
    // be the one from the Gantt page, not the disabled one met on the way.
    w.criticalTasks();
    QVERIFY(!addTask->isEnabled());
    w.showGanttView();
    QVERIFY(addTask->isEnabled());
    QVERIFY(findReplace->isEnabled());
}

QTEST_MAIN(tst_ViewSwitch)
#include "tst_viewswitch.moc"
