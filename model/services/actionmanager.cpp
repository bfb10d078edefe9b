#include "actionmanager.h"

#include "vlconfig.h"
#include "vldocument.h"
#include "vlopeaction.h"

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    clearAll();
}

void ActionManager::addUndoAction(VLOpeAction *action, bool clearRedoFirst)
{
    if (!action)
        return;
    if (clearRedoFirst)
        clearRedo();
    const int level = qMax(1, VLDocument::s_config.undoLevel);
    while (undoList.size() >= level)
        delete undoList.takeFirst();
    undoList.append(action);
    if (document)
        document->isModified = true;
}

void ActionManager::clearRedo()
{
    qDeleteAll(redoList);
    redoList.clear();
}

void ActionManager::clearAll()
{
    qDeleteAll(undoList);
    undoList.clear();
    clearRedo();
}
