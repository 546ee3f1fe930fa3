// IsHoliday on any date, held against the plain form: the fixed dates, the
// quick rejection, Easter by the Gregorian rule and the movable holidays
// found by stepping one day at a time with PreviousDay and NextDay.
#include <cstdint>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_support.h"

namespace {

bool IsFixedHoliday(std::int8_t day, std::int8_t month)
{
    static const struct {
        std::int8_t month, day;
    } fixed[] = {{1, 1}, {4, 21}, {5, 1}, {9, 7}, {10, 12}, {11, 2}, {11, 15}, {12, 25}};
    for (const auto& f : fixed)
        if (f.month == month && f.day == day) return true;
    return false;
}

// Easter Sunday, in 64 bits so that no year can overflow the arithmetic.
DateRec Easter(std::int32_t year)
{
    const std::int64_t y = year;
    const std::int64_t c = y / 100;
    const std::int64_t g = y % 19;
    const std::int64_t k = (c - 17) / 25;
    std::int64_t i = c - c / 4 - (c - k) / 3 + 19 * g + 15;
    i %= 30;
    i -= (i / 28) * (1 - (i / 28) * (29 / (i + 1)) * ((21 - g) / 11));
    std::int64_t j = y + y / 4 + i + 2 - c + c / 4;
    j %= 7;
    const std::int64_t l = i - j;
    const std::int64_t m = 3 + (l + 40) / 44;
    const std::int64_t d = l + 28 - 31 * (m / 4);
    return DateRec{year, static_cast<std::int8_t>(d), static_cast<std::int8_t>(m)};
}

void Step(DateRec& date, int count, void (*step)(DateRec*))
{
    for (int n = 0; n < count; ++n) step(&date);
}

bool IsSame(DateRec date, DateRec other)
{
    return CompareDates(date.year, DayMonthOf(date), other.year, DayMonthOf(other)) == 0;
}

int ReferenceHoliday(DateRec date)
{
    if (date.month >= 1 && date.month <= 12 && IsFixedHoliday(date.day, date.month)) return 1;
    if (date.month < 2 || date.month > 6) return 0;
    const std::int32_t weekDay = WeekDay(date.year, DayMonthOf(date));
    if (weekDay != 3 && weekDay != 5 && weekDay != 6) return 0;
    DateRec goodFriday = Easter(date.year);
    Step(goodFriday, 2, PreviousDay);
    DateRec carnival = goodFriday;
    Step(carnival, 45, PreviousDay);
    DateRec corpusChristi = goodFriday;
    Step(corpusChristi, 62, NextDay);
    return IsSame(date, goodFriday) || IsSame(date, carnival) || IsSame(date, corpusChristi) ? 1
                                                                                             : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    DateRec date{};
    const int yearShape = data.ConsumeIntegralInRange<int>(0, 2);
    date.year = yearShape == 0   ? data.ConsumeIntegral<std::int32_t>()
                : yearShape == 1 ? data.ConsumeIntegralInRange<std::int32_t>(1890, 2110)
                                 : data.ConsumeIntegralInRange<std::int32_t>(0, 1700000000);
    date.month = data.ConsumeBool() ? data.ConsumeIntegral<std::int8_t>()
                                    : data.ConsumeIntegralInRange<std::int8_t>(0, 13);
    date.day = data.ConsumeBool() ? data.ConsumeIntegral<std::int8_t>()
                                  : data.ConsumeIntegralInRange<std::int8_t>(0, 32);
    const std::int32_t got = IsHoliday(date.year, DayMonthOf(date));
    FUZZ_CHECK(got == 0 || got == 1, "IsHoliday gave " + std::to_string(got));
    // Below year 0 the rule's remainders go negative and Easter is no date;
    // above 1.7e9 its 32-bit sums overflow. The results there are only
    // required to be 0 or 1.
    if (date.year < 0 || date.year > 1700000000) return 0;
    const int want = ReferenceHoliday(date);
    FUZZ_CHECK(got == want, "IsHoliday " + std::to_string(date.day) + "/" +
                                std::to_string(date.month) + "/" + std::to_string(date.year) +
                                " gave " + std::to_string(got));
    return 0;
}
