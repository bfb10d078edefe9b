/*
 * Converts colours to text and adjusts them, mostly in place. Tint, shade and their inverses work
 * on linear light through inLinearLight; hue, saturation and lightness changes pass through hslOf
 * and setHsl; the red, green and blue functions change the stored sRGB bytes directly. Amounts are
 * fractions with 1.0 as full scale, and the Mod functions take them as factors. Results are
 * limited to the valid range before they are stored.
 */
#include "colorutil.h"

#include <cmath>
#include <functional>

namespace {

int clampByte(int v)
{
    return qBound(0, v, 255);
}

// The negated test also sends NaN to 0, and both limits are checked before the cast, so a huge
// value cannot overflow int. Fractions are cut off: 127.5 gives 127.
int clampByte(double v)
{
    if (!(v > 0.0))
        return 0;
    return v >= 255.0 ? 255 : int(v);
}

double clamp01(double v)
{
    return qBound(0.0, v, 1.0);
}

// Applies f to each channel in linear light and keeps the alpha.
void inLinearLight(QColor &color, const std::function<double(double)> &f)
{
    const ColorUtil::SCRGB lin = ColorUtil::scRGB(color);
    ColorUtil::SCRGB out;
    out.r = f(lin.r);
    out.g = f(lin.g);
    out.b = f(lin.b);
    // toColor takes the alpha from the colour it overwrites, which is why color still has to hold
    // its original value here.
    out.toColor(color);
}

// Hue as a fraction of a turn (-1 without hue), saturation and lightness as fractions.
struct Hsl
{
    double h, s, l;
};

Hsl hslOf(const QColor &c)
{
    qreal h, s, l, a;
    c.getHslF(&h, &s, &l, &a);
    return {h, s, l};
}

// A negative hue is stored as no hue. Larger hues are clamped, not wrapped, so 1.2 ends as 1.0.
// The alpha is carried over because setHslF would otherwise make the colour opaque.
void setHsl(QColor &c, const Hsl &v)
{
    c.setHslF(v.h < 0.0 ? -1.0 : qBound(0.0, v.h, 1.0), clamp01(v.s), clamp01(v.l), c.alphaF());
}

} // namespace

void ColorUtil::SCRGB::toColor(QColor &color) const
{
    // Rounds to the nearest byte, where a plain cast would darken channels a little on each pass
    // through linear light.
    auto channel = [](double lin) { return qBound(0, int(std::lround(255.0 * SCRGB_To_SRGB(lin))), 255); };
    color.setRgb(channel(r), channel(g), channel(b), color.alpha());
}

QString ColorUtil::RGBToString(const QColor &color)
{
    return QString::asprintf("#%02X%02X%02X", color.red(), color.green(), color.blue());
}

QString ColorUtil::RGBToStringPPT(const QColor &color)
{
    return QString::asprintf("%02X%02X%02X", color.red(), color.green(), color.blue());
}

QString ColorUtil::RGBToString4(const QColor &color)
{
    return QString::asprintf("#%02X%02X%02X%02X", color.alpha(), color.red(), color.green(), color.blue());
}

QColor ColorUtil::toGray(const QColor &color)
{
    // Weighted sum of the sRGB bytes, with the fraction cut off: pure red gives 76.5 and so 76.
    const int g = clampByte(int(0.3 * color.red() + 0.59 * color.green() + 0.11 * color.blue()));
    return QColor(g, g, g, color.alpha());
}

// The sRGB curve is a straight line near black and a power above it; the limit 0.04045 here
// matches 0.0031308 in SCRGB_To_SRGB. Both functions clamp input outside 0 to 1.
double ColorUtil::SRGB_To_SCRGB(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x <= 0.04045)
        return x / 12.92;
    if (x < 1.0)
        return std::pow((x + 0.055) / 1.055, 2.4);
    return 1.0;
}

double ColorUtil::SCRGB_To_SRGB(double x)
{
    if (x < 0.0)
        return 0.0;
    if (x <= 0.0031308)
        return 12.92 * x;
    if (x < 1.0)
        return 1.055 * std::pow(x, 1.0 / 2.4) - 0.055;
    return 1.0;
}

ColorUtil::SCRGB ColorUtil::scRGB(const QColor &color)
{
    SCRGB out;
    out.r = SRGB_To_SCRGB(color.red() / 255.0);
    out.g = SRGB_To_SCRGB(color.green() / 255.0);
    out.b = SRGB_To_SCRGB(color.blue() / 255.0);
    return out;
}

// Moves each linear channel towards 1 by the share t: 0.2 with t = 0.5 becomes 0.6.
void ColorUtil::tint(QColor &color, double t)
{
    if (t == 0.0)
        return;
    inLinearLight(color, [t](double c) { return c * (1.0 - t) + t; });
}

// A nonzero t gives an opaque result; with t = 0 the colour comes back as it was, alpha included.
QColor ColorUtil::tinted(const QColor &color, double t)
{
    if (t == 0.0)
        return color;
    QColor out = color;
    out.setAlpha(255);
    tint(out, t);
    return out;
}

// Scales each linear channel towards 0: 0.6 with s = 0.5 becomes 0.3.
void ColorUtil::shade(QColor &color, double s)
{
    if (s == 0.0)
        return;
    inLinearLight(color, [s](double c) { return c * (1.0 - s); });
}

QColor ColorUtil::shaded(const QColor &color, double s)
{
    if (s == 0.0)
        return color;
    QColor out = color;
    out.setAlpha(255);
    shade(out, s);
    return out;
}

// Solves tint's formula for the old channel: 0.6 with t = 0.5 gives 0.2 again. A channel below t
// turns negative and is clamped to 0 on the way back to sRGB, so such colours are not restored
// exactly.
QColor ColorUtil::invertTint(const QColor &color, double t)
{
    QColor out = color;
    if (t != 0.0)
        inLinearLight(out, [t](double c) { return (c - t) / (1.0 - t); });
    return out;
}

// Undoes shade by division. A channel above 1 - s exceeds 1 and ends at full intensity.
QColor ColorUtil::invertShade(const QColor &color, double s)
{
    QColor out = color;
    if (s != 0.0)
        inLinearLight(out, [s](double c) { return c / (1.0 - s); });
    return out;
}

// Turns the hue by half a circle and wraps it: 0.7 becomes 1.2 and then 0.2. Greys have hue -1 and
// skip the turn. The result is opaque.
void ColorUtil::comp(QColor &color, double)
{
    Hsl v = hslOf(color);
    if (v.h >= 0.0) {
        v.h += 0.5;
        if (v.h >= 1.0)
            v.h -= 1.0;
    }
    color.setHslF(v.h, v.s, v.l, 1.0);
}

void ColorUtil::inv(QColor &color, double)
{
    color.setRgb(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
}

void ColorUtil::gray(QColor &color, double)
{
    color = toGray(color);
}

void ColorUtil::alpha(QColor &color, double value)
{
    color.setAlphaF(clamp01(value));
}

// The offset is a share of 255, not of the current alpha: 200 with 0.25 adds 64 and stops at 255.
void ColorUtil::alphaOff(QColor &color, double value)
{
    color.setAlpha(clampByte(int(color.alpha() + std::lround(255.0 * value))));
}

void ColorUtil::alphaMod(QColor &color, double value)
{
    color.setAlpha(clampByte(int(std::lround(color.alpha() * value))));
}

void ColorUtil::hue(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.h = qMax(-1.0, value);
    setHsl(color, v);
}

void ColorUtil::hueOff(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.h = qMax(-1.0, v.h + value);
    setHsl(color, v);
}

void ColorUtil::hueMod(QColor &color, double value)
{
    Hsl v = hslOf(color);
    // A grey's hue of -1 is clamped to 0 for a positive factor; it stays grey because its
    // saturation is still 0.
    v.h = clamp01(v.h * value);
    setHsl(color, v);
}

void ColorUtil::sat(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.s = clamp01(value);
    setHsl(color, v);
}

void ColorUtil::satOff(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.s = clamp01(v.s + value);
    setHsl(color, v);
}

// Factors above 1 strengthen the colour up to the limit: 0.6 times 2 is held at 1.0. A grey stays
// grey under any factor.
void ColorUtil::satMod(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.s = clamp01(v.s * value);
    setHsl(color, v);
}

void ColorUtil::lum(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.l = clamp01(value);
    setHsl(color, v);
}

// Adds a share of the full lightness range, whereas lumMod scales the present value: from 0.4, an
// offset of 0.5 gives 0.9 and a factor of 0.5 gives 0.2.
void ColorUtil::lumOff(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.l = clamp01(v.l + value);
    setHsl(color, v);
}

void ColorUtil::lumMod(QColor &color, double value)
{
    Hsl v = hslOf(color);
    v.l = clamp01(v.l * value);
    setHsl(color, v);
}

void ColorUtil::red(QColor &color, double value) { color.setRed(clampByte(255.0 * value)); }
// The offset is scaled to bytes before it is added: 10 with 0.5 gives 137.5, stored as 137. In
// redMod the value is a plain factor, so 100 with 1.5 gives 150. Green and blue follow the same
// pattern.
void ColorUtil::redOff(QColor &color, double value) { color.setRed(clampByte(color.red() + 255.0 * value)); }
void ColorUtil::redMod(QColor &color, double value) { color.setRed(clampByte(color.red() * value)); }
void ColorUtil::green(QColor &color, double value) { color.setGreen(clampByte(255.0 * value)); }
void ColorUtil::greenOff(QColor &color, double value) { color.setGreen(clampByte(color.green() + 255.0 * value)); }
void ColorUtil::greenMod(QColor &color, double value) { color.setGreen(clampByte(color.green() * value)); }
void ColorUtil::blue(QColor &color, double value) { color.setBlue(clampByte(255.0 * value)); }
void ColorUtil::blueOff(QColor &color, double value) { color.setBlue(clampByte(color.blue() + 255.0 * value)); }
void ColorUtil::blueMod(QColor &color, double value) { color.setBlue(clampByte(color.blue() * value)); }
void ColorUtil::gamma(QColor &, double) {}
void ColorUtil::invGamma(QColor &, double) {}
