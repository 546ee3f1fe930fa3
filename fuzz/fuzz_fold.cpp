// Accent folding and the folded comparison, search and match: any texts and
// counts, on each path of the routines in turn (scalar, SSE2, SSSE3, AVX2,
// as far as the processor runs them). The fast forms are held against plain
// references: the fold table written out letter by letter, CompareFolded
// position by position and the left-to-right scan of FindFolded. Some
// inputs make a long text of one short text repeated, searched for the
// other repeated: the hard searches, whose candidates pass the search's
// filter and fail late, long enough for the search to move its filter, hand
// a stretch to Two-Way and come back.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "fuzz/fuzz_support.h"
#include "tests/search_families.h"

namespace {

// The fold table, one row per plain letter.
unsigned char ReferenceFold(unsigned char c)
{
    static const struct {
        const char* codes;
        char plain;
    } table[] = {
        {"\xC0\xC1\xC2\xC3\xC4", 'A'}, {"\xC7", 'C'},
        {"\xC8\xC9\xCA\xCB", 'E'},     {"\xCC\xCD\xCF", 'I'},
        {"\xD2\xD3\xD4\xD5\xD6", 'O'}, {"\xD9\xDA\xDC", 'U'},
        {"\xE0\xE1\xE2\xE3\xE4", 'a'}, {"\xE7", 'c'},
        {"\xE8\xE9\xEA\xEB", 'e'},     {"\xEC\xED\xEF", 'i'},
        {"\xF2\xF3\xF4\xF5\xF6", 'o'}, {"\xF9\xFA\xFC", 'u'},
    };
    for (const auto& row : table)
        for (const char* p = row.codes; *p; ++p)
            if (static_cast<unsigned char>(*p) == c) return static_cast<unsigned char>(row.plain);
    return c;
}

unsigned ReferenceCode(char c)
{
    unsigned char folded = ReferenceFold(static_cast<unsigned char>(c));
    if (folded >= 'a' && folded <= 'z') folded = static_cast<unsigned char>(folded - 'a' + 'A');
    return folded;
}

std::int32_t ReferenceCompare(std::string_view a, std::string_view b, std::int32_t n)
{
    for (std::int64_t i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const unsigned codeA = at < a.size() ? ReferenceCode(a[at]) : 0;
        const unsigned codeB = at < b.size() ? ReferenceCode(b[at]) : 0;
        if (codeA != codeB) return codeA < codeB ? -1 : 1;
        if (at >= a.size() && at >= b.size()) return 0;  // only code 0 from here on
    }
    return 0;
}

// The offset of the last character of the first occurrence, or npos.
std::size_t ReferenceFind(std::string_view text, std::string_view pattern)
{
    if (pattern.empty() || pattern.size() > text.size()) return std::string_view::npos;
    for (std::size_t s = 0; s + pattern.size() <= text.size(); ++s) {
        std::size_t i = 0;
        while (i < pattern.size() && ReferenceCode(text[s + i]) == ReferenceCode(pattern[i])) ++i;
        if (i == pattern.size()) return s + pattern.size() - 1;
    }
    return std::string_view::npos;
}

void CheckFold(const std::string& text)
{
    for (char c : text) {
        const auto got = static_cast<unsigned char>(FoldAccent(c));
        const unsigned char want = ReferenceFold(static_cast<unsigned char>(c));
        FUZZ_CHECK(got == want, "FoldAccent " + fuzz::Show(std::string(1, c)));
    }
    fuzz::Buffer buffer = fuzz::HeapText(text);
    FUZZ_CHECK(FoldText(buffer.data()) == buffer.data(), "FoldText returns its buffer");
    std::string expected = text;
    for (char& c : expected)
        if (static_cast<unsigned char>(c) > 'z') c = FoldAccent(c);
    FUZZ_CHECK(FUZZ_TEXT(buffer) == expected, "FoldText " + fuzz::Show(text));
}

void CheckCompare(const std::string& a, const std::string& b, std::int32_t n)
{
    const fuzz::Buffer bufferA = fuzz::HeapText(a);
    const fuzz::Buffer bufferB = fuzz::HeapText(b);
    const std::int32_t got = CompareFolded(bufferA.data(), bufferB.data(), n);
    const std::int32_t want = ReferenceCompare(a, b, n);
    FUZZ_CHECK(got == want, "CompareFolded " + fuzz::Show(a) + " " + fuzz::Show(b) +
                                " n=" + std::to_string(n) + " gave " + std::to_string(got));
    FUZZ_CHECK(CompareFolded(bufferB.data(), bufferA.data(), n) == -got, "CompareFolded symmetry");
    FUZZ_CHECK(CompareFolded(bufferA.data(), bufferA.data(), n) == 0, "CompareFolded of itself");
    const std::int32_t match = MatchFolded(bufferA.data(), bufferB.data(), n, 0);
    FUZZ_CHECK(match == (want == 0 ? 1 : 0), "MatchFolded mode 0");
    FUZZ_CHECK(FUZZ_TEXT(bufferA) == a && FUZZ_TEXT(bufferB) == b, "CompareFolded changed a text");
}

// Texts longer than this are held against the scalar path, itself held
// against the plain scan on the shorter ones, to keep each input quick.
constexpr std::size_t kPlainScanLimit = 4096;

std::size_t ExpectedFind(const std::string& text, const std::string& pattern)
{
    if (text.size() <= kPlainScanLimit) return ReferenceFind(text, pattern);
    const char* found = bilmex::detail::scalar::FindFolded(text.c_str(), pattern.c_str());
    return found == nullptr ? std::string_view::npos
                            : static_cast<std::size_t>(found - text.c_str());
}

void CheckFind(const std::string& text, const std::string& pattern, std::int32_t mode)
{
    const fuzz::Buffer bufferText = fuzz::HeapText(text);
    const fuzz::Buffer bufferPattern = fuzz::HeapText(pattern);
    const char* found = FindFolded(bufferText.data(), bufferPattern.data());
    const std::size_t want = ExpectedFind(text, pattern);
    if (want == std::string_view::npos) {
        FUZZ_CHECK(found == nullptr, "FindFolded found " + fuzz::Show(pattern) + " in " +
                                         fuzz::Show(text) + " at " +
                                         std::to_string(found - bufferText.data()));
    } else {
        FUZZ_CHECK(found == bufferText.data() + want,
                   "FindFolded " + fuzz::Show(pattern) + " in " + fuzz::Show(text) + ": want " +
                       std::to_string(want) + ", got " +
                       (found ? std::to_string(found - bufferText.data()) : "null"));
    }
    const std::int32_t match = MatchFolded(bufferText.data(), bufferPattern.data(), 0, mode);
    if (mode != 0)
        FUZZ_CHECK(match == (found ? 1 : 0), "MatchFolded with mode " + std::to_string(mode));
    FUZZ_CHECK(FUZZ_TEXT(bufferText) == text && FUZZ_TEXT(bufferPattern) == pattern,
               "FindFolded changed a text");
}

// Texts made mostly of a few letters and their accented forms, so that
// matches and near-matches are common.
std::string SmallAlphabetText(FuzzedDataProvider& data, std::size_t maxLength)
{
    return fuzz::TextFrom(data, "aAbB\xE1\xC1\xE3\xE7\xC7\xD1\xF1 z", maxLength);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool small = data.ConsumeBool();
    const std::string a = small ? SmallAlphabetText(data, 24) : fuzz::TextUpTo(data, 64);
    const std::string b = small ? SmallAlphabetText(data, 6) : fuzz::TextUpTo(data, 64);
    const std::int32_t n = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                              : data.ConsumeIntegralInRange<std::int32_t>(-2, 80);
    const std::int32_t mode = data.ConsumeIntegral<std::int32_t>();
    // Read last, so that the seeds of the short texts stay as they are.
    const auto textLength = data.ConsumeIntegralInRange<std::size_t>(0, 40000);
    const auto patternLength = data.ConsumeIntegralInRange<std::size_t>(1, 300);
    const bool endsInThePattern = data.ConsumeBool();
    std::string hardText, hardPattern;
    if (textLength > 0 && !a.empty() && !b.empty()) {
        hardPattern = search_families::Repeated(b, patternLength);
        hardText = search_families::Repeated(a, textLength) + (endsInThePattern ? hardPattern : "");
    }
    for (const bilmex::detail::TextPath path : bilmex::detail::kTextPaths) {
        if (!bilmex::detail::UseTextPath(path)) continue;
        CheckFold(a);
        CheckCompare(a, b, n);
        CheckFind(a, b, mode == 0 ? 1 : mode);
        if (!hardText.empty()) CheckFind(hardText, hardPattern, 1);
    }
    return 0;
}
