#include "custommenu.h"

CustomMenu::CustomMenu(QWidget *parent)
    : QMenu(parent)
{
}

CustomMenu::CustomMenu(const QString &title, QWidget *parent)
    : QMenu(title, parent)
{
}

CustomMenu::~CustomMenu() = default;

void CustomMenu::leaveEvent(QEvent *)
{
    // The base would clear the highlighted entry; the owner decides what leaving means.
    emit leavePupop();
}
