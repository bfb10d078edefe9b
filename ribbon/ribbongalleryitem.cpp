/*
 * Paints one gallery cell in two layers: a background that shows its state, then a picture, a
 * caption or an icon with text. draw() is the entry point; it hands the rectangle and flags to the
 * private helpers, which read the item's fields and leave them unchanged. The painter's pen is
 * left as the last helper set it.
 */
#include "ribbongalleryitem.h"

#include "ribbongallery.h"
#include "ribbonpalette.h"

#include <QPainter>

namespace VlRibbon {

RibbonGalleryItem::RibbonGalleryItem() = default;

RibbonGalleryItem::RibbonGalleryItem(const QString &caption)
    : m_caption(caption)
{
}

RibbonGalleryItem::~RibbonGalleryItem() = default;

void RibbonGalleryItem::drawBackground(QPainter *p, const QRect &rect, bool enabled, bool selected, bool pressed,
                                       bool checked) const
{
    const RibbonPalette pal = RibbonPalette::current();
    // A disabled cell gets neither a fill nor the checked frame.
    if (!enabled)
        return;
    QColor fill;
    // The first match wins: pressed, then highlighted, then checked. A checked cell under the
    // mouse takes the pressed colour, so it still differs from an unchecked one.
    if (pressed)
        fill = pal.pressed;
    else if (selected)
        fill = checked ? pal.pressed : pal.hover;
    else if (checked)
        fill = pal.checked;
    if (fill.isValid())
        p->fillRect(rect, fill);
    if (checked) {
        p->setPen(pal.pressed.darker(115));
        // A one pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is shrunk by one to stay in the cell.
        p->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void RibbonGalleryItem::drawCaption(QPainter *p, const QRect &rect, bool enabled) const
{
    const RibbonPalette pal = RibbonPalette::current();
    p->setPen(enabled ? pal.text : pal.mutedText);
    const QRect textRect = rect.adjusted(8, 0, -4, 0);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
}

void RibbonGalleryItem::drawPicture(QPainter *p, const QRect &rect, bool enabled) const
{
    const QRect inner = rect.adjusted(3, 3, -3, -3);
    // A valid colour wins over the icon, which is then not drawn.
    if (m_color.isValid()) {
        p->fillRect(inner, m_color);
        return;
    }
    // The size hint only limits the picture: a hint of 48x16 in a 34x34 space asks for 34x16.
    const QSize room = m_sizeHint.isValid() ? m_sizeHint.boundedTo(inner.size()) : inner.size();
    QPixmap pix = m_icon.pixmap(room, enabled ? QIcon::Normal : QIcon::Disabled);
    const qreal dpr = pix.devicePixelRatio() > 0 ? pix.devicePixelRatio() : 1.0;
    // Pixmap sizes are in device pixels; 64 pixels at a ratio of 2 cover 32 units here, and
    // centring needs the latter.
    const QSize size = pix.size() / dpr;
    p->drawPixmap(inner.x() + (inner.width() - size.width()) / 2, inner.y() + (inner.height() - size.height()) / 2, pix);
}

void RibbonGalleryItem::drawIconAndText(QPainter *p, const QRect &rect, bool enabled, bool twoLines) const
{
    const RibbonPalette pal = RibbonPalette::current();
    // In a cell 30 high, a value of 16 gives 16, while 0 gives min(32, 26) = 26.
    const int side = m_value > 0 ? qMin(m_value, rect.height() - 4) : qMin(32, rect.height() - 4);
    int x = rect.x() + 6;
    if (!m_icon.isNull()) {
        const QPixmap pix = m_icon.pixmap(QSize(side, side), enabled ? QIcon::Normal : QIcon::Disabled);
        const qreal dpr = pix.devicePixelRatio() > 0 ? pix.devicePixelRatio() : 1.0;
        p->drawPixmap(x, rect.y() + (rect.height() - int(pix.height() / dpr)) / 2, pix);
    }
    // The icon's space is skipped even when there is no icon, so captions in a list line up.
    x += side + 8;
    const QRect textRect(x, rect.y(), rect.right() - x - 4, rect.height());
    p->setPen(enabled ? pal.text : pal.mutedText);
    const QString second = m_assistText;
    if (!twoLines || second.isEmpty()) {
        p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                    p->fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
        return;
    }
    QFont bold = p->font();
    bold.setBold(true);
    const QFont normal = p->font();
    // Measured with the normal font and used for both lines. In a cell 40 high with lines of 15,
    // the text starts 5 below the top.
    const int lineHeight = p->fontMetrics().height();
    const int top = rect.y() + (rect.height() - 2 * lineHeight) / 2;
    p->setFont(bold);
    // The bold font is already set, so the caption is shortened by its bold width.
    p->drawText(QRect(x, top, textRect.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(m_caption, Qt::ElideRight, textRect.width()));
    p->setFont(normal);
    p->setPen(pal.mutedText);
    p->drawText(QRect(x, top + lineHeight, textRect.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(second, Qt::ElideRight, textRect.width()));
}

void RibbonGalleryItem::draw(QPainter *p, RibbonGallery *gallery, QRect rect, bool enabled, bool selected,
                             bool pressed, bool checked)
{
    Q_UNUSED(gallery)
    drawBackground(p, rect, enabled, selected, pressed, checked);
    switch (m_itemStyle) {
    case PictureStyle:
        drawPicture(p, rect, enabled);
        break;
    case IconCaptionStyle:
        drawIconAndText(p, rect, enabled, false);
        break;
    case TwoLineStyle:
        drawIconAndText(p, rect, enabled, true);
        break;
    // Also reached by style numbers outside the enum, as setItemStyle takes any int.
    default:
        if (!m_icon.isNull() || m_color.isValid())
            drawPicture(p, rect, enabled);
        else
            drawCaption(p, rect, enabled);
        break;
    }
}

} // namespace VlRibbon
