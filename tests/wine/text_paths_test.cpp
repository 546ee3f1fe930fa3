// The Windows builds' text routines on each path the processor runs, held
// against the scalar path: random, accent-dense and adversarial texts at
// every alignment, and texts that end right before a page without access or
// start right after one. The 64-bit build's baseline path is SSE2; the
// 32-bit build chooses SSE2, SSSE3 or AVX2 at run time, like the 64-bit one
// does for SSSE3 and AVX2. BILMEX_SMOKE_TEST: the same under --smoke, with
// fewer random rounds.
#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "tests/guarded_pages.h"

namespace {

namespace paths = bilmex::detail;
namespace reference = bilmex::detail::scalar;

int failures = 0;

void Fail(int line, const char* path, const std::string& what)
{
    if (++failures <= 20) std::printf("text_paths_test.cpp:%d: %s: %s\n", line, path, what.c_str());
}

// Printable form of a text for failure messages.
std::string Show(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        char hex[8];
        std::snprintf(hex, sizeof hex, c >= 32 && c < 127 ? "%c" : "\\x%02X", c);
        out += hex;
    }
    return out;
}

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

void CheckRandomTexts(const char* path, int rounds)
{
    Texts texts(7);
    for (int round = 0; round < rounds; ++round) {
        const std::string a = texts.Any(texts.Below(120));
        const std::size_t offset = texts.Below(40);
        std::string folded = Placed(a, offset), expected = folded;
        FoldText(&folded[offset]);
        reference::FoldText(&expected[offset]);
        if (folded != expected) Fail(__LINE__, path, "FoldText " + Show(a));

        std::string b = texts.Below(2) == 0 ? expected.substr(offset, a.size()) : texts.Any(20);
        if (!b.empty() && texts.Below(3) == 0) b[texts.Below(b.size())] = 'q';
        const std::size_t offsetB = texts.Below(40);
        const std::string pa = Placed(a, offset), pb = Placed(b, offsetB);
        const char* ta = pa.c_str() + offset;
        const char* tb = pb.c_str() + offsetB;
        for (const int32_t n : {INT32_MAX, static_cast<int32_t>(texts.Below(130)) - 3}) {
            if (CompareFolded(ta, tb, n) != reference::CompareFolded(ta, tb, n))
                Fail(__LINE__, path, "CompareFolded " + Show(a) + " / " + Show(b));
        }
        const std::string pattern =
            a.empty() ? b : a.substr(texts.Below(a.size()), 1 + texts.Below(12));
        if (Offset(FindFolded(ta, pattern.c_str()), ta) !=
            Offset(reference::FindFolded(ta, pattern.c_str()), ta))
            Fail(__LINE__, path, "FindFolded " + Show(pattern) + " in " + Show(a));
        if (Offset(FindFolded(ta, tb), ta) != Offset(reference::FindFolded(ta, tb), ta))
            Fail(__LINE__, path, "FindFolded " + Show(b) + " in " + Show(a));
    }
}

void CheckBesideGuardPages(const char* path)
{
    GuardedPages first, second;
    if (!first.Ready() || !second.Ready()) {
        Fail(__LINE__, path, "no guarded pages");
        return;
    }
    Texts texts(11);
    for (std::size_t length = 0; length < 200; ++length) {
        const std::string text = texts.Any(length);
        std::string expected = text;
        reference::FoldText(&expected[0]);
        for (const bool atEnd : {true, false}) {
            char* a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            FoldText(a);
            if (expected != a) Fail(__LINE__, path, "FoldText beside a guard " + Show(text));
            char* b = atEnd ? second.AtEnd(expected) : second.AtStart(expected);
            a = atEnd ? first.AtEnd(text) : first.AtStart(text);
            if (CompareFolded(a, b, INT32_MAX) != reference::CompareFolded(a, b, INT32_MAX))
                Fail(__LINE__, path, "CompareFolded beside a guard " + Show(text));
            const std::string pattern = expected.substr(length - std::min<std::size_t>(length, 5));
            const char* p = atEnd ? second.AtEnd(pattern) : second.AtStart(pattern);
            if (Offset(FindFolded(a, p), a) != Offset(reference::FindFolded(a, p), a))
                Fail(__LINE__, path, "FindFolded beside a guard " + Show(pattern));
            if ((FindFolded(p, a) == nullptr) != (reference::FindFolded(p, a) == nullptr))
                Fail(__LINE__, path, "FindFolded of the text beside a guard " + Show(text));
        }
    }
}

void CheckAdversarialSearch(const char* path)
{
    const std::string text(100000, 'a');
    const std::string pattern = std::string(999, 'a') + "b";
    if (FindFolded(text.c_str(), pattern.c_str()) != nullptr)
        Fail(__LINE__, path, "found the adversarial pattern");
    const std::string ending = text + "B";
    if (Offset(FindFolded(ending.c_str(), pattern.c_str()), ending.c_str()) != 100000)
        Fail(__LINE__, path, "missed the adversarial pattern at the end");
    std::string periodic;
    for (int i = 0; i < 3000; ++i) periodic += "ab";
    std::string late;
    for (int i = 0; i < 200; ++i) late += "AB";
    late += "BB";
    if (FindFolded(periodic.c_str(), late.c_str()) != nullptr)
        Fail(__LINE__, path, "found the periodic pattern");
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    std::string ran;
    for (const paths::TextPath path : paths::kTextPaths) {
        if (!paths::UseTextPath(path)) continue;
        const char* name = paths::TextPathName(path);
        ran += std::string(" ") + name;
        CheckRandomTexts(name, smoke ? 3000 : 20000);
        CheckBesideGuardPages(name);
        CheckAdversarialSearch(name);
    }
    paths::UseTextPath(paths::BestTextPath());
    std::printf("text paths run:%s (best: %s)\n", ran.c_str(),
                paths::TextPathName(paths::BestTextPath()));
#if defined(__x86_64__) || defined(__i386__)
    if (ran.find("SSE2") == std::string::npos) Fail(__LINE__, "all", "SSE2 did not run");
#endif
    std::printf("%d failures\n", failures);
    return failures == 0 ? 0 : 1;
}
