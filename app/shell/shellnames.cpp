/*
 * Fills static string tables of several classes with translated names, each indexed by the number
 * of a kind, column or type. Every text is looked up at the moment of the call, so the translator
 * has to be installed first; one installed later does not change strings already stored. The
 * tables come before the calls that build further titles from them.
 */
#include "shellnames.h"

#include "actionmanager.h"
#include "exceltitles.h"
#include "resourcestatusview.h"
#include "resourceinfodata.h"
#include "resourcetableview.h"
#include "rowcolumndata.h"
#include "translatetext.h"

#include <QCoreApplication>

namespace {
// Sizes the name list and bounds its loop, so the destination table must have at least this many
// entries.
const int kTaskColumns = 25;
} // namespace

// The library's name tables in the running language. They are filled before any document is
// read: a column takes its title, and the grid its column kinds, from them when it is loaded.
// The texts keep the window's translation context.
void ShellNames::fill()
{
    // Position is meaning here: entry 1 is "Cut" and entry 2 is "Paste", so a new name goes where
    // its undo kind stands in the enum. Too many names fail to compile, while a missing one leaves
    // a null at the end. QT_TR_NOOP only marks a text for extraction. The texts are also lookup
    // keys, so changing a spelling loses its existing translation.
    const char *const undoNames[UndoKindCount] = {
        QT_TR_NOOP("Unknow"), QT_TR_NOOP("Cut"), QT_TR_NOOP("Paste"), QT_TR_NOOP("Modify"), QT_TR_NOOP("Add"),
        QT_TR_NOOP("Insert"), QT_TR_NOOP("Delete"), QT_TR_NOOP("Indent"), QT_TR_NOOP("Outdent"),
        QT_TR_NOOP("Mileston"), QT_TR_NOOP("Move Up"), QT_TR_NOOP("Move Down"), QT_TR_NOOP("Link"),
        QT_TR_NOOP("UnLink"), QT_TR_NOOP("Expand"), QT_TR_NOOP("Collapse"), QT_TR_NOOP("Expand All"),
        QT_TR_NOOP("Collapse All"), QT_TR_NOOP("Outline Level"), QT_TR_NOOP("Column Hide/Show"),
        QT_TR_NOOP("Column Move"), QT_TR_NOOP("Column Size"), QT_TR_NOOP("Spelling Check"),
        QT_TR_NOOP("Replace Text"), QT_TR_NOOP("Task Resource"), QT_TR_NOOP("Document Resource"),
        QT_TR_NOOP("Edit Hyperlink"), QT_TR_NOOP("Document Change"), QT_TR_NOOP("Option"), QT_TR_NOOP("Rename"),
        QT_TR_NOOP("Move"), QT_TR_NOOP("Change Duration"), QT_TR_NOOP("Change Start"), QT_TR_NOOP("Change Finish"),
        QT_TR_NOOP("Change Progress"), QT_TR_NOOP("Change Priority"), QT_TR_NOOP("Change Notes"),
        QT_TR_NOOP("Change Baseline")};
    // The context is passed by hand because the lookup needs the same context and source text as
    // the translation file. Without a match, translate() returns the English text.
    for (int kind = 0; kind < UndoKindCount; ++kind)
        ActionManager::s_undoString[kind] = QCoreApplication::translate("MainWindow", undoNames[kind]);

    // Indexed by column id, from 0 for "ID" through 4 for "Duration" to 24 for "Successors".
    // Inserting a name in the middle would shift the title of each column after it.
    const char *const columnNames[kTaskColumns] = {
        QT_TR_NOOP("ID"), QT_TR_NOOP("Task"), QT_TR_NOOP("Start"), QT_TR_NOOP("Finish"), QT_TR_NOOP("Duration"),
        QT_TR_NOOP("Progress"), QT_TR_NOOP("Priority"), QT_TR_NOOP("Resources"), QT_TR_NOOP("Hyperlinks"),
        QT_TR_NOOP("Cost"), QT_TR_NOOP("Work"), QT_TR_NOOP("Remaining Cost"), QT_TR_NOOP("Early Start"),
        QT_TR_NOOP("Early Finish"), QT_TR_NOOP("Late Start"), QT_TR_NOOP("Late Finish"), QT_TR_NOOP("Early Slack"),
        QT_TR_NOOP("Late Slack"), QT_TR_NOOP("Critical Path"), QT_TR_NOOP("Notes"), QT_TR_NOOP("Baseline Start"),
        QT_TR_NOOP("Baseline Finish"), QT_TR_NOOP("Baseline Cost"), QT_TR_NOOP("Outline Level"),
        QT_TR_NOOP("Successors")};
    for (int id = 0; id < kTaskColumns; ++id)
        RowColumnData::s_columnNames[id] = QCoreApplication::translate("MainWindow", columnNames[id]);

    // This array takes its size from its five names, and the loop below repeats that number.
    // Change both together, since a shorter list would be read past its end.
    const char *const typeNames[] = {QT_TR_NOOP("Work"), QT_TR_NOOP("Material"), QT_TR_NOOP("Cost"),
                                     QT_TR_NOOP("Equipment"), QT_TR_NOOP("Company")};
    for (int type = 0; type < 5; ++type)
        ResourceInfoData::s_typeItems[type] = QCoreApplication::translate("MainWindow", typeNames[type]);

    // The order follows the resource columns of ExcelTitles, so index 2 is "Max Units".
    const char *const resourceNames[ExcelTitles::ResCount] = {
        QT_TR_NOOP("ID"), QT_TR_NOOP("Name"), QT_TR_NOOP("Max Units"), QT_TR_NOOP("Type"),
        QT_TR_NOOP("Standard Rate"), QT_TR_NOOP("Overtime Rate"), QT_TR_NOOP("Cost Per"), QT_TR_NOOP("Group"),
        QT_TR_NOOP("E-Mail"), QT_TR_NOOP("Notes")};
    for (int id = 0; id < ExcelTitles::ResCount; ++id)
        ExcelTitles::s_resourcNames[id] = QCoreApplication::translate("MainWindow", resourceNames[id]);
    // A separate list for assignments: "Task" is at 0 here but at 1 among the task columns, so ids
    // of the two tables cannot be mixed.
    const char *const assignNames[ExcelTitles::AssignCount] = {QT_TR_NOOP("Task"), QT_TR_NOOP("Resource"),
                                                               QT_TR_NOOP("Progress"), QT_TR_NOOP("Work"),
                                                               QT_TR_NOOP("Unit")};
    for (int id = 0; id < ExcelTitles::AssignCount; ++id)
        ExcelTitles::s_workAssignNames[id] = QCoreApplication::translate("MainWindow", assignNames[id]);
    ExcelTitles::s_predecessorsTitle = QCoreApplication::translate("MainWindow", "Predecessors");
    ExcelTitles::s_assignmentsTitle = QCoreApplication::translate("MainWindow", "Assignments");
    // Builds the Excel title records and the three sheet names from the tables above.
    ExcelTitles::initTitles();

    // Index 0 holds the "None" text and index 1 the "Yes" text.
    TranslateText::s_translateText[0] = QCoreApplication::translate("MainWindow", "None");
    TranslateText::s_translateText[1] = QCoreApplication::translate("MainWindow", "Yes");

    // The resource views' titles; some are taken from the Excel tables above.
    ResourceTableView::initNames();
    ResourceStatusView::initNames();
}
