/*
 * Builds the Options menu and the minimise and quick-access actions once, in the constructor, and
 * reacts to them through slots. A theme choice travels from an entry's object name through
 * options() and setOptions() to the application's style, and the check marks are then read back
 * from that style. Font choices are also told apart by object name and end at the ribbon bar. The
 * minimised state lives in the bar, whose signal updates both minimise actions. Construction order
 * matters: the style is looked up before the menus, and the font entries exist before the screen
 * rule picks one.
 */
#include "ribbonwindow.h"

#include "imagepath.h"
#include "ribbonbar.h"
#include "ribbonquickaccessbar.h"
#include "ribbonstyle.h"
#include "ribbonsystembutton.h"
#include "ribbontooltip.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QScreen>

int SetupStyleEvent::s_eventNumber = -1;

// Registers the event type on first use and keeps it, because the event's constructor and
// RibbonWindow::event() must agree on the number.
int SetupStyleEvent::eventNumber()
{
    if (s_eventNumber < 0)
        s_eventNumber = QEvent::registerEventType();
    return s_eventNumber;
}

namespace {
QIcon skinIcon(const char *name)
{
    return QIcon(scaledImagePath(QStringLiteral(":/skin/image32/") + QLatin1String(name)));
}
} // namespace

RibbonWindow::RibbonWindow(QWidget *parent)
    : VlRibbon::RibbonMainWindow(parent)
{
    // The cast gives null when the application runs another style. theme() then returns -1 and the
    // theme setters do nothing to the style.
    m_ribbonStyle = qobject_cast<VlRibbon::RibbonStyle *>(QApplication::style());
    VlRibbon::RibbonToolTip::setWrapMode(VlRibbon::RibbonToolTip::NoWrap);

    VlRibbon::RibbonBar *bar = ribbonBar();
    m_minimizeAction = bar->addAction(skinIcon("ribbonMinimize.svg"), tr("Minimize the Ribbon"), Qt::ToolButtonIconOnly);
    m_minimizeAction->setStatusTip(tr("Show only the tab names on the Ribbon"));
    m_minimizeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    m_minimizeAction->setShortcutContext(Qt::WindowShortcut);
    // Attaching the action to the window as well ties the Ctrl+F1 shortcut to the window itself,
    // not just to the bar.
    addAction(m_minimizeAction);
    connect(m_minimizeAction, &QAction::triggered, this, &RibbonWindow::maximizeToggle);
    // The actions follow the bar's own signal, not the click, so they show the state the bar
    // really has.
    connect(bar, &VlRibbon::RibbonBar::minimizationChanged, this, &RibbonWindow::minimizationChanged);

    m_minimizeMenuAction = new QAction(tr("Minimize the Ribbon"), this);
    m_minimizeMenuAction->setCheckable(true);
    connect(m_minimizeMenuAction, &QAction::triggered, this, &RibbonWindow::maximizeToggle);

    connect(bar->getQuickAccessBar(), &VlRibbon::RibbonQuickAccessBar::showCustomizeMenu, this,
            &RibbonWindow::showQuickAccessCustomizeMenu);

    createOptions();
    // Must be set before applyScreenFont(), which can end in optionsFont() reading it.
    m_defaultFontSize = 10;
    applyScreenFont();
    // A posted event is delivered from the event loop, after the constructors of derived classes
    // have run too. It carries the theme as it is now. Qt owns and deletes the event.
    QCoreApplication::postEvent(this, new SetupStyleEvent(theme()));
}

RibbonWindow::~RibbonWindow() = default;

// Uses the longer side, so a rotated screen gives the same answer. 2880x1800 at ratio 2 counts as
// 1440 and is small; 1920x1080 at ratio 1 is not. A ratio of zero or less is taken as 1, which
// avoids dividing by zero.
bool RibbonWindow::smallScreen(const QSize &size, double pixelRatio)
{
    const double ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    return qMax(size.width(), size.height()) / ratio < 1500;
}

// Runs the picked entry through optionsFont() as if the user had chosen it: a 1366-wide screen at
// ratio 1 gets "Normal", 9 points. Without a primary screen the font stays unchanged.
void RibbonWindow::applyScreenFont()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    optionsFont(smallScreen(screen->size(), screen->devicePixelRatio()) ? m_fontNormalAction : m_fontDefaultAction);
}

void RibbonWindow::createOptions()
{
    m_optionsMenu = ribbonBar()->addMenu(skinIcon("option.svg"), tr("Options"), false,
                                         QStringLiteral(":/skin/image32/option.svg"));
    createThemeEntries();
    m_optionsMenu->addSeparator();
    m_animationAction = m_optionsMenu->addAction(tr("Animation"));
    m_animationAction->setCheckable(true);
    m_animationAction->setChecked(true);
    connect(m_animationAction, &QAction::triggered, this, &RibbonWindow::includingAnimation);
    m_optionsMenu->addSeparator();
    createFontMenu();

    // These two appear only in the quick-access customise menu.
    m_quickAccessBelowAction = new QAction(tr("Show Below the Ribbon"), this);
    m_quickAccessAboveAction = new QAction(tr("Show Above the Ribbon"), this);
    connect(m_quickAccessBelowAction, &QAction::triggered, this, &RibbonWindow::switchQuickAccessBarPosition);
    connect(m_quickAccessAboveAction, &QAction::triggered, this, &RibbonWindow::switchQuickAccessBarPosition);
}

// The object names are the keys that options() and updateActionsTheme() compare, so they stay
// untranslated and must change in all three places together. If the current theme is neither of
// the two, no entry starts checked.
void RibbonWindow::createThemeEntries()
{
    m_themeGroup = new QActionGroup(this);
    m_themeGroup->setExclusive(true);
    QAction *white = m_optionsMenu->addAction(tr("White"));
    white->setObjectName(QStringLiteral("Office2013White"));
    white->setCheckable(true);
    white->setChecked(theme() == VlRibbon::OfficeStyle::Office2013White);
    QAction *gray = m_optionsMenu->addAction(tr("Light Gray"));
    gray->setObjectName(QStringLiteral("Office2013Gray"));
    gray->setCheckable(true);
    gray->setChecked(theme() == VlRibbon::OfficeStyle::Office2013Gray);
    m_themeGroup->addAction(white);
    m_themeGroup->addAction(gray);
    connect(m_themeGroup, &QActionGroup::triggered, this, &RibbonWindow::options);
}

void RibbonWindow::createFontMenu()
{
    QMenu *fontMenu = m_optionsMenu->addMenu(tr("Font"));
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    // The translated caption doubles as the object name, and optionsFont() compares it with the
    // same tr() texts. A caption changed here must change there too, or its entry no longer sets a
    // size.
    auto entry = [&](const QString &caption) {
        QAction *a = fontMenu->addAction(caption);
        a->setObjectName(caption);
        a->setCheckable(true);
        group->addAction(a);
        return a;
    };
    m_fontDefaultAction = entry(tr("System Default"));
    m_fontDefaultAction->setChecked(true);
    fontMenu->addSeparator();
    m_fontNormalAction = entry(tr("Normal"));
    m_fontLargeAction = entry(tr("Large"));
    m_fontExtraLargeAction = entry(tr("Extra Large"));
    connect(group, &QActionGroup::triggered, this, &RibbonWindow::optionsFont);
    fontMenu->addSeparator();
    m_dpiAction = fontMenu->addAction(tr("DPI Aware (new)"));
    m_dpiAction->setObjectName(tr("DPI 100%"));
    m_dpiAction->setCheckable(true);
    m_dpiAction->setChecked(true);
    // Connected after the initial check, so building the menu does not call setDPIToggled(). Being
    // toggled and not triggered, the signal also fires when code changes the check.
    connect(m_dpiAction, &QAction::toggled, this, &RibbonWindow::setDPIToggled);
}

QList<QAction *> RibbonWindow::fontActions() const
{
    return {m_fontDefaultAction, m_fontNormalAction, m_fontLargeAction, m_fontExtraLargeAction};
}

int RibbonWindow::theme() const
{
    return m_ribbonStyle ? int(m_ribbonStyle->getTheme()) : -1;
}

// Themes 4 to 10, both ends included, show the system button as text only; 3, 11 and the -1 of a
// missing style follow the style. The bar may have no system button.
void RibbonWindow::setButtonStyleTheme(int theme)
{
    if (VlRibbon::RibbonSystemButton *button = ribbonBar()->getSystemButton())
        button->setToolButtonStyle(theme >= 4 && theme <= 10 ? Qt::ToolButtonTextOnly : Qt::ToolButtonFollowStyle);
}

void RibbonWindow::setOptions(int theme)
{
    if (!m_ribbonStyle)
        return;
    setButtonStyleTheme(theme);
    m_ribbonStyle->setTheme(VlRibbon::OfficeStyle::Theme(theme));
    // setChecked() does not emit triggered, so this moves the mark without running optionsFont().
    m_fontDefaultAction->setChecked(true);
    updateActionsTheme();
}

// Compares each entry with the style's theme, so a theme set from code is marked as well. For a
// theme outside the two, both entries end up unchecked.
void RibbonWindow::updateActionsTheme()
{
    const int current = theme();
    for (QAction *a : m_themeGroup->actions()) {
        const bool match = (current == VlRibbon::OfficeStyle::Office2013White && a->objectName() == QLatin1String("Office2013White"))
                           || (current == VlRibbon::OfficeStyle::Office2013Gray && a->objectName() == QLatin1String("Office2013Gray"));
        a->setChecked(match);
    }
}

void RibbonWindow::options(QAction *act)
{
    if (!act)
        return;
    const QString name = act->objectName();
    int chosen = -1;
    if (name == QLatin1String("Office2013White"))
        chosen = VlRibbon::OfficeStyle::Office2013White;
    else if (name == QLatin1String("Office2013Gray"))
        chosen = VlRibbon::OfficeStyle::Office2013Gray;
    // An action with an unknown name changes nothing and emits nothing.
    if (chosen < 0)
        return;
    VlRibbon::OfficeStyle::s_isOffice2013Dark = name == QLatin1String("Office2013Dark");
    setOptions(chosen);
    // Only this path announces the theme; a direct call of setOptions() does not emit the signal.
    emit themeChanged(chosen);
}

void RibbonWindow::ribbonFontChanged(QAction *act)
{
    Q_UNUSED(act)
}

void RibbonWindow::includingAnimation(bool on)
{
    // Looks the style up at the time of the call and does nothing if it is not an Office style.
    if (auto *style = qobject_cast<VlRibbon::OfficeStyle *>(QApplication::style()))
        style->setAnimationEnabled(on);
}

void RibbonWindow::maximizeToggle()
{
    ribbonBar()->setMinimized(!ribbonBar()->isMinimized());
}

void RibbonWindow::minimizationChanged(bool minimized)
{
    m_minimizeAction->setChecked(minimized);
    m_minimizeMenuAction->setChecked(minimized);
    m_minimizeAction->setIcon(skinIcon(minimized ? "ribbonMaximize.svg" : "ribbonMinimize.svg"));
}

void RibbonWindow::optionsFont(QAction *act)
{
    if (!act)
        return;
    QFont font = ribbonBar()->font();
    const QString name = act->objectName();
    if (name == tr("System Default"))
        font.setPointSize(m_defaultFontSize);
    else if (name == tr("Normal"))
        font.setPointSize(9);
    else if (name == tr("Large"))
        font.setPointSize(11);
    else if (name == tr("Extra Large"))
        font.setPointSize(13);
    // Needed when the call comes from applyScreenFont(), where no click has set the mark. The
    // group is exclusive, so the other entries lose theirs.
    act->setChecked(true);
    ribbonBar()->setFont(font);
    ribbonFontChanged(act);
}

void RibbonWindow::setDPIToggled(bool on)
{
    // The font entries can be used only while DPI awareness is on.
    for (QAction *a : fontActions())
        a->setEnabled(on);
    if (m_ribbonStyle)
        m_ribbonStyle->setDPIAware(on);
}

// Adds to a menu owned by the caller. The actions belong to this window and QMenu does not take
// them over, so the same ones can be added again each time a menu is shown. Position 0 offers
// "Show Below the Ribbon", any other position the opposite.
void RibbonWindow::showQuickAccessCustomizeMenu(QMenu *menu)
{
    if (!menu)
        return;
    menu->addSeparator()->setText(tr("Common Customization"));
    menu->addAction(ribbonBar()->quickAccessBarPosition() == 0 ? m_quickAccessBelowAction : m_quickAccessAboveAction);
    menu->addSeparator();
    menu->addAction(m_minimizeMenuAction);
}

void RibbonWindow::switchQuickAccessBarPosition()
{
    ribbonBar()->setQuickAccessBarPosition(ribbonBar()->quickAccessBarPosition() == 0 ? 1 : 0);
}

bool RibbonWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Type(SetupStyleEvent::eventNumber()))
        setButtonStyleTheme(static_cast<SetupStyleEvent *>(event)->theme());
    // The base class still gets the event, the window's own type included.
    return VlRibbon::RibbonMainWindow::event(event);
}
