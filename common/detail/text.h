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

}  // namespace bilmex::detail
