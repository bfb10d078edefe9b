#ifndef VLRIBBON_RIBBONSTYLE_H
#define VLRIBBON_RIBBONSTYLE_H

#include "officestyle.h"

namespace VlRibbon {

// The style a ribbon program installs with QApplication::setStyle.
class VLRIBBON_EXPORT RibbonStyle : public OfficeStyle
{
    Q_OBJECT
public:
    RibbonStyle();
};

} // namespace VlRibbon

#endif
