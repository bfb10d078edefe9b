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
    state.SetItemsProcessed(state.iterations() * tasks);
}
} // namespace

BENCHMARK(exportPdf)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    VLVersion::s_langID = LangEnglish;
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
