#ifndef COLUMNCUSTOMIZEDIALOG_H
#define COLUMNCUSTOMIZEDIALOG_H

#include "flatdialog.h"
#include "rowcolumndata.h"
#include "undokind.h"

#include <QDialog>
#include <QList>

class CustomTable;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class ResourceTableView;
class VLDocument;
struct HeadItem;

// "Manage Column": shows, hides and orders the columns of the task sheet (kind 0) or of the
// resource table (kind 1) on working copies. OK applies them: the task sheet's as one undo
// step of the document, the resource table's as view state. The first task-sheet column is
// neither listed nor changed.
class ColumnCustomizeDialog : public FlatDialog
{
    Q_OBJECT
public:
    enum eManageColumn { TaskColumns = 0, ResourceColumns = 1 };

    // Kind 0 needs the document with its column data, kind 1 the resource table view; without
    // them the dialog shows its title only.
    ColumnCustomizeDialog(eManageColumn kind, VLDocument *document, ResourceTableView *resourceView,
                          QWidget *parent = nullptr);
    // Deletes the copies it still owns: those of kind 0 went to the document on OK.
    ~ColumnCustomizeDialog() override;

    eManageColumn manageKind() const { return m_manageKind; }
    int undoKind() const { return m_undoKind; }
    QTableWidget *columnTable() const { return m_columnTable; }
    QPushButton *moveUpButton() const { return m_moveUpBtn; }
    QPushButton *moveDownButton() const { return m_moveDownBtn; }
    QPushButton *selectAllButton() const { return m_selectAllBtn; }
    QPushButton *deselectAllButton() const { return m_deselectAllBtn; }
    QPushButton *okButton() const { return m_okBtn; }
    QPushButton *cancelButton() const { return m_cancelBtn; }

    // Brings the resource table's heads into the order of the copies from position on.
    void updateMoveColumn(int position);

signals:
    // OK changed the columns; the host repaints the views and the undo buttons.
    void columnsApplied();

public slots:
    void onItemClicked(QTableWidgetItem *item);
    void onMoveUp();
    void onMoveDown();
    void onSelectAll();
    void onDeselectAll();
    void onOk();
    void onCancel();

private:
    void createColumnCustomizeDialog();
    void addRow(const QString &title, bool hidden);
    void setCopyHidden(int row, bool hidden);
    int copyCount() const;
    // Swaps the two list rows and moves copy `row` to `target`; false when the copies stay.
    bool moveEntry(int row, int target);
    bool taskCopiesChanged() const;
    void applyTaskColumns();
    void applyResourceColumns();

    ResourceTableView *m_resourceView = nullptr;
    CustomTable *m_resourceTable = nullptr;
    VLDocument *m_document = nullptr;
    RowColumnData *m_rowColumnData = nullptr;
    QList<RowColumnData::ColumnData *> m_colDatas;
    QList<HeadItem *> m_headItems;
    QTableWidget *m_columnTable = nullptr;
    QPushButton *m_moveUpBtn = nullptr;
    QPushButton *m_moveDownBtn = nullptr;
    QPushButton *m_selectAllBtn = nullptr;
    QPushButton *m_deselectAllBtn = nullptr;
    QPushButton *m_okBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    // -1 until a change; 19 "Column Hide/Show" or 20 "Column Move", the last change decides.
    UndoKind m_undoKind = UndoNone;
    eManageColumn m_manageKind = TaskColumns;
};

#endif
