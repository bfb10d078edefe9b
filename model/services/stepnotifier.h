#ifndef STEPNOTIFIER_H
#define STEPNOTIFIER_H

#include "undokind.h"
#include "vlganttmodule_export.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>

// Tells the views of one document that an undo step changed it: after every commit, undo and
// redo, with the step's kind and the ids of the tasks the step touched (those it changed, added
// or removed, as far as its record names them). The document's ActionManager owns it.
class VLGANTTMODULE_EXPORT StepNotifier : public QObject
{
    Q_OBJECT
public:
    enum Direction { Committed, Undone, Redone };
    Q_ENUM(Direction)

    using QObject::QObject;

    // Someone listens: the ids are worth collecting.
    bool hasListeners() const
    {
        return isSignalConnected(QMetaMethod::fromSignal(&StepNotifier::stepApplied));
    }

signals:
    void stepApplied(UndoKind kind, const QList<unsigned int> &taskIds, StepNotifier::Direction direction);
    // The document's timescale units were set (the options), with or without a step.
    void timeUnitsSet();
};

#endif
