#ifndef VLRIBBON_RIBBONBAR_H
#define VLRIBBON_RIBBONBAR_H

#include "vlribbon_export.h"

#include <QIcon>
#include <QWidget>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QMenu;
class QStackedWidget;
class QVBoxLayout;

namespace VlRibbon {

class RibbonButton;
class RibbonPage;
class RibbonQuickAccessBar;
class RibbonSystemButton;
class RibbonTab;

// The ribbon: quick-access row, tab row (File button, tabs, commands at the right) and the page area.
class VLRIBBON_EXPORT RibbonBar : public QWidget
{
    Q_OBJECT
public:
    enum QuickAccessBarPosition { QuickAccessAbove = 0, QuickAccessBelow = 1 };

    explicit RibbonBar(QWidget *parent = nullptr);

    RibbonPage *addPage(const QString &title);
    int getPageCount() const;
    RibbonPage *getPage(int index) const;
    int currentPageIndex() const;
    void setCurrentPage(int index);
    RibbonTab *tabFor(int index) const;

    // The File button; the returned action is its default action.
    QAction *addSystemButton(const QString &text);
    QAction *addSystemButton(const QIcon &icon, const QString &text);
    RibbonSystemButton *getSystemButton() const { return m_systemButton; }

    // Commands at the right end of the tab row.
    using QWidget::addAction;
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr);
    // A drop-down menu at the right end of the tab row; showText false shows the icon alone.
    QMenu *addMenu(const QIcon &icon, const QString &text, bool showText = false, const QString &iconPath = QString());

    RibbonQuickAccessBar *getQuickAccessBar() const { return m_quickAccessBar; }
    void showQuickAccess(bool show);
    bool isQuickAccessVisible() const { return m_quickAccessShown; }
    // 0 above the tabs, 1 below the ribbon; any other value counts as 0.
    void setQuickAccessBarPosition(int position);
    int quickAccessBarPosition() const { return m_quickAccessPosition; }

    void setMinimized(bool minimized);
    bool isMinimized() const { return m_minimized; }

    // The title row shows the window title beside the quick-access bar.
    void setTitleBarVisible(bool visible);
    bool isTitleBarVisible() const { return m_titleBarVisible; }
    // The window keeps the desktop's frame; the switch is remembered only.
    void setFrameThemeEnabled(bool enabled) { m_frameTheme = enabled; }
    bool isFrameThemeEnabled() const { return m_frameTheme; }

    // Widgets of the bar's rows, for hosts and tests.
    QWidget *tabRow() const { return m_tabRow; }
    QStackedWidget *pageArea() const { return m_pages; }

signals:
    void minimizationChanged(bool minimized);
    void currentPageChanged(int index);
    // The ribbon took a mouse press; hosts give the keyboard back to their views.
    void ribbonFocus();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    RibbonButton *addCornerButton(QAction *action, Qt::ToolButtonStyle style);
    void placeQuickAccessBar();
    void updateTopRow();
    void updateTabs();

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_topRow = nullptr;
    QHBoxLayout *m_topLayout = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_tabRow = nullptr;
    QHBoxLayout *m_tabLayout = nullptr;
    int m_tabsEnd = 0;              // index in m_tabLayout after the last tab
    QStackedWidget *m_pages = nullptr;
    QWidget *m_bottomRow = nullptr;
    QHBoxLayout *m_bottomLayout = nullptr;
    QButtonGroup *m_tabGroup = nullptr;
    QList<RibbonTab *> m_tabs;
    RibbonSystemButton *m_systemButton = nullptr;
    RibbonQuickAccessBar *m_quickAccessBar = nullptr;
    int m_quickAccessPosition = QuickAccessAbove;
    bool m_quickAccessShown = true;
    bool m_minimized = false;
    bool m_titleBarVisible = true;
    bool m_frameTheme = false;
};

} // namespace VlRibbon

#endif
