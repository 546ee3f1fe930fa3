// The area codes of Brazilian telephone numbers, for phone numbers and the
// phone Pix keys that hold them after "+55": Anatel's national codes
// (Códigos Nacionais) of the numbering plan, two digits since 1999, by
// state. Mobile numbers have nine digits starting with 9 in every one of
// them since November 2016 (Anatel, Resolução 553/2010).
#pragma once

#include <array>
#include <cstdint>

namespace bilmex::detail {

struct StateAreaCodes {
    const char* state;
    std::array<std::uint8_t, 9> codes;  // unused places are 0
};

inline constexpr StateAreaCodes kAreaCodes[] = {
    {"SP", {11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {"RJ", {21, 22, 24}},
    {"ES", {27, 28}},
    {"MG", {31, 32, 33, 34, 35, 37, 38}},
    {"PR", {41, 42, 43, 44, 45, 46}},
    {"SC", {47, 48, 49}},
    {"RS", {51, 53, 54, 55}},
    {"DF", {61}},
    {"GO", {62, 64}},
    {"TO", {63}},
    {"MT", {65, 66}},
    {"MS", {67}},
    {"AC", {68}},
    {"RO", {69}},
    {"BA", {71, 73, 74, 75, 77}},
    {"SE", {79}},
    {"PE", {81, 87}},
    {"AL", {82}},
    {"PB", {83}},
    {"RN", {84}},
    {"CE", {85, 88}},
    {"PI", {86, 89}},
    {"PA", {91, 93, 94}},
    {"AM", {92, 97}},
    {"RR", {95}},
    {"AP", {96}},
    {"MA", {98, 99}},
};

// Whether the two-digit code is one of them, by a table of the hundred
// codes made from the rows above.
constexpr bool IsAreaCode(int code)
{
    constexpr auto kIsCode = [] {
        std::array<bool, 100> is{};
        for (const StateAreaCodes& row : kAreaCodes)
            for (const std::uint8_t c : row.codes)
                if (c != 0) is[c] = true;
        return is;
    }();
    return code >= 0 && code < 100 && kIsCode[static_cast<std::size_t>(code)];
}

static_assert(IsAreaCode(11) && IsAreaCode(99) && !IsAreaCode(10) && !IsAreaCode(20) &&
              !IsAreaCode(52) && !IsAreaCode(56));

}  // namespace bilmex::detail
