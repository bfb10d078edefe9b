// Excel export of generated plans in both workbook forms, and the import of the .xlsx form;
// compare 1k and 10k (10k and 100k for the import) for growth.
#include "dataformat.h"
#include "excelexportlayout.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"
#include "xlsxexport.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
QString target(const char *suffix)
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("plan.") + QLatin1String(suffix));
}

void exportXlsx(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    VLDocument doc;
    PlanGenerator::build(doc, tasks);
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    for (auto _ : state) {
        XlsxExport exporter(&doc, layout);
        if (!exporter.exportFile(target("xlsx")))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

void exportXls(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    VLDocument doc;
    PlanGenerator::build(doc, tasks);
    const ExcelExportLayout layout = ExcelExportLayout::fromDocument(&doc);
    for (auto _ : state) {
        XlsExport exporter(&doc, layout);
        if (!exporter.exportFile(target("xls")))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}
// Titles and rows read as the open command reads them.
void importXlsx(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    const QString path = target("import.xlsx");
    {
        VLDocument source;
        PlanGenerator::build(source, tasks);
        XlsxExport exporter(&source, ExcelExportLayout::fromDocument(&source));
        if (!exporter.exportFile(path)) {
            state.SkipWithError("setup export failed");
            return;
        }
    }
    for (auto _ : state) {
        VLDocument doc;
        XLSXDataEngine engine(&doc);
        if (!engine.initExcelTitles(path) || !engine.importData(path) || doc.taskInfoList.size() != tasks)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}
} // namespace

BENCHMARK(importXlsx)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(exportXlsx)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(exportXls)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Without TZ the C library re-reads the zone file on every local-time conversion.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    VLNameTables::initEnglish();
    DataFormat::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
