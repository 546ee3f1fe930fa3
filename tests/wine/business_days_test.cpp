// The business-day operations as the Windows builds compile them: the
// calendar record's layout in 32- and 64-bit programs, the compiled holiday
// tables over every day of 1901 to 2099, one case of each route (a short
// move, a move across years, a roll, a count, the n-th business and wage
// day, a state's and a capital's calendar, the market's, the refusals), and
// the holiday names read as Windows-1252 by the system's own code page
// conversion. BILMEX_SMOKE_TEST: the same under --smoke.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "common/bilmex.h"
#include "tests/wine/check.h"

namespace {

std::string Show(const DateRec& d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, static_cast<int>(d.year));
    return text;
}

// Dates are compared as their text, shown as such on a failure.
void CheckDate(check::Where where, const DateRec& actual, const char* expected)
{
    if (Show(actual) != expected)
        check::Fail(where, "the date is " + Show(actual) + ", expected " + expected);
}

BusinessCalendar Calendar(int32_t kind)
{
    BusinessCalendar calendar;
    std::memset(&calendar, 0x5A, sizeof calendar);
    CHECK_EQ(InitBusinessCalendar(&calendar, kind), 1);
    return calendar;
}

void CheckEveryDayOfTheSuite()
{
    int wrong = 0;
    std::string first;
    for (DateRec d{1901, 1, 1}; d.year <= 2099; NextDay(&d)) {
        const int32_t weekDay = WeekDay(d.year, DayMonthOf(d));
        const int32_t expected = weekDay != 1 && weekDay != 7 && !IsHoliday(d.year, DayMonthOf(d));
        if (IsBusinessDay(nullptr, d.year, DayMonthOf(d)) != expected && wrong++ == 0)
            first = Show(d);
    }
    check::Trace trace("the first wrong day " + first);
    CHECK_EQ(wrong, 0);
}

void CheckRoutes()
{
    const BusinessCalendar national = Calendar(BILMEX_CALENDAR_NATIONAL);
    const BusinessCalendar banking = Calendar(BILMEX_CALENDAR_BANKING);
    const BusinessCalendar market = Calendar(BILMEX_CALENDAR_MARKET);
    BusinessCalendar saoPaulo, rio;
    CHECK_EQ(InitStateCalendar(&saoPaulo, BILMEX_CALENDAR_NATIONAL, "SP"), 1);
    CHECK_EQ(InitCityCalendar(&rio, BILMEX_CALENDAR_BANKING, 3304557), 1);
    const struct {
        const char* route;
        const BusinessCalendar* calendar;
        DateRec from;
        int32_t n;
        const char* expected;
    } moves[] = {
        {"a short move", &banking, {2024, 20, 12}, 6, "02/01/2025"},  // 31/12, the banks'
        {"a move across years", &national, {2000, 1, 1}, 10000, "20/05/2039"},
        {"back across years", &national, {2039, 20, 5}, -10000, "31/12/1999"},
        {"a roll", &banking, {2025, 1, 3}, 0, "05/03/2025"},  // Saturday, then Carnival
        {"the market's Carnival", &market, {2025, 28, 2}, 1, "05/03/2025"},
        {"a state's holiday", &saoPaulo, {2025, 8, 7}, 1, "10/07/2025"},
        {"a capital's, over the banks'", &rio, {2025, 17, 1}, 1, "21/01/2025"},
    };
    for (const auto& m : moves) {
        check::Trace trace(std::string(m.route) + " from " + Show(m.from));
        DateRec date = m.from;
        CHECK_EQ(AddBusinessDays(m.calendar, &date, m.n), 1);
        CheckDate(HERE, date, m.expected);
    }
    int32_t count = 0;
    CHECK_EQ(
        CountBusinessDays(&banking, 2024, MakeDayMonth(31, 12), 2023, MakeDayMonth(31, 12), &count),
        1);
    CHECK_EQ(count, -252);

    DateRec day{};
    CHECK_EQ(NthBusinessDay(&national, 2025, 5, 5, &day), 1);
    CheckDate(HERE, day, "08/05/2025");
    CHECK_EQ(NthWageDay(&national, 2025, 7, 5, &day), 1);
    CheckDate(HERE, day, "05/07/2025");                             // a Saturday
    CHECK_EQ(IsWageDay(&national, 2025, MakeDayMonth(15, 11)), 0);  // a Saturday holiday

    DateRec refused{2099, 30, 12};
    CHECK_EQ(AddBusinessDays(&banking, &refused, 1), BILMEX_DATE_OUT_OF_RANGE);
    CheckDate(HERE, refused, "30/12/2099");
    CHECK_EQ(IsBusinessDay(&banking, 2024, MakeDayMonth(31, 4)), BILMEX_DATE_INVALID);
    BusinessCalendar unknown;
    CHECK_EQ(InitStateCalendar(&unknown, BILMEX_CALENDAR_NATIONAL, "XX"), BILMEX_PLACE_UNKNOWN);
}

// The names as the system's Windows-1252 conversion reads them.
void CheckNames()
{
    const BusinessCalendar banking = Calendar(BILMEX_CALENDAR_BANKING);
    BusinessCalendar saoPaulo;
    CHECK_EQ(InitCityCalendar(&saoPaulo, BILMEX_CALENDAR_NATIONAL, 3550308), 1);
    const struct {
        const BusinessCalendar* calendar;
        int32_t year;
        int day, month;
        const wchar_t* expected;
    } cases[] = {
        {&banking, 2025, 1, 1, L"Confraterniza\u00E7\u00E3o Universal"},
        {&banking, 2025, 3, 3, L"Carnaval"},
        {&banking, 2025, 18, 4, L"Sexta-feira Santa"},
        {&banking, 2025, 7, 9, L"Independ\u00EAncia do Brasil"},
        {&banking, 2025, 15, 11, L"Proclama\u00E7\u00E3o da Rep\u00FAblica"},
        {&banking, 2025, 20, 11, L"Dia Nacional de Zumbi e da Consci\u00EAncia Negra"},
        {&banking, 2025, 31, 12, L"\u00DAltimo dia do ano"},
        {&banking, 2025, 2, 1, L""},
        {&saoPaulo, 2025, 9, 7, L"Revolu\u00E7\u00E3o Constitucionalista"},
        {&saoPaulo, 2025, 25, 1, L"Anivers\u00E1rio de S\u00E3o Paulo"},
    };
    for (const auto& c : cases) {
        check::Trace trace(std::to_string(c.day) + "/" + std::to_string(c.month));
        char name[BILMEX_HOLIDAY_NAME_SIZE];
        std::memset(name, 'x', sizeof name);
        HolidayName(c.calendar, c.year,
                    MakeDayMonth(static_cast<int8_t>(c.day), static_cast<int8_t>(c.month)), name);
        wchar_t wide[BILMEX_HOLIDAY_NAME_SIZE] = L"";
        if (name[0] != '\0')
            CHECK(MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, name, -1, wide,
                                      BILMEX_HOLIDAY_NAME_SIZE) != 0);
        CHECK(std::wcscmp(wide, c.expected) == 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    CheckEveryDayOfTheSuite();
    CheckRoutes();
    CheckNames();
    std::printf("business days (%d-bit%s): ", static_cast<int>(sizeof(void*) * 8),
                smoke ? ", smoke" : "");
    return check::Summary();
}
