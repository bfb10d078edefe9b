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
