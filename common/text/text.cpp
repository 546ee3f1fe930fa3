// Accent-insensitive text handling for Portuguese data in Windows-1252:
// folding, comparison and search by comparison code, buffer cleaning and
// padding, and the command-line switch parser.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/standard.h"
#include "common/text/detail/characters.h"
#include "common/text/detail/text_paths.h"
#include "common/text/detail/text_two_way.h"

namespace {

using bilmex::detail::AsciiUpper;
using bilmex::detail::BoundedLength;
using bilmex::detail::ComparisonCode;
using bilmex::detail::DecimalToInt;

std::int32_t LengthOf(const char* text)
{
    return static_cast<std::int32_t>(std::strlen(text));
}

// Drops the first `count` characters (count is at most the text's length).
void RemoveFront(char* text, std::size_t count)
{
    std::memmove(text, text + count, std::strlen(text + count) + 1);
}

// ---- The Two-Way search's plan: the critical factorization ------------------

struct Factorization {
    std::ptrdiff_t split;   // last index of the left half; -1 when it is empty
    std::ptrdiff_t period;  // period of the right half
};

// Maximal suffix of the pattern under the code order, or under its reverse.
Factorization MaximalSuffix(std::string_view pattern, bool reverseOrder)
{
    const auto length = static_cast<std::ptrdiff_t>(pattern.size());
    const auto code = [&](std::ptrdiff_t i) {
        return ComparisonCode(pattern[static_cast<std::size_t>(i)]);
    };
    std::ptrdiff_t i = -1, j = 0, k = 1, period = 1;
    while (j + k < length) {
        const unsigned a = code(i + k), b = code(j + k);
        if (a == b) {
            if (k == period) {
                j += period;
                k = 1;
            } else {
                ++k;
            }
        } else if (reverseOrder ? a < b : a > b) {
            j += k;
            k = 1;
            period = j - i;
        } else {
            i = j++;
            k = period = 1;
        }
    }
    return {i, period};
}

// The left half is a suffix of its own extension by the period.
bool LeftHalfRepeats(std::string_view pattern, std::size_t rightHalf, std::size_t period)
{
    for (std::size_t i = 0; i < rightHalf; ++i)
        if (ComparisonCode(pattern[i]) != ComparisonCode(pattern[i + period])) return false;
    return true;
}

// The text and the pattern compared a character at a time.
class PlainCompare {
  public:
    PlainCompare(std::string_view text, std::string_view pattern) : text_(text), pattern_(pattern)
    {
    }

    std::size_t Forward(std::size_t at, std::size_t from, std::size_t to) const
    {
        std::size_t k = from;
        while (k < to && Agree(at, k)) ++k;
        return k;
    }

    std::size_t Backward(std::size_t at, std::size_t from, std::size_t to) const
    {
        std::size_t k = from;
        while (k > to && Agree(at, k - 1)) --k;
        return k;
    }

    char Last(std::size_t at) const { return text_[at + pattern_.size() - 1]; }

  private:
    bool Agree(std::size_t at, std::size_t k) const
    {
        return ComparisonCode(text_[at + k]) == ComparisonCode(pattern_[k]);
    }

    std::string_view text_, pattern_;
};

// ---- The path that serves the calls ----------------------------------------

using bilmex::detail::TextPath;
using bilmex::detail::TextRoutines;

constexpr TextRoutines kScalarRoutines{&bilmex::detail::scalar::FoldText,
                                       &bilmex::detail::scalar::CompareFolded,
                                       &bilmex::detail::scalar::FindFolded};
#if BILMEX_TEXT_X86
constexpr TextRoutines kSse2Routines{&bilmex::detail::sse2::FoldText,
                                     &bilmex::detail::sse2::CompareFolded,
                                     &bilmex::detail::sse2::FindFolded};
constexpr TextRoutines kSsse3Routines{&bilmex::detail::ssse3::FoldText,
                                      &bilmex::detail::ssse3::CompareFolded,
                                      &bilmex::detail::ssse3::FindFolded};
constexpr TextRoutines kAvx2Routines{&bilmex::detail::avx2::FoldText,
                                     &bilmex::detail::avx2::CompareFolded,
                                     &bilmex::detail::avx2::FindFolded};
#endif

const TextRoutines& RoutinesOf(TextPath path)
{
    switch (path) {
#if BILMEX_TEXT_X86
        case TextPath::kSse2:
            return kSse2Routines;
        case TextPath::kSsse3:
            return kSsse3Routines;
        case TextPath::kAvx2:
            return kAvx2Routines;
#endif
        default:
            return kScalarRoutines;
    }
}

// The paths each routine prefers, fastest first, as bench/text_paths_bench.cpp
// measures them on x86-64 processors: the wider blocks first. SSE2, whose
// fold compares with the runs of the fold table for want of a byte shuffle,
// comes before the plain loop for all three: it is faster on texts of 64 B
// and more, on names and in sorting, and slower only where the plain loop's
// one look-up per character wins, on texts of 16 B and, for CompareFolded,
// on long texts dense with accents. A routine where it lost overall would
// leave it out of its row.
constexpr TextPath kFoldTextOrder[] = {TextPath::kAvx2, TextPath::kSsse3, TextPath::kSse2,
                                       TextPath::kScalar};
constexpr TextPath kCompareFoldedOrder[] = {TextPath::kAvx2, TextPath::kSsse3, TextPath::kSse2,
                                            TextPath::kScalar};
constexpr TextPath kFindFoldedOrder[] = {TextPath::kAvx2, TextPath::kSsse3, TextPath::kSse2,
                                         TextPath::kScalar};

std::span<const TextPath> PreferredPaths(bilmex::detail::TextRoutine routine)
{
    switch (routine) {
        case bilmex::detail::TextRoutine::kFoldText:
            return kFoldTextOrder;
        case bilmex::detail::TextRoutine::kCompareFolded:
            return kCompareFoldedOrder;
        case bilmex::detail::TextRoutine::kFindFolded:
            return kFindFoldedOrder;
    }
    return kFoldTextOrder;
}

// Whether two sets of routines have the same form of a routine.
bool SameForm(const TextRoutines& a, const TextRoutines& b, bilmex::detail::TextRoutine routine)
{
    switch (routine) {
        case bilmex::detail::TextRoutine::kFoldText:
            return a.foldText == b.foldText;
        case bilmex::detail::TextRoutine::kCompareFolded:
            return a.compareFolded == b.compareFolded;
        case bilmex::detail::TextRoutine::kFindFolded:
            return a.findFolded == b.findFolded;
    }
    return false;
}

#if defined(__SSE2__)
constexpr bool kSse2InTheBaseline = true;  // as in every 64-bit x86 build
#else
constexpr bool kSse2InTheBaseline = false;
#endif

bool ProcessorRuns(TextPath path)
{
#if BILMEX_TEXT_X86
    // The processor's features are read here, as the first call may come
    // before the run-time library's own start-up code has read them.
    __builtin_cpu_init();
    switch (path) {
        case TextPath::kScalar:
            return true;
        case TextPath::kSse2:
            return kSse2InTheBaseline || __builtin_cpu_supports("sse2");
        case TextPath::kSsse3:
            return __builtin_cpu_supports("ssse3");
        case TextPath::kAvx2:
            return __builtin_cpu_supports("avx2");
    }
    return false;
#else
    return path == TextPath::kScalar;
#endif
}

// The first call of any of the routines chooses the path, then goes on there.
char* FoldTextFirstCall(char* text);
std::int32_t CompareFoldedFirstCall(const char* a, const char* b, std::int32_t n);
const char* FindFoldedFirstCall(const char* text, const char* pattern);

constexpr TextRoutines kFirstCall{&FoldTextFirstCall, &CompareFoldedFirstCall,
                                  &FindFoldedFirstCall};

// Constant-initialised, so calls from other start-up code find it ready.
std::atomic<const TextRoutines*> routinesInUse{&kFirstCall};

const TextRoutines& Routines()
{
    return *routinesInUse.load(std::memory_order_relaxed);
}

// Each routine on its best path, made at the first call: a local static is
// made once even when threads make the first calls together.
const TextRoutines& BestRoutines()
{
    using bilmex::detail::BestTextPath;
    using bilmex::detail::TextRoutine;
    static const TextRoutines best{
        RoutinesOf(BestTextPath(TextRoutine::kFoldText)).foldText,
        RoutinesOf(BestTextPath(TextRoutine::kCompareFolded)).compareFolded,
        RoutinesOf(BestTextPath(TextRoutine::kFindFolded)).findFolded};
    return best;
}

const TextRoutines& ChooseOnce()
{
    const TextRoutines& best = BestRoutines();
    routinesInUse.store(&best, std::memory_order_relaxed);
    return best;
}

char* FoldTextFirstCall(char* text)
{
    return ChooseOnce().foldText(text);
}

std::int32_t CompareFoldedFirstCall(const char* a, const char* b, std::int32_t n)
{
    return ChooseOnce().compareFolded(a, b, n);
}

const char* FindFoldedFirstCall(const char* text, const char* pattern)
{
    return ChooseOnce().findFolded(text, pattern);
}

// ---- Switch parsing -------------------------------------------------------

// "/p<code>=" with the "=" as sixth character.
bool IsCodeForm(const char* arg)
{
    return BoundedLength(arg, 6) == 6 && arg[0] == '/' && (arg[1] == 'p' || arg[1] == 'P') &&
           arg[5] == '=';
}

bool NameMatches(const char* text, std::string_view name)
{
    for (std::size_t i = 0; i < name.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(name[i])) return false;  // stops at text's end
    return true;
}

// Reads the table left to right; on the first entry whose name starts the
// argument after its "/", removes the switch and reports the entry.
void LookUpSwitch(char* arg, std::int32_t* length, std::int32_t* code, std::int32_t* width,
                  std::string_view table)
{
    std::size_t start = 0, nameLength = 0;
    std::int32_t entryCode = 0, entryWidth = 0;
    for (std::size_t t = 0; t < table.size(); ++t) {
        switch (table[t]) {
            case ',':
                start = t + 1;
                nameLength = 0;
                entryCode = entryWidth = 0;
                break;
            case '[':
                nameLength = t - start;
                entryCode = DecimalToInt(table.substr(t + 1));
                break;
            case '-':
                entryWidth = DecimalToInt(table.substr(t + 1));
                break;
            case ']':
                if (NameMatches(arg + 1, table.substr(start, nameLength))) {
                    *code = entryCode;
                    RemoveFront(arg, 1 + nameLength + (arg[1 + nameLength] == ' ' ? 1 : 0));
                    *length = LengthOf(arg);
                    *width = entryWidth;
                    return;
                }
                break;
            default:
                break;
        }
    }
}

// A trailing "?" asks for the field's width. The length is only trusted as
// far as the text really goes.
void ApplyAsk(char* arg, std::int32_t* length, std::int32_t* ask, std::int32_t width)
{
    const std::int32_t n = *length;
    if (width > 0 && n > 0) {
        const auto last = static_cast<std::size_t>(n) - 1;
        if (BoundedLength(arg, last + 1) == last + 1 && arg[last] == '?') {
            RemoveFront(arg + last, 1);
            *length = width;
            *ask = 1;
            return;
        }
    }
    *ask = 0;
}

}  // namespace

// ---- The reference path: one character at a time ---------------------------

namespace bilmex::detail {

TwoWayPlan::TwoWayPlan(std::string_view pattern)
{
    const Factorization forward = MaximalSuffix(pattern, false);
    const Factorization backward = MaximalSuffix(pattern, true);
    const Factorization critical = backward.split > forward.split ? backward : forward;
    const std::size_t length = pattern.size();
    rightHalf_ = static_cast<std::size_t>(critical.split + 1);
    period_ = static_cast<std::size_t>(critical.period);
    if (LeftHalfRepeats(pattern, rightHalf_, period_)) {
        memory_ = length - period_;
    } else {
        // No overlap of two occurrences can match: shift past the larger half.
        memory_ = 0;
        period_ = std::max(rightHalf_, length - rightHalf_ + 1);
    }
    // Bad-character shift on the window's last character.
    const std::size_t longest = std::min(length, kLongestSkip);
    skip_.fill(static_cast<unsigned char>(longest));
    for (std::size_t i = length - longest; i < length; ++i)
        skip_[ComparisonCode(pattern[i])] = static_cast<unsigned char>(length - 1 - i);
}

namespace scalar {

char* FoldText(char* text)
{
    // Codes up to "z" fold to themselves, so every character can go through
    // the table: no branch on the accents, which are too frequent to predict.
    for (char* p = text; *p != '\0'; ++p) *p = FoldChar(*p);
    return text;
}

std::int32_t CompareFolded(const char* a, const char* b, std::int32_t n)
{
    if (n <= 0) return 0;
    const auto count = static_cast<std::size_t>(n);
    const std::size_t lengthA = BoundedLength(a, count), lengthB = BoundedLength(b, count);
    const std::size_t common = std::min(lengthA, lengthB);
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned codeA = ComparisonCode(a[i]), codeB = ComparisonCode(b[i]);
        if (codeA != codeB) return codeA < codeB ? -1 : 1;
    }
    // The shorter text goes on as code 0, which sorts below every character;
    // past both ends the codes cannot differ.
    if (lengthA == lengthB) return 0;
    return lengthA < lengthB ? -1 : 1;
}

const char* FindFolded(const char* text, const char* pattern)
{
    const std::string_view haystack(text), needle(pattern);
    if (needle.empty() || needle.size() > haystack.size()) return nullptr;
    PlainCompare compare(haystack, needle);
    const std::size_t start =
        TwoWayScan(TwoWayPlan(needle), needle.size(), 0, haystack.size(), compare);
    if (start == kNoOccurrence) return nullptr;
    return text + start + needle.size() - 1;
}

}  // namespace scalar

const char* TextPathName(TextPath path)
{
    switch (path) {
        case TextPath::kScalar:
            return "scalar";
        case TextPath::kSse2:
            return "SSE2";
        case TextPath::kSsse3:
            return "SSSE3";
        case TextPath::kAvx2:
            return "AVX2";
    }
    return "?";
}

bool TextPathRuns(TextPath path)
{
    return ProcessorRuns(path);
}

const char* TextRoutineName(TextRoutine routine)
{
    switch (routine) {
        case TextRoutine::kFoldText:
            return "FoldText";
        case TextRoutine::kCompareFolded:
            return "CompareFolded";
        case TextRoutine::kFindFolded:
            return "FindFolded";
    }
    return "?";
}

TextPath BestTextPath(TextRoutine routine)
{
    for (const TextPath path : PreferredPaths(routine))
        if (ProcessorRuns(path)) return path;
    return TextPath::kScalar;
}

TextPath TextPathInUse(TextRoutine routine)
{
    for (const TextPath path : kTextPaths)
        if (SameForm(RoutinesOf(path), Routines(), routine)) return path;
    return BestTextPath(routine);  // not chosen yet
}

bool UseTextPath(TextPath path)
{
    if (!ProcessorRuns(path)) return false;
    routinesInUse.store(&RoutinesOf(path), std::memory_order_relaxed);
    return true;
}

void UseBestTextPaths()
{
    routinesInUse.store(&BestRoutines(), std::memory_order_relaxed);
}

}  // namespace bilmex::detail

extern "C" {

int32_t FirstCharAboveFive(const char* text)
{
    return static_cast<std::int8_t>(text[0]) > '5' ? 1 : 0;
}

char FoldAccent(char c)
{
    return bilmex::detail::FoldChar(c);
}

char* FoldText(char* text)
{
    return Routines().foldText(text);
}

int32_t CompareFolded(const char* a, const char* b, int32_t n)
{
    return Routines().compareFolded(a, b, n);
}

const char* FindFolded(const char* text, const char* pattern)
{
    return Routines().findFolded(text, pattern);
}

int32_t MatchFolded(const char* text, const char* pattern, int32_t n, int32_t mode)
{
    if (mode == 0) return CompareFolded(text, pattern, n) == 0 ? 1 : 0;
    return FindFolded(text, pattern) != nullptr ? 1 : 0;
}

void ParseSwitch(char* arg, int32_t* length, int32_t* code, int32_t* ask, int32_t width,
                 const char* table)
{
    if (IsCodeForm(arg)) {
        *code = DecimalToInt(std::string_view(arg + 2, 3));  // stops at the "=" at the latest
        RemoveFront(arg, 6);
        *length = LengthOf(arg);
    } else if (arg[0] == '/') {
        LookUpSwitch(arg, length, code, &width, table);
    }
    ApplyAsk(arg, length, ask, width);
}

char* ControlsToSpaces(char* text)
{
    for (char* p = text; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) < 0x20) *p = ' ';
    return text;
}

char* TrimRight(char* text)
{
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') text[--length] = '\0';
    return text;
}

char* PadRight(char* text, int32_t n)
{
    // A negative width would write before the buffer; it gives the empty text.
    const auto width = static_cast<std::size_t>(std::max<int32_t>(n, 0));
    const std::size_t length = BoundedLength(text, width);
    std::memset(text + length, ' ', width - length);
    text[width] = '\0';
    return text;
}

}  // extern "C"
