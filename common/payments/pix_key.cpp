// Pix keys in their stored forms, as the Pix directory (DICT) keeps them:
// CPF, CNPJ, mobile phone number, e-mail address and random key (Banco
// Central do Brasil, Manual de Padrões para Iniciação do Pix, and the key
// formats of the DICT API).
#include "common/detail/standard.h"
#include "common/documents/detail/area_codes.h"
#include "common/fields/detail/fields.h"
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

// Each kind's reader writes the stored form into the caller's key, once,
// and gives the kind, or BILMEX_PIX_NOT_A_KEY. The count is kept apart
// from the characters written, which may alias anything, and set at the
// end.
class KeyWriter {
  public:
    explicit KeyWriter(StoredPixKey& key) : key_(key) {}
    ~KeyWriter() { key_.size = size_; }
    KeyWriter(const KeyWriter&) = delete;
    KeyWriter& operator=(const KeyWriter&) = delete;

    void Append(char c) { key_.chars[size_++] = c; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {key_.chars.data(), size_}; }

  private:
    StoredPixKey& key_;
    std::size_t size_ = 0;
};

// ---- E-mail ------------------------------------------------------------------

// The DICT's longest e-mail key.
constexpr std::size_t kEmailLimit = 77;
constexpr std::size_t kLabelLimit = 63;

// The characters of the address before the "@", after case folding, and
// of a domain label.
constexpr bool IsLocalChar(char c)
{
    constexpr std::string_view kSigns = ".!#$%&'*+/=?^_`{|}~-";
    return IsLower(c) || IsDigit(c) || kSigns.find(c) != std::string_view::npos;
}

constexpr bool IsLabelChar(char c)
{
    return IsLower(c) || IsDigit(c) || c == '-';
}

// The same as one table of bytes, so that a part is judged by a look-up
// a character and no early exit.
enum EmailChar : std::uint8_t { kLocalChar = 1, kLabelChar = 2 };

constexpr std::array<std::uint8_t, 256> EmailChars()
{
    std::array<std::uint8_t, 256> chars{};
    for (unsigned code = 0; code != chars.size(); ++code) {
        const auto c = static_cast<char>(code);
        chars[code] = static_cast<std::uint8_t>((IsLocalChar(c) ? kLocalChar : 0) |
                                                (IsLabelChar(c) ? kLabelChar : 0));
    }
    return chars;
}
constexpr auto kEmailChars = EmailChars();

bool AllAre(std::string_view text, EmailChar kind)
{
    unsigned all = kind;
    for (char c : text) all &= kEmailChars[static_cast<unsigned char>(c)];
    return all != 0;
}

// A domain label: letters and digits, with hyphens inside it.
bool IsDomainLabel(std::string_view label)
{
    if (label.empty() || label.size() > kLabelLimit) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    return AllAre(label, kLabelChar);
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

std::int32_t EmailKey(std::string_view text, StoredPixKey& key)
{
    if (text.size() > kEmailLimit) return BILMEX_PIX_NOT_A_KEY;
    KeyWriter folded(key);
    for (char c : text) folded.Append(ToLower(c));
    const std::string_view address = folded.view();
    const std::size_t at = address.find('@');
    const std::string_view local = address.substr(0, at);
    if (local.empty() || !AllAre(local, kLocalChar) || !IsDomain(address.substr(at + 1)))
        return BILMEX_PIX_NOT_A_KEY;
    return BILMEX_PIX_EMAIL;
}

// ---- Phone ---------------------------------------------------------------------

// "+55", an area code of Anatel's plan, and a mobile number of nine digits,
// the first a 9.
constexpr std::size_t kPhoneDigits = 13;

std::int32_t PhoneKey(std::string_view text, StoredPixKey& key)
{
    KeyWriter phone(key);
    phone.Append('+');
    for (char c : text.substr(1)) {
        if (IsDigit(c)) {
            if (phone.size() == 1 + kPhoneDigits) return BILMEX_PIX_NOT_A_KEY;
            phone.Append(c);
        } else if (!IsTypedBlank(c) && c != '(' && c != ')' && c != '-' && c != '.') {
            return BILMEX_PIX_NOT_A_KEY;
        }
    }
    const std::string_view number = phone.view().substr(1);
    if (number.size() != kPhoneDigits || number.substr(0, 2) != "55") return BILMEX_PIX_NOT_A_KEY;
    if (!IsAreaCode((number[2] - '0') * 10 + (number[3] - '0')) || number[4] != '9')
        return BILMEX_PIX_NOT_A_KEY;
    return BILMEX_PIX_PHONE;
}

// ---- Random key ------------------------------------------------------------------

constexpr std::string_view kUuidShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";

// Whether each byte is a hexadecimal digit, as a table.
constexpr auto kIsHex = [] {
    std::array<bool, 256> is{};
    for (unsigned code = 0; code != is.size(); ++code) is[code] = IsHex(static_cast<char>(code));
    return is;
}();

bool HasUuidShape(std::string_view text)
{
    if (text.size() != kUuidShape.size()) return false;
    bool shaped = true;
#pragma GCC unroll 36
    for (std::size_t i = 0; i < kUuidShape.size(); ++i)
        shaped &=
            kUuidShape[i] == '-' ? text[i] == '-' : kIsHex[static_cast<unsigned char>(text[i])];
    return shaped;
}

std::int32_t RandomKey(std::string_view text, StoredPixKey& key)
{
    KeyWriter random(key);
    for (char c : text) random.Append(ToLower(c));
    return BILMEX_PIX_RANDOM;
}

// ---- CPF and CNPJ ------------------------------------------------------------------

// The digits and letters (in capitals) of a taxpayer number, with ".", "-",
// "/" and blanks dropped; not a key when another character is there, or
// more than a CNPJ's 14.
constexpr std::size_t kTaxpayerChars = 14;

std::int32_t TaxpayerKey(std::string_view text, StoredPixKey& key)
{
    KeyWriter chars(key);
    for (char c : text) {
        if (IsDigit(c) || IsLower(c) || IsUpper(c)) {
            if (chars.size() == kTaxpayerChars) return BILMEX_PIX_NOT_A_KEY;
            chars.Append(ToUpper(c));
        } else if (!IsTypedBlank(c) && c != '.' && c != '-' && c != '/') {
            return BILMEX_PIX_NOT_A_KEY;
        }
    }
    if (IsValidCpf(chars.view())) return BILMEX_PIX_CPF;
    if (IsValidCnpj(chars.view())) return BILMEX_PIX_CNPJ;
    return BILMEX_PIX_NOT_A_KEY;
}

std::int32_t ReadKey(std::string_view typed, StoredPixKey& key)
{
    if (typed.size() > BILMEX_PIX_KEY_TEXT_LIMIT) return BILMEX_PIX_NOT_A_KEY;
    const std::string_view text = TrimBlanks(typed);
    if (text.empty()) return BILMEX_PIX_NOT_A_KEY;
    // A random key holds neither "@" nor "+", so its shape is tried first.
    if (HasUuidShape(text)) return RandomKey(text, key);
    if (text.find('@') != std::string_view::npos) return EmailKey(text, key);
    if (text.front() == '+') return PhoneKey(text, key);
    return TaxpayerKey(text, key);
}

}  // namespace

StoredPixKey ReadPixKeyText(std::string_view typed)
{
    StoredPixKey key;
    key.kind = ReadKey(typed, key);
    if (key.kind == BILMEX_PIX_NOT_A_KEY) key.size = 0;
    return key;
}

PixKey NormalisePixKeyText(std::string_view typed)
{
    const StoredPixKey key = ReadPixKeyText(typed);
    return PixKey{key.kind, PixKeyText(key.view())};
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
