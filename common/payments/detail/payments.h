// The portable halves of the payment readers and writers, over string_view:
// the public operations of payments.h wrap them, the Windows fields call
// them with the control's text, and the tests, fuzz targets and benchmarks
// use them directly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/bounded_text.h"

namespace bilmex::detail {

// Blanks of typed and pasted text: space, tab and the line breaks. The
// tests are joined by | rather than ||, so that no branch splits them and a
// loop over a text may take many characters at a time.
constexpr bool IsTypedBlank(char c)
{
    return (c == ' ') | (c == '\t') | (c == '\r') | (c == '\n');
}

// The text without the blanks around it.
constexpr std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsTypedBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsTypedBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Clears a text field of a record. A record is written field by field:
// clearing more than about 80 bytes at once, compilers use a string
// instruction that is slow to start, while 64 at a time is a few vector
// stores.
template <std::size_t Size>
void ClearText(char (&text)[Size])
{
#pragma GCC unroll 4
    for (std::size_t at = 0; at < Size; at += 64)
        std::memset(text + at, 0, Size - at < 64 ? Size - at : 64);
}

// ---- Check digits of the FEBRABAN layouts ---------------------------------

// Over digits 0 to 9 only.
// Modulo 10: weights 2, 1, 2, ... from the rightmost digit, the digits of
// each product summed; the digit is 10 less the sum's remainder, 0 for 10.
int Modulo10Digit(std::string_view digits);
// The remainder by 11 of the sum with weights 2 to 9, again and again, from
// the rightmost digit.
int Modulo11Remainder(std::string_view digits);
// The bank barcode's general check digit: 11 less the remainder, and 1 for
// the results 0, 10 and 11.
int BankGeneralDigit(std::string_view digits);
// The collection layout's modulo 11: 0 for the remainders 0 and 1, else 11
// less the remainder.
int CollectionModulo11Digit(std::string_view digits);

// ---- Boletos --------------------------------------------------------------

inline constexpr std::size_t kBarcodeDigits = 44;
inline constexpr std::size_t kBankLineDigits = 47;
inline constexpr std::size_t kCollectionLineDigits = 48;

// The date a due-date factor stands for, read against today's date.
struct DueDateReading {
    std::int32_t due = BILMEX_DUE_NONE;
    DateRec date{};
};
DueDateReading ReadDueFactor(std::int32_t factor, DateRec today);

BoletoInfo ReadBoletoText(std::string_view typed, DateRec today);

// What a boleto field writes back: the standard grouping when valid, the
// empty text when refused with clearIfInvalid, else nothing.
struct BoletoEdit {
    BoletoInfo info{};
    std::optional<BoundedText<BILMEX_BOLETO_SHOWN_SIZE - 1>> write;
};
BoletoEdit EditBoletoField(std::string_view typed, DateRec today, bool clearIfInvalid);

// ---- Pix keys --------------------------------------------------------------

using PixKeyText = BoundedText<BILMEX_PIX_KEY_SIZE - 1>;

struct PixKey {
    std::int32_t kind = BILMEX_PIX_NOT_A_KEY;
    PixKeyText text;  // the stored form; empty when not a key
};
PixKey NormalisePixKeyText(std::string_view typed);

// The same, as the Pix code reader and writer take it: the stored form in a
// fixed array, written once and not cleared first.
struct StoredPixKey {
    std::int32_t kind = BILMEX_PIX_NOT_A_KEY;
    std::size_t size = 0;
    std::array<char, BILMEX_PIX_KEY_SIZE - 1> chars;

    std::string_view view() const { return {chars.data(), size}; }
};
StoredPixKey ReadPixKeyText(std::string_view typed);

struct PixKeyEdit {
    std::int32_t kind = BILMEX_PIX_NOT_A_KEY;
    std::optional<PixKeyText> write;
};
PixKeyEdit EditPixKeyField(std::string_view typed, bool clearIfInvalid);

// ---- Pix codes --------------------------------------------------------------

// CRC-16/CCITT: polynomial 0x1021, initial value 0xFFFF, no reflection, no
// final XOR ("CRC-16/CCITT-FALSE"; "123456789" gives 0x29B1).
std::uint16_t Crc16Ccitt(std::string_view bytes);

struct PixCodeRequest;
struct PixCodeWriting;

// A Pix code as the writer makes it. Its characters are written once into
// the fixed array, which is not cleared first: clearing a buffer of this
// size costs more than writing the whole code. The text read back is only
// what was written.
class PixCodeText {
  public:
    static constexpr std::size_t kCapacity = BILMEX_PIX_CODE_SIZE - 1;

    std::string_view view() const { return {chars_.data(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Copies the text and its terminator into a caller's buffer of `size`
    // characters, cut to fit.
    void CopyTo(char* buffer, std::size_t size) const;

  private:
    friend PixCodeWriting WritePixPayload(const PixCodeRequest& request);

    std::array<char, kCapacity> chars_;
    std::size_t size_ = 0;
};

struct PixCodeRequest {
    std::string_view key;
    std::string_view name;
    std::string_view city;
    std::int64_t amountCents = 0;
    std::string_view txid;  // empty for "***"
};
struct PixCodeWriting {
    std::int32_t status = BILMEX_PIX_OK;
    PixCodeText code;  // empty unless status is BILMEX_PIX_OK
};
PixCodeWriting WritePixPayload(const PixCodeRequest& request);

PixCodeInfo ReadPixPayload(std::string_view payload);

}  // namespace bilmex::detail
