#ifndef EXCELDIALOG_H
#define EXCELDIALOG_H

#include "exceltitles.h"
#include "flatdialog.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class VLDocument;

// Pairs worksheet columns with the program's fields between choosing a workbook and running the
// Excel reader or writer. It shows one title set at a time (tasks, resources, assignments) and
// edits the Excel lists of ExcelTitles in place; the reader or writer works from those lists, so
// the caller destroys the dialog only after it has run them. Titles are only shown and compared.
//
// Import: a row per worksheet column; column 1 names the field that receives it, chosen with a
// chooser over the cell. Export: a row per field; the check box picks it, column 1 is its title.
class ExcelDialog : public FlatDialog
{
    Q_OBJECT
public:
    // The document is the one being exported (its grid gives the task fields); unused on import.
    ExcelDialog(ExcelTitles::ExportType kind, VLDocument *document, QWidget *parent, bool exportFlag);
    // Empties the three Excel lists; the program lists stay.
    ~ExcelDialog() override;

    bool isExport() const { return m_export; }
    QLabel *sheetLabel() const { return m_sheetLabel; }
    QTableWidget *table() const { return m_table; }
    // The import's field chooser; null on export.
    QComboBox *fieldChooser() const { return m_chooser; }
    QPushButton *previousButton() const { return m_previousBtn; }
    QPushButton *nextButton() const { return m_nextBtn; }
    QPushButton *okButton() const { return m_okBtn; }
    QPushButton *cancelButton() const { return m_cancelBtn; }

    // What a user does to pair a row on import: click its field cell, then pick or type name.
    void chooseField(int row, const QString &name);

    // The six task fields every export writes and the four an import needs.
    static bool isRequiredExportField(const QString &title);

public slots:
    void onItemChanged(QTableWidgetItem *item);
    void onDoubleClicked(QTableWidgetItem *item);
    void onItemClicked(QTableWidgetItem *item);
    void onSliderPressed();
    void onPrevious();
    void onNext();
    void onOk();
    void onCancel();
    void importCoBox(const QString &name);
    void importEditFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    void createTable();
    void createButtons();
    void createLayout();
    void createFieldChooser();
    void prepareExport();
    void updateTable();
    void addExportRows();
    void addImportRows();
    void rebuildExcelTitles();
    void rebuildExportTitles();
    void rebuildImportTitles();
    void setColumnWidths();
    void hideChooser();
    QTableWidgetItem *newItem(const QString &text, bool editable) const;
    ExcelTitles::ExportType currentType() const;

    VLDocument *m_document = nullptr;
    bool m_export = false;
    QLabel *m_sheetLabel = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_previousBtn = nullptr;
    QPushButton *m_nextBtn = nullptr;
    QPushButton *m_okBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QComboBox *m_chooser = nullptr;
    // The row the chooser stands over; -1 while it is hidden.
    int m_chooserRow = -1;
};

#endif
