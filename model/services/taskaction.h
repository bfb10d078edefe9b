#ifndef TASKACTION_H
#define TASKACTION_H

#include "undotaskbaseline.h"
#include "undotaskstate.h"
#include "vlganttmodule_export.h"
#include "vlhyperlinksheet.h"
#include "vlopeaction.h"

#include <QDate>
#include <QList>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>

#include <vector>

class ResourceInfo;
class VLDocument;
class VLTaskInfo;
struct Resource;
struct UndoColData;

// Snapshot structures of TaskAction. They hold values only, never pointers into the
// document, so a record stays valid however the document changes later.

struct UndoHyperlinkData
{
    unsigned int taskId = 0;
    VLHyperlinkSheet hyperlinks;
};

// One task assignment.
struct UndoResource
{
    int id = 0;
    int type = 0;
    QString name;
    double units = 1.0;
    unsigned int workSecs = 0;
    double cost = 0.0;
    int costUnit = 1;
    double overtimeCost = 0.0;
    int overtimeUnit = 1;
    double costPer = 0.0;
};

// Copies of every assignment of one task, with the totals that its assignments drive.
struct UndoTaskAssignments
{
    UndoTaskAssignments() = default;
    ~UndoTaskAssignments() { qDeleteAll(assignments); }
    UndoTaskAssignments(const UndoTaskAssignments &) = delete;
    UndoTaskAssignments &operator=(const UndoTaskAssignments &) = delete;

    unsigned int taskId = 0;
    double cost = 0.0;
    double work = 0.0;
    double remainingCost = 0.0;
    QString resourceNames;
    QList<UndoResource *> assignments;
};

// One resource of the sheet; for the sheet snapshot also the tasks that use it.
struct UndoDocResourceItem
{
    UndoDocResourceItem() = default;
    ~UndoDocResourceItem() { qDeleteAll(taskAssignments); }
    UndoDocResourceItem(const UndoDocResourceItem &) = delete;
    UndoDocResourceItem &operator=(const UndoDocResourceItem &) = delete;

    int id = 0;
    QString name;
    double unit = 1.0;
    int type = 0;
    int costUnit = 1;
    double cost = 0.0;
    double overtimeCost = 0.0;
    int overtimeUnit = 1;
    double costPer = 0.0;
    QString group;
    QString email;
    QString notes;
    QList<UndoTaskAssignments *> taskAssignments;
};

struct UndoTaskResourceData
{
    UndoTaskResourceData() = default;
    ~UndoTaskResourceData() { qDeleteAll(assignments); }
    UndoTaskResourceData(const UndoTaskResourceData &) = delete;
    UndoTaskResourceData &operator=(const UndoTaskResourceData &) = delete;

    double cost = 0.0;
    double work = 0.0;
    unsigned int taskId = 0;
    QList<UndoResource *> assignments;
};

struct UndoResourceNameData
{
    int id = 0;
    QString name;
};

struct UndoDayTime
{
    unsigned int start = 0;
    unsigned int finish = 0;
};

struct UndoCalendar
{
    UndoCalendar() = default;
    ~UndoCalendar() { qDeleteAll(periods); }
    UndoCalendar(const UndoCalendar &) = delete;
    UndoCalendar &operator=(const UndoCalendar &) = delete;

    QString name;
    QDate startDate;
    QDate finishDate;
    bool isException = false;
    bool isWork = true;
    QList<UndoDayTime *> periods;
};

// The project options that an "Option" step restores.
struct UndoOptionItemData
{
    UndoOptionItemData() = default;
    ~UndoOptionItemData()
    {
        qDeleteAll(dayTimes);
        clearCalendars();
    }
    UndoOptionItemData(const UndoOptionItemData &) = delete;
    UndoOptionItemData &operator=(const UndoOptionItemData &) = delete;

    void clearCalendars()
    {
        qDeleteAll(calendars);
        calendars.clear();
    }

    bool workDays[7] = {true, true, true, true, true, false, false};
    bool autoPercent = false;
    QList<UndoDayTime *> dayTimes;
    QList<UndoCalendar *> calendars;
};

// The one concrete undo step: snapshots of what the scope flags name, exchanged with the
// document on every undo and redo.
class VLGANTTMODULE_EXPORT TaskAction : public VLOpeAction
{
public:
    // Scope bits, given to UndoStep; they say what the step's recorders copy.
    enum Scope : unsigned int {
        ScopeTaskList = 0x1, ScopeTasks = 0x2, ScopeColumns = 0x4, ScopeHyperlinks = 0x8,
        ScopeResource = 0x10, ScopeResourceSheet = 0x20, ScopeAssignments = 0x40,
        ScopeResourceName = 0x80, ScopeTheme = 0x100, ScopeBaselineCost = 0x200
    };

    TaskAction(VLDocument *document, const QString &name, unsigned int flags);
    ~TaskAction() override;

    bool execute() override;
    bool unExecute() override;
    bool swapData();
    // Called by the commit, after the change: drops the snapshots of tasks the step left as
    // they were, so the record holds only what the step changed. The exchange does it itself
    // for a record that was never committed.
    void finishRecording();

    // Recorders, each called before the change.
    void addChangeTask(VLTaskInfo *task);
    void backupAllTaskData();
    void backupAllColData();
    void addHyperlink(VLTaskInfo *task);
    void addDocResource(ResourceInfo *resource);
    void backupAllDocResources();
    void addTaskAllResources(VLTaskInfo *task);
    void addEditTaskResourceName(ResourceInfo *resource);

    bool isExist(VLTaskInfo *task) const;
    static void assignToResourceItem(UndoDocResourceItem *item, ResourceInfo *resource, bool toItem);
    static void assignTaskResourceItem(UndoResource *item, Resource *resource, bool toItem);
    void getAllContainResrourceTask(UndoDocResourceItem *item, ResourceInfo *resource);
    void clearUndoItemDatas();
    void clearUndoColDatas();
    void clearUndoDocResources();

    unsigned int flags() const { return m_flags; }
    VLDocument *document() const { return m_document; }
    // The tasks the record holds: while recording, every task recorded; once committed, the
    // ones the step changed.
    int recordedTaskCount() const;
    // Once committed: the tasks the step changed, removed or (having recorded every task) added.
    QList<unsigned int> touchedTaskIds() const override;
    RowChange rowChange() const override { return m_rowChange; }
    bool changedTaskIds(QList<unsigned int> *ids) const override;
    bool writtenTaskIds(QList<unsigned int> *ids) const override;
    // The document is being destroyed: the record must not touch it any more.
    void detachDocument() { m_document = nullptr; }

    // Scope 0x100: the theme index to put back, stored by the caller right after opening.
    unsigned int m_themeIndex = 0;

private:
    // One piece of the task order before the step: count tasks of the list, from the one with
    // the id on (in the order the list then has, where it stood at hint), or, with count 0,
    // the task of the snapshot with that id, which the step removed.
    struct OrderRun
    {
        unsigned int id;
        int count;
        int hint;
    };
    using IdRanges = QVector<QPair<unsigned int, unsigned int>>;

    UndoTaskState snapshotTask(VLTaskInfo *task, int pos) const;
    double rowHeightAt(int pos) const;
    void recordTask(VLTaskInfo *task, int pos);
    UndoOptionItemData *snapshotOptions() const;
    QList<UndoColData *> snapshotColumns() const;
    QList<UndoDocResourceItem *> snapshotResourceSheet() const;
    QList<UndoTaskAssignments *> snapshotTaskAssignments() const;
    bool isOptionStep() const;

    void finishTaskList();
    void finishWholeTaskList(QVector<UndoTaskState> &before, bool listed);
    void finishTasksInPlace();
    bool listedIdsRepeat(const UndoTaskBaseline &base, const std::vector<int> &entryAt,
                         const QList<VLTaskInfo *> &added) const;
    UndoTaskBaseline &baseline() const;
    UndoTaskBaseline::Bars barsKept() const;
    // Whether the baseline still holds the values of the tasks as this step listed them.
    bool listingValid() const;
    bool isListed(unsigned int id) const;
    bool swapTaskList();
    bool swapWholeTaskList();
    bool swapTasksInPlace();
    bool anyUnchangedTaskExists() const;
    bool swapGeometry();
    bool swapOptions();
    bool swapColumns();
    bool swapHyperlinks();
    bool swapResource();
    bool swapResourceSheet();
    bool swapAssignments();
    bool swapResourceName();
    void renameInTasks(const QString &oldName, const QString &newName);

    unsigned int m_flags = 0;
    VLDocument *m_document = nullptr;
    // Scopes 0x1 and 0x2: the tasks recorded one by one, in recording order; after
    // finishRecording the ones the step changed (and, for the task list, removed).
    QVector<UndoTaskState> m_states;
    QSet<unsigned int> m_recordedIds;
    // Every task of the list, in row order, recorded at once: their values before the step are
    // in the document's baseline (at the generation it had then) until finishRecording takes
    // the changed ones.
    bool m_listed = false;
    quint64 m_listGeneration = 0;
    mutable QVector<unsigned int> m_listedSorted;
    bool m_finished = false;
    // Tasks the step changed only the bars of (a new scale moves them all): their geometry.
    std::vector<UndoTaskGeometry> m_geometry;
    // Of those, the ones whose bar the last exchange put back was more than moved with its row.
    std::vector<unsigned int> m_barsWritten;
    // The task list: the order before the step, and how many tasks it held. Without the order
    // (a list with repeated ids) the exchange replaces every task, from m_states.
    QVector<OrderRun> m_order;
    // Tasks the step added to the list.
    QVector<unsigned int> m_addedIds;
    int m_listCount = 0;
    bool m_wholeList = false;
    // Tasks in place: the ids recorded but left unchanged, so that the exchange still reports
    // a step whose tasks exist as done.
    IdRanges m_unchangedIds;
    QList<UndoColData *> m_colDatas;
    UndoHyperlinkData *m_hyperlinkData = nullptr;
    UndoDocResourceItem *m_docResource = nullptr;
    QList<UndoDocResourceItem *> m_docResources;
    // With the sheet: every task's assignments and totals, since deleting a resource changes
    // the tasks that used it and their parents, and redo must take those changes again.
    QList<UndoTaskAssignments *> m_sheetTasks;
    UndoTaskResourceData *m_taskResources = nullptr;
    UndoResourceNameData *m_resourceName = nullptr;
    UndoOptionItemData *m_optionData = nullptr;
    double m_baselineCost = 0.0;
    RowChange m_rowChange;
};

#endif
