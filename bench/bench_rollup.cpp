// The summary roll-up alone: after one outline edit (what completeOutlineEdit spends on it),
// and with every leaf changed (a full re-derivation). Compare the 10k and 100k figures.
#include "benchsupport.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <chrono>
#include <functional>
#include <memory>

namespace {
// Builds and ranges the plan before any clock starts, so neither cost reaches a figure. No roll-up
// runs here; callers that want a settled plan call rollUp first.
std::unique_ptr<VLDocument> plan(int tasks)
{
    auto doc = std::make_unique<VLDocument>();
    PlanGenerator::build(*doc, tasks);
    doc->taskCollection->updateRageAndTaskPoint();
    return doc;
}

// A leaf in the middle of the plan with a sibling above it (every 20 rows head a phase).
int middleLeafRow(const VLDocument &doc)
{
    // The integer division drops to the head of a block of 20, then 5 steps onto a leaf: 10000
    // rows give 5000 / 20 = 250, so row 5005. With one row inserted, 10001 / 2 is still 5000 and
    // the same row comes back, so InsertMiddle's revert removes the row that apply added.
    return (doc.taskInfoList.size() / 2 / 20) * 20 + 5;
}

// One kind of edit and its undoing. The outdent flag decides whether the names pass is timed as
// well, and name must outlive the Edit, which a string literal does.
struct Edit
{
    const char *name;
    bool outdent;
    std::function<void(VLDocument &)> apply;
    std::function<void(VLDocument &)> revert;
};

Edit edit(int which)
{
    switch (which) {
    case 0:
        return {"InsertMiddle", false, [](VLDocument &d) { d.insertTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.removeTaskByRow(middleLeafRow(d)); }};
    case 1:
        return {"DeleteMiddle", false, [](VLDocument &d) { d.removeTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.insertTaskByRow(middleLeafRow(d)); }};
    case 2:
        return {"Indent", false, [](VLDocument &d) { d.indentTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) { d.outdentTaskByRow(middleLeafRow(d)); }};
    default:
        return {"Outdent", true, [](VLDocument &d) { d.outdentTaskByRow(middleLeafRow(d)); },
                [](VLDocument &d) {
                    d.indentTaskByRow(middleLeafRow(d));
                    VLTaskInfo *t = d.getTaskInfoByRow(middleLeafRow(d));
                    // The revert also lifts out whatever children the row holds after indenting.
                    // Each round looks up the first child's row by id, and the loop ends only when
                    // outdenting has emptied childIds.
                    while (t && !t->childIds.isEmpty())
                        d.outdentTaskByRow(d.getRowByTaskID(t->childIds.first()));
                }};
    }
}

// The roll-up part of completeOutlineEdit: the summaries, and for an outdent every names text.
void rollUp(VLDocument &doc, bool outdent)
{
    doc.basisSubUpdateFromSomeColumn();
    if (outdent)
        doc.updateResourcesName();
}

void BM_RollupAfterEdit(benchmark::State &state, int which)
{
    using Clock = std::chrono::steady_clock;
    const Edit e = edit(which);
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    // Settles the whole plan first, so that the first timed pass answers for the edit alone and
    // not for a first roll-up.
    rollUp(*doc, true);
    double summaries = 0;
    double names = 0;
    for (auto _ : state) {
        e.apply(*doc);
        const auto t0 = Clock::now();
        doc->basisSubUpdateFromSomeColumn();
        const auto t1 = Clock::now();
        // For the other three edits t2 follows t1 at once, so names_ms stays near zero.
        if (e.outdent)
            doc->updateResourcesName();
        const auto t2 = Clock::now();
        summaries += std::chrono::duration<double, std::milli>(t1 - t0).count();
        names += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Only t0 to t2 counts, which needs UseManualTime at registration; apply and revert stay
        // outside.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        e.revert(*doc);
        // Rolls up the reverted plan untimed, names included, so that the next round starts with
        // no changes pending.
        rollUp(*doc, true);
    }
    state.counters["summaries_ms"] = summaries / double(state.iterations());
    state.counters["names_ms"] = names / double(state.iterations());
}

// Nothing changed since the last pass: what proving every result still valid costs.
void BM_RollupUnchanged(benchmark::State &state)
{
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    rollUp(*doc, true);
    for (auto _ : state)
        doc->basisSubUpdateFromSomeColumn();
}

// Every leaf's cost changed before each pass, so every summary is summed again.
void BM_RollupAllLeavesChanged(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
    rollUp(*doc, true);
    double step = 1;
    for (auto _ : state) {
        for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
            // Summaries are skipped because their cost is what the roll-up derives.
            if (!task->isParent())
                task->cost += step;
        }
        // Costs go up by 1 in one round and down by 1 in the next, so each pass finds a change yet
        // the values do not drift.
        step = -step;
        const auto t0 = Clock::now();
        rollUp(*doc, true);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

// The first pass over a plan no roll-up has seen.
void BM_RollupFirstPass(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // A new plan each round, since a plan once rolled up could no longer show a first pass.
        // Building and destroying it fall outside the measured span.
        std::unique_ptr<VLDocument> doc = plan(int(state.range(0)));
        const auto t0 = Clock::now();
        rollUp(*doc, true);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
}

void registerAll()
{
    // The bound must match the cases in edit(): a value of 4 would fall into its default and
    // register Outdent twice.
    for (int which = 0; which < 4; ++which) {
        benchmark::RegisterBenchmark((std::string("BM_RollupAfterEdit/") + edit(which).name).c_str(),
                                     BM_RollupAfterEdit, which)
            ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();
    }
    benchmark::RegisterBenchmark("BM_RollupUnchanged", BM_RollupUnchanged)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RollupAllLeavesChanged", BM_RollupAllLeavesChanged)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
    benchmark::RegisterBenchmark("BM_RollupFirstPass", BM_RollupFirstPass)
        ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
}
} // namespace

int main(int argc, char **argv)
{
    // Registration has to come first, because the run covers only benchmarks already registered.
    registerAll();
    return BenchSupport::runBenchmarks(argc, argv);
}
