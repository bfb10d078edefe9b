#ifndef TASKACTION_H
#define TASKACTION_H

#include "vlganttmodule_export.h"
#include "vlhyperlinksheet.h"
#include "vlopeaction.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

class ResourceInfo;
class VLDocument;
class VLTaskInfo;
struct Resource;
struct UndoColData;
struct UndoItemData;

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
    // Scope bits; see ActionManager::preUndoAction.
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
    const QList<UndoItemData *> &taskSnapshots() const { return m_itemDatas; }
    // The document is being destroyed: the record must not touch it any more.
    void detachDocument() { m_document = nullptr; }

    // Scope 0x100: the theme index to put back, stored by the caller right after opening.
    unsigned int m_themeIndex = 0;

private:
    UndoItemData *snapshotTask(VLTaskInfo *task, int pos) const;
    QList<UndoItemData *> snapshotAllTasks() const;
    UndoOptionItemData *snapshotOptions() const;
    QList<UndoColData *> snapshotColumns() const;
    QList<UndoDocResourceItem *> snapshotResourceSheet() const;
    QList<UndoTaskAssignments *> snapshotTaskAssignments() const;
    bool isOptionStep() const;

    bool swapTaskList();
    bool swapTasksInPlace();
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
    QList<UndoItemData *> m_itemDatas;
    QSet<unsigned int> m_recordedIds;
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
};

#endif
