// Decimal numbers in the Brazilian style: "." between thousands, "," before
// the decimals. Every conversion between doubles and text goes through
// std::to_chars and std::from_chars, which are correctly rounded and ignore
// the process locale, so the digits are the same on every platform and under
// every locale (printf of some C runtimes rounds 0.125 to 0.13, and strtod
// wants "," under a Brazilian locale).
#include "common/numbers/detail/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "common/bilmex.h"
#include "common/detail/standard.h"

namespace bilmex::detail {
namespace {

// The two-decimal text of RoundTo2, sign included; it holds every magnitude
// below 10^47.
constexpr std::size_t kRoundTextMax = 51;

// Where a number of the decimal form starts: a digit, or a point and a
// digit. This also keeps out the C library's words "inf" and "nan", its hex
// form and a second sign, which from_chars would otherwise take.
bool StartsNumber(std::string_view text)
{
    if (text.empty()) return false;
    if (IsDigit(text[0])) return true;
    return text.size() > 1 && text[0] == '.' && IsDigit(text[1]);
}

// from_chars leaves the value alone when it is out of range; the C library
// gives an infinity for an overflow and a zero for an underflow. The texts
// read here are short, so only a negative power of ten can underflow.
double OutOfRange(std::string_view number)
{
    const std::size_t e = number.find_first_of("eE");
    const bool underflow =
        e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    return underflow ? 0.0 : HUGE_VAL;
}

// The fixed-point conversion of value with decimals decimals, "." as point,
// rounded to nearest with exact halves to the even digit. Empty when the
// text would pass capacity characters.
std::string_view FixedPoint(double value, std::int32_t decimals, char* out, std::size_t capacity)
{
    const auto result =
        std::to_chars(out, out + capacity, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return {};
    return {out, static_cast<std::size_t>(result.ptr - out)};
}

// Appends the integer digits of a fixed-point text with "." between groups
// of three from the right.
char* AppendGrouped(std::string_view digits, char* out)
{
    const std::size_t k = digits.size();
    for (std::size_t i = 0; i < k; ++i) {
        if (i != 0 && (k - i) % 3 == 0) *out++ = '.';
        *out++ = digits[i];
    }
    return out;
}

// 1.234 or -1.234.567: leading white space, an optional sign, one to three
// digits, then one or more groups of "." and three digits, then nothing but
// spaces.
bool IsGroupedWhole(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t lead = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++lead;
    if (lead == 0 || lead > 3) return false;
    std::size_t groups = 0;
    while (i + 3 < text.size() && text[i] == '.' && IsDigit(text[i + 1]) && IsDigit(text[i + 2]) &&
           IsDigit(text[i + 3])) {
        i += 4;
        ++groups;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    return groups > 0 && i == text.size();
}

// Writes the zero text of a field with decimals decimals: the field's default.
std::size_t WriteZero(std::int32_t decimals, DecimalText& out)
{
    return WriteDecimalText(0.0, decimals, out);
}

}  // namespace

double TextToNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::string_view rest = text.substr(i);
    if (!StartsNumber(rest)) return 0.0;
    double value = 0.0;
    const auto result =
        std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = OutOfRange(rest.substr(0, static_cast<std::size_t>(result.ptr - rest.data())));
    return negative ? -value : value;
}

std::size_t WriteDecimalText(double value, std::int32_t decimals, DecimalText& out)
{
    out[0] = '\0';
    decimals = std::max(decimals, 0);
    if (!std::isfinite(value) || decimals > kMaxDecimals) return 0;
    char fixed[kFixedTextMax];
    const std::string_view t = FixedPoint(std::fabs(value), decimals, fixed, sizeof fixed);
    if (t.empty()) return 0;

    const auto count = static_cast<std::size_t>(decimals);
    const std::size_t k = count == 0 ? t.size() : t.size() - (count + 1);
    char* end = out.data();
    // The sign is the value's, before rounding; a negative zero is not below 0.
    if (value < 0) *end++ = '-';
    end = AppendGrouped(t.substr(0, k), end);
    if (count > 0) {
        *end++ = ',';
        const std::string_view decimalsText = t.substr(k + 1);
        end = std::copy(decimalsText.begin(), decimalsText.end(), end);
    }
    *end = '\0';
    return static_cast<std::size_t>(end - out.data());
}

double ParseDecimalText(std::string_view text)
{
    // Walk the first characters from the last to the first: the first
    // separator met is the decimal point, earlier ones are thousands marks,
    // and a lower-case "e" is dropped so that only "E" starts a power of ten.
    text = text.substr(0, kParseMax);
    char kept[kParseMax];
    std::size_t start = kParseMax;
    bool pointSeen = false;
    for (std::size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        if (c == 'e') continue;
        if (c == '.' || c == ',') {
            if (pointSeen) continue;
            pointSeen = true;
            kept[--start] = '.';
        } else {
            kept[--start] = c;
        }
    }
    return TextToNumber({kept + start, kParseMax - start});
}

double ReadDecimalField(std::string_view text, std::int32_t fewestDecimals)
{
    text = text.substr(0, kFieldReadMax);
    if (fewestDecimals > 0 || !IsGroupedWhole(text)) return ParseDecimalText(text);
    char digits[kFieldReadMax];
    std::size_t n = 0;
    for (const char c : text)
        if (c != '.') digits[n++] = c;
    return TextToNumber({digits, n});
}

std::size_t NormaliseDecimalField(std::string_view text, std::uint64_t limit, std::int32_t decimals,
                                  std::int32_t fewestDecimals, bool magnitudeOnly, DecimalText& out)
{
    double value = ReadDecimalField(text.substr(0, kFieldReadMax), fewestDecimals);
    if (magnitudeOnly) value = std::fabs(value);
    const std::size_t length = WriteDecimalText(value, decimals, out);
    // The field reads back at most kFieldReadMax characters: a longer text
    // would come back as a different number than the one shown.
    const std::uint64_t room =
        limit == 0 ? kFieldReadMax : std::min<std::uint64_t>(limit, kFieldReadMax);
    if (length == 0 || length > room) return WriteZero(decimals, out);
    return length;
}

std::int32_t TrimmedDecimals(double value, std::int32_t minDecimals, std::int32_t maxDecimals)
{
    maxDecimals = std::max(maxDecimals, 0);
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    DecimalText t;
    std::size_t end = WriteDecimalText(value, maxDecimals, t);
    std::int32_t d = maxDecimals;
    while (d > minDecimals && end > 0 && t[end - 1] == '0') {
        --d;
        --end;
    }
    return d;
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" uint32_t NextNumber(uint32_t last, int32_t digits)
{
    const std::int32_t n = std::min(digits, 9);
    std::uint32_t limit = 0;
    for (std::int32_t i = 0; i < n; ++i) limit = limit * 10u + 9u;
    return last != 0 && last < limit ? last + 1u : 1u;
}

extern "C" double RoundTo2(double value)
{
    // Beyond the text's room every double is a whole number already, and an
    // infinity or a NaN rounds to itself: the value comes back unchanged.
    if (!std::isfinite(value)) return value;
    char text[kRoundTextMax];
    const std::string_view t = FixedPoint(value, 2, text, sizeof text);
    return t.empty() ? value : TextToNumber(t);
}

extern "C" double ParseDecimal(const char* text)
{
    // Never read past the terminator of a short text.
    return ParseDecimalText({text, bilmex::detail::BoundedLength(text, kParseMax)});
}

extern "C" char* FormatDecimal(double value, char* buffer, int32_t decimals)
{
    DecimalText text;
    const std::size_t length = WriteDecimalText(value, decimals, text);
    std::memcpy(buffer, text.data(), length + 1);
    return buffer;
}

extern "C" char* FormatDecimalTrimmed(double value, char* buffer, int32_t minDecimals,
                                      int32_t maxDecimals)
{
    maxDecimals = std::max(maxDecimals, 0);
    // A minimum below 0 would let the removal eat the integer's own zeros.
    minDecimals = std::clamp(minDecimals, 0, maxDecimals);
    DecimalText text;
    std::size_t end = WriteDecimalText(value, maxDecimals, text);
    std::int32_t removable = maxDecimals - minDecimals;
    while (removable > 0 && end > 0 && text[end - 1] == '0') {
        --end;
        --removable;
    }
    // With every decimal gone the "," would end the text: a whole number.
    if (end > 0 && text[end - 1] == ',') --end;
    text[end] = '\0';
    std::memcpy(buffer, text.data(), end + 1);
    return buffer;
}
