#include "mainwindow.h"

#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "ribbongalleryitem.h"
#include "widgetgalleryundo.h"

#include <QAction>

// The Home tab's row commands run on the task table, and undo and redo on the quick-access bar.

void MainWindow::connectRowCommands()
{
    using Slot = void (GtTreeView::*)();
    const QList<QPair<const char *, Slot>> commands{
        {"add_task", &GtTreeView::addTask},     {"insert_task", &GtTreeView::insertTask},
        {"add_sub_task", &GtTreeView::addSubTask}, {"remove_task", &GtTreeView::removeTask},
        {"outdent", &GtTreeView::outdentTask},  {"indent", &GtTreeView::indentTask},
        {"milestone", &GtTreeView::milestone},  {"move_up", &GtTreeView::moveUp},
        {"move_down", &GtTreeView::moveDown},   {"link", &GtTreeView::link},
        {"unlink", &GtTreeView::unLink},        {"copy", &GtTreeView::copy},
        {"cut", &GtTreeView::cut},              {"paste", &GtTreeView::paste},
        {"expand", &GtTreeView::expandItem},    {"collapse", &GtTreeView::collapseItem}};
    for (const auto &command : commands) {
        QAction *action = this->command(QLatin1String(command.first));
        if (!action)
            continue;
        markCommand(action);
        // Each command does nothing while the grid has no document.
        connect(action, &QAction::triggered, m_treeView, command.second);
    }
    connect(m_treeView, &GtTreeView::chartRefitRequested, this, [this](bool units) {
        if (units)
            m_ganttView->updateInterfaceUinit();
        m_ganttView->updateTooSmallTotalWidth(getTaskCollection());
    });
    connectZoomCommands();
    markCommand(m_undoAction);
    markCommand(m_redoAction);
    connect(m_undoAction, &QAction::triggered, this, &MainWindow::undoSlot);
    connect(m_redoAction, &QAction::triggered, this, &MainWindow::redoSlot);
    if (m_undoGallery)
        connect(m_undoGallery, &VlRibbon::RibbonGallery::itemPressed, this, &MainWindow::undoItemPressed);
}

void MainWindow::connectZoomCommands()
{
    QAction *zoomIn = command(QStringLiteral("zoom_in"));
    QAction *zoomOut = command(QStringLiteral("zoom_out"));
    for (QAction *action : {zoomIn, zoomOut})
        markCommand(action);
    // The View tab's zoom slots pick the page in front; on the Gantt page they step the chart's ladder.
    connect(m_ganttView, &GanttGraphicsView::zoomChanged, this, [this] {
        updateActZoom();
        m_treeView->viewport()->update();
    });
}
