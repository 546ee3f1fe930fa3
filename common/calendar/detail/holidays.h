// Easter Sunday as the holiday test computes it, for the business-day
// calendars and the tests.
#pragma once

#include <cstdint>

#include "common/bilmex.h"

namespace bilmex::detail {

// Easter Sunday of the year by the Gregorian rule. In years far from the
// civil range the day may fall outside its month (from -9 March to
// 31 April); IsHoliday then steps from it day by day. Also the table of
// the business-day calendars, made at compile time.
constexpr DateRec EasterSunday(std::int32_t year)
{
    // The Gregorian computus of Oudin (1940), integer steps truncating toward
    // zero. The far years wrap at 32 bits in the weekday step.
    const std::int32_t c = year / 100;
    const std::int32_t g = year % 19;
    const std::int32_t k = (c - 17) / 25;
    std::int32_t i = (c - c / 4 - (c - k) / 3 + 19 * g + 15) % 30;
    // Only 28 and 29 change (and their negative twins in years before 0);
    // for every other value the factor i / 28 is 0, and 29 / (i + 1) is not
    // evaluated, since it would divide by zero when i is -1.
    if (const std::int32_t high = i / 28; high != 0)
        i -= high * (1 - high * (29 / (i + 1)) * ((21 - g) / 11));
    const auto wrapped = static_cast<std::uint32_t>(year) + static_cast<std::uint32_t>(year / 4) +
                         static_cast<std::uint32_t>(i + 2 - c + c / 4);
    const std::int32_t j = static_cast<std::int32_t>(wrapped) % 7;
    const std::int32_t l = i - j;
    const std::int32_t month = 3 + (l + 40) / 44;
    const std::int32_t day = l + 28 - 31 * (month / 4);
    return DateRec{year, static_cast<std::int8_t>(day), static_cast<std::int8_t>(month)};
}

}  // namespace bilmex::detail
