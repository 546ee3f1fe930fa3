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
#include "common/detail/standard.h"

namespace bilmex::detail {

// A short text held by value. Every text a field reads or writes fits; an
// append beyond the capacity is dropped, so nothing can overflow.
using FieldText = BoundedText<31>;

// Lays the characters into a mask in which each 'd' takes the next one.
template <std::size_t Capacity = FieldText::kCapacity>
BoundedText<Capacity> Masked(std::string_view chars, std::string_view mask)
{
    BoundedText<Capacity> text;
    std::size_t next = 0;
    for (char m : mask) text.Append(m == 'd' && next < chars.size() ? chars[next++] : m);
    return text;
}

// A digit as it is, an ASCII letter in capitals, and '\0' for any other
// character.
constexpr char LetterOrDigit(char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return c;
    return '\0';
}

// The digits of a text in order, every other character skipped; past the
// capacity, the first ones.
template <std::size_t Capacity = FieldText::kCapacity>
BoundedText<Capacity> DigitsOf(std::string_view text)
{
    BoundedText<Capacity> digits;
    for (char c : text)
        if (IsDigit(c)) digits.Append(c);
    return digits;
}

// The ASCII letters, upper-cased, and the digits of a text, in order.
template <std::size_t Capacity = FieldText::kCapacity>
BoundedText<Capacity> LettersAndDigitsOf(std::string_view text)
{
    BoundedText<Capacity> chars;
    for (char c : text)
        if (const char kept = LetterOrDigit(c)) chars.Append(kept);
    return chars;
}

// The check digit of the CPF and CNPJ, which many other Brazilian numbers
// share: r = sum mod 11; 0 when r is 0 or 1, else 11 - r.
constexpr int ElevenLessRest(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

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

// What every field family's Windows half shares: reading the control's text,
// writing it back, and today's local date.

// The control's text, at most Limit characters, as GetDlgItemTextA gives it
// with a buffer of Limit + 1. A control that cannot be read gives the empty
// text. A reader that must tell a text that is too long reads one more
// character than it takes.
template <std::size_t Limit>
BoundedText<Limit> ReadControl(HWND dialog, std::int32_t control)
{
    std::array<char, Limit + 1> buffer{};
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(buffer.size()));
    return BoundedText<Limit>(std::string_view(buffer.data(), length < Limit ? length : Limit));
}

// The same with a limit known only at run time, at most FieldText's.
inline FieldText ReadControl(HWND dialog, std::int32_t control, std::size_t limit)
{
    if (limit > FieldText::kCapacity) limit = FieldText::kCapacity;
    std::array<char, FieldText::kCapacity + 1> buffer{};
    const UINT length =
        GetDlgItemTextA(dialog, control, buffer.data(), static_cast<int>(limit + 1));
    return FieldText(std::string_view(buffer.data(), length < limit ? length : limit));
}

// A taxpayer or document field writes only when the normaliser has a text
// for it; a field left as typed is not touched. 1 for a valid number.
inline std::int32_t ApplyIdentity(HWND dialog, std::int32_t control, const IdentityEdit& edit)
{
    if (edit.write) SetDlgItemTextA(dialog, control, edit.write->c_str());
    return edit.valid ? 1 : 0;
}

// Today's date by the system's local clock.
inline DateRec LocalToday()
{
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return DateRec{now.wYear, static_cast<std::int8_t>(now.wDay),
                   static_cast<std::int8_t>(now.wMonth)};
}

}  // namespace bilmex::detail
#endif  // _WIN32
