#include "mainwindow.h"

#include "commandtable.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"

#include <QMenu>

#include <memory>

// The views' right-press menus hold the command table's actions: their states, keys and undo
// steps are the ribbon's.

QList<CommandId> MainWindow::rowMenuCommands()
{
    using C = CommandId;
    return {C::AddTask,        C::InsertTask,   C::AddSubTask,    C::RemoveTask, kMenuSeparator,
            C::OutdentTask,    C::IndentTask,   kMenuSeparator,   C::RollToSelected, kMenuSeparator,
            C::Milestone,      kMenuSeparator,  C::InsertHyperlink};
}

QList<CommandId> MainWindow::chartMenuCommands()
{
    return {CommandId::RollToSelected};
}

void MainWindow::showRowMenu(QPoint globalPos)
{
    updateUIBtnStatus(UiAll);
    std::unique_ptr<QMenu> menu(commandMenu(rowMenuCommands(), this));
    menu->setObjectName(QStringLiteral("rowMenu"));
    menu->exec(globalPos);
}

void MainWindow::connectViewMenus()
{
    connect(m_treeView, &GtTreeView::rowMenuRequested, this, &MainWindow::showRowMenu);
    connect(m_treeView, &GtTreeView::columnDialogRequested, this, &MainWindow::showColumns);
    QList<QAction *> chartCommands;
    for (CommandId id : chartMenuCommands())
        chartCommands << command(id);
    m_ganttView->setMenuCommands(chartCommands);
    m_ganttView->setBeforeMenu([this] { updateUIBtnStatus(UiAll); });
    // Files dropped on either view open as a drop on the window does.
    auto dropHere = [this](const QMimeData *data) { return drop(data); };
    m_treeView->setDropHandler(dropHere);
    m_ganttView->setDropHandler(dropHere);
}
