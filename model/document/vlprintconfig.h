#ifndef VLPRINTCONFIG_H
#define VLPRINTCONFIG_H

#include "vlganttmodule_export.h"

// The document's print setup.
class VLGANTTMODULE_EXPORT VLPrintConfig
{
public:
    VLPrintConfig();
};

#endif
