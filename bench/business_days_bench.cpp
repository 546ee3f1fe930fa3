// The business-day operations per call beside the day-by-day loop a
// program writes (NextDay or PreviousDay and IsBusinessDay for each day), at
// distances of 1, 20 and 10,000 business days, over the banking calendar, the
// national one, a state's (São Paulo's), a capital's over the banks' (the
// city of São Paulo) and the national one with four dates of the caller's.
// Names: BM_BusinessDays_<operation><calendar>/<n> and
// BM_BusinessDaysLoop_<operation><calendar>/<n>, the calendar one of
// "" (banking), National, State, Capital, OwnDates.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/bilmex.h"
#include "tests/support/business_days_reference.h"

namespace {

using business_days_reference::SteppedAddBusinessDays;
using business_days_reference::SteppedBusinessDayOnOrAfter;
using business_days_reference::SteppedCountBusinessDays;
using business_days_reference::SteppedNthBusinessDay;
using business_days_reference::SteppedNthWageDay;

BusinessCalendar Made(int32_t (*init)(BusinessCalendar*))
{
    BusinessCalendar calendar;
    init(&calendar);
    return calendar;
}

const BusinessCalendar& Banking()
{
    static const BusinessCalendar calendar =
        Made([](BusinessCalendar* c) { return InitBusinessCalendar(c, BILMEX_CALENDAR_BANKING); });
    return calendar;
}

const BusinessCalendar& National()
{
    static const BusinessCalendar calendar =
        Made([](BusinessCalendar* c) { return InitBusinessCalendar(c, BILMEX_CALENDAR_NATIONAL); });
    return calendar;
}

const BusinessCalendar& State()
{
    static const BusinessCalendar calendar = Made(
        [](BusinessCalendar* c) { return InitStateCalendar(c, BILMEX_CALENDAR_NATIONAL, "SP"); });
    return calendar;
}

const BusinessCalendar& Capital()
{
    static const BusinessCalendar calendar = Made(
        [](BusinessCalendar* c) { return InitCityCalendar(c, BILMEX_CALENDAR_BANKING, 3550308); });
    return calendar;
}

const BusinessCalendar& OwnDates()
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

#define BILMEX_MOVE_BENCHMARKS(suffix, calendar)                          \
    void BM_BusinessDays_AddBusinessDays##suffix(benchmark::State& state) \
    {                                                                     \
        RunMove(state, calendar(), AddBusinessDays);                      \
    }                                                                     \
    BENCHMARK(BM_BusinessDays_AddBusinessDays##suffix)->Arg(1)->Arg(20)->Arg(10000)

BILMEX_MOVE_BENCHMARKS(, Banking);
BILMEX_MOVE_BENCHMARKS(National, National);
BILMEX_MOVE_BENCHMARKS(State, State);
BILMEX_MOVE_BENCHMARKS(Capital, Capital);
BILMEX_MOVE_BENCHMARKS(OwnDates, OwnDates);

void BM_BusinessDaysLoop_AddBusinessDays(benchmark::State& state)
{
    RunMove(state, Banking(), SteppedAddBusinessDays);
}
void BM_BusinessDaysLoop_AddBusinessDaysCapital(benchmark::State& state)
{
    RunMove(state, Capital(), SteppedAddBusinessDays);
}
BENCHMARK(BM_BusinessDaysLoop_AddBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_AddBusinessDaysCapital)->Arg(1)->Arg(20)->Arg(10000);

using Count = int32_t (*)(const BusinessCalendar*, int32_t, DayMonth, int32_t, DayMonth, int32_t*);

// Counts over spans of n business days from each start date.
void RunCount(benchmark::State& state, const BusinessCalendar& calendar, Count count)
{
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
    RunCount(state, Banking(), CountBusinessDays);
}
void BM_BusinessDaysLoop_CountBusinessDays(benchmark::State& state)
{
    RunCount(state, Banking(), SteppedCountBusinessDays);
}
void BM_BusinessDays_CountBusinessDaysCapital(benchmark::State& state)
{
    RunCount(state, Capital(), CountBusinessDays);
}
BENCHMARK(BM_BusinessDays_CountBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_CountBusinessDays)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDays_CountBusinessDaysCapital)->Arg(1)->Arg(20)->Arg(10000);

using Nth = int32_t (*)(const BusinessCalendar*, int32_t, int32_t, int32_t, DateRec*);

// The n-th day of every month of 1950 to 2049 in turn; a month has at most
// 23 business days and 27 wage days, so n = 10,000 finds none (the loop
// still walks the month).
void RunNth(benchmark::State& state, const BusinessCalendar& calendar, Nth nth)
{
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
    RunNth(state, Banking(), NthBusinessDay);
}
void BM_BusinessDaysLoop_NthBusinessDay(benchmark::State& state)
{
    RunNth(state, Banking(), SteppedNthBusinessDay);
}
void BM_BusinessDays_NthWageDayState(benchmark::State& state)
{
    RunNth(state, State(), NthWageDay);
}
void BM_BusinessDaysLoop_NthWageDayState(benchmark::State& state)
{
    RunNth(state, State(), SteppedNthWageDay);
}
BENCHMARK(BM_BusinessDays_NthBusinessDay)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDaysLoop_NthBusinessDay)->Arg(1)->Arg(20)->Arg(10000);
BENCHMARK(BM_BusinessDays_NthWageDayState)->Arg(5);
BENCHMARK(BM_BusinessDaysLoop_NthWageDayState)->Arg(5);

// A due date rolled forward: n is 1 here, the date itself or a few days on.
using Roll = int32_t (*)(const BusinessCalendar*, DateRec*);

void RunRoll(benchmark::State& state, const BusinessCalendar& calendar, Roll roll)
{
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
    RunRoll(state, Banking(), BusinessDayOnOrAfter);
}
void BM_BusinessDaysLoop_BusinessDayOnOrAfter(benchmark::State& state)
{
    RunRoll(state, Banking(), SteppedBusinessDayOnOrAfter);
}
void BM_BusinessDays_BusinessDayOnOrAfterCapital(benchmark::State& state)
{
    RunRoll(state, Capital(), BusinessDayOnOrAfter);
}
BENCHMARK(BM_BusinessDays_BusinessDayOnOrAfter)->Arg(1);
BENCHMARK(BM_BusinessDaysLoop_BusinessDayOnOrAfter)->Arg(1);
BENCHMARK(BM_BusinessDays_BusinessDayOnOrAfterCapital)->Arg(1);

// The one-day operations, with nothing to loop over.
using DayTest = int32_t (*)(const BusinessCalendar*, int32_t, DayMonth);

void RunDay(benchmark::State& state, const BusinessCalendar& calendar, DayTest test)
{
    const std::vector<DateRec>& dates = StartDates();
    std::size_t i = 0;
    for (auto _ : state) {
        const DateRec& d = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(test(&calendar, d.year, DayMonthOf(d)));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_BusinessDays_IsBusinessDay(benchmark::State& state)
{
    RunDay(state, Banking(), IsBusinessDay);
}
void BM_BusinessDays_IsBusinessDayCapital(benchmark::State& state)
{
    RunDay(state, Capital(), IsBusinessDay);
}
BENCHMARK(BM_BusinessDays_IsBusinessDay)->Arg(1);
BENCHMARK(BM_BusinessDays_IsBusinessDayCapital)->Arg(1);

void BM_BusinessDays_HolidayNameCapital(benchmark::State& state)
{
    const BusinessCalendar& calendar = Capital();
    const std::vector<DateRec>& dates = StartDates();
    std::size_t i = 0;
    char name[BILMEX_HOLIDAY_NAME_SIZE];
    for (auto _ : state) {
        const DateRec& d = dates[i++ % dates.size()];
        benchmark::DoNotOptimize(HolidayName(&calendar, d.year, DayMonthOf(d), name));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_BusinessDays_HolidayNameCapital)->Arg(1);

}  // namespace
