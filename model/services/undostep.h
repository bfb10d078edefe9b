#ifndef UNDOSTEP_H
#define UNDOSTEP_H

#include "undokind.h"
#include "vlganttmodule_export.h"

#include <QtGlobal>

class TaskAction;
class VLDocument;

// One undoable step. Constructing it opens the record (ActionManager::preUndoAction), the
// recorders then copy what the scope names, commit() adds the record to the document's undo
// list, and a step that goes away uncommitted drops its record. Only one record is pending
// for the whole program: a step opened later replaces this one's, after which commit() and
// abandon() leave the newer record alone.
class VLGANTTMODULE_EXPORT UndoStep
{
public:
    UndoStep() = default;
    UndoStep(VLDocument *document, UndoKind kind, unsigned int scope);
    ~UndoStep();
    UndoStep(UndoStep &&other) noexcept;
    UndoStep &operator=(UndoStep &&other) noexcept;
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

    // The record this step opened is still the pending one.
    bool isOpen() const;
    // That record while open, else nullptr.
    TaskAction *record() const;
    void commit();
    void abandon();

private:
    quint64 m_serial = 0;
};

#endif
