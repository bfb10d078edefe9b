#ifndef UNITUTIL_H
#define UNITUTIL_H

#include "vlganttmodule_export.h"

#include <QSize>
#include <QSizeF>
#include <QString>

// Length unit ids: the interned ids of the unit words ("mm" = 1 ... "px" = 14).
using LengthUnitId = unsigned int;

// Converts lengths between units and pixels at a fixed 96 dpi and holds the interface scale.
class VLGANTTMODULE_EXPORT UnitUtil
{
public:
    static double unitToPixel(double value, unsigned int unit);
    static double pixelToUnit(double pixels, unsigned int unit);
    static double unitToPixel(double value, const QString &unitName);
    static double pixelToUnit(double pixels, const QString &unitName);
    static QString unitStr(unsigned int unit);

    // Sizes are given at 96 dpi; the scale stays 1.0 whatever the screen reports.
    static double dpiScale96() { return 1.0; }
    static double dpiScale() { return 1.0; }
    static void initScreen(double logicalDpi, double pixelRatio, QSize screenSize);

    static QString incheValtoFeetIncheStr(double inches);
    static QString feetValtoFeetIncheStr(double feet);
    static unsigned int preDefinedPage(int index, QSizeF &pixelSize, QSizeF &pageSize);
    static double from7Val(double value);

    static double s_logicalDpi;
    static double s_pixPerMM;
    static double s_pixPerPt;
    static double s_pixPerMile;
    static double s_pixPerDidot;
    static double s_dpiScale;
    static double s_pixelRatio;
    static int s_cacheWidth;
    static int s_cacheHeight;
    static QSize s_screenSize;
};

#endif
