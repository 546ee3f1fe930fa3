// The business-day and wage-day operations in their plain form: one day at a
// time with NextDay and PreviousDay, asking IsBusinessDay (or IsWageDay) of
// each day, as a program writes the loop by hand. They are the reference
// that the native tests, the fuzz target and the benchmarks hold the fast
// forms against: the same contracts and results as the library's operations
// of the same names without "Stepped".
#pragma once

#include <cstdint>

#include "common/bilmex.h"

namespace business_days_reference {

namespace detail {

inline bool IsBefore(const DateRec& a, const DateRec& b)
{
    return CompareDates(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) < 0;
}

// Steps `count` business days with `step`; the error of the first refused day.
inline std::int32_t StepBusinessDays(const BusinessCalendar* calendar, DateRec& date,
                                     std::int64_t count, void (*step)(DateRec*))
{
    for (std::int64_t found = 0; found < count;) {
        step(&date);
        const std::int32_t business = IsBusinessDay(calendar, date.year, DayMonthOf(date));
        if (business < 0) return business;
        found += business;
    }
    return 1;
}

// The date itself when it is a business day, else the first one a day's
// step at a time in the step's direction.
inline std::int32_t SteppedRoll(const BusinessCalendar* calendar, DateRec* date,
                                void (*step)(DateRec*))
{
    const std::int32_t business = IsBusinessDay(calendar, date->year, DayMonthOf(*date));
    if (business != 0) return business;
    DateRec day = *date;
    const std::int32_t status = StepBusinessDays(calendar, day, 1, step);
    if (status == 1) *date = day;
    return status;
}

using DayTest = int32_t (*)(const BusinessCalendar*, int32_t, DayMonth);

// The n-th day of the month that `test` accepts, walking the month.
inline std::int32_t SteppedNth(DayTest test, const BusinessCalendar* calendar, std::int32_t year,
                               std::int32_t month, std::int32_t n, DateRec* date)
{
    const auto monthField = static_cast<std::int8_t>(month);
    if (month < 1 || month > 12) {
        const std::int32_t status = test(calendar, year, MakeDayMonth(1, 1));
        return status < 0 ? status : BILMEX_DATE_INVALID;
    }
    DateRec day{year, 1, monthField};
    if (const std::int32_t status = test(calendar, year, DayMonthOf(day)); status < 0)
        return status;
    for (std::int32_t found = 0; day.month == monthField && day.year == year; NextDay(&day)) {
        found += test(calendar, day.year, DayMonthOf(day));
        if (found == n && n >= 1) {
            *date = day;
            return 1;
        }
    }
    return 0;
}

}  // namespace detail

inline std::int32_t SteppedBusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date)
{
    return detail::SteppedRoll(calendar, date, NextDay);
}

inline std::int32_t SteppedBusinessDayOnOrBefore(const BusinessCalendar* calendar, DateRec* date)
{
    return detail::SteppedRoll(calendar, date, PreviousDay);
}

inline std::int32_t SteppedAddBusinessDays(const BusinessCalendar* calendar, DateRec* date,
                                           std::int32_t n)
{
    if (n == 0) return SteppedBusinessDayOnOrAfter(calendar, date);
    const std::int32_t business = IsBusinessDay(calendar, date->year, DayMonthOf(*date));
    if (business < 0) return business;
    DateRec day = *date;
    const std::int64_t count = n;
    const std::int32_t status = count > 0
                                    ? detail::StepBusinessDays(calendar, day, count, NextDay)
                                    : detail::StepBusinessDays(calendar, day, -count, PreviousDay);
    if (status == 1) *date = day;
    return status;
}

inline std::int32_t SteppedCountBusinessDays(const BusinessCalendar* calendar, std::int32_t yearA,
                                             DayMonth a, std::int32_t yearB, DayMonth b,
                                             std::int32_t* count)
{
    if (const std::int32_t status = IsBusinessDay(calendar, yearA, a); status < 0) return status;
    if (const std::int32_t status = IsBusinessDay(calendar, yearB, b); status < 0) return status;
    const DateRec dateA{yearA, DayOf(a), MonthOf(a)}, dateB{yearB, DayOf(b), MonthOf(b)};
    const bool inOrder = !detail::IsBefore(dateB, dateA);
    DateRec day = inOrder ? dateA : dateB;
    const DateRec last = inOrder ? dateB : dateA;
    std::int32_t days = 0;
    while (detail::IsBefore(day, last)) {
        NextDay(&day);
        days += IsBusinessDay(calendar, day.year, DayMonthOf(day));
    }
    *count = inOrder ? days : -days;
    return 1;
}

inline std::int32_t SteppedNthBusinessDay(const BusinessCalendar* calendar, std::int32_t year,
                                          std::int32_t month, std::int32_t n, DateRec* date)
{
    return detail::SteppedNth(IsBusinessDay, calendar, year, month, n, date);
}

inline std::int32_t SteppedNthWageDay(const BusinessCalendar* calendar, std::int32_t year,
                                      std::int32_t month, std::int32_t n, DateRec* date)
{
    return detail::SteppedNth(IsWageDay, calendar, year, month, n, date);
}

}  // namespace business_days_reference
