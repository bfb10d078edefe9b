/*
 * Gives the shared ribbon scale its storage, starting at 1.0.
 */
#include "baseeventargs.h"

namespace VlRibbon {

double BaseEventArgs::s_dpiRate = 1.0;

} // namespace VlRibbon
