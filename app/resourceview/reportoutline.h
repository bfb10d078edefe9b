#ifndef REPORTOUTLINE_H
#define REPORTOUTLINE_H

#include <QHash>
#include <QList>
#include <QString>

class VLDocument;
class VLTaskInfo;
struct Resource;

// What the reports need to know about the tasks below each summary, found in one pass over the
// outline instead of one walk per summary: whether any task below holds an assignment, and the
// distinct assignments (by name) of the leaf tasks below, in depth-first order. A damaged
// outline (unknown child ids, a task listed twice, a loop) is walked once per task.
class ReportOutline
{
public:
    ReportOutline(VLDocument *document, bool withLeafAssignments);

    bool hasAssignedDescendant(const VLTaskInfo *task) const;
    QList<Resource *> leafAssignments(const VLTaskInfo *task) const;
    // The hours of work the leaf tasks below the summary hold for the resource, summed.
    double leafHours(const VLTaskInfo *task, const QString &name) const;

private:
    struct Fold
    {
        bool assignedBelow = false;
        QList<Resource *> leafAssignments;
        QHash<QString, double> leafHours;
        int state = 0; // 0 not reached, 1 on the walk, 2 done
    };
    void walkFrom(VLTaskInfo *root);
    void finish(VLTaskInfo *task);

    VLDocument *m_document = nullptr;
    bool m_withLeafAssignments = false;
    QHash<unsigned int, VLTaskInfo *> m_byId;
    QHash<const VLTaskInfo *, Fold> m_folds;
};

#endif
