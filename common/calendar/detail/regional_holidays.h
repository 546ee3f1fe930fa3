// The states' and capitals' holidays (regional_holidays.cpp) as the
// business-day calendars read them: each place's rows, and, made when the
// library is compiled, each place's holidays of each year (a capital's with
// its state's) that fall on a Monday to Saturday and are no national
// holiday, with the counts of those on a Monday to Friday up to each year.
#pragma once

#include <cstdint>
#include <span>

#include "common/calendar/detail/holiday_rules.h"

namespace bilmex::detail {

// Places 0 to 26 are the units of the federation by their two-letter code,
// in the order of the codes; 27 to 53 their capitals, in the same order.
constexpr int kStates = 27;
constexpr int kPlaces = 2 * kStates;

struct Place {
    const char* code;   // the state's two letters (a capital: its state's)
    std::int32_t ibge;  // the city's IBGE code; 0 for a state
    const char* name;   // Windows-1252
    std::span<const HolidayRule> rules;
};

std::span<const Place> Places();

constexpr bool IsCapital(int place)
{
    return place >= kStates;
}
constexpr int StateOf(int place)
{
    return IsCapital(place) ? place - kStates : place;
}

// The place of a state's code (either case) or of a capital's IBGE code, or -1.
int FindState(const char* code);
int FindCapital(std::int32_t ibge);

// The place's own days of the year (1901 to 2099) described above, in
// increasing order.
std::span<const std::uint16_t> PlaceHolidays(int place, std::int32_t year);

// The days of PlaceHolidays on a Monday to Friday in the years 1901 to
// year - 1 (year up to 2100) that are no holiday of the national calendar's
// kind given (BILMEX_CALENDAR_NATIONAL or _BANKING): the business days the
// place takes from it.
std::int32_t PlaceHolidaysBefore(int place, std::int32_t kind, std::int32_t year);

}  // namespace bilmex::detail
