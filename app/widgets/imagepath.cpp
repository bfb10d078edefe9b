/*
 * Chooses the picture set for the interface scale and fits pixmaps into a box.
 */
#include "imagepath.h"

#include "unitutil.h"

QString scaledImagePath(const QString &pathAt32)
{
    if (UnitUtil::dpiScale96() == 1.0)
        return pathAt32;
    QString path = pathAt32;
    path.replace(QLatin1String("image32/"), QLatin1String("image/"));
    return path;
}

QPixmap fitPixmap(const QPixmap &pixmap, const QSize &box)
{
    // An empty box has no usable side to scale to, so the pixmap comes back unchanged.
    if (pixmap.isNull() || box.isEmpty())
        return pixmap;
    // Whichever side reaches the box first decides; the other follows in proportion.
    const bool widthLimits = qint64(box.width()) * pixmap.height() <= qint64(box.height()) * pixmap.width();
    // The cross products compare proportions without dividing: 64 by 32 in a 16 by 16 box gives
    // 512 <= 1024, so the width decides and the result is 16 by 8.
    return widthLimits ? pixmap.scaledToWidth(box.width(), Qt::SmoothTransformation)
                       : pixmap.scaledToHeight(box.height(), Qt::SmoothTransformation);
}
