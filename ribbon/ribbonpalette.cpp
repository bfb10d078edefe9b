/*
 * Supplies the ribbon widgets with their colours, built afresh on each call from the style's
 * theme, so no copy has to be refreshed when the theme changes. One dark test serves two ends: it
 * picks the dark set of colours, and it decides whether an icon may be swapped for its white
 * counterpart.
 */
#include "ribbonpalette.h"

#include "officestyle.h"

#include <QFile>

namespace VlRibbon {

namespace {

RibbonPalette lightPalette(bool gray)
{
    RibbonPalette p;
    p.barBackground = gray ? QColor("#e9e9e9") : QColor("#ffffff");
    p.pageBackground = gray ? QColor("#f4f4f4") : QColor("#f8f8f8");
    p.border = gray ? QColor("#c6c6c6") : QColor("#d4d4d4");
    p.text = QColor("#3c3c3c");
    p.mutedText = QColor("#7a7a7a");
    p.hover = QColor("#d8e1f2");
    p.pressed = QColor("#afbedf");
    p.checked = QColor("#c3cfea");
    p.accent = QColor("#4d5b7c");
    p.accentHover = QColor("#62729a");
    p.accentText = QColor("#ffffff");
    p.galleryBase = QColor("#ffffff");
    return p;
}

RibbonPalette darkPalette()
{
    RibbonPalette p;
    p.barBackground = QColor("#2b2b2b");
    p.pageBackground = QColor("#383838");
    p.border = QColor("#505050");
    p.text = QColor("#e4e4e4");
    p.mutedText = QColor("#a8a8a8");
    p.hover = QColor("#4b556e");
    p.pressed = QColor("#5f6c8c");
    p.checked = QColor("#56617d");
    p.accent = QColor("#5b6379");
    p.accentHover = QColor("#707a94");
    p.accentText = QColor("#ffffff");
    p.galleryBase = QColor("#2f2f2f");
    return p;
}

} // namespace

bool RibbonPalette::isDark()
{
    // The flag alone is enough, so the dark colours can apply while currentTheme() names another
    // theme.
    return OfficeStyle::s_isOffice2013Dark || OfficeStyle::currentTheme() == OfficeStyle::Office2013Dark;
}

RibbonPalette RibbonPalette::current()
{
    if (isDark())
        return darkPalette();
    return lightPalette(OfficeStyle::currentTheme() == OfficeStyle::Office2013Gray);
}

QIcon RibbonPalette::themedIcon(const QIcon &icon, const QString &iconPath)
{
    // "wimage32" itself contains "image32", so without the last test an already white path would
    // turn into "wwimage32".
    if (!isDark() || !iconPath.startsWith(QLatin1String(":/")) || !iconPath.contains(QLatin1String("image32"))
        || iconPath.contains(QLatin1String("wimage32")))
        return icon;
    QString white = iconPath;
    white.replace(QLatin1String("image32"), QLatin1String("wimage32"));
    // A path without a white counterpart in the resources keeps the icon it was given.
    return QFile::exists(white) ? QIcon(white) : icon;
}

} // namespace VlRibbon
