// Forward working-time date arithmetic over a calendar with many exceptions.
#include "vlcalendar.h"
#include "vldocument.h"
#include "vltaskinfo.h"

#include <QDateTime>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {
// One-day holidays every tenth day from 2020 on, and a working Saturday in each hundred days.
std::unique_ptr<VLDocument> documentWithExceptions(int count)
{
    auto doc = std::make_unique<VLDocument>();
    const QDate base(2020, 1, 6);
    for (int i = 0; i < count; ++i) {
        auto *cal = new VLCalendar;
        cal->isException = true;
        cal->startDate = cal->finishDate = base.addDays(qint64(i) * 10 + 3);
        cal->isWork = i % 10 == 0;
        doc->calendarList.append(cal);
    }
    return doc;
}

void forwardDays(benchmark::State &state)
{
    const auto doc = documentWithExceptions(int(state.range(0)));
    const double days = double(state.range(1));
    const unsigned int start = unsigned(QDateTime(QDate(2020, 1, 6), QTime(0, 0)).toSecsSinceEpoch());
    // Beside the figure, the same data checked: measuring the result gives the amount back.
    const unsigned int finish = VLTaskInfo::backwardsDateTime(doc.get(), start, days, UnitDay);
    const double measured = VLTaskInfo::getDurationValue(doc.get(), VLTaskInfo::getDurationSecs(doc.get(), start, finish, UnitDay), UnitDay);
    if (qAbs(measured - days) > 0.01)
        state.SkipWithError("measured duration differs from the amount");
    for (auto _ : state)
        benchmark::DoNotOptimize(VLTaskInfo::backwardsDateTime(doc.get(), start, days, UnitDay));
}
} // namespace

BENCHMARK(forwardDays)->ArgsProduct({{0, 1000, 10000}, {5, 260, 2600}})->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
