#ifndef VLTASKGRAPHREPAIR_H
#define VLTASKGRAPHREPAIR_H

#include "vlganttmodule_export.h"

class VLDocument;

// Makes the tasks of a document read from outside input consistent, so that no later walk
// over parents, children or links can loop or miss: unique non-zero ids, parent and child
// lists mirrored and free of loops, the list in outline order with levels to match, links
// mirrored and free of loops, finite numbers and one row height per task. A consistent
// document is left exactly as it is.
class VLGANTTMODULE_EXPORT VLTaskGraphRepair
{
public:
    // The number of things that had to be mended.
    static int repair(VLDocument &doc);

private:
    VLTaskGraphRepair() = delete;
};

#endif
