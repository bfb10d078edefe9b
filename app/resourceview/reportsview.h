#ifndef REPORTSVIEW_H
#define REPORTSVIEW_H

#include "customview.h"

#include <QPair>
#include <QVector>
#include <functional>

class ReportOutline;
class VLTaskInfo;
struct Resource;

// One of the ten ready-made reports of a document as a read-only table. A report is a snapshot:
// every cell text is computed when it is built, and it is rebuilt only when asked again.
class ReportsView : public CustomView
{
    Q_OBJECT
public:
    enum ReportKind {
        VisibleColumns = 0, ResourceSheet, CriticalTasks, DelayedTasks, BehindBaseline, TopLevelCost,
        ResourceCost, LeafTaskWork, ResourceWork, TaskAllocation, ReportKindCount
    };

    explicit ReportsView(QGraphicsScene *scene = nullptr, QWidget *parent = nullptr);

    // The description and the column titles the Reports tab hands over for a kind.
    static QString reportDescription(int kind);
    static QStringList reportTitles(int kind, const VLDocument *document);

    // Headers and description of the kind, then its rows.
    void setReportKind(int kind);
    // Rebuilds the rows of one kind under the current headers; any other kind builds no rows.
    void updateReportsView(int kind);
    int reportKind() const { return m_kind; }

    // Builders, one per kind.
    void updateVisibleColumns();
    void updateResourcesTable();
    void updateCriticalTasks();
    void updateDelayTasks();
    void updateBehindTasks();
    void updateToplevelCost();
    void updateResourceCost();
    void updateNotParentTaskWork();
    void updateResourceWork();
    void updateTaskAllocation();
    // hours: a summary's summed work for the resource; negative for a task's own assignment.
    void setTaskAllocationText(VLDocument *document, VLTaskInfo *task, Resource *assignment, int row,
                               double hours = -1);

signals:
    // A report was built; the host brings its command states up to date.
    void reportBuilt(int kind);

private:
    using KnownColumns = QList<QPair<QString, int>>;
    // For each header, the code of the first known title it equals; -1 for none.
    QVector<int> columnCodes(const KnownColumns &known) const;
    // Appends row r with one cell per header, its text by the header's code.
    void appendRow(int r, const QVector<int> &codes, const std::function<QString(int)> &text);
    void appendTaskListRow(VLTaskInfo *task, const QVector<int> &codes);
    KnownColumns taskListColumns() const;
    QString visibleColumnText(VLTaskInfo *task, int columnId, int position, const ReportOutline &outline);
    int rowCount() const;

    int m_kind = -1;
    QVector<int> m_allocationCodes;
    QStringList m_allocationTitles;
};

#endif
