/*
 * Draws a checkable tab as open, hovered or plain. A tab is open when it is checked and its
 * vlPageShown property is true; an unset property reads as false. The hover look depends on
 * underMouse(), so entering and leaving each ask for a repaint.
 */
#include "ribbontab.h"

#include "ribbonpalette.h"

#include <QMouseEvent>
#include <QPainter>

namespace VlRibbon {

RibbonTab::RibbonTab(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

QSize RibbonTab::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(text()) + 24, fm.height() + 12);
}

void RibbonTab::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    const QRect r = rect();
    // The bar hides its page area while minimised; then no tab is drawn open.
    const bool open = isChecked() && property("vlPageShown").toBool();
    if (open) {
        // The border has no bottom line, so the open tab runs into the page below.
        p.fillRect(r.adjusted(0, 1, 0, 0), pal.pageBackground);
        p.setPen(pal.border);
        p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom());
        p.drawLine(r.left(), r.top() + 1, r.right(), r.top() + 1);
        p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
    } else if (underMouse() && isEnabled()) {
        // A factor of 100 leaves the colour as it is, so a checked tab that is not open gets the
        // full hover colour and others a slightly lighter one.
        p.fillRect(r.adjusted(1, 2, -1, -1), pal.hover.lighter(isChecked() ? 100 : 104));
    }
    QColor colour = pal.text;
    if (isChecked() || underMouse())
        colour = RibbonPalette::isDark() ? pal.text : pal.accent;
    if (!isEnabled())
        colour = pal.mutedText;
    p.setPen(colour);
    p.drawText(r.adjusted(0, 1, 0, 0), Qt::AlignCenter, text());
}

void RibbonTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler would treat this as another press; leaving it out means a double click
    // gives one clicked() rather than two.
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void RibbonTab::enterEvent(QEvent *event)
{
    update();
    QAbstractButton::enterEvent(event);
}

void RibbonTab::leaveEvent(QEvent *event)
{
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace VlRibbon
