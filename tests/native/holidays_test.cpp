// The national holidays: fixed dates, the movable ones from Easter, and the
// fast holiday test held against the plain day-by-day stepping.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/bilmex.h"
#include "common/calendar/detail/holidays.h"

namespace {

struct Date {
    int32_t year;
    int day, month;
};

DayMonth Dm(int day, int month)
{
    return MakeDayMonth(static_cast<int8_t>(day), static_cast<int8_t>(month));
}

std::string Show(int32_t year, int day, int month)
{
    return std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year);
}

TEST(IsHoliday, FixedAndMovableDates)
{
    const struct {
        Date date;
        int32_t expected;
    } cases[] = {
        // Fixed dates, any year.
        {{2023, 1, 1}, 1},
        {{2023, 21, 4}, 1},
        {{1999, 1, 5}, 1},
        {{1850, 7, 9}, 1},
        {{2023, 12, 10}, 1},
        {{1999, 2, 11}, 1},
        {{2024, 15, 11}, 1},
        {{-40, 25, 12}, 1},
        {{2023, 24, 12}, 0},
        {{2023, 31, 12}, 0},
        {{2023, 2, 1}, 0},
        // 2024: Easter on 31 March.
        {{2024, 13, 2}, 1},
        {{2024, 29, 3}, 1},
        {{2024, 30, 5}, 1},
        {{2024, 12, 2}, 0},
        {{2024, 31, 3}, 0},
        {{2024, 31, 5}, 0},
        {{2024, 28, 3}, 0},
        // 1981: Easter on 19 April.
        {{1981, 17, 4}, 1},
        {{1981, 3, 3}, 1},
        {{1981, 18, 6}, 1},
        {{1981, 19, 4}, 0},
        // 2049 and 2008.
        {{2049, 16, 4}, 1},
        {{2008, 21, 3}, 1},
        {{2008, 5, 2}, 1},
        // 2025: Easter on 20 April.
        {{2025, 18, 4}, 1},
        {{2025, 4, 3}, 1},
        {{2025, 19, 6}, 1},
        {{2025, 3, 3}, 0},
        // Month 13 and month 0 are never holidays.
        {{2023, 25, 13}, 0},
        {{2023, 1, 0}, 0},
        {{2023, 1, -1}, 0},
        {{2023, 25, 14}, 0},
        // A Thursday in July, a Friday in January.
        {{2024, 4, 7}, 0},
        {{2024, 5, 1}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date.year, c.date.day, c.date.month));
        EXPECT_EQ(IsHoliday(c.date.year, Dm(c.date.day, c.date.month)), c.expected);
    }
}

TEST(EasterSunday, WorkedYears)
{
    const struct {
        int32_t year;
        int day, month;
    } cases[] = {
        {2024, 31, 3}, {1981, 19, 4}, {2049, 18, 4}, {2025, 20, 4}, {2008, 23, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const DateRec easter = bilmex::detail::EasterSunday(c.year);
        EXPECT_EQ(easter.year, c.year);
        EXPECT_EQ(easter.day, c.day);
        EXPECT_EQ(easter.month, c.month);
    }
}

// The anonymous Gregorian algorithm (Meeus, "Astronomical Algorithms"), an
// independent form of the same rule.
Date MeeusEaster(int32_t y)
{
    const int32_t a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
    const int32_t f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int32_t i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int32_t m = (a + 11 * h + 22 * l) / 451;
    const int32_t month = (h + l - 7 * m + 114) / 31;
    const int32_t day = (h + l - 7 * m + 114) % 31 + 1;
    return {y, static_cast<int>(day), static_cast<int>(month)};
}

TEST(EasterSunday, AgreesWithMeeusForTheGregorianYears)
{
    for (int32_t year = 1583; year <= 9999; ++year) {
        const DateRec easter = bilmex::detail::EasterSunday(year);
        const Date expected = MeeusEaster(year);
        ASSERT_EQ(easter.day, expected.day) << year;
        ASSERT_EQ(easter.month, expected.month) << year;
    }
}

// The holiday test step by step, without the shortcuts of the library.
int32_t SteppedIsHoliday(int32_t year, DayMonth dayMonth)
{
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    const struct {
        int month, day;
    } fixed[] = {{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
    if (month >= 1 && month <= 12)
        for (const auto& f : fixed)
            if (f.month == month && f.day == day) return 1;
    if (month < 2 || month > 6) return 0;
    const int32_t w = WeekDay(year, dayMonth);
    if (w != 3 && w != 5 && w != 6) return 0;

    const int64_t y = year;
    const int64_t c = y / 100, g = y % 19, k = (c - 17) / 25;
    int64_t i = c - c / 4 - (c - k) / 3 + 19 * g + 15;
    i = i % 30;
    // The factor i / 28 makes the product 0 whenever it is 0.
    if (i / 28 != 0) i = i - (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - g) / 11));
    // 32-bit signed arithmetic wraps here for the far years.
    int64_t j = static_cast<int32_t>(static_cast<uint32_t>(y + y / 4 + i + 2 - c + c / 4));
    j = j % 7;
    const int64_t l = i - j;
    const int64_t m = 3 + (l + 40) / 44;
    const int64_t d = l + 28 - 31 * (m / 4);

    DateRec goodFriday{year, static_cast<int8_t>(d), static_cast<int8_t>(m)};
    PreviousDay(&goodFriday);
    PreviousDay(&goodFriday);
    DateRec carnival = goodFriday;
    for (int n = 0; n < 45; ++n) PreviousDay(&carnival);
    DateRec corpus = goodFriday;
    for (int n = 0; n < 62; ++n) NextDay(&corpus);
    for (const DateRec& h : {carnival, goodFriday, corpus})
        if (CompareDates(year, dayMonth, h.year, DayMonthOf(h)) == 0) return 1;
    return 0;
}

void ExpectSameAsStepping(int32_t first, int32_t last)
{
    for (int64_t year = first; year <= last; ++year) {
        const auto y = static_cast<int32_t>(year);
        for (int month = -1; month <= 14; ++month) {
            for (int day = -1; day <= 33; ++day) {
                const DayMonth dm = Dm(day, month);
                ASSERT_EQ(IsHoliday(y, dm), SteppedIsHoliday(y, dm)) << Show(y, day, month);
            }
        }
    }
}

TEST(IsHoliday, SameAsSteppingForYearsOneTo3000)
{
    ExpectSameAsStepping(1, 3000);
}

TEST(IsHoliday, SameAsSteppingForNegativeAndFarYears)
{
    // Years before 0 include Easter dates that are not real days (such as
    // -1 March of year -7) and the step where the computus would divide by 0.
    ExpectSameAsStepping(-3000, 0);
    ExpectSameAsStepping(INT32_MIN, INT32_MIN + 500);
    ExpectSameAsStepping(INT32_MAX - 500, INT32_MAX);
    ExpectSameAsStepping(1728357000, 1728357400);
}

TEST(IsHoliday, ExtremeFieldsOfTheDayMonth)
{
    for (unsigned bits = 0; bits <= 0xFFFF; ++bits) {
        const auto dm = static_cast<DayMonth>(bits);
        ASSERT_EQ(IsHoliday(2024, dm), SteppedIsHoliday(2024, dm)) << bits;
    }
}

}  // namespace
