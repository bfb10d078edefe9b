#include "mainwindow.h"

#include "imagepath.h"
#include "officepopupmenu.h"
#include "ribbonbar.h"
#include "ribbongallery.h"
#include "ribbongallerygroup.h"
#include "ribbongroup.h"
#include "ribbonpage.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QToolButton>

// The ribbon's commands are built here with their captions, icons and tooltips. Their code comes
// with the views and commands; until then each is disabled, so nothing pretends to work. The view
// and report groups are built with the pages they switch (mainwindowviews.cpp).

namespace {
QString iconOf(const char *folder, const char *name)
{
    return QStringLiteral(":/%1/image32/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name));
}

void addLarge(VlRibbon::RibbonGroup *group, QAction *action, const QString &path)
{
    group->addAction(action, Qt::ToolButtonTextUnderIcon, nullptr, QToolButton::MenuButtonPopup, path);
}

void addSmall(VlRibbon::RibbonGroup *group, QAction *action, const QString &path)
{
    group->addAction(action, Qt::ToolButtonTextBesideIcon, nullptr, QToolButton::MenuButtonPopup, path);
}
} // namespace

QAction *MainWindow::commandAction(const QString &caption, const QString &iconPath, const QString &toolTip)
{
    auto *action = new QAction(QIcon(scaledImagePath(iconPath)), caption, this);
    // Found again by its icon's name, which no translation changes.
    action->setObjectName(QFileInfo(iconPath).completeBaseName());
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    action->setEnabled(false);
    return action;
}

void MainWindow::createToolsRibbon()
{
    VlRibbon::RibbonBar *bar = ribbonBar();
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

void MainWindow::createGroupClipboard(VlRibbon::RibbonPage *page)
{
    m_groupClipboard = page->addGroup(tr("Clipboard"));
    const QString paste = iconOf("home", "paste");
    QAction *pasteAction = commandAction(tr("Paste"), paste, tr("Paste the copied tasks."));
    pasteAction->setShortcut(QKeySequence::Paste);
    addLarge(m_groupClipboard, pasteAction, paste);
    QAction *cut = commandAction(tr("Cut"), iconOf("home", "cut"), tr("Cut the selected tasks."));
    cut->setShortcut(QKeySequence::Cut);
    QAction *copy = commandAction(tr("Copy"), iconOf("home", "copy"), tr("Copy the selected tasks."));
    copy->setShortcut(QKeySequence::Copy);
    m_groupClipboard->setControlsGrouping(true);
    m_groupClipboard->setControlsCentering(true);
    m_groupClipboard->addAction(cut, Qt::ToolButtonIconOnly, nullptr, QToolButton::MenuButtonPopup, iconOf("home", "cut"));
    m_groupClipboard->addAction(copy, Qt::ToolButtonIconOnly, nullptr, QToolButton::MenuButtonPopup, iconOf("home", "copy"));
    m_homeActions << cut << copy << pasteAction;
}

void MainWindow::createGroupGeneral(VlRibbon::RibbonPage *page)
{
    m_groupGeneral = page->addGroup(tr("General"));
    struct Command
    {
        QString caption;
        const char *icon;
        bool large;
    };
    const Command commands[] = {
        {tr("Working Hours"), "working_hours", false}, {tr("Export PDF"), "export_pdf", false},
        {tr("Add Task"), "add_task", true},          {tr("Insert Task"), "insert_task", false},
        {tr("Add Sub Task"), "add_sub_task", false}, {tr("Remove Task"), "remove_task", false},
        {tr("Outdent Task"), "outdent", false},      {tr("Indent Task"), "indent", false},
        {tr("Milestone"), "milestone", false},       {tr("Move Up"), "move_up", false},
        {tr("Move Down"), "move_down", false},       {tr("Link"), "link", false},
        {tr("Unlink"), "unlink", false},             {tr("Insert Hyperlink"), "hyperlink", false},
        {tr("Selected"), "selected", false},         {tr("Today"), "today", false},
        {tr("Edit Resources"), "edit_resources", true}};
    for (const Command &c : commands) {
        const QString path = iconOf("home", c.icon);
        QAction *action = commandAction(c.caption, path);
        action->setCheckable(QLatin1String(c.icon) == QLatin1String("milestone"));
        if (c.large)
            addLarge(m_groupGeneral, action, path);
        else
            addSmall(m_groupGeneral, action, path);
        m_homeActions << action;
    }
    if (QAction *workingHours = command(QStringLiteral("working_hours"))) {
        markCommand(workingHours);
        connect(workingHours, &QAction::triggered, this, &MainWindow::showGanttOption);
    }
    connectHyperlinkCommand();
    if (QAction *editResources = command(QStringLiteral("edit_resources"))) {
        markCommand(editResources);
        connect(editResources, &QAction::triggered, this, &MainWindow::showResourceDialog);
    }
}

void MainWindow::createGroupReplace(VlRibbon::RibbonPage *page)
{
    m_groupEditing = page->addGroup(tr("Editing"));
    const QString path = iconOf("home", "find_replace");
    m_groupEditing->setControlsCentering(true);
    createHoverPanels();
    QAction *find = commandAction(tr("Find &&& Replace"), path, tr("Find and replace the text in the document."));
    addLarge(m_groupEditing, find, path);
    m_homeActions << find;
    applyHomeCommandTable();
}

void MainWindow::createGroupZoom(VlRibbon::RibbonPage *page)
{
    m_groupZoom = page->addGroup(tr("Zoom"));
    const char *const icons[] = {"zoom_in", "zoom_out", "auto_zoom"};
    const QString captions[] = {tr("In"), tr("Out"), tr("Auto Zoom")};
    for (int i = 0; i < 3; ++i) {
        QAction *action = commandAction(captions[i], iconOf("view", icons[i]));
        action->setCheckable(i == 2);
        addLarge(m_groupZoom, action, iconOf("view", icons[i]));
        m_viewActions << action;
    }
}

void MainWindow::createGroupExpand(VlRibbon::RibbonPage *page)
{
    m_groupExpand = page->addGroup(tr("Expand"));
    const char *const icons[] = {"expand", "expand_all", "collapse", "collapse_all", "outline_level"};
    const QString captions[] = {tr("Expand"), tr("Expand All"), tr("Collapse"), tr("Collapse All"), tr("Outline Level")};
    for (int i = 0; i < 5; ++i) {
        QAction *action = commandAction(captions[i], iconOf("view", icons[i]));
        if (i == 4)
            m_groupExpand->addAction(action, Qt::ToolButtonTextUnderIcon, createOutlineMenu(), QToolButton::InstantPopup,
                                     iconOf("view", icons[i]));
        else
            addSmall(m_groupExpand, action, iconOf("view", icons[i]));
        m_viewActions << action;
    }
}

void MainWindow::createGroupColumns(VlRibbon::RibbonPage *page)
{
    m_groupColumns = page->addGroup(tr("Columns"));
    QAction *action = commandAction(tr("Columns"), iconOf("view", "columns"), tr("Show, hide and order the table's columns."));
    addLarge(m_groupColumns, action, iconOf("view", "columns"));
    m_viewActions << action;
}

void MainWindow::createGroupFileRecovery(VlRibbon::RibbonPage *page)
{
    VlRibbon::RibbonGroup *group = page->addGroup(tr("Panels"));
    QAction *action = commandAction(tr("File Recovery"), iconOf("view", "file_recovery"),
                                    tr("Open a copy saved automatically."));
    addLarge(group, action, iconOf("view", "file_recovery"));
    m_viewActions << action;
}

void MainWindow::createGroupThemes(VlRibbon::RibbonPage *page)
{
    VlRibbon::RibbonGroup *group = page->addGroup(tr("Themes"));
    group->setControlsCentering(true);
    m_themeGallery = new VlRibbon::RibbonGallery;
    m_themeGallery->setMinimumSize(418, 74);
    m_themeGallery->setMaximumSize(419, 74);
    m_themeGallery->setGalleryGroup(m_themeGalleryGroup);
    m_themeGallery->setCheckedIndex(m_themeIndex);
    VlRibbon::OfficePopupMenu *popup = VlRibbon::OfficePopupMenu::createPopupMenu(this);
    m_themePopupGallery = new VlRibbon::RibbonGallery;
    m_themePopupGallery->setGalleryGroup(m_themeGalleryGroup);
    m_themePopupGallery->setBaseSize(419, 149);
    m_themePopupGallery->setScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_themePopupGallery->setCheckedIndex(m_themeIndex);
    popup->addWidget(m_themePopupGallery);
    m_themeGallery->setPopupMenu(popup);
    // A theme colours a document's chart; without the chart there is nothing to apply it to.
    m_themeGallery->setEnabled(false);
    group->addWidget(m_themeGallery);
}

void MainWindow::createGroupHelp(VlRibbon::RibbonPage *page)
{
    VlRibbon::RibbonGroup *group = page->addGroup(QIcon(scaledImagePath(iconOf("help", "5_help"))), tr("Help"));
    const char *const icons[] = {"5_tutorial", "5_FAQ", "5_shortcut"};
    const QString captions[] = {tr("Tutorial"), tr("FAQ"), tr("Shortcut Key")};
    const QString tips[] = {tr("Review the online video tutorial."), tr("Frequently Asked Questions."),
                            tr("Shortcut Key Assist.")};
    for (int i = 0; i < 3; ++i) {
        QAction *action = commandAction(captions[i], iconOf("help", icons[i]), tips[i]);
        addLarge(group, action, iconOf("help", icons[i]));
        m_helpActions << action;
    }
}

void MainWindow::createGroupContact(VlRibbon::RibbonPage *page)
{
    VlRibbon::RibbonGroup *group = page->addGroup(QIcon(scaledImagePath(iconOf("help", "5_contact"))), tr("Contact"));
    const char *const icons[] = {"5_home", "5_contact", "5_about"};
    const QString captions[] = {tr("Home Page"), tr("Contact Us"), tr("About")};
    const QString tips[] = {tr("Visit Velmora Project home page to learn more information."),
                            tr("Contact Velmora Project support team to get more help via email."),
                            tr("Display program information, version number and copyright.")};
    for (int i = 0; i < 3; ++i) {
        QAction *action = commandAction(captions[i], iconOf("help", icons[i]), tips[i]);
        addLarge(group, action, iconOf("help", icons[i]));
        m_helpActions << action;
    }
}
