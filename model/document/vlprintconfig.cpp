#include "vlprintconfig.h"

VLPrintConfig::VLPrintConfig() = default;
