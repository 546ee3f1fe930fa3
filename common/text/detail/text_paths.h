// The paths of the accent-insensitive text routines: the plain reference and
// the block-wise paths for the x86 vector instruction sets. One path serves
// every call; the best one the processor runs is chosen at the first call.
// Tests, fuzzers and benchmarks force each path in turn with UseTextPath.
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

// The path the routines take unless one is forced: the widest one that runs.
TextPath BestTextPath();

// The path the routines take now.
TextPath TextPathInUse();

// Makes every later call take `path`; false, and no change, when the path
// does not run here. Meant for tests and benchmarks, between calls.
bool UseTextPath(TextPath path);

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
