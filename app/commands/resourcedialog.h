#ifndef RESOURCEDIALOG_H
#define RESOURCEDIALOG_H

#include "flatdialog.h"
#include "resourcesheeteditor.h"

#include <QList>

class DoubleSpinBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidgetItem;
class ResourceTableWidget;
class TableCostComboBox;
class TableTypeComboBox;
class VLDocument;

// The modal "Resource" dialog: the resource sheet as a ten-column table, a field panel for the
// selected row, "Add Row", "Delete Row", "OK" and the default currency. Every edit reaches the
// document at once; there is nothing to cancel.
class ResourceDialog : public FlatDialog
{
    Q_OBJECT
public:
    enum Column { ColId, ColName, ColMaxUnits, ColType, ColRate, ColOvertime, ColCostPer, ColGroup, ColEmail,
                  ColNotes, ColumnCount };

    explicit ResourceDialog(VLDocument *document, QWidget *parent = nullptr);
    ~ResourceDialog() override;

    ResourceTableWidget *table() const { return m_table; }
    static QString getCostUintText(int unit);

    // The in-cell editor open over a cell, or nullptr; which cell it edits.
    QWidget *cellEditor() const;
    int editedRow() const { return m_editRow; }
    int editedColumn() const { return m_editColumn; }
    QDoubleSpinBox *cellUnitsBox() const { return m_cellUnitsBox; }
    TableTypeComboBox *cellTypeBox() const { return m_cellTypeBox; }
    TableCostComboBox *cellRateBox() const { return m_cellRateBox; }
    QLineEdit *cellLineEdit() const { return m_cellLineEdit; }

signals:
    // A step went onto the document's undo stack.
    void undoStepCommitted();
    // The resources changed: views built from them need a refresh.
    void resourcesChanged();
    void currencyChanged(int index);
    void closedWithEdits();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

public slots:
    // Opens the cell's editor over it; the ID cell and cells the row's type has
    // no use for open nothing.
    void onTableItemDoubleClicked(QTableWidgetItem *item);
    // Hides the open in-cell editor; one that holds the focus hands in its text first.
    void setTableEditWidgetHide();

private slots:
    void onTableItemClicked(QTableWidgetItem *item);
    void onTableUnitFinished();
    void onTableTypeActivated(const QString &text);
    void onTableTypeReturn();
    void onTableCostBoxActivated(int index);
    void onTableCostBoxFinished();
    void onTableLineEditFinished();
    void onNameReturn();
    void onUnit(const QString &text);
    void onTypeActivated(const QString &text);
    void onCostReturn();
    void onCostBoxActivated(int index);
    void onOvertime();
    void onOvertimeUnit(int index);
    void onCostPer();
    void onGroupActivated(const QString &text);
    void onGroupReturn();
    void onEmailReturn();
    void onNotesReturn();
    void onAdd();
    void onDelete();
    void onOk();
    void closeDlg();
    void generalDefUnitChanged(int index);

private:
    void createResourceDialog();
    QWidget *createFieldPanel();
    void updateTableWidget();
    void fillRow(int row, const ResourceInfo &resource);
    void setCell(int row, int column, const QString &text);
    QString cellText(int row, int column) const;
    void updateGroupComBox(const QString &current);
    void setBtnEnble(bool on);
    void setChangeTypeEnble(bool on);
    void fillUnitBoxes(const ResourceInfo &resource);
    void createCellEditors();
    QList<QWidget *> cellEditors() const;
    // Closes the in-cell edit: the table takes the focus back, the editor hides, the row and
    // the panel show the sheet again; committed steps are announced.
    void endCellEdit(int row, bool committed);
    void refreshPanel();
    void renumber();
    void deleteRow(int row);
    // The sheet position of a table row; rows skip empty entries of the sheet.
    int positionOf(int row) const;
    ResourceInfo *currentResource(int *position = nullptr) const;
    // Shows the edited row again in its cells and in the panel.
    void afterEdit(bool committed);

    VLDocument *m_document = nullptr;
    ResourceSheetEditor m_editor;
    ResourceTableWidget *m_table = nullptr;
    QList<QLabel *> m_labels;
    QLineEdit *m_nameEdit = nullptr;
    DoubleSpinBox *m_unitsBox = nullptr;
    QComboBox *m_typeBox = nullptr;
    QLineEdit *m_rateEdit = nullptr;
    QComboBox *m_rateUnitBox = nullptr;
    QLineEdit *m_overtimeEdit = nullptr;
    QComboBox *m_overtimeUnitBox = nullptr;
    QLineEdit *m_costPerEdit = nullptr;
    QComboBox *m_groupBox = nullptr;
    QLineEdit *m_emailEdit = nullptr;
    QLineEdit *m_notesEdit = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_okButton = nullptr;
    QComboBox *m_currencyBox = nullptr;
    QDoubleSpinBox *m_cellUnitsBox = nullptr;
    TableTypeComboBox *m_cellTypeBox = nullptr;
    TableCostComboBox *m_cellRateBox = nullptr;
    QLineEdit *m_cellLineEdit = nullptr;
    // The cell the open in-cell editor writes to; -1 when none is open. Kept apart from the
    // current cell, which a click elsewhere moves before the editor hands in its text.
    int m_editRow = -1;
    int m_editColumn = -1;
};

#endif
