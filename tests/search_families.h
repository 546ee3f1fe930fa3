// Searches that are hard for a search that filters its candidate starts on a
// few pattern characters: texts in which every start, or every other one,
// passes such a filter and fails a few or many characters later. Shared by
// the native and Wine tests, the outside-peer test and the benchmarks, so
// that what is measured is what is tested.
//
// The texts are made of "x", "y" and "a": the frequency table of the search
// ranks "x" and "y" among the rarest letters and "a" as the most frequent
// one, so a search that filters on its pattern's rarest letters lets every
// start through. No family text holds its pattern.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace search_families {

struct Family {
    std::string name;  // "after3": a name for tests and benchmarks
    std::string what;  // the family in words, for the performance page
    std::string text;
    std::string pattern;
};

// `unit` repeated and cut to `size` characters.
inline std::string Repeated(std::string_view unit, std::size_t size)
{
    std::string text;
    text.reserve(size + unit.size());
    while (text.size() < size) text += unit;
    text.resize(size);
    return text;
}

// "x" repeated `count` times and an "a": every start of a text of "x" only
// matches `count` characters and fails at the "a".
inline std::string FailsAfter(std::size_t count)
{
    return std::string(count, 'x') + "a";
}

// Runs of 59 "x" between single "a", searched for 64 "x": every start fails
// at the next "a", from 0 to 59 characters in.
inline std::string RunsText(std::size_t size)
{
    return Repeated(std::string(59, 'x') + "a", size);
}

// The longest stretch of hard text before the ordinary text in the family
// "hardThenProse".
inline constexpr std::size_t kHardStretch = 4096;

// The families for a text of `size` characters. `prose` is ordinary text of
// at least `size` characters without "x" (the end of "hardThenProse").
inline std::vector<Family> Families(std::size_t size, std::string_view prose)
{
    const std::string xs(size, 'x');
    std::vector<Family> families;
    for (const std::size_t count :
         {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{16}, std::size_t{1023}}) {
        const std::string n = std::to_string(count);
        families.push_back({"after" + n,
                            "\"x\" only, pattern of " + std::to_string(count) +
                                " \"x\" and an \"a\": every start fails after " + n +
                                (count == 1 ? " character" : " characters"),
                            xs, FailsAfter(count)});
    }
    families.push_back({"period2",
                        "\"xy\" repeated, pattern of 31 \"xy\" and \"xx\": every other start "
                        "fails after 63 characters",
                        Repeated("xy", size), Repeated("xy", 62) + "xx"});
    families.push_back({"period3",
                        "\"xya\" repeated, pattern of 21 \"xya\" and \"xa\": every third start "
                        "fails after 64 characters",
                        Repeated("xya", size), Repeated("xya", 63) + "xa"});
    families.push_back({"runs",
                        "runs of 59 \"x\" between single \"a\", pattern of 64 \"x\": every start "
                        "fails after 0 to 59 characters",
                        RunsText(size), std::string(64, 'x')});
    const std::size_t hard = std::min(kHardStretch, size / 4);
    families.push_back(
        {"hardThenProse",
         "the runs for " + std::to_string(hard) + " characters, then prose, pattern of 64 \"x\"",
         RunsText(hard) + std::string(prose.substr(0, size - hard)), std::string(64, 'x')});
    return families;
}

}  // namespace search_families
