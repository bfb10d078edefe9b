/*
 * Creates one action per row of the command table and connects the actions to the window's slots.
 * createCommands stores each action in m_commands under its command's index, and command() is the
 * way to fetch it afterwards, for the named members, the menus built by commandMenu and the
 * connections alike. The table must be filled before connectCommands runs, because that looks up
 * its senders there.
 */
#include "mainwindow.h"

#include "commandtable.h"
#include "imagepath.h"
#include "reportsview.h"

#include <QAction>
#include <QMenu>

// The actions of the command table and what each one runs. Every action belongs to the window
// as well as to its button, so its keys work whichever tab is in front.

void MainWindow::createCommands()
{
    // Sizes the table to kCommandCount and sets each entry to null, so a command without a row can
    // be told apart later.
    m_commands.fill(nullptr, kCommandCount);
    for (const CommandRow &row : CommandTable::rows()) {
        auto *action = new QAction(this);
        action->setObjectName(QLatin1String(row.key));
        action->setText(CommandTable::actionText(row));
        if (row.icon)
            action->setIcon(QIcon(scaledImagePath(QLatin1String(row.icon))));
        action->setShortcuts(row.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // A negative kind means the command is not a report; it then takes its tooltip from the
        // table.
        const int kind = CommandTable::reportKind(row.id);
        // A report's tooltip is its description, which the report view also shows.
        const QString tip = kind >= 0 ? ReportsView::reportDescription(kind) : CommandTable::toolTip(row);
        // An empty tip is not set, because Qt then derives the tooltip from the action's text.
        if (!tip.isEmpty())
            action->setToolTip(tip);
        action->setCheckable(row.checkable);
        // Actions start out disabled, so their keys and buttons do nothing until they are switched
        // on.
        action->setEnabled(false);
        // Qt only reacts to an action's keys once it has been added to a widget; being a child of
        // the window is not enough.
        addAction(action);
        m_commands[commandIndex(row.id)] = action;
    }
    m_undoAction = command(CommandId::Undo);
    m_redoAction = command(CommandId::Redo);
    m_newAction = command(CommandId::New);
    m_openAction = command(CommandId::Open);
    m_saveAction = command(CommandId::Save);
    m_printAction = command(CommandId::Print);
    m_viewSwitchActions = {command(CommandId::GanttChart), command(CommandId::ResourceStatus),
                           command(CommandId::ReportsGanttChart), command(CommandId::ReportsResourceStatus)};
    // Appended in order of kind, so on this first fill the position in m_reportActions equals the
    // report kind.
    for (int kind = 0; kind < ReportsView::ReportKindCount; ++kind)
        m_reportActions << command(CommandTable::reportCommand(kind));
    connectCommands();
}

// Returns null for a command without a row and for an index outside the table, so callers with an
// uncertain id have to check.
QAction *MainWindow::command(CommandId id) const
{
    return m_commands.value(commandIndex(id), nullptr);
}

// Builds a menu from ids in the given order. The separator id is tested before any lookup, and an
// id without an action is left out. The actions are shared, not copied, so enabling or checking
// one shows in each menu that has it.
QMenu *MainWindow::commandMenu(const QList<CommandId> &ids, QWidget *parent) const
{
    auto *menu = new QMenu(parent);
    for (CommandId id : ids) {
        if (id == kMenuSeparator)
            menu->addSeparator();
        else if (QAction *action = command(id))
            menu->addAction(action);
    }
    return menu;
}

// Connects the commands to their slots.
void MainWindow::connectCommands()
{
    using Slot = void (MainWindow::*)();
    using C = CommandId;
    // Two commands may share a slot: GanttChart and ReportsGanttChart both show the Gantt view.
    // The slots take no argument, so the checked flag sent by triggered is dropped.
    const QList<QPair<CommandId, Slot>> slotOf{
        {C::Undo, &MainWindow::undoSlot},
        {C::Redo, &MainWindow::redoSlot},
        {C::New, &MainWindow::newDrawing},
        {C::Open, &MainWindow::open},
        {C::Save, &MainWindow::save},
        {C::Print, &MainWindow::jumpToBackstagePrint},
        {C::GanttChart, &MainWindow::showGanttView},
        {C::ResourceStatus, &MainWindow::resourceStatus},
        {C::Paste, &MainWindow::pasteSlot},
        {C::Cut, &MainWindow::cutSlot},
        {C::Copy, &MainWindow::copySlot},
        {C::FontGrow, &MainWindow::plusFontSize},
        {C::FontShrink, &MainWindow::reduceFontSize},
        {C::Bold, &MainWindow::textBold},
        {C::Italic, &MainWindow::textItalic},
        {C::Underline, &MainWindow::textUnderline},
        {C::Strikethrough, &MainWindow::charStrikethrough},
        {C::AddTask, &MainWindow::addTask},
        {C::InsertTask, &MainWindow::insertTask},
        {C::AddSubTask, &MainWindow::addSubTask},
        {C::RemoveTask, &MainWindow::removeTask},
        {C::OutdentTask, &MainWindow::outdentTask},
        {C::IndentTask, &MainWindow::indentTask},
        {C::MoveUp, &MainWindow::moveUp},
        {C::MoveDown, &MainWindow::moveDown},
        {C::Link, &MainWindow::link},
        {C::Unlink, &MainWindow::unLink},
        {C::Milestone, &MainWindow::milestone},
        {C::InsertHyperlink, &MainWindow::insertHyperlink},
        {C::WorkingHours, &MainWindow::showGanttOption},
        {C::EditResources, &MainWindow::showResourceDialog},
        {C::ExportPdf, &MainWindow::exportPDFGantt},
        {C::ScrollToSelected, &MainWindow::selected},
        {C::ScrollToToday, &MainWindow::today},
        {C::RollToSelected, &MainWindow::selected},
        {C::FindReplace, &MainWindow::showFindReplaceDialog},
        {C::SpellCheck, &MainWindow::startSpellCheck},
        {C::ZoomOut, &MainWindow::zoomOutGantt},
        {C::ZoomIn, &MainWindow::zoomInGantt},
        {C::Expand, &MainWindow::expandItem},
        {C::Collapse, &MainWindow::collapseItem},
        {C::ExpandAll, &MainWindow::expandAllItem},
        {C::CollapseAll, &MainWindow::collapseAllGantt},
        {C::ShowAllLevels, &MainWindow::showAllLevels},
        {C::Columns, &MainWindow::showColumns},
        {C::FileRecovery, &MainWindow::viewFileRecovery},
        {C::ReportsGanttChart, &MainWindow::showGanttView},
        {C::ReportsResourceStatus, &MainWindow::resourceStatus},
        {C::TaskVisibleColumns, &MainWindow::taskVisibleCol},
        {C::ResourcesReport, &MainWindow::resorucesTable},
        {C::CriticalTasks, &MainWindow::criticalTasks},
        {C::DelayTasks, &MainWindow::delayTasks},
        {C::BehindTasks, &MainWindow::behindTasks},
        {C::TopLevelCost, &MainWindow::toplevelCost},
        {C::ResourceCost, &MainWindow::resourceCost},
        {C::TaskWork, &MainWindow::toplevelWork},
        {C::ResourceWork, &MainWindow::resourceWork},
        {C::TaskAllocation, &MainWindow::taskAllocation},
        {C::Tutorial, &MainWindow::onlineTutorial},
        {C::Faq, &MainWindow::frequentlyAskedQuestions},
        {C::ShortcutKeys, &MainWindow::showShortCut},
        {C::HomePage, &MainWindow::visitHomePage},
        {C::ContactUs, &MainWindow::contactVelmoraProjectSupport},
        {C::About, &MainWindow::aboutVelmoraProject},
        {C::SelectAll, &MainWindow::selectAll},
        {C::CloseEditors, &MainWindow::hiedAllBtn},
        {C::Exit, &MainWindow::closeTheParogram}};
    // The lookup is not checked for null here. An id listed above needs a row in the command
    // table, or connect gets a null sender and makes no connection.
    for (const auto &binding : slotOf)
        connect(command(binding.first), &QAction::triggered, this, binding.second);
    // Uses toggled and not triggered, so the slot receives the new state and also runs when the
    // check mark is changed from code.
    connect(command(C::AutoZoom), &QAction::toggled, this, &MainWindow::autoZoomGantt);
    // Outline Level N shows the levels 1 to N.
    for (int level = 1; level <= 9; ++level) {
        // Counts on the nine outline commands having consecutive indexes: level 3 is OutlineLevel1
        // + 2, and its slot gets 2, since outlineMapperChanged is passed levels counted from 0.
        const CommandId id = CommandId(commandIndex(C::OutlineLevel1) + level - 1);
        connect(command(id), &QAction::triggered, this, [this, level] { outlineMapperChanged(level - 1); });
    }
}
