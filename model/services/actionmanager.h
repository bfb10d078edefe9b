#ifndef ACTIONMANAGER_H
#define ACTIONMANAGER_H

#include "stepnotifier.h"
#include "undokind.h"
#include "undotaskbaseline.h"
#include "vlganttmodule_export.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ResourceInfo;
class TaskAction;
class VLDocument;
class VLOpeAction;
class VLTaskInfo;

// The undo and redo stacks of one document, and the recording protocol every edit goes
// through: an UndoStep opens the record (preUndoAction), the recorder of the step's scope
// copies what it names, the change is made, and the step commits (addUndoAction).
class VLGANTTMODULE_EXPORT ActionManager
{
public:
    ActionManager();
    virtual ~ActionManager();
    ActionManager(const ActionManager &) = delete;
    ActionManager &operator=(const ActionManager &) = delete;

    // Recording protocol. One record is open at a time for the whole program. kind is an
    // UndoKind; one without a name opens nothing.
    static void preUndoAction(VLDocument *document, int kind, unsigned int scope);
    static void addChangeTaskInfo(VLTaskInfo *task);
    static void addTaskInfoHyperlink(VLTaskInfo *task);
    static void addDocResource(ResourceInfo *resource);
    static void backAllTaskData();
    static void backupAllColData();
    static void backupAllDocResources();
    static void addTaskAllResources(VLTaskInfo *task);
    static void addEditTaskResourceName(ResourceInfo *resource);
    static void addUndoAction();
    static void clearUndoAction();
    static QString undoName(int kind);
    // Tells records apart: each opened record gets the next number; 0 while none is pending.
    static quint64 pendingSerial();

    // What an undo or redo wrote to the tasks: the ids its steps name (writtenTaskIds), known
    // only when every step exchanged could tell.
    struct Written
    {
        bool known = false;
        QList<unsigned int> ids;
    };

    // Pushes a record under the depth limit; the commit empties the redo stack first.
    void addUndoAction(VLOpeAction *record, bool clearRedo);
    void addRedoAction(VLOpeAction *record);
    void undo(int n, Written *written = nullptr);
    void redo(Written *written = nullptr);
    // Names of the undo stack, newest first.
    QStringList undoActionNames() const;
    static void emptyActionStack(QList<VLOpeAction *> &stack);
    static int getUndoLevel();

    VLDocument *document = nullptr;
    QList<VLOpeAction *> m_undoActions;
    QList<VLOpeAction *> m_redoActions;

    // What every task held when a step last recorded them all.
    UndoTaskBaseline &taskBaseline() { return m_taskBaseline; }
    // Announces every commit, undo and redo of this document's steps.
    StepNotifier *notifier() { return &m_notifier; }

    static TaskAction *s_undoAction;
    // Step name of each UndoKind (UndoUnknown "Unknow" ... UndoOption "Option").
    static QMap<int, QString> s_undoString;

private:
    static quint64 s_lastSerial;

    void markModified();
    bool exchange(VLOpeAction *record, bool redo);
    static void noteWritten(const VLOpeAction *record, Written *written);
    void rollupExchanged(quint64 epoch, int parts);

    UndoTaskBaseline m_taskBaseline;
    StepNotifier m_notifier;
};

#endif
