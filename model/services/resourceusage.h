#ifndef RESOURCEUSAGE_H
#define RESOURCEUSAGE_H

#include "vldateticks.h"
#include "vlganttmodule_export.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class CustomTable;
class ResourceInfo;
class ResourceTableRow;
class VLDocument;
class VLTaskInfo;
struct Resource;

// The time-phased data of the resource usage grid: the range and the period boundaries of each
// zoom level (year to hour), one sub-row per pair of resource-table row and shown item, and the
// text and colour of every cell. One rebuild walks the document's assignments once; the cells
// then hold texts that painting only reads. It draws nothing: the grid view owns the columns
// (one per period after the "Information" column) and hands over both tables.
class VLGANTTMODULE_EXPORT ResourceUsage
{
public:
    // Keys of the item names: what a sub-row shows per period.
    enum InfoItem {
        ItemWork = 0, ItemActualWork, ItemAddUpWork, ItemCost, ItemActualCost, ItemAddUpCost,
        ItemOverallocation, ItemCount
    };

    // table: the grid's own table, which receives the sub-rows; not owned.
    explicit ResourceUsage(CustomTable *table);
    ~ResourceUsage();
    ResourceUsage(const ResourceUsage &) = delete;
    ResourceUsage &operator=(const ResourceUsage &) = delete;

    // Drops every computed value; the rows stay until the next rebuild.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    // The resource table whose rows the sub-rows repeat (row ids, heights, colours); not owned.
    void setPartnerTable(CustomTable *partner);
    CustomTable *partnerTable() const { return m_partner; }
    CustomTable *table() const { return m_table; }

    // Item texts by key, the English source texts until set; rows carry the text.
    void setItemNames(const QMap<int, QString> &names);
    QString itemName(int key) const;
    // Key of an item text, -1 for none.
    int itemOfName(const QString &text) const;
    // The shown items in the order they were switched on; "Work" at first.
    QStringList infoItems;

    // --- Range and periods.
    int zoomLevel() const { return m_zoomLevel; }
    // Levels 0 (year) to 5 (hour); anything else is ignored. The range is not recomputed.
    void setZoomLevel(int level);
    // Range over the tasks with assignments (the current time when there are none), snapped to
    // the level and widened until its columns fill viewWidth pixels.
    void updateRange(double viewWidth);
    // Rebuilds the year, quarter, month, week and day lists from the start date to the finish
    // date, both included; nothing when the finish lies before the start.
    void setStDateToFiDate(QDateTime start, QDateTime finish);
    // The working hours of every day but the two margin days, as document times.
    void updateHourList();
    void updateTooSmallTotalWidth(double totalWidth, double viewWidth);
    const QVector<QDateTime> &boundaryList(int level) const;
    const QVector<QDateTime> &boundaries() const { return boundaryList(m_zoomLevel); }
    int periodCount() const { return boundaries().size(); }
    // Period p runs from its boundary to the next one; the last to the next unit start.
    unsigned int periodStart(int period) const;
    unsigned int periodEnd(int period) const;
    unsigned int startSecs() const { return m_startSecs; }
    unsigned int finishSecs() const { return m_finishSecs; }

    // --- Values.
    // Work in hours of one assignment between two document times: working hours times the
    // units for work, the quantity spread over the task's working hours for the other types.
    double timeWork(VLTaskInfo *task, const Resource *res, unsigned int start, unsigned int finish) const;
    double timeCost(const Resource *res, double work) const;
    // Work beyond the resource's capacity in one period of the current level.
    double overallocation(const ResourceInfo *info, double work, int period) const;
    // One task's value in one period for an item, computed on its own. *firstCost (when given
    // and set) adds the per-use cost to the first period with work and is then cleared.
    double calculateByTask(VLTaskInfo *task, const ResourceInfo *info, int period, int item,
                           bool *firstCost = nullptr) const;
    // Every value of the current periods, in one pass over the assignments.
    void computeValues();
    // A row's value in a period from the computed values: a resource row sums its tasks.
    double rowValue(const ResourceTableRow *partnerRow, int period, int item) const;
    // The resource a partner row stands for (for a task row, its parent's); null for none.
    ResourceInfo *rowResource(const ResourceTableRow *partnerRow) const;

    // --- Rows and cells.
    // One sub-row per partner row and shown item; partner rows take the sum of their heights.
    void initTableRow();
    ResourceTableRow *getTableRowByID(unsigned int id) const;
    ResourceTableRow *partnerRowByID(unsigned int id) const;
    // Lays the shown sub-rows out under the header; returns the bottom of the last one.
    double updateTableRowY();
    // Own row indices of the shown sub-rows, in ascending order of top; hidden ones have a top
    // of -1, so a search by y goes through this list.
    const QVector<int> &shownRows() const { return m_shownRows; }
    void updateTableSize();
    QString cellText(const ResourceTableRow *row, int column) const;
    // What a period cell shows. Sub-rows hold only their item-name cell: a cell per period and
    // sub-row would run to tens of millions over a large plan, so the grid asks for the cells it
    // paints.
    struct CellView
    {
        QString text;
        QColor color = Qt::black;
    };
    // The cell of own row rowIndex at column (1 = first period), running totals included;
    // empty for a row or column that does not exist.
    CellView cellAt(int rowIndex, int column) const;
    // Each sub-row's item-name cell; the period cells are computed on demand (cellAt).
    void updateTableRowData();
    void updateOverStyle();
    // The sub-rows of these partner rows follow a collapse (hiddenBy) or an expand (0).
    void setRowsHidden(const QList<unsigned int> &rowIds, unsigned int hiddenBy);

    // Over-allocated periods' text colours on resource rows and on task rows.
    static QColor resourceOverColor() { return QColor(Qt::red); }
    static QColor taskOverColor() { return QColor(255, 80, 80); }

private:
    // Values of one assignment, or of a resource's total, over a run of periods.
    struct Series
    {
        int first = 0;
        QVector<double> work;
        QVector<double> actualWork;
        QVector<double> cost;
        QVector<double> actualCost;
        double value(int kind, int period) const;
    };
    // What a sub-row needs for its texts, found once per row.
    struct RowContext
    {
        int item = -1;
        const ResourceInfo *info = nullptr;
        const Series *series = nullptr;
        QString itemText;
        bool valid = false;
    };
    // A task's working hours in each period it overlaps, to its finish and to its progress point.
    struct TaskHours
    {
        int first = 0;
        QVector<double> hours;
        QVector<double> actualHours;
        double total = 0;
    };

    void refreshPeriods();
    int firstPeriodEndingAfter(unsigned int t) const;
    int workingDays(int period) const;
    double periodHours(int period) const;
    double clippedHours(unsigned int s, unsigned int f, int period) const;
    TaskHours taskHours(VLTaskInfo *task) const;
    void addAssignment(VLTaskInfo *task, const ResourceInfo *info, const Resource *assignment,
                       const TaskHours &hours);
    static int seriesKind(int item);
    void resolveRows();
    RowContext contextOf(const ResourceTableRow *row) const;
    const Series *seriesOf(const ResourceTableRow *partnerRow, const ResourceInfo *info) const;
    QString textOf(const RowContext &context, int column) const;
    unsigned int nextUnitStart(const QDateTime &boundary) const;

    CustomTable *m_table = nullptr;
    CustomTable *m_partner = nullptr;
    VLDocument *m_document = nullptr;
    QMap<int, QString> m_itemNames;
    int m_zoomLevel = 4;
    unsigned int m_startSecs = 0;
    unsigned int m_finishSecs = 0;
    VLDateTicks m_ticks;
    QVector<QDateTime> m_hourList;
    // Boundaries of the current level as seconds, plus the end of the last period.
    QVector<unsigned int> m_periodSecs;
    QVector<int> m_workingDays;
    mutable QVector<double> m_periodHours;
    int m_hoursPerDay = 0;
    int m_weekDays = 7;
    QHash<const ResourceInfo *, Series> m_resourceSeries;
    QHash<QPair<const ResourceInfo *, unsigned int>, Series> m_taskSeries;
    QHash<unsigned int, ResourceTableRow *> m_partnerById;
    QHash<unsigned int, ResourceInfo *> m_resourceOfRow;
    QHash<unsigned int, ResourceTableRow *> m_ownById;
    QVector<int> m_shownRows;
    // Index of the first own sub-row of each partner row, by partner row id.
    QHash<unsigned int, int> m_firstSubRow;
    // Running totals of the add-up sub-rows painted so far, by own row index; dropped whenever
    // the rows or values change.
    mutable QHash<int, QVector<double>> m_runningTotals;
    QColor overColor(const ResourceTableRow *row, int period) const;
};

#endif
