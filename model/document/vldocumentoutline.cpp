#include "vldocument.h"
