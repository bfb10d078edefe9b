/*
 * Fits a picture to the interface scale before QLabel shows it; the QSize overload passes its
 * sides on to the other one.
 */
#include "pixlabel.h"

#include "imagepath.h"
#include "unitutil.h"

PixLabel::PixLabel(QWidget *parent)
    : QLabel(parent)
{
}

PixLabel::~PixLabel() = default;

void PixLabel::setPixmap(QPixmap &pixmap, int width, int height)
{
    const double scale = UnitUtil::dpiScale96();
    if (scale != 1.0 && scale != 2.0 && !pixmap.isNull()) {
        // If either side is 0, the size is half the picture times the scale: 64 pixels at 1.5 give
        // 48.
        const QSize size = width != 0 && height != 0
                               ? QSize(width, height)
                               : QSize(int(0.5 * pixmap.width() * scale), int(0.5 * pixmap.height() * scale));
        pixmap = fitPixmap(pixmap, size);
    }
    QLabel::setPixmap(pixmap);
}

void PixLabel::setPixmap(QPixmap &pixmap, QSize size)
{
    setPixmap(pixmap, size.width(), size.height());
}
