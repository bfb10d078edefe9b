/*
 * Copies fixed English words into static string tables owned by other classes. Each helper fills
 * the tables of one area, and initEnglish runs them all in turn. A word's position in its list is
 * the index it is stored under, so reordering a list changes the meaning of the indexes.
 */
#include "vlnametables.h"

#include "actionmanager.h"
#include "exceltitles.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "translatetext.h"

namespace {
void initColumnNames()
{
    // The position is the column id: "ID" is 0 and "Successors" is 24. A further column needs the
    // 25 raised both here and in the loop.
    static const char *const names[25] = {
        "ID", "Task", "Start", "Finish", "Duration", "Progress", "Priority", "Resources", "Hyperlinks",
        "Cost", "Work", "Remaining Cost", "Early Start", "Early Finish", "Late Start", "Late Finish",
        "Early Slack", "Late Slack", "Critical Path", "Notes", "Baseline Start", "Baseline Finish",
        "Baseline Cost", "Outline Level", "Successors"};
    for (int id = 0; id < 25; ++id)
        RowColumnData::s_columnNames[id] = QString::fromLatin1(names[id]);
}

void initResourceTypes()
{
    static const char *const types[5] = {"Work", "Material", "Cost", "Equipment", "Company"};
    for (int i = 0; i < 5; ++i)
        ResourceInfoData::s_typeItems[i] = QString::fromLatin1(types[i]);
}

void initExcelTitles()
{
    static const char *const resourceNames[ExcelTitles::ResCount] = {
        "ID", "Name", "Max Units", "Type", "Standard Rate", "Overtime Rate", "Cost Per", "Group", "E-Mail", "Notes"};
    for (int id = 0; id < ExcelTitles::ResCount; ++id)
        ExcelTitles::s_resourcNames[id] = QString::fromLatin1(resourceNames[id]);
    static const char *const assignNames[ExcelTitles::AssignCount] = {"Task", "Resource", "Progress", "Work", "Unit"};
    for (int id = 0; id < ExcelTitles::AssignCount; ++id)
        ExcelTitles::s_workAssignNames[id] = QString::fromLatin1(assignNames[id]);
    ExcelTitles::s_predecessorsTitle = QStringLiteral("Predecessors");
    ExcelTitles::s_assignmentsTitle = QStringLiteral("Assignments");
    // Runs last, when the names and the two titles above, and also the column names, are already
    // in place for it to read.
    ExcelTitles::initTitles();
}

void initUndoNames()
{
    // By UndoKind; "Unknow" and "Mileston" are the source texts of the translations.
    static const char *const names[UndoKindCount] = {
        "Unknow", "Cut", "Paste", "Modify", "Add", "Insert", "Delete", "Indent", "Outdent", "Mileston",
        "Move Up", "Move Down", "Link", "UnLink", "Expand", "Collapse", "Expand All", "Collapse All",
        "Outline Level", "Column Hide/Show", "Column Move", "Column Size", "Spelling Check",
        "Replace Text", "Task Resource", "Document Resource", "Edit Hyperlink", "Document Change",
        "Option", "Rename", "Move", "Change Duration", "Change Start", "Change Finish", "Change Progress",
        "Change Priority", "Change Notes", "Change Baseline"};
    // The enum fixes the array size: too many names do not compile, while too few leave null
    // pointers at the end, which fromLatin1 turns into empty names.
    for (int kind = 0; kind < UndoKindCount; ++kind)
        ActionManager::s_undoString[kind] = QString::fromLatin1(names[kind]);
}
} // namespace

// Each call overwrites these entries without checking what they hold, so a call made after
// translations are loaded puts the English back.
void VLNameTables::initEnglish()
{
    initColumnNames();
    TranslateText::s_translateText[0] = QStringLiteral("None");
    TranslateText::s_translateText[1] = QStringLiteral("Yes");
    initResourceTypes();
    initExcelTitles();
    initUndoNames();
}
