// Forward working-time date arithmetic over a calendar with many exceptions.
#include "vlcalendar.h"
#include "vldocument.h"
#include "vltaskcollection.h"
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
// One lookup of each kind on dates a plan asks for again and again (the results may come from
// the memo); the figure should not grow with the number of exceptions.
void isWorkday(benchmark::State &state)
{
    const auto doc = documentWithExceptions(int(state.range(0)));
    const QDateTime first(QDate(2020, 3, 2), QTime(10, 0));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(VLTaskInfo::isWorkday(doc.get(), first.addDays(i++ % 512)));
}

void snapStart(benchmark::State &state)
{
    const auto doc = documentWithExceptions(int(state.range(0)));
    const unsigned int first = unsigned(QDateTime(QDate(2020, 3, 2), QTime(0, 0)).toSecsSinceEpoch());
    unsigned int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(VLTaskCollection::moveForwarstartOnDayOff(doc.get(), first + (i++ % 512) * 86400, true));
}

void durationDays(benchmark::State &state)
{
    const auto doc = documentWithExceptions(int(state.range(0)));
    const unsigned int first = unsigned(QDateTime(QDate(2020, 3, 2), QTime(0, 0)).toSecsSinceEpoch());
    unsigned int i = 0;
    for (auto _ : state) {
        const unsigned int start = first + (i++ % 512) * 86400;
        benchmark::DoNotOptimize(VLTaskInfo::getDurationSecs(doc.get(), start, start + 5 * 86400, UnitDay));
    }
}
} // namespace

BENCHMARK(isWorkday)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(snapStart)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(durationDays)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(forwardDays)->ArgsProduct({{0, 1000, 10000}, {5, 260, 2600}})->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Without TZ the C library re-reads the zone file on every local-time conversion.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
