#include "plangenerator.h"
#include "rowcolumndata.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "vltaskcollection.h"
#include "vltaskinfo.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kChildren = 20;

VLTaskInfo *append(VLDocument &doc, unsigned int id, unsigned int start, unsigned int length, VLTaskInfo *parent)
{
    auto *task = new VLTaskInfo;
    task->id = id;
    task->name = QStringLiteral("Task %1").arg(id);
    task->start = start;
    task->finish = start + length;
    task->durationSecs = length;
    if (parent) {
        task->parentId = parent->id;
        task->level = parent->level + 1;
        parent->childIds.append(id);
    }
    doc.appendTaskInfoList(task);
    doc.rowColumnData->rowHeightList.append(30);
    return task;
}

void linkPair(VLTaskInfo *pre, VLTaskInfo *suc)
{
    pre->dependIds.append(suc->id);
    suc->dependOnIds.append(pre->id);
}

// Summaries of 20 one-day leaves on working days: the leaves of a summary form a chain with
// a few skip links, and the summaries form a binary tree of links (summary k follows summary
// (k - 1) / 2, four weeks later); about 1.2 links per task. Moving the first leaf pushes all.
std::unique_ptr<VLDocument> chainAndTree(int taskCount)
{
    auto doc = std::make_unique<VLDocument>();
    const QDate monday(2024, 6, 3);
    auto dayAt = [&](int weeks, int workDay) {
        const QDate d = monday.addDays(7 * weeks + workDay + 2 * (workDay / 5));
        return unsigned(QDateTime(d, QTime(0, 0)).toSecsSinceEpoch());
    };
    unsigned int id = 0;
    QList<VLTaskInfo *> summaries;
    while (int(id) < taskCount) {
        const int k = summaries.size();
        int depth = 0;
        for (int n = k + 1; n > 1; n /= 2)
            ++depth;
        VLTaskInfo *summary = append(*doc, ++id, dayAt(4 * depth, 0), 86400, nullptr);
        QList<VLTaskInfo *> leaves;
        for (int i = 0; i < kChildren && int(id) < taskCount; ++i) {
            leaves << append(*doc, ++id, dayAt(4 * depth, i), 86400, summary);
            if (i > 0)
                linkPair(leaves.at(i - 1), leaves.at(i));
            if (i >= 2 && i % 4 == 0)
                linkPair(leaves.at(i - 2), leaves.at(i));
        }
        summary->finish = leaves.isEmpty() ? summary->finish : leaves.last()->finish;
        summary->durationSecs = VLTaskInfo::getDurationSecs(doc.get(), summary->start, summary->finish, UnitDay);
        if (k > 0)
            linkPair(summaries.at((k - 1) / 2), summary);
        summaries << summary;
    }
    doc->autoZoom = false;
    doc->taskCollection->updateRageAndTaskPoint();
    return doc;
}

bool linksHold(const VLDocument &doc, bool verbose = false)
{
    QHash<unsigned int, const VLTaskInfo *> byId;
    for (const VLTaskInfo *task : doc.taskInfoList)
        byId.insert(task->id, task);
    for (const VLTaskInfo *task : doc.taskInfoList) {
        for (unsigned int id : task->dependIds) {
            if (byId.value(id)->start < task->finish) {
                if (verbose)
                    qWarning("link %u -> %u: finish %u, start %u", task->id, id, task->finish, byId.value(id)->start);
                return false;
            }
        }
    }
    return true;
}

void BM_MoveFirstTaskPushesAll(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<VLDocument> doc = chainAndTree(int(state.range(0)));
        VLTaskInfo *first = doc->getTaskInfoAt(1);
        const unsigned int lastStart = doc->taskInfoList.last()->start;
        const double x = doc->taskCollection->positionFromSecs(first->start + 86400);
        state.ResumeTiming();
        first->updateMoveAfter(doc.get(), x);
        state.PauseTiming();
        const bool pushed = doc->taskInfoList.last()->start > lastStart && linksHold(*doc);
        doc.reset();
        if (!pushed) {
            state.SkipWithError("the move did not push every successor past its predecessor");
            break;
        }
        state.ResumeTiming();
    }
}

// A generated plan (lanes of ten chained phases of 20): the first leaf of the last phase of a
// lane in the middle moves one day and pushes the rest of its phase, 19 tasks. The figure
// should not grow with the plan. The lanes end together, so the push lengthens the plan: on
// the scale the plan opens with (zoomed to fit, the start typed as a date, since a pixel
// there is more than a day) the range mostly stays; on the day scale it grows a day, and
// every bar is placed again.
void moveOneTaskOneDay(benchmark::State &state, bool dayScale)
{
    auto doc = std::make_unique<VLDocument>();
    PlanGenerator::build(*doc, int(state.range(0)));
    if (!dayScale)
        doc->taskCollection->firstOpenFitWidth();
    doc->autoZoom = false;
    doc->taskCollection->updateRageAndTaskPoint();
    const int phase = (doc->taskInfoList.size() / 20 / 2 / 10) * 10 + 9;
    VLTaskInfo *leaf = doc->getTaskInfoAt(phase * 20 + 1);
    for (auto _ : state) {
        state.PauseTiming();
        const unsigned int oldStart = leaf->start;
        const double x = doc->taskCollection->positionFromSecs(leaf->start + 86400);
        state.ResumeTiming();
        leaf->updateMoveAfter(doc.get(), x, !dayScale);
        state.PauseTiming();
        if (leaf->start <= oldStart || !linksHold(*doc)) {
            state.SkipWithError("the move did not push the rest of the phase");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_MoveOneTaskOneDay(benchmark::State &state)
{
    moveOneTaskOneDay(state, false);
}

void BM_MoveOneTaskOneDayDayScale(benchmark::State &state)
{
    moveOneTaskOneDay(state, true);
}

} // namespace

BENCHMARK(BM_MoveOneTaskOneDay)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_MoveOneTaskOneDayDayScale)->Arg(1000)->Arg(10000)->Arg(100000)
    ->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MoveFirstTaskPushesAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

int main(int argc, char **argv)
{
    // Without TZ the C library re-reads the zone file on every local-time conversion.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    // --check: the correctness test on the same generated plan, without timing.
    if (argc > 1 && qstrcmp(argv[1], "--check") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        std::unique_ptr<VLDocument> doc = chainAndTree(400);
        VLTaskInfo *first = doc->getTaskInfoAt(1);
        first->updateMoveAfter(doc.get(), doc->taskCollection->positionFromSecs(first->start + 86400));
        return linksHold(*doc, true) ? 0 : 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
