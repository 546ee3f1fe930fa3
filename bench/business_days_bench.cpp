// The business-day operations per call beside the day-by-day loop a
// program writes (NextDay or PreviousDay and IsBusinessDay for each day), at
// distances of 1, 20 and 10,000 business days, over the banking calendar and
// over a city's calendar (the national one and four dates of its own).
// Names: BM_BusinessDays_<operation>/<n> and BM_BusinessDaysLoop_<operation>/<n>.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/bilmex.h"
#include "common/calendar/detail/business_days.h"

namespace {

using bilmex::detail::SteppedAddBusinessDays;
using bilmex::detail::SteppedBusinessDayOnOrAfter;
using bilmex::detail::SteppedCountBusinessDays;
using bilmex::detail::SteppedNthBusinessDay;

const BusinessCalendar& Banking()
{
    static const BusinessCalendar calendar = [] {
        BusinessCalendar c;
        InitBusinessCalendar(&c, BILMEX_CALENDAR_BANKING);
        return c;
    }();
    return calendar;
}

const BusinessCalendar& City()
{
    static const BusinessCalendar calendar = [] {
        BusinessCalendar c;
        InitBusinessCalendar(&c, BILMEX_CALENDAR_NATIONAL);
        AddYearlyHoliday(&c, MakeDayMonth(25, 1), "Anivers\xE1rio da cidade");
        AddYearlyHoliday(&c, MakeDayMonth(9, 7), "Data magna do estado");
        AddYearlyHoliday(&c, MakeDayMonth(20, 11), "Consci\xEAncia Negra");
        AddHolidayDate(&c, 2024, MakeDayMonth(31, 5), "Ponte");
        return c;
    }();
    return calendar;
}

// Start dates: every third day of 1950 to 2049, so weekends and holidays
// come in turn; 10,000 business days later is still before 2100.
const std::vector<DateRec>& StartDates()
{
    static const std::vector<DateRec> dates = [] {
        std::vector<DateRec> out;
        int i = 0;
        for (DateRec d{1950, 1, 1}; d.year < 2050; NextDay(&d))
            if (i++ % 3 == 0) out.push_back(d);
        return out;
    }();
    return dates;
}

using Move = int32_t (*)(const BusinessCalendar*, DateRec*, int32_t);

void RunMove(benchmark::State& state, const BusinessCalendar& calendar, Move move)
{
    const std::vector<DateRec>& dates = StartDates();
    const auto n = static_cast<int32_t>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        DateRec date = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(move(&calendar, &date, n));
        benchmark::DoNotOptimize(date);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BusinessDays_AddBusinessDays(benchmark::State& state)
{
    RunMove(state, Banking(), AddBusinessDays);
}
void BM_BusinessDaysLoop_AddBusinessDays(benchmark::State& state)
{
    RunMove(state, Banking(), SteppedAddBusinessDays);
}
void BM_BusinessDays_AddBusinessDaysCity(benchmark::State& state)
{
    RunMove(state, City(), AddBusinessDays);
}
void BM_BusinessDaysLoop_AddBusinessDaysCity(benchmark::State& state)
{
    RunMove(state, City(), SteppedAddBusinessDays);
}
BENCHMARK(BM_BusinessDays_AddBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_AddBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDays_AddBusinessDaysCity)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_AddBusinessDaysCity)->Arg(1)->Arg(20)->Arg(10000);

using Count = int32_t (*)(const BusinessCalendar*, int32_t, DayMonth, int32_t, DayMonth, int32_t*);

// Counts over spans of n business days from each start date.
void RunCount(benchmark::State& state, Count count)
{
    const BusinessCalendar& calendar = Banking();
    const auto n = static_cast<int32_t>(state.range(0));
    std::vector<DateRec> ends = StartDates();
    for (DateRec& end : ends) AddBusinessDays(&calendar, &end, n);
    const std::vector<DateRec>& starts = StartDates();
    std::size_t i = 0;
    for (auto _ : state) {
        const DateRec& a = starts[i % starts.size()];
        const DateRec& b = ends[i % ends.size()];
        ++i;
        int32_t days = 0;
        benchmark::DoNotOptimize(
            count(&calendar, a.year, DayMonthOf(a), b.year, DayMonthOf(b), &days));
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BusinessDays_CountBusinessDays(benchmark::State& state)
{
    RunCount(state, CountBusinessDays);
}
void BM_BusinessDaysLoop_CountBusinessDays(benchmark::State& state)
{
    RunCount(state, SteppedCountBusinessDays);
}
BENCHMARK(BM_BusinessDays_CountBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_CountBusinessDays)->Arg(1)->Arg(20)->Arg(10000);

using Nth = int32_t (*)(const BusinessCalendar*, int32_t, int32_t, int32_t, DateRec*);

// The n-th business day of every month of 1950 to 2049 in turn; a month has
// at most 23, so n = 10,000 finds none (the loop still walks the month).
void RunNth(benchmark::State& state, Nth nth)
{
    const BusinessCalendar& calendar = Banking();
    const auto n = static_cast<int32_t>(state.range(0));
    int32_t month = 0;
    for (auto _ : state) {
        DateRec date{};
        benchmark::DoNotOptimize(nth(&calendar, 1950 + month / 12, month % 12 + 1, n, &date));
        benchmark::DoNotOptimize(date);
        month = (month + 1) % 1200;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BusinessDays_NthBusinessDay(benchmark::State& state)
{
    RunNth(state, NthBusinessDay);
}
void BM_BusinessDaysLoop_NthBusinessDay(benchmark::State& state)
{
    RunNth(state, SteppedNthBusinessDay);
}
BENCHMARK(BM_BusinessDays_NthBusinessDay)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_NthBusinessDay)->Arg(1)->Arg(20)->Arg(10000);

// A due date rolled forward: n is 1 here, the date itself or a few days on.
using Roll = int32_t (*)(const BusinessCalendar*, DateRec*);

void RunRoll(benchmark::State& state, Roll roll)
{
    const BusinessCalendar& calendar = Banking();
    const std::vector<DateRec>& dates = StartDates();
    std::size_t i = 0;
    for (auto _ : state) {
        DateRec date = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(roll(&calendar, &date));
        benchmark::DoNotOptimize(date);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BusinessDays_BusinessDayOnOrAfter(benchmark::State& state)
{
    RunRoll(state, BusinessDayOnOrAfter);
}
void BM_BusinessDaysLoop_BusinessDayOnOrAfter(benchmark::State& state)
{
    RunRoll(state, SteppedBusinessDayOnOrAfter);
}
BENCHMARK(BM_BusinessDays_BusinessDayOnOrAfter)->Arg(1);
BENCHMARK(BM_BusinessDaysLoop_BusinessDayOnOrAfter)->Arg(1);

// The one-day operations, with nothing to loop over.
void BM_BusinessDays_IsBusinessDay(benchmark::State& state)
{
    const BusinessCalendar& calendar = Banking();
    const std::vector<DateRec>& dates = StartDates();
    std::size_t i = 0;
    for (auto _ : state) {
        const DateRec& d = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(IsBusinessDay(&calendar, d.year, DayMonthOf(d)));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BusinessDays_IsBusinessDay)->Arg(1);

void BM_BusinessDays_HolidayName(benchmark::State& state)
{
    const BusinessCalendar& calendar = City();
    const std::vector<DateRec>& dates = StartDates();
    std::size_t i = 0;
    char name[BILMEX_HOLIDAY_NAME_SIZE];
    for (auto _ : state) {
        const DateRec& d = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(HolidayName(&calendar, d.year, DayMonthOf(d), name));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BusinessDays_HolidayName)->Arg(1);

}  // namespace
