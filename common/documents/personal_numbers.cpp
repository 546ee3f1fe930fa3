// A person's numbers besides the CPF: the PIS/PASEP/NIT of the social
// security registers, the voter card and the driver licence.
#include <array>

#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

// The longest of the three numbers: the voter card's 12 digits.
constexpr std::size_t kMostDigits = 12;

int DigitAt(std::string_view digits, std::size_t i)
{
    return digits[i] - '0';
}

// PIS/PASEP/NIT: weights 3, 2, 9 ... 2 on the first ten digits, the CPF's
// modulo-11 rule (the check digit Caixa Economica Federal gives the NIS,
// which the eSocial and CNIS registers check).
constexpr std::array<int, 10> kPisWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// The voter card (Resolucao TSE 23.659/2021, art. 36; the check digits as
// the electoral register computes them): the state codes of positions 9 and
// 10, 28 for voters abroad.
constexpr std::array<std::string_view, 28> kVoterCardStates = {
    "SP", "MG", "RJ", "RS", "BA", "PR", "CE", "PE", "SC", "GO", "MA", "PB", "PA", "ES",
    "PI", "RN", "AL", "MT", "MS", "DF", "SE", "AM", "RO", "AC", "AP", "RR", "TO", "ZZ"};

int VoterCardStateCode(std::string_view digits)
{
    return DigitAt(digits, 8) * 10 + DigitAt(digits, 9);
}

// r = the sum mod 11; 10 gives 0, and 0 gives 1 for the cards of Sao Paulo
// (01) and Minas Gerais (02).
int VoterCardDigit(int sum, int stateCode)
{
    const int r = sum % 11;
    if (r == 10) return 0;
    if (r == 0 && (stateCode == 1 || stateCode == 2)) return 1;
    return r;
}

// The driver licence (Resolucao CONTRAN 886/2021, art. 4: nine digits and
// two check digits, by the routine of the national register the state
// traffic departments use): the first check digit is the rest of the sum
// with weights 9 to 1, 10 giving 0; the second, the rest with weights 1 to 9
// less 2 when the first rest was 10, taken modulo 11, 10 giving 0. So every
// nine digits have their two check digits.
constexpr std::array<int, 9> kCnhFirst = {9, 8, 7, 6, 5, 4, 3, 2, 1};
constexpr std::array<int, 9> kCnhSecond = {1, 2, 3, 4, 5, 6, 7, 8, 9};

std::optional<Document> ReadDigits(std::string_view typed, bool (*valid)(std::string_view),
                                   std::string_view mask)
{
    const std::optional<BoundedText<kMostDigits>> digits = DigitsWithin<kMostDigits>(typed);
    if (!digits || !valid(digits->view())) return std::nullopt;
    return Document{DocumentText(digits->view()),
                    Masked<DocumentText::kCapacity>(digits->view(), mask)};
}

}  // namespace

bool IsValidPisDigits(std::string_view digits)
{
    return AllDigits(digits, 11) && !IsOneDigitRepeated(digits) &&
           DigitAt(digits, 10) == ElevenLessRest(WeightedSum(digits, kPisWeights));
}

bool IsValidVoterCardDigits(std::string_view digits)
{
    if (!AllDigits(digits, 12)) return false;
    const int state = VoterCardStateCode(digits);
    if (state < 1 || state > 28) return false;
    int sum = 0;
    for (std::size_t i = 0; i < 8; ++i) sum += DigitAt(digits, i) * static_cast<int>(i + 2);
    const int first = VoterCardDigit(sum, state);
    const int second = VoterCardDigit(
        DigitAt(digits, 8) * 7 + DigitAt(digits, 9) * 8 + DigitAt(digits, 10) * 9, state);
    return DigitAt(digits, 10) == first && DigitAt(digits, 11) == second;
}

bool IsValidCnhDigits(std::string_view digits)
{
    if (!AllDigits(digits, 11) || IsOneDigitRepeated(digits)) return false;
    const int firstRest = WeightedSum(digits, kCnhFirst) % 11;
    const int first = firstRest == 10 ? 0 : firstRest;
    const int shift = firstRest == 10 ? 2 : 0;
    const int secondRest = (WeightedSum(digits, kCnhSecond) + 11 - shift) % 11;
    const int second = secondRest == 10 ? 0 : secondRest;
    return DigitAt(digits, 9) == first && DigitAt(digits, 10) == second;
}

std::optional<Document> ReadPis(std::string_view typed)
{
    return ReadDigits(typed, IsValidPisDigits, "ddd.ddddd.dd-d");
}

std::optional<Document> ReadVoterCard(std::string_view typed)
{
    return ReadDigits(typed, IsValidVoterCardDigits, "dddd dddd dddd");
}

std::optional<Document> ReadCnh(std::string_view typed)
{
    return ReadDigits(typed, IsValidCnhDigits, "ddddddddddd");
}

std::string_view VoterCardStateOf(std::string_view digits)
{
    if (!IsValidVoterCardDigits(digits)) return {};
    return kVoterCardStates[static_cast<std::size_t>(VoterCardStateCode(digits) - 1)];
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" int32_t IsValidPis(const char* typed)
{
    return IsValidTyped(typed, ReadPis);
}

extern "C" char* NormalisePis(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPis, Written::kBare, buffer);
}

extern "C" char* FormatPis(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadPis, Written::kShown, buffer);
}

extern "C" int32_t IsValidVoterCard(const char* typed)
{
    return IsValidTyped(typed, ReadVoterCard);
}

extern "C" char* NormaliseVoterCard(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadVoterCard, Written::kBare, buffer);
}

extern "C" char* FormatVoterCard(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadVoterCard, Written::kShown, buffer);
}

extern "C" char* VoterCardState(const char* typed, char* buffer)
{
    if (buffer == nullptr) return buffer;
    const std::optional<Document> card = ReadTyped(typed, ReadVoterCard);
    return WriteOut(card ? VoterCardStateOf(card->bare.view()) : std::string_view(), buffer);
}

extern "C" int32_t IsValidCnh(const char* typed)
{
    return IsValidTyped(typed, ReadCnh);
}

extern "C" char* NormaliseCnh(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadCnh, Written::kBare, buffer);
}

extern "C" char* FormatCnh(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadCnh, Written::kShown, buffer);
}
