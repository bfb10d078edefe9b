#include "vltaskcollection.h"

VLTaskCollection::VLTaskCollection(VLDocument *doc)
    : document(doc)
{
}

VLTaskCollection::~VLTaskCollection() = default;
