// Typed numbers read eight characters at a time: a word of eight bytes is
// tested for digits at once, and the bytes that are not digits are taken
// out of it. The document readers and the boleto reader collect the digits
// of typed text with these.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace bilmex::detail {

// Words hold their first character in their lowest byte only on a
// processor of that byte order; elsewhere the readers go one character at
// a time.
inline constexpr bool kWordsInTextOrder = std::endian::native == std::endian::little;

inline std::uint64_t WordAt(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, sizeof word);
    return word;
}

inline constexpr std::uint64_t kHighHalves = 0xF0F0F0F0F0F0F0F0u;
inline constexpr std::uint64_t kLowHalves = 0x0F0F0F0F0F0F0F0Fu;
inline constexpr std::uint64_t kThreesHigh = 0x3030303030303030u;
inline constexpr std::uint64_t kSixes = 0x0606060606060606u;
inline constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

// Zero in each byte that is a digit: its high half is 3, and its low half
// is at most 9, which 6 added keeps below 16. Each half is taken apart, so
// that nothing carries from one byte into the next.
constexpr std::uint64_t DigitTests(std::uint64_t word)
{
    return ((word & kHighHalves) ^ kThreesHigh) | (((word & kLowHalves) + kSixes) & kHighHalves);
}

// The high bit of each byte whose test is not zero.
constexpr std::uint64_t NonzeroBytes(std::uint64_t tests)
{
    return (((tests & kLowBits) + kLowBits) | tests) & ~kLowBits;
}

// Takes the bytes marked by their high bits out of the word, the highest
// first, so that the bytes below each keep their places; each one's place
// (0 to 7) is given to `seen` first. The count of bytes kept.
template <typename Seen>
std::size_t TakeOut(std::uint64_t& word, std::uint64_t marks, Seen seen)
{
    std::size_t kept = 8;
    for (; marks != 0; --kept) {
        const int at = (63 - std::countl_zero(marks)) / 8;
        seen(static_cast<std::size_t>(at));
        const std::uint64_t below = (std::uint64_t{1} << (8 * at)) - 1;
        word = (word & below) | ((word >> 8) & ~below);
        marks &= below;
    }
    return kept;
}

}  // namespace bilmex::detail
