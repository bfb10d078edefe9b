#ifndef VLNAMETABLES_H
#define VLNAMETABLES_H

#include "vlganttmodule_export.h"

// Fills the library's static name tables (grid column titles, grid words, resource types, ...)
// with their English source texts, so tests and tools work without the program; the program
// overwrites them with translations at start-up.
class VLGANTTMODULE_EXPORT VLNameTables
{
public:
    static void initEnglish();
};

#endif
