/*
 * Stacks a title row, a tab row, the page area and a bottom row into one ribbon. A page's index in
 * m_pages, its place in m_tabs and its button id in m_tabGroup are the same number, so a tab click
 * leads straight to setCurrentPage. The quick access bar moves between the top and bottom rows,
 * and each row is hidden when it has nothing to show. Minimizing hides the page area and leaves
 * the tabs. An application-wide event filter reports mouse presses inside the ribbon and follows
 * the window title.
 */
#include "ribbonbar.h"

#include "ribbonbutton.h"
#include "ribbonpage.h"
#include "ribbonpalette.h"
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbontab.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace VlRibbon {

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_topRow = new QWidget(this);
    m_topLayout = new QHBoxLayout(m_topRow);
    m_topLayout->setContentsMargins(0, 1, 0, 1);
    m_topLayout->setSpacing(0);
    m_title = new QLabel(m_topRow);
    m_title->setAlignment(Qt::AlignCenter);
    m_topLayout->addStretch(1);
    m_topLayout->addWidget(m_title);
    m_topLayout->addStretch(1);

    m_tabRow = new QWidget(this);
    m_tabLayout = new QHBoxLayout(m_tabRow);
    m_tabLayout->setContentsMargins(0, 0, 4, 0);
    m_tabLayout->setSpacing(0);
    m_tabLayout->addSpacing(4);
    // Layout index at which the next tab goes in. It starts at 1, after the spacing; the stretch
    // behind it pushes corner buttons to the right edge.
    m_tabsEnd = m_tabLayout->count();
    m_tabLayout->addStretch(1);

    m_pages = new QStackedWidget(this);
    m_bottomRow = new QWidget(this);
    m_bottomLayout = new QHBoxLayout(m_bottomRow);
    m_bottomLayout->setContentsMargins(0, 1, 0, 1);
    m_bottomLayout->addStretch(1);

    m_layout->addWidget(m_topRow);
    m_layout->addWidget(m_tabRow);
    m_layout->addWidget(m_pages);
    m_layout->addSpacing(1); // the page area's bottom line
    m_layout->addWidget(m_bottomRow);

    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    connect(m_tabGroup, &QButtonGroup::idClicked, this, &RibbonBar::setCurrentPage);

    m_quickAccessBar = new RibbonQuickAccessBar(this);
    // Needs both rows and the title label in place, as it also refreshes the top row.
    placeQuickAccessBar();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A press on a tab or button is delivered to that child and not to the bar, so the filter sits
    // on the application to see them all.
    qApp->installEventFilter(this);
}

RibbonPage *RibbonBar::addPage(const QString &title)
{
    auto *page = new RibbonPage(title, m_pages);
    m_pages->addWidget(page);
    auto *tab = new RibbonTab(title, m_tabRow);
    // Taken before the append, so it equals the index the page just got in the stack.
    const int index = m_tabs.size();
    m_tabs.append(tab);
    m_tabGroup->addButton(tab, index);
    m_tabLayout->insertWidget(m_tabsEnd++, tab);
    connect(page, &RibbonPage::titleChanged, tab, &QAbstractButton::setText);
    connect(tab, &RibbonTab::doubleClicked, this, [this] { setMinimized(!m_minimized); });
    // The stack makes its first widget current by itself, so this call just checks the tab and
    // emits no currentPageChanged.
    if (index == 0)
        setCurrentPage(0);
    updateTabs();
    return page;
}

int RibbonBar::getPageCount() const
{
    return m_pages->count();
}

RibbonPage *RibbonBar::getPage(int index) const
{
    return qobject_cast<RibbonPage *>(m_pages->widget(index));
}

RibbonTab *RibbonBar::tabFor(int index) const
{
    return m_tabs.value(index);
}

int RibbonBar::currentPageIndex() const
{
    return m_pages->currentIndex();
}

void RibbonBar::setCurrentPage(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    // Checked ahead of the early return, because the stack can already be on this page while its
    // tab is still unchecked, as with the first page.
    m_tabs.at(index)->setChecked(true);
    if (index == m_pages->currentIndex())
        return;
    m_pages->setCurrentIndex(index);
    emit currentPageChanged(index);
}

void RibbonBar::updateTabs()
{
    for (RibbonTab *tab : qAsConst(m_tabs)) {
        tab->setProperty("vlPageShown", !m_minimized);
        // Changing a dynamic property does not repaint a widget by itself.
        tab->update();
    }
}

QAction *RibbonBar::addSystemButton(const QString &text)
{
    return addSystemButton(QIcon(), text);
}

QAction *RibbonBar::addSystemButton(const QIcon &icon, const QString &text)
{
    if (!m_systemButton) {
        m_systemButton = new RibbonSystemButton(m_tabRow);
        m_tabLayout->insertWidget(0, m_systemButton);
        // The button at index 0 shifts the tabs by one. With two tabs m_tabsEnd goes from 3 to 4;
        // without this the next tab would land before the last one.
        ++m_tabsEnd;
        m_systemButton->setDefaultAction(new QAction(icon, text, m_systemButton));
    } else {
        // Later calls change the existing action, so connections made to it keep working.
        m_systemButton->defaultAction()->setIcon(icon);
        m_systemButton->defaultAction()->setText(text);
    }
    return m_systemButton->defaultAction();
}

RibbonButton *RibbonBar::addCornerButton(QAction *action, Qt::ToolButtonStyle style)
{
    auto *button = new RibbonButton(m_tabRow);
    button->setToolButtonStyle(style);
    button->setDefaultAction(action);
    // Appended behind the stretch, so corner buttons line up at the right in the order they are
    // added.
    m_tabLayout->addWidget(button, 0, Qt::AlignVCenter);
    return button;
}

QAction *RibbonBar::addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu)
{
    auto *action = new QAction(icon, text, this);
    if (menu)
        action->setMenu(menu);
    RibbonButton *button = addCornerButton(action, style);
    // InstantPopup opens the menu on a plain click, without triggering the action.
    if (menu)
        button->setPopupMode(QToolButton::InstantPopup);
    return action;
}

QMenu *RibbonBar::addMenu(const QIcon &icon, const QString &text, bool showText, const QString &iconPath)
{
    auto *menu = new QMenu(text, this);
    menu->setIcon(icon);
    RibbonButton *button = addCornerButton(menu->menuAction(),
                                           showText ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setIconPath(iconPath);
    return menu;
}

void RibbonBar::showQuickAccess(bool show)
{
    m_quickAccessShown = show;
    placeQuickAccessBar();
}

void RibbonBar::setQuickAccessBarPosition(int position)
{
    // Values other than QuickAccessBelow count as above.
    m_quickAccessPosition = position == QuickAccessBelow ? QuickAccessBelow : QuickAccessAbove;
    placeQuickAccessBar();
}

void RibbonBar::placeQuickAccessBar()
{
    if (m_quickAccessPosition == QuickAccessBelow) {
        m_topLayout->removeWidget(m_quickAccessBar);
        m_quickAccessBar->setParent(m_bottomRow);
        m_bottomLayout->insertWidget(0, m_quickAccessBar);
    } else {
        m_bottomLayout->removeWidget(m_quickAccessBar);
        m_quickAccessBar->setParent(m_topRow);
        m_topLayout->insertWidget(0, m_quickAccessBar);
    }
    // Changing the parent hides a widget, so the visibility is set again after the move.
    m_quickAccessBar->setVisible(m_quickAccessShown);
    m_bottomRow->setVisible(m_quickAccessShown && m_quickAccessPosition == QuickAccessBelow);
    updateTopRow();
}

void RibbonBar::setTitleBarVisible(bool visible)
{
    m_titleBarVisible = visible;
    updateTopRow();
}

void RibbonBar::updateTopRow()
{
    m_title->setVisible(m_titleBarVisible);
    m_title->setText(window() ? window()->windowTitle() : QString());
    // The top row stays if either the bar or the title needs it; with the bar below and the title
    // off, it collapses.
    const bool barAbove = m_quickAccessShown && m_quickAccessPosition == QuickAccessAbove;
    m_topRow->setVisible(barAbove || m_titleBarVisible);
}

void RibbonBar::setMinimized(bool minimized)
{
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    m_pages->setVisible(!minimized);
    updateTabs();
    // The vertical size policy is fixed, so the bar's height follows its size hint, which shrinks
    // without the pages; the surrounding layout has to ask for it again.
    updateGeometry();
    emit minimizationChanged(minimized);
}

bool RibbonBar::event(QEvent *event)
{
    // A new parent can mean another window, and title changes made before that were not seen by
    // the filter.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        updateTopRow();
    return QWidget::event(event);
}

bool RibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        // isAncestorOf stops at window borders, so a press in an opened menu does not count even
        // though the bar is its parent. The press is reported and still passed on.
        if (w == this || isAncestorOf(w))
            emit ribbonFocus();
    } else if (event->type() == QEvent::WindowTitleChange && watched == window()) {
        m_title->setText(window()->windowTitle());
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.fillRect(rect(), pal.barBackground);
    if (m_pages->isVisible()) {
        // One pixel taller than the pages, to take in the spacing below them. Pages ending at y =
        // 139 give an area ending at 140, where the border line is drawn.
        const QRect area = m_pages->geometry().adjusted(0, 0, 0, 1);
        p.fillRect(area, pal.pageBackground);
        p.setPen(pal.border);
        p.drawLine(area.left(), area.bottom(), area.right(), area.bottom());
    }
    // The line the tabs stand on; the open tab paints over its own stretch of it.
    p.setPen(pal.border);
    const int y = m_tabRow->geometry().bottom();
    p.drawLine(0, y, width(), y);
    // Setting a palette makes the label repaint, so doing it at each paint would cause needless
    // updates; it happens only after a colour change.
    if (m_title->palette().color(QPalette::WindowText) != pal.mutedText) {
        QPalette titlePalette = m_title->palette();
        titlePalette.setColor(QPalette::WindowText, pal.mutedText);
        m_title->setPalette(titlePalette);
    }
}

} // namespace VlRibbon
