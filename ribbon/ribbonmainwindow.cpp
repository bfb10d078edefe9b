/*
 * Stores the ribbon in the menu-widget slot alone, with no pointer of its own; any other kind of
 * widget found there is replaced.
 */
#include "ribbonmainwindow.h"

#include "ribbonbar.h"

namespace VlRibbon {

RibbonMainWindow::RibbonMainWindow(QWidget *parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
}

RibbonBar *RibbonMainWindow::ribbonBar()
{
    auto *bar = qobject_cast<RibbonBar *>(menuWidget());
    if (!bar) {
        bar = new RibbonBar(this);
        setMenuWidget(bar);
    }
    return bar;
}

void RibbonMainWindow::setRibbonBar(RibbonBar *bar)
{
    setMenuWidget(bar);
}

} // namespace VlRibbon
