// Calendar arithmetic over DateRec and TimeRec: fixed-position date and time
// text, month lengths, day numbers, weekdays, single-day steps, comparisons
// and the difference between two dates. Every fourth year is a leap year,
// with no exception for centuries, and month 13 has December's dates.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "common/bilmex.h"
#include "common/calendar/detail/civil_days.h"
#include "common/detail/standard.h"

// The records are shared with C callers and packed into words by value.
static_assert(sizeof(DateRec) == 8 && alignof(DateRec) == 4);
static_assert(offsetof(DateRec, year) == 0 && offsetof(DateRec, day) == 4 &&
              offsetof(DateRec, month) == 5);
static_assert(std::is_same_v<decltype(DateRec::year), int32_t> &&
              std::is_same_v<decltype(DateRec::day), int8_t> &&
              std::is_same_v<decltype(DateRec::month), int8_t>);
static_assert(sizeof(DayMonth) == 2 && std::is_unsigned_v<DayMonth>);
static_assert(sizeof(TimeRec) == 4 && offsetof(TimeRec, minute) == 0 &&
              offsetof(TimeRec, hour) == 1 && offsetof(TimeRec, hundredths) == 2 &&
              offsetof(TimeRec, second) == 3);
static_assert(std::is_same_v<decltype(TimeRec::minute), uint8_t> &&
              std::is_same_v<decltype(TimeRec::second), uint8_t>);
static_assert(std::endian::native == std::endian::little &&
              std::bit_cast<uint32_t>(TimeRec{1, 2, 3, 4}) == 0x04030201u);

namespace {

using bilmex::detail::BoundedLength;
using bilmex::detail::DecimalToInt;
using bilmex::detail::MonthLength;

// 32-bit signed arithmetic that wraps, as the calendar's year arithmetic did.
constexpr std::int32_t Wrap(std::uint32_t value)
{
    return static_cast<std::int32_t>(value);
}
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return Wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return Wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// An 8-bit field keeps the low 8 bits of the value stored in it.
constexpr std::int8_t LowSigned(std::int32_t value)
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value)));
}
constexpr std::uint8_t LowUnsigned(std::int32_t value)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value));
}

constexpr int Compare(std::int32_t a, std::int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The text's first `width` characters, filled with spaces to `width`, so
// fields are read at fixed positions without going past the terminator.
template <std::size_t width>
struct FixedText {
    explicit FixedText(const char* text)
    {
        const std::size_t length = BoundedLength(text, width);
        std::memcpy(chars, text, length);
        std::memset(chars + length, ' ', width - length);
    }
    // The number in positions first to last, counted from 1.
    std::int32_t Field(std::size_t first, std::size_t last) const
    {
        return DecimalToInt(std::string_view(chars + first - 1, last - first + 1));
    }
    char chars[width];
};

void StoreDate(const FixedText<10>& text, DateRec* date)
{
    date->day = LowSigned(text.Field(1, 2));
    date->month = LowSigned(text.Field(4, 5));
    date->year = text.Field(7, 10);
}

}  // namespace

extern "C" {

void ParseDate(const char* text, DateRec* date)
{
    StoreDate(FixedText<10>(text), date);
}

void ParseMonthYear(int32_t day, const char* text, DateRec* date)
{
    // "%02d/%-7s" cut to 10 characters: the day, "/", then the month-year
    // text, all filled with spaces to 10.
    char joined[32];
    const int dayLength = std::snprintf(joined, sizeof joined, "%02d/", static_cast<int>(day));
    const auto used = static_cast<std::size_t>(dayLength);
    std::size_t i = 0;
    while (used + i < 10 && text[i] != '\0') {
        joined[used + i] = text[i];
        ++i;
    }
    joined[used + i] = '\0';
    StoreDate(FixedText<10>(joined), date);
}

char* FormatDate(int32_t year, DayMonth dayMonth, char* buffer)
{
    if (year == 0) {
        buffer[0] = '\0';
        return buffer;
    }
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    std::snprintf(buffer, 11, "%02d/%02d/%04d", day >= 1 && day <= 31 ? day : 0,
                  month >= 1 && month <= 13 ? month : 0,
                  year >= 1 && year <= 9999 ? static_cast<int>(year) : 0);
    return buffer;
}

int32_t DaysInMonth(int32_t year, DayMonth dayMonth)
{
    return MonthLength(year, MonthOf(dayMonth));
}

int32_t DayNumber(int32_t year, DayMonth dayMonth)
{
    std::int32_t day = DayOf(dayMonth), month = MonthOf(dayMonth);
    if (day <= 0) day = 1;
    if (month <= 0) month = 1;
    if (month == 13) month = 12;
    if (year <= 0) year = 1;
    // Counted unsigned so that the far years wrap at 32 bits without overflow.
    const auto before = static_cast<std::uint32_t>(year - 1);
    std::uint32_t n = static_cast<std::uint32_t>(day) + 365u * before + before / 4u;
    // Months above 13 add month 13's 31 days and nothing for the rest.
    for (std::int32_t m = 1; m < month && m <= 13; ++m)
        n += static_cast<std::uint32_t>(MonthLength(year, m));
    return Wrap(n);
}

int32_t WeekDay(int32_t year, DayMonth dayMonth)
{
    // The remainder is taken upward so that a wrapped day number still
    // gives 1 to 7.
    const std::int64_t n = DayNumber(year, dayMonth);
    const auto remainder = static_cast<std::int32_t>(((n - 1) % 7 + 7) % 7);
    return remainder + 1;
}

void NextDay(DateRec* date)
{
    if (date->month == 13) date->month = 12;
    if (date->day < MonthLength(date->year, date->month)) {
        ++date->day;
        return;
    }
    date->day = 1;
    if (date->month < 12) {
        ++date->month;
    } else {
        date->month = 1;
        date->year = WrapAdd(date->year, 1);
    }
}

void PreviousDay(DateRec* date)
{
    if (date->month == 13) date->month = 12;
    if (date->day > 1) {
        --date->day;
        return;
    }
    if (date->month > 1) {
        --date->month;
    } else {
        date->month = 12;
        if (date->year > 0) --date->year;
    }
    date->day = LowSigned(MonthLength(date->year, date->month));
}

int32_t CompareDates(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b)
{
    if (const int c = Compare(yearA, yearB)) return c;
    if (const int c = Compare(MonthOf(a), MonthOf(b))) return c;
    return Compare(DayOf(a), DayOf(b));
}

int32_t CompareYearMonth(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b)
{
    if (const int c = Compare(yearA, yearB)) return c;
    return Compare(MonthOf(a), MonthOf(b));
}

int32_t CompareMonthDay(int32_t /*yearA*/, DayMonth a, int32_t /*yearB*/, DayMonth b)
{
    if (const int c = Compare(MonthOf(a), MonthOf(b))) return c;
    return Compare(DayOf(a), DayOf(b));
}

void DateDifference(int32_t yearA, DayMonth a, int32_t yearB, DayMonth b, int32_t* years,
                    int32_t* months, int32_t* days)
{
    const std::int32_t dA = DayOf(a), mA = MonthOf(a), dB = DayOf(b), mB = MonthOf(b);
    if (CompareDates(yearA, a, yearB, b) != -1 || dA == 0 || mA == 0 || yearA == 0) {
        *years = *months = *days = 0;
        return;
    }
    // Whole years, then whole months once the later day has reached the earlier.
    const std::int32_t yearSpan = WrapSub(yearB, yearA);
    const bool anniversaryReached = mA < mB || (mA == mB && dA <= dB);
    const std::int32_t wholeYears = anniversaryReached ? yearSpan : WrapSub(yearSpan, 1);
    const std::int32_t wholeMonths =
        12 * WrapSub(yearSpan, wholeYears) + (mB - mA) - (dA > dB ? 1 : 0);

    // The earlier date moved on by them, its day held to the month's length.
    const std::int32_t monthIndex = mA - 1 + wholeMonths;
    const std::int32_t advancedMonth = monthIndex % 12 + 1;
    const std::int32_t advancedYear = WrapAdd(WrapAdd(yearA, wholeYears), monthIndex >= 12 ? 1 : 0);
    const std::int32_t advancedLength = MonthLength(advancedYear, advancedMonth);
    const std::int32_t advancedDay = wholeMonths > 0 && dA > advancedLength ? advancedLength : dA;

    *years = wholeYears;
    *months = wholeMonths;
    *days = advancedMonth == mB ? dB - advancedDay : advancedLength + dB - advancedDay;
}

void ParseTime(const char* text, TimeRec* time)
{
    const FixedText<11> fixed(text);
    time->hour = LowUnsigned(fixed.Field(1, 2));
    time->minute = LowUnsigned(fixed.Field(4, 5));
    time->second = LowUnsigned(fixed.Field(7, 8));
    time->hundredths = LowUnsigned(fixed.Field(10, 11));
}

char* FormatTime(TimeRec time, char* buffer, int32_t withSeconds)
{
    // Values of 100 or more take three digits; the text is then cut.
    char full[16];
    std::size_t keep = 5;
    if (withSeconds != 0) {
        std::snprintf(full, sizeof full, "%02d:%02d:%02d", time.hour, time.minute, time.second);
        keep = 8;
    } else {
        std::snprintf(full, sizeof full, "%02d:%02d", time.hour, time.minute);
    }
    const std::size_t length = std::min(std::strlen(full), keep);
    std::memcpy(buffer, full, length);
    buffer[length] = '\0';
    return buffer;
}

int32_t CompareTimes(TimeRec a, TimeRec b)
{
    if (const int c = Compare(a.hour, b.hour)) return c;
    if (const int c = Compare(a.minute, b.minute)) return c;
    return Compare(a.second, b.second);
}

}  // extern "C"
