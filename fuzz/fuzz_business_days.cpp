// The business-day operations on any calendar record (the four sets, a
// state's or a capital's holidays, the caller's dates, fields out of bounds),
// date and distance, held against the plain loops that step one day at a
// time with NextDay and PreviousDay and ask IsBusinessDay (or IsWageDay) of
// each day: the rolls, the moves, the counts, the n-th business day and the
// n-th wage day must give the same result and the same date, refusals
// included. Holiday names stay inside their buffer.
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "common/bilmex.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/business_days_reference.h"

namespace {

using namespace business_days_reference;

// The capitals' IBGE codes (IBGE, Divisao Territorial Brasileira), Rio
// Branco to Palmas.
constexpr std::int32_t kCapitals[] = {1200401, 2704302, 1302603, 1600303, 2927408, 2304400, 5300108,
                                      3205309, 5208707, 2111300, 3106200, 5002704, 5103403, 1501402,
                                      2507507, 2611606, 2211001, 4106902, 3304557, 2408102, 1100205,
                                      1400100, 4314902, 4205407, 2800308, 3550308, 1721000};

std::string Show(const DateRec& d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

DateRec FuzzedDate(FuzzedDataProvider& data)
{
    DateRec date{};
    const int shape = data.ConsumeIntegralInRange<int>(0, 7);
    date.year = shape == 0 ? data.ConsumeIntegral<std::int32_t>()
                           : data.ConsumeIntegralInRange<std::int32_t>(1899, 2101);
    date.month = shape == 1 ? data.ConsumeIntegral<std::int8_t>()
                            : data.ConsumeIntegralInRange<std::int8_t>(1, 12);
    date.day = shape == 2 ? data.ConsumeIntegral<std::int8_t>()
                          : data.ConsumeIntegralInRange<std::int8_t>(1, 31);
    return date;
}

// Mostly a sound record with a few of the caller's dates; sometimes fields
// out of bounds, which every operation must refuse.
void FuzzedCalendar(FuzzedDataProvider& data, BusinessCalendar& calendar)
{
    std::memset(&calendar, 0, sizeof calendar);
    const std::int32_t kind = data.ConsumeIntegralInRange<std::int32_t>(0, 3);
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {  // a state, by two letters of any kind
            const char code[3] = {data.ConsumeIntegralInRange<char>('A', 'Z'),
                                  data.ConsumeIntegralInRange<char>('A', 'Z'), '\0'};
            if (InitStateCalendar(&calendar, kind, code) != 1)
                InitStateCalendar(&calendar, 1, "SP");
            break;
        }
        case 1:  // a capital, by the IBGE code of one of them
            InitCityCalendar(
                &calendar, 2,
                kCapitals[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kCapitals) - 1)]);
            break;
        default:
            InitBusinessCalendar(&calendar, kind);
    }
    const int entries = data.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < entries; ++i) {
        const DateRec date = FuzzedDate(data);
        const std::string label = fuzz::TextUpTo(data, BILMEX_HOLIDAY_NAME_SIZE + 2);
        if (data.ConsumeBool())
            AddYearlyHoliday(&calendar, DayMonthOf(date), label.c_str());
        else
            AddHolidayDate(&calendar, date.year, DayMonthOf(date), label.c_str());
    }
    if (data.ConsumeIntegralInRange<int>(0, 15) == 0) {
        calendar.kind = data.ConsumeIntegral<std::int32_t>();
        calendar.count =
            data.ConsumeIntegralInRange<std::int32_t>(-2, BILMEX_CALENDAR_CAPACITY + 2);
        if (calendar.count > 0 && calendar.count <= BILMEX_CALENDAR_CAPACITY)
            calendar.entries[0].month = data.ConsumeIntegral<std::int8_t>();
    }
}

std::int32_t FuzzedDistance(FuzzedDataProvider& data)
{
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
            return data.ConsumeIntegral<std::int32_t>();
        case 1:
            return data.ConsumeIntegralInRange<std::int32_t>(-60000, 60000);
        default:
            return data.ConsumeIntegralInRange<std::int32_t>(-300, 300);
    }
}

void CheckSame(const char* what, std::int32_t fast, std::int32_t plain, const DateRec& fastDate,
               const DateRec& plainDate, const std::string& input)
{
    FUZZ_CHECK(fast == plain, std::string(what) + " " + input + ": " + std::to_string(fast) +
                                  ", the loop " + std::to_string(plain));
    FUZZ_CHECK(
        fastDate.year == plainDate.year && fastDate.month == plainDate.month &&
            fastDate.day == plainDate.day,
        std::string(what) + " " + input + ": " + Show(fastDate) + ", the loop " + Show(plainDate));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    BusinessCalendar calendar;
    FuzzedCalendar(data, calendar);
    const DateRec date = FuzzedDate(data);
    const std::int32_t n = FuzzedDistance(data);
    const std::string input = Show(date) + " kind " + std::to_string(calendar.kind) + " n " +
                              std::to_string(n) + " entries " + std::to_string(calendar.count);

    const std::int32_t business = IsBusinessDay(&calendar, date.year, DayMonthOf(date));
    FUZZ_CHECK(business >= BILMEX_CALENDAR_INVALID && business <= 1, input);

    fuzz::Buffer name(BILMEX_HOLIDAY_NAME_SIZE);
    FUZZ_CHECK(HolidayName(&calendar, date.year, DayMonthOf(date), name.data()) == name.data(),
               input);
    const std::string_view named = FUZZ_TEXT(name);
    FUZZ_CHECK(named.empty() || business == 0, "a named holiday is no business day: " + input);
    // A wage day is a business day or a Saturday that is no holiday.
    const std::int32_t wage = IsWageDay(&calendar, date.year, DayMonthOf(date));
    if (business < 0 || WeekDay(date.year, DayMonthOf(date)) != 7)
        FUZZ_CHECK(wage == business, "IsWageDay off Saturdays: " + input);
    FUZZ_CHECK(named.empty() || wage == 0, "a named holiday is no wage day: " + input);

    // Far moves step tens of thousands of days in the loop; only some inputs.
    const bool far = n < -2000 || n > 2000;
    if (!far || data.ConsumeIntegralInRange<int>(0, 7) == 0) {
        DateRec fast = date, plain = date;
        CheckSame("AddBusinessDays", AddBusinessDays(&calendar, &fast, n),
                  SteppedAddBusinessDays(&calendar, &plain, n), fast, plain, input);
    }
    {
        DateRec fast = date, plain = date;
        CheckSame("BusinessDayOnOrAfter", BusinessDayOnOrAfter(&calendar, &fast),
                  SteppedBusinessDayOnOrAfter(&calendar, &plain), fast, plain, input);
        fast = plain = date;
        CheckSame("BusinessDayOnOrBefore", BusinessDayOnOrBefore(&calendar, &fast),
                  SteppedBusinessDayOnOrBefore(&calendar, &plain), fast, plain, input);
    }
    {
        // Mostly near the date: the loop steps every day in between.
        DateRec other = FuzzedDate(data);
        if (data.ConsumeIntegralInRange<int>(0, 7) != 0 && date.year > INT32_MIN + 1 &&
            date.year < INT32_MAX - 1)
            other.year = date.year + data.ConsumeIntegralInRange<std::int32_t>(-1, 1);
        std::int32_t fast = 12345, plain = 12345;
        const std::int32_t fastStatus = CountBusinessDays(&calendar, date.year, DayMonthOf(date),
                                                          other.year, DayMonthOf(other), &fast);
        const std::int32_t plainStatus = SteppedCountBusinessDays(
            &calendar, date.year, DayMonthOf(date), other.year, DayMonthOf(other), &plain);
        FUZZ_CHECK(fastStatus == plainStatus && fast == plain,
                   "CountBusinessDays " + input + " to " + Show(other) + ": " +
                       std::to_string(fastStatus) + " " + std::to_string(fast) + ", the loop " +
                       std::to_string(plainStatus) + " " + std::to_string(plain));
    }
    {
        const std::int32_t month = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                                      : data.ConsumeIntegralInRange(0, 13);
        const std::int32_t nth = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                                    : data.ConsumeIntegralInRange(-1, 25);
        DateRec fast{7, 7, 7}, plain{7, 7, 7};
        const std::string question =
            input + " month " + std::to_string(month) + " nth " + std::to_string(nth);
        CheckSame("NthBusinessDay", NthBusinessDay(&calendar, date.year, month, nth, &fast),
                  SteppedNthBusinessDay(&calendar, date.year, month, nth, &plain), fast, plain,
                  question);
        fast = plain = DateRec{7, 7, 7};
        CheckSame("NthWageDay", NthWageDay(&calendar, date.year, month, nth, &fast),
                  SteppedNthWageDay(&calendar, date.year, month, nth, &plain), fast, plain,
                  question);
    }
    return 0;
}
