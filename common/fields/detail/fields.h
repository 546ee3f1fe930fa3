// The portable halves of the dialog field operations for dates, times, codes,
// taxpayer numbers, postal codes and plain integers. Each takes the text the
// control holds (and, for dates, today's date) and gives the text to write
// back; the Windows halves only read the control, call these and write.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/bilmex.h"
#include "common/detail/bounded_text.h"

namespace bilmex::detail {

// A short text held by value. Every text a field reads or writes fits; an
// append beyond the capacity is dropped, so nothing can overflow.
using FieldText = BoundedText<31>;

// How many characters each field reads from its control; the read buffer
// holds one more for the terminator.
inline constexpr std::size_t kMonthYearChars = 7;
inline constexpr std::size_t kDateChars = 10;
inline constexpr std::size_t kTimeChars = 5;
inline constexpr std::size_t kCodeChars = 9;
inline constexpr std::size_t kIdentityChars = 18;
inline constexpr std::size_t kCepChars = 9;
inline constexpr std::size_t kIntegerChars = 9;
inline constexpr std::size_t kComboKeyChars = 20;

// The first characters of a text, as a control read with a buffer of
// count + 1 characters would give them.
constexpr std::string_view FirstChars(std::string_view text, std::size_t count)
{
    return text.substr(0, count);
}

// ---- Date and time fields ------------------------------------------------

// "MM/YYYY" for a month of 1 to 13 and a year of 1000 to 2100, else empty.
FieldText NormaliseMonthYear(std::string_view typed, DateRec today);

struct DateEdit {
    FieldText text;  // "DD/MM/YYYY", or empty when the date is not valid
    DateRec date;    // the date read back from the text; all zero when empty
};
DateEdit NormaliseDate(std::string_view typed, DateRec today);

// "HH:MM" for an hour of 0 to 23 and a minute of 0 to 59, else empty.
FieldText NormaliseTime(std::string_view typed);

// ---- Code and identity fields --------------------------------------------

// Check-digit tests over exactly 11 digits (CPF) and 14 characters (CNPJ:
// twelve of 0-9 or A-Z, then two digits). Anything else is not valid.
bool IsValidCpf(std::string_view digits);
bool IsValidCnpj(std::string_view chars);

// The verdict on a taxpayer field, and the text to write: none when the
// field keeps what was typed.
struct IdentityEdit {
    bool valid = false;
    std::optional<FieldText> write;
};
IdentityEdit NormaliseCpf(std::string_view typed, bool clearIfInvalid);
IdentityEdit NormaliseCnpj(std::string_view typed, bool clearIfInvalid);
IdentityEdit NormaliseCpfOrCnpj(std::string_view typed);

// "ddddd-ddd" from the first eight digits, zero-filled; empty without digits.
FieldText NormaliseCep(std::string_view typed);

// The values the integer fields read, and the texts they write.
std::int32_t ReadIntegerField(std::string_view typed);
std::uint32_t ReadUnsignedField(std::string_view typed);
FieldText IntegerText(std::int32_t value);
FieldText UnsignedText(std::uint32_t value);

// A code of 3 to 6 digits, zero-filled; 0 or too large a value becomes 1.
// Any other digit count gives the empty text.
FieldText CodeText(std::uint32_t value, std::int32_t digits);

// The key length of a combo search: at most 20, and 0 for a negative one.
std::size_t ComboKeyLength(std::int32_t length);
// The typed key, cut or filled with blanks to exactly length characters.
FieldText PadComboKey(std::string_view typed, std::size_t length);

}  // namespace bilmex::detail

#ifdef _WIN32
namespace bilmex::detail {

// The control's text, at most limit characters, as GetDlgItemTextA gives it
// with a buffer of limit + 1. A control that cannot be read gives the empty
// text.
inline FieldText ReadControl(HWND dialog, std::int32_t control, std::size_t limit)
{
    if (limit > FieldText::kCapacity) limit = FieldText::kCapacity;
    std::array<char, FieldText::kCapacity + 1> buffer{};
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(limit + 1));
    return FieldText(std::string_view(buffer.data(), length < limit ? length : limit));
}

}  // namespace bilmex::detail
#endif  // _WIN32
