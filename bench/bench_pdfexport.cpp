// PDF export of generated plans; compare 2k, 10k and 20k for growth.
#include "ganttpdfexport.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vlversion.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
// The plan is built once, ahead of the loop, so its cost stays out of the figure; each pass times
// a new exporter and one export to the same path.
void exportPdf(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    VLDocument doc;
    PlanGenerator::build(doc, tasks);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.pdf"));
    for (auto _ : state) {
        GanttPdfExport exporter(&doc);
        if (!exporter.exportGannt(path))
            state.SkipWithError("export failed");
        state.counters["pages"] = exporter.pageCount();
    }
    // Items are tasks: three passes over 2000 tasks count as 6000, which gives a rate per task
    // that can be compared across plan sizes.
    state.SetItemsProcessed(state.iterations() * tasks);
}

// The yardstick of the export at 100k: the same plan opened from and saved to the native file.
void openSaveNative(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.vlpx"));
    {
        // The block ends the life of the source document before timing starts, so the loop does
        // not run with a second plan in memory.
        VLDocument source;
        PlanGenerator::build(source, tasks);
        if (!source.saveTo(path, true, false)) {
            state.SkipWithError("setup save failed");
            return;
        }
    }
    for (auto _ : state) {
        VLDocument doc;
        // A failed load skips the save. From the second pass on, the file being opened is the one
        // the pass before it saved.
        if (!doc.loadFromFile(path) || !doc.saveTo(path, true, false))
            state.SkipWithError("open or save failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}
} // namespace

BENCHMARK(exportPdf)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(exportPdf)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(openSaveNative)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    // Has to come before the application object, which picks its platform plugin while it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    VLVersion::s_langID = LangEnglish;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
