// Month-and-year, date and time fields as they normalise what was typed,
// with today taken as 10 April 2024.
#include <gtest/gtest.h>

#include "common/fields/detail/fields.h"

namespace {

using namespace bilmex::detail;

constexpr DateRec kToday = {2024, 10, 4};

TEST(MonthYearField, SplitsCompletesAndChecksTheRange)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        // Two characters or fewer: a month of today's year.
        {"3", "03/2024"},
        {"12", "12/2024"},
        {"13", "13/2024"},  // the thirteenth month
        {"14", ""},
        {"0", ""},
        {"", ""},
        {"-3", ""},
        {"x", ""},
        // Month from the first two characters, year from the third or fourth.
        {"032024", "03/2024"},
        {"3/2024", "03/2024"},
        {"03/2024", "03/2024"},
        {"3-2024", "03/2024"},
        {"3 2024", "03/2024"},
        {"03/24", ""},  // year 24
        {"3/24", ""},
        {"14/2024", ""},
        {"00/2024", ""},
        {"12/2101", ""},
        {"12/2100", "12/2100"},
        {"13/2024", "13/2024"},
        {"1/1000", "01/1000"},
        {"1/999", ""},
        {"/3/2024", ""},  // begins with a non-digit: month 0
        {" 3/2024", ""},
        {"3/", "03/2024"},  // two characters: the whole text is the month
        // Only seven characters are seen.
        {"03/20245", "03/2024"},
        {"03//2024", ""},  // "/202" reads as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormaliseMonthYear(c.typed, kToday).view(), c.expected);
    }
}

TEST(MonthYearField, CompletesFromTheGivenToday)
{
    EXPECT_EQ(NormaliseMonthYear("7", DateRec{1999, 31, 12}).view(), "07/1999");
    EXPECT_EQ(NormaliseMonthYear("7", DateRec{2101, 1, 1}).view(), "");
}

TEST(DateField, SplitsCompletesAndChecksTheDate)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"15", "15/04/2024"},  // month and year of today
        {"5", "05/04/2024"},
        {"1503", "15/03/2024"},
        {"15032024", "15/03/2024"},
        {"15/3/2024", "15/03/2024"},
        {"15/03/2024", "15/03/2024"},
        {"5/3/2024", "05/03/2024"},
        {"15-03-2024", "15/03/2024"},
        {"1/1", "01/01/2024"},
        {"15/3", "15/03/2024"},
        {"1503202456", "15/03/2024"},  // the year piece is cut to four
        {"15/00/2024", "15/04/2024"},  // month 0 is today's month
        {"15/03/0000", "15/03/2024"},  // year 0 is today's year
        {"15//2024", "15/04/2024"},    // no month piece: today's month and year
        {"15/03/24", ""},              // two-digit years are not widened
        {"010124", ""},
        {"31", ""},  // April has 30 days
        {"30", "30/04/2024"},
        {"31/03", "31/03/2024"},
        {"29/02/2023", ""},
        {"29/02/2024", "29/02/2024"},
        {"29/02/2100", "29/02/2100"},  // every fourth year is a leap year
        {"28/02/2023", "28/02/2023"},
        {"15/12/2024", "15/12/2024"},
        {"15/13/2024", ""},
        {"00/03/2024", ""},
        {"/03/2024", ""},
        {" 15/03/2024", ""},
        {"", ""},
        {"01/01/1000", "01/01/1000"},
        {"31/12/0999", ""},
        {"31/12/2100", "31/12/2100"},
        {"01/01/2101", ""},
        {"15/03/-202", "15/03/2024"},  // a negative year piece keeps today's year
        // Only ten characters are seen.
        {"15/03/20245", "15/03/2024"},
        {"15 / 03 / 2024", "15/04/2024"},  // a blank ends the day: no month piece
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormaliseDate(c.typed, kToday).text.view(), c.expected);
    }
}

TEST(DateField, ResultIsTheDateReadBackFromTheText)
{
    const struct {
        const char* typed;
        DateRec expected;
    } cases[] = {
        {"15", {2024, 15, 4}}, {"5/3/2024", {2024, 5, 3}}, {"29/02/2100", {2100, 29, 2}},
        {"31", {0, 0, 0}},     {"abc", {0, 0, 0}},         {"", {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const DateRec date = NormaliseDate(c.typed, kToday).date;
        EXPECT_EQ(date.year, c.expected.year);
        EXPECT_EQ(date.month, c.expected.month);
        EXPECT_EQ(date.day, c.expected.day);
    }
}

TEST(DateField, CompletesFromTheGivenToday)
{
    // 29 February is a date of today's year only in a leap year.
    EXPECT_EQ(NormaliseDate("2902", DateRec{2023, 1, 1}).text.view(), "");
    EXPECT_EQ(NormaliseDate("2902", DateRec{2028, 1, 1}).text.view(), "29/02/2028");
    EXPECT_EQ(NormaliseDate("31", DateRec{2024, 1, 5}).text.view(), "31/05/2024");
}

TEST(TimeField, SplitsAndChecksTheRange)
{
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"9", "09:00"},
        {"12", "12:00"},
        {"0930", "09:30"},
        {"9:30", "09:30"},
        {"9:3", "09:30"},  // one minute digit is the tens
        {"1:5", "01:50"},
        {"123", "12:30"},
        {"1234", "12:34"},
        {"12:34", "12:34"},
        {"12.34", "12:34"},
        {"23:59", "23:59"},
        {"00:00", "00:00"},
        {"0", "00:00"},
        {"24:00", ""},
        {"12:60", ""},
        {"930", ""},  // hour 93
        {":30", ""},
        {" 9:30", ""},
        {"", ""},
        {"9:", "09:00"},
        {"9:x5", "09:00"},
        // Only five characters are seen.
        {"12:345", "12:34"},
        {"1:234", "01:23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(NormaliseTime(c.typed).view(), c.expected);
    }
}

}  // namespace
