// The business-day operations as the Windows builds compile them: the
// calendar record's layout in 32- and 64-bit programs, the compiled holiday
// tables over every day of 1901 to 2099, the moves and counts, the refusals,
// and the holiday names read as Windows-1252 by the system's own code page
// conversion. BILMEX_SMOKE_TEST: the same under --smoke.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/bilmex.h"

namespace {

int failures = 0;

void Fail(int line, const std::string& what)
{
    std::printf("business_days_test.cpp:%d: %s\n", line, what.c_str());
    ++failures;
}

void CheckNumber(int line, const std::string& what, long long expected, long long actual)
{
    if (expected != actual)
        Fail(line,
             what + ": expected " + std::to_string(expected) + ", got " + std::to_string(actual));
}

std::string Show(const DateRec& d)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, static_cast<int>(d.year));
    return text;
}

void CheckDate(int line, const std::string& what, const char* expected, const DateRec& actual)
{
    if (Show(actual) != expected)
        Fail(line, what + ": expected " + expected + ", got " + Show(actual));
}

BusinessCalendar Calendar(int32_t kind)
{
    BusinessCalendar calendar;
    std::memset(&calendar, 0x5A, sizeof calendar);
    CheckNumber(__LINE__, "InitBusinessCalendar", 1, InitBusinessCalendar(&calendar, kind));
    return calendar;
}

void CheckLayout()
{
    CheckNumber(__LINE__, "sizeof HolidayEntry", 56, sizeof(HolidayEntry));
    CheckNumber(__LINE__, "label offset", 6, offsetof(HolidayEntry, label));
    CheckNumber(__LINE__, "sizeof BusinessCalendar", 8 + 32 * 56, sizeof(BusinessCalendar));
    CheckNumber(__LINE__, "entries offset", 8, offsetof(BusinessCalendar, entries));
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
    if (wrong != 0)
        Fail(__LINE__, "the suite's calendar differs from IsHoliday on " + std::to_string(wrong) +
                           " days, the first " + first);
}

void CheckOperations()
{
    const BusinessCalendar national = Calendar(BILMEX_CALENDAR_NATIONAL);
    const BusinessCalendar banking = Calendar(BILMEX_CALENDAR_BANKING);
    const struct {
        const BusinessCalendar* calendar;
        DateRec from;
        int32_t n;
        const char* expected;
    } moves[] = {
        {&banking, {2025, 1, 3}, 0, "05/03/2025"},  // Saturday, then Carnival
        {&national, {2025, 1, 3}, 0, "03/03/2025"},
        {&banking, {2024, 20, 12}, 6, "02/01/2025"},  // 31 December is the banks'
        {&national, {2000, 1, 1}, 10000, "20/05/2039"},
        {&national, {2039, 20, 5}, -10000, "31/12/1999"},
        {&national, {2024, 19, 11}, 1, "21/11/2024"},  // 20 November, from 2024 on
        {&national, {2023, 17, 11}, 1, "20/11/2023"},
    };
    for (const auto& m : moves) {
        DateRec date = m.from;
        CheckNumber(__LINE__, "AddBusinessDays " + Show(m.from), 1,
                    AddBusinessDays(m.calendar, &date, m.n));
        CheckDate(__LINE__, "AddBusinessDays " + Show(m.from) + " " + std::to_string(m.n),
                  m.expected, date);
    }
    int32_t count = 0;
    CheckNumber(
        __LINE__, "CountBusinessDays", 1,
        CountBusinessDays(&national, 1901, MakeDayMonth(1, 1), 2099, MakeDayMonth(31, 12), &count));
    CheckNumber(__LINE__, "national business days of 1901 to 2099", 50533, count);
    CheckNumber(__LINE__, "CountBusinessDays", 1,
                CountBusinessDays(&banking, 2024, MakeDayMonth(31, 12), 2023, MakeDayMonth(31, 12),
                                  &count));
    CheckNumber(__LINE__, "banking business days of 2024, backwards", -252, count);

    DateRec fifth{};
    CheckNumber(__LINE__, "NthBusinessDay", 1, NthBusinessDay(&national, 2025, 5, 5, &fifth));
    CheckDate(__LINE__, "fifth business day of May 2025", "08/05/2025", fifth);
    CheckNumber(__LINE__, "NthBusinessDay beyond the month", 0,
                NthBusinessDay(&banking, 2025, 3, 20, &fifth));

    DateRec refused{2100, 1, 1};
    CheckNumber(__LINE__, "2100", BILMEX_DATE_OUT_OF_RANGE,
                BusinessDayOnOrAfter(&banking, &refused));
    refused = DateRec{2099, 30, 12};
    CheckNumber(__LINE__, "past 2099", BILMEX_DATE_OUT_OF_RANGE,
                AddBusinessDays(&banking, &refused, 1));
    CheckDate(__LINE__, "a refused move keeps the date", "30/12/2099", refused);
    CheckNumber(__LINE__, "1900", BILMEX_DATE_OUT_OF_RANGE,
                IsBusinessDay(&banking, 1900, MakeDayMonth(2, 1)));
    CheckNumber(__LINE__, "31 April", BILMEX_DATE_INVALID,
                IsBusinessDay(&banking, 2024, MakeDayMonth(31, 4)));

    BusinessCalendar city = Calendar(BILMEX_CALENDAR_NATIONAL);
    for (int i = 0; i < BILMEX_CALENDAR_CAPACITY; ++i)
        AddHolidayDate(
            &city, 2030,
            MakeDayMonth(static_cast<int8_t>(1 + i % 16), static_cast<int8_t>(1 + i / 16)),
            "cheio");
    CheckNumber(__LINE__, "a full calendar", BILMEX_CALENDAR_FULL,
                AddYearlyHoliday(&city, MakeDayMonth(25, 1), "mais um"));
}

// The names as the system's Windows-1252 conversion reads them.
void CheckNames()
{
    const BusinessCalendar banking = Calendar(BILMEX_CALENDAR_BANKING);
    const struct {
        int32_t year;
        int day, month;
        const wchar_t* expected;
    } cases[] = {
        {2025, 1, 1, L"Confraterniza\u00E7\u00E3o Universal"},
        {2025, 3, 3, L"Carnaval"},
        {2025, 18, 4, L"Sexta-feira Santa"},
        {2025, 7, 9, L"Independ\u00EAncia do Brasil"},
        {2025, 15, 11, L"Proclama\u00E7\u00E3o da Rep\u00FAblica"},
        {2025, 20, 11, L"Dia Nacional de Zumbi e da Consci\u00EAncia Negra"},
        {2025, 31, 12, L"\u00DAltimo dia do ano"},
        {2025, 2, 1, L""},
    };
    for (const auto& c : cases) {
        char name[BILMEX_HOLIDAY_NAME_SIZE];
        std::memset(name, 'x', sizeof name);
        HolidayName(&banking, c.year,
                    MakeDayMonth(static_cast<int8_t>(c.day), static_cast<int8_t>(c.month)), name);
        wchar_t wide[BILMEX_HOLIDAY_NAME_SIZE] = L"";
        if (name[0] != '\0' && MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, name, -1, wide,
                                                   BILMEX_HOLIDAY_NAME_SIZE) == 0)
            Fail(__LINE__, std::string("not Windows-1252: ") + name);
        if (std::wcscmp(wide, c.expected) != 0)
            Fail(__LINE__, "the name of " + std::to_string(c.day) + "/" + std::to_string(c.month) +
                               ": " + name);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    CheckLayout();
    CheckEveryDayOfTheSuite();
    CheckOperations();
    CheckNames();
    if (failures != 0) {
        std::printf("%d failure(s)\n", failures);
        return 1;
    }
    std::printf("all business-day checks passed%s (%d-bit)\n", smoke ? " (smoke)" : "",
                static_cast<int>(sizeof(void*) * 8));
    return 0;
}
