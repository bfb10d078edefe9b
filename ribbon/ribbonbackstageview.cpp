/*
 * Covers a window with a column of entry buttons and a stack of pages. addPage ties each page to a
 * QAction and a button; a click triggers the action, which makes the page current before
 * actionClicked goes out. open() moves the view into the top-level window, picks a page if none is
 * active and shows it, while an event filter keeps the geometry in step with that window and the
 * entries in step with their pages. Closing, by the back button or Esc, runs through setVisible,
 * which announces it.
 */
#include "ribbonbackstageview.h"

#include "ribbonpalette.h"

#include <QStyle>

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace VlRibbon {

namespace {
constexpr int columnWidth = 170;

// A white circle with an arrow pointing left.
QIcon backIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.drawLine(QPointF(10, 16), QPointF(22, 16));
    p.drawLine(QPointF(10, 16), QPointF(15, 11));
    p.drawLine(QPointF(10, 16), QPointF(15, 21));
    return QIcon(pix);
}

// Takes any QWidget, since addPage accepts pages that are not RibbonBackstagePage. A layout counts
// as content even while it is empty.
bool isCommandPage(const QWidget *page)
{
    return !page->layout() && page->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}
} // namespace

RibbonBackstageView::RibbonBackstageView(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_column = new QWidget(this);
    m_column->setObjectName(QStringLiteral("vlBackstageColumn"));
    m_column->setFixedWidth(columnWidth);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 12, 0, 12);
    m_columnLayout->setSpacing(0);
    m_backButton = new QToolButton(m_column);
    m_backButton->setObjectName(QStringLiteral("vlBackstageBack"));
    m_backButton->setIcon(backIcon());
    m_backButton->setIconSize(QSize(32, 32));
    m_backButton->setToolTip(tr("Back"));
    m_backButton->setAutoRaise(true);
    m_backButton->setFocusPolicy(Qt::NoFocus);
    connect(m_backButton, &QToolButton::clicked, this, [this] { setVisible(false); });
    m_columnLayout->addWidget(m_backButton, 0, Qt::AlignLeft);
    m_columnLayout->addSpacing(16);
    m_columnLayout->addStretch(1);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_column);
    layout->addWidget(m_stack, 1);
    // Hides the view explicitly, so that showing its parent does not bring it up too.
    QWidget::setVisible(false);
}

QAction *RibbonBackstageView::addPage(QWidget *page)
{
    if (!page)
        return nullptr;
    // windowIcon() falls back to an inherited or application icon when the page has none of its
    // own, so the attribute decides whether there is an icon to show.
    const QIcon icon = page->testAttribute(Qt::WA_SetWindowIcon) ? page->windowIcon() : QIcon();
    auto *action = new QAction(icon, page->windowTitle(), this);
    m_pages.insert(action, page);
    // Puts the entry in actions(), which keeps the order of adding; the m_pages hash has no order
    // to rely on.
    QWidget::addAction(action);
    m_stack->addWidget(page);
    page->installEventFilter(this);

    // A tool button centres a text without icon; a blank icon keeps every entry's text in
    // one column with those that have one.
    if (action->icon().isNull()) {
        QPixmap blank(16, 16);
        blank.fill(Qt::transparent);
        action->setIcon(QIcon(blank));
    }
    auto *button = new QToolButton(m_column);
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFocusPolicy(Qt::NoFocus);
    // The last layout item is the stretch, and entries go right before it. Back button, spacing
    // and stretch make 3 items, so the first entry lands at index 2 and the next at 3.
    m_columnLayout->insertWidget(m_columnLayout->count() - 1, button);
    m_entryButtons.append(button);
    connect(action, &QAction::triggered, this, [this, action] { entryTriggered(action); });
    return action;
}

QAction *RibbonBackstageView::actionForPage(const QWidget *page) const
{
    // Searches by value, as the hash is keyed by action. addPage refuses null pages, so a null
    // argument finds nothing and yields null; eventFilter relies on that.
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it.value() == page)
            return const_cast<QAction *>(it.key());
    }
    return nullptr;
}

void RibbonBackstageView::setActivePage(QWidget *page)
{
    QAction *entry = actionForPage(page);
    if (!entry)
        return;
    m_active = page;
    m_stack->setCurrentWidget(page);
    for (QToolButton *button : qAsConst(m_entryButtons)) {
        button->setProperty("vlCurrent", button->defaultAction() == entry);
        // Style sheet selectors on a property such as vlCurrent are not re-evaluated when it
        // changes. Without the unpolish and polish the highlight would stay on the previous entry.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void RibbonBackstageView::entryTriggered(QAction *action)
{
    QWidget *page = m_pages.value(action);
    if (!page || !action->isEnabled())
        return;
    setActivePage(page);
    emit actionClicked(action);
}

QWidget *RibbonBackstageView::hostWindow() const
{
    return parentWidget() ? parentWidget()->window() : nullptr;
}

void RibbonBackstageView::open()
{
    QWidget *host = hostWindow();
    // The geometry set below is in window coordinates, so the view must be a direct child of the
    // window. Changing the parent also hides the widget; setVisible(true) further down shows it
    // again.
    if (host && parentWidget() != host)
        setParent(host);
    // The filter follows the view to a new window, so resizes of the former one no longer reach
    // it.
    if (host && m_host != host) {
        if (m_host)
            m_host->removeEventFilter(this);
        m_host = host;
        host->installEventFilter(this);
    }
    // An active page is kept from one opening to the next. Otherwise the first enabled entry with
    // content wins: given a command, a disabled page and a normal page, the third is chosen.
    if (!m_active) {
        for (auto *action : actions()) {
            QWidget *page = m_pages.value(action);
            if (action->isEnabled() && page && !isCommandPage(page)) {
                setActivePage(page);
                break;
            }
        }
    }
    if (m_host)
        setGeometry(m_host->rect());
    raise();
    setVisible(true);
    // The column's buttons take no focus, so it stays with the view and Esc arrives in
    // keyPressEvent.
    setFocus(Qt::OtherFocusReason);
}

// isHidden reads the view's own flag, whereas isVisible is also false under a hidden parent; a
// close is thus announced even then. Both signals go out before the state changes.
void RibbonBackstageView::setVisible(bool visible)
{
    // Only real changes are announced: the program locks and unlocks the ribbon on them.
    if (visible && isHidden()) {
        updateColumnStyle();
        emit aboutToShow();
    } else if (!visible && !isHidden()) {
        emit aboutToHide();
    }
    QWidget::setVisible(visible);
}

void RibbonBackstageView::updateColumnStyle()
{
    const RibbonPalette pal = RibbonPalette::current();
    // The first arg call fills %1 to %4, the second the remaining %5. A 9 pt font gives 11 pt
    // entries; a font sized in pixels reports -1, and the lower bound makes that 10.
    const QString sheet = QStringLiteral(
        "QToolButton { color: %1; background: transparent; border: none; text-align: left;"
        " padding: 9px 10px 9px 22px; font-size: %5pt; }"
        "QToolButton:hover { background: %2; }"
        "QToolButton[vlCurrent=\"true\"] { background: %3; }"
        "QToolButton:disabled { color: %4; }"
        "QToolButton#vlBackstageBack { padding: 4px 12px; border-radius: 16px; }")
        .arg(pal.accentText.name(), pal.accentHover.name(), pal.accentHover.darker(112).name(),
             pal.accent.lighter(150).name())
        .arg(qMax(10, font().pointSize() + 2));
    if (m_column->styleSheet() != sheet)
        m_column->setStyleSheet(sheet);
}

bool RibbonBackstageView::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc belongs to the backstage while it is open, ahead of the window's own shortcuts.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Accepting the override closes nothing yet: Qt now delivers Esc as an ordinary key
            // press instead of running a shortcut, and keyPressEvent does the closing.
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool RibbonBackstageView::eventFilter(QObject *watched, QEvent *event)
{
    // Serves both the host window, for its size, and the pages, for title and icon. A title change
    // of the host matches no page and is passed over.
    if (watched == m_host && event->type() == QEvent::Resize && m_host) {
        setGeometry(m_host->rect());
    } else if (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::WindowIconChange) {
        auto *page = qobject_cast<QWidget *>(watched);
        if (QAction *action = actionForPage(page)) {
            action->setText(page->windowTitle());
            if (page->testAttribute(Qt::WA_SetWindowIcon))
                action->setIcon(page->windowIcon());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBackstageView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        setVisible(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

void RibbonBackstageView::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.fillRect(rect(), RibbonPalette::isDark() ? pal.pageBackground : QColor("#ffffff"));
    // The column widget fills no background of its own, so this accent strip shows through behind
    // the buttons.
    p.fillRect(m_column->geometry(), pal.accent);
}

} // namespace VlRibbon
