// Speed of the calendar and holiday routines per call (the text routines
// are in text_paths_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "common/bilmex.h"

namespace {

// Every day of 1901 to 2099, in order.
const std::vector<DateRec>& CivilDays()
{
    static const std::vector<DateRec> days = [] {
        std::vector<DateRec> out;
        for (DateRec d{1901, 1, 1}; d.year <= 2099; NextDay(&d)) out.push_back(d);
        return out;
    }();
    return days;
}

void BM_IsHolidayEveryDay1901To2099(benchmark::State& state)
{
    const std::vector<DateRec>& days = CivilDays();
    for (auto _ : state) {
        int32_t count = 0;
        for (const DateRec& d : days) count += IsHoliday(d.year, DayMonthOf(d));
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(days.size()));
}
BENCHMARK(BM_IsHolidayEveryDay1901To2099);

void BM_DateDifference(benchmark::State& state)
{
    const std::vector<DateRec>& days = CivilDays();
    std::size_t i = 0;
    for (auto _ : state) {
        const DateRec& a = days[i % days.size()];
        const DateRec& b = days[(i * 7919 + 4000) % days.size()];
        int32_t years, months, dayCount;
        DateDifference(a.year, DayMonthOf(a), b.year, DayMonthOf(b), &years, &months, &dayCount);
        benchmark::DoNotOptimize(years + months + dayCount);
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_DateDifference);

void BM_WeekDay(benchmark::State& state)
{
    const std::vector<DateRec>& days = CivilDays();
    std::size_t i = 0;
    for (auto _ : state) {
        const DateRec& d = days[i++ % days.size()];
        benchmark::DoNotOptimize(WeekDay(d.year, DayMonthOf(d)));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_WeekDay);

}  // namespace
