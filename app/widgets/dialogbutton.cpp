#include "dialogbutton.h"

#include "unitutil.h"

#include <QPushButton>

QPushButton *dialogButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(int(60 * UnitUtil::dpiScale96()));
    button->setFixedHeight(int(23 * UnitUtil::dpiScale96()));
    return button;
}
