#ifndef UNDOTASKSTATE_H
#define UNDOTASKSTATE_H

#include "resource.h"
#include "vlganttmodule_export.h"
#include "vlhyperlink.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>

class VLTaskInfo;

// A task's bar geometry, apart from its values: a step that changed the scale moves every bar,
// and keeping just this for the tasks it did not otherwise change keeps its record small.
struct VLGANTTMODULE_EXPORT UndoTaskGeometry
{
    UndoTaskGeometry() = default;
    explicit UndoTaskGeometry(const VLTaskInfo &task, int pos);
    bool sameAs(const VLTaskInfo &task) const;
    // The same but for the bar's y, which follows the row: only the bar's place in its row.
    bool sameBesideRow(const VLTaskInfo &task) const;
    // Puts the stored geometry into the task and keeps the task's instead.
    void swapWith(VLTaskInfo &task);

    unsigned int id = 0;
    int position = -1;
    QPointF beginPoint;
    QPointF endPoint;
    double countWidth = 0.0;
    double firstWidth = 0.0;
};

// The values of one task that an undo record puts back: every field of the task except its
// highlight mark, and the height of its row (negative when the row had none). Texts, lists
// and the font stay shared with the task until one side writes to them, so a snapshot costs
// little more than the task's numbers, and telling whether the task changed since mostly
// compares pointers.
class VLGANTTMODULE_EXPORT UndoTaskState
{
public:
    UndoTaskState() = default;
    // The hyperlinks are taken only when the record puts them back (the whole task list).
    UndoTaskState(const VLTaskInfo &task, double rowHeight, bool withHyperlinks);

    unsigned int id() const { return m_id; }
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }

    // Whether the task and its row still hold these values, the bar geometry apart.
    bool sameValues(const VLTaskInfo &task, double rowHeight) const;
    bool sameGeometry(const VLTaskInfo &task) const { return m_geometry.sameAs(task); }
    bool sameAs(const VLTaskInfo &task, double rowHeight) const
    {
        return sameValues(task, rowHeight) && sameGeometry(task);
    }
    const UndoTaskGeometry &geometry() const { return m_geometry; }
    void setGeometry(const UndoTaskGeometry &geometry) { m_geometry = geometry; }
    // For a record that leaves hyperlinks alone.
    void dropHyperlinks();
    // Puts the values back into the task; its hyperlinks too when they were taken.
    void restore(VLTaskInfo &task) const;
    // Asks for the memory a comparison reads, ahead of the comparison: the snapshot, then
    // (only once the snapshot has arrived) its assignments and where the task's list of
    // assignments stood when the snapshot was taken.
    void prefetch() const;
    void prefetchAssignments() const;
    // A task in two stages, the second once the list of its assignments has arrived: the task,
    // its assignments.
    static void prefetchTask(const VLTaskInfo &task);
    static void prefetchTaskAssignments(const VLTaskInfo &task);

    // The position in the task list when the values were taken or last compared; a hint
    // for finding the task again without a search.
    int position = -1;

private:
    bool sameScalars(const VLTaskInfo &task) const;
    bool sameLists(const VLTaskInfo &task) const;

    unsigned int m_id = 0;
    double m_rowHeight = -1.0;
    // Addresses only asked for ahead of reading, never read through: the first of our
    // assignments, and the first entry of the task's list of them when it was taken (0 for none).
    quintptr m_resourcesAt = 0;
    quintptr m_taskAssignmentsAt = 0;
    bool m_withHyperlinks = false;

    int m_priority = 0;
    int m_progress = 0;
    double m_percent = 0.0;
    unsigned int m_start = 0;
    unsigned int m_finish = 0;
    unsigned int m_lateStart = 0;
    unsigned int m_lateFinish = 0;
    unsigned int m_durationSecs = 0;
    unsigned int m_durationUnits = 0;
    unsigned int m_givenDurationSecs = 0;
    unsigned int m_givenStart = 0;
    unsigned int m_givenFinish = 0;
    unsigned int m_givenUnits = 0;
    unsigned int m_parentId = 0;
    unsigned int m_hideId = 0;
    int m_level = 0;
    unsigned int m_baseStart = 0;
    unsigned int m_baseFinish = 0;
    unsigned int m_microSpare = 0;
    unsigned int m_microResume = 0;
    unsigned int m_microUid = 0;
    bool m_milestone = false;
    bool m_isToggler = false;
    bool m_criticalPath = false;
    bool m_isFirstCost = true;
    UndoTaskGeometry m_geometry;
    double m_cost = 0.0;
    double m_work = 0.0;
    double m_remainingCost = 0.0;
    double m_microUnassignedShare = -1.0;
    QString m_earlySlack;
    QString m_lateSlack;
    QString m_resourceNames;
    QString m_name;
    QString m_baselineCost;
    QString m_notes;
    QList<unsigned int> m_childIds;
    QList<unsigned int> m_dependIds;
    QList<unsigned int> m_dependOnIds;
    QFont m_font;
    QVector<Resource> m_resources;
    QVector<VLHyperlink> m_hyperlinks;
    QVector<QString> m_microAttrs;
};

Q_DECLARE_TYPEINFO(UndoTaskGeometry, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(UndoTaskState, Q_MOVABLE_TYPE);

#endif
