// Painting the task table's visible 1280 x 800 area on generated plans, at the top and scrolled
// to the end; the 100k figures should stay close to the 1k ones. The first paint after an edit
// also rebuilds the document's row index, timed on its own.
#include "dataformat.h"
#include "gtreeview.h"
#include "plangenerator.h"
#include "vldocument.h"
#include "vllocalzone.h"
#include "vlnametables.h"
#include "vlrowindex.h"
#include "vltaskcollection.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>

#include <memory>

namespace {
constexpr int kWidth = 1280;
constexpr int kHeight = 800;

struct Table
{
    VLDocument doc;
    GtTreeView view;
    QImage image{kWidth, kHeight, QImage::Format_ARGB32_Premultiplied};

    explicit Table(int tasks)
    {
        PlanGenerator::build(doc, tasks);
        doc.taskCollection->updateRageAndTaskPoint();
        view.resize(kWidth, kHeight + view.horizontalScrollBar()->sizeHint().height());
        view.show();
        view.setDocument(&doc);
        const int bottom = int(doc.rowIndex().rowBottom(doc.rowIndex().rowCount() - 1));
        view.verticalScrollBar()->setRange(0, qMax(0, bottom - view.viewport()->height()));
        view.clickMutiRow(false, false, 3);
        view.setClickMutiRowActive();
    }

    void paint() { view.viewport()->render(&image); }
};

void paintTable(benchmark::State &state, bool atEnd)
{
    const int tasks = int(state.range(0));
    Table table(tasks);
    QScrollBar *bar = table.view.verticalScrollBar();
    bar->setValue(atEnd ? bar->maximum() : 0);
    table.paint();
    // The rows painted are those on view: the last row of the plan sits at the bottom at the end.
    const VLRowIndex &rows = table.doc.rowIndex();
    const int lastOnView = rows.rowAtY(table.view.vOffset() + table.view.viewport()->height(), true);
    if (lastOnView != (atEnd ? tasks - 1 : int((kHeight - 40) / 30)))
        state.SkipWithError("unexpected rows on view");
    for (auto _ : state)
        table.paint();
    state.counters["rows"] = table.view.rowCount();
}

void paintTop(benchmark::State &state)
{
    paintTable(state, false);
}

void paintEnd(benchmark::State &state)
{
    paintTable(state, true);
}

// The paint after an edit that dropped the whole row index: it is built again first.
void paintAfterEdit(benchmark::State &state)
{
    Table table(int(state.range(0)));
    table.paint();
    for (auto _ : state) {
        table.doc.invalidateRowIndex();
        table.paint();
    }
}

// The paint after a row edit (a leaf in the middle moved up, or back down): the index is
// brought up to date for the rows the move touched. The move itself is not timed.
void paintAfterMove(benchmark::State &state)
{
    Table table(int(state.range(0)));
    table.paint();
    const int row = (table.doc.rowIndex().rowCount() / 2 / 20) * 20 + 5;
    bool up = true;
    for (auto _ : state) {
        state.PauseTiming();
        if ((up ? table.doc.moveUpByRow(row) : table.doc.moveDownByRow(row - 1)) < 0) {
            state.SkipWithError("the row did not move");
            break;
        }
        up = !up;
        state.ResumeTiming();
        table.paint();
    }
}
} // namespace

BENCHMARK(paintTop)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintEnd)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterEdit)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(paintAfterMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    VLLocalZone::pin();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VLNameTables::initEnglish();
    DataFormat::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
