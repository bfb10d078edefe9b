#ifndef VLLINKSANITIZER_H
#define VLLINKSANITIZER_H

#include "vlganttmodule_export.h"

class VLDocument;

// Brings the links of a document read from another program within the rules the chart keeps
// when a user draws a link: both halves present, no link to itself or twice, none between a
// summary and a task inside it, and none that closes a loop. One pass over tasks and links.
class VLGANTTMODULE_EXPORT VLLinkSanitizer
{
public:
    // Returns how many links were dropped.
    static int removeRefusedLinks(VLDocument *doc);

private:
    VLLinkSanitizer() = delete;
};

#endif
