#ifndef VLRIBBON_RIBBONPALETTE_H
#define VLRIBBON_RIBBONPALETTE_H

#include "vlribbon_export.h"

#include <QColor>
#include <QIcon>
#include <QString>

namespace VlRibbon {

// The colours of the ribbon widgets for the current theme and dark flag, read at each paint.
class VLRIBBON_EXPORT RibbonPalette
{
public:
    QColor barBackground;   // tab row, quick-access row
    QColor pageBackground;  // the area of the groups
    QColor border;
    QColor text;
    QColor mutedText;       // group titles, disabled text
    QColor hover;
    QColor pressed;
    QColor checked;
    QColor accent;          // File button and backstage column
    QColor accentHover;
    QColor accentText;
    QColor galleryBase;

    static RibbonPalette current();
    static bool isDark();

    // An icon whose resource path names the "image32" set follows the dark theme with "wimage32".
    static QIcon themedIcon(const QIcon &icon, const QString &iconPath);
};

} // namespace VlRibbon

#endif
