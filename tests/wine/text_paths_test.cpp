// The Windows builds' text routines on each path the processor runs, held
// against the scalar path: random, accent-dense and adversarial texts at
// every alignment, the hard searches of tests/search_families.h, and texts
// that end right before a page without access or start right after one. The
// 64-bit build's baseline path is SSE2; the 32-bit build chooses SSE2, SSSE3
// or AVX2 at run time, like the 64-bit one does for SSSE3 and AVX2.
// BILMEX_SMOKE_TEST: the same under --smoke, with fewer random rounds.
#include <windows.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>

#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "tests/guarded_pages.h"
#include "tests/search_families.h"
#include "tests/wine/check.h"

namespace {

namespace paths = bilmex::detail;
namespace reference = bilmex::detail::scalar;

std::ptrdiff_t Offset(const char* found, const char* text)
{
    return found == nullptr ? -1 : found - text;
}

class Texts {
  public:
    explicit Texts(unsigned seed) : random_(seed) {}
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : random_() % n; }

    std::string From(const std::string& alphabet, std::size_t length)
    {
        std::string text(length, ' ');
        for (char& c : text) c = alphabet[Below(alphabet.size())];
        return text;
    }

    // Any characters but the terminator, accent-dense ones, or long runs
    // of one letter in its case and accent forms.
    std::string Any(std::size_t length)
    {
        static const std::string accentDense =
            "aAeEcCnN \xC0\xC1\xC3\xC5\xC7\xC9\xCA\xCD\xCE\xD1\xD3\xD5\xDA\xDB\xDC\xE0\xE1\xE3"
            "\xE5\xE7\xE9\xEA\xED\xEE\xF1\xF3\xF5\xFA\xFB\xFC\xFF{\x7F\x80";
        switch (Below(3)) {
            case 0: {
                std::string text(length, ' ');
                for (char& c : text) c = static_cast<char>(1 + Below(255));
                return text;
            }
            case 1:
                return From(accentDense, length);
            default:
                return From("aaaaaaAA\xE1\xC1", length) + (Below(2) == 0 ? "b" : "");
        }
    }

  private:
    std::mt19937 random_;
};

// A copy of the text at an offset in a buffer of garbage.
std::string Placed(const std::string& text, std::size_t offset)
{
    return std::string(offset, '\x5A') + text + '\0' + std::string(40, '\x5A');
}

// FoldText, CompareFolded over both counts and FindFolded of both patterns
// give the reference's results on the text a, in place at its offset.
void CheckOnePair(check::Where where, const std::string& a, std::size_t offsetA,
                  const std::string& b, std::size_t offsetB, const std::string& pattern,
                  std::int32_t count)
{
    std::string folded = Placed(a, offsetA), expected = folded;
    FoldText(&folded[offsetA]);
    reference::FoldText(&expected[offsetA]);
    check::Equal(where, "FoldText, with the garbage around it", folded, expected);

    const std::string pa = Placed(a, offsetA), pb = Placed(b, offsetB);
    const char* ta = pa.c_str() + offsetA;
    const char* tb = pb.c_str() + offsetB;
    for (const std::int32_t n : {INT32_MAX, count})
        check::Equal(where, "CompareFolded", CompareFolded(ta, tb, n),
                     reference::CompareFolded(ta, tb, n));
    for (const char* p : {pattern.c_str(), tb})
        check::Equal(where, "FindFolded", Offset(FindFolded(ta, p), ta),
                     Offset(reference::FindFolded(ta, p), ta));
}

void CheckRandomTexts(int rounds)
{
    Texts texts(7);
    for (int round = 0; round < rounds; ++round) {
        const std::string a = texts.Any(texts.Below(120));
        std::string expected = a;
        reference::FoldText(&expected[0]);
        std::string b = texts.Below(2) == 0 ? expected : texts.Any(20);
        if (!b.empty() && texts.Below(3) == 0) b[texts.Below(b.size())] = 'q';
        const std::string pattern =
            a.empty() ? b : a.substr(texts.Below(a.size()), 1 + texts.Below(12));
        const check::Trace trace("a \"" + check::Visible(a) + "\", b \"" + check::Visible(b) +
                                 "\"");
        CheckOnePair(HERE, a, texts.Below(40), b, texts.Below(40), pattern,
                     static_cast<std::int32_t>(texts.Below(130)) - 3);
    }
}

// Prose without "x", to end the family of a hard stretch before ordinary text.
std::string Prose(std::size_t size)
{
    return search_families::Repeated("Jo\xE3o da Concei\xE7\xE3o mora na rua S\xE3o Bento, ", size);
}

// Each hard family as it is, with the pattern written in at the text's end,
// and beside the guards.
void CheckHardFamilies(GuardedPages& guarded)
{
    for (const search_families::Family& family :
         search_families::Families(guarded.Room() - 64, Prose(guarded.Room()))) {
        const check::Trace trace(family.name);
        std::string found = family.text;
        if (family.pattern.size() <= found.size())
            found.replace(found.size() - family.pattern.size(), family.pattern.size(),
                          family.pattern);
        const std::string* texts[] = {&family.text, &found};
        for (const std::string* text : texts) {
            for (const bool atEnd : {true, false}) {
                const char* t = atEnd ? guarded.AtEnd(*text) : guarded.AtStart(*text);
                check::Equal(HERE, "FindFolded", Offset(FindFolded(t, family.pattern.c_str()), t),
                             Offset(reference::FindFolded(t, family.pattern.c_str()), t));
            }
        }
    }
}

void CheckBesideGuardPages(GuardedPages& first, GuardedPages& second)
{
    Texts texts(11);
    for (std::size_t length = 0; length < 200; ++length) {
        const std::string text = texts.Any(length);
        std::string expected = text;
        reference::FoldText(&expected[0]);
        const check::Trace trace("text \"" + check::Visible(text) + "\"");
        for (const bool atEnd : {true, false}) {
            char* a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            FoldText(a);
            CHECK_EQ(std::string(a), expected);
            char* b = atEnd ? second.AtEnd(expected) : second.AtStart(expected);
            a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            CHECK_EQ(CompareFolded(a, b, INT32_MAX), reference::CompareFolded(a, b, INT32_MAX));
            const std::string pattern = expected.substr(length - std::min<std::size_t>(length, 5));
            const char* p = atEnd ? second.AtEnd(pattern) : second.AtStart(pattern);
            CHECK_EQ(Offset(FindFolded(a, p), a), Offset(reference::FindFolded(a, p), a));
            CHECK((FindFolded(p, a) == nullptr) == (reference::FindFolded(p, a) == nullptr));
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    GuardedPages first, second;
    CHECK(first.Ready() && second.Ready());
    std::string ran;
    for (const paths::TextPath path : paths::kTextPaths) {
        if (!paths::UseTextPath(path)) continue;
        const check::Trace trace(paths::TextPathName(path));
        ran += std::string(" ") + paths::TextPathName(path);
        CheckRandomTexts(smoke ? 3000 : 20000);
        if (first.Ready() && second.Ready()) {
            CheckBesideGuardPages(first, second);
            CheckHardFamilies(first);
        }
    }
    paths::UseBestTextPaths();
    std::printf("text paths run:%s\n", ran.c_str());
#if defined(__x86_64__) || defined(__i386__)
    CHECK(ran.find("SSE2") != std::string::npos);
#endif
    return check::Summary();
}
