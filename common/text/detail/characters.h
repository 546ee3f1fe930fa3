// Character tables behind the accent-insensitive text routines, for the
// library's other sources that compare or fold single characters.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace bilmex::detail {

// The accent fold of one Windows-1252 code: accented vowels and the C-cedilla
// lose their accent and keep their case; every other code maps to itself.
constexpr std::array<unsigned char, 256> kFoldTable = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c);
    const auto fold = [&](std::initializer_list<unsigned> codes, char plain) {
        for (unsigned c : codes) table[c] = static_cast<unsigned char>(plain);
    };
    fold({0xC0, 0xC1, 0xC2, 0xC3, 0xC4}, 'A');
    fold({0xC7}, 'C');
    fold({0xC8, 0xC9, 0xCA, 0xCB}, 'E');
    fold({0xCC, 0xCD, 0xCF}, 'I');
    fold({0xD2, 0xD3, 0xD4, 0xD5, 0xD6}, 'O');
    fold({0xD9, 0xDA, 0xDC}, 'U');
    fold({0xE0, 0xE1, 0xE2, 0xE3, 0xE4}, 'a');
    fold({0xE7}, 'c');
    fold({0xE8, 0xE9, 0xEA, 0xEB}, 'e');
    fold({0xEC, 0xED, 0xEF}, 'i');
    fold({0xF2, 0xF3, 0xF4, 0xF5, 0xF6}, 'o');
    fold({0xF9, 0xFA, 0xFC}, 'u');
    return table;
}();

// The code two characters are compared by: folded, then ASCII letters in
// upper case. Letters the fold leaves alone keep distinct codes per case.
constexpr std::array<unsigned char, 256> kComparisonCode = [] {
    std::array<unsigned char, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        unsigned folded = kFoldTable[c];
        if (folded >= 'a' && folded <= 'z') folded -= 'a' - 'A';
        table[c] = static_cast<unsigned char>(folded);
    }
    return table;
}();

constexpr char FoldChar(char c)
{
    return static_cast<char>(kFoldTable[static_cast<unsigned char>(c)]);
}

constexpr unsigned ComparisonCode(char c)
{
    return kComparisonCode[static_cast<unsigned char>(c)];
}

// An ASCII letter in upper case; every other code unchanged.
constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c;
}

// ---- Tables of the block-wise paths ----------------------------------------
// The block paths fold a whole block at once. They rely on the fold table's
// shape: codes below 0xC0 fold to themselves, and the lower-case row 0xE0 to
// 0xFF folds like the upper-case row 0xC0 to 0xDF with the plain letter in
// lower case (the 0x20 bit carried over).
constexpr bool HighRowsFoldAlike()
{
    for (unsigned c = 0; c < 0xC0; ++c)
        if (kFoldTable[c] != c) return false;
    for (unsigned c = 0xC0; c < 0xE0; ++c) {
        const unsigned upper = kFoldTable[c], lower = kFoldTable[c + 0x20];
        if (upper == c ? lower != c + 0x20 : lower != (upper | 0x20u)) return false;
    }
    return true;
}
static_assert(HighRowsFoldAlike());

// The plain upper-case letter that code 0xC0 + i (or 0xE0 + i) folds to, for
// i from 0 to 31; 0 where the fold leaves the code alone.
constexpr std::array<unsigned char, 32> kAccentLetter = [] {
    std::array<unsigned char, 32> table{};
    for (unsigned i = 0; i < 32; ++i)
        if (kFoldTable[0xC0 + i] != 0xC0 + i) table[i] = kFoldTable[0xC0 + i];
    return table;
}();

// What code 0xC0 + i (or 0xE0 + i) folds to, as the bits that change: the
// code XOR its fold. Both rows change by the same bits, as they differ in
// the 0x20 bit only, before and after the fold.
constexpr std::array<unsigned char, 32> kAccentChange = [] {
    std::array<unsigned char, 32> table{};
    for (unsigned i = 0; i < 32; ++i)
        table[i] = static_cast<unsigned char>((0xC0 + i) ^ kFoldTable[0xC0 + i]);
    return table;
}();

// The same, as runs of codes (offsets from 0xC0) with one letter, for paths
// without a byte shuffle, which test each run by comparison.
struct AccentRun {
    unsigned char first, last, letter;
};
constexpr AccentRun kAccentRuns[] = {
    {0x00, 0x04, 'A'}, {0x07, 0x07, 'C'}, {0x08, 0x0B, 'E'}, {0x0C, 0x0D, 'I'},
    {0x0F, 0x0F, 'I'}, {0x12, 0x16, 'O'}, {0x19, 0x1A, 'U'}, {0x1C, 0x1C, 'U'},
};

constexpr bool AccentRunsMatchTheTable()
{
    std::array<unsigned char, 32> runs{};
    for (const AccentRun& run : kAccentRuns)
        for (unsigned i = run.first; i <= run.last; ++i) runs[i] = run.letter;
    return runs == kAccentLetter;
}
static_assert(AccentRunsMatchTheTable());

// The raw characters a search compares against one comparison code, as one
// exact value and one range of values after OR-ing each character with
// `caseBit`: for a letter, its two cases (caseBit 0x20) and the lower-case
// codes of its accented forms; for any other code, the code itself. The range
// may take in a few characters of another code (the range for "I" takes in
// 0xEE), which the search's verification turns down.
struct CodeFilter {
    unsigned char caseBit, exact, rangeFirst, rangeLength;
};

constexpr std::array<CodeFilter, 256> kCodeFilter = [] {
    std::array<CodeFilter, 256> table{};
    for (unsigned code = 0; code < 256; ++code) {
        const auto c = static_cast<unsigned char>(code);
        table[code] = {0, c, c, 0};
        if (code < 'A' || code > 'Z') continue;
        const auto lower = static_cast<unsigned char>(code | 0x20u);
        unsigned first = lower, last = lower;
        for (unsigned raw = 0xE0; raw < 0x100; ++raw) {
            if (kFoldTable[raw] != lower) continue;
            if (first == lower) first = raw;
            last = raw;
        }
        table[code] = {0x20, lower, static_cast<unsigned char>(first),
                       static_cast<unsigned char>(last - first)};
    }
    return table;
}();

// Whether a raw character passes the filter of a comparison code.
constexpr bool PassesFilter(unsigned char raw, const CodeFilter& filter)
{
    const auto folded = static_cast<unsigned char>(raw | filter.caseBit);
    return folded == filter.exact ||
           static_cast<unsigned char>(folded - filter.rangeFirst) <= filter.rangeLength;
}

// Comparison codes from the most to the least frequent in Portuguese text
// (the blank, then letters by their frequency in Portuguese prose); the
// search filters on the pattern's rarest codes. Codes not listed count as
// rarer than all of these.
constexpr char kCodesByFrequency[] = " AEOSRINDMUTCLPVGHQBFZJXKWY";

constexpr std::array<unsigned char, 256> kCodeFrequencyRank = [] {
    std::array<unsigned char, 256> rank{};
    for (auto& r : rank) r = sizeof kCodesByFrequency;
    for (unsigned i = 0; kCodesByFrequency[i] != '\0'; ++i)
        rank[static_cast<unsigned char>(kCodesByFrequency[i])] = static_cast<unsigned char>(i);
    return rank;
}();

// The rank of each raw character's code, in one look-up.
constexpr std::array<unsigned char, 256> kCharacterRarity = [] {
    std::array<unsigned char, 256> rank{};
    for (unsigned c = 0; c < 256; ++c) rank[c] = kCodeFrequencyRank[kComparisonCode[c]];
    return rank;
}();

}  // namespace bilmex::detail
