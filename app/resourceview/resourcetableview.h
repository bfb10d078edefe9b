#ifndef RESOURCETABLEVIEW_H
#define RESOURCETABLEVIEW_H

#include "customview.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>
#include <functional>

class QAction;
class QMenu;
class ResourceInfo;
class ResourceStatusView;
class ResourceTableRow;
class VLTaskInfo;

// The resource table: every resource of the sheet as a parent row with its assigned tasks as
// child rows, work resources first, after an "Unallocated" group of the leaf tasks that have no
// assignment. Cell texts are computed when the table is rebuilt; painting only reads them.
// The header band stays at the top of the view while the rows scroll under it.
class ResourceTableView : public CustomView
{
    Q_OBJECT
public:
    // Keys of s_leftResViewNames; six are shown at first.
    enum ResourceColumnId {
        ColId = 0, ColName, ColStart, ColFinish, ColWork, ColCost, ColActualWork, ColActualCost,
        ColRemainingWork, ColRemainingCost, ColProgress, ColMaxUnits, ColUnit, ColType, ColStandardRate,
        ColOvertimeRate, ColCostPer, ColGroup, ColEmail, ColNotes, ColCount
    };

    explicit ResourceTableView(QGraphicsScene *scene = nullptr, QWidget *parent = nullptr);

    // Fills the column titles with the running language's texts; keys 11 to 19 come from the
    // Excel title tables, which must be filled first.
    static void initNames();

    void setDocument(VLDocument *document) override;

    void updateResourceTableView();
    void unallocatedTask();
    void resourceTask(ResourceInfo *resource);
    void updateTypeResourceInfo(bool workResources);
    static double getResourceTaskWork(VLDocument *document, VLTaskInfo *task, ResourceInfo *resource);
    void initHeadItem();
    // Lays the shown rows out under the header and returns the bottom of the last one.
    double updateTableRowY();
    // Counts only shown rows; used instead of the base view's.
    void updateTableSize() override;
    // Collapses or expands a row's group; the partner grid hears of it through rowsHidden().
    void togglerUpdateHideOrShow(ResourceTableRow *row);
    ResourceTableRow *getTableRowByID(unsigned int id) const;
    void setActiveTableRow(ResourceTableRow *row);
    ResourceTableRow *activeRow() const { return m_activeRow; }

    // Paints the whole table; the print renderer passes printForm true.
    void drawLeftTableView(QPainter &painter, bool printForm = false);
    void drawSelectRow(QPainter &painter, bool printForm = false);
    void drawHead(QPainter &painter, bool printForm = false);
    void drawTableBody(QPainter &painter, bool printForm = false);

    // The usage grid beside the table: the two scroll and select together.
    void setStatusView(ResourceStatusView *view) { m_statusView = view; }
    QMenu *headMenu() const { return m_headMenu; }
    QAction *hideColumnAction() const { return m_hideColumnAction; }
    QPointF menuPoint() const { return m_menuPoint; }
    // Runs the header menu; a seam so tests can pick an entry instead.
    void setMenuRunner(const std::function<void(QMenu *, const QPoint &)> &runner) { m_menuRunner = runner; }

    // Column titles by ResourceColumnId.
    static QMap<int, QString> s_leftResViewNames;

signals:
    // The active row was set or cleared (the host's "Selected" command follows it).
    void activeRowChanged(bool hasActiveRow);
    // These rows were hidden under hiddenBy, or shown again when it is 0.
    void rowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy);
    // The rows were rebuilt with fresh ids; a partner view rebuilds its own.
    void tableRebuilt();
    // "Manage Column": the host opens the column manager for the resource table.
    void manageColumnsRequested();

public slots:
    // Hides the shown column under the point of the last header menu; the columns right of it
    // close the gap.
    void hideColumn();
    void custColumn();
    void verScrollBarChange(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ResourceTableRow *newRow(unsigned int parentRowId, unsigned int taskId, const QString &name);
    // Appends one cell per header to row; y and height come from the row's place in its group.
    void appendCells(ResourceTableRow *row, int indexInGroup, double rowHeight,
                     const std::function<QString(int)> &text);
    QString workText(double value, bool workResource) const;
    QPoint headPoint(double x, bool printForm) const;
    bool isNameHead(int position) const;

    QMenu *m_headMenu = nullptr;
    QAction *m_hideColumnAction = nullptr;
    QPointF m_menuPoint;
    std::function<void(QMenu *, const QPoint &)> m_menuRunner;
    ResourceStatusView *m_statusView = nullptr;
    unsigned int m_nextRowId = 1;
    ResourceTableRow *m_activeRow = nullptr;
    // The key of each header's title, found once per rebuild.
    QVector<int> m_headKeys;
    QHash<unsigned int, ResourceTableRow *> m_rowById;
    // The shown rows top to bottom, for painting only what is in view.
    QList<TableRow *> m_shownRows;
    // Tasks by the trimmed name of their assignments, in task-list order; filled per rebuild.
    QHash<QString, QList<VLTaskInfo *>> m_tasksByName;
};

#endif
