// The portable half of the decimal fields on any typed text, value and
// control limit: the locale-free text-to-number conversion against strtod,
// the field's read-back of whole amounts, the text a field shows (the
// Brazilian text of the value read, or zero with the field's decimals when
// it does not fit), and the decimals of a trimmed field's second writing.
// The fixed DecimalText lies alone on the heap so an overrun is seen.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "common/bilmex.h"
#include "common/numbers/detail/numbers.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace d = bilmex::detail;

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

// The Brazilian text, or empty when the value has none (not finite, too many
// decimals, or a fixed-point text of more than 31 characters).
std::string ReferenceText(double value, std::int32_t decimals)
{
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(value) || decimals > d::kMaxDecimals) return "";
    char fixed[512];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, std::fabs(value));
    const std::string t = fixed;
    if (t.size() > d::kFixedTextMax) return "";
    std::string out = value < 0 ? "-" : "";
    const std::size_t k = t.size() - (decimals != 0 ? static_cast<std::size_t>(decimals) + 1 : 0);
    for (std::size_t i = 0; i < k; ++i) {
        if (i != 0 && (k - i) % 3 == 0) out += '.';
        out += t[i];
    }
    if (decimals > 0) out += "," + t.substr(k + 1);
    return out;
}

void CheckTextToNumber(const std::string& text)
{
    const double got = d::TextToNumber(text);
    if (text.find_first_of("xXiInN") != std::string::npos) return;
    errno = 0;
    const double want = std::strtod(text.c_str(), nullptr);
    if (errno == ERANGE) return;
    FUZZ_CHECK(SameDouble(got, want), "TextToNumber " + fuzz::Show(text) + " gave " +
                                          ShowDouble(got) + ", want " + ShowDouble(want));
}

// "1.234" and "-1.234.567" as the fields write whole amounts: blanks, a
// sign, one to three digits, groups of "." and three digits, then blanks.
bool IsGroupedWhole(std::string_view text, std::string& digits)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    digits.clear();
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) digits += text[i++];
    std::size_t lead = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++], ++lead;
    if (lead == 0 || lead > 3) return false;
    std::size_t groups = 0;
    while (i + 3 < text.size() && text[i] == '.' &&
           std::isdigit(static_cast<unsigned char>(text[i + 1])) &&
           std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
           std::isdigit(static_cast<unsigned char>(text[i + 3]))) {
        digits.append(text.substr(i + 1, 3));
        i += 4;
        ++groups;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    return groups > 0 && i == text.size();
}

void CheckReadField(const std::string& text)
{
    const double got = d::ReadDecimalField(text);
    const std::string_view head = std::string_view(text).substr(0, d::kFieldReadMax);
    std::string digits;
    const double want = IsGroupedWhole(head, digits) ? std::strtod(digits.c_str(), nullptr)
                                                     : d::ParseDecimalText(head);
    FUZZ_CHECK(SameDouble(got, want),
               "ReadDecimalField " + fuzz::Show(text) + " gave " + ShowDouble(got));
    // A field with decimals reads every text as ParseDecimal does.
    FUZZ_CHECK(SameDouble(d::ReadDecimalField(text, 2), d::ParseDecimalText(head)),
               "ReadDecimalField with decimals " + fuzz::Show(text));
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    FUZZ_CHECK(SameDouble(d::ParseDecimalText(text), ParseDecimal(buffer.data())),
               "ParseDecimalText and ParseDecimal differ on " + fuzz::Show(text));
}

void CheckNormalise(const std::string& text, std::uint64_t limit, std::int32_t decimals,
                    bool magnitudeOnly)
{
    const auto out = std::make_unique<d::DecimalText>();
    std::memset(out->data(), 0x5A, out->size());
    const std::size_t length = d::NormaliseDecimalField(text, limit, decimals, magnitudeOnly, *out);
    const void* end = std::memchr(out->data(), '\0', out->size());
    FUZZ_CHECK(end != nullptr, "NormaliseDecimalField left no terminator");
    const std::string got(out->data());
    FUZZ_CHECK(got.size() == length, "NormaliseDecimalField length");

    double value =
        d::ReadDecimalField(std::string_view(text).substr(0, d::kFieldReadMax), decimals);
    if (magnitudeOnly) value = std::fabs(value);
    std::string want = ReferenceText(value, decimals);
    const std::uint64_t room =
        limit == 0 ? d::kFieldReadMax : std::min<std::uint64_t>(limit, d::kFieldReadMax);
    if (want.empty() || want.size() > room) want = ReferenceText(0.0, decimals);
    FUZZ_CHECK(got == want, "NormaliseDecimalField " + fuzz::Show(text) + " limit " +
                                std::to_string(limit) + " decimals " + std::to_string(decimals) +
                                " gave " + fuzz::Show(got) + ", want " + fuzz::Show(want));
}

void CheckTrimmedDecimals(double value, std::int32_t minDecimals, std::int32_t maxDecimals)
{
    const std::int32_t got = d::TrimmedDecimals(value, minDecimals, maxDecimals);
    const std::int32_t top = std::max(maxDecimals, 0);
    const std::int32_t bottom = std::clamp(minDecimals, 0, top);
    std::string t = ReferenceText(value, top);
    std::int32_t want = top;
    while (want > bottom && !t.empty() && t.back() == '0') --want, t.pop_back();
    FUZZ_CHECK(got == want, "TrimmedDecimals " + ShowDouble(value) + " " +
                                std::to_string(minDecimals) + ".." + std::to_string(maxDecimals) +
                                " gave " + std::to_string(got));
}

double AnyValue(FuzzedDataProvider& data)
{
    if (data.ConsumeBool()) {
        return fuzz::FromBits(data);
    }
    return static_cast<double>(data.ConsumeIntegral<std::int64_t>()) / 1000.0;
}

std::string NumberishText(FuzzedDataProvider& data)
{
    return fuzz::TypedText(data, "0123456789.,eE+- \tx", 40, 30);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const double value = AnyValue(data);
    const std::int32_t decimals = data.ConsumeIntegralInRange<std::int32_t>(-2, 35);
    const std::int32_t minDecimals = data.ConsumeIntegralInRange<std::int32_t>(-2, 35);
    const std::uint64_t limit = data.ConsumeBool()
                                    ? data.ConsumeIntegral<std::uint64_t>()
                                    : data.ConsumeIntegralInRange<std::uint64_t>(0, 40);
    const bool magnitudeOnly = data.ConsumeBool();
    const std::string text = NumberishText(data);
    CheckTextToNumber(text);
    CheckReadField(text);
    CheckNormalise(text, limit, decimals, magnitudeOnly);
    CheckTrimmedDecimals(value, minDecimals, decimals);
    return 0;
}
