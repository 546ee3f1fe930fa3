// The text routines on each of their paths (scalar, SSE2, SSSE3, AVX2) at
// 16 B, 64 B, 1 KiB and 1 MiB, beside their floors in the same run: memcpy
// of the same texts, and the C library's strcasecmp and strstr on the same
// texts. Short sizes run over many distinct texts cut from 1 MiB of
// Portuguese, so the branch predictor cannot learn them; each iteration
// takes every text of the set once. FoldText also runs on texts of 1 to 15
// characters, shorter than any block. Then 32-byte records: a name search in
// a list, the comparisons of names in sort order and of equal names, and a
// sort of the list. Last, the searches of tests/search_families.h at 1 KiB
// and 1 MiB beside memcpy and strstr of the same texts.
//
// Names: ROUTINE/INPUT/SIZE/PATH for the routines, FLOOR/INPUT/SIZE for the
// floors, Records/CASE/PATH and Records/CASE/FLOOR for the records,
// Family/NAME/SIZE/PATH and Family/NAME/SIZE/FLOOR for the families.
#include <benchmark/benchmark.h>
#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_text.h"
#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "tests/search_families.h"

namespace {

using bench::AdversarialPattern;
using bench::CapitalNames;
using bench::CaseSwapped;
using bench::Folded;
using bench::kMiB;
using bench::kName;
using bench::Label;
using bench::NameList;
using bench::NextNames;
using bench::Prose;
using bench::ProseTexts;
using bench::SwappedNames;
using bench::TextsEndingInTheName;
using bench::TextSet;
using bench::TextsOfA;
using bilmex::detail::TextPath;

void Count(benchmark::State& state, const TextSet& set)
{
    const auto calls = static_cast<std::int64_t>(set.starts.size());
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * calls);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * calls *
                            static_cast<std::int64_t>(set.size));
}

// Forces a path for one benchmark and restores the best ones after it.
class PathFor {
  public:
    explicit PathFor(TextPath path) { bilmex::detail::UseTextPath(path); }
    ~PathFor() { bilmex::detail::UseBestTextPaths(); }
    PathFor(const PathFor&) = delete;
    PathFor& operator=(const PathFor&) = delete;
};

// ---- Routines and floors over sets of texts ---------------------------------

void FoldSet(benchmark::State& state, TextPath path, const TextSet& source)
{
    PathFor scope(path);
    TextSet work = source;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(work.bytes.data(), source.bytes.data(), work.bytes.size());
        state.ResumeTiming();
        for (const std::size_t start : work.starts)
            benchmark::DoNotOptimize(FoldText(work.bytes.data() + start));
        benchmark::ClobberMemory();
    }
    Count(state, source);
}

void MemcpySet(benchmark::State& state, const TextSet& source)
{
    TextSet work = source;
    for (auto _ : state) {
        for (const std::size_t start : work.starts)
            std::memcpy(work.bytes.data() + start, source.bytes.data() + start, source.size + 1);
        benchmark::DoNotOptimize(work.bytes.data());
        benchmark::ClobberMemory();
    }
    Count(state, source);
}

// Text i of one set against text i of the other, over n characters.
void CompareSets(benchmark::State& state, TextPath path, const TextSet& a, const TextSet& b,
                 std::int32_t n)
{
    PathFor scope(path);
    for (auto _ : state)
        for (std::size_t i = 0; i < a.starts.size(); ++i)
            benchmark::DoNotOptimize(CompareFolded(a.At(i), b.At(i), n));
    Count(state, a);
}

void StrcasecmpSets(benchmark::State& state, const TextSet& a, const TextSet& b)
{
    for (auto _ : state)
        for (std::size_t i = 0; i < a.starts.size(); ++i)
            benchmark::DoNotOptimize(strcasecmp(a.At(i), b.At(i)));
    Count(state, a);
}

void FindInSet(benchmark::State& state, TextPath path, const TextSet& texts,
               const std::string& pattern)
{
    PathFor scope(path);
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.starts.size(); ++i)
            benchmark::DoNotOptimize(FindFolded(texts.At(i), pattern.c_str()));
    Count(state, texts);
}

void StrstrInSet(benchmark::State& state, const TextSet& texts, const std::string& pattern)
{
    for (auto _ : state)
        for (std::size_t i = 0; i < texts.starts.size(); ++i)
            benchmark::DoNotOptimize(std::strstr(texts.At(i), pattern.c_str()));
    Count(state, texts);
}

void SortNames(benchmark::State& state, int (*compare)(const char*, const char*))
{
    const TextSet& names = NameList();
    std::vector<const char*> order(names.starts.size());
    std::int64_t comparisons = 0;
    const auto less = [&](const char* a, const char* b) { return compare(a, b) < 0; };
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = names.At(i);
        state.ResumeTiming();
        std::sort(order.begin(), order.end(), less);
        benchmark::DoNotOptimize(order.data());
    }
    // The same input order each time, so the same number of comparisons.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = names.At(i);
    std::sort(order.begin(), order.end(), [&](const char* a, const char* b) {
        ++comparisons;
        return compare(a, b) < 0;
    });
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * comparisons);
}

int CompareNames(const char* a, const char* b)
{
    return CompareFolded(a, b, 32);
}

// ---- Registration ----------------------------------------------------------------

// Keeps the inputs of the registered benchmarks for the whole run.
template <class T>
const T* Keep(T value)
{
    static std::vector<std::unique_ptr<T>> kept;
    kept.push_back(std::make_unique<T>(std::move(value)));
    return kept.back().get();
}

template <class Function>
void Register(const std::string& name, Function function)
{
    benchmark::RegisterBenchmark(name.c_str(), function);
}

void RegisterSizes()
{
    for (const std::size_t size : {std::size_t{16}, std::size_t{64}, std::size_t{1024}, kMiB}) {
        const std::string at = Label(size);
        const TextSet* prose = Keep(ProseTexts(size, 1));
        const TextSet* ascii = Keep(Folded(*prose));
        const TextSet* swapped = Keep(CaseSwapped(*prose));
        const TextSet* named = Keep(TextsEndingInTheName(size));
        const TextSet* runs = Keep(TextsOfA(size));
        const std::string* adversarial = Keep(AdversarialPattern(size));
        Register("memcpy/prose" + at, [=](benchmark::State& s) { MemcpySet(s, *prose); });
        Register("strcasecmp/equal" + at,
                 [=](benchmark::State& s) { StrcasecmpSets(s, *prose, *swapped); });
        Register("strstr/typical" + at,
                 [=](benchmark::State& s) { StrstrInSet(s, *named, "Concei\xE7\xE3o"); });
        Register("strstr/adversarial" + at,
                 [=](benchmark::State& s) { StrstrInSet(s, *runs, *adversarial); });
        for (const TextPath path : bilmex::detail::kTextPaths) {
            if (!bilmex::detail::TextPathRuns(path)) continue;
            const std::string on = at + "/" + bilmex::detail::TextPathName(path);
            Register("FoldText/prose" + on, [=](benchmark::State& s) { FoldSet(s, path, *prose); });
            Register("FoldText/ascii" + on, [=](benchmark::State& s) { FoldSet(s, path, *ascii); });
            Register("CompareFolded/equal" + on,
                     [=](benchmark::State& s) { CompareSets(s, path, *prose, *ascii, INT32_MAX); });
            Register("FindFolded/typical" + on,
                     [=](benchmark::State& s) { FindInSet(s, path, *named, kName); });
            Register("FindFolded/adversarial" + on,
                     [=](benchmark::State& s) { FindInSet(s, path, *runs, *adversarial); });
        }
    }
}

// FoldText below one block: the cost of a call.
void RegisterShortFolds()
{
    for (const std::size_t size : {1u, 2u, 4u, 8u, 15u}) {
        const std::string at = Label(size);
        const TextSet* prose = Keep(ProseTexts(size, 1));
        const TextSet* ascii = Keep(Folded(*prose));
        Register("memcpy/prose" + at, [=](benchmark::State& s) { MemcpySet(s, *prose); });
        for (const TextPath path : bilmex::detail::kTextPaths) {
            if (!bilmex::detail::TextPathRuns(path)) continue;
            const std::string on = at + "/" + bilmex::detail::TextPathName(path);
            Register("FoldText/prose" + on, [=](benchmark::State& s) { FoldSet(s, path, *prose); });
            Register("FoldText/ascii" + on, [=](benchmark::State& s) { FoldSet(s, path, *ascii); });
        }
    }
}

void RegisterRecords()
{
    Register("Records/FindName/memcpy", [](benchmark::State& s) { MemcpySet(s, NameList()); });
    Register("Records/FindName/strstr",
             [](benchmark::State& s) { StrstrInSet(s, NameList(), "Jos\xE9"); });
    Register("Records/SortOrder/strcasecmp",
             [](benchmark::State& s) { StrcasecmpSets(s, NameList(), NextNames()); });
    Register("Records/Equal/strcasecmp",
             [](benchmark::State& s) { StrcasecmpSets(s, NameList(), SwappedNames()); });
    Register("Records/Sort/strcasecmp", [](benchmark::State& s) { SortNames(s, strcasecmp); });
    for (const TextPath path : bilmex::detail::kTextPaths) {
        if (!bilmex::detail::TextPathRuns(path)) continue;
        const std::string on = std::string("/") + bilmex::detail::TextPathName(path);
        Register("Records/FindName" + on,
                 [=](benchmark::State& s) { FindInSet(s, path, NameList(), "JOSE"); });
        Register("Records/SortOrder" + on,
                 [=](benchmark::State& s) { CompareSets(s, path, NameList(), NextNames(), 32); });
        Register("Records/Equal" + on, [=](benchmark::State& s) {
            CompareSets(s, path, NameList(), CapitalNames(), 32);
        });
        Register("Records/Sort" + on, [=](benchmark::State& s) {
            PathFor scope(path);
            SortNames(s, CompareNames);
        });
    }
}

// One text and one pattern of a family, searched once per iteration.
void FindFamily(benchmark::State& state, TextPath path, const search_families::Family& family)
{
    PathFor scope(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindFolded(family.text.c_str(), family.pattern.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(family.text.size()));
}

void StrstrFamily(benchmark::State& state, const search_families::Family& family)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(std::strstr(family.text.c_str(), family.pattern.c_str()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(family.text.size()));
}

void MemcpyFamily(benchmark::State& state, const search_families::Family& family)
{
    std::vector<char> target(family.text.size() + 1);
    for (auto _ : state) {
        std::memcpy(target.data(), family.text.c_str(), family.text.size() + 1);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(family.text.size()));
}

void RegisterFamilies()
{
    for (const std::size_t size : {std::size_t{1024}, kMiB}) {
        for (search_families::Family& family : search_families::Families(size, Prose())) {
            const search_families::Family* kept = Keep(std::move(family));
            const std::string at = "Family/" + kept->name + Label(size);
            Register(at + "/memcpy", [=](benchmark::State& s) { MemcpyFamily(s, *kept); });
            Register(at + "/strstr", [=](benchmark::State& s) { StrstrFamily(s, *kept); });
            for (const TextPath path : bilmex::detail::kTextPaths) {
                if (!bilmex::detail::TextPathRuns(path)) continue;
                Register(at + "/" + bilmex::detail::TextPathName(path),
                         [=](benchmark::State& s) { FindFamily(s, path, *kept); });
            }
        }
    }
}

const bool registered = [] {
    // For the performance page: the path each routine takes here.
    for (const bilmex::detail::TextRoutine routine : bilmex::detail::kTextRoutines)
        benchmark::AddCustomContext(
            std::string("best path of ") + bilmex::detail::TextRoutineName(routine),
            bilmex::detail::TextPathName(bilmex::detail::BestTextPath(routine)));
    RegisterShortFolds();
    RegisterSizes();
    RegisterRecords();
    RegisterFamilies();
    return true;
}();

}  // namespace
