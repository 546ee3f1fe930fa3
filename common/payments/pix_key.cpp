// Pix keys in their stored forms, as the Pix directory (DICT) keeps them:
// CPF, CNPJ, mobile phone number, e-mail address and random key (Banco
// Central do Brasil, Manual de Padrões para Iniciação do Pix, and the key
// formats of the DICT API).
#include "common/detail/standard.h"
#include "common/fields/detail/fields.h"
#include "common/payments/detail/area_codes.h"
#include "common/payments/detail/payments.h"

namespace bilmex::detail {
namespace {

constexpr bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

constexpr bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

constexpr char ToLower(char c)
{
    return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char ToUpper(char c)
{
    return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool IsHex(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

PixKey Key(std::int32_t kind, std::string_view text)
{
    return PixKey{kind, PixKeyText(text)};
}

// ---- E-mail ------------------------------------------------------------------

// The DICT's longest e-mail key.
constexpr std::size_t kEmailLimit = 77;
constexpr std::size_t kLabelLimit = 63;

// The characters of the address before the "@", after case folding.
constexpr bool IsLocalChar(char c)
{
    constexpr std::string_view kSigns = ".!#$%&'*+/=?^_`{|}~-";
    return IsLower(c) || IsDigit(c) || kSigns.find(c) != std::string_view::npos;
}

// A domain label: letters and digits, with hyphens inside it.
bool IsDomainLabel(std::string_view label)
{
    if (label.empty() || label.size() > kLabelLimit) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (char c : label)
        if (!IsLower(c) && !IsDigit(c) && c != '-') return false;
    return true;
}

bool IsDomain(std::string_view domain)
{
    for (;;) {
        const std::size_t dot = domain.find('.');
        if (!IsDomainLabel(domain.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        domain.remove_prefix(dot + 1);
    }
}

PixKey EmailKey(std::string_view text)
{
    if (text.size() > kEmailLimit) return {};
    PixKeyText folded;
    for (char c : text) folded.Append(ToLower(c));
    const std::string_view address = folded.view();
    const std::size_t at = address.find('@');
    const std::string_view local = address.substr(0, at);
    if (local.empty() || !IsDomain(address.substr(at + 1))) return {};
    for (char c : local)
        if (!IsLocalChar(c)) return {};
    return Key(BILMEX_PIX_EMAIL, address);
}

// ---- Phone ---------------------------------------------------------------------

// "+55", an area code of Anatel's plan, and a mobile number of nine digits,
// the first a 9.
PixKey PhoneKey(std::string_view text)
{
    BoundedText<16> digits;
    for (char c : text.substr(1)) {
        if (IsDigit(c)) {
            digits.Append(c);
        } else if (!IsTypedBlank(c) && c != '(' && c != ')' && c != '-' && c != '.') {
            return {};
        }
    }
    const std::string_view number = digits.view();
    if (digits.overflowed() || number.size() != 13 || number.substr(0, 2) != "55") return {};
    if (!IsAreaCode((number[2] - '0') * 10 + (number[3] - '0')) || number[4] != '9') return {};
    PixKeyText key;
    key.Append('+');
    key.Append(number);
    return {BILMEX_PIX_PHONE, key};
}

// ---- Random key ------------------------------------------------------------------

constexpr std::string_view kUuidShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

bool HasUuidShape(std::string_view text)
{
    if (text.size() != kUuidShape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (kUuidShape[i] == '-' ? text[i] != '-' : !IsHex(text[i])) return false;
    return true;
}

PixKey RandomKey(std::string_view text)
{
    PixKeyText key;
    for (char c : text) key.Append(ToLower(c));
    return {BILMEX_PIX_RANDOM, key};
}

// ---- CPF and CNPJ ------------------------------------------------------------------

// The digits and letters (in capitals) of a taxpayer number, with ".", "-",
// "/" and blanks dropped; nothing when another character is there.
std::optional<BoundedText<14>> TaxpayerChars(std::string_view text)
{
    BoundedText<14> chars;
    for (char c : text) {
        if (IsDigit(c) || IsLower(c) || IsUpper(c)) {
            chars.Append(ToUpper(c));
        } else if (!IsTypedBlank(c) && c != '.' && c != '-' && c != '/') {
            return std::nullopt;
        }
    }
    if (chars.overflowed()) return std::nullopt;
    return chars;
}

PixKey TaxpayerKey(std::string_view text)
{
    const auto chars = TaxpayerChars(text);
    if (!chars) return {};
    if (IsValidCpf(chars->view())) return Key(BILMEX_PIX_CPF, chars->view());
    if (IsValidCnpj(chars->view())) return Key(BILMEX_PIX_CNPJ, chars->view());
    return {};
}

}  // namespace

PixKey NormalisePixKeyText(std::string_view typed)
{
    if (typed.size() > BILMEX_PIX_KEY_TEXT_LIMIT) return {};
    const std::string_view text = TrimBlanks(typed);
    if (text.empty()) return {};
    if (text.find('@') != std::string_view::npos) return EmailKey(text);
    if (text.front() == '+') return PhoneKey(text);
    if (HasUuidShape(text)) return RandomKey(text);
    return TaxpayerKey(text);
}

PixKeyEdit EditPixKeyField(std::string_view typed, bool clearIfInvalid)
{
    const PixKey key = NormalisePixKeyText(typed);
    PixKeyEdit edit;
    edit.kind = key.kind;
    if (key.kind != BILMEX_PIX_NOT_A_KEY) {
        edit.write = key.text;
    } else if (clearIfInvalid) {
        edit.write.emplace();
    }
    return edit;
}

}  // namespace bilmex::detail

extern "C" int32_t NormalisePixKey(const char* typed, char* key)
{
    using namespace bilmex::detail;
    const std::size_t length = BoundedLength(typed, BILMEX_PIX_KEY_TEXT_LIMIT + 1);
    const PixKey normalised = NormalisePixKeyText(std::string_view(typed, length));
    normalised.text.CopyTo(key, BILMEX_PIX_KEY_SIZE);
    return normalised.kind;
}
