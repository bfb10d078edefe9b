#ifndef VLLOCALZONE_H
#define VLLOCALZONE_H

#include "vlbasecore_export.h"

// Local-time conversions are the hot path of scheduling. Without TZ in the environment the C
// library re-reads the zone file on every conversion; naming the same file once lets it keep
// the zone loaded. Programs call pin() at the top of main().
class VLBASECORE_EXPORT VLLocalZone
{
public:
    static void pin();

private:
    VLLocalZone() = delete;
};

#endif
