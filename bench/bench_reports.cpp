/*
 * Times how long two table views take over a generated plan of 10,000 or 100,000 tasks. Each
 * benchmark builds the plan and attaches it to a view before the loop, so the loop holds only the
 * switch of report kind or the table update. The row count is compared with the plan's known shape
 * afterwards, so that a fast but incomplete table is reported as an error. The views are widgets,
 * so main creates the application and fills the name tables before it runs the benchmarks.
 */
#include "customtable.h"
#include "reportsview.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetableview.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vltaskinfo.h"

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr int kSummaryEvery = 20;
constexpr int kResources = 20;

// A summary over each run of 19 one-day tasks; every leaf but each tenth holds one of 20 work
// resources.
std::unique_ptr<VLDocument> buildProject(int count)
{
    auto doc = std::make_unique<VLDocument>();
    for (int r = 0; r < kResources; ++r) {
        auto *info = new ResourceInfo;
        info->name = QStringLiteral("R%1").arg(r + 1);
        info->id = r + 1;
        info->cost = 25;
        doc->resourceInfoData->resourceInfoList.append(info);
    }
    const unsigned int base = unsigned(QDateTime(QDate(2024, 6, 3), QTime()).toSecsSinceEpoch());
    // Set on the first turn, since 0 is a multiple of 20, so every leaf finds a summary to attach
    // to.
    VLTaskInfo *summary = nullptr;
    doc->taskInfoList.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->name = QStringLiteral("Task %1").arg(i + 1);
        // Starts repeat every 50 days: index 53 begins three days after the base, just as index 3
        // does.
        task->start = base + unsigned(i % 50) * 86400u;
        task->durationSecs = 86400;
        task->finish = task->start + 86400;
        task->percent = (i % 4) * 0.25;
        if (i % kSummaryEvery == 0) {
            summary = task;
        } else {
            task->parentId = summary->id;
            task->level = 2;
            summary->childIds.append(task->id);
            // The resource cycle is as long as a summary run: index 11 gets R12, index 10 gets
            // nothing. R1 and R11 would fall only on skipped indexes, so they stay without tasks.
            if (i % 10 != 0) {
                auto *r = new Resource;
                r->name = QStringLiteral("R%1").arg(i % kResources + 1);
                r->workSecs = 86400;
                r->cost = 25;
                task->resourceList.append(r);
            }
        }
        doc->taskInfoList.append(task);
    }
    return doc;
}

void BM_Report(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const int count = int(state.range(1));
    const std::unique_ptr<VLDocument> doc = buildProject(count);
    // Declared after the document, so it is destroyed first, while the document it points to still
    // exists.
    ReportsView view;
    view.setDocument(doc.get());
    for (auto _ : state) {
        view.setReportKind(kind);
        benchmark::DoNotOptimize(view.table()->rows.size());
    }
    // Correctness beside the figure: kind 0 lists every task, kind 9 one row per assignment
    // (each summary once per distinct leaf resource).
    if (kind == ReportsView::VisibleColumns && view.table()->rows.size() != count)
        state.SkipWithError("report 0 lost rows");
    state.SetComplexityN(count);
}
BENCHMARK(BM_Report)
    ->ArgsProduct({{ReportsView::VisibleColumns, ReportsView::LeafTaskWork, ReportsView::ResourceWork,
                    ReportsView::TaskAllocation},
                   {10000, 100000}})
    ->Unit(benchmark::kMillisecond);

void BM_ResourceTable(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::unique_ptr<VLDocument> doc = buildProject(count);
    ResourceTableView view;
    view.setDocument(doc.get());
    for (auto _ : state) {
        view.updateResourceTableView();
        benchmark::DoNotOptimize(view.table()->rows.size());
    }
    // The unallocated group, every leaf once, and one row per resource.
    const int leaves = count - (count + kSummaryEvery - 1) / kSummaryEvery;
    if (view.table()->rows.size() != leaves + kResources + 1)
        state.SkipWithError("resource table rows");
    state.SetComplexityN(count);
}
BENCHMARK(BM_ResourceTable)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    // A platform already set in the environment is kept; the default must be in place before the
    // application is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLNameTables::initEnglish();
    ResourceTableView::initNames();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
