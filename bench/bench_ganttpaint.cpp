// One paint of the Gantt chart's visible 1280 x 800 area on generated plans, at the top and
// scrolled to the last rows. Painting touches only the rows and ticks in view, so the 100k
// figures should stay within twice the 1k ones.
#include "ganttgraphicsview.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vltaskinfo.h"
#include "vlversion.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QScrollBar>

#include <memory>

namespace {
struct Plan
{
    VLDocument doc;
    GanttGraphicsView chart;
};

// One plan per size for the whole run: generating 100,000 tasks is not what is measured.
// Freed before the application object goes.
QMap<int, std::shared_ptr<Plan>> plans;

Plan &plan(int tasks)
{
    if (!plans.contains(tasks)) {
        auto made = std::make_shared<Plan>();
        PlanGenerator::build(made->doc, tasks);
        made->chart.resize(1280, 800);
        made->chart.show();
        made->chart.resize(2 * 1280 - made->chart.viewport()->width(), 2 * 800 - made->chart.viewport()->height());
        made->chart.setDocument(&made->doc);
        plans.insert(tasks, made);
    }
    return *plans[tasks];
}

void scrollTo(Plan &p, bool end)
{
    QScrollBar *v = p.chart.verticalScrollBar();
    QScrollBar *h = p.chart.horizontalScrollBar();
    v->setValue(end ? v->maximum() : 0);
    // Sideways to the bars of the rows in view: the first task's, or the last one's.
    const VLTaskInfo *task = end ? p.doc.taskInfoList.last() : p.doc.taskInfoList.first();
    h->setValue(qMax(0, int(task->beginPoint.x()) - 200));
}

void paintChart(benchmark::State &state)
{
    const int tasks = int(state.range(0));
    const bool end = state.range(1) != 0;
    Plan &p = plan(tasks);
    scrollTo(p, end);
    QImage image(p.chart.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        p.chart.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The same paint, checked: the view holds bars, not only background.
    const QColor body = p.doc.themeColor(VLDocument::ParentTaskColor);
    bool sawBar = false;
    for (int y = 40; y < image.height() && !sawBar; y += 3) {
        for (int x = 0; x < image.width() && !sawBar; x += 2)
            sawBar = image.pixelColor(x, y) == body;
    }
    if (!sawBar)
        state.SkipWithError("no bar in the painted view");
    state.counters["rows"] = p.doc.rowIndex().rowCount();
}

// The full refresh a document switch or an opened file runs before its first paint.
void refreshChart(benchmark::State &state)
{
    Plan &p = plan(int(state.range(0)));
    for (auto _ : state)
        p.chart.updateGtGraphicsView();
}
} // namespace

BENCHMARK(refreshChart)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK(paintChart)
    ->ArgNames({"tasks", "end"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLNameTables::initEnglish();
    VLVersion::s_locale = QLocale(QLocale::English, QLocale::UnitedStates);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plans.clear();
    return 0;
}
