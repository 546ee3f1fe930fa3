// Answers FindFolded on the hard searches of tests/search_families.h, on
// every path the processor runs, for compare_search.py to hold against an
// outside search. One line per case:
//
//   NAME TEXT PATTERN RESULT...
//
// with the texts in hexadecimal and, per path, the offset of the
// occurrence's last character or -1. The texts are ASCII, so the
// comparison codes are their capitals.
#include <cstdio>
#include <string>

#include "common/bilmex.h"
#include "common/text/detail/text_paths.h"
#include "tests/search_families.h"

namespace {

std::string Hex(const std::string& text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += digits[byte >> 4];
        out += digits[byte & 15];
    }
    return out;
}

// The same codes in other characters: every other letter in capitals.
std::string OtherCase(std::string text)
{
    for (std::size_t i = 0; i < text.size(); i += 2)
        if (text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
    return text;
}

void Answer(const std::string& name, const std::string& text, const std::string& pattern)
{
    std::printf("%s %s %s", name.c_str(), Hex(text).c_str(), Hex(pattern).c_str());
    for (const bilmex::detail::TextPath path : bilmex::detail::kTextPaths) {
        if (!bilmex::detail::UseTextPath(path)) continue;
        const char* found = FindFolded(text.c_str(), pattern.c_str());
        std::printf(" %s=%td", bilmex::detail::TextPathName(path),
                    found == nullptr ? std::ptrdiff_t{-1} : found - text.c_str());
    }
    std::printf("\n");
}

}  // namespace

int main()
{
    const std::string prose =
        search_families::Repeated("Joao da Conceicao mora na rua Sao Bento, ", 1 << 16);
    for (const std::size_t size : {std::size_t{1500}, std::size_t{24000}}) {
        for (const search_families::Family& family : search_families::Families(size, prose)) {
            const std::string name = family.name + "/" + std::to_string(size);
            Answer(name, family.text, family.pattern);
            Answer(name + "/other-case", OtherCase(family.text), family.pattern);
            if (family.pattern.size() >= family.text.size()) continue;
            for (const std::size_t at :
                 {family.text.size() - family.pattern.size(), family.text.size() / 2}) {
                std::string planted = family.text;
                planted.replace(at, family.pattern.size(), OtherCase(family.pattern));
                Answer(name + "/at-" + std::to_string(at), planted, family.pattern);
            }
        }
    }
    bilmex::detail::UseBestTextPaths();
    return 0;
}
