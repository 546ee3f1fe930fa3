// The library's calendar in constant expressions: every fourth year is a
// leap year (no exception for centuries), month 13 has December's dates,
// day 1 is 1 January of year 1 and falls on a Sunday. The calendar routines,
// the holiday test and the business days count with these, so that one rule
// gives every day number and weekday.
#pragma once

#include <array>
#include <cstdint>

namespace bilmex::detail {

// The years in which the library's weekdays are the civil calendar's.
constexpr std::int32_t kFirstCivilYear = 1901;
constexpr std::int32_t kLastCivilYear = 2099;
constexpr int kCivilYears = kLastCivilYear - kFirstCivilYear + 1;

// year % 4 == 0, for negative years too, in one operation.
constexpr bool IsLeapYear(std::int32_t year)
{
    return (static_cast<std::uint32_t>(year) & 3u) == 0;
}

constexpr int YearLength(std::int32_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// Days before each month in a common year; entry 12 is the year.
inline constexpr int kDaysBeforeMonth[] = {0,   31,  59,  90,  120, 151, 181,
                                           212, 243, 273, 304, 334, 365};

// Days of each month in a common and a leap year; month 13 has December's.
inline constexpr std::uint8_t kMonthLengths[2][14] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 31},
};

// Days of month 1 to 13 of the year; 0 for any other.
constexpr int MonthLength(std::int32_t year, std::int32_t month)
{
    if (month < 1 || month > 13) return 0;
    return kMonthLengths[IsLeapYear(year) ? 1 : 0][month];
}

// Days of the year before the first of month 1 to 12.
constexpr int DaysBeforeMonth(std::int32_t year, int month)
{
    return kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// Day of the year of a real date, 0 for 1 January.
constexpr int DayOfYear(std::int32_t year, int month, int day)
{
    return DaysBeforeMonth(year, month) + day - 1;
}

// The day number of 1 January of a year from 1 on (counted unsigned: the
// operands are never negative).
constexpr std::int32_t FirstDayOfYear(std::int32_t year)
{
    const auto before = static_cast<std::uint32_t>(year - 1);
    return static_cast<std::int32_t>(1 + 365 * before + before / 4);
}

// The year of a day number from 1 on: four years are 1461 days, and the
// division falls at most one year short, on a year's first day.
constexpr std::int32_t YearOfDayNumber(std::int32_t dayNumber)
{
    const auto days = static_cast<std::uint32_t>(dayNumber - 1);
    auto year = static_cast<std::int32_t>(days * 4u / 1461u + 1u);
    if (FirstDayOfYear(year + 1) <= dayNumber) ++year;
    return year;
}

// 0 for Sunday to 6 for Saturday, of a day number from 1 on.
constexpr int WeekDayIndex(std::int32_t dayNumber)
{
    return static_cast<int>(static_cast<std::uint32_t>(dayNumber - 1) % 7u);
}

constexpr int kSunday = 0, kMonday = 1, kFriday = 5, kSaturday = 6;

struct MonthDay {
    int month, day;
};

// The month and day of each day of a leap year (month in the high byte),
// so that a day of the year becomes its date with one look-up.
inline constexpr auto kDateOfLeapDay = [] {
    std::array<std::uint16_t, 366> dates{};
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= MonthLength(0, month); ++day)
            dates[static_cast<std::size_t>(DayOfYear(0, month, day))] =
                static_cast<std::uint16_t>(month << 8 | day);
    return dates;
}();

// The date of a day of the year (0 to the year's length - 1).
constexpr MonthDay DateOfDay(std::int32_t year, int dayOfYear)
{
    // A common year's days from 1 March on sit one later in a leap year.
    const int leapDay = !IsLeapYear(year) && dayOfYear >= 59 ? dayOfYear + 1 : dayOfYear;
    const std::uint16_t date = kDateOfLeapDay[static_cast<std::size_t>(leapDay)];
    return MonthDay{date >> 8, date & 0xFF};
}

// 1 January 2000 was a Saturday, day 730135; 29 February 2024 is day 59.
static_assert(FirstDayOfYear(2000) == 730135 && WeekDayIndex(730135) == kSaturday);
static_assert(YearOfDayNumber(1) == 1 && YearOfDayNumber(365) == 1 && YearOfDayNumber(366) == 2 &&
              YearOfDayNumber(1461) == 4 && YearOfDayNumber(1462) == 5 &&
              YearOfDayNumber(730134) == 1999 && YearOfDayNumber(730135) == 2000);
static_assert(DateOfDay(2024, 59).month == 2 && DateOfDay(2024, 59).day == 29 &&
              DateOfDay(2023, 59).month == 3 && DateOfDay(2023, 59).day == 1 &&
              DateOfDay(2023, 364).day == 31);

}  // namespace bilmex::detail
