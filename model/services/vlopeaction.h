#ifndef VLOPEACTION_H
#define VLOPEACTION_H

#include "undokind.h"
#include "vlganttmodule_export.h"

#include <QList>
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

    // Ids of the tasks the step touched, once it is recorded.
    virtual QList<unsigned int> touchedTaskIds() const { return {}; }
    // Of those, the tasks whose values or membership of the list changed, without the ones
    // whose bar only moved with the rows. False when the step cannot tell.
    virtual bool changedTaskIds(QList<unsigned int> *ids) const
    {
        Q_UNUSED(ids);
        return false;
    }
    // After an exchange: every task whose values or bar it wrote (those it put back, made again
    // or took out), when nothing else it wrote places a bar. False when it cannot tell.
    virtual bool writtenTaskIds(QList<unsigned int> *ids) const
    {
        Q_UNUSED(ids);
        return false;
    }

    // What the last exchange did to the rows of the task list (which tasks it holds, in what
    // order, hidden or shown, their heights), so that the document's row index can follow it.
    struct RowChange
    {
        enum Kind { Unknown, None, Inserted, Removed, Range };
        Kind kind = Unknown;
        // Inserted: the new list position; Removed: the old one; Range: the list positions,
        // the task count kept, that alone changed.
        int first = -1;
        int last = -1;
    };
    virtual RowChange rowChange() const { return {}; }

    // Display name of the step, listed in the undo drop-down, and its kind.
    QString m_name;
    UndoKind m_kind = UndoUnknown;
    // The summary roll-up's parts known to hold before and after the step, and its epoch then.
    int m_rollupBefore = 0;
    int m_rollupAfter = 0;
    quint64 m_rollupEpoch = 0;
};

#endif
