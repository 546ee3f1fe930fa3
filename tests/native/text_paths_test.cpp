// Each path of the text routines against the one-character-at-a-time
// reference: random, accent-dense and adversarial texts at every alignment,
// long texts over many pages, and texts that end right before an unmapped
// page or start right after one.

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "common/text/detail/characters.h"
#include "common/text/detail/text_paths.h"
#include "tests/guarded_pages.h"
#include "tests/native/text_path_test.h"
#include "tests/search_families.h"

namespace {

namespace reference = bilmex::detail::scalar;

// Accented letters of the fold table, letters it leaves alone, their plain
// forms in both cases, and signs that sit next to letters in the code order.
constexpr char kAccentDense[] =
    "aAeEoOuUiIcCnN"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD1\xD2\xD3\xD4\xD5\xD6\xD9"
    "\xDA\xDB\xDC\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF1\xF2\xF3\xF4"
    "\xF5\xF6\xF9\xFA\xFB\xFC\xFF @[`{\x7F\x80";

class Texts {
  public:
    explicit Texts(unsigned seed) : random_(seed) {}

    std::size_t Below(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    // Any characters but the terminator.
    std::string AnyBytes(std::size_t length)
    {
        std::string text(length, ' ');
        for (char& c : text) c = static_cast<char>(1 + Below(255));
        return text;
    }

    std::string From(std::string_view alphabet, std::size_t length)
    {
        std::string text(length, ' ');
        for (char& c : text) c = alphabet[Below(alphabet.size())];
        return text;
    }

    std::string AccentDense(std::size_t length)
    {
        return From(std::string_view(kAccentDense, sizeof kAccentDense - 1), length);
    }

    // Mostly one letter in its case and accent forms, with a rare other one:
    // long near-matches everywhere.
    std::string Adversarial(std::size_t length)
    {
        std::string text = From("aaaaaaaAA\xE1\xE0\xC1", length);
        if (length > 0 && Below(2) == 0) text[Below(length)] = 'b';
        return text;
    }

    // The same comparison codes in other characters: case and accents
    // changed where the fold allows.
    std::string SameCodes(const std::string& text)
    {
        std::string out = text;
        for (char& c : out) {
            if (Below(2) != 0) continue;
            switch (c) {
                case 'a':
                    c = '\xE3';
                    break;
                case 'A':
                    c = 'a';
                    break;
                case 'e':
                    c = '\xC9';
                    break;
                case 'c':
                    c = '\xC7';
                    break;
                case '\xE1':
                    c = 'A';
                    break;
                default:
                    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
                    break;
            }
        }
        return out;
    }

    std::string Any(std::size_t length)
    {
        switch (Below(3)) {
            case 0:
                return AnyBytes(length);
            case 1:
                return AccentDense(length);
            default:
                return Adversarial(length);
        }
    }

  private:
    std::mt19937 random_;
};

// A text copied to a chosen alignment, with garbage before and after it so
// that a write outside the text shows.
class Placed {
  public:
    Placed(const std::string& text, std::size_t offset)
        : storage_(2 * kMargin + offset + text.size() + 1, '\x5A'),
          start_(AlignedStart() + offset),
          length_(text.size())
    {
        std::memcpy(data(), text.data(), text.size());
        data()[text.size()] = '\0';
    }

    char* data() { return storage_.data() + start_; }
    // The text with the garbage around it, to check what was written.
    std::string Surroundings() const
    {
        return storage_.substr(start_ - kGarbage, kGarbage + length_ + 1 + kGarbage);
    }

  private:
    static constexpr std::size_t kMargin = 128, kGarbage = 64;
    // Past the leading garbage, at the start of a 64-byte line.
    std::size_t AlignedStart() const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data()) + kGarbage;
        return kGarbage + (64 - address % 64) % 64;
    }
    std::string storage_;
    std::size_t start_, length_;
};

std::ptrdiff_t Offset(const char* found, const char* text)
{
    return found == nullptr ? -1 : found - text;
}

TEST(TextPaths, TheHookForcesEveryPathThatRuns)
{
    using bilmex::detail::TextPath;
    using bilmex::detail::TextRoutine;
    EXPECT_TRUE(bilmex::detail::TextPathRuns(TextPath::kScalar));
#if defined(__x86_64__)
    EXPECT_TRUE(bilmex::detail::TextPathRuns(TextPath::kSse2));  // the 64-bit baseline
#endif
    for (const TextPath path : bilmex::detail::kTextPaths) {
        SCOPED_TRACE(bilmex::detail::TextPathName(path));
        TextPath before[std::size(bilmex::detail::kTextRoutines)];
        for (const TextRoutine routine : bilmex::detail::kTextRoutines)
            before[static_cast<int>(routine)] = bilmex::detail::TextPathInUse(routine);
        const bool runs = bilmex::detail::TextPathRuns(path);
        EXPECT_EQ(bilmex::detail::UseTextPath(path), runs);
        for (const TextRoutine routine : bilmex::detail::kTextRoutines)
            EXPECT_EQ(bilmex::detail::TextPathInUse(routine),
                      runs ? path : before[static_cast<int>(routine)]);
    }
    bilmex::detail::UseBestTextPaths();
    for (const TextRoutine routine : bilmex::detail::kTextRoutines) {
        SCOPED_TRACE(bilmex::detail::TextRoutineName(routine));
        const TextPath best = bilmex::detail::BestTextPath(routine);
        EXPECT_TRUE(bilmex::detail::TextPathRuns(best));
        EXPECT_EQ(bilmex::detail::TextPathInUse(routine), best);
    }
}

TEST(TextPaths, EachCodeFilterPassesEveryCharacterOfItsCode)
{
    // The block search filters candidates on these; a character of the code
    // that failed its filter would be a missed occurrence. The few others
    // that pass (0xEE for "I", 0xFB for "U") are turned down by verification.
    using bilmex::detail::ComparisonCode;
    int othersPassing = 0;
    for (unsigned code = 1; code < 256; ++code) {
        bool isACode = false;  // the code of some character, as pattern codes are
        for (unsigned raw = 1; raw < 256; ++raw)
            isACode = isACode || ComparisonCode(static_cast<char>(raw)) == code;
        if (!isACode) continue;
        const bilmex::detail::CodeFilter& filter = bilmex::detail::kCodeFilter[code];
        for (unsigned raw = 1; raw < 256; ++raw) {
            const bool passes =
                bilmex::detail::PassesFilter(static_cast<unsigned char>(raw), filter);
            if (ComparisonCode(static_cast<char>(raw)) == code) {
                EXPECT_TRUE(passes) << "code " << code << " character " << raw;
            } else if (passes) {
                ++othersPassing;
            }
        }
    }
    EXPECT_LE(othersPassing, 4);
}

TEST(TextPaths, AccentTablesFoldLikeTheFoldTable)
{
    for (unsigned c = 0xC0; c < 0x100; ++c) {
        SCOPED_TRACE(c);
        const unsigned change = bilmex::detail::kAccentChange[c & 0x1F];
        EXPECT_EQ(c ^ change, static_cast<unsigned char>(FoldAccent(static_cast<char>(c))));
    }
}

class TextPathsAgree : public TextPathTest {};
RUN_ON_EACH_TEXT_PATH(TextPathsAgree);

TEST_P(TextPathsAgree, FoldTextAtEveryAlignmentWritesOnlyTheText)
{
    Texts texts(1);
    for (std::size_t length = 0; length < 160; ++length) {
        for (std::size_t offset = 0; offset < 64; ++offset) {
            const std::string text = texts.Any(length);
            Placed expected(text, offset), actual(text, offset);
            reference::FoldText(expected.data());
            ASSERT_EQ(FoldText(actual.data()), actual.data());
            ASSERT_EQ(actual.Surroundings(), expected.Surroundings())
                << "length " << length << " offset " << offset;
        }
    }
}

TEST_P(TextPathsAgree, CompareFoldedOnPairsAtAnyAlignment)
{
    Texts texts(2);
    for (int round = 0; round < 20000; ++round) {
        const std::string a = texts.Any(texts.Below(100));
        std::string b;
        switch (texts.Below(4)) {
            case 0:
                b = texts.Any(texts.Below(100));
                break;
            case 1:
                b = texts.SameCodes(a);
                break;
            case 2:  // one character changed
                b = texts.SameCodes(a);
                if (!b.empty()) b[texts.Below(b.size())] = static_cast<char>(1 + texts.Below(255));
                break;
            default:  // cut or lengthened
                b = texts.SameCodes(a).substr(0, texts.Below(a.size() + 1)) +
                    texts.Any(texts.Below(3));
                break;
        }
        Placed pa(a, texts.Below(64)), pb(b, texts.Below(64));
        const int32_t counts[] = {static_cast<int32_t>(texts.Below(120)) - 4, INT32_MAX,
                                  static_cast<int32_t>(a.size())};
        for (const int32_t n : counts) {
            ASSERT_EQ(CompareFolded(pa.data(), pb.data(), n),
                      reference::CompareFolded(pa.data(), pb.data(), n))
                << "a " << a << " b " << b << " n " << n;
        }
    }
}

TEST_P(TextPathsAgree, FindFoldedOnRandomAccentDenseAndAdversarialTexts)
{
    Texts texts(3);
    for (int round = 0; round < 20000; ++round) {
        std::string text = texts.Any(texts.Below(200));
        std::string pattern;
        switch (texts.Below(4)) {
            case 0:
                pattern = texts.Any(1 + texts.Below(6));
                break;
            case 1:  // a stretch of the text, in other characters of the same codes
                if (!text.empty()) {
                    const std::size_t from = texts.Below(text.size());
                    pattern = texts.SameCodes(text.substr(from, 1 + texts.Below(40)));
                }
                break;
            case 2:  // the same, with its last character changed: a late failure
                if (!text.empty()) {
                    const std::size_t from = texts.Below(text.size());
                    pattern = text.substr(from, 1 + texts.Below(40));
                    pattern.back() = static_cast<char>(1 + texts.Below(255));
                }
                break;
            default:
                pattern = texts.Adversarial(1 + texts.Below(30));
                text = texts.Adversarial(texts.Below(300));
                break;
        }
        Placed pt(text, texts.Below(64)), pp(pattern, texts.Below(64));
        ASSERT_EQ(Offset(FindFolded(pt.data(), pp.data()), pt.data()),
                  Offset(reference::FindFolded(pt.data(), pp.data()), pt.data()))
            << "text " << text << " pattern " << pattern;
        ASSERT_EQ(MatchFolded(pt.data(), pp.data(), 0, 1),
                  reference::FindFolded(pt.data(), pp.data()) != nullptr ? 1 : 0);
    }
}

TEST_P(TextPathsAgree, FindFoldedWhereCandidatesFailLate)
{
    // Periodic texts and patterns: every other start passes the filter and
    // fails only at the pattern's end, so the search hands over to Two-Way.
    const struct {
        std::string text, pattern;
    } cases[] = {
        {std::string(20000, 'a'), std::string(999, 'a') + "b"},
        {std::string(20000, 'a') + "b", std::string(999, 'a') + "b"},
        {[] {
             std::string t;
             for (int i = 0; i < 5000; ++i) t += "ab";
             return t;
         }(),
         [] {
             std::string p;
             for (int i = 0; i < 300; ++i) p += "AB";
             return p + "BB";
         }()},
        {[] {
             std::string t;
             for (int i = 0; i < 5000; ++i) t += "ab";
             return t + "b";
         }(),
         [] {
             std::string p;
             for (int i = 0; i < 300; ++i)
                 p += "\xE1"
                      "B";
             return p + "B";
         }()},
        {std::string(3000, 'a') + std::string(700, '\xE1') + "x", std::string(500, '\xC1') + "X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.size());
        for (std::size_t offset = 0; offset < 40; offset += 7) {
            Placed pt(c.text, offset);
            EXPECT_EQ(Offset(FindFolded(pt.data(), c.pattern.c_str()), pt.data()),
                      Offset(reference::FindFolded(pt.data(), c.pattern.c_str()), pt.data()));
        }
    }
}

TEST_P(TextPathsAgree, LongTextsOverManyPages)
{
    Texts texts(4);
    for (int round = 0; round < 40; ++round) {
        const std::string text = texts.Any(10000 + texts.Below(20000));
        // Fold
        const std::size_t offset = texts.Below(64);
        Placed expected(text, offset), actual(text, offset);
        reference::FoldText(expected.data());
        FoldText(actual.data());
        ASSERT_EQ(actual.Surroundings(), expected.Surroundings());
        // Compare with a copy of the same codes, differing late or not at all
        std::string other = texts.SameCodes(text);
        if (round % 2 == 0) other[other.size() - 1 - texts.Below(100)] = '\x01';
        Placed pa(text, texts.Below(64)), pb(other, texts.Below(64));
        ASSERT_EQ(CompareFolded(pa.data(), pb.data(), INT32_MAX),
                  reference::CompareFolded(pa.data(), pb.data(), INT32_MAX));
        // Search for a stretch from near the end
        const std::string pattern =
            texts.SameCodes(text.substr(text.size() - 50 - texts.Below(100), 1 + texts.Below(30)));
        ASSERT_EQ(Offset(FindFolded(pa.data(), pattern.c_str()), pa.data()),
                  Offset(reference::FindFolded(pa.data(), pattern.c_str()), pa.data()));
    }
}

// ---- The hard searches ----------------------------------------------------------

// Prose without "x", to end the family of a hard stretch before ordinary text.
std::string Prose(std::size_t size)
{
    return search_families::Repeated("Jo\xE3o da Concei\xE7\xE3o mora na rua S\xE3o Bento, ", size);
}

struct SearchCase {
    std::string name, text, pattern;
};

// Each family as it is (no occurrence), with the pattern planted at the
// text's end and two thirds in, and in other characters of the same codes.
std::vector<SearchCase> FamilyCases(std::size_t size)
{
    Texts texts(6);
    std::vector<SearchCase> cases;
    for (const search_families::Family& family : search_families::Families(size, Prose(size))) {
        const std::string& text = family.text;
        const std::string& pattern = family.pattern;
        cases.push_back({family.name, text, pattern});
        cases.push_back({family.name + " in other characters", texts.SameCodes(text),
                         texts.SameCodes(pattern)});
        if (pattern.size() > text.size()) continue;
        for (const std::size_t at : {text.size() - pattern.size(), text.size() * 2 / 3}) {
            if (at + pattern.size() > text.size()) continue;
            std::string planted = text;
            planted.replace(at, pattern.size(), texts.SameCodes(pattern));
            cases.push_back({family.name + " found at " + std::to_string(at), planted, pattern});
        }
    }
    return cases;
}

// The search by its definition: the first start from which the codes agree
// with the pattern's, a start at a time; the offset of the occurrence's last
// character, or -1.
std::ptrdiff_t PlainFind(std::string_view text, std::string_view pattern)
{
    using bilmex::detail::ComparisonCode;
    if (pattern.empty()) return -1;
    for (std::size_t s = 0; s + pattern.size() <= text.size(); ++s) {
        std::size_t k = 0;
        while (k < pattern.size() && ComparisonCode(text[s + k]) == ComparisonCode(pattern[k])) ++k;
        if (k == pattern.size()) return static_cast<std::ptrdiff_t>(s + k - 1);
    }
    return -1;
}

TEST(TextPaths, TheReferenceSearchFindsWhatAPlainScanFindsInTheHardFamilies)
{
    for (const SearchCase& c : FamilyCases(3000)) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Offset(reference::FindFolded(c.text.c_str(), c.pattern.c_str()), c.text.c_str()),
                  PlainFind(c.text, c.pattern));
    }
}

TEST_P(TextPathsAgree, FindFoldedOnTheHardFamilies)
{
    // Long enough for a stretch of Two-Way and a return to the filter.
    for (const std::size_t size : {std::size_t{3000}, std::size_t{40000}}) {
        for (const SearchCase& c : FamilyCases(size)) {
            SCOPED_TRACE(c.name + " in " + std::to_string(size));
            for (const std::size_t offset : {0u, 13u, 31u}) {
                Placed pt(c.text, offset);
                EXPECT_EQ(Offset(FindFolded(pt.data(), c.pattern.c_str()), pt.data()),
                          Offset(reference::FindFolded(pt.data(), c.pattern.c_str()), pt.data()));
            }
        }
    }
}

// ---- Texts beside unmapped pages -----------------------------------------------

class TextsBesideUnmappedPages : public TextPathTest {};
RUN_ON_EACH_TEXT_PATH(TextsBesideUnmappedPages);

TEST_P(TextsBesideUnmappedPages, EveryRoutineStaysInItsPages)
{
    // Two regions, so that both texts of a comparison can end at a guard.
    GuardedPages first, second;
    ASSERT_TRUE(first.Ready() && second.Ready());
    Texts texts(5);
    for (std::size_t length = 0; length < 300; ++length) {
        SCOPED_TRACE(length);
        const std::string text = texts.Any(length);
        const std::string sameCodes = texts.SameCodes(text);
        for (const bool atEnd : {true, false}) {
            // Fold
            std::string expected = text;
            reference::FoldText(expected.data());
            char* a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            FoldText(a);
            ASSERT_EQ(std::string(a), expected);
            // Compare: equal codes, so both texts are read to their ends
            a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            char* b = atEnd ? second.AtEnd(sameCodes) : second.AtStart(sameCodes);
            ASSERT_EQ(CompareFolded(a, b, INT32_MAX), 0);
            ASSERT_EQ(CompareFolded(b, a, static_cast<int32_t>(length) + 5), 0);
            // Search: patterns that are not found, found at the end, and the
            // text itself, each beside a guard as well
            const std::string patterns[] = {
                "\x01",
                sameCodes.substr(length - std::min<std::size_t>(length, 1 + length % 9)),
                sameCodes + "x",
                texts.Adversarial(1 + length % 20),
            };
            for (const std::string& pattern : patterns) {
                const char* p = atEnd ? second.AtEnd(pattern) : second.AtStart(pattern);
                ASSERT_EQ(Offset(FindFolded(a, p), a), Offset(reference::FindFolded(a, p), a))
                    << "pattern " << pattern;
                ASSERT_EQ(FindFolded(p, a) == nullptr, reference::FindFolded(p, a) == nullptr);
            }
        }
    }
}

TEST_P(TextsBesideUnmappedPages, TheHardFamiliesStayInTheirPages)
{
    GuardedPages texts, patterns;
    ASSERT_TRUE(texts.Ready() && patterns.Ready());
    for (const SearchCase& c : FamilyCases(texts.Room() - 64)) {
        SCOPED_TRACE(c.name);
        for (const bool atEnd : {true, false}) {
            const char* text = atEnd ? texts.AtEnd(c.text) : texts.AtStart(c.text);
            const char* pattern = atEnd ? patterns.AtEnd(c.pattern) : patterns.AtStart(c.pattern);
            ASSERT_EQ(Offset(FindFolded(text, pattern), text),
                      Offset(reference::FindFolded(text, pattern), text));
        }
    }
}

}  // namespace
