// Codes, taxpayer numbers (CPF and CNPJ), postal codes (CEP) and plain
// integers as the suite's dialogs write them.
#include <array>
#include <cstdio>

#include "common/detail/standard.h"
#include "common/fields/detail/fields.h"

namespace bilmex::detail {
namespace {

constexpr bool IsUpperLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// The value a character carries in a check-digit sum: its code minus 48, so
// digits count as themselves and the letters of a CNPJ as A = 17 ... Z = 42.
constexpr int CharValue(char c)
{
    return static_cast<unsigned char>(c) - 48;
}

// r = the weighted sum mod 11; the check digit is 0 when r is 0 or 1, else
// 11 - r. The weights run over the first characters of the number.
template <std::size_t N>
constexpr int CheckDigit(std::string_view chars, const std::array<int, N>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i) sum += CharValue(chars[i]) * weights[i];
    return ElevenLessRest(sum);
}

constexpr std::array<int, 9> kCpfFirst = {10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 10> kCpfSecond = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 12> kCnpjFirst = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
constexpr std::array<int, 13> kCnpjSecond = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

// Both check digits agree with the last two characters. The second sum takes
// the first check digit as typed.
template <std::size_t N1, std::size_t N2>
bool CheckDigitsAgree(std::string_view chars, const std::array<int, N1>& first,
                      const std::array<int, N2>& second)
{
    return CharValue(chars[N1]) == CheckDigit(chars, first) &&
           CharValue(chars[N2]) == CheckDigit(chars, second);
}

bool HoldsLetter(std::string_view text)
{
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    return false;
}

constexpr std::string_view kCpfMask = "ddd.ddd.ddd-dd";
constexpr std::string_view kCnpjMask = "dd.ddd.ddd/dddd-dd";

IdentityEdit Accepted(std::string_view chars, std::string_view mask)
{
    return {true, Masked(chars, mask)};
}

IdentityEdit Rejected(bool clearIfInvalid)
{
    if (clearIfInvalid) return {false, FieldText()};
    return {false, std::nullopt};
}

template <typename... Args>
FieldText Printed(const char* format, Args... args)
{
    std::array<char, FieldText::kCapacity + 1> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), format, args...);
    if (length <= 0) return FieldText();
    return FieldText(std::string_view(buffer.data()));
}

}  // namespace

bool IsValidCpf(std::string_view digits)
{
    if (digits.size() != 11) return false;
    for (char c : digits)
        if (!IsDigit(c)) return false;
    return CheckDigitsAgree(digits, kCpfFirst, kCpfSecond);
}

bool IsValidCnpj(std::string_view chars)
{
    if (chars.size() != 14) return false;
    for (std::size_t i = 0; i < 12; ++i)
        if (!IsDigit(chars[i]) && !IsUpperLetter(chars[i])) return false;
    if (!IsDigit(chars[12]) || !IsDigit(chars[13])) return false;
    return CheckDigitsAgree(chars, kCnpjFirst, kCnpjSecond);
}

IdentityEdit NormaliseCpf(std::string_view typed, bool clearIfInvalid)
{
    const FieldText digits = DigitsOf(FirstChars(typed, kIdentityChars));
    if (IsValidCpf(digits.view())) return Accepted(digits.view(), kCpfMask);
    return Rejected(clearIfInvalid);
}

// A number of digits only is read as the digits of the text, every other
// character skipped. Only when that finds no valid number are the letters
// read too, for the alphanumeric CNPJ numbers issued since July 2026; a text
// of digits and separators gives the same verdict both ways.
IdentityEdit NormaliseCnpj(std::string_view typed, bool clearIfInvalid)
{
    const std::string_view text = FirstChars(typed, kIdentityChars);
    const FieldText digits = DigitsOf(text);
    if (IsValidCnpj(digits.view())) return Accepted(digits.view(), kCnpjMask);
    const FieldText chars = LettersAndDigitsOf(text);
    if (IsValidCnpj(chars.view())) return Accepted(chars.view(), kCnpjMask);
    return Rejected(clearIfInvalid);
}

// A valid alphanumeric CNPJ goes to the CNPJ path at once: its digits alone,
// the letters skipped, may pass the CPF test, and the CPF mask would drop
// the letters. Any other text is tried as a CPF first.
IdentityEdit NormaliseCpfOrCnpj(std::string_view typed)
{
    const std::string_view text = FirstChars(typed, kIdentityChars);
    if (HoldsLetter(text) && IsValidCnpj(LettersAndDigitsOf(text).view()))
        return NormaliseCnpj(typed, true);
    const IdentityEdit cpf = NormaliseCpf(typed, false);
    if (cpf.valid) return cpf;
    return NormaliseCnpj(typed, true);
}

FieldText NormaliseCep(std::string_view typed)
{
    const FieldText digits = DigitsOf(FirstChars(typed, kCepChars));
    if (digits.empty()) return FieldText();
    FieldText eight(digits.view().substr(0, 8));
    while (eight.size() < 8) eight.Append('0');
    return Masked(eight.view(), "ddddd-ddd");
}

std::int32_t ReadIntegerField(std::string_view typed)
{
    return DecimalToInt(FirstChars(typed, kIntegerChars));
}

std::uint32_t ReadUnsignedField(std::string_view typed)
{
    return Magnitude(ReadIntegerField(typed));
}

FieldText IntegerText(std::int32_t value)
{
    return Printed("%ld", static_cast<long>(value));
}

FieldText UnsignedText(std::uint32_t value)
{
    return Printed("%lu", static_cast<unsigned long>(value));
}

FieldText CodeText(std::uint32_t value, std::int32_t digits)
{
    if (digits < 3 || digits > 6) return FieldText();
    std::uint32_t largest = 9;
    for (std::int32_t i = 1; i < digits; ++i) largest = largest * 10u + 9u;
    if (value == 0 || value > largest) value = 1;
    return Printed("%0*lu", static_cast<int>(digits), static_cast<unsigned long>(value));
}

std::size_t ComboKeyLength(std::int32_t length)
{
    if (length <= 0) return 0;
    const auto n = static_cast<std::size_t>(length);
    return n < kComboKeyChars ? n : kComboKeyChars;
}

FieldText PadComboKey(std::string_view typed, std::size_t length)
{
    const std::size_t n = length < kComboKeyChars ? length : kComboKeyChars;
    std::array<char, kComboKeyChars + 1> key{};
    FirstChars(typed, n).copy(key.data(), n);
    PadRight(key.data(), static_cast<std::int32_t>(n));
    return FieldText(std::string_view(key.data()));
}

}  // namespace bilmex::detail
