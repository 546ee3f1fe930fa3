// Phone numbers on any typed text, held against a reference written out
// plainly: the prefixes dropped by the length of the digits, the area codes
// of the numbering plan as a list, and the first digit of the number.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

// Anatel's national area codes of the numbering plan, two digits since 1999.
const std::string kAreaCodes =
    " 11 12 13 14 15 16 17 18 19 21 22 24 27 28 31 32 33 34 35 37 38 41 42 43 44 45 46 47 48"
    " 49 51 53 54 55 61 62 63 64 65 66 67 68 69 71 73 74 75 77 79 81 82 83 84 85 86 87 88 89"
    " 91 92 93 94 95 96 97 98 99 ";

bool Begins(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// The area code and number, or the empty text.
std::string National(std::string d, bool plus)
{
    if (plus) {
        if (!Begins(d, "55")) return "";
        d = d.substr(2);
    } else if ((d.size() == 14 || d.size() == 15) && Begins(d, "0055")) {
        d = d.substr(4);
    } else if ((d.size() == 12 || d.size() == 13) && Begins(d, "55")) {
        d = d.substr(2);
    }
    if (Begins(d, "0") && (d.size() == 11 || d.size() == 12))
        d = d.substr(1);
    else if (Begins(d, "0") && (d.size() == 13 || d.size() == 14))
        d = d.substr(3);
    if (d.size() != 10 && d.size() != 11) return "";
    if (kAreaCodes.find(" " + d.substr(0, 2) + " ") == std::string::npos) return "";
    if (d.size() == 11 && d[2] != '9') return "";
    if (d.size() == 10 && (d[2] < '2' || d[2] > '5')) return "";
    return d;
}

bool PlusFirst(const std::string& typed)
{
    for (char c : typed) {
        if (c == '+') return true;
        if (fuzz::IsDigit(c)) return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string typed = fuzz::TypedText(data, "0123456789+()- x", 120, 24);
    const std::string context = fuzz::Show(typed);
    const std::string national =
        typed.size() <= fuzz::kTypedLimit ? National(fuzz::DigitsOf(typed), PlusFirst(typed)) : "";
    const int32_t kind = national.empty() ? 0 : national.size() == 11 ? 2 : 1;
    FUZZ_CHECK(PhoneKind(typed.c_str()) == kind, "PhoneKind " + context);
    FUZZ_CHECK(IsValidPhone(typed.c_str()) == (kind != 0 ? 1 : 0), "IsValidPhone " + context);
    const std::string normalised =
        FUZZ_WRITTEN(BILMEX_PHONE_SIZE, [&](char* b) { return NormalisePhone(typed.c_str(), b); });
    const std::string shown =
        FUZZ_WRITTEN(BILMEX_PHONE_SIZE, [&](char* b) { return FormatPhone(typed.c_str(), b); });
    FUZZ_CHECK(normalised == national, "NormalisePhone " + context);
    const std::string mask = national.empty() ? ""
                                              : "(" + national.substr(0, 2) + ") " +
                                                    national.substr(2, national.size() - 6) + "-" +
                                                    national.substr(national.size() - 4);
    FUZZ_CHECK(shown == mask, "FormatPhone " + context + " gave " + fuzz::Show(shown));
    FUZZ_CHECK(PhoneKind(shown.c_str()) == kind, "the mask of " + context + " reads back");

    // The field reads the control's first 24 characters.
    const bool clear = !typed.empty() && typed[0] == ' ';
    const std::string head = typed.substr(0, 24);
    const std::string headShown =
        FUZZ_WRITTEN(BILMEX_PHONE_SIZE, [&](char* b) { return FormatPhone(head.c_str(), b); });
    fuzz::CheckFieldEdit(bilmex::detail::NormalisePhoneField(typed, clear),
                         PhoneKind(head.c_str()) != 0, headShown, clear, "PhoneField " + context);
    return 0;
}
