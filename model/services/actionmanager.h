#ifndef ACTIONMANAGER_H
#define ACTIONMANAGER_H

#include "vlganttmodule_export.h"

#include <QList>

class VLDocument;
class VLOpeAction;

// The undo and redo stacks of one document.
class VLGANTTMODULE_EXPORT ActionManager
{
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager &) = delete;
    ActionManager &operator=(const ActionManager &) = delete;

    // Pushes a committed record (emptying the redo stack when asked) and marks the document changed.
    void addUndoAction(VLOpeAction *action, bool clearRedo);
    void clearRedo();
    void clearAll();

    VLDocument *document = nullptr;
    QList<VLOpeAction *> undoList;
    QList<VLOpeAction *> redoList;
};

#endif
