/*
 * Keeps static lists that pair the program's field titles with the columns of an Excel workbook,
 * one pair of lists for each of tasks, resources and assignments. The name tables are filled
 * first; initTitles or initImportMapList then builds the program lists from them, replacing what
 * was there. A pairing is stored as an index in a record's pos, and the title searches and
 * guessPos return indexes of the same kind. The lists own their records, so clearing or rebuilding
 * one frees them and invalidates pointers handed out before.
 */
#include "exceltitles.h"

#include "excelfieldtitles.h"
#include "vldocument.h"
#include "xlsxdatabase.h"

QList<ExcelData *> ExcelTitles::s_projectTaskTitles;
QList<ExcelData *> ExcelTitles::s_projectResTitles;
QList<ExcelData *> ExcelTitles::s_projectWorkTitls;
QList<ExcelData *> ExcelTitles::s_excelTaskTitles;
QList<ExcelData *> ExcelTitles::s_excelResourceTitles;
QList<ExcelData *> ExcelTitles::s_excelWorkTitles;
QMap<int, QString> ExcelTitles::s_resourcNames;
QMap<int, QString> ExcelTitles::s_workAssignNames;
QStringList ExcelTitles::s_strResourceList;
QStringList ExcelTitles::s_strWorkAssignList;
int ExcelTitles::s_nType = ExcelTitles::TaskType;
QString ExcelTitles::s_predecessorsTitle;
QString ExcelTitles::s_assignmentsTitle;

namespace {
// The lists own their records; free them when the library is unloaded (defined after the
// lists, so it runs before they are destroyed).
struct TitleListsOwner
{
    ~TitleListsOwner()
    {
        for (QList<ExcelData *> *list : {&ExcelTitles::s_projectTaskTitles, &ExcelTitles::s_projectResTitles,
                                         &ExcelTitles::s_projectWorkTitls, &ExcelTitles::s_excelTaskTitles,
                                         &ExcelTitles::s_excelResourceTitles, &ExcelTitles::s_excelWorkTitles})
            ExcelTitles::clearExcelTitles(*list);
    }
} s_titleListsOwner;
} // namespace

namespace {
ExcelData *newRecord(const QString &title, bool hidden = false)
{
    auto *data = new ExcelData;
    data->title = title;
    data->hidden = hidden;
    return data;
}

void fillFromTexts(QList<ExcelData *> &list, const QStringList &texts)
{
    ExcelTitles::clearExcelTitles(list);
    for (const QString &text : texts)
        list.append(newRecord(text));
}

// Returns the index of the first record with exactly this title, so a duplicate further down is
// not reached. An empty title gives -1 and never matches a record whose own title is empty, as
// happens when a name table lacks an entry.
int posByTitle(const QList<ExcelData *> &list, const QString &title)
{
    if (title.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->title == title)
            return i;
    }
    return -1;
}

ExcelData *dataByPos(const QList<ExcelData *> &list, int pos)
{
    // -1 marks an unpaired record, so searching for it would return whichever unpaired record
    // comes first.
    if (pos < 0)
        return nullptr;
    for (ExcelData *data : list) {
        if (data && data->pos == pos)
            return data;
    }
    return nullptr;
}
} // namespace

void ExcelTitles::initTitles()
{
    clearExcelTitles(s_projectTaskTitles);
    // One record per column id, in id order and without gaps, so here a record's index equals its
    // column id. After initImportMapList the index follows the grid's order instead.
    for (int id = 0; id < RowColumnData::ColCount; ++id)
        s_projectTaskTitles.append(newRecord(RowColumnData::s_columnNames.value(id)));
    // Replaced rather than appended, so a second start-up fill does not double the lists.
    s_strResourceList = s_resourcNames.values();
    s_strWorkAssignList = s_workAssignNames.values();
    fillFromTexts(s_projectResTitles, s_strResourceList);
    fillFromTexts(s_projectWorkTitls, s_strWorkAssignList);
    // s_assignmentsTitle is read here, so it too must be set before initTitles runs; otherwise the
    // third sheet name is empty.
    XLSXDataBase::s_xmlNameList = QStringList{s_workAssignNames.value(AssignTask),
                                              s_workAssignNames.value(AssignResource), s_assignmentsTitle};
}

void ExcelTitles::initImportMapList(VLDocument *doc)
{
    if (!doc || !doc->rowColumnData)
        return;
    clearExcelTitles(s_projectTaskTitles);
    const RowColumnData *grid = doc->rowColumnData;
    const QString outlineLevel = RowColumnData::s_columnNames.value(RowColumnData::ColOutlineLevel);
    for (int pos = 0; pos < grid->columnDataList.size(); ++pos) {
        const RowColumnData::ColumnData *column = grid->getColumnDataByPos(pos);
        // A skipped position leaves no record, so later records then have a smaller index than
        // their grid position.
        if (!column)
            continue;
        // The outline level builds the parents, so it is always offered as shown.
        const bool hidden = column->title == outlineLevel ? false : column->isHide;
        s_projectTaskTitles.append(newRecord(column->title, hidden));
    }
    // Added by name after the grid's columns and not hidden, so that a workbook column can be
    // paired with it as well.
    s_projectTaskTitles.append(newRecord(RowColumnData::s_columnNames.value(RowColumnData::ColSuccessors)));
    fillFromTexts(s_projectResTitles, s_strResourceList);
    fillFromTexts(s_projectWorkTitls, s_strWorkAssignList);
}

int ExcelTitles::getPosByTaskTitles(const QString &title) { return posByTitle(s_projectTaskTitles, title); }
int ExcelTitles::getPosByResTitles(const QString &title) { return posByTitle(s_projectResTitles, title); }
int ExcelTitles::getPosByWorkTitls(const QString &title) { return posByTitle(s_projectWorkTitls, title); }

ExcelData *ExcelTitles::getTaskProjectDataByPos(int pos) { return dataByPos(s_projectTaskTitles, pos); }
ExcelData *ExcelTitles::getResProjectDataByPos(int pos) { return dataByPos(s_projectResTitles, pos); }
ExcelData *ExcelTitles::getWorkProjectDataByPos(int pos) { return dataByPos(s_projectWorkTitls, pos); }
ExcelData *ExcelTitles::getTaskExcelDataByPos(int pos) { return dataByPos(s_excelTaskTitles, pos); }
ExcelData *ExcelTitles::getResExcelDataByPos(int pos) { return dataByPos(s_excelResourceTitles, pos); }
ExcelData *ExcelTitles::getWorkExcelDataByPos(int pos) { return dataByPos(s_excelWorkTitles, pos); }

void ExcelTitles::clearExcelTitles(QList<ExcelData *> &list)
{
    qDeleteAll(list);
    list.clear();
}

void ExcelTitles::resetProjectPositions(ExportType type)
{
    // qAsConst keeps the loop from detaching the shared list; the records are still changed
    // through their pointers.
    for (ExcelData *data : qAsConst(projectTitles(type))) {
        if (data)
            data->pos = -1;
    }
}

void ExcelTitles::clearProjectTaskTitles(QList<RowColumnData::ColumnData *> &list)
{
    qDeleteAll(list);
    list.clear();
}

QList<ExcelData *> &ExcelTitles::projectTitles(ExportType type)
{
    if (type == ResourceType)
        return s_projectResTitles;
    if (type == AssignType)
        return s_projectWorkTitls;
    return s_projectTaskTitles;
}

QList<ExcelData *> &ExcelTitles::excelTitles(ExportType type)
{
    if (type == ResourceType)
        return s_excelResourceTitles;
    if (type == AssignType)
        return s_excelWorkTitles;
    return s_excelTaskTitles;
}

int ExcelTitles::getPosByTitles(ExportType type, const QString &title)
{
    return posByTitle(projectTitles(type), title);
}

// Tries three matches from strict to loose: the trimmed title as it stands, then both titles
// normalized, then the field that ExcelFieldTitles knows the title as. The first hit wins, so a
// field with the exact title is preferred to one that only looks alike. The result is an index
// into projectTitles(type), so it holds only until that list is rebuilt.
int ExcelTitles::guessPos(ExportType type, const QString &title)
{
    const int exact = getPosByTitles(type, title.trimmed());
    if (exact >= 0)
        return exact;
    const QString key = ExcelFieldTitles::normalized(title);
    if (key.isEmpty())
        return -1;
    const QList<ExcelData *> &fields = projectTitles(type);
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i) && ExcelFieldTitles::normalized(fields.at(i)->title) == key)
            return i;
    }
    const int field = ExcelFieldTitles::fieldOf(type, title);
    // Predecessors have no record in the task list, so they yield -1 here; isPredecessorsTitle
    // recognizes such a column.
    if (field < 0 || (type == TaskType && field == ExcelFieldTitles::FieldPredecessors))
        return -1;
    return getPosByTitles(type, fieldName(type, field));
}

bool ExcelTitles::isPredecessorsTitle(const QString &title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return false;
    return trimmed == s_predecessorsTitle
           || ExcelFieldTitles::fieldOf(TaskType, trimmed) == ExcelFieldTitles::FieldPredecessors;
}

QString ExcelTitles::fieldName(ExportType type, int field)
{
    if (type == ResourceType)
        return s_resourcNames.value(field);
    if (type == AssignType)
        return s_workAssignNames.value(field);
    // An unknown field gives an empty string, which posByTitle turns into -1.
    return RowColumnData::s_columnNames.value(field);
}
