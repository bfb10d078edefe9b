/*
 * A menu that emits leave() as the pointer exits, before the base class handles it.
 */
#include "dependordependonmenu.h"

DependOrDependOnMenu::DependOrDependOnMenu(QWidget *parent)
    : QMenu(parent)
{
    setMouseTracking(true);
}

DependOrDependOnMenu::~DependOrDependOnMenu() = default;

void DependOrDependOnMenu::leaveEvent(QEvent *event)
{
    emit leave();
    QMenu::leaveEvent(event);
}
