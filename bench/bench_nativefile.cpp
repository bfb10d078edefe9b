// Save and open of generated plans; compare the 10k and 100k figures for growth.
#include "benchsupport.h"
#include "plangenerator.h"
#include "vldocument.h"

#include <memory>

namespace {
QString planFile(int tasks)
{
    return BenchSupport::tempFile(QStringLiteral("plan-%1.vlpx").arg(tasks));
}

// Each iteration writes the same unchanged document to the same path, so after the first one the
// target file already exists.
void saveNative(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    VLDocument doc;
    PlanGenerator::build(doc, tasks);
    for (auto _ : state) {
        if (!doc.saveTo(planFile(tasks), true, false))
            state.SkipWithError("save failed");
    }
    // Three iterations of 10,000 tasks count as 30,000 items, which makes the rates of both sizes
    // comparable.
    state.SetItemsProcessed(state.iterations() * tasks);
}

void loadNative(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    {
        VLDocument source;
        PlanGenerator::build(source, tasks);
        // Writes the input with the same flags as saveNative; without that file there is nothing
        // to time, so a failure returns before the loop.
        if (!source.saveTo(planFile(tasks), true, false)) {
            state.SkipWithError("setup save failed");
            return;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<VLDocument>();
        state.ResumeTiming();
        // A load that reports success but yields another number of tasks also counts as failed.
        if (!doc->loadFromFile(planFile(tasks)) || doc->taskInfoList.size() != tasks)
            state.SkipWithError("load failed");
        state.PauseTiming();
        // Freeing the tasks of a large plan takes time too, so it happens while the clock is
        // stopped.
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}
} // namespace

BENCHMARK(saveNative)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(loadNative)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
