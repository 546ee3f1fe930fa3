// The texts the benchmarks run on, shared by the Google Benchmark suite and
// the Windows timing program: Portuguese words in Windows-1252, sets of
// distinct texts of one size cut from them, and 32-byte records of names.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/bilmex.h"

namespace bench {

// Portuguese words in Windows-1252, accents and case mixed, cut to a size.
inline std::string PortugueseTextOf(std::size_t size)
{
    const char* words[] = {
        "S\xE3o",
        "Paulo",
        "a\xE7\xE3o",
        "CORA\xC7\xC3O",
        "m\xE9"
        "dico",
        "Jos\xE9",
        "Ant\xF4nio",
        "rua",
        "avenida",
        "n\xFAmero",
        "Pra\xE7"
        "a",
        "ELETR\xD4NICO",
        "\xE1gua",
        "pol\xEDtica",
        "Bel\xE9m",
        "fam\xEDlia",
        "endere\xE7o",
        "do",
        "da",
        "e",
        "PREFEITURA",
        "municipal",
        "Goi\xE2nia",
        "caf\xE9",
        "informa\xE7\xF5"
        "es",
    };
    std::mt19937 random(2024);
    std::string out;
    out.reserve(size + 32);
    while (out.size() < size) {
        out += words[random() % std::size(words)];
        out += random() % 12 == 0 ? ", " : " ";
    }
    out.resize(size);
    return out;
}

// ---- Sets of texts ----

// Texts of one size back to back, each with its terminator.
struct TextSet {
    std::vector<char> bytes;
    std::vector<std::size_t> starts;
    std::size_t size = 0;

    const char* At(std::size_t i) const { return bytes.data() + starts[i]; }
    void Add(const std::string& text)
    {
        starts.push_back(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back('\0');
    }
};

inline constexpr std::size_t kMiB = 1 << 20;
// A size as the rows name it: "/16B", "/1KiB" or "/1MiB".
inline std::string Label(std::size_t size)
{
    std::string label = "/";
    if (size >= kMiB) return label += "1MiB";
    if (size >= 1024) return label += std::to_string(size >> 10) + "KiB";
    return label += std::to_string(size) + "B";
}

// The short sizes fill about this much, so the set stays in the L2 cache.
inline constexpr std::size_t kSetBytes = 256 << 10;

inline const std::string& Prose()
{
    static const std::string text = PortugueseTextOf(4 * kMiB);
    return text;
}

inline std::size_t CountFor(std::size_t size)
{
    return std::max<std::size_t>(1, kSetBytes / (size + 1));
}

// Stretches of Portuguese prose from random places.
inline TextSet ProseTexts(std::size_t size, std::uint32_t seed)
{
    TextSet set;
    set.size = size;
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < CountFor(size); ++i)
        set.Add(Prose().substr(random() % (Prose().size() - size), size));
    return set;
}

inline TextSet Folded(TextSet set)
{
    for (const std::size_t start : set.starts) FoldText(set.bytes.data() + start);
    return set;
}

// The same texts with the case of their ASCII letters swapped: equal under
// strcasecmp all the way.
inline TextSet CaseSwapped(TextSet set)
{
    for (char& c : set.bytes)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) c = static_cast<char>(c ^ 0x20);
    return set;
}

// Prose ending in the searched name, so the whole text is read.
inline constexpr char kName[] = "CONCEICAO";
inline TextSet TextsEndingInTheName(std::size_t size)
{
    const std::string ending = " Concei\xE7\xE3o";
    TextSet set = ProseTexts(size - ending.size(), 7);
    TextSet out;
    out.size = size;
    for (std::size_t i = 0; i < set.starts.size(); ++i) out.Add(set.At(i) + ending);
    return out;
}

// Texts of "a" only, searched for a run of "a" and a "b": every start is a
// near match.
inline TextSet TextsOfA(std::size_t size)
{
    TextSet set;
    set.size = size;
    for (std::size_t i = 0; i < CountFor(size); ++i) set.Add(std::string(size, 'a'));
    return set;
}

inline std::string AdversarialPattern(std::size_t size)
{
    return std::string(std::min<std::size_t>(999, size / 2), 'a') + "b";
}

// ---- 32-byte records ----

// Distinct names of 32 characters (padded with blanks), accents and case
// mixed, in random order.
inline TextSet Names(std::size_t count)
{
    const char* first[] = {"Jos\xE9",  "Jo\xE3o",   "Maria",     "Ant\xF4nio", "Concei\xE7\xE3o",
                           "Ana",      "Francisco", "S\xEDlvia", "JOS\xC9",    "Lu\xEDs",
                           "Ger\xEAs", "Andr\xE9",  "In\xEAs",   "C\xE1ssio",  "M\xE1rcia"};
    const char* middle[] = {
        "da", "de", "dos", "das", "e", "Gra\xE7", "Concei\xE7\xE3o", "Jos\xE9", "de Ara\xFAjo"};
    const char* last[] = {"Silva",
                          "Santos",
                          "Ara\xFAjo",
                          "Concei\xE7\xE3o",
                          "Gon\xE7"
                          "alves",
                          "Louren\xE7o",
                          "Bragan\xE7"
                          "a",
                          "Rom\xE3o",
                          "Sim\xF5"
                          "es",
                          "Guimar\xE3"
                          "es",
                          "Fran\xE7"
                          "a"};
    std::mt19937 random(32);
    TextSet set;
    set.size = 32;
    while (set.starts.size() < count) {
        std::string name = std::string(first[random() % std::size(first)]) + " " +
                           middle[random() % std::size(middle)] + " " +
                           last[random() % std::size(last)] + " " + std::to_string(random() % 1000);
        name.resize(32, ' ');
        set.Add(name);
    }
    return set;
}

inline constexpr std::size_t kNames = 8192;

inline const TextSet& NameList()
{
    static const TextSet names = Names(kNames);
    return names;
}

// Each name followed by the next one of the list: comparing name i of one
// with name i of the other decides early, as the comparisons of a sort
// mostly do.
inline const TextSet& NextNames()
{
    static const TextSet names = [] {
        TextSet next = NameList();
        std::rotate(next.starts.begin(), next.starts.begin() + 1, next.starts.end());
        return next;
    }();
    return names;
}

// Each name in capitals without accents: the same codes all the way.
inline const TextSet& CapitalNames()
{
    static const TextSet names = [] {
        TextSet capitals = Folded(NameList());
        for (char& c : capitals.bytes)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        return capitals;
    }();
    return names;
}

// The names with the case of their ASCII letters swapped.
inline const TextSet& SwappedNames()
{
    static const TextSet names = CaseSwapped(NameList());
    return names;
}

}  // namespace bench
