#ifndef VLTASKCOLLECTION_H
#define VLTASKCOLLECTION_H

#include "vlganttmodule_export.h"

class VLDocument;

// The document's timeline scale: time range, tick lists and time <-> chart position.
class VLGANTTMODULE_EXPORT VLTaskCollection
{
public:
    explicit VLTaskCollection(VLDocument *doc);
    ~VLTaskCollection();
    VLTaskCollection(const VLTaskCollection &) = delete;
    VLTaskCollection &operator=(const VLTaskCollection &) = delete;

    VLDocument *document = nullptr;
};

#endif
