#ifndef LINKPAGE_H
#define LINKPAGE_H

#include <QMetaObject>
#include "pagerefresh.h"

#include <QScopedValueRollback>
#include <QWidget>

class QLabel;
class QTabWidget;
class QTableWidget;
class VLDocument;
class VLTaskCollection;
class VLTaskInfo;

// The side panel's link page: the active task's predecessors and successors, one row per link
// with the linked task's ID, name and lag, and empty rows below for new links. Typing an ID or
// choosing a name replaces a row's link, clearing the ID removes it, and a lag moves the later
// task of the link; each edit is one undo step. It knows no main window: what the window must
// refresh is announced. Steps made elsewhere refresh it by themselves.
class LinkPage : public QWidget
{
    Q_OBJECT
public:
    enum Column { ColumnId = 0, ColumnName = 1, ColumnLag = 2 };

    explicit LinkPage(QWidget *parent = nullptr);
    ~LinkPage() override;

    // The document the page shows and edits, null for none; the page is not refilled. It follows
    // the document's steps from then on.
    void setDocument(VLDocument *document);
    VLDocument *document() const { return m_document; }
    // Refills the current tab's table from the document's active task.
    void updateLinkPage();

    // True while the Predecessors tab is current.
    bool isPredecessorTab() const;
    QTableWidget *currentTable() const;
    // The task linked in a row of the current tab, null for an empty row.
    VLTaskInfo *linkedTaskAt(int row) const;
    // A task's ID as the task table shows it; 0 when it has no visible row.
    unsigned int getTagByTaskID(unsigned int id) const;
    // The lag between task and a linked predecessor (predecessor true) or successor, in the
    // chart's minor unit, to one decimal.
    double getDurationValue(VLTaskInfo *task, VLTaskInfo *linked, bool predecessor) const;
    // Held by an edit of the page's tables for its duration: the steps it commits refresh
    // nothing, the edit refills the page itself.
    QScopedValueRollback<bool> ownEdit() { return m_refresh->ownEdit(); }
    // An editor of the page's tables was closed: a refresh held back for it runs now.
    void editorClosed();

    VLTaskCollection *m_taskCollection = nullptr;
    VLTaskInfo *m_taskInfo = nullptr;
    QLabel *m_noTaskLabel = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QTableWidget *m_predecessorTable = nullptr;
    QTableWidget *m_successorTable = nullptr;
    // What the editor opened last belongs to: the linked task's list position (Name), its ID
    // (ID) and the task itself (Lag); -1, 0 and null for an empty row.
    int m_editPos = -1;
    unsigned int m_editTag = 0;
    VLTaskInfo *m_editTask = nullptr;
    // The lag the Lag editor opened with: leaving it unchanged moves nothing.
    double m_editLag = 0;

signals:
    // A step went onto the document's undo stack.
    void undoStepCommitted();
    // Tasks moved or links changed: both views repaint, the chart refits its width.
    void viewPortUpdateRequested(bool sceneSizes);
    void chartRefitRequested();

private slots:
    void tabChanged(int index);

private:
    void createLinkPage();
    QTableWidget *createTable();
    void insertTableRow(QTableWidget *table, VLTaskInfo *task, int row, bool predecessor);
    void showNoTask();
    // A step's refresh: held back while an editor of the tables is open.
    void refreshAfterStep();
    bool isEditing() const;

    VLDocument *m_document = nullptr;
    PageRefresh *m_refresh = nullptr;
    // A step came while an editor was open: the tables are refilled once it closes.
    bool m_refreshHeld = false;
};

#endif
