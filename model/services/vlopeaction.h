#ifndef VLOPEACTION_H
#define VLOPEACTION_H

#include "vlganttmodule_export.h"

#include <QString>

class VLDocument;

// One committed undo step: undo and redo swap the recorded values with the document's.
class VLGANTTMODULE_EXPORT VLOpeAction
{
public:
    VLOpeAction() = default;
    virtual ~VLOpeAction() = default;
    VLOpeAction(const VLOpeAction &) = delete;
    VLOpeAction &operator=(const VLOpeAction &) = delete;

    virtual void undo(VLDocument *doc) = 0;
    virtual void redo(VLDocument *doc) = 0;

    int kind = 0;
    QString name;
};

#endif
