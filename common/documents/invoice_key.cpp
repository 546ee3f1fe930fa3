// The access key of the electronic invoices and transport documents (NF-e,
// NFC-e, CT-e, CT-e OS): 44 characters that name the document.
#include <array>
#include <cstring>

#include "common/documents/detail/documents.h"

namespace bilmex::detail {
namespace {

constexpr std::size_t kKeyChars = 44;

// Where the fields stand (Manual de Orientacao do Contribuinte of the NF-e,
// "chave de acesso"; the CT-e's manual has the same key).
struct Field {
    std::size_t at;
    std::size_t count;
};
constexpr Field kState = {0, 2};
constexpr Field kYear = {2, 2};
constexpr Field kMonth = {4, 2};
constexpr Field kIssuer = {6, 14};
constexpr Field kModel = {20, 2};
constexpr Field kSeries = {22, 3};
constexpr Field kNumber = {25, 9};
constexpr Field kEmission = {34, 1};
constexpr Field kCode = {35, 8};
constexpr std::size_t kCheckDigitAt = 43;
// The alphanumeric CNPJ puts capitals in its first twelve places (the
// technical notes of 2025 on that CNPJ in the NF-e and CT-e: the key keeps
// its 44 places, and each character counts its code less 48 in the check
// digit, as in the CNPJ's own).
constexpr Field kIssuerLetters = {6, 12};

// The IBGE codes of the units of the federation (IBGE, Divisao Territorial
// Brasileira; Tocantins' 17 since the state was made in 1988), the key's
// first field.
struct StateCode {
    int code;
    std::string_view state;
};
constexpr StateCode kStateCodes[] = {
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
};

// The models whose key this is, as the documents' Ajustes SINIEF number
// them (07/2005 for the NF-e and the NFC-e, 09/2007 for the CT-e and the
// CT-e OS): NF-e 55, CT-e 57, NFC-e 65, CT-e OS 67.
constexpr int kModels[] = {55, 57, 65, 67};

bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

int Number(std::string_view chars, Field field)
{
    int value = 0;
    for (std::size_t i = 0; i < field.count; ++i) value = value * 10 + (chars[field.at + i] - '0');
    return value;
}

constexpr bool InField(std::size_t i, Field field)
{
    return i >= field.at && i < field.at + field.count;
}

// Digits everywhere, capitals allowed in the issuer's first twelve places;
// judged without an early exit, so that the compiler may take many places
// at a time.
constexpr auto kLetterPlaces = [] {
    std::array<unsigned char, kKeyChars> places{};
    for (std::size_t i = 0; i < kKeyChars; ++i) places[i] = InField(i, kIssuerLetters) ? 1 : 0;
    return places;
}();

bool WellFormed(std::string_view chars)
{
    if (chars.size() != kKeyChars) return false;
    unsigned char formed = 1;
    for (std::size_t i = 0; i < kKeyChars; ++i) {
        const auto digit = static_cast<unsigned char>(IsDigit(chars[i]));
        const auto letter = static_cast<unsigned char>(IsLetter(chars[i]));
        formed = static_cast<unsigned char>(formed & (digit | (letter & kLetterPlaces[i])));
    }
    return formed != 0;
}

// Weights 2 to 9 from the right, again from 2 after 9; the CPF's rule. As
// bytes, so that the compiler multiplies many at a time.
constexpr auto kKeyWeights = [] {
    std::array<std::uint8_t, kCheckDigitAt> weights{};
    std::uint8_t weight = 2;
    for (std::size_t i = kCheckDigitAt; i-- > 0;) {
        weights[i] = weight;
        weight = weight == 9 ? 2 : static_cast<std::uint8_t>(weight + 1);
    }
    return weights;
}();

int KeyCheckDigit(std::string_view chars)
{
    return ElevenLessRest(WeightedSum(chars, kKeyWeights));
}

bool IsModel(int model)
{
    for (const int m : kModels)
        if (m == model) return true;
    return false;
}

// The issuer: a CNPJ, or a CPF after three zeros; a number that is both is
// taken for the CNPJ.
int IssuerKind(std::string_view chars)
{
    const std::string_view issuer = chars.substr(kIssuer.at, kIssuer.count);
    if (IsValidCnpj(issuer)) return BILMEX_ISSUER_CNPJ;
    if (issuer.substr(0, 3) == "000" && IsValidCpf(issuer.substr(3))) return BILMEX_ISSUER_CPF;
    return 0;
}

bool FieldsInRange(std::string_view chars)
{
    const int month = Number(chars, kMonth);
    return !StateOfIbgeCode(Number(chars, kState)).empty() && month >= 1 && month <= 12 &&
           IsModel(Number(chars, kModel)) && Number(chars, kNumber) != 0 &&
           Number(chars, kEmission) != 0;
}

template <std::size_t N>
void CopyText(std::string_view text, char (&target)[N])
{
    const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n > 0) std::memcpy(target, text.data(), n);
    target[n] = '\0';
}

InvoiceKeyFields FieldsOf(std::string_view chars)
{
    InvoiceKeyFields fields{};
    fields.stateCode = Number(chars, kState);
    CopyText(StateOfIbgeCode(fields.stateCode), fields.state);
    fields.year = 2000 + Number(chars, kYear);
    fields.month = Number(chars, kMonth);
    fields.issuerKind = IssuerKind(chars);
    const std::string_view issuer = chars.substr(kIssuer.at, kIssuer.count);
    CopyText(fields.issuerKind == BILMEX_ISSUER_CPF ? issuer.substr(3) : issuer, fields.issuer);
    fields.model = Number(chars, kModel);
    fields.series = Number(chars, kSeries);
    fields.number = Number(chars, kNumber);
    fields.emission = Number(chars, kEmission);
    fields.code = Number(chars, kCode);
    fields.checkDigit = chars[kCheckDigitAt] - '0';
    return fields;
}

constexpr std::string_view kKeyMask = "dddd dddd dddd dddd dddd dddd dddd dddd dddd dddd dddd";

// The rows above by code, for a look-up at once.
constexpr auto kStateByCode = [] {
    std::array<std::string_view, 100> states{};
    for (const StateCode& s : kStateCodes) states[static_cast<std::size_t>(s.code)] = s.state;
    return states;
}();

}  // namespace

std::string_view StateOfIbgeCode(int code)
{
    if (code < 0 || code >= static_cast<int>(kStateByCode.size())) return {};
    return kStateByCode[static_cast<std::size_t>(code)];
}

bool IsValidInvoiceKeyChars(std::string_view chars)
{
    return WellFormed(chars) && chars[kCheckDigitAt] - '0' == KeyCheckDigit(chars) &&
           FieldsInRange(chars) && IssuerKind(chars) != 0;
}

// The digits of the text, every other character skipped; only when they
// make no key are the letters read too, as for the CNPJ. The characters
// are left in `room`.
std::optional<std::string_view> KeyCharsOf(std::string_view typed, DigitRoom<kKeyChars>& room)
{
    if (const std::optional<std::size_t> count = CollectDigits<kKeyChars>(typed, room)) {
        const std::string_view digits(room.data(), *count);
        if (IsValidInvoiceKeyChars(digits)) return digits;
    }
    const std::optional<BoundedText<kKeyChars>> chars = LettersAndDigitsWithin<kKeyChars>(typed);
    if (!chars || !IsValidInvoiceKeyChars(chars->view())) return std::nullopt;
    chars->view().copy(room.data(), chars->size());
    return std::string_view(room.data(), chars->size());
}

bool IsValidInvoiceKeyText(std::string_view typed)
{
    DigitRoom<kKeyChars> room;
    return KeyCharsOf(typed, room).has_value();
}

std::optional<InvoiceKey> ReadInvoiceKeyText(std::string_view typed)
{
    DigitRoom<kKeyChars> room;
    const std::optional<std::string_view> chars = KeyCharsOf(typed, room);
    if (!chars) return std::nullopt;
    const std::string_view key = *chars;
    return InvoiceKey{{DocumentText(key), Masked<DocumentText::kCapacity>(key, kKeyMask)},
                      FieldsOf(key)};
}

}  // namespace bilmex::detail

using namespace bilmex::detail;

extern "C" int32_t IsValidInvoiceKey(const char* typed)
{
    const std::optional<std::string_view> text = TypedText(typed);
    return text && IsValidInvoiceKeyText(*text) ? 1 : 0;
}

extern "C" char* NormaliseInvoiceKey(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadInvoiceKeyText, Written::kBare, buffer);
}

extern "C" char* FormatInvoiceKey(const char* typed, char* buffer)
{
    return WriteTyped(typed, ReadInvoiceKeyText, Written::kShown, buffer);
}

extern "C" int32_t ReadInvoiceKey(const char* typed, InvoiceKeyFields* fields)
{
    if (fields == nullptr) return 0;
    const std::optional<InvoiceKey> key = ReadTyped(typed, ReadInvoiceKeyText);
    *fields = key ? key->fields : InvoiceKeyFields{};
    return key ? 1 : 0;
}
