#ifndef RIBBONWINDOW_H
#define RIBBONWINDOW_H

#include "officestyle.h"
#include "ribbonmainwindow.h"

#include <QEvent>

class QActionGroup;
class QMenu;

namespace VlRibbon {
class RibbonStyle;
}

// Carries a theme to the window through the event loop, once construction has finished.
class SetupStyleEvent : public QEvent
{
public:
    explicit SetupStyleEvent(int theme)
        : QEvent(QEvent::Type(eventNumber()))
        , m_theme(theme)
    {
    }
    int theme() const { return m_theme; }
    static int eventNumber();

private:
    int m_theme;
    static int s_eventNumber;
};

// The ribbon frame every ribbon window of the program has: the Options menu (theme, animation,
// ribbon font, DPI awareness), the minimise command and the quick-access customise menu.
class RibbonWindow : public VlRibbon::RibbonMainWindow
{
    Q_OBJECT
public:
    explicit RibbonWindow(QWidget *parent = nullptr);
    ~RibbonWindow() override;

    // The current theme of the ribbon style, -1 without one.
    int theme() const;
    void setButtonStyleTheme(int theme);
    void setOptions(int theme);
    void updateActionsTheme();

    // The font entry the screen rule picks: "Normal" below 1500 logical pixels, else "System Default".
    static bool smallScreen(const QSize &size, double pixelRatio);

    QMenu *optionsMenu() const { return m_optionsMenu; }
    QActionGroup *themeGroup() const { return m_themeGroup; }
    QAction *minimizeAction() const { return m_minimizeAction; }
    QAction *minimizeMenuAction() const { return m_minimizeMenuAction; }
    QAction *animationAction() const { return m_animationAction; }
    QAction *dpiAction() const { return m_dpiAction; }
    QList<QAction *> fontActions() const;
    int defaultFontSize() const { return m_defaultFontSize; }

signals:
    void themeChanged(int theme);

public slots:
    virtual void options(QAction *act);
    virtual void ribbonFontChanged(QAction *act);
    virtual void userSignIn() {}
    virtual void displayUserInfo() {}
    virtual void changeUserPassword() {}
    virtual void switchUserAccount() {}
    virtual void userSignOut() {}
    virtual void userShareManage() {}
    virtual void userShareDocument() {}

    void includingAnimation(bool on);
    void maximizeToggle();
    void minimizationChanged(bool minimized);
    void optionsFont(QAction *act);
    void setDPIToggled(bool on);
    void showQuickAccessCustomizeMenu(QMenu *menu);
    void switchQuickAccessBarPosition();

protected:
    bool event(QEvent *event) override;

private:
    void createOptions();
    void createThemeEntries();
    void createFontMenu();
    void applyScreenFont();

    VlRibbon::RibbonStyle *m_ribbonStyle = nullptr;
    QMenu *m_optionsMenu = nullptr;
    QActionGroup *m_themeGroup = nullptr;
    QAction *m_minimizeAction = nullptr;
    QAction *m_minimizeMenuAction = nullptr;
    QAction *m_animationAction = nullptr;
    QAction *m_dpiAction = nullptr;
    QAction *m_fontDefaultAction = nullptr;
    QAction *m_fontNormalAction = nullptr;
    QAction *m_fontLargeAction = nullptr;
    QAction *m_fontExtraLargeAction = nullptr;
    QAction *m_quickAccessBelowAction = nullptr;
    QAction *m_quickAccessAboveAction = nullptr;
    int m_defaultFontSize = 8;
};

#endif
