/*
 * Builds the ribbon's Home, View, Reports and Help tabs and finds the button that shows a given
 * command. For each tab, small methods name the command groups in display order. addCommandGroup
 * creates a group from its table row, and placeCommand adds one button for each command row that
 * asks for one. The theme group adds a gallery after its commands, and the editing group also
 * triggers creation of the hover panels. The order of calls and of table rows is therefore the
 * order on screen.
 */
#include "mainwindow.h"

#include "imagepath.h"
#include "officepopupmenu.h"
#include "ribbonbar.h"
#include "ribbonbutton.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonquickaccessbar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

// The ribbon's tabs, built group by group from the command table: every button is a command
// of the table, placed as its row says. The font group and the theme galleries add their own
// controls to the group the table names.

void MainWindow::createToolsRibbon()
{
    VlRibbon::RibbonBar *bar = ribbonBar();
    // Each page is stored and tested in one step, and its groups are built only if the bar
    // returned a page. Home, View and Reports are kept in members; the Help page is needed only
    // here.
    if ((m_homePage = bar->addPage(tr("Home")))) {
        createHomeShowView(m_homePage);
        createGroupClipboard(m_homePage);
        createGroupFormatFont(m_homePage);
        createGroupGeneral(m_homePage);
        createGroupReplace(m_homePage);
    }
    if ((m_viewPage = bar->addPage(tr("View")))) {
        createGroupZoom(m_viewPage);
        createGroupExpand(m_viewPage);
        createGroupColumns(m_viewPage);
        createGroupFileRecovery(m_viewPage);
        createGroupThemes(m_viewPage);
    }
    if ((m_reportsPage = bar->addPage(tr("Reports")))) {
        createRepShowView(m_reportsPage);
        createTaskAndResorucesReports(m_reportsPage);
        createCostReports(m_reportsPage);
        createWorkReports(m_reportsPage);
    }
    if (VlRibbon::RibbonPage *help = bar->addPage(tr("Help"))) {
        createGroupHelp(help);
        createGroupContact(help);
    }
}

// Returns null when the page, the table row, its title or the new group is missing, so callers
// that add their own controls have to test the result.
VlRibbon::RibbonGroup *MainWindow::addCommandGroup(VlRibbon::RibbonPage *page, CommandGroup which)
{
    const CommandGroupRow *row = CommandTable::group(which);
    if (!page || !row || !row->title)
        return nullptr;
    const QIcon icon = row->icon ? QIcon(scaledImagePath(QLatin1String(row->icon))) : QIcon();
    // The title is data from the table, so the translation context is spelled out here; it has to
    // be the one under which the titles were collected.
    VlRibbon::RibbonGroup *group = page->addGroup(icon, QCoreApplication::translate("MainWindow", row->title));
    if (!group)
        return nullptr;
    group->setControlsGrouping(row->grouping);
    group->setControlsCentering(row->centering);
    // The whole table is scanned and matching rows are placed as they come, so rows of one group
    // need not be adjacent, but their relative order decides the button order.
    for (const CommandRow &command : CommandTable::rows()) {
        if (command.group == which)
            placeCommand(group, command);
    }
    return group;
}

// Turns one table row into a button, with a drop-down menu if other rows name this command in
// menuOf. Rows placed as MenuEntry, GroupOwn, NoButton or ContextMenu leave before anything is
// added, so their separatorBefore has no effect in the group.
void MainWindow::placeCommand(VlRibbon::RibbonGroup *group, const CommandRow &row)
{
    Qt::ToolButtonStyle style = Qt::ToolButtonTextUnderIcon;
    switch (row.place) {
    case CommandPlace::Large: style = Qt::ToolButtonTextUnderIcon; break;
    case CommandPlace::Small: style = Qt::ToolButtonTextBesideIcon; break;
    case CommandPlace::IconOnly: style = Qt::ToolButtonIconOnly; break;
    case CommandPlace::MenuEntry:
    case CommandPlace::GroupOwn:
    case CommandPlace::NoButton:
    case CommandPlace::ContextMenu: return;
    }
    if (row.separatorBefore)
        group->addSeparator();
    // A command whose menu holds other commands opens the menu at once (Outline Level); any other
    // button is its command over its whole area.
    QList<CommandId> entries;
    // Entries come in table order. For two entries where the second has separatorBefore, the list
    // is first id, kMenuSeparator, second id.
    for (const CommandRow &entry : CommandTable::rows()) {
        if (entry.menuOf == row.id) {
            if (entry.separatorBefore)
                entries << kMenuSeparator;
            entries << entry.id;
        }
    }
    // No entries means a null menu, and the same test then picks the popup mode, so the two cannot
    // disagree.
    QMenu *menu = entries.isEmpty() ? nullptr : commandMenu(entries, this);
    group->addAction(command(row.id), style, menu,
                     menu ? QToolButton::InstantPopup : QToolButton::DelayedPopup,
                     row.icon ? QString::fromLatin1(row.icon) : QString());
}

// Looks in the quick access bar, then page by page through the groups, then among the font
// buttons, and returns the first match. A command shown both in the quick access bar and on a tab
// therefore gives the quick access button. Null means the command has no action or no button in
// these places, so the result must be tested.
QWidget *MainWindow::commandButton(CommandId id)
{
    QAction *action = command(id);
    if (!action)
        return nullptr;
    if (VlRibbon::RibbonQuickAccessBar *bar = ribbonBar()->getQuickAccessBar()) {
        if (QWidget *button = bar->buttonFor(action))
            return button;
    }
    for (int p = 0; p < ribbonBar()->getPageCount(); ++p) {
        VlRibbon::RibbonPage *page = ribbonBar()->getPage(p);
        for (int g = 0; g < page->groupCount(); ++g) {
            if (QWidget *button = page->getGroup(g)->buttonFor(action))
                return button;
        }
    }
    // The font group's buttons are plain tool buttons showing their command.
    for (QToolButton *button : m_fontButtons) {
        if (button->defaultAction() == action)
            return button;
    }
    return nullptr;
}

void MainWindow::createHomeShowView(VlRibbon::RibbonPage *page)
{
    m_groupHomeShowView = addCommandGroup(page, CommandGroup::HomeViews);
}

void MainWindow::createGroupClipboard(VlRibbon::RibbonPage *page)
{
    m_groupClipboard = addCommandGroup(page, CommandGroup::Clipboard);
}

// Adds six groups in a row: General, whose pointer is kept, and the five listed below, which are
// not needed again here.
void MainWindow::createGroupGeneral(VlRibbon::RibbonPage *page)
{
    m_groupGeneral = addCommandGroup(page, CommandGroup::General);
    for (CommandGroup group : {CommandGroup::Move, CommandGroup::Link, CommandGroup::Milestone,
                               CommandGroup::WorkingHours, CommandGroup::ScrollTo})
        addCommandGroup(page, group);
}

// The find and spell panels are created here, as a side effect of building the Home tab. If that
// page could not be added, they would not exist, and the methods using them would return early.
void MainWindow::createGroupReplace(VlRibbon::RibbonPage *page)
{
    createHoverPanels();
    m_groupEditing = addCommandGroup(page, CommandGroup::Editing);
}

void MainWindow::createGroupZoom(VlRibbon::RibbonPage *page)
{
    m_groupZoom = addCommandGroup(page, CommandGroup::Zoom);
}

void MainWindow::createGroupExpand(VlRibbon::RibbonPage *page)
{
    m_groupExpand = addCommandGroup(page, CommandGroup::Expand);
}

void MainWindow::createGroupColumns(VlRibbon::RibbonPage *page)
{
    m_groupColumns = addCommandGroup(page, CommandGroup::Columns);
}

// Adds the group the table calls Panels; its pointer is not kept.
void MainWindow::createGroupFileRecovery(VlRibbon::RibbonPage *page)
{
    addCommandGroup(page, CommandGroup::Panels);
}

// Adds the theme commands and then two galleries, one in the ribbon and a larger one in its popup.
// Without the group neither gallery is created, and both members keep their earlier value.
void MainWindow::createGroupThemes(VlRibbon::RibbonPage *page)
{
    VlRibbon::RibbonGroup *group = addCommandGroup(page, CommandGroup::Themes);
    if (!group)
        return;
    m_themeGallery = new VlRibbon::RibbonGallery;
    m_themeGallery->setMinimumSize(418, 74);
    m_themeGallery->setMaximumSize(419, 74);
    // Both galleries show the same m_themeGalleryGroup and start at the same m_themeIndex, so
    // these two members need their values before the ribbon is built.
    m_themeGallery->setGalleryGroup(m_themeGalleryGroup);
    m_themeGallery->setCheckedIndex(m_themeIndex);
    VlRibbon::OfficePopupMenu *popup = VlRibbon::OfficePopupMenu::createPopupMenu(this);
    m_themePopupGallery = new VlRibbon::RibbonGallery;
    m_themePopupGallery->setGalleryGroup(m_themeGalleryGroup);
    // Same width as the ribbon gallery's maximum but taller, 149 against 74, so the popup shows
    // more themes at once.
    m_themePopupGallery->setBaseSize(419, 149);
    m_themePopupGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_themePopupGallery->setCheckedIndex(m_themeIndex);
    popup->addWidget(m_themePopupGallery);
    // The popup is attached after its gallery has been added, so it is complete before the user
    // can open it.
    m_themeGallery->setPopupMenu(popup);
    // A theme colours a document's chart; without a document there is nothing to apply it to.
    m_themeGallery->setEnabled(false);
    group->addWidget(m_themeGallery);
}

void MainWindow::createRepShowView(VlRibbon::RibbonPage *page)
{
    m_groupRepShowView = addCommandGroup(page, CommandGroup::ReportViews);
}

// Task and resource reports share the single group TaskReports.
void MainWindow::createTaskAndResorucesReports(VlRibbon::RibbonPage *page)
{
    addCommandGroup(page, CommandGroup::TaskReports);
}

void MainWindow::createCostReports(VlRibbon::RibbonPage *page)
{
    m_groupCostReports = addCommandGroup(page, CommandGroup::Cost);
}

void MainWindow::createWorkReports(VlRibbon::RibbonPage *page)
{
    m_groupWorkReports = addCommandGroup(page, CommandGroup::Work);
}

void MainWindow::createGroupHelp(VlRibbon::RibbonPage *page)
{
    addCommandGroup(page, CommandGroup::Help);
}

// A null result can be ignored here: nothing more is added to the group, so the tab would simply
// lack it.
void MainWindow::createGroupContact(VlRibbon::RibbonPage *page)
{
    addCommandGroup(page, CommandGroup::Contact);
}
