#ifndef CLIPBDMANAGER_H
#define CLIPBDMANAGER_H

#include "vlganttmodule_export.h"

#include <QList>

class VLDocument;

// Copy, cut and paste of task rows through the system clipboard.
class VLGANTTMODULE_EXPORT ClipbdManager
{
public:
    ClipbdManager();
    ~ClipbdManager();
    ClipbdManager(const ClipbdManager &) = delete;
    ClipbdManager &operator=(const ClipbdManager &) = delete;

    VLDocument *document = nullptr;
    VLDocument *cutDocument = nullptr;
    QList<unsigned int> taskIds;
};

#endif
