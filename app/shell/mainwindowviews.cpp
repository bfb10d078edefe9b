// The three pages of the document area (the Gantt page, the resource page and the report view),
// the ribbon groups that switch between them and the ten report commands.
#include "mainwindow.h"

#include "imagepath.h"
#include "reportsview.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "vldocument.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSplitter>
#include <QToolButton>

namespace {
const char kKeptEnabled[] = "vlKeptEnabled";

QString iconOf(const char *folder, const char *name)
{
    return QStringLiteral(":/%1/image32/%1/%2.svg").arg(QLatin1String(folder), QLatin1String(name));
}

void addLarge(VlRibbon::RibbonGroup *group, QAction *action, const QString &path)
{
    group->addAction(action, Qt::ToolButtonTextUnderIcon, nullptr, QToolButton::MenuButtonPopup, path);
}

struct ReportCommand
{
    const char *caption;
    const char *icon;
};

// In ReportKind order.
const ReportCommand kReports[ReportsView::ReportKindCount] = {
    {QT_TRANSLATE_NOOP("MainWindow", "Task Visible Columns"), "task_columns"},
    {QT_TRANSLATE_NOOP("MainWindow", "Resources"), "resources"},
    {QT_TRANSLATE_NOOP("MainWindow", "Critical Tasks"), "critical_tasks"},
    {QT_TRANSLATE_NOOP("MainWindow", "Delay Tasks"), "delay_tasks"},
    {QT_TRANSLATE_NOOP("MainWindow", "Behind Tasks"), "behind_tasks"},
    {QT_TRANSLATE_NOOP("MainWindow", "Top Level Cost"), "top_level_cost"},
    {QT_TRANSLATE_NOOP("MainWindow", "Resource Cost"), "resource_cost"},
    {QT_TRANSLATE_NOOP("MainWindow", "Task Work"), "task_work"},
    {QT_TRANSLATE_NOOP("MainWindow", "Resource Work"), "resource_work"},
    {QT_TRANSLATE_NOOP("MainWindow", "Task Allocation"), "task_allocation"}};
} // namespace

void MainWindow::createViewPages()
{
    m_resourceTableView = new ResourceTableView(nullptr, m_resourceSplitter);
    m_resourceStatusView = new ResourceStatusView(nullptr, m_resourceSplitter);
    m_resourceStatusView->setResourceTableView(m_resourceTableView);
    m_resourceSplitter->addWidget(m_resourceTableView);
    m_resourceSplitter->addWidget(m_resourceStatusView);
    m_resourceSplitter->setStretchFactor(0, 1);
    m_resourceSplitter->setStretchFactor(1, 1);
    m_reportsView = new ReportsView(nullptr, m_documentArea);
    m_reportsView->hide();
    m_documentArea->layout()->addWidget(m_reportsView);
}

QAction *MainWindow::viewSwitchAction(const QString &caption, const char *icon, VlRibbon::RibbonGroup *group)
{
    const QString path = iconOf("home", icon);
    QAction *action = commandAction(caption, path);
    action->setCheckable(true);
    addLarge(group, action, path);
    markCommand(action);
    m_viewSwitchActions << action;
    return action;
}

void MainWindow::createHomeShowView(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    m_groupHomeShowView = page->addGroup(QIcon(scaledImagePath(iconOf("home", "gantt_chart"))), tr("Gantt Chart"));
    QAction *gantt = viewSwitchAction(tr("Gantt Chart"), "gantt_chart", m_groupHomeShowView);
    QAction *status = viewSwitchAction(tr("Resource Status"), "resource_status", m_groupHomeShowView);
    gantt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    status->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    // On the window as well, so that the shortcuts work while another tab hides the buttons.
    addAction(gantt);
    addAction(status);
    connect(gantt, &QAction::triggered, this, &MainWindow::showGanttView);
    connect(status, &QAction::triggered, this, &MainWindow::resourceStatus);
}

void MainWindow::createRepShowView(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    m_groupRepShowView = page->addGroup(QIcon(scaledImagePath(iconOf("home", "gantt_chart"))), tr("Gantt Chart"));
    connect(viewSwitchAction(tr("Gantt Chart"), "gantt_chart", m_groupRepShowView), &QAction::triggered, this,
            &MainWindow::showGanttView);
    connect(viewSwitchAction(tr("Resource Status"), "resource_status", m_groupRepShowView), &QAction::triggered,
            this, &MainWindow::resourceStatus);
}

void MainWindow::addReportCommands(VlRibbon::RibbonGroup *group, int firstKind, int lastKind)
{
    // In ReportKind order.
    void (MainWindow::*const handlers[ReportsView::ReportKindCount])() = {
        &MainWindow::taskVisibleCol, &MainWindow::resorucesTable, &MainWindow::criticalTasks,
        &MainWindow::delayTasks, &MainWindow::behindTasks, &MainWindow::toplevelCost, &MainWindow::resourceCost,
        &MainWindow::toplevelWork, &MainWindow::resourceWork, &MainWindow::taskAllocation};
    for (int kind = firstKind; kind <= lastKind; ++kind) {
        const QString path = iconOf("reports", kReports[kind].icon);
        QAction *action = commandAction(tr(kReports[kind].caption), path, ReportsView::reportDescription(kind));
        action->setCheckable(true);
        addLarge(group, action, path);
        connect(action, &QAction::triggered, this, handlers[kind]);
        markCommand(action);
        m_reportActions << action;
    }
}

void MainWindow::createTaskAndResorucesReports(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    VlRibbon::RibbonGroup *group =
        page->addGroup(QIcon(scaledImagePath(iconOf("reports", "task_columns"))), tr("Task Reports"));
    addReportCommands(group, ReportsView::VisibleColumns, ReportsView::ResourceSheet);
}

void MainWindow::createCostReports(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    m_groupCostReports = page->addGroup(QIcon(scaledImagePath(iconOf("reports", "critical_tasks"))), tr("Cost"));
    addReportCommands(m_groupCostReports, ReportsView::CriticalTasks, ReportsView::BehindBaseline);
    m_groupCostReports->addSeparator();
    addReportCommands(m_groupCostReports, ReportsView::TopLevelCost, ReportsView::ResourceCost);
}

void MainWindow::createWorkReports(VlRibbon::RibbonPage *page)
{
    if (!page)
        return;
    m_groupWorkReports = page->addGroup(QIcon(scaledImagePath(iconOf("reports", "task_work"))), tr("Work"));
    addReportCommands(m_groupWorkReports, ReportsView::LeafTaskWork, ReportsView::TaskAllocation);
}

int MainWindow::currentView() const
{
    // The pages' own visibility is the state; isHidden() holds before the window is shown too.
    if (m_reportsView && !m_reportsView->isHidden())
        return 2;
    if (m_resourceSplitter && !m_resourceSplitter->isHidden())
        return 1;
    if (m_taskSplitter && !m_taskSplitter->isHidden())
        return 0;
    return -1;
}

void MainWindow::showView(int view)
{
    // Hidden first, so that the area never holds two pages at once.
    if (view != 0)
        m_taskSplitter->hide();
    if (view != 1)
        m_resourceSplitter->hide();
    if (view != 2 && m_reportsView)
        m_reportsView->hide();
    m_welcomeLabel->hide();
    if (view == 0)
        m_taskSplitter->show();
    else if (view == 1)
        m_resourceSplitter->show();
    else if (view == 2 && m_reportsView)
        m_reportsView->show();
}

void MainWindow::setViewMarks(bool gantt, bool resource)
{
    // Home and Reports each have Gantt Chart then Resource Status.
    for (int i = 0; i < m_viewSwitchActions.size(); ++i)
        m_viewSwitchActions.at(i)->setChecked(i % 2 == 0 ? gantt : resource);
}

void MainWindow::updateReportsBtnChecked(int kind, bool onlyUncheck)
{
    for (QAction *action : qAsConst(m_reportActions))
        action->setChecked(false);
    if (onlyUncheck)
        return;
    if (QAction *action = m_reportActions.value(kind, nullptr))
        action->setChecked(true);
    setViewMarks(false, false);
}

void MainWindow::setChangeViewBtn(bool enable)
{
    // Only the Gantt page takes new tasks and text searches. Each command gets back the state it
    // had before another page took it away, so a command without its code stays disabled.
    for (QAction *action : qAsConst(m_homeActions)) {
        const QString text = action->text();
        if (text != tr("Add Task") && text != tr("Insert Task") && text != tr("Find &&& Replace"))
            continue;
        const QVariant kept = action->property(kKeptEnabled);
        if (!enable) {
            if (!kept.isValid())
                action->setProperty(kKeptEnabled, action->isEnabled());
            action->setEnabled(false);
        } else if (kept.isValid()) {
            action->setEnabled(kept.toBool());
            action->setProperty(kKeptEnabled, QVariant());
        }
    }
}

void MainWindow::disableSelectedCommand()
{
    for (QAction *action : qAsConst(m_homeActions)) {
        if (action->text() == tr("Selected"))
            action->setEnabled(false);
    }
}

void MainWindow::showGanttView()
{
    if (!m_activeDoc) {
        setViewMarks(false, false);
        return;
    }
    if (currentView() == 0) {
        // A click on the checked command unchecked it; the mark goes back.
        setViewMarks(true, false);
        return;
    }
    setMyCursor(Qt::WaitCursor);
    showView(0);
    updateReportsBtnChecked(0, true);
    setViewMarks(true, false);
    disableSelectedCommand();
    setChangeViewBtn(true);
    setMyCursor(Qt::ArrowCursor);
    setViewFocus();
}

void MainWindow::resourceStatus()
{
    if (!m_activeDoc) {
        setViewMarks(false, false);
        return;
    }
    if (currentView() == 1) {
        setViewMarks(false, true);
        return;
    }
    setMyCursor(Qt::WaitCursor);
    showView(1);
    if (!m_resourceSplitterSized) {
        // The views' size hints follow their scenes; the first time, the table and the grid
        // share the area evenly. Later the user's split stays.
        const int width = m_documentArea->width();
        m_resourceSplitter->setSizes({width / 2, width - width / 2});
        m_resourceSplitterSized = true;
    }
    updateResourceSplitter();
    updateReportsBtnChecked(0, true);
    setViewMarks(false, true);
    disableSelectedCommand();
    setChangeViewBtn(false);
    setMyCursor(Qt::ArrowCursor);
}

void MainWindow::showReport(int kind)
{
    QAction *action = m_reportActions.value(kind, nullptr);
    if (!m_reportsView || !action || !m_activeDoc || !m_activeDoc->rowColumnData) {
        // Nothing to show: the marks stay with the page in front.
        checkMarksOfView();
        return;
    }
    showView(2);
    m_reportsView->setDescribeAndNameList(action->toolTip(), ReportsView::reportTitles(kind, m_activeDoc));
    m_reportsView->updateReportsView(kind);
    updateReportsBtnChecked(kind, false);
}

void MainWindow::taskVisibleCol() { showReport(ReportsView::VisibleColumns); }
void MainWindow::resorucesTable() { showReport(ReportsView::ResourceSheet); }
void MainWindow::criticalTasks() { showReport(ReportsView::CriticalTasks); }
void MainWindow::delayTasks() { showReport(ReportsView::DelayedTasks); }
void MainWindow::behindTasks() { showReport(ReportsView::BehindBaseline); }
void MainWindow::toplevelCost() { showReport(ReportsView::TopLevelCost); }
void MainWindow::resourceCost() { showReport(ReportsView::ResourceCost); }
void MainWindow::toplevelWork() { showReport(ReportsView::LeafTaskWork); }
void MainWindow::resourceWork() { showReport(ReportsView::ResourceWork); }
void MainWindow::taskAllocation() { showReport(ReportsView::TaskAllocation); }

void MainWindow::checkMarksOfView()
{
    const int view = currentView();
    const int kind = m_reportsView ? m_reportsView->reportKind() : -1;
    if (view == 2 && kind >= 0) {
        updateReportsBtnChecked(kind, false);
        return;
    }
    updateReportsBtnChecked(0, true);
    setViewMarks(view == 0, view == 1);
}

void MainWindow::updateResourceSplitter()
{
    if (!m_activeDoc || !m_resourceTableView || m_resourceSplitter->isHidden())
        return;
    // The grid follows the table's rebuild with its own.
    m_resourceTableView->updateResourceTableView();
}

void MainWindow::showViewsOfDocument()
{
    for (QAction *action : m_viewSwitchActions + m_reportActions)
        action->setEnabled(m_activeDoc != nullptr);
    m_resourceTableView->setDocument(m_activeDoc);
    m_resourceStatusView->setDocument(m_activeDoc);
    m_reportsView->setDocument(m_activeDoc);
    if (!m_activeDoc) {
        showView(-1);
        m_welcomeLabel->show();
        return;
    }
    // The page whose mark is checked: a newly opened document gets the Gantt mark first.
    int report = -1;
    for (int kind = 0; kind < m_reportActions.size(); ++kind) {
        if (m_reportActions.at(kind)->isChecked())
            report = kind;
    }
    if (report >= 0) {
        showReport(report);
    } else if (m_viewSwitchActions.value(1) && m_viewSwitchActions.at(1)->isChecked()) {
        showView(1);
        updateResourceSplitter();
    } else {
        showView(0);
        setViewMarks(true, false);
    }
}
