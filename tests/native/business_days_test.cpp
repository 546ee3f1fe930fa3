// Business days: the four calendars' holidays and names, the caller's own
// dates and the record that holds them, rolling, moving, counting, the n-th
// business day and the n-th wage day of a month, the refused dates, and the
// fast forms held against the plain day-by-day loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/bilmex.h"
#include "tests/native/date_cases.h"
#include "tests/support/business_days_reference.h"

namespace {

using business_days_reference::SteppedAddBusinessDays;
using business_days_reference::SteppedBusinessDayOnOrAfter;
using business_days_reference::SteppedBusinessDayOnOrBefore;
using business_days_reference::SteppedCountBusinessDays;
using business_days_reference::SteppedNthBusinessDay;
using business_days_reference::SteppedNthWageDay;

constexpr int32_t kSuite = BILMEX_CALENDAR_SUITE;
constexpr int32_t kNational = BILMEX_CALENDAR_NATIONAL;
constexpr int32_t kBanking = BILMEX_CALENDAR_BANKING;
constexpr int32_t kMarket = BILMEX_CALENDAR_MARKET;

using namespace testing_dates;

const char* KindName(int32_t kind)
{
    return kind == kSuite      ? "suite"
           : kind == kNational ? "national"
           : kind == kBanking  ? "banking"
                               : "market";
}

BusinessCalendar Calendar(int32_t kind)
{
    BusinessCalendar calendar;
    EXPECT_EQ(InitBusinessCalendar(&calendar, kind), 1);
    return calendar;
}

// The national calendar with São Paulo's city and state holidays, 20
// November among them since before it was national, and one bridge day.
BusinessCalendar SaoPaulo()
{
    BusinessCalendar calendar = Calendar(kNational);
    EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(25, 1), "Anivers\xE1rio de S\xE3o Paulo"),
              1);
    EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(9, 7), "Revolu\xE7\xE3o Constitucionalista"),
              1);
    EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(20, 11), "Consci\xEAncia Negra"), 1);
    EXPECT_EQ(AddHolidayDate(&calendar, 2024, MakeDayMonth(31, 5), "Ponte"), 1);
    return calendar;
}

std::string Name(const BusinessCalendar* calendar, const Date& d)
{
    char buffer[BILMEX_HOLIDAY_NAME_SIZE];
    std::memset(buffer, 'x', sizeof buffer);
    return HolidayName(calendar, d.year, Dm(d), buffer);
}

bool IsWeekendDate(const DateRec& d)
{
    const int32_t weekDay = WeekDay(d.year, DayMonthOf(d));
    return weekDay == 1 || weekDay == 7;
}

void ExpectDate(const DateRec& actual, const Date& expected)
{
    EXPECT_EQ(Show(actual), Show(expected));
}

// ---- The four calendars ----------------------------------------------------

constexpr char kConfraternizacao[] = "Confraterniza\xE7\xE3o Universal";
constexpr char kIndependencia[] = "Independ\xEAncia do Brasil";
constexpr char kProclamacao[] =
    "Proclama\xE7\xE3o da Rep\xFA"
    "blica";
constexpr char kZumbi[] = "Dia Nacional de Zumbi e da Consci\xEAncia Negra";
constexpr char kUltimo[] = "\xDAltimo dia do ano";

struct Holiday {
    Date date;
    const char* name;
};

// The fixed dates of every calendar in a year.
std::vector<Holiday> FixedDates(int32_t year)
{
    return {{{year, 1, 1}, kConfraternizacao},
            {{year, 21, 4}, "Tiradentes"},
            {{year, 1, 5}, "Dia do Trabalho"},
            {{year, 7, 9}, kIndependencia},
            {{year, 12, 10}, "Nossa Senhora Aparecida"},
            {{year, 2, 11}, "Finados"},
            {{year, 15, 11}, kProclamacao},
            {{year, 25, 12}, "Natal"}};
}

struct YearCase {
    int32_t year;
    Date carnivalMonday, carnivalTuesday, goodFriday, corpusChristi, lastBankingDay;
};

// Easter 2023: 9 April; 2024: 31 March; 2025: 20 April. 31 December 2023
// is a Sunday, so the banks' last day is Friday 29 December.
constexpr YearCase kYears[] = {
    {2023, {2023, 20, 2}, {2023, 21, 2}, {2023, 7, 4}, {2023, 8, 6}, {2023, 29, 12}},
    {2024, {2024, 12, 2}, {2024, 13, 2}, {2024, 29, 3}, {2024, 30, 5}, {2024, 31, 12}},
    {2025, {2025, 3, 3}, {2025, 4, 3}, {2025, 18, 4}, {2025, 19, 6}, {2025, 31, 12}},
};

std::vector<Holiday> HolidaysOf(int32_t kind, const YearCase& y)
{
    std::vector<Holiday> holidays = FixedDates(y.year);
    holidays.push_back({y.goodFriday, "Sexta-feira Santa"});
    if (kind != kSuite && y.year >= 2024) holidays.push_back({{y.year, 20, 11}, kZumbi});
    if (kind != kNational) {
        holidays.push_back({y.carnivalTuesday, "Carnaval"});
        holidays.push_back({y.corpusChristi, "Corpus Christi"});
    }
    if (kind == kBanking || kind == kMarket) holidays.push_back({y.carnivalMonday, "Carnaval"});
    if (kind == kBanking) holidays.push_back({y.lastBankingDay, kUltimo});
    return holidays;
}

TEST(BusinessDays, EachCalendarsHolidaysOf2023To2025)
{
    for (const int32_t kind : {kSuite, kNational, kBanking, kMarket}) {
        const BusinessCalendar calendar = Calendar(kind);
        for (const YearCase& y : kYears) {
            const std::vector<Holiday> holidays = HolidaysOf(kind, y);
            for (DateRec d{y.year, 1, 1}; d.year == y.year; NextDay(&d)) {
                SCOPED_TRACE(std::string(KindName(kind)) + " " + Show(d));
                std::string expected;
                for (const Holiday& h : holidays)
                    if (Show(h.date) == Show(d)) expected = h.name;
                EXPECT_EQ(Name(&calendar, {d.year, d.day, d.month}), expected);
                const int32_t business = expected.empty() && !IsWeekendDate(d) ? 1 : 0;
                EXPECT_EQ(IsBusinessDay(&calendar, d.year, DayMonthOf(d)), business);
            }
        }
    }
}

TEST(BusinessDays, TheSuitesCalendarIsExactlyIsHoliday)
{
    const BusinessCalendar zeros{};
    for (DateRec d{1901, 1, 1}; d.year <= 2099; NextDay(&d)) {
        const int32_t expected = !IsWeekendDate(d) && IsHoliday(d.year, DayMonthOf(d)) == 0;
        ASSERT_EQ(IsBusinessDay(nullptr, d.year, DayMonthOf(d)), expected) << Show(d);
        ASSERT_EQ(IsBusinessDay(&zeros, d.year, DayMonthOf(d)), expected) << Show(d);
        ASSERT_EQ(Name(nullptr, {d.year, d.day, d.month}).empty(),
                  IsHoliday(d.year, DayMonthOf(d)) == 0)
            << Show(d);
    }
}

TEST(BusinessDays, TwentiethOfNovemberIsNationalFrom2024On)
{
    const BusinessCalendar national = Calendar(kNational), banking = Calendar(kBanking);
    const struct {
        Date date;
        int32_t suite, national;
    } cases[] = {
        {{2023, 20, 11}, 1, 1},  // a Monday
        {{2024, 20, 11}, 1, 0},  // a Wednesday
        {{2025, 20, 11}, 1, 0},  // a Thursday
        {{2099, 20, 11}, 1, 0},  // a Friday
        {{2018, 20, 11}, 1, 1},  // a Tuesday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(IsBusinessDay(nullptr, c.date.year, Dm(c.date)), c.suite);
        EXPECT_EQ(IsBusinessDay(&national, c.date.year, Dm(c.date)), c.national);
        EXPECT_EQ(IsBusinessDay(&banking, c.date.year, Dm(c.date)), c.national);
        EXPECT_EQ(Name(&national, c.date), c.national == 0 ? kZumbi : "");
    }
    DateRec due = Rec({2024, 20, 11});
    EXPECT_EQ(BusinessDayOnOrAfter(&banking, &due), 1);
    ExpectDate(due, {2024, 21, 11});
}

// ---- Rolling, moving and counting --------------------------------------------

TEST(BusinessDays, DueDatesRollOverCarnivalAndTheYearsEnd)
{
    const struct {
        int32_t kind;
        Date due, after, before;
    } cases[] = {
        // Saturday 1 March 2025, then Carnival on 3 and 4 March.
        {kBanking, {2025, 1, 3}, {2025, 5, 3}, {2025, 28, 2}},
        {kNational, {2025, 1, 3}, {2025, 3, 3}, {2025, 28, 2}},
        {kSuite, {2025, 1, 3}, {2025, 3, 3}, {2025, 28, 2}},
        {kBanking, {2025, 4, 3}, {2025, 5, 3}, {2025, 28, 2}},
        {kSuite, {2025, 4, 3}, {2025, 5, 3}, {2025, 3, 3}},
        {kBanking, {2024, 10, 2}, {2024, 14, 2}, {2024, 9, 2}},
        // Good Friday and the weekend, then Tiradentes on Monday 21 April 2025.
        {kNational, {2025, 18, 4}, {2025, 22, 4}, {2025, 17, 4}},
        // The banks' last day of 2023 is Friday 29 December; 1 January a Monday.
        {kBanking, {2023, 29, 12}, {2024, 2, 1}, {2023, 28, 12}},
        {kNational, {2023, 29, 12}, {2023, 29, 12}, {2023, 29, 12}},
        {kBanking, {2023, 31, 12}, {2024, 2, 1}, {2023, 28, 12}},
        // A business day stays.
        {kBanking, {2025, 5, 3}, {2025, 5, 3}, {2025, 5, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + Show(c.due));
        const BusinessCalendar calendar = Calendar(c.kind);
        DateRec after = Rec(c.due), before = Rec(c.due);
        EXPECT_EQ(BusinessDayOnOrAfter(&calendar, &after), 1);
        ExpectDate(after, c.after);
        EXPECT_EQ(BusinessDayOnOrBefore(&calendar, &before), 1);
        ExpectDate(before, c.before);
    }
}

TEST(BusinessDays, MovesByBusinessDays)
{
    const struct {
        int32_t kind;
        Date from;
        int32_t n;
        Date expected;
    } cases[] = {
        // Friday 20 December 2024: 23, 24, 26, 27 and 30; 31 December is
        // the banks' last day of the year.
        {kBanking, {2024, 20, 12}, 1, {2024, 23, 12}},
        {kBanking, {2024, 20, 12}, 3, {2024, 26, 12}},
        {kBanking, {2024, 20, 12}, 6, {2025, 2, 1}},
        {kNational, {2024, 20, 12}, 6, {2024, 31, 12}},
        {kBanking, {2025, 2, 1}, -1, {2024, 30, 12}},
        {kBanking, {2024, 20, 12}, 0, {2024, 20, 12}},
        {kBanking, {2024, 20, 12}, -1, {2024, 19, 12}},
        // From a Saturday: one after is Monday, one before is Friday, 0 is Monday.
        {kBanking, {2024, 21, 12}, 1, {2024, 23, 12}},
        {kBanking, {2024, 21, 12}, -1, {2024, 20, 12}},
        {kBanking, {2024, 21, 12}, 0, {2024, 23, 12}},
        // From a holiday (Christmas, a Wednesday).
        {kBanking, {2024, 25, 12}, 1, {2024, 26, 12}},
        {kBanking, {2024, 25, 12}, -1, {2024, 24, 12}},
        // Ten business days from Friday 28 February 2025 over Carnival.
        {kBanking, {2025, 28, 2}, 10, {2025, 18, 3}},
        {kNational, {2025, 28, 2}, 10, {2025, 14, 3}},
        // Ten thousand, both ways, against the plain loop in another test.
        {kNational, {2000, 1, 1}, 10000, {2039, 20, 5}},
        {kNational, {2039, 20, 5}, -10000, {1999, 31, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + Show(c.from) + " " +
                     std::to_string(c.n));
        const BusinessCalendar calendar = Calendar(c.kind);
        DateRec date = Rec(c.from), stepped = Rec(c.from);
        EXPECT_EQ(AddBusinessDays(&calendar, &date, c.n), 1);
        ExpectDate(date, c.expected);
        EXPECT_EQ(SteppedAddBusinessDays(&calendar, &stepped, c.n), 1);
        ExpectDate(stepped, c.expected);
    }
}

TEST(BusinessDays, CountsAfterOneDateUpToAndIncludingAnother)
{
    const struct {
        int32_t kind;
        Date a, b;
        int32_t expected;
    } cases[] = {
        {kBanking, {2024, 20, 12}, {2024, 27, 12}, 4},   // 23, 24, 26, 27
        {kBanking, {2024, 27, 12}, {2024, 20, 12}, -4},  // the same days, negative
        {kBanking, {2024, 20, 12}, {2024, 20, 12}, 0},
        {kBanking, {2024, 21, 12}, {2024, 22, 12}, 0},  // Saturday to Sunday
        {kBanking, {2024, 21, 12}, {2024, 23, 12}, 1},  // Saturday to Monday
        {kBanking, {2024, 20, 12}, {2024, 22, 12}, 0},  // Friday to Sunday
        {kBanking, {2024, 22, 12}, {2024, 20, 12}, 0},  // Sunday back to Friday
        {kBanking, {2024, 23, 12}, {2024, 20, 12}, -1},
        {kBanking, {2024, 24, 12}, {2024, 26, 12}, 1},  // over Christmas
        {kNational, {2024, 30, 12}, {2025, 2, 1}, 2},   // 31 December, 2 January
        {kBanking, {2024, 30, 12}, {2025, 2, 1}, 1},
        // A whole year: 2024 has 262 Mondays to Fridays.
        {kNational, {2023, 31, 12}, {2024, 31, 12}, 256},
        {kBanking, {2023, 31, 12}, {2024, 31, 12}, 252},
        {kSuite, {2023, 31, 12}, {2024, 31, 12}, 255},
        // The whole range, both ways.
        {kNational, {1901, 1, 1}, {2099, 31, 12}, 50521},
        {kNational, {2099, 31, 12}, {1901, 1, 1}, -50521},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + Show(c.a) + " " + Show(c.b));
        const BusinessCalendar calendar = Calendar(c.kind);
        int32_t count = 12345, stepped = 12345;
        EXPECT_EQ(CountBusinessDays(&calendar, c.a.year, Dm(c.a), c.b.year, Dm(c.b), &count), 1);
        EXPECT_EQ(count, c.expected);
        EXPECT_EQ(
            SteppedCountBusinessDays(&calendar, c.a.year, Dm(c.a), c.b.year, Dm(c.b), &stepped), 1);
        EXPECT_EQ(stepped, c.expected);
    }
}

TEST(BusinessDays, NthBusinessDayOfAMonth)
{
    const struct {
        int32_t kind;
        int32_t year, month, n;
        int32_t found;
        Date expected;
    } cases[] = {
        // Wages on the fifth business day: after 1 May 2025, a Thursday.
        {kNational, 2025, 5, 5, 1, {2025, 8, 5}},
        {kNational, 2025, 5, 1, 1, {2025, 2, 5}},
        // After 1 January 2025, a Wednesday.
        {kNational, 2025, 1, 5, 1, {2025, 8, 1}},
        // After Carnival in the banks' March 2025; not for the nation.
        {kBanking, 2025, 3, 5, 1, {2025, 11, 3}},
        {kNational, 2025, 3, 5, 1, {2025, 7, 3}},
        // The month's last business day, and the next n finds none.
        {kBanking, 2025, 3, 19, 1, {2025, 31, 3}},
        {kBanking, 2025, 3, 20, 0, {}},
        {kNational, 2025, 3, 21, 1, {2025, 31, 3}},
        {kBanking, 2023, 12, 19, 1, {2023, 28, 12}},
        {kBanking, 2023, 12, 20, 0, {}},
        {kBanking, 2025, 3, 0, 0, {}},
        {kBanking, 2025, 3, -1, 0, {}},
        {kBanking, 2025, 3, INT32_MAX, 0, {}},
        {kSuite, 2024, 2, 1, 1, {2024, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + std::to_string(c.month) + "/" +
                     std::to_string(c.year) + " n=" + std::to_string(c.n));
        const BusinessCalendar calendar = Calendar(c.kind);
        DateRec date{7777, 77, 77}, stepped{7777, 77, 77};
        EXPECT_EQ(NthBusinessDay(&calendar, c.year, c.month, c.n, &date), c.found);
        EXPECT_EQ(SteppedNthBusinessDay(&calendar, c.year, c.month, c.n, &stepped), c.found);
        if (c.found == 1) {
            ExpectDate(date, c.expected);
            ExpectDate(stepped, c.expected);
        } else {
            ExpectDate(date, {7777, 77, 77});
        }
    }
}

// ---- The wage day ---------------------------------------------------------------

TEST(WageDays, TheNthWageDayCountsSaturdaysThatAreNoHoliday)
{
    const BusinessCalendar national = Calendar(kNational),
                           saoPaulo = StateCalendar(kNational, "SP");
    const struct {
        const BusinessCalendar* calendar;
        int32_t year, month, n;
        int32_t found;
        Date expected;
    } cases[] = {
        // 1 May 2025 is a Thursday: Friday 2, Saturday 3, Monday 5, 6, 7.
        {&national, 2025, 5, 5, 1, {2025, 7, 5}},
        // July 2025 starts on a Tuesday: the fifth is Saturday 5 July.
        {&national, 2025, 7, 5, 1, {2025, 5, 7}},
        // Saturday 1 January 2022 is a holiday: Monday 3 to Friday 7.
        {&national, 2022, 1, 5, 1, {2022, 7, 1}},
        // Saturday 7 September 2024 is a holiday: the sixth is Monday 9.
        {&national, 2024, 9, 5, 1, {2024, 6, 9}},
        {&national, 2024, 9, 6, 1, {2024, 9, 9}},
        // Saturday 9 July 2022 is São Paulo's holiday, not the nation's.
        {&national, 2022, 7, 8, 1, {2022, 9, 7}},
        {&saoPaulo, 2022, 7, 8, 1, {2022, 11, 7}},
        // July 2025 has 27 Mondays to Saturdays.
        {&national, 2025, 7, 27, 1, {2025, 31, 7}},
        {&national, 2025, 7, 28, 0, {}},
        {&national, 2025, 7, 0, 0, {}},
        {&national, 2025, 7, -1, 0, {}},
        {&national, 2025, 7, INT32_MAX, 0, {}},
        {&national, 2025, 13, 1, BILMEX_DATE_INVALID, {}},
        {&national, 2025, 0, 1, BILMEX_DATE_INVALID, {}},
        {&national, 2100, 1, 1, BILMEX_DATE_OUT_OF_RANGE, {}},
        {&national, 1900, 12, 1, BILMEX_DATE_OUT_OF_RANGE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.year) +
                     " n=" + std::to_string(c.n));
        DateRec date{7777, 77, 77}, stepped{7777, 77, 77};
        EXPECT_EQ(NthWageDay(c.calendar, c.year, c.month, c.n, &date), c.found);
        ExpectDate(date, c.found == 1 ? c.expected : Date{7777, 77, 77});
        EXPECT_EQ(SteppedNthWageDay(c.calendar, c.year, c.month, c.n, &stepped), c.found);
        ExpectDate(stepped, c.found == 1 ? c.expected : Date{7777, 77, 77});
    }
    // The fifth Monday to Friday of May 2025 stays Thursday 8 May.
    DateRec fifth{};
    EXPECT_EQ(NthBusinessDay(&national, 2025, 5, 5, &fifth), 1);
    ExpectDate(fifth, {2025, 8, 5});
}

TEST(WageDays, MondaysToSaturdaysThatAreNoHolidayOfTheCalendar)
{
    BusinessCalendar own = Calendar(kNational);
    EXPECT_EQ(AddYearlyHoliday(&own, MakeDayMonth(12, 7), nullptr), 1);
    const BusinessCalendar national = Calendar(kNational), banking = Calendar(kBanking);
    const struct {
        const BusinessCalendar* calendar;
        Date date;
        int32_t expected;
    } cases[] = {
        {&national, {2025, 5, 7}, 1},    // a Saturday
        {&national, {2025, 6, 7}, 0},    // a Sunday
        {&national, {2025, 15, 11}, 0},  // a Saturday holiday
        {&national, {2025, 3, 3}, 1},    // Carnival Monday is no national holiday
        {&banking, {2025, 3, 3}, 0},
        {&own, {2025, 12, 7}, 0},  // a Saturday of the caller's, without a label
        {&own, {2025, 19, 7}, 1},
        {&national, {2025, 31, 4}, BILMEX_DATE_INVALID},
        {&national, {2100, 1, 1}, BILMEX_DATE_OUT_OF_RANGE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(IsWageDay(c.calendar, c.date.year, Dm(c.date)), c.expected);
    }
}

// ---- Refused dates -----------------------------------------------------------

TEST(BusinessDays, RefusesDatesOutside1901To2099AndImpossibleDates)
{
    const struct {
        Date date;
        int32_t expected;
    } cases[] = {
        {{1900, 31, 12}, BILMEX_DATE_OUT_OF_RANGE},
        {{2100, 1, 1}, BILMEX_DATE_OUT_OF_RANGE},
        {{0, 1, 1}, BILMEX_DATE_OUT_OF_RANGE},
        {{-2024, 2, 1}, BILMEX_DATE_OUT_OF_RANGE},
        {{INT32_MIN, 2, 1}, BILMEX_DATE_OUT_OF_RANGE},
        {{INT32_MAX, 2, 1}, BILMEX_DATE_OUT_OF_RANGE},
        {{1900, 40, 13}, BILMEX_DATE_OUT_OF_RANGE},
        {{2024, 31, 4}, BILMEX_DATE_INVALID},
        {{2023, 29, 2}, BILMEX_DATE_INVALID},
        {{2024, 0, 1}, BILMEX_DATE_INVALID},
        {{2024, -5, 1}, BILMEX_DATE_INVALID},
        {{2024, 25, 13}, BILMEX_DATE_INVALID},
        {{2024, 1, 0}, BILMEX_DATE_INVALID},
        {{2024, 1, -1}, BILMEX_DATE_INVALID},
    };
    const BusinessCalendar banking = Calendar(kBanking);
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(IsBusinessDay(&banking, c.date.year, Dm(c.date)), c.expected);
        EXPECT_EQ(Name(&banking, c.date), "");
        DateRec date = Rec(c.date);
        EXPECT_EQ(BusinessDayOnOrAfter(&banking, &date), c.expected);
        EXPECT_EQ(BusinessDayOnOrBefore(&banking, &date), c.expected);
        EXPECT_EQ(AddBusinessDays(&banking, &date, 3), c.expected);
        ExpectDate(date, c.date);
        int32_t count = 12345;
        EXPECT_EQ(
            CountBusinessDays(&banking, c.date.year, Dm(c.date), 2024, MakeDayMonth(1, 1), &count),
            c.expected);
        EXPECT_EQ(
            CountBusinessDays(&banking, 2024, MakeDayMonth(1, 1), c.date.year, Dm(c.date), &count),
            c.expected);
        EXPECT_EQ(count, 12345);
        DateRec stepped = Rec(c.date);
        EXPECT_EQ(SteppedAddBusinessDays(&banking, &stepped, 3), c.expected);
    }
    DateRec date{1234, 5, 6};
    EXPECT_EQ(NthBusinessDay(&banking, 1900, 12, 1, &date), BILMEX_DATE_OUT_OF_RANGE);
    EXPECT_EQ(NthBusinessDay(&banking, 2100, 1, 1, &date), BILMEX_DATE_OUT_OF_RANGE);
    EXPECT_EQ(NthBusinessDay(&banking, 2024, 13, 1, &date), BILMEX_DATE_INVALID);
    EXPECT_EQ(NthBusinessDay(&banking, 2024, 0, 1, &date), BILMEX_DATE_INVALID);
    ExpectDate(date, {1234, 5, 6});
}

TEST(BusinessDays, RefusesMovesThatLeaveTheRange)
{
    const struct {
        int32_t kind;
        Date from;
        int32_t n;
        int32_t expected;
        Date reached;
    } cases[] = {
        {kBanking, {2099, 30, 12}, 1, BILMEX_DATE_OUT_OF_RANGE, {}},  // 31/12 is the banks'
        {kSuite, {2099, 30, 12}, 1, 1, {2099, 31, 12}},
        {kSuite, {2099, 30, 12}, 2, BILMEX_DATE_OUT_OF_RANGE, {}},
        {kSuite, {1901, 2, 1}, -1, BILMEX_DATE_OUT_OF_RANGE, {}},  // 1/1/1901 a holiday
        {kSuite, {1901, 3, 1}, -1, 1, {1901, 2, 1}},
        {kNational, {1901, 1, 1}, INT32_MAX, BILMEX_DATE_OUT_OF_RANGE, {}},
        {kNational, {2099, 31, 12}, INT32_MIN, BILMEX_DATE_OUT_OF_RANGE, {}},
        {kNational, {1901, 1, 1}, 50521, 1, {2099, 31, 12}},
        {kNational, {1901, 1, 1}, 50522, BILMEX_DATE_OUT_OF_RANGE, {}},
        {kNational, {2099, 31, 12}, -50520, 1, {1901, 2, 1}},
        {kNational, {2099, 31, 12}, -50521, BILMEX_DATE_OUT_OF_RANGE, {}},
        // Rolling: 31/12/2099 is a Thursday, 1/1/1901 a Tuesday.
        {kBanking, {2099, 31, 12}, 0, BILMEX_DATE_OUT_OF_RANGE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(KindName(c.kind)) + " " + Show(c.from) + " " +
                     std::to_string(c.n));
        const BusinessCalendar calendar = Calendar(c.kind);
        DateRec date = Rec(c.from), stepped = Rec(c.from);
        EXPECT_EQ(AddBusinessDays(&calendar, &date, c.n), c.expected);
        ExpectDate(date, c.expected == 1 ? c.reached : c.from);
        if (c.n > -60000 && c.n < 60000) {
            EXPECT_EQ(SteppedAddBusinessDays(&calendar, &stepped, c.n), c.expected);
            ExpectDate(stepped, c.expected == 1 ? c.reached : c.from);
        }
    }
    DateRec first = Rec({1901, 1, 1});
    EXPECT_EQ(BusinessDayOnOrBefore(nullptr, &first), BILMEX_DATE_OUT_OF_RANGE);
    ExpectDate(first, {1901, 1, 1});
}

// ---- The caller's own dates ----------------------------------------------------

TEST(BusinessCalendarRecord, OwnDatesAreHolidaysWithTheirLabels)
{
    const BusinessCalendar calendar = SaoPaulo();
    const struct {
        Date date;
        const char* name;
        int32_t business;
    } cases[] = {
        {{2024, 25, 1}, "Anivers\xE1rio de S\xE3o Paulo", 0},  // a Thursday
        {{2026, 25, 1}, "Anivers\xE1rio de S\xE3o Paulo", 0},  // a Sunday
        {{2024, 9, 7}, "Revolu\xE7\xE3o Constitucionalista", 0},
        {{2023, 20, 11}, "Consci\xEAncia Negra", 0},  // the city's, before the nation's
        {{2024, 20, 11}, kZumbi, 0},                  // the nation's name first
        {{2024, 31, 5}, "Ponte", 0},
        {{2025, 30, 5}, "", 1},  // the bridge was for 2024 only
        {{2024, 30, 5}, "", 1},  // Corpus Christi is no national holiday
        {{2024, 26, 1}, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        EXPECT_EQ(Name(&calendar, c.date), c.name);
        EXPECT_EQ(IsBusinessDay(&calendar, c.date.year, Dm(c.date)), c.business);
    }
    // Wednesday 29 May 2024 plus one: 30 May, then the bridge and the weekend.
    DateRec date = Rec({2024, 29, 5});
    EXPECT_EQ(AddBusinessDays(&calendar, &date, 2), 1);
    ExpectDate(date, {2024, 3, 6});
}

TEST(BusinessCalendarRecord, TwentyNinthOfFebruaryEveryYearFallsInLeapYearsOnly)
{
    BusinessCalendar calendar = Calendar(kNational);
    EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(29, 2), "Bissexto"), 1);
    EXPECT_EQ(IsBusinessDay(&calendar, 2024, MakeDayMonth(29, 2)), 0);
    EXPECT_EQ(IsBusinessDay(&calendar, 2024, MakeDayMonth(28, 2)), 1);
    EXPECT_EQ(IsBusinessDay(&calendar, 2023, MakeDayMonth(28, 2)), 1);
    int32_t count = 0;
    EXPECT_EQ(CountBusinessDays(&calendar, 2019, MakeDayMonth(31, 12), 2023, MakeDayMonth(31, 12),
                                &count),
              1);
    int32_t stepped = 0;
    EXPECT_EQ(SteppedCountBusinessDays(&calendar, 2019, MakeDayMonth(31, 12), 2023,
                                       MakeDayMonth(31, 12), &stepped),
              1);
    EXPECT_EQ(count, stepped);
}

TEST(BusinessCalendarRecord, AdditionsAndTheirErrors)
{
    BusinessCalendar calendar = Calendar(kBanking);
    const std::string longest(BILMEX_HOLIDAY_NAME_SIZE - 1, 'a');
    const std::string tooLong(BILMEX_HOLIDAY_NAME_SIZE, 'a');
    const struct {
        int32_t year;  // 0: yearly
        Date date;
        const char* label;
        int32_t expected;
    } cases[] = {
        {0, {0, 30, 2}, "x", BILMEX_DATE_INVALID},
        {0, {0, 0, 1}, "x", BILMEX_DATE_INVALID},
        {0, {0, 1, 13}, "x", BILMEX_DATE_INVALID},
        {0, {0, 32, 1}, "x", BILMEX_DATE_INVALID},
        {1, {1900, 1, 6}, "x", BILMEX_DATE_OUT_OF_RANGE},
        {1, {2100, 1, 6}, "x", BILMEX_DATE_OUT_OF_RANGE},
        {1, {2023, 29, 2}, "x", BILMEX_DATE_INVALID},
        {0, {0, 9, 7}, tooLong.c_str(), BILMEX_LABEL_TOO_LONG},
        {0, {0, 9, 7}, longest.c_str(), 1},
        {0, {0, 9, 7}, "again", 1},  // there already: not added again
        {1, {2024, 9, 7}, "one date", 1},
        {1, {2024, 9, 7}, "one date", 1},
        {0, {0, 8, 12}, nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Show(c.date));
        const int32_t result = c.year == 0
                                   ? AddYearlyHoliday(&calendar, Dm(c.date), c.label)
                                   : AddHolidayDate(&calendar, c.date.year, Dm(c.date), c.label);
        EXPECT_EQ(result, c.expected);
    }
    EXPECT_EQ(calendar.count, 3);
    EXPECT_EQ(Name(&calendar, {2025, 9, 7}), longest);
    EXPECT_EQ(Name(&calendar, {2024, 9, 7}), longest);  // the yearly entry came first
    EXPECT_EQ(Name(&calendar, {2025, 8, 12}), "");      // no label
    EXPECT_EQ(IsBusinessDay(&calendar, 2025, MakeDayMonth(8, 12)), 0);  // a Monday
}

TEST(BusinessCalendarRecord, FullAfterItsCapacity)
{
    BusinessCalendar calendar = Calendar(kNational);
    for (int i = 0; i < BILMEX_CALENDAR_CAPACITY; ++i)
        ASSERT_EQ(AddHolidayDate(&calendar, 2030,
                                 MakeDayMonth(static_cast<int8_t>(1 + i % 28),
                                              static_cast<int8_t>(2 + i / 28)),
                                 "cheio"),
                  1);
    EXPECT_EQ(calendar.count, BILMEX_CALENDAR_CAPACITY);
    EXPECT_EQ(AddHolidayDate(&calendar, 2030, MakeDayMonth(1, 8), "mais um"), BILMEX_CALENDAR_FULL);
    EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(1, 8), "mais um"), BILMEX_CALENDAR_FULL);
    // An entry that is there already still gives 1.
    EXPECT_EQ(AddHolidayDate(&calendar, 2030, MakeDayMonth(1, 2), "cheio"), 1);
    EXPECT_EQ(calendar.count, BILMEX_CALENDAR_CAPACITY);
    // Every day of February and 1 to 4 March 2030 are holidays; 2 and 3
    // March are a weekend.
    DateRec date = Rec({2030, 1, 2});
    EXPECT_EQ(BusinessDayOnOrAfter(&calendar, &date), 1);
    ExpectDate(date, {2030, 5, 3});
}

TEST(BusinessCalendarRecord, InitRefusesAnUnknownKind)
{
    BusinessCalendar calendar;
    std::memset(&calendar, 0x5A, sizeof calendar);
    EXPECT_EQ(InitBusinessCalendar(&calendar, 4), BILMEX_CALENDAR_INVALID);
    EXPECT_EQ(calendar.kind, kSuite);
    EXPECT_EQ(calendar.count, 0);
    EXPECT_EQ(InitBusinessCalendar(&calendar, -1), BILMEX_CALENDAR_INVALID);
    EXPECT_EQ(InitBusinessCalendar(nullptr, kSuite), BILMEX_CALENDAR_INVALID);
}

TEST(BusinessCalendarRecord, EveryOperationRefusesARecordOutOfBounds)
{
    const BusinessCalendar good = SaoPaulo();
    std::vector<std::pair<std::string, BusinessCalendar>> bad(9, {"", good});
    bad[0].first = "kind 4";
    bad[0].second.kind = 4;
    bad[1].first = "kind -1";
    bad[1].second.kind = -1;
    bad[2].first = "count above the capacity";
    bad[2].second.count = BILMEX_CALENDAR_CAPACITY + 1;
    bad[3].first = "negative count";
    bad[3].second.count = -1;
    bad[4].first = "entry in month 13";
    bad[4].second.entries[1].month = 13;
    bad[5].first = "label without its terminator";
    std::memset(bad[5].second.entries[2].label, 'a', BILMEX_HOLIDAY_NAME_SIZE);
    bad[6].first = "the suite's calendar with a place";
    bad[6].second.kind = kSuite | 26 << 8;
    bad[7].first = "the market's calendar with a place";
    bad[7].second.kind = kMarket | 1 << 8;
    bad[8].first = "a place past the capitals";
    bad[8].second.kind = kNational | 55 << 8;
    for (auto& [what, calendar] : bad) {
        SCOPED_TRACE(what);
        EXPECT_EQ(IsBusinessDay(&calendar, 2024, MakeDayMonth(2, 1)), BILMEX_CALENDAR_INVALID);
        DateRec date = Rec({2024, 2, 1});
        EXPECT_EQ(BusinessDayOnOrAfter(&calendar, &date), BILMEX_CALENDAR_INVALID);
        EXPECT_EQ(BusinessDayOnOrBefore(&calendar, &date), BILMEX_CALENDAR_INVALID);
        EXPECT_EQ(AddBusinessDays(&calendar, &date, 1), BILMEX_CALENDAR_INVALID);
        ExpectDate(date, {2024, 2, 1});
        int32_t count = 0;
        EXPECT_EQ(CountBusinessDays(&calendar, 2024, MakeDayMonth(2, 1), 2024, MakeDayMonth(3, 1),
                                    &count),
                  BILMEX_CALENDAR_INVALID);
        EXPECT_EQ(NthBusinessDay(&calendar, 2024, 1, 1, &date), BILMEX_CALENDAR_INVALID);
        EXPECT_EQ(Name(&calendar, {2024, 25, 12}), "");
        EXPECT_EQ(AddYearlyHoliday(&calendar, MakeDayMonth(1, 8), "x"), BILMEX_CALENDAR_INVALID);
        EXPECT_EQ(AddHolidayDate(&calendar, 2024, MakeDayMonth(1, 8), "x"),
                  BILMEX_CALENDAR_INVALID);
    }
}

TEST(BusinessDays, NamesAreWrittenInFullInABufferOfTheirSize)
{
    // The longest name and its terminator fill 45 of the 48 characters.
    char buffer[BILMEX_HOLIDAY_NAME_SIZE];
    std::memset(buffer, 'x', sizeof buffer);
    const BusinessCalendar national = Calendar(kNational);
    EXPECT_EQ(HolidayName(&national, 2024, MakeDayMonth(20, 11), buffer), buffer);
    EXPECT_STREQ(buffer, kZumbi);
    EXPECT_EQ(std::strlen(kZumbi), 44u);
    EXPECT_EQ(HolidayName(&national, 2024, MakeDayMonth(21, 11), buffer), buffer);
    EXPECT_STREQ(buffer, "");
    // 21 April 2000 is Tiradentes and Good Friday.
    EXPECT_EQ(Name(&national, {2000, 21, 4}), "Tiradentes");
    EXPECT_EQ(Name(nullptr, {2024, 13, 2}), "Carnaval");
    EXPECT_EQ(Name(nullptr, {2024, 12, 2}), "");
}

// ---- The fast forms against the plain loops ----------------------------------

// The four sets, a city's own dates, a state whose holidays move to the
// Friday, and a capital over the banks' calendar.
std::vector<std::pair<std::string, BusinessCalendar>> AllCalendars()
{
    return {{"suite", Calendar(kSuite)},
            {"national", Calendar(kNational)},
            {"banking", Calendar(kBanking)},
            {"market", Calendar(kMarket)},
            {"national with Sao Paulo's dates", SaoPaulo()},
            {"Acre", StateCalendar(kNational, "AC")},
            {"Rio de Janeiro, banking", CityCalendar(kBanking, 3304557)}};
}

TEST(BusinessDaysAgainstTheLoop, EachDaysCountFromTheDayBeforeIsWhetherItIsABusinessDay)
{
    for (const auto& [what, calendar] : AllCalendars()) {
        SCOPED_TRACE(what);
        DateRec previous{1901, 1, 1};
        int32_t running = 0;
        for (DateRec d{1901, 2, 1}; d.year <= 2099; NextDay(&d)) {
            const int32_t business = IsBusinessDay(&calendar, d.year, DayMonthOf(d));
            ASSERT_TRUE(business == 0 || business == 1) << Show(d);
            int32_t count = -1;
            ASSERT_EQ(CountBusinessDays(&calendar, previous.year, DayMonthOf(previous), d.year,
                                        DayMonthOf(d), &count),
                      1);
            ASSERT_EQ(count, business) << Show(d);
            running += business;
            if (d.day == 1 || d.day == 31) {
                ASSERT_EQ(CountBusinessDays(&calendar, 1901, MakeDayMonth(1, 1), d.year,
                                            DayMonthOf(d), &count),
                          1);
                ASSERT_EQ(count, running) << "from 1/1/1901 to " << Show(d);
            }
            previous = d;
        }
    }
}

using DayTest = int32_t (*)(const BusinessCalendar*, int32_t, DayMonth);
using NthDay = int32_t (*)(const BusinessCalendar*, int32_t, int32_t, int32_t, DateRec*);

// Every n-th day of every month of the years against the month's days that
// `test` accepts.
void ExpectNthDaysOfEveryMonth(const BusinessCalendar& calendar, DayTest test, NthDay nth,
                               int32_t firstYear, int32_t lastYear)
{
    for (int32_t year = firstYear; year <= lastYear; ++year) {
        for (int month = 1; month <= 12; ++month) {
            std::vector<DateRec> days;
            for (DateRec d{year, 1, static_cast<int8_t>(month)}; d.month == month; NextDay(&d))
                if (test(&calendar, d.year, DayMonthOf(d)) == 1) days.push_back(d);
            for (int32_t n = 0; n <= static_cast<int32_t>(days.size()) + 1; ++n) {
                DateRec date{};
                const int32_t found = nth(&calendar, year, month, n, &date);
                const bool exists = n >= 1 && n <= static_cast<int32_t>(days.size());
                ASSERT_EQ(found, exists ? 1 : 0) << month << "/" << year << " n=" << n;
                if (exists) {
                    ASSERT_EQ(Show(date), Show(days[static_cast<std::size_t>(n - 1)]));
                }
            }
        }
    }
}

TEST(BusinessDaysAgainstTheLoop, NthBusinessDayAndNthWageDayOfEveryMonth)
{
    // The four sets over every year; the places and the caller's dates over
    // 1980 to 2040, every weekday of 1 January and the rows' first years.
    const auto calendars = AllCalendars();
    for (std::size_t i = 0; i < calendars.size(); ++i) {
        SCOPED_TRACE(calendars[i].first);
        const bool set = i < 4;
        ExpectNthDaysOfEveryMonth(calendars[i].second, IsBusinessDay, NthBusinessDay,
                                  set ? 1901 : 1980, set ? 2099 : 2040);
    }
    // The wage day looks up each Saturday's holidays too.
    for (const std::size_t i : {1u, 4u, 6u}) {
        SCOPED_TRACE(calendars[i].first);
        ExpectNthDaysOfEveryMonth(calendars[i].second, IsWageDay, NthWageDay, i == 1 ? 1901 : 1980,
                                  i == 1 ? 2099 : 2040);
    }
}

// A wage day is a business day, or a Saturday without a holiday's name (the
// calendars here label every date of their own).
TEST(BusinessDaysAgainstTheLoop, WageDaysAreBusinessDaysAndSaturdaysWithoutAHoliday)
{
    for (const auto& [what, calendar] : AllCalendars()) {
        SCOPED_TRACE(what);
        for (DateRec d{1901, 1, 1}; d.year <= 2099; NextDay(&d)) {
            const int32_t weekDay = WeekDay(d.year, DayMonthOf(d));
            const int32_t expected = weekDay == 7
                                         ? Name(&calendar, {d.year, d.day, d.month}).empty()
                                         : IsBusinessDay(&calendar, d.year, DayMonthOf(d));
            ASSERT_EQ(IsWageDay(&calendar, d.year, DayMonthOf(d)), expected) << Show(d);
        }
    }
}

DateRec RandomDate(std::mt19937& random, int32_t firstYear, int32_t lastYear)
{
    std::uniform_int_distribution<int32_t> year(firstYear, lastYear), month(1, 12), day(1, 31);
    DateRec d{year(random), 1, static_cast<int8_t>(month(random))};
    d.day = static_cast<int8_t>(std::min(day(random), DaysInMonth(d.year, DayMonthOf(d))));
    return d;
}

int32_t RandomDistance(std::mt19937& random)
{
    // Mostly short moves, some over decades, a few past the range's ends.
    std::uniform_int_distribution<int> shape(0, 19);
    const int s = shape(random);
    const int32_t limit = s < 14 ? 40 : s < 19 ? 12000 : 60000;
    return std::uniform_int_distribution<int32_t>(-limit, limit)(random);
}

TEST(BusinessDaysAgainstTheLoop, RandomMovesCountsAndRolls)
{
    std::mt19937 random(20241120);
    for (const auto& [what, calendar] : AllCalendars()) {
        SCOPED_TRACE(what);
        for (int i = 0; i < 80; ++i) {
            const DateRec from = RandomDate(random, 1901, 2099);
            const int32_t n = RandomDistance(random);
            SCOPED_TRACE(Show(from) + " n=" + std::to_string(n));
            DateRec fast = from, plain = from;
            ASSERT_EQ(AddBusinessDays(&calendar, &fast, n),
                      SteppedAddBusinessDays(&calendar, &plain, n));
            ASSERT_EQ(Show(fast), Show(plain));

            const DateRec to = RandomDate(random, i % 2 == 0 ? from.year : 1901,
                                          i % 2 == 0 ? std::min(from.year + 1, 2099) : 2099);
            int32_t fastCount = 0, plainCount = 0;
            ASSERT_EQ(CountBusinessDays(&calendar, from.year, DayMonthOf(from), to.year,
                                        DayMonthOf(to), &fastCount),
                      1);
            ASSERT_EQ(SteppedCountBusinessDays(&calendar, from.year, DayMonthOf(from), to.year,
                                               DayMonthOf(to), &plainCount),
                      1);
            ASSERT_EQ(fastCount, plainCount) << "to " << Show(to);

            DateRec after = from, plainAfter = from, before = from, plainBefore = from;
            ASSERT_EQ(BusinessDayOnOrAfter(&calendar, &after),
                      SteppedBusinessDayOnOrAfter(&calendar, &plainAfter));
            ASSERT_EQ(Show(after), Show(plainAfter));
            ASSERT_EQ(BusinessDayOnOrBefore(&calendar, &before),
                      SteppedBusinessDayOnOrBefore(&calendar, &plainBefore));
            ASSERT_EQ(Show(before), Show(plainBefore));
        }
    }
}

TEST(BusinessDaysAgainstTheLoop, CountAndMoveAreInverseFromABusinessDay)
{
    std::mt19937 random(15);
    for (const auto& [what, calendar] : AllCalendars()) {
        SCOPED_TRACE(what);
        for (int i = 0; i < 500; ++i) {
            DateRec a = RandomDate(random, 1901, 2099), b = RandomDate(random, 1901, 2099);
            if (BusinessDayOnOrAfter(&calendar, &a) != 1 ||
                BusinessDayOnOrBefore(&calendar, &b) != 1)
                continue;
            int32_t count = 0;
            ASSERT_EQ(
                CountBusinessDays(&calendar, a.year, DayMonthOf(a), b.year, DayMonthOf(b), &count),
                1);
            DateRec moved = a;
            ASSERT_EQ(AddBusinessDays(&calendar, &moved, count), 1);
            ASSERT_EQ(Show(moved), Show(b)) << "from " << Show(a) << " by " << count;
        }
    }
}

}  // namespace
