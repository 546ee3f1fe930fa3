// Calendar arithmetic: month lengths, day numbers, weekdays, steps,
// comparisons, the date difference and the fixed-position text forms.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "common/bilmex.h"
#include "tests/native/date_cases.h"

namespace {

using namespace testing_dates;

void ExpectDate(const DateRec& actual, const Date& expected)
{
    EXPECT_EQ(actual.day, expected.day);
    EXPECT_EQ(actual.month, expected.month);
    EXPECT_EQ(actual.year, expected.year);
}

TEST(DayMonth, MonthInTheHighByteDayInTheLow)
{
    EXPECT_EQ(MakeDayMonth(5, 3), 0x0305);
    EXPECT_EQ(MakeDayMonth(-1, 13), 0x0DFF);
    EXPECT_EQ(DayOf(0x0DFF), -1);
    EXPECT_EQ(MonthOf(0x80FF), -128);
    EXPECT_EQ(DayMonthOf(DateRec{2020, 31, 12}), 0x0C1F);
}

TEST(DaysInMonth, FourYearLeapRuleAndMonthThirteen)
{
    const struct {
        Date date;
        int32_t expected;
    } cases[] = {
        {{1900, 1, 2}, 29},  {{2000, 1, 2}, 29},  {{2024, 1, 2}, 29}, {{2023, 1, 2}, 28},
        {{2100, 1, 2}, 29},  {{-4, 1, 2}, 29},    {{-1, 1, 2}, 28},   {{2023, 1, 13}, 31},
        {{2023, 1, 0}, 0},   {{2023, 1, 14}, 0},  {{2023, 1, -1}, 0}, {{2023, 1, 4}, 30},
        {{2023, 1, 11}, 30}, {{2023, 1, 12}, 31}, {{2023, 1, 1}, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(DaysInMonth(c.date.year, Dm(c.date)), c.expected);
    }
}

TEST(DayNumber, CountsFromTheFirstOfJanuaryOfYearOne)
{
    const struct {
        Date date;
        int32_t expected;
    } cases[] = {
        {{1, 1, 1}, 1},
        {{2000, 1, 1}, 730135},
        {{2000, 0, 1}, 730135},   // day 0 counts as 1
        {{2000, -5, 0}, 730135},  // month 0 counts as 1
        {{0, 1, 1}, 1},           // year 0 counts as 1
        {{-7, 1, 1}, 1},
        {{2020, 5, 13}, 737779},  // month 13 counts as 12
        {{2020, 5, 12}, 737779},
        {{2000, 40, 1}, 730174},             // days past the month are not limited
        {{2001, 1, 14}, 730501 + 365 + 31},  // month 14 adds month 13's days
        {{2001, 1, 127}, 730501 + 365 + 31},
        {{1999, 31, 12}, 730134},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(DayNumber(c.date.year, Dm(c.date)), c.expected);
    }
}

TEST(DayNumber, FarYearsWrapAt32Bits)
{
    const uint32_t before = static_cast<uint32_t>(INT32_MAX) - 1u;
    const uint32_t expected = 1u + 365u * before + before / 4u;
    EXPECT_EQ(DayNumber(INT32_MAX, MakeDayMonth(1, 1)), static_cast<int32_t>(expected));
    const int32_t weekDay = WeekDay(INT32_MAX, MakeDayMonth(1, 1));
    EXPECT_GE(weekDay, 1);
    EXPECT_LE(weekDay, 7);
}

TEST(DayNumber, EachNextDayAddsOne)
{
    DateRec date{1, 1, 1};
    int32_t expected = 1;
    while (date.year <= 3000) {
        ASSERT_EQ(DayNumber(date.year, DayMonthOf(date)), expected)
            << Show(Date{date.year, date.day, date.month});
        NextDay(&date);
        ++expected;
    }
}

TEST(WeekDay, SundayIsOne)
{
    const struct {
        Date date;
        int32_t expected;
    } cases[] = {
        {{2000, 1, 1}, 7},
        {{2000, 2, 1}, 1},
        {{2024, 30, 5}, 5},
        {{1, 1, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(WeekDay(c.date.year, Dm(c.date)), c.expected);
    }
}

TEST(WeekDay, AgreesWithTheCivilCalendarFrom1900To2100)
{
    using namespace std::chrono;
    DateRec date{1900, 1, 3};
    for (sys_days day = sys_days{1900y / March / 1}; day <= sys_days{2100y / February / 28};
         day += days{1}) {
        const year_month_day civil{day};
        ASSERT_EQ(date.year, static_cast<int>(civil.year()));
        ASSERT_EQ(static_cast<unsigned>(date.month), static_cast<unsigned>(civil.month()));
        ASSERT_EQ(static_cast<unsigned>(date.day), static_cast<unsigned>(civil.day()));
        ASSERT_EQ(WeekDay(date.year, DayMonthOf(date)),
                  static_cast<int32_t>(weekday{day}.c_encoding()) + 1);
        NextDay(&date);
    }
}

TEST(NextDay, StepsOneDayForward)
{
    const struct {
        Date from, to;
    } cases[] = {
        {{2023, 28, 2}, {2023, 1, 3}},
        {{2024, 28, 2}, {2024, 29, 2}},
        {{2024, 29, 2}, {2024, 1, 3}},
        {{1999, 31, 12}, {2000, 1, 1}},
        {{2020, 31, 13}, {2021, 1, 1}},
        {{2020, 31, 4}, {2020, 1, 5}},
        {{2020, 15, 13}, {2020, 16, 12}},
        {{2020, 5, 0}, {2020, 1, 1}},
        {{2020, 5, 14}, {2021, 1, 1}},
        {{2020, -3, 0}, {2020, -2, 0}},
        {{INT32_MAX, 31, 12}, {INT32_MIN, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.from));
        DateRec date = Rec(c.from);
        NextDay(&date);
        ExpectDate(date, c.to);
    }
}

TEST(PreviousDay, StepsOneDayBack)
{
    const struct {
        Date from, to;
    } cases[] = {
        {{2024, 1, 3}, {2024, 29, 2}},   {{2023, 1, 3}, {2023, 28, 2}},
        {{2000, 1, 1}, {1999, 31, 12}},  {{0, 1, 1}, {0, 31, 12}},
        {{-5, 1, 1}, {-5, 31, 12}},      {{2020, 15, 13}, {2020, 14, 12}},
        {{2020, 1, 13}, {2020, 30, 11}}, {{2020, 0, 5}, {2020, 30, 4}},
        {{2020, 40, 5}, {2020, 39, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.from));
        DateRec date = Rec(c.from);
        PreviousDay(&date);
        ExpectDate(date, c.to);
    }
}

TEST(PreviousDay, UndoesNextDayOnValidDates)
{
    DateRec date{1, 1, 1};
    while (date.year < 2200) {
        DateRec back = date;
        NextDay(&back);
        PreviousDay(&back);
        ASSERT_TRUE(back.year == date.year && back.month == date.month && back.day == date.day)
            << Show(Date{date.year, date.day, date.month});
        NextDay(&date);
    }
}

TEST(ParseDate, ReadsFixedPositions)
{
    const struct {
        const char* text;
        Date expected;
    } cases[] = {
        {"05/03/2021", {2021, 5, 3}},
        {"5/3/2021", {21, 5, 0}},
        {"", {0, 0, 0}},
        {"31/12/9999 and more", {9999, 31, 12}},
        {" 1- 2+123", {123, 1, 2}},
        {"99/99/    ", {0, 99, 99}},
        {"-1/-2/-300", {-300, -1, -2}},
        {"ab/cd/efgh", {0, 0, 0}},
        {"05/03/21", {21, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DateRec date{-1, -1, -1};
        ParseDate(c.text, &date);
        ExpectDate(date, c.expected);
    }
}

TEST(ParseDate, ShortTextsAreNotReadPastTheirEnd)
{
    // Heap copies of exactly the text's size let the address sanitizer see
    // a read past the terminator.
    for (const char* text : {"", "0", "05/0", "05/03/20"}) {
        SCOPED_TRACE(text);
        const std::size_t size = std::strlen(text) + 1;
        std::unique_ptr<char[]> copy(new char[size]);
        std::memcpy(copy.get(), text, size);
        DateRec date{};
        ParseDate(copy.get(), &date);
        TimeRec time{};
        ParseTime(copy.get(), &time);
        ParseMonthYear(1, copy.get(), &date);
    }
}

TEST(ParseMonthYear, DayThenMonthAndYear)
{
    const struct {
        int32_t day;
        const char* text;
        Date expected;
    } cases[] = {
        {1, "03/2021", {2021, 1, 3}},
        {31, "12/1999", {1999, 31, 12}},
        {0, "", {0, 0, 0}},
        {5, "3/2021", {21, 5, 3}},               // "05/3/2021 " read at the fixed positions
        {100, "03/2021", {0, 10, 0}},            // "100/03/202"
        {-5, "03/2021", {2021, -5, 3}},          // "-5/03/2021"
        {INT32_MIN, "03/2021", {8364, -2, 47}},  // "-214748364"
        {7, "03/2021xyz", {2021, 7, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + " " + c.text);
        DateRec date{-1, -1, -1};
        ParseMonthYear(c.day, c.text, &date);
        ExpectDate(date, c.expected);
    }
}

TEST(FormatDate, TenCharactersOrEmpty)
{
    const struct {
        Date date;
        const char* expected;
    } cases[] = {
        {{2021, 5, 3}, "05/03/2021"},           {{0, 5, 3}, ""},
        {{12000, 40, 14}, "00/00/0000"},        {{2020, 25, 13}, "25/13/2020"},
        {{2020, 31, 2}, "31/02/2020"},          {{-1, 0, 0}, "00/00/0000"},
        {{9999, 1, 1}, "01/01/9999"},           {{1, -5, -1}, "00/00/0001"},
        {{INT32_MIN, 127, -128}, "00/00/0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        std::unique_ptr<char[]> buffer(new char[11]);
        std::memset(buffer.get(), '#', 11);
        EXPECT_EQ(FormatDate(c.date.year, Dm(c.date), buffer.get()), buffer.get());
        EXPECT_STREQ(buffer.get(), c.expected);
    }
}

TEST(DateComparisons, SignedFieldsInTheirOrder)
{
    const struct {
        Date a, b;
        int32_t dates, yearMonth, monthDay;
    } cases[] = {
        {{1990, 10, 3}, {2020, 10, 3}, -1, -1, 0},
        {{2020, 1, 3}, {2020, 31, 3}, -1, 0, -1},
        {{2020, 31, 12}, {2020, 1, 13}, -1, -1, -1},  // month 13 after 12
        {{2020, 1, 1}, {2020, 1, 1}, 0, 0, 0},
        {{2021, 1, 1}, {2020, 31, 12}, 1, 1, -1},
        {{2020, -1, 5}, {2020, 1, 5}, -1, 0, -1},       // signed days
        {{2020, 1, -128}, {2020, 1, 127}, -1, -1, -1},  // signed months
        {{-1, 1, 1}, {0, 1, 1}, -1, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.a) + " vs " + Show(c.b));
        EXPECT_EQ(CompareDates(c.a.year, Dm(c.a), c.b.year, Dm(c.b)), c.dates);
        EXPECT_EQ(CompareYearMonth(c.a.year, Dm(c.a), c.b.year, Dm(c.b)), c.yearMonth);
        EXPECT_EQ(CompareMonthDay(c.a.year, Dm(c.a), c.b.year, Dm(c.b)), c.monthDay);
        EXPECT_EQ(CompareDates(c.b.year, Dm(c.b), c.a.year, Dm(c.a)), -c.dates);
    }
}

TEST(DateDifference, WholeYearsMonthsAndDays)
{
    const struct {
        Date a, b;
        int32_t years, months, days;
    } cases[] = {
        {{2020, 31, 1}, {2020, 1, 3}, 0, 1, 1},
        {{2020, 31, 1}, {2020, 29, 2}, 0, 0, 29},
        {{2020, 31, 1}, {2020, 30, 4}, 0, 2, 30},
        {{2018, 2, 3}, {2020, 1, 3}, 1, 11, 28},
        {{2019, 27, 11}, {2020, 1, 3}, 0, 3, 3},
        {{2020, 29, 2}, {2021, 28, 2}, 0, 11, 30},
        {{2019, 15, 11}, {2020, 10, 2}, 0, 2, 26},
        {{2000, 10, 5}, {2024, 10, 5}, 24, 0, 0},
        {{2000, 10, 5}, {2024, 9, 5}, 23, 11, 29},
        {{2020, 1, 1}, {2020, 2, 1}, 0, 0, 1},
        {{2020, 5, 3}, {2020, 5, 3}, 0, 0, 0},             // equal dates
        {{2021, 5, 3}, {2020, 5, 3}, 0, 0, 0},             // later first date
        {{2020, 0, 3}, {2021, 5, 3}, 0, 0, 0},             // zero day
        {{2020, 5, 0}, {2021, 5, 3}, 0, 0, 0},             // zero month
        {{0, 5, 3}, {2021, 5, 3}, 0, 0, 0},                // zero year
        {{2020, 5, 3}, {2021, 0, 0}, 0, 8, 25},            // the later date is not tested for 0
        {{INT32_MIN, 1, 1}, {INT32_MAX, 1, 1}, -1, 0, 0},  // the year span wraps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.a) + " to " + Show(c.b));
        int32_t years = -99, months = -99, days = -99;
        DateDifference(c.a.year, Dm(c.a), c.b.year, Dm(c.b), &years, &months, &days);
        EXPECT_EQ(years, c.years);
        EXPECT_EQ(months, c.months);
        EXPECT_EQ(days, c.days);
    }
}

TEST(ParseTime, ReadsFixedPositions)
{
    const struct {
        const char* text;
        int hour, minute, second, hundredths;
    } cases[] = {
        {"13:45:30:25", 13, 45, 30, 25}, {"08:05", 8, 5, 0, 0}, {"", 0, 0, 0, 0},
        {"-1:99:xx: 7", 255, 99, 0, 7},  // an 8-bit field keeps the low bits
        {"1:2:3:4", 1, 0, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TimeRec time{1, 2, 3, 4};
        ParseTime(c.text, &time);
        EXPECT_EQ(time.hour, c.hour);
        EXPECT_EQ(time.minute, c.minute);
        EXPECT_EQ(time.second, c.second);
        EXPECT_EQ(time.hundredths, c.hundredths);
    }
}

TEST(FormatTime, HoursMinutesAndSecondsCut)
{
    const struct {
        TimeRec time;  // minute, hour, hundredths, second
        int32_t withSeconds;
        const char* expected;
    } cases[] = {
        {{5, 8, 77, 9}, 1, "08:05:09"},   {{5, 8, 77, 9}, 0, "08:05"},
        {{0, 0, 0, 0}, 1, "00:00:00"},    {{100, 200, 0, 255}, 1, "200:100:"},
        {{100, 200, 0, 255}, 0, "200:1"}, {{59, 23, 0, 59}, -1, "23:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::size_t size = c.withSeconds != 0 ? 9 : 6;
        std::unique_ptr<char[]> buffer(new char[size]);
        std::memset(buffer.get(), '#', size);
        EXPECT_EQ(FormatTime(c.time, buffer.get(), c.withSeconds), buffer.get());
        EXPECT_STREQ(buffer.get(), c.expected);
    }
}

TEST(CompareTimes, HoursMinutesSecondsUnsigned)
{
    const struct {
        TimeRec a, b;  // minute, hour, hundredths, second
        int32_t expected;
    } cases[] = {
        {{5, 8, 10, 9}, {5, 8, 90, 9}, 0},  // hundredths are not compared
        {{5, 8, 0, 9}, {5, 9, 0, 0}, -1},  {{6, 8, 0, 0}, {5, 8, 0, 59}, 1},
        {{5, 8, 0, 10}, {5, 8, 0, 9}, 1},  {{0, 200, 0, 0}, {0, 100, 0, 0}, 1},  // unsigned
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(CompareTimes(c.a, c.b), c.expected);
    }
}

}  // namespace
