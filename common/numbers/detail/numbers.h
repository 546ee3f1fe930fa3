// The portable half of the decimal numbers: the locale-independent
// conversions between doubles and text, the Brazilian text builder and the
// decisions of the decimal dialog fields. The Windows twin only reads and
// writes the control.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace bilmex::detail {

// The longest fixed-point text of a magnitude (integer digits, point and
// decimals) that the Brazilian text is built from. Longer ones, and values
// that are not finite, have no Brazilian text.
inline constexpr std::size_t kFixedTextMax = 31;

// The most decimals any Brazilian text can have: "0." and 29 digits.
inline constexpr std::int32_t kMaxDecimals = 29;

// Room for the longest Brazilian text and its terminator: the sign, 31
// integer digits and their 10 separators.
inline constexpr std::size_t kDecimalTextSize = 43;

// A decimal field reads at most this many characters of its control.
inline constexpr std::size_t kFieldReadMax = 20;

using DecimalText = std::array<char, kDecimalTextSize>;

// The text-to-number conversion of the C library in its "C" locale, whatever
// the process locale: leading white space, an optional sign, decimal digits
// with an optional "." and an optional power of ten. It stops at the first
// character that cannot continue the number; no number gives 0. An overflow
// gives an infinity and an underflow a zero, as the C library does.
double TextToNumber(std::string_view text);

// ParseDecimal over a text that need not be terminated; it reads no more
// than kParseMax characters.
inline constexpr std::size_t kParseMax = 30;
double ParseDecimalText(std::string_view text);

// Writes the Brazilian text of value with decimals decimals (below 0 counts
// as 0) into out, terminated, and returns its length. Returns 0 and writes
// the empty text when value is not finite or its fixed-point text would pass
// kFixedTextMax characters.
std::size_t WriteDecimalText(double value, std::int32_t decimals, DecimalText& out);

// Reads the text of a decimal field whose fewest decimals are
// fewestDecimals: the field's decimals, or the minimum of a trimmed field.
// Where the field may show no decimals (0 or fewer) a whole number written
// with "." between groups of three digits (1.234, -1.234.567), which is how
// such a field writes whole amounts, is read as that whole number, so its
// own text reads back as it was written. Every other text, and every text of
// a field that always shows decimals, is read by ParseDecimal.
double ReadDecimalField(std::string_view text, std::int32_t fewestDecimals = 0);

// What a decimal field is to show after normalising text, the control's text
// as read (at most kFieldReadMax characters), with decimals decimals; the
// text is read as ReadDecimalField does with fewestDecimals. limit is the
// control's text limit, 0 for none. A result that passes the limit, or
// kFieldReadMax, or has no Brazilian text, is replaced by zero with the
// field's decimals; when even that has no Brazilian text the result is the
// empty text.
std::size_t NormaliseDecimalField(std::string_view text, std::uint64_t limit, std::int32_t decimals,
                                  std::int32_t fewestDecimals, bool magnitudeOnly,
                                  DecimalText& out);
// The same for a field that shows decimals decimals always.
inline std::size_t NormaliseDecimalField(std::string_view text, std::uint64_t limit,
                                         std::int32_t decimals, bool magnitudeOnly,
                                         DecimalText& out)
{
    return NormaliseDecimalField(text, limit, decimals, decimals, magnitudeOnly, out);
}

// The decimals of the second writing of a trimmed field that holds value:
// maxDecimals less the trailing zeros of its text, but not below minDecimals.
std::int32_t TrimmedDecimals(double value, std::int32_t minDecimals, std::int32_t maxDecimals);

}  // namespace bilmex::detail
