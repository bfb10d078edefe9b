#include "vlconfig.h"

VLConfig::VLConfig()
    : windowPos(QPoint(0, 0), QPoint(-1, -1))
    , dateFormat(QStringLiteral("MM/dd/yyyy"))
    , timeFormat(QStringLiteral("hh:mm:ss"))
    , currencyUnit(QStringLiteral("USD"))
{
}
