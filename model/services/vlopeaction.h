#ifndef VLOPEACTION_H
#define VLOPEACTION_H

#include "vlganttmodule_export.h"

#include <QString>

// One undo step. Undo and redo exchange the recorded values with the document's, so both
// return true only when something was exchanged; the manager drops a step that returns false.
class VLGANTTMODULE_EXPORT VLOpeAction
{
public:
    VLOpeAction() = default;
    virtual ~VLOpeAction() = default;
    VLOpeAction(const VLOpeAction &) = delete;
    VLOpeAction &operator=(const VLOpeAction &) = delete;

    virtual bool execute() = 0;
    virtual bool unExecute() = 0;

    // Display name of the step, listed in the undo drop-down.
    QString m_name;
};

#endif
