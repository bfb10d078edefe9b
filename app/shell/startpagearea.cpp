/*
 * Sets the scroll behaviour once, at construction, depending on the parent's class.
 */
#include "startpagearea.h"

#include "unitutil.h"

#include <QScrollBar>

StartPageArea::StartPageArea(QWidget *parent)
    : QScrollArea(parent)
{
    // The class is matched by name at run time; a null or other parent leaves QScrollArea's
    // defaults.
    if (parent && parent->inherits("MainWindow")) {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        verticalScrollBar()->setSingleStep(int(20 * UnitUtil::dpiScale96()));
    }
}

StartPageArea::~StartPageArea() = default;
