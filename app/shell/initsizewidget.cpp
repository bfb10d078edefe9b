#include "initsizewidget.h"

#include "unitutil.h"

InitSizeWidget::InitSizeWidget(QWidget *parent)
    : QWidget(parent)
{
}

InitSizeWidget::~InitSizeWidget() = default;

QSize InitSizeWidget::sizeHint() const
{
    return QSize(int(249 * UnitUtil::dpiScale96()), int(500 * UnitUtil::dpiScale96()));
}
