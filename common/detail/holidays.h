// Easter Sunday as the holiday test computes it, for tests and the suite.
#pragma once

#include <cstdint>

#include "common/bilmex.h"

namespace bilmex::detail {

// Easter Sunday of the year by the Gregorian rule. In years far from the
// civil range the day may fall outside its month (from -9 March to
// 31 April); IsHoliday then steps from it day by day.
DateRec EasterSunday(std::int32_t year);

}  // namespace bilmex::detail
