/*
 * Paints a flat coloured button and opens the linked backstage view when it is clicked. The view
 * is held by a QPointer, so once it is deleted the pointer reads null and a click does nothing
 * more. Measuring and painting share one condition for the icon, and the two must stay in step or
 * the caption loses its room.
 */
#include "ribbonsystembutton.h"

#include "ribbonbackstageview.h"
#include "ribbonpalette.h"

#include <QPainter>

namespace VlRibbon {

RibbonSystemButton::RibbonSystemButton(QWidget *parent)
    : RibbonButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // clicked() comes after the default action's triggered(), so the program's handler
    // can choose the page before the backstage shows.
    connect(this, &QAbstractButton::clicked, this, &RibbonSystemButton::openBackstage);
}

void RibbonSystemButton::setBackstage(RibbonBackstageView *backstage)
{
    m_backstage = backstage;
}

void RibbonSystemButton::openBackstage()
{
    if (m_backstage)
        m_backstage->open();
}

QSize RibbonSystemButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // A caption 20 pixels wide gives 50, which is raised to the minimum of 56; with an icon it
    // comes to 70.
    int w = fm.horizontalAdvance(plainText(text())) + 30;
    if (toolButtonStyle() != Qt::ToolButtonTextOnly && !icon().isNull())
        w += 20;
    return QSize(qMax(56, w), fm.height() + 12);
}

void RibbonSystemButton::paintEvent(QPaintEvent *)
{
    const RibbonPalette pal = RibbonPalette::current();
    QPainter p(this);
    p.fillRect(rect(), isEnabled() && (underMouse() || isDown()) ? pal.accentHover : pal.accent);
    QRect textRect = rect();
    if (toolButtonStyle() != Qt::ToolButtonTextOnly && !icon().isNull()) {
        const QPixmap pix = icon().pixmap(QSize(16, 16));
        p.drawPixmap(10, (height() - 16) / 2, pix);
        // The icon covers x from 10 to 25, and the caption is centred in what is left.
        textRect.setLeft(30);
    }
    p.setPen(pal.accentText);
    p.drawText(textRect, Qt::AlignCenter, plainText(text()));
}

} // namespace VlRibbon
