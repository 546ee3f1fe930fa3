// Cost per call of reading and writing Brazilian decimal text and of
// writing amounts in words.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "common/bilmex.h"

namespace {

const std::array<const char*, 4> kTexts = {"1.234.567,89", "12,5", " -3,2", "1,234.56E2"};
const std::array<double, 4> kAmounts = {1234567.891, 0.125, 999.995, 123456789012.34};

void BM_ParseDecimal(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ParseDecimal(kTexts[i++ % kTexts.size()]));
}
BENCHMARK(BM_ParseDecimal);

void BM_FormatDecimal(benchmark::State& state)
{
    char buffer[BILMEX_DECIMAL_TEXT_SIZE];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatDecimal(kAmounts[i++ % kAmounts.size()], buffer, 2));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatDecimal);

void BM_RoundTo2(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RoundTo2(kAmounts[i++ % kAmounts.size()]));
}
BENCHMARK(BM_RoundTo2);

void BM_AmountToWords(benchmark::State& state)
{
    char text[233];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AmountToWords(kAmounts[i++ % kAmounts.size()], text, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AmountToWords);

}  // namespace
