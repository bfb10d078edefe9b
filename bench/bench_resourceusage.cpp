#include "benchsupport.h"

#include "customtable.h"
#include "resource.h"
#include "resourceinfo.h"
#include "resourceinfodata.h"
#include "resourcetablerow.h"
#include "headitem.h"
#include "resourceusage.h"
#include "vldocument.h"
#include "vltaskinfo.h"
#include "vlworktimememo.h"

#include <QDateTime>

#include <cmath>
#include <memory>

namespace {
constexpr int kResources = 1000;

// kResources work resources; tasks of one to five days spread over 2024 on the day scale, each
// with one resource at 100 %, every seventh with a second one at 50 %.
std::unique_ptr<VLDocument> buildProject(int count)
{
    auto doc = std::make_unique<VLDocument>();
    doc->fixedNowSecs = unsigned(QDateTime(QDate(2024, 1, 1), QTime(9, 0)).toSecsSinceEpoch());
    for (int r = 0; r < kResources; ++r) {
        auto *info = new ResourceInfo;
        info->name = QStringLiteral("R%1").arg(r + 1);
        info->id = r + 1;
        info->cost = 25;
        info->costPer = 3;
        doc->resourceInfoData->resourceInfoList.append(info);
    }
    const QDate first(2024, 1, 1);
    doc->taskInfoList.reserve(count);
    for (int i = 0; i < count; ++i) {
        auto *task = new VLTaskInfo;
        task->id = unsigned(i + 1);
        task->name = QStringLiteral("Task %1").arg(i + 1);
        const QDate day = first.addDays(i % 360);
        task->start = unsigned(QDateTime(day, QTime()).toSecsSinceEpoch());
        task->durationSecs = unsigned(1 + i % 5) * 86400u;
        task->finish = task->start + task->durationSecs;
        task->percent = (i % 4) * 0.25;
        for (int k = 0; k < (i % 7 == 0 ? 2 : 1); ++k) {
            auto *r = new Resource;
            r->name = QStringLiteral("R%1").arg((i + k * 17) % kResources + 1);
            r->units = k == 0 ? 1.0 : 0.5;
            r->cost = 25;
            r->costPer = 3;
            task->resourceList.append(r);
        }
        doc->taskInfoList.append(task);
    }
    return doc;
}

// The resource table's resource rows (its task rows left out: the grid would hold one cell per
// task row and day).
void addResourceRows(const VLDocument &doc, CustomTable &partner)
{
    unsigned int id = 1;
    for (const ResourceInfo *info : doc.resourceInfoData->resourceInfoList) {
        auto *row = new ResourceTableRow;
        row->rowId = id++;
        row->name = info->name;
        partner.append(row);
    }
}

void addColumns(const ResourceUsage &usage, CustomTable &own)
{
    own.clearHeadItemList();
    for (int k = 0; k <= usage.periodCount(); ++k) {
        auto *head = new HeadItem;
        head->columnIndex = k;
        head->x = k * 100;
        own.headItems.append(head);
    }
}

// Every task's working hours times its units: what the periods of the range must add up to.
double totalWork(VLDocument &doc)
{
    double total = 0;
    for (VLTaskInfo *task : doc.taskInfoList) {
        const double hours = doc.getDurationValue(task->start, task->finish, UnitHour, false);
        for (const Resource *r : task->resourceList)
            total += hours * r->units;
    }
    return total;
}

// The one pass over the assignments for a year of day periods.
void BM_UsageValues(benchmark::State &state)
{
    const int count = int(state.range(0));
    VLWorkTimeMemo::setEnabled(state.range(1) != 0);
    const std::unique_ptr<VLDocument> doc = buildProject(count);
    CustomTable own;
    ResourceUsage usage(&own);
    usage.setDocument(doc.get());
    usage.setZoomLevel(UnitDay);
    usage.updateRange(0);
    for (auto _ : state) {
        usage.computeValues();
        benchmark::DoNotOptimize(usage.rowValue(nullptr, 0, 0));
    }
    CustomTable partner;
    addResourceRows(*doc, partner);
    usage.setPartnerTable(&partner);
    usage.initTableRow();
    double sum = 0;
    for (const TableRow *row : partner.rows) {
        for (int p = 0; p < usage.periodCount(); ++p)
            sum += usage.rowValue(static_cast<const ResourceTableRow *>(row), p, ResourceUsage::ItemWork);
    }
    if (usage.periodCount() < 366 || std::abs(sum - totalWork(*doc)) > 1e-6 * sum)
        state.SkipWithError("work per period does not add up to the tasks' work");
    state.counters["periods"] = usage.periodCount();
    state.SetComplexityN(count);
    VLWorkTimeMemo::setEnabled(true);
}
BENCHMARK(BM_UsageValues)->ArgsProduct({{10000, 100000}, {1, 0}})->Unit(benchmark::kMillisecond);

// The whole rebuild of the resource rows: range, values, sub-rows for work and over-allocation,
// every cell text and the colours.
void BM_UsageResourceRows(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::unique_ptr<VLDocument> doc = buildProject(count);
    CustomTable own;
    CustomTable partner;
    addResourceRows(*doc, partner);
    ResourceUsage usage(&own);
    usage.setDocument(doc.get());
    usage.setPartnerTable(&partner);
    usage.setZoomLevel(UnitDay);
    usage.infoItems = QStringList({QStringLiteral("Work"), QStringLiteral("Overallocation")});
    for (auto _ : state) {
        usage.updateRange(0);
        addColumns(usage, own);
        usage.computeValues();
        usage.initTableRow();
        usage.updateTableRowData();
        usage.updateOverStyle();
        usage.updateTableSize();
        benchmark::DoNotOptimize(own.rows.size());
    }
    // Sub-rows keep their name cell only; the period cells are computed as they are painted.
    if (own.rows.size() != 2 * kResources || own.rows.first()->cells.size() != 1
        || usage.cellAt(0, usage.periodCount()).color != QColor(Qt::black))
        state.SkipWithError("sub-rows or cells missing");
    state.counters["cells"] = double(own.rows.size()) * (usage.periodCount() + 1);
    state.SetComplexityN(count);
}
BENCHMARK(BM_UsageResourceRows)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return BenchSupport::runBenchmarks(argc, argv);
}
