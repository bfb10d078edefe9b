#include "mainwindow.h"

#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "hyperlinkopener.h"
#include "msgbox.h"
#include "resourcestatusview.h"
#include "ribbongalleryitem.h"
#include "unitutil.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"
#include "widgetgalleryundo.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QSplitter>

// The Home tab's clipboard, row and scroll commands run on the task table (it records the undo
// steps), and undo and redo on the quick-access bar.

void MainWindow::connectTaskViews()
{
    connect(m_treeView, &GtTreeView::uiStatusChangeRequested, this,
            [this](int mask) { updateUIBtnStatus(unsigned(mask)); });
    connect(m_treeView, &GtTreeView::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_ganttView, &GanttGraphicsView::uiStatusChangeRequested, this,
            [this](int mask) { updateUIBtnStatus(unsigned(mask)); });
    connect(m_ganttView, &GanttGraphicsView::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_treeView, &GtTreeView::dockingPagesUpdateRequested, this, &MainWindow::updateDockingPages);
    connect(m_ganttView, &GanttGraphicsView::dockingPagesUpdateRequested, this, &MainWindow::updateDockingPages);
    connectViewMenus();
    connect(m_taskSplitter, &QSplitter::splitterMoved, this, &MainWindow::onSplitterMoved);
    connect(m_treeView, &GtTreeView::chartRefitRequested, this, [this](bool units) {
        if (units)
            m_ganttView->updateInterfaceUinit();
        m_ganttView->updateTooSmallTotalWidth(getTaskCollection());
    });
    // The chart's zoom ladder (also Ctrl+wheel) decides what the zoom commands can still do.
    connect(m_ganttView, &GanttGraphicsView::zoomChanged, this, [this] {
        updateCommandStates();
        m_treeView->viewport()->update();
    });
    if (m_undoGallery)
        connect(m_undoGallery, &VlRibbon::RibbonGallery::itemPressed, this, &MainWindow::undoItemPressed);
    // Links followed in the task sheet reach the desktop through the window's one opener; the
    // question before a local target and the refusals are the window's own boxes. The asker
    // outlives any one window, so it keeps none.
    GtTreeView::setUrlOpener(&MainWindow::openUrl);
    HyperlinkOpener::setAsker([](const QString &title, const QString &text, bool question) {
        QWidget *parent = QApplication::activeWindow();
        if (!question) {
            MsgBox::information(parent, title, text, QMessageBox::Ok);
            return false;
        }
        return MsgBox::question(parent, title, text, QMessageBox::Yes, QMessageBox::No) == QMessageBox::Yes;
    });
    GtTreeView::setQuestionHook([](QWidget *parent, const QString &title, const QString &text) {
        return MsgBox::question(parent, title, text, tr("OK"), tr("Cancel"));
    });
}

void MainWindow::pasteSlot()
{
    if (!m_treeView)
        return;
    // With a cell editor open the key belongs to the editor's text, never to the rows.
    if (m_treeView->isHaveBtnShow() && m_treeView->editorClipboardKey(Qt::Key_V))
        return;
    setMyCursor(Qt::WaitCursor);
    m_treeView->paste();
    setViewFocus();
    setMyCursor(Qt::ArrowCursor);
}

void MainWindow::cutSlot()
{
    if (!m_treeView)
        return;
    // With a cell editor open the key belongs to the editor's text, never to the rows.
    if (m_treeView->isHaveBtnShow() && m_treeView->editorClipboardKey(Qt::Key_X))
        return;
    m_treeView->cut();
    setViewFocus();
    // Paste follows the clipboard, which now holds the rows.
    updateCommandStates();
}

void MainWindow::copySlot()
{
    if (!m_treeView)
        return;
    // With a cell editor open the key belongs to the editor's text, never to the rows.
    if (m_treeView->isHaveBtnShow() && m_treeView->editorClipboardKey(Qt::Key_C))
        return;
    m_treeView->copy();
    setViewFocus();
    updateCommandStates();
}

void MainWindow::addTask()
{
    if (!m_treeView)
        return;
    // Return while a cell editor is open closes the editor rather than adding a task.
    if (m_treeView->isHaveBtnShow()) {
        m_treeView->showOnlyOne(0);
        setViewFocus();
        return;
    }
    m_treeView->addTask();
}

void MainWindow::insertTask()
{
    if (m_treeView)
        m_treeView->insertTask();
}

void MainWindow::addSubTask()
{
    if (m_treeView)
        m_treeView->addSubTask();
}

void MainWindow::removeTask()
{
    if (m_treeView)
        m_treeView->removeTask();
}

void MainWindow::outdentTask()
{
    if (m_treeView)
        m_treeView->outdentTask();
}

void MainWindow::indentTask()
{
    if (m_treeView)
        m_treeView->indentTask();
}

void MainWindow::moveUp()
{
    if (m_treeView)
        m_treeView->moveUp();
}

void MainWindow::moveDown()
{
    if (m_treeView)
        m_treeView->moveDown();
}

void MainWindow::link()
{
    if (m_treeView)
        m_treeView->link();
}

void MainWindow::unLink()
{
    if (m_treeView)
        m_treeView->unLink();
}

void MainWindow::milestone()
{
    if (m_treeView)
        m_treeView->milestone();
}

void MainWindow::selected()
{
    VLTaskCollection *timeline = getTaskCollection();
    if (currentView() == 0 && m_ganttView && timeline && timeline->activeTask) {
        // The bar starts one time unit from the left edge.
        VLTaskInfo *task = timeline->activeTask;
        m_ganttView->horizontalScrollBar()->setValue(int(task->beginPoint.x() - m_activeDoc->unitWidth));
        // The task's row comes right under the timescale header (the grid follows the chart).
        const int row = m_activeDoc->getRowByTaskID(task->id);
        const double y = row <= 0 ? 0.0 : m_activeDoc->getRowYByRow(row - 1, false) - 40 * UnitUtil::dpiScale96();
        QScrollBar *vertical = m_ganttView->verticalScrollBar();
        if (vertical->value() != int(y))
            vertical->setValue(int(y));
        return;
    }
    if (currentView() == 1 && m_resourceStatusView)
        m_resourceStatusView->selected(false, true);
}

void MainWindow::today()
{
    if (currentView() == 1) {
        if (m_resourceStatusView)
            m_resourceStatusView->selected(true, true);
        return;
    }
    // Today's midnight held in the shown range, one unit from the left edge (as the chart's own
    // "Roll To Today").
    if (currentView() == 0 && m_ganttView && getTaskCollection())
        m_ganttView->goToToday();
}
