#ifndef EXCELROWIMPORT_H
#define EXCELROWIMPORT_H

#include "vlganttmodule_export.h"
#include "datetextreader.h"
#include "durationtextreader.h"
#include "excelfieldtitles.h"
#include "exceltitles.h"
#include "excelrowsource.h"
#include "excelsheet.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class VLDocument;
class VLTaskInfo;
class ResourceInfo;

// The Start, Finish and Duration cells an import could not read: how many rows hold one, and
// the first of them. Those rows keep what could be read.
struct VLGANTTMODULE_EXPORT ExcelImportReport
{
    int rows = 0;
    // The first such cell: its row as the spreadsheet numbers it (the titles are row 1), the
    // field it was paired with, and its text.
    int firstRow = 0;
    QString firstField;
    QString firstText;
    bool firstIsDuration = false;
    // Rows whose task name repeated an earlier row's and was made unique: the row as the
    // spreadsheet numbers it, and the name it got.
    QVector<QPair<int, QString>> renamedRows;

    bool isEmpty() const { return rows == 0 && renamedRows.isEmpty(); }
    // What the user is told before the plan is shown; empty when everything was read.
    QString message() const;
};

// Turns the rows of the task, resource and assignment sheets into tasks, resource-sheet
// entries and assignments, each cell going to the field its column is paired with.
class VLGANTTMODULE_EXPORT ExcelRowImport
{
    Q_DECLARE_TR_FUNCTIONS(ExcelRowImport)

public:
    explicit ExcelRowImport(VLDocument *doc);

    // Fills the Excel title list of a set from the sheet's first row, one record per column
    // up to the last title; a title pairs with the program field of the same (trimmed) text
    // and with nothing otherwise.
    static void readTitles(const ExcelSheet &sheet, ExcelTitles::ExportType type);
    static void readTitles(const ExcelRowSource &sheet, ExcelTitles::ExportType type);
    // The title rows of the task, resource and assignment sheets, as many as there are.
    static void readTitles(const QVector<ExcelSheet> &sheets);
    static void readTitles(const QVector<const ExcelRowSource *> &sheets);

    void importTasks(const ExcelSheet &sheet);
    void importTasks(const ExcelRowSource &sheet);
    void importResources(const ExcelSheet &sheet);
    void importResources(const ExcelRowSource &sheet);
    void importAssignments(const ExcelSheet &sheet);
    void importAssignments(const ExcelRowSource &sheet);
    // The task, resource and assignment sheets in that order, each with a fresh importer; what
    // the task sheet held that could not be read.
    static ExcelImportReport importSheets(VLDocument *doc, const QVector<ExcelSheet> &sheets);
    // imported, when given, is called with each sheet's index once its rows are in the document.
    static ExcelImportReport importSheets(VLDocument *doc, const QVector<const ExcelRowSource *> &sheets,
                                          const std::function<void(int)> &imported = {});
    // The cells of the last importTasks that could not be read.
    const ExcelImportReport &report() const { return m_report; }

    // Parent of a task about to be appended: the nearest earlier task one level up.
    static void updateTaskInfoParentID(VLDocument *doc, VLTaskInfo *task);

    // A spreadsheet serial day number as local time; invalid outside what a task time holds.
    static QDateTime serialToDateTime(double serial);

private:
    enum { FieldPredecessors = ExcelFieldTitles::FieldPredecessors };

    struct AssignState
    {
        VLTaskInfo *task = nullptr;
        QString resourceName;
        double work = 0.0;
        double units = 0.0;
    };

    static QString fieldTitle(ExcelTitles::ExportType type, int column);
    static QVector<int> columnFields(const ExcelRowSource &sheet, ExcelTitles::ExportType type,
                                     const QHash<QString, int> &fieldOfName);
    static QHash<QString, int> taskFieldNames();
    static QHash<QString, int> namedFields(const QMap<int, QString> &names);
    static bool isBlankRow(const QVector<ExcelCell> &row);

    void spanSummaries();
    // A task row may name resources that no assignment row gives the task (a workbook without
    // assignment sheet): each name of a leaf task's "Resources" cell becomes its assignment.
    void assignNamedResources();
    void showTaskColumns(const ExcelRowSource &sheet, const QVector<int> &fields);
    // The languages and the order of day and month that the sheet's dates are read in.
    void prepareDateReader(const ExcelRowSource &sheet, const QVector<int> &fields);
    void applyTaskField(VLTaskInfo *task, int field, const QString &text);
    void noteUnreadable(int field, const QString &text, bool duration);
    void placeTaskDates(VLTaskInfo *task);
    void placeUndatedRows();
    void applyLinks(VLTaskInfo *task, const QString &text, bool successors);
    void applyHyperlinks(VLTaskInfo *task, const QString &text);
    void finishTaskRow(VLTaskInfo *task);
    void applyResourceField(ResourceInfo *info, int field, const QString &text);
    void finishResourceRow(ResourceInfo *info, int row);
    void applyAssignField(AssignState &state, int field, const QString &text);
    void completeAssignment(AssignState &state);

    // A typed date as a stored start or finish, on the day scale; 0 for an invalid one.
    unsigned int startSecs(const QDateTime &typed) const;
    unsigned int finishSecs(const QDateTime &typed) const;
    // A row whose duration reads zero, or whose finish is its start (at a time of day), is a milestone.
    bool isMilestoneRow() const;
    // The date that lies the duration's working time after (or, negative, before) from.
    unsigned int moveByDuration(unsigned int from, const DurationTextReader::Duration &length, bool forward) const;
    // The moment a date cell names; invalid for a blank cell and, with *unreadable set, for a
    // text that names none.
    QDateTime readDate(const QString &text, bool *unreadable = nullptr) const;

    VLDocument *m_doc = nullptr;
    DateTextReader m_dates;
    ExcelImportReport m_report;
    // The sheet row being read, as the spreadsheet numbers it.
    int m_sheetRow = 0;
    // The rows without a date, placed once the plan's first start is known.
    struct Undated
    {
        VLTaskInfo *task;
        DurationTextReader::Duration duration;
    };
    QVector<Undated> m_undated;
    unsigned int m_planStart = 0;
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
        DurationTextReader::Duration duration;
        bool unreadable = false;
    };
    RowTexts m_row;
};

#endif
