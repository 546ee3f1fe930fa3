// Month-and-year, date and time fields: what the user typed, with any
// separator or none, becomes "MM/YYYY", "DD/MM/YYYY" or "HH:MM", completed
// from today's date, or the empty text when it is not acceptable.
#include <array>
#include <cstdio>

#include "common/detail/standard.h"
#include "common/fields/detail/fields.h"

namespace bilmex::detail {
namespace {

// The pieces are taken from a text filled with blanks to a fixed width, so
// every position looked at exists; a position beyond the view is a blank.
constexpr char At(std::string_view text, std::size_t i)
{
    return i < text.size() ? text[i] : ' ';
}

constexpr std::string_view From(std::string_view text, std::size_t start)
{
    return start < text.size() ? text.substr(start) : std::string_view();
}

// A two-character piece: both characters when the second is a digit too,
// else "0" and the first. The rest starts after the piece, skipping one
// separator when the piece had two digits and a non-digit follows.
struct Split {
    std::array<char, 2> piece;
    std::string_view rest;
};

constexpr Split SplitTwoDigits(std::string_view text)
{
    if (IsDigit(At(text, 1))) {
        const std::size_t restStart = IsDigit(At(text, 2)) ? 2 : 3;
        return {{At(text, 0), At(text, 1)}, From(text, restStart)};
    }
    return {{'0', At(text, 0)}, From(text, 2)};
}

constexpr std::int32_t PieceValue(const std::array<char, 2>& piece)
{
    return DecimalToInt(std::string_view(piece.data(), piece.size()));
}

// The text filled with blanks on the right to exactly width characters.
template <std::size_t Width>
std::array<char, Width + 1> Padded(std::string_view text)
{
    std::array<char, Width + 1> padded{};
    FirstChars(text, Width).copy(padded.data(), Width);
    PadRight(padded.data(), static_cast<std::int32_t>(Width));
    return padded;
}

// The month of a month-year text: its first two characters, read up to the
// first non-digit among them.
std::int32_t LeadingMonth(std::string_view text)
{
    std::int32_t month = 0;
    for (std::size_t i = 0; i < 2 && IsDigit(text[i]); ++i) month = month * 10 + (text[i] - '0');
    return month;
}

struct MonthYear {
    std::int32_t month;
    std::int32_t year;
};

// Month and year by the splitting rule; today's year when only a month of
// at most two characters was typed.
MonthYear SplitMonthYear(std::string_view text, DateRec today)
{
    if (text.size() <= 2) return {DecimalToInt(text), today.year};
    const bool separated = IsDigit(text[0]) && IsDigit(text[1]) && !IsDigit(text[2]);
    return {LeadingMonth(text), DecimalToInt(text.substr(separated ? 3 : 2))};
}

DateRec Completed(const Split& day, const Split& month, std::string_view yearPiece, DateRec today)
{
    DateRec date = today;
    date.day = static_cast<std::int8_t>(PieceValue(day.piece));
    const std::int32_t monthValue = PieceValue(month.piece);
    if (monthValue > 0) date.month = static_cast<std::int8_t>(monthValue);
    const std::int32_t year = DecimalToInt(yearPiece.substr(0, 4));
    if (year > 0) date.year = year;
    return date;
}

bool IsValidDate(DateRec date)
{
    return date.day >= 1 && date.day <= DaysInMonth(date.year, DayMonthOf(date)) &&
           date.month >= 1 && date.month <= 12 && date.year >= 1000 && date.year <= 2100;
}

std::optional<DateRec> SplitDate(std::string_view typed, DateRec today)
{
    if (typed.empty()) return std::nullopt;
    const auto padded = Padded<kDateChars>(typed);
    const std::string_view text(padded.data(), kDateChars);
    // A text that does not start with a digit has no day, and so no date.
    if (!IsDigit(text[0])) return std::nullopt;
    const Split day = SplitTwoDigits(text);
    Split month{{'0', '0'}, {}};
    if (IsDigit(At(day.rest, 0))) month = SplitTwoDigits(day.rest);
    const DateRec date = Completed(day, month, month.rest, today);
    if (!IsValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace

FieldText NormaliseMonthYear(std::string_view typed, DateRec today)
{
    const MonthYear date = SplitMonthYear(FirstChars(typed, kMonthYearChars), today);
    if (date.month < 1 || date.month > 13 || date.year < 1000 || date.year > 2100) return {};
    std::array<char, FieldText::kCapacity + 1> text{};
    std::snprintf(text.data(), text.size(), "%02d/%04d", static_cast<int>(date.month),
                  static_cast<int>(date.year));
    return FieldText(std::string_view(text.data()));
}

DateEdit NormaliseDate(std::string_view typed, DateRec today)
{
    DateEdit edit{};
    if (const auto date = SplitDate(FirstChars(typed, kDateChars), today)) {
        std::array<char, 11> text{};
        FormatDate(date->year, DayMonthOf(*date), text.data());
        edit.text = FieldText(std::string_view(text.data()));
    }
    // The result is what the written text reads as: the empty text is the
    // zero date.
    ParseDate(edit.text.c_str(), &edit.date);
    return edit;
}

FieldText NormaliseTime(std::string_view typed)
{
    typed = FirstChars(typed, kTimeChars);
    if (typed.empty() || !IsDigit(typed[0])) return {};
    const auto padded = Padded<kTimeChars>(typed);
    const Split hour = SplitTwoDigits(std::string_view(padded.data(), kTimeChars));
    // A single minute digit is the tens of the minutes: 9:3 is 09:30.
    std::array<char, 2> minute = {'0', '0'};
    if (IsDigit(At(hour.rest, 0)))
        minute = {At(hour.rest, 0), IsDigit(At(hour.rest, 1)) ? At(hour.rest, 1) : '0'};
    if (PieceValue(hour.piece) > 23 || PieceValue(minute) > 59) return {};
    FieldText text;
    text.Append(std::string_view(hour.piece.data(), 2));
    text.Append(':');
    text.Append(std::string_view(minute.data(), 2));
    return text;
}

}  // namespace bilmex::detail
