#ifndef EXCELTITLES_H
#define EXCELTITLES_H

#include "vlganttmodule_export.h"
#include "rowcolumndata.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class VLDocument;

// One column title: a program field or a worksheet column, paired with the other list by `pos`.
struct VLGANTTMODULE_EXPORT ExcelData
{
    bool hidden = false;
    // Index of the record of the other list of the same set; -1 = not paired.
    int pos = -1;
    QString title;
};

// The title tables shared by the Excel readers, the Excel writers and the column-mapping dialog.
// Each set (tasks, resources, assignments) has a program list and an Excel list.
class VLGANTTMODULE_EXPORT ExcelTitles
{
public:
    enum ExportType { TaskType = 0, ResourceType = 1, AssignType = 2 };
    enum ResourceColumnId {
        ResId = 0, ResName, ResMaxUnits, ResType, ResStandardRate, ResOvertimeRate, ResCostPer,
        ResGroup, ResEmail, ResNotes, ResCount
    };
    enum AssignColumnId { AssignTask = 0, AssignResource, AssignProgress, AssignWork, AssignUnit, AssignCount };

    ExcelTitles() = default;

    // Builds the program lists, the field-name lists and the sheet names from the name tables;
    // run after RowColumnData::s_columnNames, s_resourcNames and s_workAssignNames are filled.
    static void initTitles();
    // Rebuilds the program lists for an import from the document's grid.
    static void initImportMapList(VLDocument *doc);

    static int getPosByTaskTitles(const QString &title);
    static int getPosByResTitles(const QString &title);
    static int getPosByWorkTitls(const QString &title);

    // The first record whose `pos` equals the argument (a search, not an index).
    static ExcelData *getTaskProjectDataByPos(int pos);
    static ExcelData *getResProjectDataByPos(int pos);
    static ExcelData *getWorkProjectDataByPos(int pos);
    static ExcelData *getTaskExcelDataByPos(int pos);
    static ExcelData *getResExcelDataByPos(int pos);
    static ExcelData *getWorkExcelDataByPos(int pos);

    static void clearExcelTitles(QList<ExcelData *> &list);
    // Unpairs every program record of a set.
    static void resetProjectPositions(ExportType type);
    static void clearProjectTaskTitles(QList<RowColumnData::ColumnData *> &list);

    // The program and Excel lists of a set.
    static QList<ExcelData *> &projectTitles(ExportType type);
    static QList<ExcelData *> &excelTitles(ExportType type);
    static int getPosByTitles(ExportType type, const QString &title);
    // The first guess for a workbook's column: the program record of the same title, else of
    // the field other programs' exports write so ("Name" for Task, "Start_Date", "Duración");
    // -1 for none.
    static int guessPos(ExportType type, const QString &title);
    // A task sheet's column of predecessors, under our title or another program's.
    static bool isPredecessorsTitle(const QString &title);
    // The program's name of a field of a set.
    static QString fieldName(ExportType type, int field);

    static QList<ExcelData *> s_projectTaskTitles;
    static QList<ExcelData *> s_projectResTitles;
    static QList<ExcelData *> s_projectWorkTitls;
    static QList<ExcelData *> s_excelTaskTitles;
    static QList<ExcelData *> s_excelResourceTitles;
    static QList<ExcelData *> s_excelWorkTitles;
    static QMap<int, QString> s_resourcNames;
    static QMap<int, QString> s_workAssignNames;
    static QStringList s_strResourceList;
    static QStringList s_strWorkAssignList;
    static int s_nType;
    // Translated title of the task field that is no grid column, and of the third sheet.
    static QString s_predecessorsTitle;
    static QString s_assignmentsTitle;
};

#endif
