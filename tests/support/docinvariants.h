#ifndef DOCINVARIANTS_H
#define DOCINVARIANTS_H

#include <QString>

class VLDocument;

namespace TestSupport {

// The first broken rule of a loaded document, or an empty string when it is consistent:
// unique non-zero ids, parent and child lists mirrored, the outline in order (each task right
// after its parent's earlier descendants, at its parent's level + 1), links mirrored and
// free of loops, one finite row height per task, finite numbers.
QString invariantFault(const VLDocument &doc);

} // namespace TestSupport

#endif
