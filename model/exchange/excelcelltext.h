#ifndef EXCELCELLTEXT_H
#define EXCELCELLTEXT_H

#include "vlganttmodule_export.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class ResourceInfo;
class VLDocument;
class VLTaskInfo;
struct Resource;

// The text of every cell of an Excel export, shared by the .xls and .xlsx writers. Built once
// per export: it indexes the task list so that ids and links cost no scan per task.
class VLGANTTMODULE_EXPORT ExcelCellText
{
public:
    enum Form { XlsForm, XlsxForm };

    // One row of the assignment sheet.
    struct AssignRow {
        VLTaskInfo *task = nullptr;
        Resource *assignment = nullptr;
        // A summary's row: the hours the leaf tasks below it hold for the resource.
        double hours = -1;
    };

    ExcelCellText(VLDocument *doc, Form form);

    // The cells of one task row for the given column ids (-1 gives an empty cell).
    QStringList taskRow(VLTaskInfo *task, const QList<int> &keys) const;
    QStringList resourceRow(const ResourceInfo *info, const QList<int> &keys) const;
    QStringList assignRow(const AssignRow &row, const QList<int> &keys) const;

    // Tasks in outline order: each top-level task, then its subtree depth first.
    QList<VLTaskInfo *> tasksInOutlineOrder() const;
    // One row per own assignment of a leaf task, and per resource assigned below a summary.
    QList<AssignRow> assignRows() const;
    // The number of assignRows() and of tasksInOutlineOrder(), without building either list.
    int assignRowCount() const;
    int taskRowCount() const;

    // The 1-based list position: the ID the importer reads back, also for hidden tasks.
    int taskNumber(unsigned int id) const { return m_positionOfId.value(id, -1) + 1; }

private:
    // Through the export's own index: the model's walks index the whole list per call.
    QList<VLTaskInfo *> descendantsOf(const VLTaskInfo *task) const;
    bool isSubAssigned(const VLTaskInfo *task) const;
    QString taskCell(VLTaskInfo *task, int key, bool summaryAssigned) const;
    QString scheduleCell(const VLTaskInfo *task, int key) const;
    QString costCell(const VLTaskInfo *task, int key, bool summaryAssigned) const;
    QString dateText(unsigned int time, bool isStart) const;
    QString finishText(unsigned int start, unsigned int finish) const;
    QString money(double amount) const;
    QString successorText(const VLTaskInfo *task) const;
    QString assignWorkText(const AssignRow &row) const;
    static QString number(double value, int decimals);

    VLDocument *m_doc;
    Form m_form;
    QString m_datePattern;
    QString m_currency;
    QHash<unsigned int, int> m_positionOfId;
};

#endif
