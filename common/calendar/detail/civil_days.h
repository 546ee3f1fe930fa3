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

constexpr bool IsLeapYear(std::int32_t year)
{
    return year % 4 == 0;
}

constexpr int YearLength(std::int32_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// Days before each month in a common year; entry 12 is the year.
inline constexpr int kDaysBeforeMonth[] = {0,   31,  59,  90,  120, 151, 181,
                                           212, 243, 273, 304, 334, 365};

// Days of month 1 to 13 of the year (13 has December's); 0 for any other.
constexpr int MonthLength(std::int32_t year, std::int32_t month)
{
    if (month == 13) month = 12;
    if (month < 1 || month > 12) return 0;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1] +
           (month == 2 && IsLeapYear(year) ? 1 : 0);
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

// The day number of 1 January of a year from 1 on.
constexpr std::int32_t FirstDayOfYear(std::int32_t year)
{
    return 1 + 365 * (year - 1) + (year - 1) / 4;
}

// 0 for Sunday to 6 for Saturday, of a day number from 1 on.
constexpr int WeekDayIndex(std::int32_t dayNumber)
{
    return (dayNumber - 1) % 7;
}

constexpr int kSunday = 0, kMonday = 1, kFriday = 5, kSaturday = 6;

struct MonthDay {
    int month, day;
};

// The month of each day of a leap year, so that a day of the year becomes
// its date with one look-up.
inline constexpr auto kMonthOfLeapDay = [] {
    std::array<std::uint8_t, 366> months{};
    for (int month = 1; month <= 12; ++month)
        for (int day = DaysBeforeMonth(0, month);
             day < DaysBeforeMonth(0, month) + MonthLength(0, month); ++day)
            months[static_cast<std::size_t>(day)] = static_cast<std::uint8_t>(month);
    return months;
}();

// The date of a day of the year (0 to the year's length - 1).
constexpr MonthDay DateOfDay(std::int32_t year, int dayOfYear)
{
    // A common year's days from 1 March on sit one later in a leap year.
    const int leapDay = !IsLeapYear(year) && dayOfYear >= 59 ? dayOfYear + 1 : dayOfYear;
    const int month = kMonthOfLeapDay[static_cast<std::size_t>(leapDay)];
    return MonthDay{month, leapDay - DaysBeforeMonth(0, month) + 1};
}

// 1 January 2000 was a Saturday, day 730135; 29 February 2024 is day 59.
static_assert(FirstDayOfYear(2000) == 730135 && WeekDayIndex(730135) == kSaturday);
static_assert(DateOfDay(2024, 59).month == 2 && DateOfDay(2024, 59).day == 29 &&
              DateOfDay(2023, 59).month == 3 && DateOfDay(2023, 59).day == 1 &&
              DateOfDay(2023, 364).day == 31);

}  // namespace bilmex::detail
