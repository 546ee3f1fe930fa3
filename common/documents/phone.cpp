// Brazilian phone numbers: an area code and a mobile or landline number.
#include <array>

#include "common/documents/detail/area_codes.h"
#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

// A mobile number has nine digits and begins with 9 (since the ninth digit
// reached every area code in 2016); a landline has eight and begins with 2
// to 5 (Anatel's numbering of the fixed service).
constexpr std::size_t kLandlineDigits = 10;
constexpr std::size_t kMobileDigits = 11;

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

bool HasPlus(std::string_view typed)
{
    for (char c : typed) {
        if (c == '+') return true;
        if (c >= '0' && c <= '9') return false;
    }
    return false;
}

// The area code and number of the digits: without the country code (55,
// after a "+" or "00", or before twelve or thirteen digits), the
// long-distance 0 and the carrier's two digits after it.
std::optional<std::string_view> NationalNumber(std::string_view digits, bool plus)
{
    if (plus) {
        if (!StartsWith(digits, "55")) return std::nullopt;
        digits.remove_prefix(2);
    } else if ((digits.size() == 14 || digits.size() == 15) && StartsWith(digits, "0055")) {
        digits.remove_prefix(4);
    } else if ((digits.size() == 12 || digits.size() == 13) && StartsWith(digits, "55")) {
        digits.remove_prefix(2);
    }
    if (StartsWith(digits, "0")) {
        if (digits.size() == 11 || digits.size() == 12) {
            digits.remove_prefix(1);
        } else if (digits.size() == 13 || digits.size() == 14) {
            digits.remove_prefix(3);
        }
    }
    return digits;
}

std::optional<PhoneType> TypeOf(std::string_view national)
{
    if (national.size() != kLandlineDigits && national.size() != kMobileDigits) return std::nullopt;
    if (!IsAreaCode((national[0] - '0') * 10 + (national[1] - '0'))) return std::nullopt;
    const char first = national[2];
    if (national.size() == kMobileDigits) {
        if (first == '9') return PhoneType::kMobile;
        return std::nullopt;
    }
    if (first >= '2' && first <= '5') return PhoneType::kLandline;
    return std::nullopt;
}

}  // namespace

std::optional<Phone> ReadPhone(std::string_view typed)
{
    // The longest form: +55, the long-distance 0 and a carrier, the area
    // code and a mobile number.
    const std::optional<BoundedText<16>> digits = DigitsWithin<16>(typed);
    if (!digits) return std::nullopt;
    const std::optional<std::string_view> national = NationalNumber(digits->view(), HasPlus(typed));
    if (!national) return std::nullopt;
    const std::optional<PhoneType> type = TypeOf(*national);
    if (!type) return std::nullopt;
    const std::string_view mask =
        *type == PhoneType::kMobile ? "(dd) ddddd-dddd" : "(dd) dddd-dddd";
    return Phone{{DocumentText(*national), Masked<DocumentText::kCapacity>(*national, mask)},
                 *type};
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" int32_t IsValidPhone(const char* typed)
{
    return IsValidTyped(typed, ReadPhone);
}

extern "C" int32_t PhoneKind(const char* typed)
{
    const std::optional<Phone> phone = ReadTyped(typed, ReadPhone);
    return phone ? static_cast<int32_t>(phone->type) : 0;
}

extern "C" char* NormalisePhone(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPhone, Written::kBare, buffer);
}

extern "C" char* FormatPhone(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPhone, Written::kShown, buffer);
}
