// The vehicle register (RENAVAM) and plates on any typed text, held against
// references written out plainly: the register's check digit with the older
// numbers' zeros, the two plate layouts character by character, and the
// conversion table of the Mercosul plates.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_documents.h"

namespace {

// The 11 digits with their check digit recomputed, or the empty text.
std::string Renavam(std::string n)
{
    if (n.size() < 9 || n.size() > 11) return "";
    n = std::string(11 - n.size(), '0') + n;
    const int weights[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 10; ++i) sum += (n[static_cast<std::size_t>(i)] - '0') * weights[i];
    const int d = sum * 10 % 11;
    n[10] = static_cast<char>('0' + (d == 10 ? 0 : d));
    return n.find_first_not_of(n[0]) == std::string::npos ? "" : n;  // never one digit repeated
}

bool Letter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// 1 for LLLNNNN, 2 for LLLNLNN, else 0.
int PlateLayoutOf(const std::string& p)
{
    if (p.size() != 7 || !Letter(p[0]) || !Letter(p[1]) || !Letter(p[2]) || !fuzz::IsDigit(p[3]) ||
        !fuzz::IsDigit(p[5]) || !fuzz::IsDigit(p[6]))
        return 0;
    if (fuzz::IsDigit(p[4])) return 1;
    return Letter(p[4]) ? 2 : 0;
}

const char kMercosulLetters[] = "ABCDEFGHIJ";

void CheckRenavam(const std::string& typed, bool makeValid)
{
    std::string text = typed;
    if (makeValid) {
        const std::string digits = fuzz::DigitsOf(typed);
        const std::string full = Renavam(digits);
        if (!full.empty()) text = fuzz::WithDigits(typed, full.substr(11 - digits.size()));
    }
    const std::string context = "RENAVAM " + fuzz::Show(text);
    const std::string digits = fuzz::DigitsOf(text);
    const std::string full = Renavam(digits);
    const bool valid = text.size() <= fuzz::kTypedLimit && !full.empty() &&
                       full == std::string(11 - digits.size(), '0') + digits;
    FUZZ_CHECK(IsValidRenavam(text.c_str()) == (valid ? 1 : 0), "IsValidRenavam " + context);
    const std::string normalised = FUZZ_WRITTEN(
        BILMEX_RENAVAM_SIZE, [&](char* b) { return NormaliseRenavam(text.c_str(), b); });
    const std::string shown =
        FUZZ_WRITTEN(BILMEX_RENAVAM_SIZE, [&](char* b) { return FormatRenavam(text.c_str(), b); });
    FUZZ_CHECK(normalised == (valid ? full : "") && shown == normalised,
               "RENAVAM written " + context);
}

void CheckPlate(const std::string& typed)
{
    const std::string context = "plate " + fuzz::Show(typed);
    const std::string chars = fuzz::LettersAndDigitsOf(typed);
    const int layout = typed.size() <= fuzz::kTypedLimit ? PlateLayoutOf(chars) : 0;
    FUZZ_CHECK(PlateLayout(typed.c_str()) == layout, "PlateLayout " + context);
    FUZZ_CHECK(IsValidPlate(typed.c_str()) == (layout != 0 ? 1 : 0), "IsValidPlate " + context);
    const std::string normalised =
        FUZZ_WRITTEN(BILMEX_PLATE_SIZE, [&](char* b) { return NormalisePlate(typed.c_str(), b); });
    const std::string shown =
        FUZZ_WRITTEN(BILMEX_PLATE_SIZE, [&](char* b) { return FormatPlate(typed.c_str(), b); });
    const std::string converted = FUZZ_WRITTEN(
        BILMEX_PLATE_SIZE, [&](char* b) { return ConvertPlateToMercosul(typed.c_str(), b); });
    if (layout == 0) {
        FUZZ_CHECK(normalised.empty() && shown.empty() && converted.empty(), "refused " + context);
        return;
    }
    FUZZ_CHECK(normalised == chars, "NormalisePlate " + context);
    FUZZ_CHECK(shown == (layout == 1 ? chars.substr(0, 3) + "-" + chars.substr(3) : chars),
               "FormatPlate " + context + " gave " + fuzz::Show(shown));
    std::string mercosul = chars;
    if (layout == 1) mercosul[4] = kMercosulLetters[chars[4] - '0'];
    FUZZ_CHECK(converted == mercosul, "ConvertPlateToMercosul " + context);
    FUZZ_CHECK(PlateLayout(converted.c_str()) == 2, "the converted plate " + context);
}

// The field reads the control's first 12 characters.
void CheckPlateField(const std::string& typed, bool clearIfInvalid)
{
    const std::string head = typed.substr(0, 12);
    const std::string shown =
        FUZZ_WRITTEN(BILMEX_PLATE_SIZE, [&](char* b) { return FormatPlate(head.c_str(), b); });
    fuzz::CheckFieldEdit(bilmex::detail::NormalisePlateField(typed, clearIfInvalid),
                         IsValidPlate(head.c_str()) == 1, shown, clearIfInvalid,
                         "PlateField " + fuzz::Show(typed));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool plate = data.ConsumeBool();
    const bool makeValid = data.ConsumeBool();
    if (plate) {
        const std::string typed = fuzz::TypedText(data, "ABCXYZabcz0123456789- ", 120, 16);
        CheckPlate(typed);
        CheckPlateField(typed, makeValid);
    } else {
        CheckRenavam(fuzz::TypedText(data, "0123456789.- ", 120, 16), makeValid);
    }
    return 0;
}
