/*
 * Converts lengths to and from pixels at 96 to the inch, writes inches as feet-and-inches text and
 * looks up page sizes. The metric, point, mile and Didot factors live in static members that both
 * converters read, while the inch-based units use 96 directly. The overloads taking a unit name
 * get an id from QuarkManager and pass it to the numeric ones, and preDefinedPage() also goes
 * through unitToPixel(). The factors are shared and writable, so a change to one affects later
 * conversions until initScreen() puts the constants back.
 */
#include "unitutil.h"

#include "quarkmanager.h"

namespace {
// An inch is 25.4 mm, so a millimetre is about 3.78 pixels.
constexpr double kPixPerMM = 96.0 / 25.4;
// 72 points to the inch: 96 / 72.
constexpr double kPixPerPt = 4.0 / 3.0;
// 63360 inches to the mile, times 96.
constexpr double kPixPerMile = 6082560.0;
// Takes a Didot point as 0.375 mm, about 1.417 pixels.
constexpr double kPixPerDidot = 0.375 * 96.0 / 25.4;

// Width and height are in the unit whose id stands first, the same ids that unitToPixel() takes.
struct PageSize {
    unsigned char unit;
    double width;
    double height;
};

// The position is the page index callers pass to preDefinedPage(), so entries must not be
// reordered. The count 61 is repeated in the range check there, and both must change together.
const PageSize kPages[61] = {
    {5, 8.5, 11}, {5, 8.5, 13}, {5, 8.5, 14}, {5, 7.5, 10.5}, {5, 5.5, 8.5}, {5, 4.125, 9.5},
    {5, 3.875, 7.5}, {5, 11, 17}, {5, 8.5, 11}, {5, 17, 22}, {5, 22, 34}, {5, 34, 44},
    {1, 297, 420}, {1, 210, 297}, {1, 148, 210}, {1, 250, 354}, {1, 182, 257}, {1, 110, 220},
    {1, 162, 229}, {1, 215, 275}, {1, 162, 229}, {1, 176, 250}, {1, 110, 230}, {1, 210, 297},
    {5, 8.5, 12}, {5, 8, 13}, {1, 146, 215}, {1, 97, 151}, {1, 100, 148}, {1, 148, 200},
    {5, 22, 36}, {5, 24, 48}, {5, 24, 60}, {5, 24, 72}, {5, 24, 84}, {5, 24, 96}, {5, 24, 108},
    {5, 36, 42}, {5, 36, 60}, {5, 36, 72}, {5, 36, 84}, {5, 36, 96}, {5, 36, 108}, {5, 8.5, 10},
    {1, 228.6, 304.8}, {1, 304.8, 457.2}, {1, 457.2, 609.6}, {1, 609.6, 914.4}, {1, 914.4, 1219.2},
    {1, 762, 1066.8}, {1, 841, 1189}, {1, 594, 841}, {1, 420, 594}, {1, 707, 1000},
    {1, 728.1, 1030.1}, {1, 515, 728.1}, {1, 364, 515}, {1, 257.1, 364}, {1, 182, 257.1},
    {1, 1189, 1682}, {1, 1682, 2378},
};
} // namespace

// These start from constants, so conversions already work before initScreen() has run.
double UnitUtil::s_logicalDpi = 96.0;
double UnitUtil::s_pixPerMM = kPixPerMM;
double UnitUtil::s_pixPerPt = kPixPerPt;
double UnitUtil::s_pixPerMile = kPixPerMile;
double UnitUtil::s_pixPerDidot = kPixPerDidot;
double UnitUtil::s_dpiScale = 1.0;
double UnitUtil::s_pixelRatio = 1.0;
int UnitUtil::s_cacheWidth = 4800;
int UnitUtil::s_cacheHeight = 4800;
QSize UnitUtil::s_screenSize;

// An id without a case counts as pixels and its value comes back unchanged.
double UnitUtil::unitToPixel(double value, unsigned int unit)
{
    switch (unit) {
    case QkMm: return value * s_pixPerMM;
    case QkCm: return value * s_pixPerMM * 10;
    case QkM: return value * s_pixPerMM * 1000;
    case QkKm: return value * s_pixPerMM * 1000000;
    case QkIn: return value * 96;
    // Feet-and-inches values are decimal feet here: 1.5 gives 1.5 * 96 * 12 = 1728 pixels.
    case QkFtIn:
    case QkFt: return value * 96 * 12;
    case QkYd: return value * 96 * 36;
    case QkMi: return value * s_pixPerMile;
    case QkPt: return value * s_pixPerPt;
    case QkPica: return value * s_pixPerPt * 12;
    case QkDidot: return value * s_pixPerDidot;
    case QkCicero: return value * s_pixPerDidot * 12;
    default: return value;
    }
}

// The inverse of unitToPixel(), case by case; a unit added to one needs its counterpart in the
// other, or a round trip no longer returns the starting value.
double UnitUtil::pixelToUnit(double pixels, unsigned int unit)
{
    switch (unit) {
    case QkMm: return pixels / s_pixPerMM;
    case QkCm: return pixels * 0.1 / s_pixPerMM;
    case QkM: return pixels * 0.001 / s_pixPerMM;
    case QkKm: return pixels * 0.000001 / s_pixPerMM;
    case QkIn: return pixels / 96;
    case QkFtIn:
    case QkFt: return pixels / (12 * 96);
    case QkYd: return pixels / (36 * 96);
    case QkMi: return pixels / s_pixPerMile;
    case QkPt: return pixels / s_pixPerPt;
    case QkPica: return pixels / (12 * s_pixPerPt);
    case QkDidot: return pixels / s_pixPerDidot;
    case QkCicero: return pixels / (12 * s_pixPerDidot);
    default: return pixels;
    }
}

// Lower-casing makes "MM" and "mm" the same unit.
double UnitUtil::unitToPixel(double value, const QString &unitName)
{
    return unitToPixel(value, QuarkManager::quarkFromString(unitName.toLower()));
}

double UnitUtil::pixelToUnit(double pixels, const QString &unitName)
{
    return pixelToUnit(pixels, QuarkManager::quarkFromString(unitName.toLower()));
}

QString UnitUtil::unitStr(unsigned int unit)
{
    return QuarkManager::quarkToString(int(unit));
}

// The pixel ratio changes only the stored ratio and the cache extents, not the conversions: a
// ratio of 2 gives a cache of 2400 by 1600.
void UnitUtil::initScreen(double logicalDpi, double pixelRatio, QSize screenSize)
{
    Q_UNUSED(logicalDpi)
    if (pixelRatio <= 0)
        pixelRatio = 1.0;
    // From here the ratio is above zero for the divisions, since zero and negative values were
    // replaced by 1.
    s_pixelRatio = pixelRatio;
    s_cacheWidth = int(4800 / pixelRatio);
    s_cacheHeight = int(3200 / pixelRatio);
    s_dpiScale = 1.0;
    s_screenSize = screenSize;
    s_pixPerPt = kPixPerPt;
    s_pixPerMM = kPixPerMM;
    s_pixPerMile = kPixPerMile;
    s_pixPerDidot = kPixPerDidot;
}

// The sign is written first and the rest works on the magnitude. For 65.5 that leaves 5 feet and
// 5.5 inches, written 5'5.5".
QString UnitUtil::incheValtoFeetIncheStr(double inches)
{
    QString text;
    if (inches < 0) {
        text = QStringLiteral("-");
        inches = -inches;
    }
    long long feet = 0;
    if (inches > 12) {
        feet = static_cast<long long>(inches / 12);
        inches -= 12.0 * double(feet);
    }
    text += QStringLiteral("%1%2").arg(feet).arg(QStringLiteral("'"));
    // A remainder of a millionth of an inch or less is dropped as rounding noise, so 24 inches
    // reads 2' with no inch part.
    if (inches > 0.000001)
        text += QStringLiteral("%1%2").arg(inches, 0, 'g').arg(QStringLiteral("\""));
    return text;
}

QString UnitUtil::feetValtoFeetIncheStr(double feet)
{
    return incheValtoFeetIncheStr(feet * 12);
}

// Gives the size twice, in pixels and in the page's own unit; the returned id says which unit
// pageSize is in.
unsigned int UnitUtil::preDefinedPage(int index, QSizeF &pixelSize, QSizeF &pageSize)
{
    // An index outside 0 to 60 falls back to this 210 by 297 mm page, about 794 pixels wide.
    PageSize page{1, 210, 297};
    if (index >= 0 && index < 61)
        page = kPages[index];
    pageSize = QSizeF(page.width, page.height);
    pixelSize = QSizeF(unitToPixel(page.width, page.unit), unitToPixel(page.height, page.unit));
    return page.unit;
}

// Counts quarter millimetres: 4 gives one millimetre, about 3.78 pixels.
double UnitUtil::from7Val(double value)
{
    return value * s_pixPerMM * 0.25;
}
