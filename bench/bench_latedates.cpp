#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kLane = 50;       // tasks per chain of links
constexpr int kSummaryEvery = 20;

// Chains of one-day tasks side by side, every fifth task with an extra link three ahead
// (about 1.2 links per task), and a summary over each run of 19 tasks.
std::unique_ptr<VLDocument> buildProject(int count)
{
    auto doc = std::make_unique<VLDocument>();
    const unsigned int base = unsigned(QDateTime(QDate(2024, 6, 3), QTime()).toSecsSinceEpoch());
    VLTaskInfo *summary = nullptr;
    QList<VLTaskInfo *> leaves;
    doc->taskInfoList.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        if (i % kSummaryEvery == 0) {
            summary = task;
        } else {
            const int n = leaves.size();
            task->start = base + unsigned(n % kLane) * 86400u;
            task->durationSecs = 86400;
            task->finish = task->start + 86400;
            task->parentId = summary->id;
            task->level = 2;
            summary->childIds.append(task->id);
            leaves.append(task);
        }
        doc->taskInfoList.append(task);
    }
    for (int n = 0; n < leaves.size(); ++n) {
        for (int step : {1, 3}) {
            if ((step == 3 && n % 5 != 0) || n + step >= leaves.size() || (n % kLane) + step >= kLane)
                continue;
            leaves[n]->dependIds.append(leaves[n + step]->id);
            leaves[n + step]->dependOnIds.append(leaves[n]->id);
        }
    }
    for (VLTaskInfo *task : qAsConst(doc->taskInfoList)) {
        if (task->childIds.isEmpty())
            continue;
        task->start = ~0u;
        for (unsigned int childId : qAsConst(task->childIds)) {
            const VLTaskInfo *child = doc->taskInfoList.at(int(childId) - 1);
            task->start = qMin(task->start, child->start);
            task->finish = qMax(task->finish, child->finish);
        }
    }
    return doc;
}

// Passes with nothing changed between them: each compares the tasks with what it kept.
void updateAllTaskEarlyLate(benchmark::State &state)
{
    const std::unique_ptr<VLDocument> doc = buildProject(int(state.range(0)));
    for (auto _ : state)
        doc->updateAllTaskEarlyLate();
    // The first task of a full chain starts the longest path: it must be critical, with 0 d.
    const VLTaskInfo *first = doc->taskInfoList.at(1);
    if (!first->criticalPath || first->lateSlack != QLatin1String("0 d"))
        state.SkipWithError("first chain task not critical");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(updateAllTaskEarlyLate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The pass after a change of the working week, which every task's dates depend on: nothing
// kept from the pass before holds.
void updateAllTaskEarlyLateAfterWeekChange(benchmark::State &state)
{
    const std::unique_ptr<VLDocument> doc = buildProject(int(state.range(0)));
    doc->updateAllTaskEarlyLate();
    for (auto _ : state) {
        doc->workDays[5] = !doc->workDays[5];
        doc->updateAllTaskEarlyLate();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(updateAllTaskEarlyLateAfterWeekChange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// Layers of two one-day tasks, each linked to both tasks of the next layer: 2^layers paths
// from the first task, which the successor walk must not enumerate.
void diamondLatticeWalk(benchmark::State &state)
{
    VLDocument doc;
    const unsigned int base = unsigned(QDateTime(QDate(2024, 6, 3), QTime()).toSecsSinceEpoch());
    const int layers = int(state.range(0));
    for (int i = 0; i < 2 * layers; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->start = base; // every task one working day: the chain total counts the layers
        task->finish = task->start + 86400;
        task->durationSecs = 86400;
        doc.taskInfoList.append(task);
    }
    for (int i = 0; i + 2 < 2 * layers; ++i) {
        for (int next : {(i / 2 + 1) * 2, (i / 2 + 1) * 2 + 1}) {
            doc.taskInfoList[i]->dependIds.append(unsigned(next + 1));
            doc.taskInfoList[next]->dependOnIds.append(unsigned(i + 1));
        }
    }
    VLTaskInfo *first = doc.taskInfoList.first();
    QList<double> sums;
    for (auto _ : state) {
        sums.clear();
        double sum = 0;
        first->recurDependTaskMaxDurValue(&doc, first, sum, sums);
    }
    if (sums != QList<double>({double(layers - 1)}))
        state.SkipWithError("wrong longest chain");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(diamondLatticeWalk)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond)->Complexity();
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
