#ifndef TASKPAGE_H
#define TASKPAGE_H

#include "pagerefresh.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QWidget>

class DoubleSpinBox;
class GanttGraphicsView;
class GtTreeView;
class QCheckBox;
class QComboBox;
class QDate;
class QDateTimeEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class ResourceInfo;
class ResourceItem;
class VLDocument;
class VLTaskCollection;
class VLTaskInfo;
struct Resource;

// The side panel's first page: the active task's name, priority, progress, dates, duration and
// milestone flag, and below them the resource tree that assigns resources with their units and
// work. A refresh only displays; each edit goes into the document as one undo step and shows at
// once in the task table and the Gantt chart. The page knows no main window: it works on the
// table and the chart it is given and announces what the main window must do by signals.
class TaskPage : public QWidget
{
    Q_OBJECT
public:
    // The resources of one group in sheet order; a resource without group gets a record alone.
    struct ReGroupName
    {
        QString groupName;
        QStringList resourceNames;
    };

    TaskPage(GtTreeView *treeView, GanttGraphicsView *ganttView, QWidget *parent = nullptr);
    ~TaskPage() override;

    // The active document; a new one drops the task shown until the next refresh. While shown,
    // the page refreshes itself on the next turn of the event loop after a step of the document
    // that was not its own edit.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    VLTaskInfo *taskInfo() const { return m_taskInfo; }

    // Fills the page from the timeline's active task without changing the document.
    void updateTaskInfoPage();
    // Rebuilds the resource tree from the sheet and the active task's assignments.
    void updateResourceWidget();
    // Sets the display format of both date editors from the default date format again.
    void updateTimeFormat();

signals:
    // A step went onto the document's undo stack.
    void undoStepCommitted();
    // "Edit Resources": the main window opens the resource sheet and refreshes the tree after.
    void resourceSheetRequested();

public slots:
    void nameEidtSolt();
    void onPriorityComboBox(int index);
    void onProgressEditText(const QString &text);
    void onDurationEditText(const QString &text);
    void durationUnitChanged(int index);
    void milestone();
    void startDateEditChanged(const QDate &date);
    void startEditFinished();
    void finishDateEditChanged(const QDate &date);
    void finishDateEditFinished();
    void showResourceDlg();
    void treeItemDoubleClicked(QTreeWidgetItem *item, int column);
    void treeItemClicked(QTreeWidgetItem *item, int column);
    void treeItemChanged(QTreeWidgetItem *item, int column);

private:
    void createTaskPage();
    QHBoxLayout *createDateRow(const QString &label, QDateTimeEdit **edit);
    void createResourceTree();
    void updateTaskPage(VLTaskInfo *task);
    // No task to show: the fields and the resource tree are emptied, so none of another plan's stays.
    void clearTaskFields();
    void btnBlockSignals(bool block);
    void updateTreeAndGanttView();
    void dealStartDateTime(const QDateTime &typed);
    void dealFinishDateTime(const QDateTime &typed);
    void applyTypedDate(VLTaskInfo *task, unsigned int secs, bool isStart);
    // The active task when it is the one on show, else null.
    VLTaskInfo *shownTask() const;
    QList<VLTaskInfo *> selectedTasks() const;
    // After an edit: a committed step is announced; returns changed.
    bool stepDone(bool changed);

    // The resource tree (taskpageresources.cpp).
    void addResourceRow(QTreeWidgetItem *parent, const QString &name);
    void updateItemText(VLDocument *document, Resource *assignment, ResourceItem *row);
    void clearItemText(ResourceItem *row);
    bool renameInTree(ResourceItem *row, const QString &text);
    bool renameResource(ResourceItem *row, const QString &old, const QString &text);
    bool renameGroup(const QString &old, const QString &text);
    // The rows a check-box click on row sets (a group's members take its state).
    QList<ResourceItem *> checkBoxMembers(ResourceItem *row);
    // The row's Unit and Work as the active task's assignment has them.
    void showAssignment(ResourceItem *row);
    void setGroupCheckState(QTreeWidgetItem *group);
    int sheetPosition(const QString &name) const;
    ResourceInfo *sheetResource(const QString &name) const;

    GtTreeView *m_treeView = nullptr;
    GanttGraphicsView *m_ganttView = nullptr;
    VLDocument *m_document = nullptr;
    // Steps made elsewhere refresh the page; an edit of its own keeps what its editors and the
    // resource tree hold while its step commits.
    PageRefresh *m_refresh = nullptr;
    VLTaskCollection *m_taskCollection = nullptr;
    VLTaskInfo *m_taskInfo = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QComboBox *m_priorityBox = nullptr;
    DoubleSpinBox *m_progressBox = nullptr;
    QDateTimeEdit *m_startEdit = nullptr;
    QDateTimeEdit *m_finishEdit = nullptr;
    DoubleSpinBox *m_durationBox = nullptr;
    QComboBox *m_unitBox = nullptr;
    QCheckBox *m_milestoneBox = nullptr;
    QToolButton *m_resourceButton = nullptr;
    QTreeWidget *m_resourceTree = nullptr;
    QDateTime m_lastStart;
    QDateTime m_lastFinish;
    QString m_editText;
    // The cell m_editText came from: only a name's own cell renames.
    QTreeWidgetItem *m_editItem = nullptr;
    int m_editColumn = -1;
    bool m_itemEditing = false;
    int m_treeRowCount = 0;
};

#endif
