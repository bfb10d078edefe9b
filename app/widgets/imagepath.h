#ifndef IMAGEPATH_H
#define IMAGEPATH_H

#include <QPixmap>
#include <QString>

// Picture paths are written for the 32-pixel set; other interface scales use the "image" set.
QString scaledImagePath(const QString &pathAt32);

// The pixmap scaled smoothly to the largest size inside box that keeps its proportions.
QPixmap fitPixmap(const QPixmap &pixmap, const QSize &box);

#endif
