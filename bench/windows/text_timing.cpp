// The text routines timed in a Windows build, for tools/bench.sh to run
// under Wine beside the Google Benchmark suite (which has no mingw build):
// the rows of bench/text_paths_bench.cpp that the performance page shows for
// the 32-bit build, on the same texts, each path forced in turn, beside
// memcpy of the same texts in the same run. Prints one line per row:
//
//   row NAME NANOSECONDS_PER_CALL BYTES_PER_CALL
//
// with the names of the Google Benchmark rows. Each row is the median of
// kRepetitions runs of at least kMinimum each.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_text.h"
#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "tests/search_families.h"

namespace {

using bilmex::detail::TextPath;

constexpr int kRepetitions = 5;
constexpr std::chrono::milliseconds kMinimum{10};

// Keeps the results of the timed calls, so that none is left out.
volatile std::uintptr_t sink = 0;

// The median over kRepetitions of the time of one run of `work`, in
// nanoseconds; a run repeats `work` until it lasts kMinimum.
template <class Work>
double NanosecondsPerRun(Work&& work)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [&](std::size_t rounds) {
        const Clock::time_point start = Clock::now();
        for (std::size_t round = 0; round < rounds; ++round) work();
        return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    };
    std::size_t rounds = 1;
    while (timed(rounds) < std::chrono::duration<double, std::nano>(kMinimum).count()) rounds *= 2;
    std::vector<double> runs;
    for (int repetition = 0; repetition < kRepetitions; ++repetition)
        runs.push_back(timed(rounds) / static_cast<double>(rounds));
    std::nth_element(runs.begin(), runs.begin() + kRepetitions / 2, runs.end());
    return runs[kRepetitions / 2];
}

void Row(const std::string& name, double nanosecondsPerCall, std::size_t bytesPerCall)
{
    std::printf("row %s %.4f %zu\n", name.c_str(), nanosecondsPerCall, bytesPerCall);
    std::fflush(stdout);
}

double CallsOf(const bench::TextSet& set)
{
    return static_cast<double>(set.starts.size());
}

void CopySet(bench::TextSet& work, const bench::TextSet& source)
{
    std::memcpy(work.bytes.data(), source.bytes.data(), source.bytes.size());
}

// FoldText over a set, less the copy that gives it back its text each run.
double FoldNanoseconds(const bench::TextSet& source)
{
    bench::TextSet work = source;
    const double copy = NanosecondsPerRun([&] { CopySet(work, source); });
    const double both = NanosecondsPerRun([&] {
        CopySet(work, source);
        for (const std::size_t start : work.starts)
            sink = sink + reinterpret_cast<std::uintptr_t>(FoldText(work.bytes.data() + start));
    });
    return std::max(0.0, both - copy) / CallsOf(source);
}

double MemcpyNanoseconds(const bench::TextSet& source)
{
    bench::TextSet work = source;
    return NanosecondsPerRun([&] {
               for (const std::size_t start : work.starts)
                   std::memcpy(work.bytes.data() + start, source.bytes.data() + start,
                               source.size + 1);
               sink = sink + static_cast<unsigned char>(work.bytes[0]);
           }) /
           CallsOf(source);
}

double CompareNanoseconds(const bench::TextSet& a, const bench::TextSet& b, std::int32_t n)
{
    return NanosecondsPerRun([&] {
               for (std::size_t i = 0; i < a.starts.size(); ++i)
                   sink = sink + static_cast<std::uintptr_t>(CompareFolded(a.At(i), b.At(i), n));
           }) /
           CallsOf(a);
}

double FindNanoseconds(const bench::TextSet& texts, const char* pattern)
{
    return NanosecondsPerRun([&] {
               for (std::size_t i = 0; i < texts.starts.size(); ++i)
                   sink = sink + reinterpret_cast<std::uintptr_t>(FindFolded(texts.At(i), pattern));
           }) /
           CallsOf(texts);
}

std::vector<TextPath> PathsThatRun()
{
    std::vector<TextPath> paths;
    for (const TextPath path : bilmex::detail::kTextPaths)
        if (bilmex::detail::TextPathRuns(path)) paths.push_back(path);
    return paths;
}

void TimeSizes(const std::vector<TextPath>& paths)
{
    for (const std::size_t size :
         {std::size_t{8}, std::size_t{16}, std::size_t{64}, std::size_t{1024}, bench::kMiB}) {
        const std::string at = bench::Label(size);
        const bench::TextSet prose = bench::ProseTexts(size, 1);
        const bench::TextSet ascii = bench::Folded(prose);
        const bench::TextSet named = bench::TextsEndingInTheName(size);
        Row("memcpy/prose" + at, MemcpyNanoseconds(prose), size);
        for (const TextPath path : paths) {
            bilmex::detail::UseTextPath(path);
            const std::string on = at + "/" + bilmex::detail::TextPathName(path);
            Row("FoldText/prose" + on, FoldNanoseconds(prose), size);
            Row("FoldText/ascii" + on, FoldNanoseconds(ascii), size);
            Row("CompareFolded/equal" + on, CompareNanoseconds(prose, ascii, INT32_MAX), size);
            if (size >= 16)
                Row("FindFolded/typical" + on, FindNanoseconds(named, bench::kName), size);
        }
    }
}

void TimeRecords(const std::vector<TextPath>& paths)
{
    Row("Records/FindName/memcpy", MemcpyNanoseconds(bench::NameList()), 32);
    for (const TextPath path : paths) {
        bilmex::detail::UseTextPath(path);
        const std::string on = std::string("/") + bilmex::detail::TextPathName(path);
        Row("Records/FindName" + on, FindNanoseconds(bench::NameList(), "JOSE"), 32);
        Row("Records/SortOrder" + on, CompareNanoseconds(bench::NameList(), bench::NextNames(), 32),
            32);
    }
}

void TimeFamilies(const std::vector<TextPath>& paths)
{
    for (const std::size_t size : {std::size_t{1024}, bench::kMiB}) {
        for (const search_families::Family& family :
             search_families::Families(size, bench::Prose())) {
            const std::string at = "Family/" + family.name + bench::Label(size);
            std::vector<char> copy(family.text.size() + 1);
            Row(at + "/memcpy", NanosecondsPerRun([&] {
                    std::memcpy(copy.data(), family.text.c_str(), family.text.size() + 1);
                    sink = sink + static_cast<unsigned char>(copy[0]);
                }),
                family.text.size());
            for (const TextPath path : paths) {
                bilmex::detail::UseTextPath(path);
                Row(at + "/" + bilmex::detail::TextPathName(path), NanosecondsPerRun([&] {
                        sink = sink + reinterpret_cast<std::uintptr_t>(
                                          FindFolded(family.text.c_str(), family.pattern.c_str()));
                    }),
                    family.text.size());
            }
        }
    }
}

}  // namespace

int main()
{
    const std::vector<TextPath> paths = PathsThatRun();
    std::printf("paths");
    for (const TextPath path : paths) std::printf(" %s", bilmex::detail::TextPathName(path));
    std::printf("\n");
    TimeSizes(paths);
    TimeRecords(paths);
    TimeFamilies(paths);
    bilmex::detail::UseBestTextPaths();
    return 0;
}
