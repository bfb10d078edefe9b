/*
 * Exercises undo and redo of a project document by comparing its state as text before and after. A
 * step runs in a fixed order: preUndoAction opens it with a kind and a scope, a record call stores
 * what is about to change, the document is edited, and addUndoAction commits it. Recording after
 * the edit would store the new values as the old ones. The open step sits in the static
 * ActionManager::s_undoAction, which the tests share, while the undo and redo lists belong to each
 * document's own manager.
 */
#include "actionmanager.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "rowcolumndata.h"
#include "taskaction.h"
#include "testsupport.h"
#include "vlcalendar.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QtTest>

#include <functional>

using TestSupport::addSheetResource;
using TestSupport::addTask;
using TestSupport::documentState;
using TestSupport::undoRedoRoundTrip;

namespace {
// Midnight on a day of June 2024, so day(3) is Monday 3 June. d must lie in 1 to 30, or the QDate
// is invalid.
QDateTime day(int d)
{
    return QDateTime(QDate(2024, 6, d), QTime(0, 0));
}

// A summary with two children, two more tasks, a resource on two tasks, a hyperlink,
// Microsoft Project identities and a fractional row height.
void buildProject(VLDocument &doc)
{
    // The tests address these tasks by position: Phase 0, Design 1, Build 2, Test 3, Ship 4. A new
    // or reordered row here shifts the expected values throughout.
    VLTaskInfo *summary = addTask(doc, QStringLiteral("Phase"), day(3), 4);
    addTask(doc, QStringLiteral("Design"), day(3), 2, summary->id);
    addTask(doc, QStringLiteral("Build"), day(5), 2, summary->id);
    summary->initFont();
    addTask(doc, QStringLiteral("Test"), day(10), 3);
    addTask(doc, QStringLiteral("Ship"), day(14), 0);
    // Ann gets id 1 and Bob id 2, by which later tests look them up; 40 and 25 are the costs they
    // expect back.
    addSheetResource(doc, QStringLiteral("Ann"), 1, 40);
    addSheetResource(doc, QStringLiteral("Bob"), 2, 25);
    // Ann works on Design and Test, Bob on Test alone. Ann's two users are counted later, and
    // Design having a single assignment lets a test empty its list.
    doc.getTaskInfoAt(1)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(3)->addOrDelResourceByName(&doc, QStringLiteral("Ann"), true);
    doc.getTaskInfoAt(3)->addOrDelResourceByName(&doc, QStringLiteral("Bob"), true);
    VLHyperlink *link = doc.getTaskInfoAt(2)->hyperlinkSheet.autoAddHyperlink();
    link->address = QStringLiteral("https://example.org/plan");
    // Gives each row distinct values, so a snapshot put back on the wrong task shows up: Ship at
    // position 4 gets 104 and "1.4".
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos) {
        VLTaskInfo *task = doc.getTaskInfoAt(pos);
        task->microUid = 100 + pos;
        task->microAttrs[VLTaskInfo::MsWBS] = QStringLiteral("1.%1").arg(pos);
    }
    // A fraction on Test's row reveals a height that passed through an integer on its way back,
    // since 30.7 would return as 30 or 31.
    doc.rowColumnData->rowHeightList[3] = 30.7;
    doc.getTaskInfoAt(4)->criticalPath = true;
}

// Clears the references to the task before removing it, so no parent or link keeps its id. The id
// must belong to a task of doc, because the lookup result is used unchecked.
void removeTask(VLDocument &doc, unsigned int id)
{
    VLTaskInfo *task = doc.getTaskInfoByID(id);
    if (VLTaskInfo *parent = doc.getTaskInfoByID(task->parentId))
        parent->removeTaskChildIDByID(id);
    // A link is stored at both ends, so both id lists of each task are cleaned.
    for (VLTaskInfo *other : qAsConst(doc.taskInfoList)) {
        other->removeDependIDByID(id);
        other->removeDependOnIDByID(id);
    }
    doc.removeTaskInfoByID(id);
}
// Every value of one task a table or chart edit can change.
void editEveryField(VLDocument &doc, VLTaskInfo *task, int round)
{
    // Appended rather than replaced, so the name grows with each round and no two rounds leave the
    // same state.
    task->name += QStringLiteral(" (edit %1)").arg(round);
    task->notes = QStringLiteral("note %1").arg(round);
    task->percent = 0.25 * round;
    task->priority = 300 + round;
    // The finish moves by one day, 86400 seconds, while the duration grows by eight hours, 28800
    // seconds.
    task->finish += 86400;
    task->durationSecs += 8 * 3600;
    task->baseStart = task->start - 86400;
    task->baseFinish = task->finish;
    task->cost = 120.5 * round;
    task->font.setBold(!task->font.bold());
    task->microAttrs[VLTaskInfo::MsWBS] = QStringLiteral("9.%1").arg(round);
    // Odd rounds assign Bob and even rounds take him off, so consecutive rounds cover both
    // directions of an assignment change.
    task->addOrDelResourceByName(&doc, QStringLiteral("Bob"), round % 2 == 1);
    // Heights are matched to tasks by position, so the task must be in the list when this runs.
    // Round 1 gives 21.5, again a fraction.
    doc.rowColumnData->rowHeightList[doc.taskInfoList.indexOf(task)] = 20.5 + round;
}
} // namespace

// Qt Test runs the private slots as tests, except for initTestCase and cleanup, which it calls
// itself, and the slots ending in _data, which supply the rows for the test of the same name.
class tst_TaskAction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::initLibrary(); }
    // Runs after each test, also after a failed one, so a step left open in the static pointer
    // does not reach the next test. The test's local document is already destroyed by then.
    void cleanup() { ActionManager::clearUndoAction(); }
    void undoAndRedoRestoreEveryState();
    void addInEmptyProject();
    void rowHeightsKeepTheirValue();
    void taskRecordedTwiceHoldsOneSnapshot();
    void modifyOfVanishedTaskIsDropped();
    void optionStepRestoresCalendars();
    void taskResourceStepRestoresAssignment();
    void resourceRenameFollowsTasks();
    void resourceFieldEdit();
    void recordOfEveryTaskKeepsTheChangedOnes_data();
    void recordOfEveryTaskKeepsTheChangedOnes();
    void changeBetweenStepsStaysOnUndo();
    void movedBarsComeBack();
    void barsThatFollowTheirRowAreNotKept_data();
    void barsThatFollowTheirRowAreNotKept();
    void repeatedIdsReplaceTheWholeList();
    void singleTaskEditsAroundOutlineCommands();
    void tasksMovedFarKeepTheirRecord_data();
    void tasksMovedFarKeepTheirRecord();
};

// Chains ten steps of different kinds on one document, then walks them back and forth. One long
// chain also shows that a step's record still fits after later steps were undone.
void tst_TaskAction::undoAndRedoRestoreEveryState()
{
    VLDocument doc;
    buildProject(doc);
    // states[0] is the starting document and states[i] the document after step i, which gives the
    // loops at the end their indexes.
    QStringList states{documentState(doc)};
    // Commits the open step and notes the result. Requiring a state unlike the previous one keeps
    // an edit that did nothing from passing as a restored step.
    const auto done = [&] {
        ActionManager::addUndoAction();
        states.append(documentState(doc));
        QVERIFY(states.last() != states.at(states.size() - 2));
    };

    ActionManager::preUndoAction(&doc, UndoAdd, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    addTask(doc, QStringLiteral("Docs"), day(17), 1);
    done();

    ActionManager::preUndoAction(&doc, UndoInsert, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    auto *inserted = new VLTaskInfo;
    // One above the highest id keeps ids unique, which matters because records are matched to
    // tasks by id.
    inserted->id = doc.maxTaskID() + 1;
    inserted->name = QStringLiteral("Kickoff");
    inserted->initFont();
    doc.insertTaskInfoList(0, inserted);
    // The height must go in at the same position as the task; otherwise the rows below would take
    // on their neighbours' heights.
    doc.rowColumnData->insertRowHeightByPos(0, 42);
    done();

    // Two separate steps, each looking up its task by name because the insert at position 0 has
    // moved the rows.
    for (const QString &name : {QStringLiteral("Ship"), QStringLiteral("Docs")}) {
        ActionManager::preUndoAction(&doc, UndoDelete, TaskAction::ScopeTaskList);
        ActionManager::backAllTaskData();
        removeTask(doc, doc.getTaskInfoByName(name)->id);
        done();
    }

    VLTaskInfo *test = doc.getTaskInfoByName(QStringLiteral("Test"));
    VLTaskInfo *phase = doc.getTaskInfoByName(QStringLiteral("Phase"));
    // No row is added or removed, so the task scope is enough. Both ends of the new parent
    // relation change, so both tasks are recorded before the edit.
    ActionManager::preUndoAction(&doc, UndoIndent, TaskAction::ScopeTasks);
    ActionManager::addChangeTaskInfo(test);
    ActionManager::addChangeTaskInfo(phase);
    // The parent id, the level and the parent's child list describe one relation and have to
    // change together.
    test->parentId = phase->id;
    test->level = 2;
    phase->childIds.append(test->id);
    done();

    VLTaskInfo *build = doc.getTaskInfoByName(QStringLiteral("Build"));
    ActionManager::preUndoAction(&doc, UndoLink, TaskAction::ScopeTasks);
    // A link writes to the predecessor and the successor, so each needs its own snapshot.
    ActionManager::addChangeTaskInfo(build);
    ActionManager::addChangeTaskInfo(test);
    TestSupport::link(doc, build->id, test->id);
    done();

    ActionManager::preUndoAction(&doc, UndoColumnMove, TaskAction::ScopeColumns);
    ActionManager::backupAllColData();
    doc.rowColumnData->moveColumnDataList(1, 4);
    done();

    ActionManager::preUndoAction(&doc, UndoEditHyperlink, TaskAction::ScopeHyperlinks);
    ActionManager::addTaskInfoHyperlink(build);
    // Changes one existing link and adds a second, so undo must both restore an address and drop
    // an entry.
    build->hyperlinkSheet.at(0)->address = QStringLiteral("/home/me/plan.txt");
    build->hyperlinkSheet.autoAddHyperlink()->address = QStringLiteral("https://example.org/b");
    done();

    ActionManager::preUndoAction(&doc, UndoDocumentResource, TaskAction::ScopeResourceSheet);
    // Only the resource sheet is recorded by a call, although Design and Test also lose Ann; undo
    // still has to give both tasks their assignment back.
    ActionManager::backupAllDocResources();
    QList<VLTaskInfo *> users;
    ResourceInfoData::resourceGetTaskList(&doc, doc.resourceInfoData->getResourceInfoByName(QStringLiteral("Ann")), users);
    QCOMPARE(users.size(), 2);
    for (VLTaskInfo *user : qAsConst(users))
        user->addOrDelResourceByName(&doc, QStringLiteral("Ann"), false);
    doc.resourceInfoData->deleteResourceByName(QStringLiteral("Ann"));
    done();

    ActionManager::preUndoAction(&doc, UndoDocumentChange, TaskAction::ScopeTheme);
    // The old theme index is written into the open step by hand, so this has to come before the
    // document's value changes.
    ActionManager::s_undoAction->m_themeIndex = unsigned(doc.themeIndex);
    doc.themeIndex = 3;
    done();

    const int steps = states.size() - 1;
    QCOMPARE(doc.actionManager.m_undoActions.size(), steps);
    // Undoing step i must land on states[i - 1]: after the first of ten undos the document equals
    // states[9].
    for (int i = steps; i > 0; --i) {
        doc.actionManager.undo(1);
        QCOMPARE(documentState(doc), states.at(i - 1));
    }
    for (int i = 1; i <= steps; ++i) {
        doc.actionManager.redo();
        QCOMPARE(documentState(doc), states.at(i));
    }
    // Asks for far more steps than exist. Undo stops at the start of the list, and the ten steps
    // all end up ready for redo.
    doc.actionManager.undo(100);
    QCOMPARE(documentState(doc), states.first());
    QCOMPARE(doc.actionManager.m_redoActions.size(), steps);
}

// With nothing to record before the edit, the step consists only of the added row. Undo must empty
// both the task list and the height list, and redo must bring back the height of 36 with the task.
void tst_TaskAction::addInEmptyProject()
{
    VLDocument doc;
    ActionManager::preUndoAction(&doc, UndoAdd, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    addTask(doc, QStringLiteral("First"), day(3), 1);
    doc.rowColumnData->rowHeightList[0] = 36;
    ActionManager::addUndoAction();
    doc.actionManager.undo(1);
    QVERIFY(doc.taskInfoList.isEmpty());
    QVERIFY(doc.rowColumnData->rowHeightList.isEmpty());
    doc.actionManager.redo();
    QCOMPARE(doc.taskInfoList.size(), 1);
    QCOMPARE(doc.rowColumnData->rowHeightList, QList<double>{36});
}

void tst_TaskAction::rowHeightsKeepTheirValue()
{
    VLDocument doc;
    buildProject(doc);
    doc.rowColumnData->rowHeightList.removeLast(); // the last task has no height
    ActionManager::preUndoAction(&doc, UndoDelete, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    // Removing the first row moves the others up, so undo has to return each height to its own row
    // and not just append one.
    removeTask(doc, doc.getTaskInfoAt(0)->id);
    ActionManager::addUndoAction();
    doc.actionManager.undo(1);
    QCOMPARE(doc.rowColumnData->rowHeightList.size(), doc.taskInfoList.size());
    QCOMPARE(doc.rowColumnData->rowHeightList.at(3), 30.7);
    // The height list comes back with one entry per task, and Ship, which had none, is given the
    // default.
    QCOMPARE(doc.rowColumnData->rowHeightList.last(), RowColumnData::kDefaultRowHeight);
    QCOMPARE(doc.getTaskInfoAt(4)->microUid, 104u);
    QCOMPARE(doc.getTaskInfoAt(4)->microAttrs[VLTaskInfo::MsWBS], QStringLiteral("1.4"));

    // The in-place exchange keeps the fraction too.
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::addChangeTaskInfo(doc.getTaskInfoAt(3));
    // Undo and redo swap the stored height with the current one: 30.7 returns first, then 50.
    doc.rowColumnData->rowHeightList[3] = 50;
    ActionManager::addUndoAction();
    doc.actionManager.undo(1);
    QCOMPARE(doc.rowColumnData->rowHeightList.at(3), 30.7);
    doc.actionManager.redo();
    QCOMPARE(doc.rowColumnData->rowHeightList.at(3), 50.0);
}

// Build is offered three times, before, within and after the recording of the whole list, yet the
// count stays at five, one per task. The step is never committed; cleanup clears it.
void tst_TaskAction::taskRecordedTwiceHoldsOneSnapshot()
{
    VLDocument doc;
    buildProject(doc);
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::addChangeTaskInfo(doc.getTaskInfoAt(2));
    ActionManager::backAllTaskData();
    ActionManager::addChangeTaskInfo(doc.getTaskInfoAt(2));
    QCOMPARE(ActionManager::s_undoAction->recordedTaskCount(), doc.taskInfoList.size());
}

void tst_TaskAction::modifyOfVanishedTaskIsDropped()
{
    VLDocument doc;
    buildProject(doc);
    VLTaskInfo *task = doc.getTaskInfoAt(4);
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::addChangeTaskInfo(task);
    task->name = QStringLiteral("Renamed");
    ActionManager::addUndoAction();
    // Removed outside a step, so the committed rename no longer has a task to write to. Undo then
    // discards the step, and it must not turn up in the redo list either.
    removeTask(doc, task->id);
    doc.actionManager.undo(1);
    QVERIFY(doc.actionManager.m_undoActions.isEmpty());
    QVERIFY(doc.actionManager.m_redoActions.isEmpty());
}

void tst_TaskAction::optionStepRestoresCalendars()
{
    VLDocument doc; // no tasks
    auto *holiday = new VLCalendar;
    holiday->exceptionName = QStringLiteral("Short days");
    holiday->startDate = QDate(2024, 7, 1);
    holiday->finishDate = QDate(2024, 7, 5);
    holiday->isException = true;
    // As seconds of the day these are 08:00 to 10:00, 11:00 to 13:00 and 14:00 to 16:00. Three
    // spans show that the nested list returns complete and in order.
    holiday->dayTimeList = {new VLDayTime(28800, 36000), new VLDayTime(39600, 46800), new VLDayTime(50400, 57600)};
    doc.calendarList.append(holiday);
    const QString before = documentState(doc);

    // The document has no tasks, so what undo restores here comes entirely from the settings and
    // calendars.
    ActionManager::preUndoAction(&doc, UndoOption, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.workDays[5] = true;
    doc.autoPercent = true;
    doc.clearDayTimes();
    doc.dayTimeList.append(new VLDayTime(25200, 61200));
    // The list holds plain pointers, so its calendars are deleted before it is cleared. From here
    // on holiday dangles, which is why the later checks go through doc.calendarList.
    qDeleteAll(doc.calendarList);
    doc.calendarList.clear();
    ActionManager::addUndoAction();
    const QString after = documentState(doc);

    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    QCOMPARE(doc.calendarList.size(), 1);
    QCOMPARE(doc.calendarList.first()->dayTimeList.size(), 3);
    QCOMPARE(doc.calendarList.first()->dayTimeList.at(1)->startSecs, 39600u);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), after);
}

void tst_TaskAction::taskResourceStepRestoresAssignment()
{
    VLDocument doc;
    buildProject(doc);
    VLTaskInfo *design = doc.getTaskInfoAt(1);
    VLTaskInfo *phase = doc.getTaskInfoAt(0);
    // Written straight to the field, so the costs read next are still those from when Ann was
    // assigned.
    design->resourceList.first()->units = 0.5;
    const double designCost = design->cost;
    const double phaseCost = phase->cost;
    QVERIFY(designCost > 0);

    ActionManager::preUndoAction(&doc, UndoTaskResource, TaskAction::ScopeAssignments);
    // Only Design's assignments are recorded, yet the cost of its summary Phase has to return as
    // well.
    ActionManager::addTaskAllResources(design);
    design->addOrDelResourceByName(&doc, QStringLiteral("Ann"), false);
    ActionManager::addUndoAction();
    QVERIFY(design->resourceList.isEmpty());

    doc.actionManager.undo(1);
    QCOMPARE(design->resourceList.size(), 1);
    // Read from the list again after undo, since the assignment that was there before the step has
    // been taken off.
    const Resource *back = design->resourceList.first();
    QCOMPARE(back->units, 0.5);
    QCOMPARE(back->cost, 40.0);
    QCOMPARE(back->overtimeCost, 60.0);
    QCOMPARE(back->costPer, 7.0);
    QCOMPARE(design->cost, designCost);
    QCOMPARE(phase->cost, phaseCost);
    QCOMPARE(design->resourceNames, QStringLiteral("Ann"));
}

void tst_TaskAction::resourceRenameFollowsTasks()
{
    VLDocument doc;
    buildProject(doc);
    ResourceInfo *ann = doc.resourceInfoData->getResourceInfoByID(1);
    ActionManager::preUndoAction(&doc, UndoTaskResource, TaskAction::ScopeResourceName);
    // Must run while the resource still has its old name, because that name is what undo restores.
    ActionManager::addEditTaskResourceName(ann);
    ann->name = QStringLiteral("Anna");
    // Tasks refer to a resource by name, so the sheet entry and the assignments have to be renamed
    // within the same step.
    for (VLTaskInfo *task : qAsConst(doc.taskInfoList))
        task->replaceResourceName(&doc, QStringLiteral("Ann"), QStringLiteral("Anna"));
    ActionManager::addUndoAction();
    const QString renamed = documentState(doc);

    doc.actionManager.undo(1);
    // The same pointer is read after undo: the name is put back into the existing object, not into
    // a replacement.
    QCOMPARE(ann->name, QStringLiteral("Ann"));
    QCOMPARE(doc.getTaskInfoAt(3)->getResourceByName(QStringLiteral("Ann")) != nullptr, true);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), renamed);
}

void tst_TaskAction::resourceFieldEdit()
{
    VLDocument doc;
    buildProject(doc);
    // The pointer is used again after undo, so the record has to write 25 back into this object
    // over the 99.
    ResourceInfo *bob = doc.resourceInfoData->getResourceInfoByID(2);
    const QString before = documentState(doc);
    ActionManager::preUndoAction(&doc, UndoDocumentResource, TaskAction::ScopeResource);
    ActionManager::addDocResource(bob);
    bob->cost = 99;
    bob->email = QStringLiteral("bob@example.org");
    ActionManager::addUndoAction();
    doc.actionManager.undo(1);
    QCOMPARE(bob->cost, 25.0);
    QCOMPARE(documentState(doc), before);
}

// Every task is recorded, but the committed record holds the ones the step changed, and undo
// and redo still give back each whole state.
void tst_TaskAction::recordOfEveryTaskKeepsTheChangedOnes_data()
{
    QTest::addColumn<int>("scope");
    // Selects the branch of the switch in the test; scope travels as an int because the test
    // passes it back as a number.
    QTest::addColumn<int>("edit");
    QTest::addColumn<int>("kept"); // at most
    QTest::newRow("rename in place") << int(TaskAction::ScopeTasks) << 0 << 1;
    QTest::newRow("rename in the list") << int(TaskAction::ScopeTaskList) << 0 << 1;
    // None may be kept, because the new task had no earlier values and no existing task changed
    // its own.
    QTest::newRow("insert") << int(TaskAction::ScopeTaskList) << 1 << 0;
    QTest::newRow("delete") << int(TaskAction::ScopeTaskList) << 2 << 1;
    // One entry is enough for a reordering: when a single row moves, the others keep their
    // relative order.
    QTest::newRow("move a row up") << int(TaskAction::ScopeTaskList) << 3 << 1;
}

void tst_TaskAction::recordOfEveryTaskKeepsTheChangedOnes()
{
    QFETCH(int, scope);
    QFETCH(int, edit);
    QFETCH(int, kept);
    VLDocument doc;
    buildProject(doc);
    // An earlier step leaves the baseline that the next one compares with.
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.getTaskInfoAt(1)->notes = QStringLiteral("first");
    ActionManager::addUndoAction();
    const QString before = documentState(doc);

    ActionManager::preUndoAction(&doc, UndoModify, unsigned(scope));
    ActionManager::backAllTaskData();
    // While the step is open it holds all five tasks; the trimming happens on commit.
    QCOMPARE(ActionManager::s_undoAction->recordedTaskCount(), doc.taskInfoList.size());
    // The pointer is kept because the record's size is read after the commit.
    TaskAction *record = ActionManager::s_undoAction;
    switch (edit) {
    case 0:
        doc.getTaskInfoAt(3)->name += QStringLiteral(" (renamed)");
        break;
    case 1: {
        auto *task = new VLTaskInfo;
        task->id = doc.maxTaskID() + 1;
        task->name = QStringLiteral("New");
        // Goes between Design and Build, so rows on both sides have to be matched across the
        // shift.
        doc.insertTaskInfoList(2, task);
        doc.rowColumnData->insertRowHeightByPos(2, 42);
        break;
    }
    case 2:
        removeTask(doc, doc.getTaskInfoAt(4)->id);
        break;
    default:
        // Ship moves above Test, and the heights follow in the same way, so 30.7 stays with Test
        // at its new position 4.
        doc.taskInfoList.move(4, 3);
        doc.rowColumnData->rowHeightList.move(4, 3);
        break;
    }
    ActionManager::addUndoAction();
    QVERIFY(record->recordedTaskCount() <= kept);
    const QString after = documentState(doc);
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), before);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), after);
    // Goes back past the baseline step and then forward over it alone, so the document must equal
    // the state between the two steps.
    doc.actionManager.undo(2);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), before);
}

// A change made without a step is not taken back by undoing a later step.
void tst_TaskAction::changeBetweenStepsStaysOnUndo()
{
    VLDocument doc;
    buildProject(doc);
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.getTaskInfoAt(1)->name = QStringLiteral("Design 2");
    ActionManager::addUndoAction();
    // No step is open here. The second step must therefore record "Build 2" as the old value and
    // not rely on what the first commit saw.
    doc.getTaskInfoAt(2)->name = QStringLiteral("Build 2");
    doc.getTaskInfoAt(2)->dependIds.append(5);
    ActionManager::preUndoAction(&doc, UndoDelete, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    removeTask(doc, doc.getTaskInfoAt(3)->id);
    ActionManager::addUndoAction();
    doc.actionManager.undo(1);
    QCOMPARE(doc.getTaskInfoAt(2)->name, QStringLiteral("Build 2"));
    // Exactly one entry means the id was neither lost nor added twice by the exchange.
    QCOMPARE(doc.getTaskInfoAt(2)->dependIds.count(5), 1);
    QCOMPARE(doc.getTaskInfoAt(3)->name, QStringLiteral("Test"));
    doc.actionManager.undo(1);
    QCOMPARE(doc.getTaskInfoAt(1)->name, QStringLiteral("Design"));
    // The first step changed only Design, so undoing it leaves Build alone.
    QCOMPARE(doc.getTaskInfoAt(2)->name, QStringLiteral("Build 2"));
}

// A step that only moved bars (a new scale) keeps their geometry and puts it back.
void tst_TaskAction::movedBarsComeBack()
{
    VLDocument doc;
    buildProject(doc);
    // Lays out the bars first, since the points copied below are what undo is measured against.
    doc.taskCollection->updateRageAndTaskPoint();
    QVector<QPointF> bars;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        bars << task->beginPoint;
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.unitWidth = 60;
    // The new width takes effect on the bars only through this layout, which has to happen before
    // the commit for the step to notice the move.
    doc.taskCollection->updateRageAndTaskPoint();
    doc.getTaskInfoAt(4)->name = QStringLiteral("Launch");
    TaskAction *record = ActionManager::s_undoAction;
    ActionManager::addUndoAction();
    // Only the renamed Ship counts as a recorded task; the geometry of the other bars does not add
    // to the number.
    QCOMPARE(record->recordedTaskCount(), 1);
    doc.actionManager.undo(1);
    // No layout runs after the undo, so these points are the ones the undo itself wrote.
    for (int pos = 0; pos < doc.taskInfoList.size(); ++pos)
        QCOMPARE(doc.getTaskInfoAt(pos)->beginPoint, bars.at(pos));
    QCOMPARE(doc.getTaskInfoAt(4)->name, QStringLiteral("Ship"));
}

// A row inserted or taken out moves every bar below it down or up its row. The record keeps
// none of them (the rows are placed again after an exchange, as the main window does), so
// it stays the size of what the step changed; a step that reorders rows names the bars it
// moved, which the chart's links follow.
void tst_TaskAction::barsThatFollowTheirRowAreNotKept_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("touched");
    QTest::newRow("insert above two rows") << int(UndoInsert) << 3 << QStringList{QStringLiteral("Task6")};
    QTest::newRow("delete above a row") << int(UndoDelete) << 3 << QStringList{QStringLiteral("Test")};
    // Moving Test down swaps it with Ship, so both are named. The list is in alphabetical order
    // because the test sorts the names it collects.
    QTest::newRow("move down") << int(UndoMoveDown) << 3 << QStringList{QStringLiteral("Ship"), QStringLiteral("Test")};
}

void tst_TaskAction::barsThatFollowTheirRowAreNotKept()
{
    QFETCH(int, kind);
    QFETCH(int, row);
    QFETCH(QStringList, touched);
    VLDocument doc;
    buildProject(doc);
    doc.taskCollection->updateRageAndTaskPoint();
    // Brings the baseline up to the bars just laid out, before the step opens, so the commit
    // compares with these positions.
    doc.actionManager.taskBaseline().sync(doc.taskInfoList, doc.rowColumnData->rowHeightList);
    // Keyed by id, because positions in the list change during the step.
    QHash<unsigned int, QPair<QPointF, QPointF>> bars;
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList))
        bars.insert(task->id, qMakePair(task->beginPoint, task->endPoint));
    ActionManager::preUndoAction(&doc, kind, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    if (kind == UndoInsert)
        doc.insertTaskByRow(row);
    else if (kind == UndoDelete)
        doc.removeTaskByRow(row);
    else
        doc.moveDownByRow(row);
    // The rows must be placed before the commit; otherwise the shifted bars, which the record
    // should leave out, would not have moved yet.
    doc.taskCollection->updateRageAndTaskPoint();
    TaskAction *record = ActionManager::s_undoAction;
    ActionManager::addUndoAction();
    QStringList names;
    for (unsigned int id : record->touchedTaskIds()) {
        const VLTaskInfo *task = doc.getTaskInfoByID(id);
        // A deleted task can no longer be found by id, so its name is filled in; the delete case
        // removes Test at row 3.
        names << (task ? task->name : QStringLiteral("Test"));
    }
    names.sort();
    QCOMPARE(names, touched);
    // Undo reports the ids it wrote. They are usable only when known is set, and
    // updateAfterExchange needs them to place the rows again.
    ActionManager::Written written;
    doc.actionManager.undo(1, &written);
    QVERIFY(written.known);
    doc.taskCollection->updateAfterExchange(&written.ids);
    QCOMPARE(doc.taskInfoList.size(), bars.size());
    for (const VLTaskInfo *task : qAsConst(doc.taskInfoList)) {
        QCOMPARE(task->beginPoint, bars.value(task->id).first);
        QCOMPARE(task->endPoint, bars.value(task->id).second);
    }
}

// Two tasks with one id cannot be told apart by id; the record then replaces every task.
void tst_TaskAction::repeatedIdsReplaceTheWholeList()
{
    VLDocument doc;
    buildProject(doc);
    // Ship takes over Test's id, so an id lookup could return either of them.
    doc.getTaskInfoAt(4)->id = doc.getTaskInfoAt(3)->id;
    const QString before = documentState(doc);
    ActionManager::preUndoAction(&doc, UndoDelete, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    // Taken out by position because the id is ambiguous. takeAt hands the task over, so the test
    // has to delete it.
    VLTaskInfo *gone = doc.taskInfoList.takeAt(3);
    gone->clearResources();
    delete gone;
    doc.rowColumnData->rowHeightList.removeAt(3);
    ActionManager::addUndoAction();
    const QString roundTrip = undoRedoRoundTrip(doc, before);
    QVERIFY2(roundTrip.isEmpty(), qPrintable(roundTrip));
}

// Edits of one task recorded as the table records them, between row commands that move it
// about: each step records only what it changed, and undo and redo give back every state.
void tst_TaskAction::singleTaskEditsAroundOutlineCommands()
{
    VLDocument doc;
    buildProject(doc);
    doc.taskCollection->updateRageAndTaskPoint();
    // The id is kept instead of a pointer, and the task is looked up again for each edit, because
    // the row commands and undo work on the list in between.
    const unsigned int testId = doc.getTaskInfoByName(QStringLiteral("Test"))->id;
    const auto testRow = [&] { return doc.getRowByTaskID(testId); };
    QStringList states{documentState(doc)};
    int recorded = 0;
    // Records all tasks, runs the edit and commits, leaving the trimmed count in recorded for the
    // caller to check.
    const auto step = [&](int kind, unsigned int scope, const std::function<void()> &edit) {
        ActionManager::preUndoAction(&doc, kind, scope);
        ActionManager::backAllTaskData();
        TaskAction *record = ActionManager::s_undoAction;
        edit();
        ActionManager::addUndoAction();
        recorded = record->recordedTaskCount();
        states.append(documentState(doc));
        QVERIFY(states.last() != states.at(states.size() - 2));
    };
    // The task, and the summary above it, whose cost and work follow the assignments.
    const auto editTest = [&](int round) {
        VLTaskInfo *test = doc.getTaskInfoByID(testId);
        // Worked out before the edit: two while Test sits under a summary, otherwise one.
        const int changed = test->parentId != 0 ? 2 : 1;
        step(UndoModify, TaskAction::ScopeTasks, [&] { editEveryField(doc, test, round); });
        QCOMPARE(recorded, changed);
    };
    const auto outlineStep = [&](int kind, unsigned int scope, VLDocument::OutlineEdit complete,
                                 const std::function<void()> &edit) {
        // completeOutlineEdit runs inside the step, so whatever it adjusts is undone together with
        // the row command.
        step(kind, scope, [&] {
            edit();
            doc.completeOutlineEdit(complete);
        });
    };

    editTest(1);
    outlineStep(UndoInsert, TaskAction::ScopeTaskList, VLDocument::EditInsert, [&] { doc.insertTaskByRow(0); });
    editTest(2);
    // The indent puts Test under a summary and the later outdent takes it out again, so rounds 3
    // and 4 expect two recorded tasks and rounds 1, 2 and 5 expect one.
    outlineStep(UndoIndent, TaskAction::ScopeTasks, VLDocument::EditIndent, [&] { doc.indentTaskByRow(testRow()); });
    editTest(3);
    outlineStep(UndoDelete, TaskAction::ScopeTaskList, VLDocument::EditDelete, [&] { doc.removeTaskByRow(0); });
    editTest(4);
    outlineStep(UndoOutdent, TaskAction::ScopeTasks, VLDocument::EditOutdent, [&] { doc.outdentTaskByRow(testRow()); });
    editTest(5);

    const int steps = states.size() - 1;
    for (int i = steps; i > 0; --i) {
        doc.actionManager.undo(1);
        QCOMPARE(documentState(doc), states.at(i - 1));
    }
    for (int i = 1; i <= steps; ++i) {
        doc.actionManager.redo();
        QCOMPARE(documentState(doc), states.at(i));
    }
    // Undo part of the way, then a new edit of the task: the redo steps go, and undo of the
    // new edit lands where the partial undo stopped.
    doc.actionManager.undo(4);
    // Nine steps less four gives states[5], the document right after editTest(3), with Test still
    // indented.
    QCOMPARE(documentState(doc), states.at(steps - 4));
    const QString stopped = documentState(doc);
    editTest(6);
    QVERIFY(doc.actionManager.m_redoActions.isEmpty());
    doc.actionManager.undo(1);
    QCOMPARE(documentState(doc), stopped);
    doc.actionManager.undo(100);
    QCOMPARE(documentState(doc), states.first());
}

// Rows moved further than the record looks ahead are still told apart by id: their values come
// back, in place and in the list.
void tst_TaskAction::tasksMovedFarKeepTheirRecord_data()
{
    QTest::addColumn<int>("scope");
    QTest::newRow("in place") << int(TaskAction::ScopeTasks);
    QTest::newRow("in the list") << int(TaskAction::ScopeTaskList);
}

void tst_TaskAction::tasksMovedFarKeepTheirRecord()
{
    QFETCH(int, scope);
    VLDocument doc;
    buildProject(doc);
    // Together with the five project tasks this makes 155 rows.
    for (int k = 0; k < 150; ++k)
        addTask(doc, QStringLiteral("Filler %1").arg(k), day(3), 1);
    ActionManager::preUndoAction(&doc, UndoModify, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    doc.getTaskInfoAt(2)->notes = QStringLiteral("baseline");
    ActionManager::addUndoAction();
    const QString before = documentState(doc);

    ActionManager::preUndoAction(&doc, UndoMoveDown, unsigned(scope));
    ActionManager::backAllTaskData();
    // The first 100 rows go to the end; two of them and one that stays change.
    for (int k = 0; k < 100; ++k) {
        // Each move sends the first row to the end. Design, once at 1, ends at 155 - 100 + 1 = 56;
        // Filler 90 started at 95 and moves too, while Filler 140 started at 145 and only slides
        // up to 45.
        doc.taskInfoList.move(0, doc.taskInfoList.size() - 1);
        doc.rowColumnData->rowHeightList.move(0, doc.rowColumnData->rowHeightList.size() - 1);
    }
    doc.getTaskInfoByName(QStringLiteral("Design"))->name = QStringLiteral("Design 2");
    doc.getTaskInfoByName(QStringLiteral("Filler 90"))->cost = 12.5;
    doc.getTaskInfoByName(QStringLiteral("Filler 140"))->notes = QStringLiteral("moved past");
    TaskAction *record = ActionManager::s_undoAction;
    ActionManager::addUndoAction();
    // Nearly all rows changed position, but only the three edited tasks may stay in the record.
    QVERIFY(record->recordedTaskCount() <= 3);
    const QString after = documentState(doc);
    doc.actionManager.undo(1);
    if (scope == int(TaskAction::ScopeTasks)) {
        // The exchange in place puts back values, not the order.
        QCOMPARE(doc.getTaskInfoAt(doc.taskInfoList.size() - 100 + 1)->name, QStringLiteral("Design"));
        // Both values were never set on the fillers before the step, so undo must return them to
        // zero and to no text.
        QCOMPARE(doc.getTaskInfoByName(QStringLiteral("Filler 90"))->cost, 0.0);
        QVERIFY(doc.getTaskInfoByName(QStringLiteral("Filler 140"))->notes.isEmpty());
        // The order still differs from before, so comparing whole states makes sense only for the
        // list scope.
        return;
    }
    QCOMPARE(documentState(doc), before);
    doc.actionManager.redo();
    QCOMPARE(documentState(doc), after);
}

// The test class is declared in this source file, so the moc code for Q_OBJECT has to be included
// after it; without that the build fails at linking.
QTEST_MAIN(tst_TaskAction)
#include "tst_taskaction.moc"
