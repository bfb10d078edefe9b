#ifndef VLDAYTIME_H
#define VLDAYTIME_H

#include "vlganttmodule_export.h"

// One working period of a day, in seconds of the day (0 to 86400).
struct VLGANTTMODULE_EXPORT VLDayTime
{
    VLDayTime() = default;
    VLDayTime(unsigned int s, unsigned int f) : start(s), finish(f) {}

    unsigned int start = 0;
    unsigned int finish = 0;
};

#endif
