// The three pages of the document area (the Gantt page, the resource page and the report view),
// the check marks of the commands that switch between them and the ten reports.
#include "mainwindow.h"

#include "reportsview.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "vldocument.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QSplitter>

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
    // Which commands serve the page in front is part of their rules.
    updateCommandStates();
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
    updateUIBtnStatus(UiSelection);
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
    updateUIBtnStatus(UiSelection);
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
