// How the search's cost grows with the text: FindFolded over texts of 1 KiB
// to 1 MiB, on Portuguese text and on the runs of tests/search_families.h
// (every start fails, 0 to 59 characters in), beside memcpy of the same size
// (the floor each size is held against); and with the pattern: 1 MiB of "x"
// searched for 0 to 1,023 "x" and an "a".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_text.h"
#include "common/bilmex.h"
#include "tests/search_families.h"

namespace {

using bench::PortugueseTextOf;

std::size_t SizeOf(const benchmark::State& state)
{
    return static_cast<std::size_t>(state.range(0));
}

void SetBytes(benchmark::State& state, std::size_t size)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(size));
}

void SizesOf1KiBTo1MiB(benchmark::internal::Benchmark* b)
{
    for (const std::int64_t size : {1 << 10, 16 << 10, 256 << 10, 1 << 20}) b->Arg(size);
}

void BM_MemcpyGrowth(benchmark::State& state)
{
    const std::string source = PortugueseTextOf(SizeOf(state));
    std::vector<char> target(source.size() + 1);
    for (auto _ : state) {
        std::memcpy(target.data(), source.c_str(), source.size() + 1);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetBytes(state, source.size());
}
BENCHMARK(BM_MemcpyGrowth)->Apply(SizesOf1KiBTo1MiB);

void BM_FindFoldedGrowthTypical(benchmark::State& state)
{
    // A name that occurs only at the end of the text, so all of it is read.
    std::string text = PortugueseTextOf(SizeOf(state));
    const std::string name = " Jo\xE3o da Concei\xE7\xE3o";
    text.replace(text.size() - name.size(), name.size(), name);
    const char* pattern = "JOAO DA CONCEICAO";
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern));
    SetBytes(state, text.size());
}
BENCHMARK(BM_FindFoldedGrowthTypical)->Apply(SizesOf1KiBTo1MiB);

void BM_FindFoldedGrowthAdversarial(benchmark::State& state)
{
    const std::string text = search_families::RunsText(SizeOf(state));
    const std::string pattern(64, 'x');
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern.c_str()));
    SetBytes(state, text.size());
}
BENCHMARK(BM_FindFoldedGrowthAdversarial)->Apply(SizesOf1KiBTo1MiB);

// The argument is the pattern's length: one "a" after all the "x" but one.
void BM_FindFoldedPatternLength(benchmark::State& state)
{
    const std::string text(1 << 20, 'x');
    const std::string pattern = search_families::FailsAfter(SizeOf(state) - 1);
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern.c_str()));
    SetBytes(state, text.size());
}
BENCHMARK(BM_FindFoldedPatternLength)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Arg(256)
    ->Arg(1024);

}  // namespace
