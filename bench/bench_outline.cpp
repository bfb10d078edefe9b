// Outline edits on generated plans, each followed by completeOutlineEdit as the table
// commands run it, their undo and redo, and the document-wide roll-up re-derivation.
// Compare the 10k and 100k figures for growth.
#include "actionmanager.h"
#include "plangenerator.h"
#include "roweditor.h"
#include "taskaction.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <functional>
#include <memory>

namespace {
std::unique_ptr<VLDocument> plan(int tasks)
{
    auto doc = std::make_unique<VLDocument>();
    PlanGenerator::build(*doc, tasks);
    doc->taskCollection->updateRageAndTaskPoint();
    return doc;
}

// A leaf in the middle of the plan that has a sibling above it (the generator heads every
// 20 rows with a summary).
int middleLeafRow(const VLDocument &doc)
{
    return (doc.taskInfoList.size() / 2 / 20) * 20 + 5;
}

int lastRow(const VLDocument &doc)
{
    return doc.taskInfoList.size() - 1;
}

struct Edit
{
    const char *name;
    int kind;
    VLDocument::OutlineEdit complete;
    std::function<void(VLDocument &)> apply;   // the timed edit
    std::function<void(VLDocument &)> revert;  // untimed, puts the shape back
};

Edit edit(int which)
{
    switch (which) {
    case 0:
        return {"Add", UndoAdd, VLDocument::EditAdd, [](VLDocument &d) { d.addTaskInfo(); },
                [](VLDocument &d) { d.removeTaskByRow(lastRow(d)); }};
    case 1:
        return {"InsertMiddle", UndoInsert, VLDocument::EditInsert,
                [](VLDocument &d) { d.insertTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.removeTaskByRow(middleLeafRow(d)); }};
    case 2:
        return {"DeleteMiddle", UndoDelete, VLDocument::EditDelete,
                [](VLDocument &d) { d.removeTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.insertTaskByRow(middleLeafRow(d)); }};
    case 3:
        return {"Indent", UndoIndent, VLDocument::EditIndent,
                [](VLDocument &d) { d.indentTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.outdentTaskByRow(middleLeafRow(d)); }};
    case 4:
        return {"Outdent", UndoOutdent, VLDocument::EditOutdent,
                [](VLDocument &d) { d.outdentTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) {
                    // The outdented row now heads the rest of its group; give them back.
                    d.indentTaskByRow(middleLeafRow(d));
                    VLTaskInfo *t = d.getTaskInfoByRow(middleLeafRow(d));
                    while (t && !t->childIds.isEmpty())
                        d.outdentTaskByRow(d.getRowByTaskID(t->childIds.first()));
                }};
    case 5:
        return {"MoveUp", UndoMoveUp, VLDocument::EditMoveUp,
                [](VLDocument &d) { d.moveUpByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.moveDownByRow(middleLeafRow(d) - 1); }};
    case 6:
        return {"MoveDown", UndoMoveDown, VLDocument::EditMoveDown,
                [](VLDocument &d) { d.moveDownByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.moveUpByRow(middleLeafRow(d) + 1); }};
    case 7:
        return {"Collapse", UndoCollapse, VLDocument::EditCollapse,
                [](VLDocument &d) { d.collapseTaskInfo(d.getTaskInfoAt(0)); },
                [](VLDocument &d) { d.expandTaskInfo(d.getTaskInfoAt(0)); }};
    default:
        return {"Expand", UndoExpand, VLDocument::EditExpand,
                [](VLDocument &d) { d.expandTaskInfo(d.getTaskInfoAt(0)); },
                [](VLDocument &d) { d.collapseTaskInfo(d.getTaskInfoAt(0)); }};
    }
}

constexpr int kEditCount = 9;

// The edit and its refresh; for Expand the summary is collapsed first (untimed).
void BM_Edit(benchmark::State &state, int which)
{
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    if (which == 8)
        doc->collapseTaskInfo(doc->getTaskInfoAt(0));
    for (auto _ : state) {
        e.apply(*doc);
        doc->completeOutlineEdit(e.complete);
        state.PauseTiming();
        e.revert(*doc);
        doc->completeOutlineEdit(e.complete);
        state.ResumeTiming();
    }
}

// One undo and one redo of the recorded edit, each with the timeline refresh after it.
void BM_UndoRedo(benchmark::State &state, int which)
{
    using Clock = std::chrono::steady_clock;
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    if (which == 8)
        doc->collapseTaskInfo(doc->getTaskInfoAt(0));
    ActionManager::preUndoAction(doc.get(), e.kind, TaskAction::ScopeTaskList);
    ActionManager::backAllTaskData();
    e.apply(*doc);
    doc->completeOutlineEdit(e.complete);
    ActionManager::addUndoAction();
    double undoSecs = 0;
    double redoSecs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        doc->actionManager.undo(1);
        doc->taskCollection->updateRageAndTaskPoint();
        const auto t1 = Clock::now();
        doc->actionManager.redo();
        doc->taskCollection->updateRageAndTaskPoint();
        const auto t2 = Clock::now();
        const double u = std::chrono::duration<double>(t1 - t0).count();
        const double r = std::chrono::duration<double>(t2 - t1).count();
        undoSecs += u;
        redoSecs += r;
        state.SetIterationTime(u + r);
    }
    state.counters["undo_ms"] = benchmark::Counter(1000 * undoSecs / double(state.iterations()));
    state.counters["redo_ms"] = benchmark::Counter(1000 * redoSecs / double(state.iterations()));
}

// The scope the table commands record with: the set and order of the tasks for row edits,
// the values of the tasks in place for the outline and expand commands.
unsigned int scopeOf(int kind)
{
    switch (kind) {
    case UndoIndent:
    case UndoOutdent:
    case UndoExpand:
    case UndoCollapse:
        return TaskAction::ScopeTasks;
    default:
        return TaskAction::ScopeTaskList;
    }
}

// The whole command as the table runs it: open the step, record, edit, refresh, commit.
void BM_EditRecorded(benchmark::State &state, int which)
{
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    if (which == 8)
        doc->collapseTaskInfo(doc->getTaskInfoAt(0));
    for (auto _ : state) {
        ActionManager::preUndoAction(doc.get(), e.kind, scopeOf(e.kind));
        ActionManager::backAllTaskData();
        e.apply(*doc);
        doc->completeOutlineEdit(e.complete);
        ActionManager::addUndoAction();
        state.PauseTiming();
        doc->actionManager.undo(1);
        doc->completeOutlineEdit(e.complete);
        doc->actionManager.emptyActionStack(doc->actionManager.m_redoActions);
        state.ResumeTiming();
    }
}

// BM_EditRecorded split into its parts: opening the step with its record of the tasks, the
// edit, the refresh after it, and the commit that keeps only what changed.
void BM_EditPhases(benchmark::State &state, int which)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    double open = 0, apply = 0, complete = 0, commit = 0;
    // One edit and its undo: the first on a document also fills the undo baseline, the
    // roll-up and late-date records and fits the zoom. It is reported apart (first_ms);
    // the timed rounds are the edits a user makes after it.
    const auto round = [&](bool timed) {
        const auto t0 = Clock::now();
        ActionManager::preUndoAction(doc.get(), e.kind, scopeOf(e.kind));
        ActionManager::backAllTaskData();
        const auto t1 = Clock::now();
        e.apply(*doc);
        const auto t2 = Clock::now();
        doc->completeOutlineEdit(e.complete);
        const auto t3 = Clock::now();
        ActionManager::addUndoAction();
        const auto t4 = Clock::now();
        if (timed) {
            open += ms(t0, t1);
            apply += ms(t1, t2);
            complete += ms(t2, t3);
            commit += ms(t3, t4);
        }
        doc->actionManager.undo(1);
        doc->completeOutlineEdit(e.complete);
        doc->actionManager.emptyActionStack(doc->actionManager.m_redoActions);
        return ms(t0, t4);
    };
    state.counters["first_ms"] = round(false);
    for (auto _ : state)
        state.SetIterationTime(round(true) / 1000);
    const double n = double(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["edit_ms"] = apply / n;
    state.counters["complete_ms"] = complete / n;
    state.counters["commit_ms"] = commit / n;
}

// A single-task edit recorded as the chart and the table record it (every task, since a
// move may push any of them), then undone and redone, each with the timeline refresh.
struct TaskEdit
{
    const char *name;
    std::function<void(VLDocument &, VLTaskInfo *)> apply;
};

TaskEdit taskEdit(int which)
{
    if (which == 0)
        return {"Rename", [](VLDocument &, VLTaskInfo *t) { t->name += QStringLiteral(" (renamed)"); }};
    return {"MoveOneDay", [](VLDocument &d, VLTaskInfo *t) {
                t->updateMoveAfter(&d, d.taskCollection->positionFromSecs(t->start + 86400));
            }};
}

constexpr int kTaskEditCount = 2;

// The first leaf of the last phase of a lane in the middle: its push stays within its phase.
VLTaskInfo *middleLaneEnd(VLDocument &doc)
{
    const int phase = (doc.taskInfoList.size() / 20 / 2 / 10) * 10 + 9;
    return doc.getTaskInfoAt(phase * 20 + 1);
}

void BM_RecordTaskEdit(benchmark::State &state, int which)
{
    const TaskEdit e = taskEdit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    for (auto _ : state) {
        ActionManager::preUndoAction(doc.get(), 3, TaskAction::ScopeTasks);
        ActionManager::backAllTaskData();
        e.apply(*doc, middleLaneEnd(*doc));
        ActionManager::addUndoAction();
        state.PauseTiming();
        doc->actionManager.undo(1);
        doc->actionManager.emptyActionStack(doc->actionManager.m_redoActions);
        state.ResumeTiming();
    }
}

void BM_UndoRedoTaskEdit(benchmark::State &state, int which)
{
    using Clock = std::chrono::steady_clock;
    const TaskEdit e = taskEdit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    ActionManager::preUndoAction(doc.get(), 3, TaskAction::ScopeTasks);
    ActionManager::backAllTaskData();
    e.apply(*doc, middleLaneEnd(*doc));
    ActionManager::addUndoAction();
    double undoSecs = 0;
    double redoSecs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        doc->actionManager.undo(1);
        doc->taskCollection->updateRageAndTaskPoint();
        const auto t1 = Clock::now();
        doc->actionManager.redo();
        doc->taskCollection->updateRageAndTaskPoint();
        const auto t2 = Clock::now();
        const double u = std::chrono::duration<double>(t1 - t0).count();
        const double r = std::chrono::duration<double>(t2 - t1).count();
        undoSecs += u;
        redoSecs += r;
        state.SetIterationTime(u + r);
    }
    state.counters["undo_ms"] = benchmark::Counter(1000 * undoSecs / double(state.iterations()));
    state.counters["redo_ms"] = benchmark::Counter(1000 * redoSecs / double(state.iterations()));
}

// Every summary's roll-ups and every task's resource names, from scratch.
void BM_RederiveAll(benchmark::State &state)
{
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    for (auto _ : state) {
        doc->basisSubUpdateFromSomeColumn();
        doc->updateResourcesName();
    }
}

// The late-date pass that delete, indent and outdent finish with, alone: the share of the
// working-time arithmetic and the late-date walk in those figures.
void BM_LateDatesOnly(benchmark::State &state)
{
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    for (auto _ : state)
        doc->updateAllTaskEarlyLate();
}

// The progress widths that indent and outdent finish with, alone.
void BM_AllFirstWidth(benchmark::State &state)
{
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    for (auto _ : state)
        doc->updateAllTaskFirstWidth();
}

// The late-date pass of BM_EditPhases alone: after the edit and the summary roll-up, and
// again after the undo (both timed, each its own counter).
void BM_LateDatesAfterEdit(benchmark::State &state, int which)
{
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    double afterEdit = 0, afterUndo = 0;
    for (auto _ : state) {
        ActionManager::preUndoAction(doc.get(), e.kind, scopeOf(e.kind));
        ActionManager::backAllTaskData();
        e.apply(*doc);
        doc->basisSubUpdateFromSomeColumn();
        const auto t0 = Clock::now();
        doc->updateAllTaskEarlyLate();
        const auto t1 = Clock::now();
        ActionManager::addUndoAction();
        doc->actionManager.undo(1);
        doc->basisSubUpdateFromSomeColumn();
        const auto t2 = Clock::now();
        doc->updateAllTaskEarlyLate();
        const auto t3 = Clock::now();
        doc->actionManager.emptyActionStack(doc->actionManager.m_redoActions);
        afterEdit += ms(t0, t1);
        afterUndo += ms(t2, t3);
        state.SetIterationTime(ms(t0, t1) / 1000);
    }
    const double n = double(state.iterations());
    state.counters["edit_ms"] = afterEdit / n;
    state.counters["undo_ms"] = afterUndo / n;
}

// The outline commands through the row editor, as the window runs them (without the window):
// each sums again only the summaries above the rows it changed. One command and its undo go
// first, untimed: the first command on a plan makes the full pass the later ones build on.
// Set beside BM_EditRecorded (the same edit, recorded, with a full pass).
void BM_RowCommand(benchmark::State &state, int which)
{
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    const auto command = [&doc, which]() {
        RowEditor rows(doc.get());
        const int row = middleLeafRow(*doc);
        switch (which) {
        case 1: return rows.insertTask(row, false);
        case 2: return rows.removeRows({row});
        case 3: return rows.indent({row});
        default: return rows.outdent({row});
        }
    };
    const auto undo = [&doc]() {
        doc->actionManager.undo(1);
        doc->actionManager.emptyActionStack(doc->actionManager.m_redoActions);
    };
    if (!command()) {
        state.SkipWithError("the command changed nothing");
        return;
    }
    undo();
    for (auto _ : state) {
        command();
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
}

void registerAll()
{
    for (int which = 1; which <= 4; ++which) {
        benchmark::RegisterBenchmark(("BM_RowCommand/" + std::string(edit(which).name)).c_str(), BM_RowCommand, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    for (int which = 0; which < kEditCount; ++which) {
        const std::string name = edit(which).name;
        benchmark::RegisterBenchmark(("BM_Edit/" + name).c_str(), BM_Edit, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (int which = 0; which < kEditCount; ++which) {
        const std::string name = edit(which).name;
        benchmark::RegisterBenchmark(("BM_UndoRedo/" + name).c_str(), BM_UndoRedo, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
            ->UseManualTime();
    }
    for (int which = 0; which < kEditCount; ++which) {
        const std::string name = edit(which).name;
        benchmark::RegisterBenchmark(("BM_EditRecorded/" + name).c_str(), BM_EditRecorded, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    for (int which = 1; which <= 4; ++which) {
        const std::string name = edit(which).name;
        benchmark::RegisterBenchmark(("BM_EditPhases/" + name).c_str(), BM_EditPhases, which)
            ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
    }
    for (int which = 0; which < kTaskEditCount; ++which) {
        const std::string name = taskEdit(which).name;
        benchmark::RegisterBenchmark(("BM_RecordTaskEdit/" + name).c_str(), BM_RecordTaskEdit, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark(("BM_UndoRedoTaskEdit/" + name).c_str(), BM_UndoRedoTaskEdit, which)
            ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark("BM_RederiveAll", BM_RederiveAll)
        ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_AllFirstWidth", BM_AllFirstWidth)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);
    benchmark::RegisterBenchmark("BM_LateDatesOnly", BM_LateDatesOnly)
        ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);
    for (int which = 1; which <= 4; ++which) {
        const std::string name = edit(which).name;
        benchmark::RegisterBenchmark(("BM_LateDatesAfterEdit/" + name).c_str(), BM_LateDatesAfterEdit, which)
            ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
    }
}
} // namespace

int main(int argc, char **argv)
{
    // Without TZ the C library re-reads the zone file on every local-time conversion.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
