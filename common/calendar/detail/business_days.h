// The business-day operations in their plain form: one day at a time with
// NextDay and PreviousDay, asking IsBusinessDay of each day, as a program
// writes the loop by hand. They are the reference that the tests, the fuzz
// target and the benchmark hold the fast forms against; same contracts and
// results as the public operations of the same names without "Stepped".
#pragma once

#include <cstdint>

#include "common/bilmex.h"

namespace bilmex::detail {

constexpr std::int32_t kFirstBusinessYear = 1901;
constexpr std::int32_t kLastBusinessYear = 2099;

std::int32_t SteppedBusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date);
std::int32_t SteppedBusinessDayOnOrBefore(const BusinessCalendar* calendar, DateRec* date);
std::int32_t SteppedAddBusinessDays(const BusinessCalendar* calendar, DateRec* date,
                                    std::int32_t n);
std::int32_t SteppedCountBusinessDays(const BusinessCalendar* calendar, std::int32_t yearA,
                                      DayMonth a, std::int32_t yearB, DayMonth b,
                                      std::int32_t* count);
std::int32_t SteppedNthBusinessDay(const BusinessCalendar* calendar, std::int32_t year,
                                   std::int32_t month, std::int32_t n, DateRec* date);

}  // namespace bilmex::detail
