// How the search's cost grows with the text: FindFolded over texts of 1 KiB
// to 1 MiB, on Portuguese text and on the adversarial all-"a" case, beside
// memcpy of the same size (the floor each size is held against).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/bilmex.h"

namespace {

// Portuguese words in Windows-1252, accents and case mixed, cut to a size.
std::string PortugueseTextOf(std::size_t size)
{
    const char* words[] = {
        "S\xE3o",
        "Paulo",
        "a\xE7\xE3o",
        "CORA\xC7\xC3O",
        "m\xE9"
        "dico",
        "Jos\xE9",
        "Ant\xF4nio",
        "rua",
        "avenida",
        "n\xFAmero",
        "Pra\xE7"
        "a",
        "ELETR\xD4NICO",
        "\xE1gua",
        "pol\xEDtica",
        "Bel\xE9m",
        "fam\xEDlia",
        "endere\xE7o",
        "do",
        "da",
        "e",
        "PREFEITURA",
        "municipal",
        "Goi\xE2nia",
        "caf\xE9",
        "informa\xE7\xF5"
        "es",
    };
    std::mt19937 random(2024);
    std::string out;
    out.reserve(size + 32);
    while (out.size() < size) {
        out += words[random() % std::size(words)];
        out += random() % 12 == 0 ? ", " : " ";
    }
    out.resize(size);
    return out;
}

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
    // 999 "a" and a "b" in a text of "a" only: every place nearly matches.
    const std::string text(SizeOf(state), 'a');
    const std::string pattern = std::string(999, 'a') + "b";
    for (auto _ : state) benchmark::DoNotOptimize(FindFolded(text.c_str(), pattern.c_str()));
    SetBytes(state, text.size());
}
BENCHMARK(BM_FindFoldedGrowthAdversarial)->Apply(SizesOf1KiBTo1MiB);

}  // namespace
