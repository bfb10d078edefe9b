#ifndef IMAGEPATH_H
#define IMAGEPATH_H

#include <QString>

// Picture paths are written for the 32-pixel set; other interface scales use the "image" set.
QString scaledImagePath(const QString &pathAt32);

#endif
