/*
 * Checks outline levels, zoom and theme choice, and above all where each command takes effect. The
 * same outline command folds tasks as an undo step on the Gantt page but folds rows without a step
 * on the resource page, and zoom goes to the chart, to the resource grid or nowhere, depending on
 * the page in front. The Window fixture builds a small plan and keeps pointers to its parent
 * tasks, so tests can press a command and then read the task flags, the undo names and the
 * modified flag.
 */
#include "mainwindow.h"

#include "actionmanager.h"
#include "commandpress.h"
#include "customtable.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcestatusview.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "ribbonbackstageview.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongalleryitem.h"
#include "ribbonstyle.h"
#include "testsupport.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QTest>

using TestSupport::addTask;

namespace {
// Midnight on a day of June 2024; day must be 1 to 30, as QDate is invalid otherwise.
QDateTime at(int day)
{
    return QDateTime(QDate(2024, 6, day), QTime(0, 0));
}

// Adds a resource to a task and lists it in the document only the first time its name comes up.
// Anna, who gets both Design and Test, therefore has one list entry and two assignments.
void assign(VLDocument &doc, VLTaskInfo *task, const QString &name)
{
    ResourceInfo *info = nullptr;
    for (ResourceInfo *r : doc.resourceInfoData->resourceInfoList) {
        if (r->name == name)
            info = r;
    }
    if (!info) {
        info = new ResourceInfo;
        info->name = name;
        // Ids count up from 1 as entries are added: on an empty list Anna gets 1 and Bert 2. This
        // stays unique only while no entry is removed.
        info->id = doc.resourceInfoData->resourceInfoList.size() + 1;
        doc.resourceInfoData->resourceInfoList.append(info);
    }
    auto *r = new Resource;
    r->name = name;
    r->units = 1;
    task->resourceList.append(r);
}

// Three outline levels: Phase > Stage > Design, Build; Test; Release > Ship; Anna and Bert
// each have tasks.
struct Window
{
    MainWindow w;
    VLDocument *doc = nullptr;
    // These three are kept because they are the tasks with children. Their isToggler flag is true
    // while they are collapsed.
    VLTaskInfo *phase = nullptr;
    VLTaskInfo *stage = nullptr;
    VLTaskInfo *release = nullptr;

    // The order counts: the document exists only after newDrawing(), a parent must be added before
    // its children because they take its id, and the collection, the views and the button states
    // are refreshed once all tasks are in.
    Window()
    {
        w.show();
        w.backstageView()->hide();
        w.newDrawing();
        doc = w.activeDocument();
        phase = addTask(*doc, QStringLiteral("Phase"), at(3), 4);
        stage = addTask(*doc, QStringLiteral("Stage"), at(3), 4, phase->id);
        assign(*doc, addTask(*doc, QStringLiteral("Design"), at(3), 2, stage->id), QStringLiteral("Anna"));
        assign(*doc, addTask(*doc, QStringLiteral("Build"), at(5), 2, stage->id), QStringLiteral("Bert"));
        assign(*doc, addTask(*doc, QStringLiteral("Test"), at(10), 3), QStringLiteral("Anna"));
        release = addTask(*doc, QStringLiteral("Release"), at(13), 1);
        addTask(*doc, QStringLiteral("Ship"), at(13), 1, release->id);
        doc->taskCollection->updateTaskCollection();
        w.activeDocChanged(doc);
        w.updateUIBtnStatus(UiAll);
    }
    bool on(CommandId id) const { return w.command(id)->isEnabled(); }
    // Newest step first, so a collapse followed by an expand reads "Expand All", "Collapse All".
    QStringList undoNames() const { return doc->actionManager.undoActionNames(); }
    // Picks the rows that have child rows, which on the resource page are the resources with tasks
    // below them. The cast relies on this table holding only ResourceTableRow objects.
    QList<ResourceTableRow *> groups() const
    {
        QList<ResourceTableRow *> out;
        for (TableRow *row : w.resourceTableView()->table()->rows) {
            auto *r = static_cast<ResourceTableRow *>(row);
            if (!r->childRowIds.isEmpty())
                out << r;
        }
        return out;
    }
    static CommandId outlineLevel(int level)
    {
        // Counts on from the first outline command, so the level commands must stay next to each
        // other in the enumeration: level 3 is the index of OutlineLevel1 plus 2.
        return CommandId(commandIndex(CommandId::OutlineLevel1) + level - 1);
    }
    QAction *outlineAction(int level) const { return w.command(outlineLevel(level)); }
};
} // namespace

class tst_ViewTab : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void outlineLevelOneIsOneUndoStep();
    void outlineLevelNineExpandsEverything();
    void expandAllWithNothingCollapsedRecordsNothing();
    void collapseAllThenExpandAll();
    void resourcePageLevelsCollapseWithoutStep();
    void resourcePageZoomStates_data();
    void resourcePageZoomStates();
    void chartZoomSteps();
    void zoomDoesNothingOverAReport();
    void themeHoverLeaveClickAndUndo();
    void clickOnAppliedThemeDoesNothing();
};

void tst_ViewTab::initTestCase()
{
    // Set for the whole application before a test creates its first window.
    QApplication::setStyle(new VlRibbon::RibbonStyle);
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraProject"));
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    VLDocument::s_config.load(QStringLiteral("settings.xml"));
}

void tst_ViewTab::outlineLevelOneIsOneUndoStep()
{
    Window win;
    QVERIFY(win.outlineAction(1));
    QCOMPARE(win.outlineAction(1)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_1));
    // A text picture of the document, compared again after undo to show that the step put back
    // everything it covers, not just the flags.
    const QString before = TestSupport::documentState(*win.doc);
    VL_PRESS(win.w, Window::outlineLevel(1));
    QVERIFY(win.phase->isToggler);
    QVERIFY(win.stage->isToggler);
    QVERIFY(win.release->isToggler);
    // Three tasks were collapsed by one press, yet a single name is recorded, so one undo(1) must
    // reopen them all.
    QCOMPARE(win.undoNames(), QStringList{QStringLiteral("Outline Level")});
    QVERIFY(win.doc->isModified);
    win.doc->actionManager.undo(1);
    QVERIFY(!win.phase->isToggler);
    QCOMPARE(TestSupport::documentState(*win.doc), before);
    // Level 2 shows the stage but not its tasks.
    VL_PRESS(win.w, Window::outlineLevel(2));
    QVERIFY(!win.phase->isToggler);
    QVERIFY(win.stage->isToggler);
}

void tst_ViewTab::outlineLevelNineExpandsEverything()
{
    Window win;
    win.w.collapseAllGantt();
    QVERIFY(win.phase->isToggler);
    // The plan is only three levels deep; a level beyond the deepest one must open everything and
    // not be refused.
    VL_PRESS(win.w, Window::outlineLevel(9));
    QVERIFY(!win.phase->isToggler && !win.stage->isToggler && !win.release->isToggler);
    // Collapsed again, as ShowAllLevels would otherwise find nothing to open and prove nothing.
    win.w.collapseAllGantt();
    VL_PRESS(win.w, CommandId::ShowAllLevels);
    QVERIFY(!win.phase->isToggler && !win.stage->isToggler && !win.release->isToggler);
}

void tst_ViewTab::expandAllWithNothingCollapsedRecordsNothing()
{
    Window win;
    // Building the plan may have set the flag, so it is cleared to make sure that only the press
    // below could set it.
    win.doc->isModified = false;
    VL_PRESS(win.w, CommandId::ExpandAll);
    QVERIFY(win.undoNames().isEmpty());
    QVERIFY(!win.doc->isModified);
}

void tst_ViewTab::collapseAllThenExpandAll()
{
    Window win;
    VL_PRESS(win.w, CommandId::CollapseAll);
    QVERIFY(win.phase->isToggler && win.stage->isToggler && win.release->isToggler);
    VL_PRESS(win.w, CommandId::ExpandAll);
    QVERIFY(!win.phase->isToggler && !win.stage->isToggler);
    QCOMPARE(win.undoNames(), QStringList({QStringLiteral("Expand All"), QStringLiteral("Collapse All")}));
    QCOMPARE(win.w.command(CommandId::Collapse)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D));
}

void tst_ViewTab::resourcePageLevelsCollapseWithoutStep()
{
    Window win;
    win.w.resourceStatus();
    QCOMPARE(win.w.currentView(), 1);
    // Collected once and read after each command, so this relies on collapsing and expanding
    // changing the row objects in place and not replacing them.
    const QList<ResourceTableRow *> groups = win.groups();
    QVERIFY(groups.size() >= 2);
    VL_PRESS(win.w, Window::outlineLevel(1));
    for (const ResourceTableRow *row : groups)
        QVERIFY(row->collapsed);
    // The grid's sub-rows of the hidden task rows went with them.
    int shown = 0;
    // A hideId of 0 marks a row that is not hidden. With every group collapsed, just the group
    // rows themselves should be left, hence the comparison with their number.
    for (const TableRow *row : win.w.resourceStatusView()->table()->rows)
        shown += static_cast<const ResourceTableRow *>(row)->hideId == 0 ? 1 : 0;
    QCOMPARE(shown, groups.size());
    QVERIFY(win.undoNames().isEmpty());
    VL_PRESS(win.w, Window::outlineLevel(3));
    for (const ResourceTableRow *row : groups)
        QVERIFY(!row->collapsed);
    // These two calls are the ones used for the Gantt page; with the resource page in front they
    // must act on its rows and still record no step.
    win.w.collapseAllGantt();
    for (const ResourceTableRow *row : groups)
        QVERIFY(row->collapsed);
    win.w.expandAllItem();
    for (const ResourceTableRow *row : groups)
        QVERIFY(!row->collapsed);
    QVERIFY(win.undoNames().isEmpty());
}

void tst_ViewTab::resourcePageZoomStates_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("out");
    // 5 is the upper end of the grid's zoom and 0 the lower, so each blocks one direction; 3 lies
    // between and allows both.
    QTest::newRow("5") << 5 << false << true;
    QTest::newRow("0") << 0 << true << false;
    QTest::newRow("3") << 3 << true << true;
}

void tst_ViewTab::resourcePageZoomStates()
{
    QFETCH(int, level);
    QFETCH(bool, in);
    QFETCH(bool, out);
    Window win;
    // The chart leaves its own states; the grid's rule holds on its page.
    win.doc->unitWidth = 100;
    win.doc->majorUnit = UnitHour;
    win.doc->minorUnit = 0;
    win.w.updateActZoom();
    QVERIFY(!win.on(CommandId::ZoomIn));
    win.w.resourceStatus();
    win.w.resourceStatusView()->setZoomLevel(level);
    win.w.updateActZoom();
    QCOMPARE(win.on(CommandId::ZoomIn), in);
    QCOMPARE(win.on(CommandId::ZoomOut), out);
    // The ribbon's zoom goes to the grid.
    win.w.zoomOutGantt();
    // Level 5 goes to 4 and 3 to 2, while 0 stays at 0 because the grid cannot zoom out further.
    QCOMPARE(win.w.resourceStatusView()->zoomLevel(), out ? level - 1 : level);
}

void tst_ViewTab::chartZoomSteps()
{
    Window win;
    win.doc->unitWidth = 20;
    win.doc->majorUnit = UnitWeek;
    win.doc->minorUnit = 0;
    // Read back through the getter after minorUnit is set to 0, so the checks below are relative
    // to the unit really in use.
    const int minor = win.doc->getMinorUnit();
    win.w.zoomInGantt();
    QCOMPARE(win.doc->unitWidth, 60);
    win.w.zoomInGantt();
    QCOMPARE(win.doc->unitWidth, 100);
    // At a width of 100 the next step starts again at 20 and moves the minor unit on by one.
    // Zooming out from there undoes exactly that: 100 and the former unit.
    win.w.zoomInGantt();
    QCOMPARE(win.doc->unitWidth, 20);
    QCOMPARE(win.doc->getMinorUnit(), minor + 1);
    win.w.zoomOutGantt();
    QCOMPARE(win.doc->unitWidth, 100);
    QCOMPARE(win.doc->getMinorUnit(), minor);
    QVERIFY(win.undoNames().isEmpty());
}

void tst_ViewTab::zoomDoesNothingOverAReport()
{
    Window win;
    win.w.criticalTasks();
    QCOMPARE(win.w.currentView(), 2);
    // Zoom has two possible targets, the chart's unit width and the grid's level, so both are
    // noted and both must be unchanged.
    const int width = win.doc->unitWidth;
    const int level = win.w.resourceStatusView()->zoomLevel();
    win.w.zoomInGantt();
    win.w.zoomOutGantt();
    QCOMPARE(win.doc->unitWidth, width);
    QCOMPARE(win.w.resourceStatusView()->zoomLevel(), level);
}

void tst_ViewTab::themeHoverLeaveClickAndUndo()
{
    Window win;
    VlRibbon::RibbonGallery *gallery = win.w.themeGallery();
    VlRibbon::RibbonGalleryGroup *group = win.w.themeGalleryGroup();
    // The test reaches for items up to index 5, so at least six must exist.
    QVERIFY(group->getItemCount() > 5);
    win.doc->isModified = false;
    // Emitting the gallery's signals runs the window's slots without moving a mouse. The preview
    // writes the hovered index into the document, and leaving must put 0 back with no trace in
    // undo or the modified flag.
    emit gallery->itemMoveHover(group->getItem(3));
    QCOMPARE(win.doc->themeIndex, 3);
    emit gallery->leaveGallery();
    QCOMPARE(win.doc->themeIndex, 0);
    QVERIFY(!win.doc->isModified);
    QVERIFY(win.undoNames().isEmpty());
    // A click while another item is previewed; undo goes back to the theme applied before.
    emit gallery->itemMoveHover(group->getItem(5));
    // Theme 5 is only previewed when 2 is clicked. The step must remember 0, the last applied
    // theme, or the undo below would end on 5.
    emit gallery->itemClicked(group->getItem(2));
    QCOMPARE(win.doc->themeIndex, 2);
    QCOMPARE(win.w.themeIndex(), 2);
    // The click came through the ribbon gallery, yet the popup gallery must show the same item as
    // checked.
    QCOMPARE(win.w.themePopupGallery()->checkedItem(), group->getItem(2));
    QVERIFY(win.doc->isModified);
    QCOMPARE(win.undoNames().size(), 1);
    win.doc->actionManager.undo(1);
    QCOMPARE(win.doc->themeIndex, 0);
}

void tst_ViewTab::clickOnAppliedThemeDoesNothing()
{
    Window win;
    VlRibbon::RibbonGalleryGroup *group = win.w.themeGalleryGroup();
    win.doc->isModified = false;
    // A new plan has theme 0, so this click, sent through the popup gallery this time, chooses
    // what is already applied and must not count as an edit.
    emit win.w.themePopupGallery()->itemClicked(group->getItem(0));
    QVERIFY(win.undoNames().isEmpty());
    QVERIFY(!win.doc->isModified);
}

QTEST_MAIN(tst_ViewTab)
#include "tst_viewtab.moc"
