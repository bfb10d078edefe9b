#ifndef TASKEDITOR_H
#define TASKEDITOR_H

#include "undostep.h"
#include "vlganttmodule_export.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class QDateTime;
class QFont;
class VLDocument;
class VLHyperlinkSheet;
class VLTaskInfo;

// The edits the task views make to one document: each does the model work, re-derives the
// summaries above it and recomputes the late dates once. Each edit records itself as one undo
// step, committed when it changed something and dropped when not; an editor made for the
// caller's step (a batch such as Replace All or the options dialog) records nothing and leaves
// the step the caller holds open alone. False when nothing changed.
class VLGANTTMODULE_EXPORT TaskEditor
{
public:
    enum DateKind { StartDate, FinishDate };
    enum Recording { OwnStep, CallersStep };
    // The part of the font a font command sets.
    enum FontPart { FontSize, FontFamily, FontWeight, FontStyle, FontUnderline, FontStrikeOut };

    explicit TaskEditor(VLDocument *doc, Recording recording = OwnStep);

    // A name that another task has already asks the user first.
    bool nameNeedsConfirmation(const QString &name) const;
    bool rename(VLTaskInfo *task, const QString &name);

    // Turns each leaf task into a milestone or back; a milestone without length gets one
    // second, to hang its diamond on. Records nothing: the row command records it (TaskRows).
    bool toggleMilestones(const QList<VLTaskInfo *> &tasks);

    // A start or finish as stored (a finish is the second after the last one included): the
    // task keeps its working duration when its start moves, successors are pushed. The time
    // is applied as it stands, not snapped to the timescale.
    bool setStart(VLTaskInfo *task, unsigned int start);
    bool setFinish(VLTaskInfo *task, unsigned int finish);
    bool setDate(unsigned int taskId, unsigned int secs, DateKind kind);

    // A duration in the task's unit; none makes the task a milestone.
    bool setDuration(VLTaskInfo *task, double value);
    // The duration unit and a duration in it, as one step: the work is counted in the new unit,
    // and a value that differs from the task's duration in it is fitted (fit) and applied.
    bool setDurationUnit(VLTaskInfo *task, unsigned int unit, double value,
                         const std::function<double(double)> &fit);
    // Progress in percent, held to 0..100; a summary's comes from its subtasks and is left alone.
    bool setProgress(VLTaskInfo *task, double percent);
    bool setProgress(const QList<VLTaskInfo *> &tasks, double percent);
    bool setPriority(const QList<VLTaskInfo *> &tasks, int priority);
    bool setNotes(VLTaskInfo *task, const QString &notes);
    // A typed baseline cost (empty or the bare currency sign clears it; below 0 is 0); the
    // summaries above sum it.
    bool setBaselineCost(VLTaskInfo *task, const QString &text, const QString &currency);
    // A baseline start or finish (0 clears it); the other end moves a day off when it would
    // no longer lie after the start.
    bool setBaselineDate(VLTaskInfo *task, bool finish, unsigned int secs);
    // Assigns the resource of that name to the task, or takes it off.
    bool setResourceAssigned(VLTaskInfo *task, const QString &name, bool assign);
    // One edit of the task page's resource tree: a value typed for one resource (assigning it
    // first), then each named resource assigned or taken off, as one step; false when the
    // assignments, cost and work came out as they were.
    struct AssignmentEdit
    {
        enum Field { NoValue, Units, Work };
        QString valueName;
        Field field = NoValue;
        // Units in percent for a work resource, else the amount; work in hours.
        QString text;
        QList<QPair<QString, bool>> assigned;
    };
    bool editAssignments(VLTaskInfo *task, const AssignmentEdit &edit);
    // The lag of a link: the successor starts lag minor units of the chart after the
    // predecessor's finish, as typed (not snapped); the late dates follow.
    bool setLinkLag(VLTaskInfo *predecessor, VLTaskInfo *successor, double lag);

    // The chart's bar drags at the release, with the bar standing as it stood at the press (the
    // step records it so); position is the scene x the drag left the bar's start (move) or its
    // finish (stretch) at. A drag that leaves the date where it was puts the bar's length back.
    bool moveBarTo(VLTaskInfo *task, double position);
    bool stretchBarTo(VLTaskInfo *task, double position);

    // The text a replace left in a cell of the grid's column kind (RowColumnData::ColumnKind)
    // written back: the name, a duration in the task's unit (one without length changes
    // nothing), progress, priority (held to 0..8), notes or baseline cost (below 0 is 0). Records
    // every task for a duration or progress, which move others, else the task alone; false for a
    // kind that takes no text.
    static bool takesCellText(int kind);
    bool setCellText(VLTaskInfo *task, int kind, const QString &text);
    // Edits of this editor as one step of the kind given, every task recorded before them (Replace
    // All); edits returns whether the step is kept.
    bool batch(UndoKind kind, const std::function<bool(TaskEditor &)> &edits);
    // The word at position in the task's name gives way to replacement (a spelling suggestion);
    // false, with no step, when the name does not hold that word there.
    bool replaceInName(VLTaskInfo *task, int position, const QString &word, const QString &replacement);
    // The task's hyperlinks become copies of the sheet's; false when they are the same already.
    bool setHyperlinks(VLTaskInfo *task, const VLHyperlinkSheet &sheet);
    // One part of the font of the tasks in the rows, from font, as one step; a size also sets each
    // row's height to fit the text (never below 30). False when no row holds a task.
    bool setFont(const QList<int> &rows, const QFont &font, FontPart part);

    // A change of working days, days off or working periods: the leaf tasks keep the working
    // durations they had before it (workingDurations, in list order).
    QList<double> workingDurations() const;
    bool setWorkDays(const QVector<bool> &working);
    void rescheduleOnCalendar(const QList<double> &durations);

    // The stored value a start or finish typed in the table or on the task page asks for, on
    // the working-day scale; 0 when it cannot be stored.
    static unsigned int typedSecs(VLDocument *doc, const QDateTime &typed);

private:
    // The undo step of one edit: opened unless the editor records into the caller's step or
    // an edit of this editor already holds one (a duration applied within a unit change).
    class Recorder
    {
    public:
        Recorder(TaskEditor *editor, UndoKind kind, unsigned int scope);
        ~Recorder();
        Recorder(const Recorder &) = delete;
        Recorder &operator=(const Recorder &) = delete;
        // The record copies every task, or one.
        void recordAll() const;
        void recordTask(VLTaskInfo *task) const;
        // This edit opened the step (its record takes what the edit names).
        bool isOwner() const { return m_owner && m_step.isOpen(); }
        // Commits when changed, else drops the step; returns changed.
        bool close(bool changed);

    private:
        TaskEditor *m_editor;
        UndoStep m_step;
        bool m_owner = false;
    };

    void moveFinish(VLTaskInfo *task, unsigned int finish);
    bool closeBarDrag(Recorder &step, VLTaskInfo *task, bool changed);
    void writeAssignmentValue(VLTaskInfo *task, const AssignmentEdit &edit);
    bool settle(VLTaskInfo *task, unsigned int oldStart, unsigned int oldFinish);
    void rollUpSummaries(const QSet<unsigned int> &parents);

    VLDocument *m_doc;
    Recording m_recording;
    bool m_recordOpen = false;
};

#endif
