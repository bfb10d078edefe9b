/*
 * Resolves the minor unit, stored as an offset past a nonzero major: 3 and 1 give 5.
 */
#include "vldocument.h"

int VLDocument::getMinorUnit() const
{
    return majorUnit == 0 ? int(minorUnit) : int(majorUnit + minorUnit + 1);
}
