#ifndef VLDAYTIME_H
#define VLDAYTIME_H

#include "vlganttmodule_export.h"

// One working period of a day, in seconds of the day (0 to 86400; 86400 is the end of the day).
struct VLGANTTMODULE_EXPORT VLDayTime
{
    VLDayTime() = default;
    VLDayTime(unsigned int start, unsigned int finish) : startSecs(start), finishSecs(finish) {}

    unsigned int startSecs = 0;
    unsigned int finishSecs = 0;
};

#endif
