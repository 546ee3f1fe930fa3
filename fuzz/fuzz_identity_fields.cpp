// The portable halves of the code, CPF, CNPJ, CEP, integer and combo key
// fields on any typed text: the verdicts agree with check digits computed
// here, and every text written is one of the documented masks, a plain
// number or the empty text.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/detail/standard.h"
#include "common/fields/detail/fields.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace d = bilmex::detail;

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

std::string DigitsOf(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (Digit(c)) digits += c;
    return digits;
}

// 0 when the weighted sum leaves 0 or 1 modulo 11, else 11 less the rest.
// A character counts as its code less 48 (so A = 17 in the alphanumeric
// CNPJ).
int CheckDigit(std::string_view chars, std::initializer_list<int> weights)
{
    int sum = 0;
    std::size_t i = 0;
    for (int w : weights) sum += (static_cast<unsigned char>(chars[i++]) - 48) * w;
    return sum % 11 < 2 ? 0 : 11 - sum % 11;
}

bool CpfAgrees(std::string_view n)
{
    return n.size() == 11 && n[9] - '0' == CheckDigit(n, {10, 9, 8, 7, 6, 5, 4, 3, 2}) &&
           n[10] - '0' == CheckDigit(n, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool CnpjAgrees(std::string_view n)
{
    return n.size() == 14 && Digit(n[12]) && Digit(n[13]) &&
           n[12] - '0' == CheckDigit(n, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) &&
           n[13] - '0' == CheckDigit(n, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

// The characters of a text laid out in a mask, or empty when it does not fit.
std::string Unmask(std::string_view text, std::string_view mask)
{
    if (text.size() != mask.size()) return "";
    std::string chars;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == 'd') {
            chars += text[i];
        } else if (text[i] != mask[i]) {
            return "";
        }
    }
    return chars;
}

void CheckCpf(const std::string& typed, bool clearIfInvalid, const std::string& context)
{
    const d::IdentityEdit edit = d::NormaliseCpf(typed, clearIfInvalid);
    const std::string digits = DigitsOf(typed.substr(0, 18));
    const bool valid = digits.size() == 11 && CpfAgrees(digits);
    FUZZ_CHECK(edit.valid == valid, "NormaliseCpf " + context);
    if (valid) {
        FUZZ_CHECK(edit.write && Unmask(edit.write->view(), "ddd.ddd.ddd-dd") == digits,
                   "NormaliseCpf " + context + " wrote " +
                       fuzz::Show(edit.write ? edit.write->view() : ""));
    } else {
        FUZZ_CHECK(clearIfInvalid ? edit.write && edit.write->empty() : !edit.write,
                   "NormaliseCpf rejected " + context);
    }
}

// A CNPJ is valid by its digits, or else by its letters and digits (the
// alphanumeric numbers); the mask holds the number's characters.
void CheckCnpj(const d::IdentityEdit& edit, const std::string& typed, bool clearIfInvalid,
               const std::string& context)
{
    const std::string head = typed.substr(0, 18);
    const std::string digits = DigitsOf(head);
    std::string chars;
    for (char c : head) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (Digit(c) || (c >= 'A' && c <= 'Z')) chars += c;
    }
    const std::string number = CnpjAgrees(digits) ? digits : CnpjAgrees(chars) ? chars : "";
    FUZZ_CHECK(edit.valid == !number.empty(), "NormaliseCnpj " + context);
    if (edit.valid) {
        FUZZ_CHECK(edit.write && Unmask(edit.write->view(), "dd.ddd.ddd/dddd-dd") == number,
                   "NormaliseCnpj " + context + " wrote " +
                       fuzz::Show(edit.write ? edit.write->view() : ""));
    } else {
        FUZZ_CHECK(clearIfInvalid ? edit.write && edit.write->empty() : !edit.write,
                   "NormaliseCnpj rejected " + context);
    }
}

// A text with a letter that is a valid alphanumeric CNPJ is a CNPJ; any
// other text is tried as a CPF first, then as a CNPJ.
void CheckCpfOrCnpj(const std::string& typed, const std::string& context)
{
    const d::IdentityEdit either = d::NormaliseCpfOrCnpj(typed);
    const d::IdentityEdit cpf = d::NormaliseCpf(typed, false);
    std::string chars;
    bool letter = false;
    for (char c : typed.substr(0, 18)) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        letter = letter || (c >= 'A' && c <= 'Z');
        if (Digit(c) || (c >= 'A' && c <= 'Z')) chars += c;
    }
    if (letter && CnpjAgrees(chars)) {
        FUZZ_CHECK(either.valid && either.write &&
                       Unmask(either.write->view(), "dd.ddd.ddd/dddd-dd") == chars,
                   "NormaliseCpfOrCnpj took an alphanumeric CNPJ for a CPF: " + context);
        return;
    }
    if (cpf.valid) {
        FUZZ_CHECK(either.valid && either.write && either.write->view() == cpf.write->view(),
                   "NormaliseCpfOrCnpj " + context);
        return;
    }
    CheckCnpj(either, typed, true, context);
}

void CheckCep(const std::string& typed, const std::string& context)
{
    const std::string cep(d::NormaliseCep(typed).view());
    std::string digits = DigitsOf(typed.substr(0, 9));
    if (digits.empty()) {
        FUZZ_CHECK(cep.empty(), "NormaliseCep " + context + " gave " + fuzz::Show(cep));
        return;
    }
    digits = digits.substr(0, 8);
    digits.resize(8, '0');
    FUZZ_CHECK(Unmask(cep, "ddddd-ddd") == digits,
               "NormaliseCep " + context + " gave " + fuzz::Show(cep));
}

void CheckIntegers(const std::string& typed, std::int32_t digitCount, const std::string& context)
{
    const std::int32_t value = d::ReadIntegerField(typed);
    FUZZ_CHECK(value == d::DecimalToInt(std::string_view(typed).substr(0, 9)),
               "ReadIntegerField " + context);
    const std::uint32_t magnitude = d::ReadUnsignedField(typed);
    FUZZ_CHECK(magnitude == d::Magnitude(value), "ReadUnsignedField " + context);
    char want[32];
    std::snprintf(want, sizeof want, "%d", value);
    FUZZ_CHECK(d::IntegerText(value).view() == want, "IntegerText " + std::to_string(value));
    std::snprintf(want, sizeof want, "%u", magnitude);
    FUZZ_CHECK(d::UnsignedText(magnitude).view() == want,
               "UnsignedText " + std::to_string(magnitude));

    const std::string code(d::CodeText(magnitude, digitCount).view());
    if (digitCount < 3 || digitCount > 6) {
        FUZZ_CHECK(code.empty(), "CodeText with " + std::to_string(digitCount) + " digits");
        return;
    }
    std::uint32_t largest = 1;
    for (std::int32_t i = 0; i < digitCount; ++i) largest *= 10;
    const std::uint32_t kept = magnitude == 0 || magnitude >= largest ? 1 : magnitude;
    std::snprintf(want, sizeof want, "%0*u", static_cast<int>(digitCount), kept);
    FUZZ_CHECK(code == want, "CodeText " + std::to_string(magnitude) + " with " +
                                 std::to_string(digitCount) + " gave " + fuzz::Show(code));
}

void CheckComboKey(const std::string& typed, std::int32_t length)
{
    const std::size_t n = d::ComboKeyLength(length);
    FUZZ_CHECK(
        n == (length <= 0 ? 0u : std::min<std::size_t>(static_cast<std::size_t>(length), 20)),
        "ComboKeyLength " + std::to_string(length));
    std::string want = typed.substr(0, n);
    want.resize(n, ' ');
    FUZZ_CHECK(d::PadComboKey(typed, n).view() == want, "PadComboKey " + fuzz::Show(typed));
}

std::string TypedText(FuzzedDataProvider& data)
{
    return fuzz::TypedText(data, "0123456789.-/ aA", 24, 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool clearIfInvalid = data.ConsumeBool();
    const std::int32_t digitCount = data.ConsumeIntegralInRange<std::int32_t>(1, 8);
    const std::int32_t keyLength = data.ConsumeIntegralInRange<std::int32_t>(-2, 40);
    const std::string typed = TypedText(data);
    const std::string context = fuzz::Show(typed);
    CheckCpf(typed, clearIfInvalid, context);
    CheckCnpj(d::NormaliseCnpj(typed, clearIfInvalid), typed, clearIfInvalid, context);
    CheckCpfOrCnpj(typed, context);
    CheckCep(typed, context);
    CheckIntegers(typed, digitCount, context);
    CheckComboKey(typed, keyLength);
    return 0;
}
