// Accent folding, folded comparison and search, the switch parser and the
// buffer cleaners.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "common/bilmex.h"
#include "common/text/detail/characters.h"
#include "tests/native/text_path_test.h"

namespace {

// A buffer with room to spare, pre-filled so that a forgotten write shows.
struct Buffer {
    explicit Buffer(const char* text)
    {
        std::memset(data, '#', sizeof data);
        std::strcpy(data, text);
    }
    char data[64];
};

// The routines with block-wise paths run every case on each path.
class FoldTextOnEachPath : public TextPathTest {};
class CompareFoldedOnEachPath : public TextPathTest {};
class FindFoldedOnEachPath : public TextPathTest {};
class MatchFoldedOnEachPath : public TextPathTest {};
class ShortTextsOnEachPath : public TextPathTest {};
RUN_ON_EACH_TEXT_PATH(FoldTextOnEachPath);
RUN_ON_EACH_TEXT_PATH(CompareFoldedOnEachPath);
RUN_ON_EACH_TEXT_PATH(FindFoldedOnEachPath);
RUN_ON_EACH_TEXT_PATH(MatchFoldedOnEachPath);
RUN_ON_EACH_TEXT_PATH(ShortTextsOnEachPath);

TEST(FoldAccent, FoldsTheTableAndKeepsTheRest)
{
    const struct {
        unsigned char in, out;
    } cases[] = {
        {0xC9, 'E'},
        {0xE7, 'c'},
        {0xD6, 'O'},
        {0xC0, 'A'},
        {0xC4, 'A'},
        {0xC7, 'C'},
        {0xCB, 'E'},
        {0xCC, 'I'},
        {0xCD, 'I'},
        {0xCF, 'I'},
        {0xD2, 'O'},
        {0xD9, 'U'},
        {0xDA, 'U'},
        {0xDC, 'U'},
        {0xE0, 'a'},
        {0xE3, 'a'},
        {0xE9, 'e'},
        {0xEC, 'i'},
        {0xED, 'i'},
        {0xEF, 'i'},
        {0xF2, 'o'},
        {0xF5, 'o'},
        {0xF9, 'u'},
        {0xFA, 'u'},
        {0xFC, 'u'},
        // Left alone: no fold for these letters and signs.
        {0xCE, 0xCE},
        {0xDB, 0xDB},
        {0xD1, 0xD1},
        {0xC5, 0xC5},
        {0xFF, 0xFF},
        {0xC6, 0xC6},
        {0xD0, 0xD0},
        {0xD7, 0xD7},
        {0xD8, 0xD8},
        {0xDD, 0xDD},
        {0xDE, 0xDE},
        {0xDF, 0xDF},
        {0xE5, 0xE5},
        {0xE6, 0xE6},
        {0xEE, 0xEE},
        {0xF0, 0xF0},
        {0xF1, 0xF1},
        {0xF7, 0xF7},
        {0xF8, 0xF8},
        {0xFB, 0xFB},
        {0xFD, 0xFD},
        {0xFE, 0xFE},
        {'a', 'a'},
        {'Z', 'Z'},
        {0x7F, 0x7F},
        {0x80, 0x80},
        {0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.in));
        EXPECT_EQ(static_cast<unsigned char>(FoldAccent(static_cast<char>(c.in))), c.out);
    }
}

TEST(FoldAccent, ExactlyFortyTwoCodesFold)
{
    int folded = 0;
    for (int c = 0; c < 256; ++c)
        if (static_cast<unsigned char>(FoldAccent(static_cast<char>(c))) != c) ++folded;
    EXPECT_EQ(folded, 42);
}

TEST_P(FoldTextOnEachPath, FoldsInPlaceAndReturnsTheBuffer)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"A\xE7\xE3o", "Acao"},
        {"{|}~\x7F", "{|}~\x7F"},
        {"S\xC3O PAULO \xD1\xF1", "SAO PAULO \xD1\xF1"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        Buffer b(c.in);
        EXPECT_EQ(FoldText(b.data), b.data);
        EXPECT_STREQ(b.data, c.out);
    }
}

TEST_P(CompareFoldedOnEachPath, ComparesByComparisonCode)
{
    const struct {
        const char* a;
        const char* b;
        int32_t n;
        int32_t expected;
    } cases[] = {
        {"\xC1RVORE", "arvore", 6, 0},
        {"ab", "abc", 3, -1},  // code 0 against "C"
        {"abc", "ab", 3, 1},
        {"\xD1", "\xF1", 1, -1},
        {"\xF1", "z", 1, 1},  // unfolded letters sort above 7-bit codes
        {"abc", "xyz", 0, 0},
        {"abc", "xyz", -5, 0},
        {"abcX", "ABCy", 3, 0},
        {"abcX", "ABCy", 4, -1},
        {"jos\xE9", "JOSE", 4, 0},
        {"", "", 10, 0},
        {"a", "a", INT32_MAX, 0},
        {"", "a", 1, -1},
        {"[", "a", 1, 1},  // "a" compares as "A", below "["
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareFolded(c.a, c.b, c.n), c.expected);
    }
}

// The comparison position by position, codes 0 past each text's end.
int32_t ReferenceCompare(const std::string& a, const std::string& b, int32_t n)
{
    using bilmex::detail::ComparisonCode;
    for (int32_t i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const unsigned ca = at < a.size() ? ComparisonCode(a[at]) : 0;
        const unsigned cb = at < b.size() ? ComparisonCode(b[at]) : 0;
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return 0;
}

TEST_P(CompareFoldedOnEachPath, AgreesWithThePositionByPositionRuleOnRandomTexts)
{
    const char alphabet[] = {'a', 'A', '\xE1', '\xC1', 'b', '\xF1', '\xD1', '{', '\x7F', '\xFF'};
    std::mt19937 random(777);
    for (int round = 0; round < 100000; ++round) {
        std::string a(random() % 12, ' '), b(random() % 12, ' ');
        for (char& ch : a) ch = alphabet[random() % std::size(alphabet)];
        for (char& ch : b) ch = alphabet[random() % std::size(alphabet)];
        if (round % 2 == 0) b = a.substr(0, random() % (a.size() + 1)) + b;
        const auto n = static_cast<int32_t>(random() % 16) - 2;
        ASSERT_EQ(CompareFolded(a.c_str(), b.c_str(), n), ReferenceCompare(a, b, n))
            << a << " / " << b << " n " << n;
    }
}

TEST_P(FoldTextOnEachPath, EveryCodeAsFoldAccent)
{
    char text[256];
    for (int c = 1; c < 256; ++c) text[c - 1] = static_cast<char>(c);
    text[255] = '\0';
    FoldText(text);
    for (int c = 1; c < 256; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(text[c - 1], FoldAccent(static_cast<char>(c)));
    }
}

// The plain left-to-right scan, to hold the fast search against.
std::ptrdiff_t ReferenceFind(const std::string& text, const std::string& pattern)
{
    using bilmex::detail::ComparisonCode;
    if (pattern.empty() || pattern.size() > text.size()) return -1;
    for (std::size_t s = 0; s + pattern.size() <= text.size(); ++s) {
        std::size_t i = 0;
        while (i < pattern.size() && ComparisonCode(text[s + i]) == ComparisonCode(pattern[i])) ++i;
        if (i == pattern.size()) return static_cast<std::ptrdiff_t>(s + pattern.size() - 1);
    }
    return -1;
}

std::ptrdiff_t FoundAt(const char* text, const char* pattern)
{
    const char* found = FindFolded(text, pattern);
    return found == nullptr ? -1 : found - text;
}

TEST_P(FindFoldedOnEachPath, PointsAtTheLastCharacterOfTheFirstOccurrence)
{
    const struct {
        const char* text;
        const char* pattern;
        std::ptrdiff_t expected;  // index of the character returned, -1 for null
    } cases[] = {
        {"xab", "ab", 2},
        {"aab", "ab", 2},
        {"aaab", "aab", 3},
        {"s\xE3o paulo", "SAO", 2},
        {"abc", "", -1},
        {"", "a", -1},
        {"", "", -1},
        {"ab", "abc", -1},
        {"abcabc", "abc", 2},
        {"xyz", "XYZ", 2},
        {"\xF1", "\xD1", -1},
        {"maria jos\xE9", "JOSE", 9},
        {"abababac", "ababac", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(FoundAt(c.text, c.pattern), c.expected);
    }
}

TEST_P(FindFoldedOnEachPath, AgreesWithThePlainScanOnRandomTexts)
{
    // Small alphabets with case and accent variants make periodic patterns
    // and near misses common.
    const char alphabet[] = {'a', 'A', '\xE1', 'b', 'B', 'c', '\xD1', '\xF1'};
    std::mt19937 random(12345);
    for (int round = 0; round < 200000; ++round) {
        const std::size_t letters = 1 + random() % 4;
        const auto pick = [&] { return alphabet[random() % (letters == 4 ? 8 : letters * 2)]; };
        std::string text(random() % 40, ' '), pattern(1 + random() % 8, ' ');
        for (char& ch : text) ch = pick();
        for (char& ch : pattern) ch = pick();
        // Plant the pattern sometimes, so that matches are frequent.
        if (round % 3 == 0 && pattern.size() <= text.size())
            text.replace(random() % (text.size() - pattern.size() + 1), pattern.size(), pattern);
        ASSERT_EQ(FoundAt(text.c_str(), pattern.c_str()), ReferenceFind(text, pattern))
            << "text " << text << " pattern " << pattern;
    }
}

TEST_P(FindFoldedOnEachPath, AdversarialPatternInALongRun)
{
    const std::string text(1000000, 'a');
    const std::string pattern = std::string(999, 'a') + "b";
    EXPECT_EQ(FindFolded(text.c_str(), pattern.c_str()), nullptr);
    const std::string ending = text + "B";
    EXPECT_EQ(FoundAt(ending.c_str(), pattern.c_str()), 1000000);
}

TEST_P(MatchFoldedOnEachPath, PrefixModeAndSearchMode)
{
    const struct {
        const char* text;
        const char* pattern;
        int32_t n, mode, expected;
    } cases[] = {
        {"jos\xE9", "JOS", 3, 0, 1},
        {"maria jos\xE9", "JOSE", 0, 1, 1},
        {"maria jos\xE9", "JOSE", 4, 0, 0},
        {"maria", "MARIANA", 7, 0, 0},
        {"maria", "", 0, 0, 1},
        {"maria", "", 0, 1, 0},
        {"maria", "RIA", 3, -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
        EXPECT_EQ(MatchFolded(c.text, c.pattern, c.n, c.mode), c.expected);
    }
}

TEST(ParseSwitch, TableFormCodeFormAndAskConvention)
{
    const char* table = "nome[1-40],data[2-10],cod[3]";
    const struct {
        const char* arg;
        int32_t width;
        const char* text;
        int32_t code, length, ask;
    } cases[] = {
        {"/nome Ana?", 25, "Ana", 1, 40, 1},
        {"/NOME Ana", 25, "Ana", 1, 3, 0},
        {"/data?", 25, "", 2, 10, 1},
        {"/cod 12?", 25, "12?", 3, 3, 0},
        {"/nomeX", 25, "X", 1, 1, 0},
        {"/xyz?", 25, "/xyz", -7, 25, 1},
        {"/p123=Texto?", 25, "Texto", 123, 25, 1},
        {"/P 07=x", 25, "x", 7, 1, 0},
        {"/p12=abc", 25, "/p12=abc", -7, 8, 0},
        {"Texto?", 25, "Texto", -7, 25, 1},
        {"Texto?", 0, "Texto?", -7, 6, 0},
        {"?", 5, "", -7, 5, 1},
        {"", 5, "", -7, 0, 0},
        {"/", 25, "/", -7, 1, 0},
        {"/nome", 25, "", 1, 0, 0},
        {"/nome  two", 25, " two", 1, 4, 0},  // only one blank goes with the name
        {"/no", 25, "/no", -7, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arg);
        Buffer b(c.arg);
        int32_t length = static_cast<int32_t>(std::strlen(c.arg));
        int32_t code = -7, ask = -9;
        ParseSwitch(b.data, &length, &code, &ask, c.width, table);
        EXPECT_STREQ(b.data, c.text);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(ask, c.ask);
    }
}

TEST(ParseSwitch, TableWalkDetails)
{
    const struct {
        const char* table;
        const char* arg;
        const char* text;
        int32_t code, length;
    } cases[] = {
        {"ab[1],a[2]", "/a x", "x", 2, 1},   // table order: "ab" does not start "a x"
        {"a[2],ab[1]", "/ab", "b", 2, 1},    // the first prefix wins
        {"nome [4]", "/nome x", "x", 4, 1},  // the blank is part of the name
        {"nome [4]", "/nomex", "/nomex", -7, 6},
        {"x[9-]", "/x", "", 9, 0},
        {"x[", "/x", "/x", -7, 2},  // no "]": never recognised
        {"", "/x", "/x", -7, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.arg);
        Buffer b(c.arg);
        int32_t length = static_cast<int32_t>(std::strlen(c.arg));
        int32_t code = -7, ask = -9;
        ParseSwitch(b.data, &length, &code, &ask, 25, c.table);
        EXPECT_STREQ(b.data, c.text);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(ask, 0);
    }
}

TEST(ParseSwitch, EntryWidthReplacesTheCallersWidth)
{
    Buffer b("/x?");
    int32_t length = 3, code = 0, ask = 0;
    ParseSwitch(b.data, &length, &code, &ask, 25, "x[5-12]");
    EXPECT_STREQ(b.data, "");
    EXPECT_EQ(code, 5);
    EXPECT_EQ(length, 12);
    EXPECT_EQ(ask, 1);
}

TEST(ParseSwitch, LengthPastTheTextIsNotRead)
{
    // A length beyond the terminator finds no "?" there.
    Buffer b("ab?");
    b.data[4] = '?';
    int32_t length = 5, code = 0, ask = 0;
    ParseSwitch(b.data, &length, &code, &ask, 25, "");
    EXPECT_STREQ(b.data, "ab?");
    EXPECT_EQ(length, 5);
    EXPECT_EQ(ask, 0);
}

// A heap copy of exactly the text's size, so the address sanitizer sees any
// read past the terminator.
std::unique_ptr<char[]> ExactCopy(const char* text)
{
    const std::size_t size = std::strlen(text) + 1;
    std::unique_ptr<char[]> copy(new char[size]);
    std::memcpy(copy.get(), text, size);
    return copy;
}

TEST_P(ShortTextsOnEachPath, AreNotReadPastTheirEnd)
{
    for (const char* text : {"", "/", "/p", "/p1", "/p1=", "?", "/n", "/nome", "a"}) {
        SCOPED_TRACE(text);
        const auto arg = ExactCopy(text);
        int32_t length = static_cast<int32_t>(std::strlen(text)), code = 0, ask = 0;
        ParseSwitch(arg.get(), &length, &code, &ask, 25, "nome[1-40],n[2]");
        const auto other = ExactCopy("ab");
        EXPECT_LE(CompareFolded(arg.get(), other.get(), INT32_MAX), 1);
        EXPECT_EQ(FindFolded(arg.get(), "zzzzzzzz"), nullptr);
        FindFolded(other.get(), arg.get());
        FirstCharAboveFive(arg.get());
    }
}

TEST(ControlsToSpaces, OnlyCodesOneToThirtyOne)
{
    Buffer b(
        "a\tb\rc\nd\x1F"
        "e\x7F\x80\xFF");
    EXPECT_EQ(ControlsToSpaces(b.data), b.data);
    EXPECT_STREQ(b.data, "a b c d e\x7F\x80\xFF");
}

TEST(TrimRight, RemovesTrailingSpacesOnly)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"   ", ""},       {"ab\t", "ab\t"}, {"ab  ", "ab"},
        {" a b ", " a b"}, {"", ""},         {"ab\t ", "ab\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Buffer b(c.in);
        EXPECT_EQ(TrimRight(b.data), b.data);
        EXPECT_STREQ(b.data, c.out);
    }
}

TEST(PadRight, CutsOrFillsToExactlyN)
{
    const struct {
        const char* in;
        int32_t n;
        const char* out;
    } cases[] = {
        {"ab", 4, "ab  "}, {"abcdef", 4, "abcd"}, {"abc", 0, ""},
        {"", 3, "   "},    {"abcd", 4, "abcd"},   {"abc", -3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        Buffer b(c.in);
        EXPECT_EQ(PadRight(b.data, c.n), b.data);
        EXPECT_STREQ(b.data, c.out);
    }
}

TEST(PadRight, StaysInsideABufferOfNPlusOne)
{
    // Heap buffers of exactly n + 1 let the address sanitizer see any overrun.
    for (int32_t n = 0; n < 8; ++n) {
        for (std::size_t length = 0; length <= static_cast<std::size_t>(n); ++length) {
            std::unique_ptr<char[]> buffer(new char[static_cast<std::size_t>(n) + 1]);
            std::memset(buffer.get(), 'x', length);
            buffer[length] = '\0';
            PadRight(buffer.get(), n);
            EXPECT_EQ(std::strlen(buffer.get()), static_cast<std::size_t>(n));
        }
    }
}

TEST(FirstCharAboveFive, SevenBitCodesAboveFive)
{
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"6", 1}, {"9", 1}, {"A", 1},    {"z", 1}, {"\x7F", 1}, {"5", 0},
        {"0", 0}, {" ", 0}, {"\xE9", 0}, {"", 0},  {"\x80", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FirstCharAboveFive(c.text), c.expected);
    }
}

}  // namespace
