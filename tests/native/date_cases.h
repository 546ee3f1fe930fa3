// Dates written as {year, day, month} in the case tables of the calendar
// tests, and their conversions to the library's records.
#pragma once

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

}  // namespace testing_dates
