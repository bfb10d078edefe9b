/*
 * Copies the numbers of a task's bar into a value, so that a test can keep one from before a pass
 * and compare it with another from after.
 */
#ifndef TASKBAR_H
#define TASKBAR_H

#include "vltaskinfo.h"

#include <QString>

namespace TestSupport {

// A task's bar as the passes leave it, compared to the bit. Header-only.
struct Bar
{
    double beginX, beginY, endX, endY, width, progress;
    explicit Bar(const VLTaskInfo &task)
        : beginX(task.beginPoint.x()), beginY(task.beginPoint.y()), endX(task.endPoint.x()), endY(task.endPoint.y()),
          width(task.countWidth), progress(task.firstWidth)
    {
    }
    bool operator==(const Bar &o) const
    {
        return beginX == o.beginX && beginY == o.beginY && endX == o.endX && endY == o.endY && width == o.width
            && progress == o.progress;
    }
    QString text() const
    {
        // Six significant digits each, so bars that differ only further down print alike.
        return QStringLiteral("(%1, %2)-(%3, %4) %5 done %6").arg(beginX).arg(beginY).arg(endX).arg(endY).arg(width).arg(progress);
    }
};

} // namespace TestSupport

#endif
