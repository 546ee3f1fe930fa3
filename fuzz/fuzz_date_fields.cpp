// The portable halves of the month-year, date and time fields, on any typed
// text and any today's date, held against references written from the
// splitting rules; every result is the empty text or one of the field's
// forms ("MM/YYYY", "DD/MM/YYYY", "HH:MM") with its values in range.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/bilmex.h"
#include "common/detail/standard.h"
#include "common/fields/detail/fields.h"
#include "fuzz/fuzz_support.h"

namespace {

using bilmex::detail::DecimalToInt;

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// The character at i of a text filled with blanks on the right.
char At(std::string_view text, std::size_t i)
{
    return i < text.size() ? text[i] : ' ';
}

std::string_view From(std::string_view text, std::size_t start)
{
    return start < text.size() ? text.substr(start) : std::string_view();
}

std::int32_t MonthLength(std::int32_t year, std::int32_t month)
{
    static const std::int32_t lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0) return 29;
    return month >= 1 && month <= 12 ? lengths[month - 1] : 0;
}

std::string ReferenceMonthYear(std::string_view typed, DateRec today)
{
    const std::string_view text = typed.substr(0, 7);
    std::int32_t month = 0, year = 0;
    if (text.size() <= 2) {
        month = DecimalToInt(text);
        year = today.year;
    } else {
        for (std::size_t i = 0; i < 2 && Digit(text[i]); ++i) month = month * 10 + (text[i] - '0');
        const bool separated = Digit(text[0]) && Digit(text[1]) && !Digit(text[2]);
        year = DecimalToInt(text.substr(separated ? 3 : 2));
    }
    if (month < 1 || month > 13 || year < 1000 || year > 2100) return "";
    char out[16];
    std::snprintf(out, sizeof out, "%02d/%04d", month, year);
    return out;
}

// A two-character piece and where the rest starts, by the field's rule.
struct Piece {
    std::string digits;
    std::string_view rest;
};

Piece TakePiece(std::string_view text)
{
    if (Digit(At(text, 1)))
        return {{At(text, 0), At(text, 1)}, From(text, Digit(At(text, 2)) ? 2 : 3)};
    return {{'0', At(text, 0)}, From(text, 2)};
}

std::string ReferenceDate(std::string_view typed, DateRec today)
{
    std::string text(typed.substr(0, 10));
    if (text.empty()) return "";
    text.resize(10, ' ');
    if (!Digit(text[0])) return "";
    const Piece day = TakePiece(text);
    Piece month{"00", {}};
    if (Digit(At(day.rest, 0))) month = TakePiece(day.rest);
    DateRec date = today;
    date.day = static_cast<std::int8_t>(DecimalToInt(day.digits));
    if (DecimalToInt(month.digits) > 0)
        date.month = static_cast<std::int8_t>(DecimalToInt(month.digits));
    const std::int32_t year = DecimalToInt(month.rest.substr(0, 4));
    if (year > 0) date.year = year;
    if (date.day < 1 || date.month < 1 || date.month > 12 || date.year < 1000 || date.year > 2100 ||
        date.day > MonthLength(date.year, date.month))
        return "";
    char out[16];
    std::snprintf(out, sizeof out, "%02d/%02d/%04d", date.day, date.month, date.year);
    return out;
}

std::string ReferenceTime(std::string_view typed)
{
    std::string text(typed.substr(0, 5));
    if (text.empty() || !Digit(text[0])) return "";
    text.resize(5, ' ');
    const Piece hour = TakePiece(text);
    std::string minute = "00";
    if (Digit(At(hour.rest, 0)))
        minute = {At(hour.rest, 0), Digit(At(hour.rest, 1)) ? At(hour.rest, 1) : '0'};
    if (DecimalToInt(hour.digits) > 23 || DecimalToInt(minute) > 59) return "";
    return hour.digits + ":" + minute;
}

std::string ShowDate(DateRec d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// Typed texts: raw bytes, or digits and separators as users type them.
std::string TypedText(FuzzedDataProvider& data)
{
    return fuzz::TypedText(data, "0123456789/-. :a", 24, 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    DateRec today{};
    if (data.ConsumeBool()) {
        today.year = data.ConsumeIntegral<std::int32_t>();
        today.day = data.ConsumeIntegral<std::int8_t>();
        today.month = data.ConsumeIntegral<std::int8_t>();
    } else {
        today.year = data.ConsumeIntegralInRange<std::int32_t>(1990, 2110);
        today.month = data.ConsumeIntegralInRange<std::int8_t>(1, 12);
        today.day = data.ConsumeIntegralInRange<std::int8_t>(1, 31);
    }
    const std::string typed = TypedText(data);
    const std::string context = fuzz::Show(typed) + " today " + ShowDate(today);

    const std::string monthYear(bilmex::detail::NormaliseMonthYear(typed, today).view());
    const std::string wantMonthYear = ReferenceMonthYear(typed, today);
    FUZZ_CHECK(monthYear == wantMonthYear, "NormaliseMonthYear " + context + " gave " +
                                               fuzz::Show(monthYear) + ", want " +
                                               fuzz::Show(wantMonthYear));

    const bilmex::detail::DateEdit date = bilmex::detail::NormaliseDate(typed, today);
    const std::string wantDate = ReferenceDate(typed, today);
    FUZZ_CHECK(date.text.view() == wantDate, "NormaliseDate " + context + " gave " +
                                                 fuzz::Show(date.text.view()) + ", want " +
                                                 fuzz::Show(wantDate));
    DateRec readBack{};
    ParseDate(wantDate.c_str(), &readBack);
    FUZZ_CHECK(date.date.year == readBack.year && date.date.month == readBack.month &&
                   date.date.day == readBack.day,
               "NormaliseDate " + context + " returned " + ShowDate(date.date));

    const std::string time(bilmex::detail::NormaliseTime(typed).view());
    const std::string wantTime = ReferenceTime(typed);
    FUZZ_CHECK(time == wantTime, "NormaliseTime " + fuzz::Show(typed) + " gave " +
                                     fuzz::Show(time) + ", want " + fuzz::Show(wantTime));
    return 0;
}
