// Speed of the text routines beside memcpy of the same buffer (the physical
// floor), of the search on a typical and an adversarial case, and of the
// calendar and holiday routines per call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_text.h"
#include "common/bilmex.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

// 1 MiB of Portuguese words in Windows-1252, accents and case mixed.
const std::string& PortugueseText()
{
    static const std::string text = bench::PortugueseTextOf(kMiB);
    return text;
}

void BM_Memcpy(benchmark::State& state)
{
    const std::string& source = PortugueseText();
    std::vector<char> target(source.size() + 1);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size() + 1);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_Memcpy);

void BM_FoldText(benchmark::State& state)
{
    const std::string& source = PortugueseText();
    std::vector<char> work(source.size() + 1);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.data(), source.c_str(), source.size() + 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FoldText(work.data()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_FoldText);

void BM_CompareFolded(benchmark::State& state)
{
    // The folded copy compares equal, so the whole mebibyte is read.
    const std::string& a = PortugueseText();
    std::string b = a;
    FoldText(b.data());
    const auto n = static_cast<int32_t>(a.size());
    for (auto _ : state) benchmark::DoNotOptimize(CompareFolded(a.c_str(), b.c_str(), n));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(a.size()));
}
BENCHMARK(BM_CompareFolded);

void BM_FindFoldedTypical(benchmark::State& state)
{
    // A name that occurs only at the end of the text.
    std::string text = PortugueseText();
    text.replace(text.size() - 20, 20, " Jo\xE3o da Concei\xE7\xE3o");
    const char* pattern = "JOAO DA CONCEICAO";
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindFoldedTypical);

void BM_FindFoldedAdversarial(benchmark::State& state)
{
    const std::string text(1000000, 'a');
    const std::string pattern = std::string(999, 'a') + "b";
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern.c_str()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_FindFoldedAdversarial);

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
