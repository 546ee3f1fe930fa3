// The portable halves of the document numbers. Each reader takes a typed
// text and gives the number's bare characters and its mask, or nothing when
// the text holds no valid number; the C routines and the dialog fields only
// pass texts to these and write their results out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/bilmex.h"
#include "common/documents/detail/digit_words.h"
#include "common/fields/detail/fields.h"

namespace bilmex::detail {

// Every text a reader writes fits: the longest is an invoice key in groups.
using DocumentText = BoundedText<63>;

struct Document {
    DocumentText bare;   // the characters that make the number
    DocumentText shown;  // the number in its usual mask
};

// A caller's text, or none when it is null or longer than the typed limit;
// it is read no further than its terminator.
std::optional<std::string_view> TypedText(const char* typed);
// Writes the text and its terminator into the caller's buffer.
char* WriteOut(std::string_view text, char* buffer);
// The characters of a typed text that keep gives (it gives '\0' for those
// it skips), or none when there are more than Most, which no number of Most
// characters has.
template <std::size_t Most>
std::optional<BoundedText<Most>> KeptWithin(std::string_view typed, char (*keep)(char))
{
    BoundedText<Most> kept;
    for (char c : typed) {
        const char k = keep(c);
        if (k == '\0') continue;
        if (kept.size() == Most) return std::nullopt;
        kept.Append(k);
    }
    return kept;
}

constexpr char DigitOnly(char c)
{
    return IsDigit(c) ? c : '\0';
}

// The digits of a typed text, every other character skipped. One character
// at a time, which for the short numbers of a form is the quickest; the
// long invoice key takes them eight at a time (CollectDigits).
template <std::size_t Most>
std::optional<BoundedText<Most>> DigitsWithin(std::string_view typed)
{
    return KeptWithin<Most>(typed, DigitOnly);
}

// The same digits written into `digits`, with room for a word after the
// last: their count, or none when there are more than Most. Eight
// characters at a time where the byte order allows, those that are not
// digits taken out of each word, and the rest one at a time.
template <std::size_t Most>
using DigitRoom = std::array<char, Most + 8>;

template <std::size_t Most>
std::optional<std::size_t> CollectDigits(std::string_view typed, DigitRoom<Most>& digits)
{
    std::size_t count = 0;
    std::size_t i = 0;
    if constexpr (kWordsInTextOrder) {
        for (; i + 8 <= typed.size(); i += 8) {
            if (count > Most) return std::nullopt;
            std::uint64_t word = WordAt(typed.data() + i);
            const std::uint64_t tests = DigitTests(word);
            const std::size_t kept =
                tests == 0 ? 8 : TakeOut(word, NonzeroBytes(tests), [](std::size_t) {});
            std::memcpy(digits.data() + count, &word, sizeof word);
            count += kept;
        }
    }
    for (; i < typed.size(); ++i) {
        if (!IsDigit(typed[i])) continue;
        if (count >= Most) return std::nullopt;
        digits[count++] = typed[i];
    }
    if (count > Most) return std::nullopt;
    return count;
}

// Its ASCII letters, in capitals, and digits.
template <std::size_t Most>
std::optional<BoundedText<Most>> LettersAndDigitsWithin(std::string_view typed)
{
    return KeptWithin<Most>(typed, LetterOrDigit);
}

// The digits of a typed text when there are shortest to length of them,
// with zeros before them up to length; none otherwise.
std::optional<DocumentText> ZeroFilledDigits(std::string_view typed, std::size_t shortest,
                                             std::size_t length);

// ---- State registration --------------------------------------------------

enum class Exemption { kRefused, kAccepted };
// A caller's exemption flag: any nonzero value accepts.
inline Exemption ExemptionOf(std::int32_t exemption)
{
    return exemption != 0 ? Exemption::kAccepted : Exemption::kRefused;
}
// A caller's state code, read no further than three characters (a longer
// code is no state either); a null pointer is no state.
std::string_view StateCodeOf(const char* state);

std::optional<Document> ReadStateRegistration(std::string_view state, std::string_view typed,
                                              Exemption exemption);
// The check alone, over a typed text, and over the bare characters as
// ReadStateRegistration writes them (digits, or "P" and twelve digits for
// Sao Paulo's rural producers).
bool IsValidStateRegistrationText(std::string_view state, std::string_view typed,
                                  Exemption exemption);
bool IsValidStateRegistrationNumber(std::string_view state, std::string_view bare);

// Whether the text is `length` digits and nothing else.
constexpr bool AllDigits(std::string_view text, std::size_t length)
{
    if (text.size() != length) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// The sum of the characters' values (a digit its own, a letter its code
// less 48, as the CNPJ counts it) by the weights of the first N places.
template <typename Weight, std::size_t N>
constexpr int WeightedSum(std::string_view chars, const std::array<Weight, N>& weights)
{
    int sum = 0;
    for (std::size_t i = 0; i < N; ++i)
        sum += (static_cast<unsigned char>(chars[i]) - 48) * weights[i];
    return sum;
}

// A number of one digit repeated: never issued as a PIS, CNH or RENAVAM,
// though its check digits agree.
constexpr bool IsOneDigitRepeated(std::string_view digits)
{
    return !digits.empty() && digits.find_first_not_of(digits[0]) == std::string_view::npos;
}

// ---- PIS/PASEP/NIT, voter card, driver licence ---------------------------

bool IsValidPisDigits(std::string_view digits);
bool IsValidVoterCardDigits(std::string_view digits);
bool IsValidCnhDigits(std::string_view digits);
std::optional<Document> ReadPis(std::string_view typed);
std::optional<Document> ReadVoterCard(std::string_view typed);
std::optional<Document> ReadCnh(std::string_view typed);
// The state of a valid card's digits ("ZZ" abroad).
std::string_view VoterCardStateOf(std::string_view digits);

// ---- Vehicle register and plates -----------------------------------------

bool IsValidRenavamDigits(std::string_view digits);
std::optional<Document> ReadRenavam(std::string_view typed);

enum class PlateForm { kOld = BILMEX_PLATE_OLD, kMercosul = BILMEX_PLATE_MERCOSUL };
struct Plate {
    Document document;
    PlateForm form;
};
std::optional<Plate> ReadPlate(std::string_view typed);
// The Mercosul form of a plate's seven bare characters.
DocumentText MercosulForm(const Plate& plate);

// ---- Court case number ---------------------------------------------------

bool IsValidCourtCaseDigits(std::string_view digits);
std::optional<Document> ReadCourtCase(std::string_view typed);

// ---- Phone numbers -------------------------------------------------------

enum class PhoneType { kLandline = BILMEX_PHONE_LANDLINE, kMobile = BILMEX_PHONE_MOBILE };
struct Phone {
    Document document;
    PhoneType type;
};
std::optional<Phone> ReadPhone(std::string_view typed);

// ---- The state of a postal code ------------------------------------------

// The state whose range holds the eight digits, or the empty text.
std::string_view StateOfCepDigits(std::string_view digits);
std::string_view StateOfCep(std::string_view typed);

// ---- Access keys of electronic invoices ----------------------------------

// The two letters of a state's IBGE code, or the empty text.
std::string_view StateOfIbgeCode(int code);
bool IsValidInvoiceKeyChars(std::string_view chars);
// The check alone over a typed text: its digits, else its letters and digits.
bool IsValidInvoiceKeyText(std::string_view typed);
struct InvoiceKey {
    Document document;
    InvoiceKeyFields fields;
};
std::optional<InvoiceKey> ReadInvoiceKeyText(std::string_view typed);

// ---- Dialog fields -------------------------------------------------------

// How many characters each field reads from its control.
inline constexpr std::size_t kStateRegistrationChars = 24;
inline constexpr std::size_t kPhoneChars = 24;
inline constexpr std::size_t kPlateChars = 12;

// What a field writes back: a valid number's mask; otherwise the empty text
// when clearIfInvalid, else nothing (the field keeps what was typed).
IdentityEdit NormaliseStateRegistrationField(std::string_view state, std::string_view typed,
                                             Exemption exemption, bool clearIfInvalid);
IdentityEdit NormalisePhoneField(std::string_view typed, bool clearIfInvalid);
IdentityEdit NormalisePlateField(std::string_view typed, bool clearIfInvalid);

// ---- The C routines ------------------------------------------------------

inline const Document& DocumentOf(const Document& document)
{
    return document;
}
inline const Document& DocumentOf(const Plate& plate)
{
    return plate.document;
}
inline const Document& DocumentOf(const Phone& phone)
{
    return phone.document;
}
inline const Document& DocumentOf(const InvoiceKey& key)
{
    return key.document;
}

// What a reader makes of a caller's text: none for a null or too long text.
template <typename Reader>
auto ReadTyped(const char* typed, Reader read) -> decltype(read(std::string_view()))
{
    const std::optional<std::string_view> text = TypedText(typed);
    if (!text) return std::nullopt;
    return read(*text);
}

template <typename Reader>
std::int32_t IsValidTyped(const char* typed, Reader read)
{
    return ReadTyped(typed, read) ? 1 : 0;
}

// The bare characters or the mask of a valid number, else the empty text.
enum class Written { kBare, kShown };
template <typename Reader>
char* WriteTyped(const char* typed, Reader read, Written written, char* buffer)
{
    if (buffer == nullptr) return buffer;
    const auto result = ReadTyped(typed, read);
    if (!result) return WriteOut("", buffer);
    const Document& document = DocumentOf(*result);
    return WriteOut(written == Written::kBare ? document.bare.view() : document.shown.view(),
                    buffer);
}

}  // namespace bilmex::detail
