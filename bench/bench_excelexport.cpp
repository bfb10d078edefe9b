// Excel export of generated plans in both workbook forms, and the import of the .xlsx form;
// compare 1k and 10k (10k and 100k for the import) for growth. exportXlsPeak gives the
// resident memory of the .xls export of 50,000 tasks: the process's peak over the tasks
// (peak_kb_per_task) and what the export adds to the plan's own (export_kb_per_task).
#include "dataformat.h"
#include "excelexportlayout.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "xlsexport.h"
#include "xlsxdataengine.h"
#include "xlsxexport.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
// A figure of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when unknown.
double statusKb(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Runs work in a child process and gives its peak resident size in KiB, -1 when it failed.
// The child starts from this process's pages only: the plans are made and read in children.
template<typename Work>
double childPeakKb(Work work)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    struct rusage usage = {};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss);
}

// The .xls export of a plan read from its file, as the command-line convert runs it: the
// peak of the whole process over the tasks, and the peak of reading the file alone.
void exportXlsPeak(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    const QString plan = target("peak.vlpx");
    const bool made = childPeakKb([&] {
        VLDocument doc;
        PlanGenerator::build(doc, tasks);
        return doc.saveTo(plan, false, true);
    }) >= 0;
    if (!made) {
        state.SkipWithError("the plan could not be written");
        return;
    }
    double peak = 0;
    double read = 0;
    for (auto _ : state) {
        read = childPeakKb([&] {
            VLDocument doc;
            return doc.loadFromVLGT(plan) && doc.taskInfoList.size() == tasks;
        });
        peak = childPeakKb([&] {
            VLDocument doc;
            if (!doc.loadFromVLGT(plan))
                return false;
            XlsExport exporter(&doc, ExcelExportLayout::fromDocument(&doc));
            return exporter.exportFile(target("peak.xls"));
        });
        if (read < 0 || peak < 0)
            state.SkipWithError("read or export failed");
    }
    state.counters["peak_kb_per_task"] = peak / tasks;
    state.counters["read_kb_per_task"] = read / tasks;
}

// The refusal of an .xlsx export that no worksheet can hold: a million tasks give more
// assignment rows than a sheet has; it is told from the counts alone.
void refuseXlsx(benchmark::State &state)
{
    VLDocument doc;
    PlanGenerator::build(doc, int(state.range(0)));
    for (auto _ : state) {
        if (ExcelExportLayout::rowRefusal(&doc, target("big.xlsx"), ExcelExportLayout::kXlsxLimits).isEmpty())
            state.SkipWithError("the plan was not refused");
    }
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
BENCHMARK(refuseXlsx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(exportXlsPeak)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
