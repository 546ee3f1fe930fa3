// Dates written as {year, day, month} in the case tables of the calendar
// tests, their conversions to the library's records, and the calendars of
// a state and of a capital those tests build.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/bilmex.h"

namespace testing_dates {

struct Date {
    int32_t year;
    int day, month;
};

inline DayMonth Dm(const Date& d)
{
    return MakeDayMonth(static_cast<int8_t>(d.day), static_cast<int8_t>(d.month));
}

inline DateRec Rec(const Date& d)
{
    return DateRec{d.year, static_cast<int8_t>(d.day), static_cast<int8_t>(d.month)};
}

inline std::string Show(const Date& d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

inline std::string Show(const DateRec& d)
{
    return Show(Date{d.year, d.day, d.month});
}

// A state's (by its code) or a capital's (by its IBGE code) calendar over
// the national holidays or the banks'.
inline BusinessCalendar StateCalendar(int32_t kind, const char* code)
{
    BusinessCalendar calendar;
    EXPECT_EQ(InitStateCalendar(&calendar, kind, code), 1) << code;
    return calendar;
}

inline BusinessCalendar CityCalendar(int32_t kind, int32_t ibge)
{
    BusinessCalendar calendar;
    EXPECT_EQ(InitCityCalendar(&calendar, kind, ibge), 1) << ibge;
    return calendar;
}

}  // namespace testing_dates
