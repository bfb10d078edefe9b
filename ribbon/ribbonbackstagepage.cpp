/*
 * Paints the background of a backstage page and tells whether the page holds anything to show.
 */
#include "ribbonbackstagepage.h"

#include "ribbonpalette.h"

#include <QLayout>
#include <QPainter>

namespace VlRibbon {

RibbonBackstagePage::RibbonBackstagePage(QWidget *parent)
    : QWidget(parent)
{
}

bool RibbonBackstagePage::hasContent() const
{
    return layout() || !findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty();
}

void RibbonBackstagePage::paintEvent(QPaintEvent *)
{
    // With auto-fill on, Qt has already painted the background from the page's palette.
    if (autoFillBackground())
        return;
    QPainter p(this);
    p.fillRect(rect(), RibbonPalette::isDark() ? RibbonPalette::current().pageBackground : palette().color(QPalette::Base));
}

} // namespace VlRibbon
