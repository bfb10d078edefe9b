#include "ribbonstyle.h"

namespace VlRibbon {

RibbonStyle::RibbonStyle() = default;

} // namespace VlRibbon
