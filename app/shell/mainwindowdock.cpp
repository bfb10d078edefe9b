/*
 * Builds the right-hand panel and runs its sliding. The title bar's signal reaches closeDockWidget
 * and the page buttons reach clickedButton; both start a width animation whose values pass through
 * dockWidthValueChanged and whose end is settled by changeThemeDockWidth. m_dockIdle is false
 * while values arrive, which makes both entry points ignore requests, and m_dockCollapsed tells
 * the end handler which state to fix. A page's index ties together its title, button, stack
 * position and the switch in updateDockingPages.
 */
#include "mainwindow.h"

#include "docktitlebar.h"
#include "dockwidget.h"
#include "ganttgraphicsview.h"
#include "gtreeview.h"
#include "imagepath.h"
#include "line.h"
#include "linkpage.h"
#include "projectpage.h"
#include "scrollarea.h"
#include "taskpage.h"
#include "unitutil.h"
#include "vldocument.h"

#include <QButtonGroup>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The side panel at the right: page buttons, the page stack and a pin that slides the panel
// shut to its button column and open again.

namespace {
constexpr int kOpenWidth = 348;
constexpr int kMaxWidth = 880;
constexpr int kShutWidth = 30;
constexpr int kSlideMs = 500;

// Cuts off the fraction: at a scale factor of 1.5, px(15) gives 22, not 22.5. The end of a slide
// is recognised by comparing a width with px(kShutWidth), so animation end values and the tests on
// them must both come from here.
int px(double size)
{
    return int(size * UnitUtil::dpiScale96());
}
} // namespace

// The order matters: the title bar exists before createDockButtons writes its title, the stack
// before createWidgetGroup fills it, and the titles before first() reads them.
void MainWindow::createDockWidget()
{
    m_dockWidget = new DockWidget(this);
    m_dockWidget->setMouseTracking(true);
    m_dockWidget->setBaseSize(150, 300);
    m_dockWidget->resize(150, 300);
    m_dockWidget->setMinimumWidth(px(kOpenWidth));
    m_dockWidget->setMaximumWidth(px(kMaxWidth));
    m_dockTitleBar = new DockTitleBar(m_dockWidget);
    // Setting the minimum width has already forced the panel wider than the 150 it was resized to,
    // so at a scale factor of 1 this stores 348.
    m_dockTitleBar->m_width = m_dockWidget->width();
    m_dockWidget->setTitleBarWidget(m_dockTitleBar);
    connect(m_dockTitleBar, &DockTitleBar::showDockWd, this, &MainWindow::closeDockWidget);
    m_dockMinWidthAnimation = new QPropertyAnimation(m_dockWidget, "minimumWidth", this);
    m_dockMaxWidthAnimation = new QPropertyAnimation(m_dockWidget, "maximumWidth", this);
    // Both animations share the two handlers; dockWidthValueChanged tells them apart by the
    // sender.
    for (QPropertyAnimation *animation : {m_dockMinWidthAnimation, m_dockMaxWidthAnimation}) {
        connect(animation, &QPropertyAnimation::valueChanged, this, &MainWindow::dockWidthValueChanged);
        connect(animation, &QPropertyAnimation::finished, this, &MainWindow::changeThemeDockWidth);
    }
    auto *content = new QWidget(m_dockWidget);
    m_dockPageStack = new QStackedWidget(content);
    // Replaces the default features, so the panel can be closed but neither moved nor floated.
    m_dockWidget->setFeatures(QDockWidget::DockWidgetClosable);
    auto *buttons = createDockButtons(content);
    createWidgetGroup();
    m_dockWidget->setWindowTitle(m_dockPageTitles.first());
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, px(14), 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buttons);
    layout->addWidget(m_dockPageStack);
    m_dockWidget->setWidget(content);
    addDockWidget(Qt::RightDockWidgetArea, m_dockWidget);
}

// Pages are added in the order task, project, link. That order gives the indices 0, 1 and 2 used
// by the buttons and by updateDockingPages, so a new page has to be added in all of these places.
void MainWindow::createWidgetGroup()
{
    m_taskPage = new TaskPage(m_treeView, m_ganttView);
    m_projectPage = new ProjectPage(this);
    m_linkPage = new LinkPage(this);
    for (QWidget *page : std::initializer_list<QWidget *>{m_taskPage, m_projectPage, m_linkPage}) {
        auto *area = new ScrollArea(m_dockPageStack);
        // The page takes the panel's width and scrolls when it needs more room; the panel's
        // width is its own, not the page's wish.
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The scroll area takes ownership of the page, which is why TaskPage can be created
        // without a parent.
        area->setWidget(page);
        connect(area, &ScrollArea::areaFocus, this, &MainWindow::setViewFocus);
        m_dockPageStack->addWidget(area);
    }
    connect(m_taskPage, &TaskPage::resourceSheetRequested, this, &MainWindow::showResourceDialog);
    connect(m_projectPage, &ProjectPage::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_projectPage, &ProjectPage::chartRefitRequested, this, &MainWindow::refitChartWidth);
    connect(m_projectPage, &ProjectPage::projectNameChanged, this, [this] {
        setActSaveEnable(true);
        updateWindowTitle();
    });
    connect(m_linkPage, &LinkPage::viewPortUpdateRequested, this, &MainWindow::updateViewPort);
    connect(m_linkPage, &LinkPage::chartRefitRequested, this, &MainWindow::refitChartWidth);
}

void MainWindow::refitChartWidth()
{
    if (m_ganttView)
        m_ganttView->updateTooSmallTotalWidth(getTaskCollection());
}

// All three pages get the document, but only the visible one is refreshed. A hidden page catches
// up when clickedButton switches to it and calls this again.
void MainWindow::updateDockingPages()
{
    if (!m_dockPageStack)
        return;
    // The pages act on the active document only; none of them keeps an old one.
    if (m_taskPage)
        m_taskPage->setDocument(m_activeDoc);
    if (m_projectPage)
        m_projectPage->setDocument(m_activeDoc);
    if (m_linkPage)
        m_linkPage->setDocument(m_activeDoc);
    switch (m_dockPageStack->currentIndex()) {
    case 0:
        if (m_taskPage)
            m_taskPage->updateTaskInfoPage();
        break;
    case 1:
        // Only the project page is emptied when no document is active; the task and link pages get
        // their usual update call with a null document set.
        if (m_projectPage && m_activeDoc)
            m_projectPage->updateProjectPage();
        else if (m_projectPage)
            m_projectPage->clearProjectPage();
        break;
    case 2:
        if (m_linkPage)
            m_linkPage->updateLinkPage();
        break;
    default:
        break;
    }
}

// Fills m_dockPageTitles and m_dockButtons, which clickedButton later indexes by page. Buttons are
// appended, so this is meant to run once per window.
QFrame *MainWindow::createDockButtons(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(px(15));
    m_dockPageTitles = {tr("Task"), tr("Project"), tr("Link")};
    // Indexed by the loop over the titles, so it needs at least as many entries as
    // m_dockPageTitles.
    const char *const pictures[] = {"1_task.svg", "1_project.svg", "1_link.svg"};
    m_dockTitleBar->m_title = m_dockPageTitles.first();
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < m_dockPageTitles.size(); ++i) {
        auto *button = new QToolButton(frame);
        button->setToolTip(m_dockPageTitles.at(i));
        // As wide as kShutWidth, so the button column alone fills the panel when it is shut.
        button->setFixedSize(px(30), px(30));
        button->setIconSize(QSize(px(26), px(26)));
        // An SVG icon lists no sizes: whether the picture is there is asked of the file.
        const QString picture = scaledImagePath(QStringLiteral(":/dock/image32/dock/") + QLatin1String(pictures[i]));
        if (QFile::exists(picture))
            button->setIcon(QIcon(picture));
        else
            button->setText(m_dockPageTitles.at(i).left(1));
        button->setAutoRaise(true);
        button->setCheckable(true);
        group->addButton(button);
        column->addWidget(button);
        // The index is captured by value. clicked() is not emitted by setChecked(), so
        // clickedButton can set the check marks without calling itself.
        connect(button, &QToolButton::clicked, this, [this, i] { clickedButton(i); });
        m_dockButtons << button;
    }
    m_dockButtons.first()->setChecked(true);
    column->addStretch();
    m_dockButtonLine = new Line(frame);
    m_dockButtonLine->m_lineStyle = Line::VerticalSolid;
    m_dockButtonLine->m_color = QColor(235, 235, 235);
    m_dockButtonLine->setMinimumSize(1, 250);
    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(column);
    layout->addWidget(m_dockButtonLine);
    return frame;
}

// Switches the page and makes sure the panel is open. Requests are dropped during a slide and for
// an index outside the stack; with three pages only 0 to 2 pass, and the -1 of an empty stack does
// not.
void MainWindow::clickedButton(int page)
{
    if (!m_ganttView || !m_dockIdle || page < 0 || page >= m_dockPageStack->count())
        return;
    m_dockPageStack->setCurrentIndex(page);
    if (m_dockWidget->width() <= px(kOpenWidth)) {
        if (m_dockCollapsed) {
            // Opening animates the maximum; dockWidthValueChanged pulls the minimum after it.
            // Going from 30 to 348 this way lets the panel grow step by step instead of jumping.
            m_dockMaxWidthAnimation->setDuration(kSlideMs);
            m_dockMaxWidthAnimation->setStartValue(px(kShutWidth));
            m_dockMaxWidthAnimation->setEndValue(px(kOpenWidth));
            m_dockMaxWidthAnimation->setEasingCurve(QEasingCurve::OutCubic);
            m_dockMaxWidthAnimation->start();
            // Has to be cleared before the slide ends, because changeThemeDockWidth reads it to
            // choose between the open and the shut bounds.
            m_dockCollapsed = false;
            m_dockButtonLine->show();
        } else {
            // Snaps a narrower panel to the open width.
            m_dockMinWidthAnimation->setDuration(1);
            m_dockMinWidthAnimation->setStartValue(m_dockWidget->width());
            m_dockMinWidthAnimation->setEndValue(px(kOpenWidth));
            m_dockMinWidthAnimation->setEasingCurve(QEasingCurve::OutCubic);
            m_dockMinWidthAnimation->start();
        }
    } else {
        // A panel wider than the open width keeps its size; only the lower limit is renewed.
        m_dockWidget->setMinimumWidth(px(kOpenWidth));
    }
    // closeDockWidget also comes here, without a button having been clicked. The exclusive group
    // refuses to uncheck its checked button, but checking the page's own button releases the
    // former one.
    for (int i = 0; i < m_dockButtons.size(); ++i)
        m_dockButtons.at(i)->setChecked(i == page);
    m_dockWidget->setWindowTitle(m_dockPageTitles.at(page));
    m_dockTitleBar->m_title = m_dockPageTitles.at(page);
    m_dockTitleBar->m_collapsed = false;
    m_dockTitleBar->update();
    updateDockingPages();
}

// With open set, reuses clickedButton for the current page, which also brings back the title
// cleared on shutting. Otherwise the minimum is animated down and the maximum follows it in
// dockWidthValueChanged.
void MainWindow::closeDockWidget(bool open)
{
    if (!m_dockIdle)
        return;
    if (open) {
        m_dockWidget->show();
        m_dockTitleBar->m_collapsed = false;
        clickedButton(m_dockPageStack->currentIndex());
        return;
    }
    m_dockMinWidthAnimation->setDuration(kSlideMs);
    m_dockMinWidthAnimation->setStartValue(px(kOpenWidth));
    m_dockMinWidthAnimation->setEndValue(px(kShutWidth));
    m_dockMinWidthAnimation->setEasingCurve(QEasingCurve::OutCubic);
    m_dockMinWidthAnimation->start();
    m_dockCollapsed = true;
    m_dockButtonLine->hide();
    m_dockTitleBar->m_title.clear();
    m_dockTitleBar->m_collapsed = true;
    m_dockTitleBar->update();
}

// When this runs, the animation has already written its own bound. Setting the other bound to the
// same value pins the panel to exactly that width.
void MainWindow::dockWidthValueChanged(const QVariant &value)
{
    // sender() is null on a direct call, which is then ignored.
    auto *animation = qobject_cast<QPropertyAnimation *>(sender());
    if (!animation)
        return;
    m_dockIdle = false;
    // Counts the values of one slide: when shutting, the maximum follows from the third value on;
    // when opening, the minimum follows and the pages appear from the fourth. changeThemeDockWidth
    // sets it back to 0.
    ++m_dockAnimationSteps;
    const int width = value.toInt();
    if (animation == m_dockMinWidthAnimation) {
        // Both bounds have to move for the width to shrink.
        if (m_dockAnimationSteps >= 3)
            m_dockWidget->setMaximumWidth(width);
        // The last value of a shutting slide: the pages go and the tree scene is not refitted.
        if (m_dockCollapsed && width == px(kShutWidth)) {
            m_dockPageStack->hide();
            return;
        }
    } else if (m_dockAnimationSteps >= 4) {
        m_dockPageStack->show();
        m_dockWidget->setMinimumWidth(width);
    }
    refitTreeScene();
}

void MainWindow::refitTreeScene()
{
    if (!m_treeView || !m_treeView->document())
        return;
    m_treeView->updateSceneWidth();
}

// Runs when either animation finishes and sets the final bounds, whatever the steps left behind.
// Shut, both are equal and the panel cannot be dragged; open, it can be dragged between 348 and
// 880, scaled.
void MainWindow::changeThemeDockWidth()
{
    m_dockAnimationSteps = 0;
    if (m_dockCollapsed) {
        m_dockWidget->setMinimumWidth(px(kShutWidth));
        m_dockWidget->setMaximumWidth(px(kShutWidth));
        m_dockPageStack->hide();
    } else {
        m_dockWidget->setMinimumWidth(px(kOpenWidth));
        m_dockWidget->setMaximumWidth(px(kMaxWidth));
        m_dockPageStack->show();
    }
    // Accepts clicks again only once the bounds are final.
    m_dockIdle = true;
    updateViewPort(true);
}
