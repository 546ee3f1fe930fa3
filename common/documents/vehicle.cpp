// A vehicle's numbers: its register (RENAVAM) and its plate.
#include <array>

#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

constexpr std::size_t kRenavamDigits = 11;
// The register's older numbers have 9 digits and read with zeros before
// them; so does a number that lost its zeros in a spreadsheet.
constexpr std::size_t kShortestRenavam = 9;

// RENAVAM: weights 3, 2, 9 ... 2 on the first ten digits, the CPF's rule
// (the check of the register of DENATRAN, now SENATRAN).
constexpr std::array<int, 10> kRenavamWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

constexpr bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// Seven characters: three letters, a digit, then three digits for the older
// plates or a letter and two digits for the Mercosul ones (Resolucao
// CONTRAN 969/2022, annex I: the sequence LLLNLNN).
std::optional<PlateForm> FormOf(std::string_view chars)
{
    if (chars.size() != 7) return std::nullopt;
    for (std::size_t i = 0; i < 3; ++i)
        if (!IsLetter(chars[i])) return std::nullopt;
    if (!IsDigit(chars[3]) || !IsDigit(chars[5]) || !IsDigit(chars[6])) return std::nullopt;
    if (IsDigit(chars[4])) return PlateForm::kOld;
    if (IsLetter(chars[4])) return PlateForm::kMercosul;
    return std::nullopt;
}

}  // namespace

bool IsValidRenavamDigits(std::string_view digits)
{
    return AllDigits(digits, kRenavamDigits) && !IsOneDigitRepeated(digits) &&
           digits[10] - '0' == ElevenLessRest(WeightedSum(digits, kRenavamWeights));
}

std::optional<Document> ReadRenavam(std::string_view typed)
{
    const std::optional<DocumentText> digits =
        ZeroFilledDigits(typed, kShortestRenavam, kRenavamDigits);
    if (!digits || !IsValidRenavamDigits(digits->view())) return std::nullopt;
    return Document{*digits, *digits};
}

std::optional<Plate> ReadPlate(std::string_view typed)
{
    const std::optional<BoundedText<7>> chars = LettersAndDigitsWithin<7>(typed);
    if (!chars) return std::nullopt;
    const std::optional<PlateForm> form = FormOf(chars->view());
    if (!form) return std::nullopt;
    const std::string_view mask = *form == PlateForm::kOld ? "ddd-dddd" : "ddddddd";
    return Plate{
        {DocumentText(chars->view()), Masked<DocumentText::kCapacity>(chars->view(), mask)}, *form};
}

// The older plate's second digit becomes the letter of the same rank, as in
// the conversion table DENATRAN published with the Mercosul plates (0 = A
// ... 9 = J), so a vehicle keeps its sequence.
DocumentText MercosulForm(const Plate& plate)
{
    if (plate.form == PlateForm::kMercosul) return plate.document.bare;
    const std::string_view bare = plate.document.bare.view();
    DocumentText converted;
    converted.Append(bare.substr(0, 4));
    converted.Append(static_cast<char>('A' + (bare[4] - '0')));
    converted.Append(bare.substr(5));
    return converted;
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" int32_t IsValidRenavam(const char* typed)
{
    return IsValidTyped(typed, ReadRenavam);
}

extern "C" char* NormaliseRenavam(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadRenavam, Written::kBare, buffer);
}

extern "C" char* FormatRenavam(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadRenavam, Written::kShown, buffer);
}

extern "C" int32_t IsValidPlate(const char* typed)
{
    return IsValidTyped(typed, ReadPlate);
}

extern "C" int32_t PlateLayout(const char* typed)
{
    const std::optional<Plate> plate = ReadTyped(typed, ReadPlate);
    return plate ? static_cast<int32_t>(plate->form) : 0;
}

extern "C" char* NormalisePlate(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPlate, Written::kBare, buffer);
}

extern "C" char* FormatPlate(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPlate, Written::kShown, buffer);
}

extern "C" char* ConvertPlateToMercosul(const char* typed, char* buffer)
{
    if (buffer == nullptr) return buffer;
    const std::optional<Plate> plate = ReadTyped(typed, ReadPlate);
    return WriteOut(plate ? MercosulForm(*plate).view() : std::string_view(), buffer);
}
