/*
 * Sizes, paints and hit-tests a flat tool button itself instead of leaving that to the style. The
 * tool button style picks a tall or a single-row layout, and the same few pixel constants feed the
 * size hints, the painting and menuRect(), so a change in one place has to be carried into the
 * others. A small button's caption runs from plainText() through an optional shorter form and
 * wholeWords() before it is drawn. Mouse moves keep m_overMenu current, which tells the painting
 * which half to light, while a press tests menuRect() afresh.
 */
#include "ribbonbutton.h"

#include "ribbongroup.h"
#include "ribbonpalette.h"
#include "ribbontooltip.h"

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace VlRibbon {

namespace {
constexpr int largeIcon = 32;
constexpr int smallIcon = 16;
constexpr int arrowWidth = 9;
constexpr int smallMenuWidth = 13;

// Splits a caption for two lines at the blank closest to its middle.
QPair<QString, QString> splitCaption(const QString &text)
{
    int best = -1;
    for (int i = 0; i < text.size(); ++i) {
        // The strict comparison lets the earlier blank win a tie. "Save As Copy" has 12 characters
        // and blanks at 4 and 7; 7 lies nearer to 6, so the lines are "Save As" and "Copy".
        if (text.at(i) == QLatin1Char(' ') && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    }
    // A caption without a blank stays on the first line, and the second is left empty for the menu
    // arrow.
    if (best < 0)
        return {text, QString()};
    return {text.left(best), text.mid(best + 1)};
}
} // namespace

RibbonButton::RibbonButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    // Moves must arrive with no button held, or m_overMenu would not follow a hovering pointer.
    setMouseTracking(true);
    // A click on the ribbon leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    // A row short of room may narrow the button down to its minimum (a shorter caption).
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
}

bool RibbonButton::hasMenu() const
{
    // A menu counts whether it was set on the button or belongs to its default action; isSplit(),
    // the widths and the arrow all depend on this answer.
    return menu() || (defaultAction() && defaultAction()->menu());
}

QString RibbonButton::plainText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // "Save && &Exit" becomes "Save & Exit": the doubled mark yields one and skips its
        // partner, the single one vanishes. A lone mark at the very end is dropped too.
        if (text.at(i) != QLatin1Char('&')) {
            out += text.at(i);
        } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
            out += QLatin1Char('&');
            ++i;
        }
    }
    return out;
}

QString RibbonButton::toolTipTitle(const QAction *action)
{
    if (!action)
        return QString();
    QString title = plainText(action->text());
    // Only the suffix goes through arg(), so a percent sign in the action's own text is left
    // alone.
    if (!action->shortcut().isEmpty())
        title += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
    return title;
}

QRect RibbonButton::menuRect() const
{
    // An empty rectangle contains no point, so callers can test a position without asking for a
    // split first.
    if (!isSplit())
        return QRect();
    if (isLarge()) {
        // This is the y where paintLarge() starts the caption: 2 + 32 + 4 = 38. The icon is the
        // command half and the caption with its arrow is the menu half.
        const int top = 2 + largeIcon + 4;
        return QRect(0, top, width(), height() - top);
    }
    return QRect(width() - smallMenuWidth, 0, smallMenuWidth, height());
}

QSize RibbonButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QString caption = plainText(text());
    const bool arrow = hasMenu();
    if (isLarge()) {
        const auto lines = splitCaption(caption);
        // The arrow shares the second line, so only that line pays for it, with 9 pixels plus a
        // gap of 2.
        const int textWidth = qMax(fm.horizontalAdvance(lines.first),
                                   fm.horizontalAdvance(lines.second) + (arrow ? arrowWidth + 2 : 0));
        // A text 50 pixels wide gives a width of 60; one of 20 falls back to the icon's 32 and
        // gives 42.
        return QSize(qMax(42, qMax(largeIcon, textWidth) + 10), RibbonGroup::contentHeight(fm));
    }
    return QSize(smallWidth(fm.horizontalAdvance(shownCaption())), RibbonGroup::rowHeight(fm));
}

QSize RibbonButton::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    // Large and icon-only buttons have no words to give up, so their minimum equals their hint.
    if (!showsCaptionBeside())
        return hint;
    const QString caption = shownCaption();
    const QString first = caption.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // The hint caps the minimum, so a layout is not asked for a minimum above the preferred width.
    return QSize(qMin(hint.width(), smallWidth(fontMetrics().horizontalAdvance(first))), hint.height());
}

bool RibbonButton::showsCaptionBeside() const
{
    return toolButtonStyle() == Qt::ToolButtonTextBesideIcon || toolButtonStyle() == Qt::ToolButtonTextOnly;
}

void RibbonButton::setShownCaption(const QString &caption)
{
    // The full text is stored as an empty string, so the button goes on following its text if that
    // changes later.
    const QString wanted = caption == plainText(text()) ? QString() : caption;
    // Leaving early when nothing changes spares the parent layout another pass.
    if (wanted == m_shownCaption)
        return;
    m_shownCaption = wanted;
    updateGeometry();
    update();
}

QString RibbonButton::shownCaption() const
{
    return m_shownCaption.isEmpty() ? plainText(text()) : m_shownCaption;
}

int RibbonButton::captionRoom() const
{
    // Undoes the sum in smallWidth(), and the two must stay in step. A split button with icon, 100
    // pixels wide, has 100 - 23 - 4 - 13 = 60 left for its caption, and smallWidth(60) leads back
    // to 100.
    const int x = toolButtonStyle() != Qt::ToolButtonTextOnly ? 4 + smallIcon + 3 : 4;
    const int menuPart = hasMenu() ? (isSplit() ? smallMenuWidth : arrowWidth + 2) : 0;
    return width() - x - 4 - menuPart;
}

QString RibbonButton::visibleCaption() const
{
    if (isLarge())
        return plainText(text());
    if (!showsCaptionBeside())
        return QString();
    return wholeWords(shownCaption(), fontMetrics(), captionRoom());
}

// A small button's width around a caption of the given width.
int RibbonButton::smallWidth(int textWidth) const
{
    int w = 4;
    if (toolButtonStyle() != Qt::ToolButtonTextOnly)
        w += smallIcon + 3;
    if (toolButtonStyle() == Qt::ToolButtonTextBesideIcon || toolButtonStyle() == Qt::ToolButtonTextOnly)
        w += textWidth + 4;
    if (hasMenu())
        w += isSplit() ? smallMenuWidth : arrowWidth + 2;
    // The row height is the lower bound, so a button with little in it is at least as wide as it
    // is tall.
    return qMax(w, RibbonGroup::rowHeight(fontMetrics()));
}

QString RibbonButton::wholeWords(const QString &caption, const QFontMetrics &fm, int width)
{
    // A caption that fits is returned untouched, including any repeated blanks; only a shortened
    // one is rebuilt with single blanks.
    if (fm.horizontalAdvance(caption) <= width)
        return caption;
    QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Words go one at a time from the end, and the joined rest is measured again each time because
    // the blanks take room too.
    while (!words.isEmpty() && fm.horizontalAdvance(words.join(QLatin1Char(' '))) > width)
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

QIcon RibbonButton::displayIcon() const
{
    return RibbonPalette::themedIcon(icon(), m_iconPath);
}

void RibbonButton::paintBackground(QPainter &p, const QRect &r, bool split)
{
    const RibbonPalette pal = RibbonPalette::current();
    const bool hot = isEnabled() && underMouse();
    QColor fill;
    // The order sets the priority: pressed beats checked, and checked beats hover. A disabled
    // button can still show its checked fill, but neither of the other two.
    if (isEnabled() && isDown())
        fill = pal.pressed;
    else if (isChecked())
        fill = hot ? pal.pressed : pal.checked;
    else if (hot)
        fill = pal.hover;
    // A default-constructed colour is invalid, which here means no state applies, and the parent's
    // background stays visible.
    if (!fill.isValid())
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    if (!split || !hot)
        return;
    // The half away from the pointer stays lighter, so the user sees which part a click hits.
    const QRect menuPart = menuRect();
    const QRect mainPart = isLarge() ? QRect(0, 0, width(), menuPart.top()) : QRect(0, 0, menuPart.left(), height());
    p.setBrush(pal.hover.lighter(105));
    // Paints over the half without the pointer, inset by a pixel at its outer edges so the rounded
    // fill still shows as a rim.
    p.drawRect(m_overMenu ? mainPart.adjusted(1, 1, -1, 0) : menuPart.adjusted(1, 0, -1, -1));
    p.setPen(pal.pressed);
    if (isLarge())
        p.drawLine(r.left() + 2, menuPart.top(), r.right() - 2, menuPart.top());
    else
        p.drawLine(menuPart.left(), r.top() + 2, menuPart.left(), r.bottom() - 2);
}

void RibbonButton::drawArrow(QPainter &p, const QPoint &centre, const QColor &colour)
{
    QPainterPath path;
    // The triangle is 7 pixels wide and so fits within the 9 that arrowWidth reserves.
    path.moveTo(centre.x() - 3.5, centre.y() - 1.5);
    path.lineTo(centre.x() + 3.5, centre.y() - 1.5);
    path.lineTo(centre.x(), centre.y() + 2);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

void RibbonButton::paintLarge(QPainter &p)
{
    const RibbonPalette pal = RibbonPalette::current();
    paintBackground(p, rect(), isSplit());
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    const QPixmap pix = displayIcon().pixmap(QSize(largeIcon, largeIcon), mode, isChecked() ? QIcon::On : QIcon::Off);
    const qreal dpr = pix.devicePixelRatio() > 0 ? pix.devicePixelRatio() : 1.0;
    // The pixmap's size counts device pixels. At a ratio of 2 a 64-pixel pixmap covers 32 logical
    // ones, and centring with 64 would shift it.
    const QSize pixSize = pix.size() / dpr;
    p.drawPixmap((width() - pixSize.width()) / 2, 2 + (largeIcon - pixSize.height()) / 2, pix);

    const QFontMetrics fm = fontMetrics();
    const auto lines = splitCaption(plainText(text()));
    const QColor colour = isEnabled() ? pal.text : pal.mutedText;
    p.setPen(colour);
    int y = 2 + largeIcon + 4;
    p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, lines.first);
    y += fm.height();
    const bool arrow = hasMenu();
    // The second line and the arrow are centred as one block. With no second line the gap goes as
    // well and the block is just the arrow, 9 wide: in a 60-pixel button it starts at 25.
    const int w2 = fm.horizontalAdvance(lines.second) + (arrow ? arrowWidth + (lines.second.isEmpty() ? 0 : 2) : 0);
    const int x2 = (width() - w2) / 2;
    p.drawText(QRect(x2, y, w2, fm.height()), Qt::AlignLeft | Qt::AlignTop, lines.second);
    if (arrow)
        drawArrow(p, QPoint(x2 + w2 - arrowWidth / 2 - 1, y + fm.height() / 2), colour);
}

void RibbonButton::paintSmall(QPainter &p)
{
    const RibbonPalette pal = RibbonPalette::current();
    paintBackground(p, rect(), isSplit());
    int x = 4;
    if (toolButtonStyle() != Qt::ToolButtonTextOnly) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        const QPixmap pix = displayIcon().pixmap(QSize(smallIcon, smallIcon), mode, isChecked() ? QIcon::On : QIcon::Off);
        const qreal dpr = pix.devicePixelRatio() > 0 ? pix.devicePixelRatio() : 1.0;
        const QSize pixSize = pix.size() / dpr;
        const bool iconOnly = toolButtonStyle() == Qt::ToolButtonIconOnly || toolButtonStyle() == Qt::ToolButtonFollowStyle;
        // An icon without text is centred in what the arrow or menu part leaves free, not in the
        // whole button.
        const int areaWidth = hasMenu() ? (isSplit() ? menuRect().left() : width() - arrowWidth - 2) : width();
        if (iconOnly)
            x = qMax(2, (areaWidth - pixSize.width()) / 2);
        p.drawPixmap(x, (height() - pixSize.height()) / 2, pix);
        // Advances by the nominal icon size even if the pixmap came out smaller, so captions in a
        // column line up and captionRoom() stays right.
        x += smallIcon + 3;
    }
    const QColor colour = isEnabled() ? pal.text : pal.mutedText;
    if (showsCaptionBeside()) {
        // Short of room the caption loses whole words from its end, never part of one.
        p.setPen(colour);
        p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, visibleCaption());
    }
    if (hasMenu()) {
        const int cx = isSplit() ? menuRect().center().x() + 1 : width() - arrowWidth / 2 - 3;
        drawArrow(p, QPoint(cx, height() / 2), colour);
    }
}

void RibbonButton::paintEvent(QPaintEvent *)
{
    // The base class is not called, so the style draws no frame, text or arrow of its own.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isLarge())
        paintLarge(p);
    else
        paintSmall(p);
}

void RibbonButton::mousePressEvent(QMouseEvent *event)
{
    RibbonToolTip::hideToolTip();
    if (event->button() == Qt::LeftButton && isSplit()) {
        // The base class puts the menu part at the right edge; ours may be the lower half.
        if (menuRect().contains(event->pos())) {
            // showMenu() returns only once the menu has closed, so nothing that relies on the
            // press as it was should follow it.
            showMenu();
            return;
        }
        // Goes past QToolButton to the plain button press, which sets the down state and leads to
        // an ordinary click on release.
        QAbstractButton::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton && popupMode() == QToolButton::MenuButtonPopup) {
        // Without a menu the style's menu strip would swallow the click: the whole button acts.
        QAbstractButton::mousePressEvent(event);
        return;
    }
    // Other mouse buttons and the other popup modes keep the standard behaviour.
    QToolButton::mousePressEvent(event);
}

void RibbonButton::mouseMoveEvent(QMouseEvent *event)
{
    const bool over = isSplit() && menuRect().contains(event->pos());
    // Repaints only when the pointer crosses between the halves, not on each move.
    if (over != m_overMenu) {
        m_overMenu = over;
        update();
    }
    QToolButton::mouseMoveEvent(event);
}

void RibbonButton::leaveEvent(QEvent *event)
{
    m_overMenu = false;
    RibbonToolTip::hideToolTip();
    QToolButton::leaveEvent(event);
}

bool RibbonButton::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QAction *action = defaultAction();
        const QString title = action ? toolTipTitle(action) : plainText(text());
        QString body = action ? action->toolTip() : toolTip();
        // An action without a tip of its own reports one made from its text; showing that below
        // the title would say the same thing twice.
        if (plainText(body) == plainText(action ? action->text() : text()))
            body.clear();
        RibbonToolTip::showToolTip(help->globalPos(), title, body, this);
        // Returning true ends the handling here, so Qt's own tip does not appear as well.
        return true;
    }
    return QToolButton::event(event);
}

} // namespace VlRibbon
