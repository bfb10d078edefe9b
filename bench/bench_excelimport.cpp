// Excel import: the .xls workbook our export writes (title scan, then rows, as the open command
// runs them), and the task rows alone with their date cells as serial numbers, as the default
// date text and as Microsoft Project's export text; compare 10k and 50k for growth. A BIFF8
// sheet holds at most 65,536 rows.
#include "dataformat.h"
#include "excelexportlayout.h"
#include "excelrowimport.h"
#include "exceltitles.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vlnametables.h"
#include "xlsdataengine.h"
#include "xlsexport.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {
QString target(const char *name)
{
    static QTemporaryDir dir;
    return dir.filePath(QLatin1String(name));
}

void importXls(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    const QString path = target("import.xls");
    {
        VLDocument source;
        PlanGenerator::build(source, tasks);
        XlsExport exporter(&source, ExcelExportLayout::fromDocument(&source));
        if (!exporter.exportFile(path)) {
            state.SkipWithError("setup export failed");
            return;
        }
    }
    for (auto _ : state) {
        VLDocument doc;
        XLSDataEngine engine(&doc);
        if (!engine.initExcelTitles(path) || !engine.importData(path) || doc.taskInfoList.size() != tasks)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

enum DateForm { Serial, DefaultText, ProjectText };

// Task rows of one level with a start and a finish on working days, in the given form.
ExcelSheet taskSheet(int tasks, DateForm form)
{
    ExcelSheet sheet;
    sheet.columnCount = 4;
    QVector<ExcelCell> titles;
    int column = 0;
    for (const char *title : {"Task", "Start", "Finish", "Duration"})
        titles.append(ExcelCell{column++, QLatin1String(title)});
    sheet.rows.append(titles);
    const QDate monday(2024, 6, 3);
    for (int i = 0; i < tasks; ++i) {
        const QDate day = monday.addDays(7 * (i / 5) + i % 5);
        const QDateTime start(day, QTime(8, 0));
        const QDateTime finish(day, QTime(17, 0));
        QString startText;
        QString finishText;
        if (form == Serial) {
            const double base = double(QDate(1899, 12, 30).daysTo(day));
            startText = QString::number(base + 8.0 / 24.0, 'f', 10);
            finishText = QString::number(base + 17.0 / 24.0, 'f', 10);
        } else if (form == DefaultText) {
            startText = start.toString(QStringLiteral("MM/dd/yyyy hh:mm"));
            finishText = finish.toString(QStringLiteral("MM/dd/yyyy hh:mm"));
        } else {
            startText = QLocale::c().toString(start, QStringLiteral("MMMM d, yyyy h:mm AP"));
            finishText = QLocale::c().toString(finish, QStringLiteral("MMMM d, yyyy h:mm AP"));
        }
        sheet.rows.append({ExcelCell{0, QStringLiteral("T%1").arg(i)}, ExcelCell{1, startText},
                           ExcelCell{2, finishText}, ExcelCell{3, QStringLiteral("1 day")}});
    }
    return sheet;
}

void importRows(benchmark::State &state, DateForm form)
{
    const int tasks = int(state.range(0));
    const ExcelSheet sheet = taskSheet(tasks, form);
    for (auto _ : state) {
        ExcelRowImport::readTitles(sheet, ExcelTitles::TaskType);
        VLDocument doc;
        ExcelRowImport(&doc).importTasks(sheet);
        if (doc.taskInfoList.size() != tasks)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

void rowsSerialDates(benchmark::State &state) { importRows(state, Serial); }
void rowsDefaultTextDates(benchmark::State &state) { importRows(state, DefaultText); }
void rowsProjectTextDates(benchmark::State &state) { importRows(state, ProjectText); }
} // namespace

BENCHMARK(importXls)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rowsSerialDates)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rowsDefaultTextDates)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(rowsProjectTextDates)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
