/*
 * Times the painting of one screenful of a resource usage grid into an image, at either end of its
 * scroll range. The document, the resource table and the grid are linked once and shared by both
 * runs, so a run only moves the scroll bars and then draws repeatedly. The grid's size is checked
 * after the loop, because a nearly empty grid would give a meaninglessly low time.
 */
#include "customtable.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcestatusview.h"
#include "resourcetableview.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vltaskinfo.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <memory>

namespace {
constexpr int kResources = 1000;

// kResources work resources with two tasks each of one to five days, spread over 2024.
std::unique_ptr<VLDocument> buildProject()
{
    auto doc = std::make_unique<VLDocument>();
    doc->fixedNowSecs = unsigned(QDateTime(QDate(2024, 1, 1), QTime(9, 0)).toSecsSinceEpoch());
    for (int r = 0; r < kResources; ++r) {
        auto *info = new ResourceInfo;
        info->name = QStringLiteral("R%1").arg(r + 1);
        info->id = r + 1;
        info->cost = 25;
        doc->resourceInfoData->resourceInfoList.append(info);
    }
    const QDate first(2024, 1, 1);
    for (int i = 0; i < 2 * kResources; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->name = QStringLiteral("Task %1").arg(i + 1);
        // 37 and 362 share no factor, so the starts visit all 362 offsets before one repeats;
        // index 10 gives 370 % 362 = 8, which is 9 January. The last offset, 361, is 27 December,
        // which leaves room for a five-day task within the year.
        task->start = unsigned(QDateTime(first.addDays((i * 37) % 362), QTime()).toSecsSinceEpoch());
        task->durationSecs = unsigned(1 + i % 5) * 86400u;
        task->finish = task->start + task->durationSecs;
        auto *r = new Resource;
        // Indexes 1000 apart share a resource: 5 and 1005 both go to R6, with 1.5 and 1.0 units.
        r->name = QStringLiteral("R%1").arg(i % kResources + 1);
        r->units = 1.0 + (i % 3) * 0.25;
        task->resourceList.append(r);
        doc->taskInfoList.append(task);
    }
    return doc;
}

struct Grid
{
    Grid()
    {
        table.setDocument(doc.get());
        grid.setDocument(doc.get());
        grid.setResourceTableView(&table);
        grid.resize(1200, 800);
        grid.show();
        grid.setZoomLevel(UnitDay);
        table.updateResourceTableView();
    }
    // Initialized before the constructor body uses it, and declared ahead of both views so that it
    // is destroyed after them.
    std::unique_ptr<VLDocument> doc = buildProject();
    ResourceTableView table;
    ResourceStatusView grid;
};

// One paint of the visible part of the day grid, at its top-left (0) or scrolled to its end (1).
void BM_UsageGridPaint(benchmark::State &state)
{
    // Built on the first call, outside the timed loop, and reused by the second run. Scroll
    // positions therefore carry over, which is why both bars are set even for the top-left case.
    static Grid g;
    const bool end = state.range(0) != 0;
    g.grid.horizontalScrollBar()->setValue(end ? g.grid.horizontalScrollBar()->maximum() : 0);
    g.grid.verticalScrollBar()->setValue(end ? g.grid.verticalScrollBar()->maximum() : 0);
    QImage image(g.grid.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // A new image starts with undefined pixels and later passes would draw over the last one,
        // so the clearing is part of each timed paint.
        image.fill(Qt::white);
        QPainter painter(&image);
        g.grid.drawRightStatusView(painter);
    }
    // 1000 resource rows plus 2000 task rows make the 3000 expected.
    if (g.grid.usage().periodCount() < 365 || g.grid.table()->rows.size() < 3 * kResources)
        state.SkipWithError("grid smaller than a year of days over every resource and task");
    state.counters["periods"] = g.grid.usage().periodCount();
    state.counters["rows"] = g.grid.table()->rows.size();
    state.counters["hscroll"] = g.grid.horizontalScrollBar()->value();
    state.counters["vscroll"] = g.grid.verticalScrollBar()->value();
}
BENCHMARK(BM_UsageGridPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    VLLocalZone::pin();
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
