#ifndef TASKEDITOR_H
#define TASKEDITOR_H

#include "vlganttmodule_export.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class QDateTime;
class VLDocument;
class VLTaskInfo;

// The edits the task views make to one document: each does the model work, re-derives the
// summaries above it and recomputes the late dates once. The views record the undo step
// around the call and repaint after it. False when nothing changed.
class VLGANTTMODULE_EXPORT TaskEditor
{
public:
    enum DateKind { StartDate, FinishDate };

    explicit TaskEditor(VLDocument *doc);

    // A name that another task has already asks the user first.
    bool nameNeedsConfirmation(const QString &name) const;
    bool rename(VLTaskInfo *task, const QString &name);

    // Turns each leaf task into a milestone or back; a milestone without length gets one
    // second, to hang its diamond on.
    bool toggleMilestones(const QList<VLTaskInfo *> &tasks);

    // A start or finish as stored (a finish is the second after the last one included): the
    // task keeps its working duration when its start moves, successors are pushed. The time
    // is applied as it stands, not snapped to the timescale.
    bool setStart(VLTaskInfo *task, unsigned int start);
    bool setFinish(VLTaskInfo *task, unsigned int finish);
    bool setDate(unsigned int taskId, unsigned int secs, DateKind kind);

    // A duration in the task's unit; none makes the task a milestone.
    bool setDuration(VLTaskInfo *task, double value);
    // Progress in percent, held to 0..100; a summary's comes from its subtasks and is left alone.
    bool setProgress(VLTaskInfo *task, double percent);
    bool setProgress(const QList<VLTaskInfo *> &tasks, double percent);

    // A change of working days, days off or working periods: the leaf tasks keep the working
    // durations they had before it (workingDurations, in list order).
    QList<double> workingDurations() const;
    bool setWorkDays(const QVector<bool> &working);
    void rescheduleOnCalendar(const QList<double> &durations);

    // The stored value a start or finish typed in the table or on the task page asks for, on
    // the working-day scale; 0 when it cannot be stored.
    static unsigned int typedSecs(VLDocument *doc, const QDateTime &typed);

private:
    void moveFinish(VLTaskInfo *task, unsigned int finish);
    bool settle(VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish);
    void rollUpSummaries(const QSet<unsigned int> &parents);

    VLDocument *m_doc;
};

#endif
