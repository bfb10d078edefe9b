// The View tab: zoom, expand and collapse, outline levels, the column manager, file recovery
// and the theme galleries. Zoom and the expand commands act on the page in front.
#include "mainwindow.h"

#include "actionmanager.h"
#include "columncustomizedialog.h"
#include "filerecoverydialog.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "projecteditor.h"
#include "resourcestatusview.h"
#include "resourcetablerow.h"
#include "resourcetableview.h"
#include "customtable.h"
#include "ribbongallery.h"
#include "ribbongalleryitem.h"
#include "roweditor.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QSplitter>

namespace {
// Resource-table rows that lead a group.
QList<ResourceTableRow *> groupRows(const ResourceTableView *view)
{
    // Gathers the leading rows into a list of their own, so toggleResourceRows never walks the
    // table's row list while it folds groups. The cast is unchecked: every row of this table must
    // be a ResourceTableRow.
    QList<ResourceTableRow *> out;
    for (TableRow *row : view->table()->rows) {
        auto *r = static_cast<ResourceTableRow *>(row);
        if (!r->childRowIds.isEmpty())
            out << r;
    }
    return out;
}
} // namespace

// Both galleries share the same three handlers, so either one can preview and apply a theme. The
// galleries and the resource table must exist before this runs, and it must run once: a second
// call would double each connection.
void MainWindow::connectViewTab()
{
    for (VlRibbon::RibbonGallery *gallery : {m_themeGallery, m_themePopupGallery}) {
        connect(gallery, &VlRibbon::RibbonGallery::itemClicked, this, &MainWindow::clickedThemeItem);
        connect(gallery, &VlRibbon::RibbonGallery::itemMoveHover, this, &MainWindow::moveHoverThemes);
        connect(gallery, &VlRibbon::RibbonGallery::leaveGallery, this, &MainWindow::themesLeaveGallery);
    }
    // The active document is read when the request arrives, not when the connection is made, so
    // the dialog gets the document then in front.
    connect(m_resourceTableView, &ResourceTableView::manageColumnsRequested, this, [this] {
        ColumnCustomizeDialog dialog(ColumnCustomizeDialog::ResourceColumns, m_activeDoc, m_resourceTableView, this);
        dialog.exec();
    });
}

void MainWindow::zoomInGantt()
{
    // View 0 is the Gantt chart and view 1 the resource view. The resource view takes its
    // direction as a time unit: UnitHour to zoom in, UnitYear to zoom out.
    if (currentView() == 0)
        m_ganttView->increaseUnitWidthOrReduTimeUnit(1);
    else if (currentView() == 1 && m_activeDoc)
        m_resourceStatusView->zoomOutOrIn(UnitHour);
}

void MainWindow::zoomOutGantt()
{
    if (currentView() == 0)
        m_ganttView->reduUnitWidthOrIncreaseTiemUnit(-1);
    else if (currentView() == 1 && m_activeDoc)
        m_resourceStatusView->zoomOutOrIn(UnitYear);
}

void MainWindow::autoZoomGantt(bool checked)
{
    VLDocument *doc = m_activeDoc;
    VLTaskCollection *timeline = getTaskCollection();
    if (!doc || !timeline)
        return;
    // The flag is stored for both states, but only switching on rescales. Switching off keeps the
    // present scale and still marks the document modified.
    doc->autoZoom = checked;
    if (checked) {
        timeline->updateRageAndTaskPoint();
        timeline->firstOpenFitWidth();
        if (m_ganttView)
            m_ganttView->updateInterfaceUinit();
        updateViewPort(true);
        updateActZoom();
    }
    doc->isModified = true;
    updateCommandStates();
}

// Expands (or collapses) summaries as one undo step; collapse walks from the last task.
bool MainWindow::toggleTasks(UndoKind kind, const QList<VLTaskInfo *> &tasks, const std::function<bool(VLTaskInfo *)> &collapse)
{
    // The document is not tested here, so callers must have passed ganttReady first.
    VLDocument *doc = m_activeDoc;
    // On false nothing is refreshed, and the caller can skip its own follow-up work, as
    // outlineMapperChanged does.
    if (!RowEditor(doc).foldTasks(kind, tasks, collapse))
        return false;
    doc->taskCollection->updateTaskPoint();
    m_treeView->clearInterface();
    m_treeView->clearSelMutiData();
    updateViewPort(true);
    updateUndoOrRedoBtn();
    return true;
}

bool MainWindow::ganttReady() const
{
    // The document is tested before its task collection is read, so the order of the terms
    // matters.
    return currentView() == 0 && m_treeView && m_ganttView && m_activeDoc && m_activeDoc->taskCollection;
}

void MainWindow::expandItem()
{
    if (!ganttReady())
        return;
    QList<VLTaskInfo *> tasks;
    for (int row : qAsConst(m_treeView->selectedRows()))
        tasks << m_activeDoc->getTaskInfoByRow(row);
    toggleTasks(UndoExpand, tasks, [](VLTaskInfo *) { return false; });
}

void MainWindow::collapseItem()
{
    if (!ganttReady())
        return;
    QList<VLTaskInfo *> tasks;
    for (int row : qAsConst(m_treeView->selectedRows()))
        tasks << m_activeDoc->getTaskInfoByRow(row);
    // Selected rows 3, 5 and 8 are handed over as 8, 5, 3. With rows in outline order, a nested
    // summary is folded before the one that holds it.
    std::reverse(tasks.begin(), tasks.end());
    toggleTasks(UndoCollapse, tasks, [](VLTaskInfo *) { return true; });
}

// The predicate gives the state wanted for each group. Unlike toggleTasks, no undo kind is passed
// on here.
void MainWindow::toggleResourceRows(const std::function<bool(const ResourceTableRow *)> &collapse)
{
    bool changed = false;
    for (ResourceTableRow *row : groupRows(m_resourceTableView)) {
        // The toggle call takes no target state, so groups already in the wanted state are
        // skipped. Collapsing all of one closed and two open groups toggles two and repaints once.
        if (row->collapsed == collapse(row))
            continue;
        m_resourceTableView->togglerUpdateHideOrShow(row);
        changed = true;
    }
    if (changed)
        m_resourceTableView->viewport()->update();
}

void MainWindow::expandAllItem()
{
    if (ganttReady()) {
        toggleTasks(UndoExpandAll, m_activeDoc->taskInfoList, [](VLTaskInfo *) { return false; });
        return;
    }
    if (currentView() == 1 && m_activeDoc)
        toggleResourceRows([](const ResourceTableRow *) { return false; });
}

void MainWindow::collapseAllGantt()
{
    if (ganttReady()) {
        // A copy is reversed, which leaves the document's own task order alone.
        QList<VLTaskInfo *> tasks = m_activeDoc->taskInfoList;
        std::reverse(tasks.begin(), tasks.end());
        toggleTasks(UndoCollapseAll, tasks, [](VLTaskInfo *) { return true; });
        return;
    }
    if (currentView() == 1 && m_activeDoc)
        toggleResourceRows([](const ResourceTableRow *) { return true; });
}

void MainWindow::showAllLevels()
{
    // In the Gantt view this therefore records the same UndoExpandAll step as the expand command.
    expandAllItem();
}

void MainWindow::outlineMapperChanged(int index)
{
    if (ganttReady()) {
        // Level index + 1 shows the tasks of levels 1 to index + 1.
        QList<unsigned int> ids;
        getOutlineLevelTaskIDList(index, ids);
        // Holds the listed tasks and everything below them; the set absorbs a task reached twice.
        // If the list gives task 7 and 8 and 9 lie below it, those three fold and the other tasks
        // expand.
        QSet<unsigned int> fold;
        for (unsigned int id : qAsConst(ids)) {
            fold.insert(id);
            QList<unsigned int> below;
            getTaskCollection()->subIDListByTask(m_activeDoc->getTaskInfoByID(id), below);
            for (unsigned int sub : qAsConst(below))
                fold.insert(sub);
        }
        QList<VLTaskInfo *> tasks = m_activeDoc->taskInfoList;
        std::reverse(tasks.begin(), tasks.end());
        if (toggleTasks(UndoOutlineLevel, tasks, [&fold](VLTaskInfo *task) { return fold.contains(task->id); })) {
            m_treeView->outRowSetLastRow();
            m_treeView->setClickMutiRowActive();
        }
        return;
    }
    // Resource groups have just two states here: index 0 closes them all, any other index opens
    // them all.
    if (currentView() == 1 && m_activeDoc)
        toggleResourceRows([index](const ResourceTableRow *) { return index == 0; });
}

void MainWindow::showColumns()
{
    if (!m_activeDoc)
        return;
    // Any view other than 1 edits the task columns.
    const bool resources = currentView() == 1;
    ColumnCustomizeDialog dialog(resources ? ColumnCustomizeDialog::ResourceColumns : ColumnCustomizeDialog::TaskColumns,
                                 m_activeDoc, m_resourceTableView, this);
    // Refreshing hangs on the signal, not on the dialog's result, so a dialog that applies nothing
    // causes no refresh.
    connect(&dialog, &ColumnCustomizeDialog::columnsApplied, this, [this] {
        updateViewPort(true);
        updateUndoOrRedoBtn();
    });
    dialog.exec();
}

void MainWindow::viewFileRecovery()
{
    setMyCursor(Qt::WaitCursor);
    // Lets the cursor change take effect before the dialog is built.
    QApplication::processEvents();
    FileRecoveryDialog dialog(this, false);
    dialog.exec();
    setMyCursor(Qt::ArrowCursor);
}

void MainWindow::refreshBothViews()
{
    updateViewPort(false);
    if (m_resourceStatusView && currentView() == 1) {
        m_resourceTableView->viewport()->update();
        m_resourceStatusView->viewport()->update();
    }
}

void MainWindow::moveHoverThemes(VlRibbon::RibbonGalleryItem *item)
{
    if (!m_activeDoc || !item)
        return;
    // A preview writes to the document only; m_themeIndex keeps the applied theme. With 2 applied,
    // hovering over 5 puts 5 in the document, and leaving the gallery puts 2 back.
    m_activeDoc->themeIndex = item->getIndex();
    refreshBothViews();
}

void MainWindow::themesLeaveGallery()
{
    if (!m_activeDoc)
        return;
    m_activeDoc->themeIndex = m_themeIndex;
    refreshBothViews();
}

void MainWindow::clickedThemeItem(VlRibbon::RibbonGalleryItem *item)
{
    VLDocument *doc = m_activeDoc;
    if (!doc || !item || item == m_themePopupGallery->checkedItem())
        return;
    // The old theme is taken from m_themeIndex because doc->themeIndex may already hold the
    // hovered one.
    const int applied = m_themeIndex;
    m_themeGallery->setCheckedItem(item);
    m_themePopupGallery->setCheckedItem(item);
    // Set before the refresh, so a later leave event restores the newly chosen theme and not the
    // one before it.
    m_themeIndex = item->getIndex();
    // When setTheme reports false, the index is written directly, so the document still ends on
    // the clicked theme.
    if (!ProjectEditor(doc).setTheme(m_themeIndex, applied))
        doc->themeIndex = m_themeIndex;
    updateUndoOrRedoBtn();
    refreshBothViews();
}
