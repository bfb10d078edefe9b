#ifndef VLRIBBON_BASEEVENTARGS_H
#define VLRIBBON_BASEEVENTARGS_H

#include "vlribbon_export.h"

namespace VlRibbon {

// Process-wide scale of the ribbon's pixel sizes; 1.0 means the 32-pixel icon sets are used as they are.
class VLRIBBON_EXPORT BaseEventArgs
{
public:
    static double s_dpiRate;
};

} // namespace VlRibbon

#endif
