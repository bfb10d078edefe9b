// Microsoft Project XML export and import of generated plans; compare 10k and 100k for growth.
#include "benchsupport.h"
#include "plangenerator.h"
#include "vldocument.h"

#include <memory>

namespace {
// The name depends only on the task count, so export and import of one size share a path, while
// different sizes never do.
QString xmlFile(int tasks)
{
    return BenchSupport::tempFile(QStringLiteral("plan-%1.xml").arg(tasks));
}

void exportXml(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    VLDocument doc;
    // Built once before the loop, so generating the plan stays out of the export time.
    PlanGenerator::build(doc, tasks);
    for (auto _ : state) {
        if (!doc.saveXml(xmlFile(tasks), false, true))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

void importXml(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    {
        // The inner scope destroys the source plan before the loop, so the import is not measured
        // with a second full plan in memory.
        VLDocument source;
        PlanGenerator::build(source, tasks);
        if (!source.saveXml(xmlFile(tasks), false, true)) {
            state.SkipWithError("setup export failed");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Held by pointer so that reset() can destroy the plan while the clock is stopped; a plain
        // local would be destroyed after timing resumes.
        auto doc = std::make_unique<VLDocument>();
        state.ResumeTiming();
        if (!doc->loadFromXml(xmlFile(tasks)))
            state.SkipWithError("import failed");
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    // Gives a rate per task, which stays level across sizes if the time grows linearly.
    state.SetItemsProcessed(state.iterations() * tasks);
}
} // namespace

BENCHMARK(exportXml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importXml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
