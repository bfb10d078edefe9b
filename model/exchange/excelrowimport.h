#ifndef EXCELROWIMPORT_H
#define EXCELROWIMPORT_H

#include "vlganttmodule_export.h"
#include "exceltitles.h"
#include "excelsheet.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

class VLDocument;
class VLTaskInfo;
class ResourceInfo;

// Turns the rows of the task, resource and assignment sheets into tasks, resource-sheet
// entries and assignments, each cell going to the field its column is paired with.
class VLGANTTMODULE_EXPORT ExcelRowImport
{
public:
    explicit ExcelRowImport(VLDocument *doc);

    // Fills the Excel title list of a set from the sheet's first row, one record per column
    // up to the last title; a title pairs with the program field of the same (trimmed) text
    // and with nothing otherwise.
    static void readTitles(const ExcelSheet &sheet, ExcelTitles::ExportType type);
    // The title rows of the task, resource and assignment sheets, as many as there are.
    static void readTitles(const QVector<ExcelSheet> &sheets);

    void importTasks(const ExcelSheet &sheet);
    void importResources(const ExcelSheet &sheet);
    void importAssignments(const ExcelSheet &sheet);
    // The task, resource and assignment sheets in that order, each with a fresh importer.
    static void importSheets(VLDocument *doc, const QVector<ExcelSheet> &sheets);

    // Parent of a task about to be appended: the nearest earlier task one level up.
    static void updateTaskInfoParentID(VLDocument *doc, VLTaskInfo *task);

    // A spreadsheet serial day number as local time; invalid outside what a task time holds.
    static QDateTime serialToDateTime(double serial);

private:
    enum { FieldPredecessors = 100 };

    struct AssignState
    {
        VLTaskInfo *task = nullptr;
        QString resourceName;
        double work = 0.0;
        double units = 0.0;
    };

    static QString fieldTitle(ExcelTitles::ExportType type, int column);
    static QVector<int> columnFields(const ExcelSheet &sheet, ExcelTitles::ExportType type,
                                     const QHash<QString, int> &fieldOfName);
    static QHash<QString, int> taskFieldNames();
    static QHash<QString, int> namedFields(const QMap<int, QString> &names);
    static bool isBlankRow(const QVector<ExcelCell> &row);

    void spanSummaries();
    void showTaskColumns(const ExcelSheet &sheet, const QVector<int> &fields);
    void applyTaskField(VLTaskInfo *task, int field, const QString &text);
    void applyLinks(VLTaskInfo *task, const QString &text, bool successors);
    void applyHyperlinks(VLTaskInfo *task, const QString &text);
    void finishTaskRow(VLTaskInfo *task);
    void applyResourceField(ResourceInfo *info, int field, const QString &text);
    void finishResourceRow(ResourceInfo *info, int row);
    void applyAssignField(AssignState &state, int field, const QString &text);
    void completeAssignment(AssignState &state);

    unsigned int startSecs(const QString &text, bool todayFallback) const;
    unsigned int finishSecs(const QString &text, bool todayFallback) const;
    // A row whose duration reads zero, or whose finish is its start (at a time of day), is a milestone.
    bool isMilestoneRow() const;
    // The finish that lies the duration text's working time after start; 0 without a duration.
    unsigned int finishOfDuration(unsigned int start, const QString &text) const;
    QDateTime readDate(const QString &text, bool todayFallback) const;

    VLDocument *m_doc = nullptr;
    // Bookkeeping of the task sheet, so each row costs the same whatever the sheet's size.
    QSet<unsigned int> m_ids;
    unsigned int m_maxId = 0;
    QSet<QString> m_names;
    QHash<int, VLTaskInfo *> m_lastOfLevel;
    int m_previousLevel = 0;
    bool m_fromPredecessors = true;
    // What the current task row typed, before the dates are mapped onto the day scale.
    struct RowTexts
    {
        QDateTime start;
        QDateTime finish;
        QDateTime lateStart;
        QDateTime lateFinish;
        QString duration;
        bool zeroDuration = false;
    };
    RowTexts m_row;
};

#endif
