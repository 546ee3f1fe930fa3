// Decimal numbers in the Brazilian style on any input: RoundTo2 on any
// 64-bit pattern; ParseDecimal on any text against a reference that
// rewrites the separators and converts with strtod; FormatDecimal and
// FormatDecimalTrimmed into buffers of exactly the text's length + 1; and
// the round trip ParseDecimal(FormatDecimal(v)); NextNumber against its
// limit of n nines from a table.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_support.h"

namespace {

std::string Fixed(double value, std::int32_t decimals)
{
    char text[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string ShowDouble(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
    return text;
}

bool SameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The fixed-point text of the magnitude has at most 31 characters.
bool InDomain(double value, std::int32_t decimals)
{
    return std::isfinite(value) && decimals >= 0 && Fixed(std::fabs(value), decimals).size() <= 31;
}

std::string ReferenceFormat(double value, std::int32_t decimals)
{
    const std::string t = Fixed(std::fabs(value), decimals);
    std::string out = value < 0 ? "-" : "";
    const std::size_t k = t.size() - (decimals != 0 ? static_cast<std::size_t>(decimals) + 1 : 0);
    for (std::size_t i = 0; i < k; ++i) {
        if (i != 0 && (k - i) % 3 == 0) out += '.';
        out += t[i];
    }
    if (decimals > 0) out += "," + t.substr(k + 1);
    return out;
}

void CheckRound(double value)
{
    const double got = RoundTo2(value);
    const std::string text = Fixed(value, 2);
    if (!std::isfinite(value) || text.size() > 51) return;
    const double want = std::strtod(text.c_str(), nullptr);
    FUZZ_CHECK(SameDouble(got, want), "RoundTo2 " + ShowDouble(value) + " gave " + ShowDouble(got));
}

void CheckParse(const std::string& text)
{
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    const double got = ParseDecimal(buffer.data());
    FUZZ_CHECK(FUZZ_TEXT(buffer) == text, "ParseDecimal changed its text");
    const std::string head = text.substr(0, 30);
    std::string rewritten;
    bool pointMet = false;
    for (std::size_t i = head.size(); i-- > 0;) {
        const char c = head[i];
        if (c == '.' || c == ',') {
            if (!pointMet) rewritten.insert(rewritten.begin(), '.');
            pointMet = true;
        } else if (c != 'e') {
            rewritten.insert(rewritten.begin(), c);
        }
    }
    // Hexadecimal numbers, infinities and NaN are strtod's own extensions of
    // the decimal form; out-of-range powers of ten lie outside the domain.
    if (rewritten.find_first_of("xXiInN") != std::string::npos) return;
    errno = 0;
    const double want = std::strtod(rewritten.c_str(), nullptr);
    if (errno == ERANGE) return;
    FUZZ_CHECK(SameDouble(got, want), "ParseDecimal " + fuzz::Show(text) + " gave " +
                                          ShowDouble(got) + ", want " + ShowDouble(want));
}

void CheckFormat(double value, std::int32_t decimals)
{
    if (!InDomain(value, decimals)) {
        // Outside the domain only safety is asked: room for every double's
        // full text with its separators.
        fuzz::Buffer buffer(512);
        FormatDecimal(value, buffer.data(), decimals);
        (void)FUZZ_TEXT(buffer);
        return;
    }
    const std::string want = ReferenceFormat(value, decimals);
    fuzz::Buffer buffer(want.size() + 1);
    FUZZ_CHECK(FormatDecimal(value, buffer.data(), decimals) == buffer.data(),
               "returns its buffer");
    const std::string_view got = FUZZ_TEXT(buffer);
    FUZZ_CHECK(got == want, "FormatDecimal " + ShowDouble(value) + " with " +
                                std::to_string(decimals) + " gave " + fuzz::Show(got) + ", want " +
                                fuzz::Show(want));
    // Read back: the "," is the last separator, so it is the decimal point.
    if (decimals > 0 && got.size() <= 30) {
        const double back = ParseDecimal(buffer.data());
        const double rounded = std::strtod(Fixed(value, decimals).c_str(), nullptr);
        FUZZ_CHECK(back == rounded, "ParseDecimal(FormatDecimal " + ShowDouble(value) + ") gave " +
                                        ShowDouble(back));
    }
}

void CheckTrimmed(double value, std::int32_t minDecimals, std::int32_t maxDecimals)
{
    if (!InDomain(value, maxDecimals)) return;
    const std::string full = ReferenceFormat(value, maxDecimals);
    fuzz::Buffer buffer(full.size() + 1);
    FUZZ_CHECK(
        FormatDecimalTrimmed(value, buffer.data(), minDecimals, maxDecimals) == buffer.data(),
        "returns its buffer");
    std::string want = full;
    for (std::int32_t n = maxDecimals - minDecimals; n > 0 && !want.empty() && want.back() == '0';
         --n)
        want.pop_back();
    const std::string_view got = FUZZ_TEXT(buffer);
    // With no decimals left the "," may stay or go.
    const bool commaChoice =
        !want.empty() && want.back() == ',' && got == want.substr(0, want.size() - 1);
    FUZZ_CHECK(got == want || commaChoice, "FormatDecimalTrimmed " + ShowDouble(value) + " " +
                                               std::to_string(minDecimals) + ".." +
                                               std::to_string(maxDecimals) + " gave " +
                                               fuzz::Show(got) + ", want " + fuzz::Show(want));
}

void CheckNextNumber(std::uint32_t last, std::int32_t digits)
{
    static const std::uint32_t nines[] = {0,     9,      99,      999,      9999,
                                          99999, 999999, 9999999, 99999999, 999999999};
    const std::uint32_t limit = digits <= 0 ? 0 : nines[digits < 9 ? digits : 9];
    const std::uint32_t want = last != 0 && last < limit ? last + 1 : 1;
    const std::uint32_t got = NextNumber(last, digits);
    FUZZ_CHECK(got == want, "NextNumber " + std::to_string(last) + " " + std::to_string(digits) +
                                " gave " + std::to_string(got));
}

// Values from raw bits (NaN, infinities, subnormals) or of money size.
double AnyValue(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {
            return fuzz::FromBits(data);
        }
        case 1:
            return static_cast<double>(data.ConsumeIntegral<std::int64_t>()) / 1000.0;
        default:
            return data.ConsumeFloatingPointInRange<double>(-1e6, 1e6);
    }
}

std::string NumberishText(FuzzedDataProvider& data)
{
    return fuzz::TypedText(data, "0123456789.,eE+- \tR$xi", 40, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const double value = AnyValue(data);
    const std::int32_t decimals = data.ConsumeIntegralInRange<std::int32_t>(0, 40);
    const std::int32_t minDecimals = data.ConsumeIntegralInRange<std::int32_t>(0, decimals);
    CheckRound(value);
    CheckFormat(value, decimals);
    CheckTrimmed(value, minDecimals, decimals);
    CheckParse(NumberishText(data));
    const std::uint32_t last = data.ConsumeBool()
                                   ? data.ConsumeIntegral<std::uint32_t>()
                                   : data.ConsumeIntegralInRange<std::uint32_t>(0, 1001);
    const std::int32_t digits = data.ConsumeBool()
                                    ? data.ConsumeIntegral<std::int32_t>()
                                    : data.ConsumeIntegralInRange<std::int32_t>(-1, 12);
    CheckNextNumber(last, digits);
    return 0;
}
