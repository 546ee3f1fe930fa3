// The two standard integer operations that the setup tool and every part of
// the library share: decimal text to a signed 32-bit integer, and magnitude.
#pragma once

#include <cstdint>
#include <string_view>

namespace bilmex::detail {

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space of the standard conversion: codes 9 to 13 and the space.
constexpr bool IsBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Leading blanks, an optional sign, digits up to the first other character;
// 0 when there are none. The arithmetic wraps at 32 bits like the original
// conversion with no range check; it is done unsigned so that it is defined.
constexpr std::int32_t DecimalToInt(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::uint32_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
}

// The same over a zero-terminated text, reading no further than its end.
inline std::int32_t DecimalToInt(const char* text)
{
    return DecimalToInt(std::string_view(text));
}

// |value| as the standard operation gives it: the smallest value has no
// positive twin and comes back unchanged, without overflow.
constexpr std::uint32_t Magnitude(std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    return value < 0 ? 0u - bits : bits;
}

}  // namespace bilmex::detail
