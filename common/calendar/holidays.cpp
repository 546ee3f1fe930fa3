// Brazil's national holidays as the suite counts them: eight fixed dates,
// and Carnival Tuesday, Good Friday and Corpus Christi from Easter Sunday,
// all over the library's calendar (every fourth year a leap year).
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "common/bilmex.h"
#include "common/calendar/detail/civil_days.h"
#include "common/calendar/detail/holidays.h"
#include "common/calendar/detail/national_holidays.h"

namespace {

using bilmex::detail::DaysBeforeMonth;
using bilmex::detail::kCarnivalTuesday;
using bilmex::detail::kCorpusChristi;
using bilmex::detail::kGoodFriday;

// The suite's fixed dates, from its rows: a bit per day of each month.
constexpr auto kFixedDays = [] {
    std::array<std::uint32_t, 13> months{};
    for (const bilmex::detail::HolidayRule& row : bilmex::detail::kNationalRules)
        if ((row.calendars & bilmex::detail::kSuiteRow) != 0 &&
            row.rule == bilmex::detail::DayRule::kFixed)
            months[static_cast<std::size_t>(row.month)] |= std::uint32_t{1} << row.day;
    return months;
}();

// 1 January, 21 April, 1 May, 7 September, 12 October, 2 and 15 November, 25 December.
static_assert(kFixedDays[1] == 1u << 1 && kFixedDays[4] == 1u << 21 && kFixedDays[5] == 1u << 1 &&
              kFixedDays[9] == 1u << 7 && kFixedDays[10] == 1u << 12 &&
              kFixedDays[11] == (1u << 2 | 1u << 15) && kFixedDays[12] == 1u << 25);

constexpr bool IsFixedHoliday(int month, int day)
{
    return month >= 1 && month <= 12 && day >= 0 && day <= 31 &&
           (kFixedDays[static_cast<std::size_t>(month)] >> day & 1u) != 0;
}

// The movable holidays by single-day steps from Easter Sunday. Used when the
// computed Easter is not a real date of its month, which happens only in
// years far outside the civil range; the steps then decide what it means.
bool IsMovableBySteps(std::int32_t year, DayMonth dayMonth, DateRec easter)
{
    DateRec goodFriday = easter;
    for (int i = 0; i < -kGoodFriday; ++i) PreviousDay(&goodFriday);
    DateRec carnival = goodFriday;
    for (int i = 0; i < kGoodFriday - kCarnivalTuesday; ++i) PreviousDay(&carnival);
    DateRec corpusChristi = goodFriday;
    for (int i = 0; i < kCorpusChristi - kGoodFriday; ++i) NextDay(&corpusChristi);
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
    return distance == kCarnivalTuesday || distance == kGoodFriday || distance == kCorpusChristi
               ? 1
               : 0;
}
