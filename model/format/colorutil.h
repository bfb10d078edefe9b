/*
 * Declares static functions that work on a QColor, with no stored state, so a result depends on
 * the arguments alone. Functions returning void take the colour by non-const reference and leave
 * their result in the caller's object, while toGray, tinted, shaded, invertTint and invertShade
 * return a new one. scRGB gives the linear form as an SCRGB, and toColor leads from there back to
 * a QColor.
 */
#ifndef COLORUTIL_H
#define COLORUTIL_H

#include "vlganttmodule_export.h"

#include <QColor>
#include <QString>

// Colour helpers: text forms, grey, the sRGB transfer functions, tint and shade in
// linear light, and the DrawingML colour transforms.
class VLGANTTMODULE_EXPORT ColorUtil
{
public:
    // A colour in linear light, each channel 0 to 1.
    struct VLGANTTMODULE_EXPORT SCRGB
    {
        // Starts as black. The struct has no alpha member, so it cannot carry the transparency of
        // a QColor.
        double r = 0.0;
        double g = 0.0;
        double b = 0.0;
        void toColor(QColor &color) const;
        // Second name for toColor: a change there changes both.
        void toSRGB(QColor &color) const { toColor(color); }
    };

    static QString RGBToString(const QColor &color);
    static QString RGBToStringPPT(const QColor &color);
    static QString RGBToString4(const QColor &color);
    static QColor toGray(const QColor &color);

    static double SRGB_To_SCRGB(double x);
    static double SCRGB_To_SRGB(double x);
    static SCRGB scRGB(const QColor &color);

    static void tint(QColor &color, double t);
    static QColor tinted(const QColor &color, double t);
    static void shade(QColor &color, double s);
    static QColor shaded(const QColor &color, double s);
    static QColor invertTint(const QColor &color, double t);
    static QColor invertShade(const QColor &color, double s);

    // The transforms from here to invGamma share the signature of tint and shade, so one function
    // pointer type fits them all.
    static void comp(QColor &color, double value);
    static void inv(QColor &color, double value);
    static void gray(QColor &color, double value);
    static void alpha(QColor &color, double value);
    static void alphaOff(QColor &color, double value);
    static void alphaMod(QColor &color, double value);
    static void hue(QColor &color, double value);
    static void hueOff(QColor &color, double value);
    static void hueMod(QColor &color, double value);
    static void sat(QColor &color, double value);
    static void satOff(QColor &color, double value);
    static void satMod(QColor &color, double value);
    static void lum(QColor &color, double value);
    static void lumOff(QColor &color, double value);
    static void lumMod(QColor &color, double value);
    static void red(QColor &color, double value);
    static void redOff(QColor &color, double value);
    static void redMod(QColor &color, double value);
    static void green(QColor &color, double value);
    static void greenOff(QColor &color, double value);
    static void greenMod(QColor &color, double value);
    static void blue(QColor &color, double value);
    static void blueOff(QColor &color, double value);
    static void blueMod(QColor &color, double value);
    static void gamma(QColor &color, double value);
    static void invGamma(QColor &color, double value);

private:
    // Deleted so that no object can be made.
    ColorUtil() = delete;
};

#endif
