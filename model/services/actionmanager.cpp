/*
 * Records edits as undo steps and moves them between the two stacks of a document. The static half
 * keeps one open record: preUndoAction opens it, the recorder functions pass it what the edit will
 * touch, and addUndoAction closes it and pushes it on the stack of the record's document. Undo and
 * redo take a record off one stack, run it through exchange and push it on the other; a record
 * whose exchange fails is deleted. Each exchange is also reported to the row index and the summary
 * rollup, and listeners are told through the notifier.
 */
#include "actionmanager.h"

#include "taskaction.h"
#include "vlconfig.h"
#include "vldocument.h"
#include "vlopeaction.h"
#include "vlsummaryrollup.h"

#include <algorithm>

// Owned here while open. A commit hands the pointer to a document's undo stack, and
// clearUndoAction deletes it; null means that the recorder functions do nothing.
TaskAction *ActionManager::s_undoAction = nullptr;
QMap<int, QString> ActionManager::s_undoString;
quint64 ActionManager::s_lastSerial = 0;

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    // A record still open for this document would otherwise be committed into freed memory.
    // The document's own parts are gone by now: the record goes without telling them.
    if (s_undoAction && document && s_undoAction->document() == document) {
        delete s_undoAction;
        s_undoAction = nullptr;
    }
    emptyActionStack(m_undoActions);
    emptyActionStack(m_redoActions);
}

void ActionManager::preUndoAction(VLDocument *document, int kind, unsigned int scope)
{
    const QString name = undoName(kind);
    // A record left open is dropped even when the new one is refused, so after a null document or
    // an unnamed kind nothing is pending and the recorder calls that follow have no effect.
    clearUndoAction();
    if (document && !name.isEmpty()) {
        s_undoAction = new TaskAction(document, name, scope);
        s_undoAction->m_kind = UndoKind(kind);
        ++s_lastSerial;
        VLSummaryRollup::of(document).stepOpened();
    }
}

void ActionManager::addChangeTaskInfo(VLTaskInfo *task)
{
    if (s_undoAction && task)
        s_undoAction->addChangeTask(task);
}

void ActionManager::addTaskInfoHyperlink(VLTaskInfo *task)
{
    if (s_undoAction && task)
        s_undoAction->addHyperlink(task);
}

void ActionManager::addDocResource(ResourceInfo *resource)
{
    if (s_undoAction && resource)
        s_undoAction->addDocResource(resource);
}

void ActionManager::backAllTaskData()
{
    if (s_undoAction)
        s_undoAction->backupAllTaskData();
}

void ActionManager::backupAllColData()
{
    if (s_undoAction)
        s_undoAction->backupAllColData();
}

void ActionManager::backupAllDocResources()
{
    if (s_undoAction)
        s_undoAction->backupAllDocResources();
}

void ActionManager::addTaskAllResources(VLTaskInfo *task)
{
    if (s_undoAction && task)
        s_undoAction->addTaskAllResources(task);
}

void ActionManager::addEditTaskResourceName(ResourceInfo *resource)
{
    if (s_undoAction && resource)
        s_undoAction->addEditTaskResourceName(resource);
}

void ActionManager::addUndoAction()
{
    TaskAction *record = s_undoAction;
    // Cleared before the record is finished and announced: a listener that opens a new step during
    // the announcement would otherwise delete this record through clearUndoAction.
    s_undoAction = nullptr;
    if (!record)
        return;
    record->finishRecording();
    if (record->document()) {
        // The three rollup fields are passed by address so that the rollup can fill them. This
        // comes before the push, because undo and redo later hand them back through
        // rollupExchanged.
        VLSummaryRollup::of(record->document())
            .stepCommitted(&record->m_rollupBefore, &record->m_rollupAfter, &record->m_rollupEpoch);
        record->document()->actionManager.addUndoAction(record, true);
    }
    else
        delete record;
}

void ActionManager::clearUndoAction()
{
    if (s_undoAction && s_undoAction->document())
        VLSummaryRollup::of(s_undoAction->document()).stepDropped();
    delete s_undoAction;
    s_undoAction = nullptr;
}

quint64 ActionManager::pendingSerial()
{
    return s_undoAction ? s_lastSerial : 0;
}

QString ActionManager::undoName(int kind)
{
    // QMap::value gives an empty string for a kind that is not in the map, and preUndoAction takes
    // that as a refusal.
    return s_undoString.value(kind);
}

void ActionManager::addUndoAction(VLOpeAction *record, bool clearRedo)
{
    if (!record)
        return;
    // A fresh commit makes the undone steps obsolete. Redo passes false, since the records still
    // waiting on the redo stack must survive.
    if (clearRedo)
        emptyActionStack(m_redoActions);
    // Makes room before the append: with a limit of 3 and 3 records held, the oldest is deleted
    // and the size stays 3. The isEmpty test keeps takeFirst off an empty list when the limit is
    // 0.
    if (!m_undoActions.isEmpty() && m_undoActions.size() >= getUndoLevel())
        delete m_undoActions.takeFirst();
    m_undoActions.append(record);
    markModified();
    if (m_notifier.hasListeners())
        emit m_notifier.stepApplied(record->m_kind, record->touchedTaskIds(),
                                    clearRedo ? StepNotifier::Committed : StepNotifier::Redone);
}

void ActionManager::addRedoAction(VLOpeAction *record)
{
    if (!record)
        return;
    m_redoActions.append(record);
    markModified();
}

void ActionManager::undo(int n, Written *written)
{
    // Asking for 5 steps with 2 on the stack undoes 2. A count of 0 or less skips the loop,
    // announces nothing and leaves written->known false.
    const int count = qMin(n, m_undoActions.size());
    if (written)
        *written = {count > 0, {}};
    // One announcement for the whole run: the kind of the oldest step undone, every task touched.
    bool undone = false;
    UndoKind kind = UndoUnknown;
    QList<unsigned int> touched;
    for (int i = 0; i < count; ++i) {
        VLOpeAction *record = m_undoActions.takeLast();
        if (exchange(record, false)) {
            rollupExchanged(record->m_rollupEpoch, record->m_rollupBefore);
            undone = true;
            kind = record->m_kind;
            noteWritten(record, written);
            if (m_notifier.hasListeners())
                touched += record->touchedTaskIds();
            // The newest step is pushed first, so after undoing several steps the oldest lies on
            // top and is the first to be redone.
            addRedoAction(record);
        } else {
            // What a refused exchange wrote is not told.
            if (written)
                written->known = false;
            rollupExchanged(0, 0);
            delete record;
        }
    }
    if (!undone)
        return;
    if (count > 1) {
        std::sort(touched.begin(), touched.end());
        // std::unique drops adjacent duplicates only, hence the sort: 7, 3, 7 becomes 3, 7, 7 and
        // then 3, 7.
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    }
    emit m_notifier.stepApplied(kind, touched, StepNotifier::Undone);
}

void ActionManager::redo(Written *written)
{
    if (written)
        *written = {false, {}};
    if (m_redoActions.isEmpty())
        return;
    VLOpeAction *record = m_redoActions.takeLast();
    if (exchange(record, true)) {
        rollupExchanged(record->m_rollupEpoch, record->m_rollupAfter);
        // Must be set before noteWritten, which returns at once while known is false.
        if (written)
            written->known = true;
        noteWritten(record, written);
        addUndoAction(record, false);
    } else {
        rollupExchanged(0, 0);
        delete record;
    }
}

void ActionManager::noteWritten(const VLOpeAction *record, Written *written)
{
    if (!written || !written->known)
        return;
    QList<unsigned int> ids;
    // One step that cannot tell turns known off for the rest of the run. Ids gathered before that
    // stay in the list, so they count as complete only while known is true.
    written->known = record->writtenTaskIds(&ids);
    written->ids += ids;
}

// An exchange puts back hidden flags, task order and row heights: the row index follows what
// the record says it did to the rows, or is built again on next use. While the exchange runs,
// lookups read the task list.
bool ActionManager::exchange(VLOpeAction *record, bool redo)
{
    if (!document)
        return redo ? record->execute() : record->unExecute();
    document->beginRowEdit();
    const bool done = redo ? record->execute() : record->unExecute();
    document->endRowEdit(true);
    const VLOpeAction::RowChange change = record->rowChange();
    // A failed exchange may have changed some rows already, so its own report is ignored and the
    // whole row index is dropped.
    switch (done ? change.kind : VLOpeAction::RowChange::Unknown) {
    case VLOpeAction::RowChange::None:
        break;
    case VLOpeAction::RowChange::Inserted:
        document->rowInsertedAt(change.first);
        break;
    case VLOpeAction::RowChange::Removed:
        document->rowRemovedAt(change.first);
        break;
    case VLOpeAction::RowChange::Range:
        document->invalidateRowIndex(change.first, change.last);
        break;
    case VLOpeAction::RowChange::Unknown:
        document->invalidateRowIndex();
        break;
    }
    return done;
}

void ActionManager::rollupExchanged(quint64 epoch, int parts)
{
    if (document)
        VLSummaryRollup::of(document).stepExchanged(epoch, parts);
}

QStringList ActionManager::undoActionNames() const
{
    QStringList names;
    names.reserve(m_undoActions.size());
    for (int i = m_undoActions.size() - 1; i >= 0; --i)
        names.append(m_undoActions.at(i)->m_name);
    return names;
}

void ActionManager::emptyActionStack(QList<VLOpeAction *> &stack)
{
    qDeleteAll(stack);
    // qDeleteAll frees the records but leaves their pointers in the list.
    stack.clear();
}

int ActionManager::getUndoLevel()
{
    return VLDocument::s_config.undoLevel;
}

void ActionManager::markModified()
{
    if (document) {
        // Reached from both push functions, so an undo marks the document as modified just as a
        // new edit does.
        document->isModified = true;
        document->untouchedImport = false;
    }
}
