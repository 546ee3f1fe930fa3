// Brazil's national holidays as the suite counts them: eight fixed dates,
// and Carnival Tuesday, Good Friday and Corpus Christi from Easter Sunday,
// all over the library's calendar (every fourth year a leap year).
#include <cstdint>
#include <initializer_list>

#include "common/bilmex.h"
#include "common/calendar/detail/civil_days.h"
#include "common/calendar/detail/holidays.h"

namespace {

using bilmex::detail::DaysBeforeMonth;

constexpr bool IsFixedHoliday(int month, int day)
{
    switch (month) {
        case 1:
            return day == 1;
        case 4:
            return day == 21;
        case 5:
            return day == 1;
        case 9:
            return day == 7;
        case 10:
            return day == 12;
        case 11:
            return day == 2 || day == 15;
        case 12:
            return day == 25;
        default:
            return false;
    }
}

// The movable holidays by single-day steps from Easter Sunday. Used when the
// computed Easter is not a real date of its month, which happens only in
// years far outside the civil range; the steps then decide what it means.
bool IsMovableBySteps(std::int32_t year, DayMonth dayMonth, DateRec easter)
{
    DateRec goodFriday = easter;
    for (int i = 0; i < 2; ++i) PreviousDay(&goodFriday);
    DateRec carnival = goodFriday;
    for (int i = 0; i < 45; ++i) PreviousDay(&carnival);
    DateRec corpusChristi = goodFriday;
    for (int i = 0; i < 62; ++i) NextDay(&corpusChristi);
    for (const DateRec& holiday : {carnival, goodFriday, corpusChristi})
        if (CompareDates(year, dayMonth, holiday.year, DayMonthOf(holiday)) == 0) return true;
    return false;
}

}  // namespace

extern "C" int32_t IsHoliday(int32_t year, DayMonth dayMonth)
{
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    if (IsFixedHoliday(month, day)) return 1;

    // Carnival falls in February or March, Good Friday in March or April and
    // Corpus Christi in May or June; on a Tuesday, Friday and Thursday.
    if (month < 2 || month > 6) return 0;
    const int32_t weekDay = WeekDay(year, dayMonth);
    if (weekDay != 3 && weekDay != 5 && weekDay != 6) return 0;

    const DateRec easter = bilmex::detail::EasterSunday(year);
    if (easter.day < 1 || easter.day > DaysInMonth(year, DayMonthOf(easter)))
        return IsMovableBySteps(year, dayMonth, easter) ? 1 : 0;

    // A real Easter date: the three holidays lie in its own year, 47 and 2
    // days before it and 60 after, so the steps are plain day counts.
    if (day < 1 || day > DaysInMonth(year, dayMonth)) return 0;
    const int easterDay = DaysBeforeMonth(year, easter.month) + easter.day;
    const int dateDay = DaysBeforeMonth(year, month) + day;
    const int distance = dateDay - easterDay;
    return distance == -47 || distance == -2 || distance == 60 ? 1 : 0;
}
