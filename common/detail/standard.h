// The standard operations that the setup tool and every part of the library
// share: decimal text to a signed 32-bit integer, magnitude, and the length
// of a text read no further than a limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Length of a zero-terminated text, looking at no more than `limit`
// characters: a text in a fixed-size field may fill it without a terminator.
inline std::size_t BoundedLength(const char* text, std::size_t limit)
{
    // memchr stops at the first match, so it reads nothing past the terminator.
    const void* end = std::memchr(text, '\0', limit);
    return end == nullptr ? limit : static_cast<std::size_t>(static_cast<const char*>(end) - text);
}

}  // namespace bilmex::detail
