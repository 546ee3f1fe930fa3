// The paths of the accent-insensitive text routines: the plain reference and
// the block-wise paths for the x86 vector instruction sets. At the first call
// each routine takes the path it runs fastest on that the processor has, and
// keeps it. Tests, fuzzers and benchmarks force each path in turn with
// UseTextPath.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#if defined(__x86_64__) || defined(__i386__)
#define BILMEX_TEXT_X86 1
#else
#define BILMEX_TEXT_X86 0
#endif

namespace bilmex::detail {

enum class TextPath { kScalar, kSse2, kSsse3, kAvx2 };

inline constexpr TextPath kTextPaths[] = {TextPath::kScalar, TextPath::kSse2, TextPath::kSsse3,
                                          TextPath::kAvx2};

// "scalar", "SSE2", "SSSE3" or "AVX2".
const char* TextPathName(TextPath path);

// Whether this build has the path and the processor runs it.
bool TextPathRuns(TextPath path);

// The routines that have block-wise paths.
enum class TextRoutine { kFoldText, kCompareFolded, kFindFolded };

inline constexpr TextRoutine kTextRoutines[] = {TextRoutine::kFoldText, TextRoutine::kCompareFolded,
                                                TextRoutine::kFindFolded};

// "FoldText", "CompareFolded" or "FindFolded".
const char* TextRoutineName(TextRoutine routine);

// The path a routine takes unless one is forced: the first of its
// preferred paths that runs.
TextPath BestTextPath(TextRoutine routine);

// The path a routine takes now.
TextPath TextPathInUse(TextRoutine routine);

// Makes every later call of every routine take `path`; false, and no
// change, when the path does not run here. UseBestTextPaths returns each
// routine to its best path. Meant for tests and benchmarks, between calls.
bool UseTextPath(TextPath path);
void UseBestTextPaths();

// One path's forms of the routines that have block-wise paths.
struct TextRoutines {
    char* (*foldText)(char* text);
    std::int32_t (*compareFolded)(const char* a, const char* b, std::int32_t n);
    const char* (*findFolded)(const char* text, const char* pattern);
};

namespace scalar {
char* FoldText(char* text);
std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n);
const char* FindFolded(const char* text, const char* pattern);
}  // namespace scalar

#if BILMEX_TEXT_X86
namespace sse2 {
char* FoldText(char* text);
std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n);
const char* FindFolded(const char* text, const char* pattern);
}  // namespace sse2

namespace ssse3 {
char* FoldText(char* text);
std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n);
const char* FindFolded(const char* text, const char* pattern);
}  // namespace ssse3

namespace avx2 {
char* FoldText(char* text);
std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n);
const char* FindFolded(const char* text, const char* pattern);
}  // namespace avx2
#endif

}  // namespace bilmex::detail
