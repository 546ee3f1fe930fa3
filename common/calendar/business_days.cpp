// Business days over four holiday calendars (the suite's, the national one by
// federal law, the banking one and the financial market's), the holidays of
// a state and its capital, and the caller's own dates, for the years 1901 to
// 2099, where every fourth year is a leap year and the library's weekdays
// are the civil ones; and the wage-day count, Mondays to Saturdays.
//
// A year's holidays that fall on a Monday to Friday are a bit set by day of
// the year (those on a Saturday apart, for the wage day): the national ones
// in a table made when the library is compiled, a place's from its own table
// (regional_holidays.cpp), the caller's marked at each call. Short moves and
// the n-th day of a month read 64 days of those bits at once, with the
// weekends, and pick the day among them. Longer moves count the Mondays to
// Fridays by weekday arithmetic and find the year they end in from the
// business days before each year (a table for the national calendars and
// each place: an estimate and a step or two; a year at a time for a
// calendar with dates of the caller's), so that moving by 10,000 business
// days reads a few table entries and two years' bit sets, not 14,000 days.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/bilmex.h"
#include "common/calendar/detail/national_holidays.h"
#include "common/calendar/detail/regional_holidays.h"
#include "common/detail/standard.h"

// The calendar record is shared with C callers, in 32- and 64-bit programs.
static_assert(sizeof(HolidayEntry) == 56 && offsetof(HolidayEntry, day) == 4 &&
              offsetof(HolidayEntry, month) == 5 && offsetof(HolidayEntry, label) == 6);
static_assert(sizeof(BusinessCalendar) == 8 + BILMEX_CALENDAR_CAPACITY * sizeof(HolidayEntry) &&
              offsetof(BusinessCalendar, entries) == 8);

// The few helpers every short move runs through are inlined into each
// operation: a call apiece would cost as much as their work.
#define BILMEX_HOT [[gnu::always_inline]] inline

namespace {

using namespace bilmex::detail;

constexpr int kYears = kCivilYears;

// ---- The national calendars -------------------------------------------------

// Each calendar's holidays of each year, and its business days from
// 1 January 1901 up to 1 January of each year from 1901 to 2100, computed
// by the compiler from the rows.
template <typename Row>
using KindTable = std::array<Row, kCalendarKinds>;

constexpr auto kBaseHolidays = [] {
    KindTable<std::array<YearHolidays, kYears>> table{};
    for (std::int32_t kind = 0; kind < kCalendarKinds; ++kind)
        for (std::size_t i = 0; i < kYears; ++i)
            table[static_cast<std::size_t>(kind)][i] =
                BaseHolidays(kind, kFirstCivilYear + static_cast<int>(i));
    return table;
}();

constexpr auto kBusinessDaysBefore = [] {
    KindTable<std::array<std::int32_t, kYears + 1>> table{};
    for (std::size_t kind = 0; kind < kCalendarKinds; ++kind)
        for (std::size_t i = 0; i < kYears; ++i)
            table[kind][i + 1] = table[kind][i] + kBaseHolidays[kind][i].BusinessDays();
    return table;
}();

// For each calendar and year, the holidays of the next year's first 64 days
// and of the previous year's last 64, so that a window of 64 days across
// the year's end reads them at once; the years before 1901 and after 2099
// are closed throughout.
constexpr int kWindow = 64;

struct YearEnds {
    std::uint64_t previousTail;  // bit i: day length - 64 + i of the previous year
    std::uint64_t nextHead;      // bit i: day i of the next year
};

constexpr auto kYearEnds = [] {
    KindTable<std::array<YearEnds, kYears>> table{};
    for (std::size_t kind = 0; kind < kCalendarKinds; ++kind)
        for (std::size_t i = 0; i < kYears; ++i) {
            const auto year = static_cast<std::int32_t>(kFirstCivilYear + static_cast<int>(i));
            YearEnds& ends = table[kind][i];
            ends.previousTail =
                i == 0 ? ~std::uint64_t{0}
                       : kBaseHolidays[kind][i - 1].Window(YearLength(year - 1) - kWindow);
            ends.nextHead =
                i + 1 == kYears ? ~std::uint64_t{0} : kBaseHolidays[kind][i + 1].Window(0);
        }
    return table;
}();

constexpr const YearHolidays& Base(std::int32_t kind, std::int32_t year)
{
    return kBaseHolidays[static_cast<std::size_t>(kind)]
                        [static_cast<std::size_t>(year - kFirstCivilYear)];
}

constexpr std::int32_t BaseBusinessDaysBefore(std::int32_t kind, std::int32_t year)
{
    return kBusinessDaysBefore[static_cast<std::size_t>(kind)]
                              [static_cast<std::size_t>(year - kFirstCivilYear)];
}

// 2024 has 262 Mondays to Fridays, of which the national calendar takes six:
// 1 January, Good Friday (29 March), 1 May, 15 and 20 November, 25 December.
static_assert(BaseBusinessDaysBefore(BILMEX_CALENDAR_NATIONAL, 2025) -
                  BaseBusinessDaysBefore(BILMEX_CALENDAR_NATIONAL, 2024) ==
              262 - 6);

// ---- The caller's calendar ------------------------------------------------

// The byte of BusinessCalendar::kind above the holiday set: 0, or a place
// from 1 on.
constexpr int kPlaceShift = 8;
constexpr std::int32_t kSetMask = 0xFF;

// A calendar as the operations read it, once its record has been checked.
struct Calendar {
    std::int32_t kind;
    int place;  // a state or a capital, or -1
    const HolidayEntry* entries;
    std::int32_t count;

    bool HasPlace() const { return place >= 0; }
    bool HasOwnDates() const { return count != 0; }
};

constexpr Calendar NationalCalendar(std::int32_t kind)
{
    return Calendar{kind, -1, nullptr, 0};
}

constexpr Calendar kSuiteCalendar = NationalCalendar(BILMEX_CALENDAR_SUITE);

constexpr bool IsYearInRange(std::int32_t year)
{
    return year >= kFirstCivilYear && year <= kLastCivilYear;
}

constexpr bool TakesPlaces(std::int32_t kind)
{
    return kind == BILMEX_CALENDAR_NATIONAL || kind == BILMEX_CALENDAR_BANKING;
}

// A yearly entry may be 29 February, kept in leap years only.
bool IsValidEntry(const HolidayEntry& entry)
{
    if (BoundedLength(entry.label, sizeof entry.label) == sizeof entry.label) return false;
    if (entry.month < 1 || entry.month > 12 || entry.day < 1) return false;
    if (entry.year == 0) return entry.day <= MonthLength(2000, entry.month);
    return IsYearInRange(entry.year) && entry.day <= MonthLength(entry.year, entry.month);
}

BILMEX_HOT bool ReadKind(std::int32_t field, Calendar& calendar)
{
    if (field < 0 || field >> kPlaceShift > kPlaces) return false;
    calendar.kind = field & kSetMask;
    if (calendar.kind >= kCalendarKinds) return false;
    calendar.place = (field >> kPlaceShift) - 1;
    return !calendar.HasPlace() || TakesPlaces(calendar.kind);
}

// Most records are one of the national sets with no dates of the caller's.
BILMEX_HOT bool IsNationalRecord(const BusinessCalendar* record)
{
    return record != nullptr && record->kind >= 0 && record->kind < kCalendarKinds &&
           record->count == 0;
}

BILMEX_HOT bool ReadCalendar(const BusinessCalendar* record, Calendar& calendar)
{
    if (record == nullptr) {
        calendar = kSuiteCalendar;
        return true;
    }
    if (IsNationalRecord(record)) {
        calendar = NationalCalendar(record->kind);
        return true;
    }
    if (!ReadKind(record->kind, calendar) || record->count < 0 ||
        record->count > BILMEX_CALENDAR_CAPACITY)
        return false;
    for (std::int32_t i = 0; i < record->count; ++i)
        if (!IsValidEntry(record->entries[i])) return false;
    calendar.entries = record->entries;
    calendar.count = record->count;
    return true;
}

bool EntryFallsIn(const HolidayEntry& entry, std::int32_t year)
{
    return (entry.year == 0 || entry.year == year) && entry.day <= MonthLength(year, entry.month);
}

// The day is a holiday of the calendar's own rows beyond its national ones.
bool IsOwnHoliday(const Calendar& calendar, std::int32_t year, int day)
{
    bool found = false;
    if (calendar.HasPlace())
        for (const std::uint16_t holiday : PlaceHolidays(calendar.place, year))
            found = found || holiday == day;
    for (std::int32_t i = 0; i < calendar.count && !found; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        found = EntryFallsIn(entry, year) && DayOfYear(year, entry.month, entry.day) == day;
    }
    return found;
}

YearHolidays HolidaysOf(const Calendar& calendar, std::int32_t year)
{
    YearHolidays holidays = Base(calendar.kind, year);
    if (calendar.HasPlace())
        for (const std::uint16_t day : PlaceHolidays(calendar.place, year)) holidays.Mark(day);
    for (std::int32_t i = 0; i < calendar.count; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        if (EntryFallsIn(entry, year)) holidays.Mark(DayOfYear(year, entry.month, entry.day));
    }
    return holidays;
}

// Business days from 1 January 1901 up to 1 January of the year (1901 to
// 2100), for a calendar without dates of the caller's.
std::int32_t BusinessDaysBeforeYear(const Calendar& calendar, std::int32_t year)
{
    const std::int32_t days = BaseBusinessDaysBefore(calendar.kind, year);
    return calendar.HasPlace() ? days - PlaceHolidaysBefore(calendar.place, calendar.kind, year)
                               : days;
}

// Business days in the whole years first to end - 1.
std::int32_t BusinessDaysInYears(const Calendar& calendar, std::int32_t first, std::int32_t end)
{
    if (!calendar.HasOwnDates())
        return BusinessDaysBeforeYear(calendar, end) - BusinessDaysBeforeYear(calendar, first);
    std::int32_t days = 0;
    for (std::int32_t year = first; year < end; ++year)
        days += HolidaysOf(calendar, year).BusinessDays();
    return days;
}

int BusinessDaysIn(const Calendar& calendar, std::int32_t year)
{
    return BusinessDaysInYears(calendar, year, year + 1);
}

// The name of the row of `rows` kept on the day, or null.
const char* RowOn(std::span<const HolidayRule> rows, std::uint8_t kinds, std::int32_t year, int day)
{
    for (const HolidayRule& row : rows)
        if ((kinds == 0 || (row.calendars & kinds) != 0) && ObservedDay(row, year) == day)
            return row.name;
    return nullptr;
}

// The name of the date's holiday in the calendar, or null: the national
// rows first (of two on one day, Good Friday on 21 April, the fixed one),
// then the state's, the capital's and the caller's.
const char* FindHoliday(const Calendar& calendar, std::int32_t year, int month, int day)
{
    const int dayOfYear = DayOfYear(year, month, day);
    const char* name = RowOn(kNationalRules, KindRow(calendar.kind), year, dayOfYear);
    if (calendar.HasPlace()) {
        const std::span<const Place> places = Places();
        if (name == nullptr && IsCapital(calendar.place))
            name = RowOn(places[static_cast<std::size_t>(StateOf(calendar.place))].rules, 0, year,
                         dayOfYear);
        if (name == nullptr)
            name =
                RowOn(places[static_cast<std::size_t>(calendar.place)].rules, 0, year, dayOfYear);
    }
    for (std::int32_t i = 0; i < calendar.count && name == nullptr; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        if (entry.month == month && entry.day == day && (entry.year == 0 || entry.year == year))
            name = entry.label;
    }
    return name;
}

// ---- Dates in and out ------------------------------------------------------

struct Day {
    std::int32_t year;
    int dayOfYear;
};

BILMEX_HOT std::int32_t ReadDate(std::int32_t year, DayMonth dayMonth, Day& out)
{
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    if (!IsYearInRange(year)) return BILMEX_DATE_OUT_OF_RANGE;
    if (month < 1 || month > 12 || day < 1 || day > kMonthLengths[IsLeapYear(year) ? 1 : 0][month])
        return BILMEX_DATE_INVALID;
    out = Day{year, DayOfYear(year, month, day)};
    return 1;
}

BILMEX_HOT DateRec ToDateRec(std::int32_t year, int dayOfYear)
{
    const MonthDay date = DateOfDay(year, dayOfYear);
    return DateRec{year, static_cast<std::int8_t>(date.day), static_cast<std::int8_t>(date.month)};
}

// A day of the year counted past either end of its year, brought into the
// year it falls in.
BILMEX_HOT DateRec ToDateRecAcrossYears(std::int32_t year, int dayOfYear)
{
    if (dayOfYear < 0) return ToDateRec(year - 1, dayOfYear + YearLength(year - 1));
    if (dayOfYear >= YearLength(year)) return ToDateRec(year + 1, dayOfYear - YearLength(year));
    return ToDateRec(year, dayOfYear);
}

bool IsOpen(const Calendar& calendar, const Day& day)
{
    return !IsWeekendDay(day.year, day.dayOfYear) &&
           !Base(calendar.kind, day.year).Has(day.dayOfYear) &&
           !IsOwnHoliday(calendar, day.year, day.dayOfYear);
}

// A Monday to Saturday that is no holiday of the calendar.
bool IsWageDayOf(const Calendar& calendar, const Day& day)
{
    switch (WeekDayOf(day.year, day.dayOfYear)) {
        case kSunday:
            return false;
        case kSaturday:
            return !Base(calendar.kind, day.year).HasSaturday(day.dayOfYear) &&
                   !IsOwnHoliday(calendar, day.year, day.dayOfYear);
        default:
            return IsOpen(calendar, day);
    }
}

// Reads the calendar and the date an operation starts from.
BILMEX_HOT std::int32_t ReadArguments(const BusinessCalendar* record, std::int32_t year,
                                      DayMonth dayMonth, Calendar& calendar, Day& day)
{
    if (!ReadCalendar(record, calendar)) return BILMEX_CALENDAR_INVALID;
    return ReadDate(year, dayMonth, day);
}

// The answer 1 or 0 of `test` for a date of a calendar, or the error of
// either.
template <typename Test>
std::int32_t AskOfDay(const BusinessCalendar* record, std::int32_t year, DayMonth dayMonth,
                      Test test)
{
    Calendar calendar;
    Day day;
    if (const std::int32_t status = ReadArguments(record, year, dayMonth, calendar, day);
        status != 1)
        return status;
    return test(calendar, day) ? 1 : 0;
}

// ---- 64 days at once -------------------------------------------------------

// The days of a window that fall on `weekDays` (a bit per weekday, bit 0
// Sunday), by the weekday of the window's first day.
constexpr std::array<std::uint64_t, 7> WeekDayMasks(unsigned weekDays)
{
    std::array<std::uint64_t, 7> masks{};
    for (int first = 0; first < 7; ++first)
        for (int i = 0; i < kWindow; ++i)
            if ((weekDays >> ((first + i) % 7) & 1u) != 0)
                masks[static_cast<std::size_t>(first)] |= std::uint64_t{1} << i;
    return masks;
}

constexpr auto kWeekendMasks = WeekDayMasks(1u << kSunday | 1u << kSaturday);
constexpr auto kSundayMasks = WeekDayMasks(1u << kSunday);
constexpr auto kSaturdayMasks = WeekDayMasks(1u << kSaturday);

// The national holidays of the calendar's kind in the 64 days from day
// `first` of the year (from -64 to the year's length), across its ends.
BILMEX_HOT std::uint64_t NationalWindow(std::int32_t kind, std::int32_t year, int first)
{
    const std::size_t index = static_cast<std::size_t>(year - kFirstCivilYear);
    const YearEnds& ends = kYearEnds[static_cast<std::size_t>(kind)][index];
    const YearHolidays& base = Base(kind, year);
    if (first < 0) {
        const std::uint64_t own = first > -kWindow ? base.Window(0) << -first : 0;
        return own | ends.previousTail >> (kWindow + first);
    }
    const int rest = YearLength(year) - first;  // the year's days in the window
    return base.Window(first) | (rest < kWindow ? ends.nextHead << rest : 0);
}

// Sets the bits of a place's and the caller's holidays of one year (1901 to
// 2099) in a window whose bit 0 is day `offset` of that year: the place's on
// a Monday to Saturday, the caller's on any day.
BILMEX_HOT void AddOwnHolidays(const Calendar& calendar, std::int32_t year, int offset,
                               std::uint64_t& window)
{
    if (!IsYearInRange(year)) return;
    const auto mark = [&](int day) {
        const auto bit = static_cast<unsigned>(day - offset);
        if (bit < kWindow) window |= std::uint64_t{1} << bit;
    };
    if (calendar.HasPlace())
        for (const std::uint16_t day : PlaceHolidays(calendar.place, year)) mark(day);
    for (std::int32_t i = 0; i < calendar.count; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        if (EntryFallsIn(entry, year)) mark(DayOfYear(year, entry.month, entry.day));
    }
}

// The holidays of the 64 days from day `first` of the year (from -64 to the
// year's length), across the year's ends: the national ones on a Monday to
// Friday, the place's and the caller's as AddOwnHolidays marks them; the
// days before 1901 and after 2099 are closed.
BILMEX_HOT std::uint64_t HolidayWindow(const Calendar& calendar, std::int32_t year, int first)
{
    std::uint64_t window = NationalWindow(calendar.kind, year, first);
    if (!calendar.HasPlace() && !calendar.HasOwnDates()) return window;
    if (first < 0) AddOwnHolidays(calendar, year - 1, first + YearLength(year - 1), window);
    AddOwnHolidays(calendar, year, first, window);
    if (first + kWindow > YearLength(year))
        AddOwnHolidays(calendar, year + 1, first - YearLength(year), window);
    return window;
}

BILMEX_HOT std::size_t WeekDayOfWindow(std::int32_t year, int first)
{
    return static_cast<std::size_t>(WeekDayIndex(FirstDayOfYear(year) + first));
}

// The business days of the 64 days from day `first` of the year.
BILMEX_HOT std::uint64_t BusinessWindow(const Calendar& calendar, std::int32_t year, int first)
{
    return ~(HolidayWindow(calendar, year, first) | kWeekendMasks[WeekDayOfWindow(year, first)]);
}

// The position of the n-th set bit from the lowest (n from 1), or -1.
BILMEX_HOT int NthLowestBit(std::uint64_t bits, std::int32_t n)
{
    for (std::int32_t i = 1; i < n && bits != 0; ++i) bits &= bits - 1;
    return bits == 0 ? -1 : std::countr_zero(bits);
}

// The same from the highest.
BILMEX_HOT int NthHighestBit(std::uint64_t bits, std::int32_t n)
{
    for (std::int32_t i = 1; i < n && bits != 0; ++i)
        bits &= ~(std::uint64_t{1} << (63 - std::countl_zero(bits)));
    return bits == 0 ? -1 : 63 - std::countl_zero(bits);
}

// Moves shorter than this many business days try the window first; a window
// holds some 40 business days.
constexpr std::int32_t kShortMove = 32;

// The day `n` business days from the day (n = 0: the first on or after it),
// when the window around it holds it; false leaves the date alone.
BILMEX_HOT bool MoveInWindow(const Calendar& calendar, const Day& day, std::int32_t n,
                             DateRec* date)
{
    if (n >= 0) {
        const int first = day.dayOfYear + (n > 0 ? 1 : 0);
        const int bit = NthLowestBit(BusinessWindow(calendar, day.year, first), n > 0 ? n : 1);
        if (bit < 0) return false;
        *date = ToDateRecAcrossYears(day.year, first + bit);
        return true;
    }
    const int first = day.dayOfYear - kWindow;
    const int bit = NthHighestBit(BusinessWindow(calendar, day.year, first), -n);
    if (bit < 0) return false;
    *date = ToDateRecAcrossYears(day.year, first + bit);
    return true;
}

// ---- The long way: whole years ------------------------------------------------

// The year that holds the business day with `target` business days before
// it from 1 January 1901, and the business days of that year before it; the
// calendar has no dates of the caller's. A year has 240 to 262 business
// days: the estimate is off by a year or two at most.
bool FindYearOf(const Calendar& calendar, std::int64_t target, std::int32_t& year,
                std::int64_t& index)
{
    if (target < 0 || target >= BusinessDaysBeforeYear(calendar, kLastCivilYear + 1)) return false;
    year = kFirstCivilYear + static_cast<std::int32_t>(target / 251);
    if (year > kLastCivilYear) year = kLastCivilYear;
    while (BusinessDaysBeforeYear(calendar, year) > target) --year;
    while (BusinessDaysBeforeYear(calendar, year + 1) <= target) ++year;
    index = target - BusinessDaysBeforeYear(calendar, year);
    return true;
}

// The same for a calendar with dates of the caller's, a year at a time
// from the start's year, whose holidays are `start`.
bool StepToYearOf(const Calendar& calendar, const YearHolidays& start, std::int32_t& year,
                  std::int64_t& index)
{
    while (index < 0) {
        if (--year < kFirstCivilYear) return false;
        index += BusinessDaysIn(calendar, year);
    }
    for (;; ++year) {
        if (year > kLastCivilYear) return false;
        const int count =
            year == start.Year() ? start.BusinessDays() : BusinessDaysIn(calendar, year);
        if (index < count) return true;
        index -= count;
    }
}

// Writes the business day with `index` business days before it, counted
// from 1 January of the start's year (negative: back from it), skipping
// whole years by their counts.
std::int32_t WriteBusinessDay(const Calendar& calendar, const YearHolidays& start,
                              std::int64_t index, DateRec* date)
{
    std::int32_t year = start.Year();
    const bool found =
        calendar.HasOwnDates()
            ? StepToYearOf(calendar, start, year, index)
            : FindYearOf(calendar, BusinessDaysBeforeYear(calendar, year) + index, year, index);
    if (!found) return BILMEX_DATE_OUT_OF_RANGE;
    const YearHolidays holidays = year == start.Year() ? start : HolidaysOf(calendar, year);
    *date = ToDateRec(year, holidays.NthBusinessDay(static_cast<int>(index)));
    return 1;
}

// Moves the day by n business days a year at a time. Kept out of line, so
// that the short moves do not pay for its frame.
[[gnu::noinline]] std::int32_t MoveByYears(const Calendar& calendar, const Day& day, std::int32_t n,
                                           DateRec* date)
{
    const YearHolidays holidays = HolidaysOf(calendar, day.year);
    // Indexes count the business days before a day in its year: forward,
    // the n-th after the date; back, the n-th before it; 0, the first on or
    // after it.
    const std::int64_t before = holidays.BusinessDaysBefore(day.dayOfYear);
    const std::int64_t upTo = holidays.BusinessDaysBefore(day.dayOfYear + 1);
    const std::int64_t index = n > 0 ? upTo - 1 + n : n < 0 ? before + n : before;
    return WriteBusinessDay(calendar, holidays, index, date);
}

// Moves a date of a calendar with `move`, or gives the error of either.
template <typename Operation>
std::int32_t MoveDate(const BusinessCalendar* record, DateRec* date, Operation move)
{
    Calendar calendar;
    Day day;
    if (const std::int32_t status =
            ReadArguments(record, date->year, DayMonthOf(*date), calendar, day);
        status != 1)
        return status;
    return move(calendar, day);
}

// AddBusinessDays over any record, date and distance.
[[gnu::noinline]] std::int32_t MoveOnAnyCalendar(const BusinessCalendar* record, DateRec* date,
                                                 std::int32_t n)
{
    return MoveDate(record, date, [&](const Calendar& calendar, const Day& day) {
        if (n > -kShortMove && n < kShortMove && MoveInWindow(calendar, day, n, date)) return 1;
        return MoveByYears(calendar, day, n, date);
    });
}

// Business days after a up to and including b, for a on or before b.
std::int32_t BusinessDaysAfter(const Calendar& calendar, const Day& a, const Day& b)
{
    const YearHolidays first = HolidaysOf(calendar, a.year);
    const int upToA = first.BusinessDaysBefore(a.dayOfYear + 1);
    if (a.year == b.year) return first.BusinessDaysBefore(b.dayOfYear + 1) - upToA;
    const YearHolidays last = HolidaysOf(calendar, b.year);
    return first.BusinessDays() - upToA + BusinessDaysInYears(calendar, a.year + 1, b.year) +
           last.BusinessDaysBefore(b.dayOfYear + 1);
}

// ---- The n-th day of a month ----------------------------------------------------

// Reads the calendar, year and month of an n-th-day question; the first day
// of the month on 1.
std::int32_t ReadMonth(const BusinessCalendar* record, std::int32_t year, std::int32_t month,
                       Calendar& calendar, Day& first)
{
    if (!ReadCalendar(record, calendar)) return BILMEX_CALENDAR_INVALID;
    if (!IsYearInRange(year)) return BILMEX_DATE_OUT_OF_RANGE;
    if (month < 1 || month > 12) return BILMEX_DATE_INVALID;
    first = Day{year, DayOfYear(year, month, 1)};
    return 1;
}

// Writes the n-th day of `days`, a window from the month's first day, that
// lies in the month: 1, or 0 when there is none.
std::int32_t WriteNthOfMonth(std::uint64_t days, const Day& first, std::int32_t month,
                             std::int32_t n, DateRec* date)
{
    const int length = MonthLength(first.year, month);
    const int bit = n < 1 ? -1 : NthLowestBit(days & ((std::uint64_t{1} << length) - 1), n);
    if (bit < 0) return 0;
    *date = ToDateRec(first.year, first.dayOfYear + bit);
    return 1;
}

// The n-th day of the month among `days` (the 64 days from the month's
// first, as a bit set) of the calendar, or the error of the arguments.
template <typename Days>
std::int32_t NthOfMonth(const BusinessCalendar* record, std::int32_t year, std::int32_t month,
                        std::int32_t n, DateRec* date, Days days)
{
    Calendar calendar;
    Day first;
    if (const std::int32_t status = ReadMonth(record, year, month, calendar, first); status != 1)
        return status;
    return WriteNthOfMonth(days(calendar, first), first, month, n, date);
}

// The Saturdays of the window from the month's first day that are national
// holidays of the calendar (a place's and the caller's are in HolidayWindow).
std::uint64_t NationalSaturdays(const Calendar& calendar, const Day& first)
{
    const YearHolidays& base = Base(calendar.kind, first.year);
    std::uint64_t holidays = 0;
    for (std::uint64_t saturdays = kSaturdayMasks[WeekDayOfWindow(first.year, first.dayOfYear)];
         saturdays != 0; saturdays &= saturdays - 1) {
        const int bit = std::countr_zero(saturdays);
        if (first.dayOfYear + bit >= YearLength(first.year)) break;
        if (base.HasSaturday(first.dayOfYear + bit)) holidays |= std::uint64_t{1} << bit;
    }
    return holidays;
}

// ---- The caller's own holidays ----------------------------------------------

std::int32_t AddEntry(BusinessCalendar* record, std::int32_t year, int day, int month,
                      const char* label)
{
    const std::size_t length =
        label == nullptr ? 0 : BoundedLength(label, BILMEX_HOLIDAY_NAME_SIZE);
    if (length == BILMEX_HOLIDAY_NAME_SIZE) return BILMEX_LABEL_TOO_LONG;
    for (std::int32_t i = 0; i < record->count; ++i) {
        const HolidayEntry& entry = record->entries[i];
        if (entry.year == year && entry.day == day && entry.month == month) return 1;
    }
    if (record->count == BILMEX_CALENDAR_CAPACITY) return BILMEX_CALENDAR_FULL;
    HolidayEntry& entry = record->entries[record->count++];
    entry = HolidayEntry{};
    entry.year = year;
    entry.day = static_cast<std::int8_t>(day);
    entry.month = static_cast<std::int8_t>(month);
    if (length != 0) std::memcpy(entry.label, label, length);
    return 1;
}

// Empties the record and gives it a national set and a place (-1: none).
std::int32_t InitPlaceCalendar(BusinessCalendar* calendar, std::int32_t kind, int place)
{
    if (calendar == nullptr) return BILMEX_CALENDAR_INVALID;
    std::memset(calendar, 0, sizeof *calendar);
    if (!TakesPlaces(kind)) return BILMEX_CALENDAR_INVALID;
    if (place < 0) return BILMEX_PLACE_UNKNOWN;
    calendar->kind = kind | (place + 1) << kPlaceShift;
    return 1;
}

}  // namespace

extern "C" {

int32_t InitBusinessCalendar(BusinessCalendar* calendar, int32_t kind)
{
    if (calendar == nullptr) return BILMEX_CALENDAR_INVALID;
    std::memset(calendar, 0, sizeof *calendar);
    if (kind < 0 || kind >= kCalendarKinds) return BILMEX_CALENDAR_INVALID;
    calendar->kind = kind;
    return 1;
}

int32_t InitStateCalendar(BusinessCalendar* calendar, int32_t kind, const char* state)
{
    return InitPlaceCalendar(calendar, kind, FindState(state));
}

int32_t InitCityCalendar(BusinessCalendar* calendar, int32_t kind, int32_t ibgeCode)
{
    return InitPlaceCalendar(calendar, kind, FindCapital(ibgeCode));
}

int32_t AddYearlyHoliday(BusinessCalendar* calendar, DayMonth dayMonth, const char* label)
{
    Calendar checked;
    if (calendar == nullptr || !ReadCalendar(calendar, checked)) return BILMEX_CALENDAR_INVALID;
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    if (month < 1 || month > 12 || day < 1 || day > MonthLength(2000, month))
        return BILMEX_DATE_INVALID;
    return AddEntry(calendar, 0, day, month, label);
}

int32_t AddHolidayDate(BusinessCalendar* calendar, int32_t year, DayMonth dayMonth,
                       const char* label)
{
    Calendar checked;
    if (calendar == nullptr || !ReadCalendar(calendar, checked)) return BILMEX_CALENDAR_INVALID;
    Day day;
    if (const std::int32_t status = ReadDate(year, dayMonth, day); status != 1) return status;
    return AddEntry(calendar, year, DayOf(dayMonth), MonthOf(dayMonth), label);
}

int32_t IsBusinessDay(const BusinessCalendar* record, int32_t year, DayMonth dayMonth)
{
    return AskOfDay(record, year, dayMonth, IsOpen);
}

int32_t BusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date)
{
    return AddBusinessDays(calendar, date, 0);
}

int32_t BusinessDayOnOrBefore(const BusinessCalendar* record, DateRec* date)
{
    return MoveDate(record, date, [&](const Calendar& calendar, const Day& day) {
        // The window that ends on the day itself.
        const int first = day.dayOfYear - kWindow + 1;
        if (const int bit = NthHighestBit(BusinessWindow(calendar, day.year, first), 1); bit >= 0) {
            *date = ToDateRecAcrossYears(day.year, first + bit);
            return 1;
        }
        const YearHolidays holidays = HolidaysOf(calendar, day.year);
        return WriteBusinessDay(calendar, holidays,
                                holidays.BusinessDaysBefore(day.dayOfYear + 1) - 1, date);
    });
}

int32_t AddBusinessDays(const BusinessCalendar* record, DateRec* date, int32_t n)
{
    // The usual call, a calendar without dates of the caller's and a few
    // business days on, in a frame of its own.
    Calendar calendar = NationalCalendar(BILMEX_CALENDAR_SUITE);
    if (n >= 0 && n < kShortMove && record != nullptr && record->count == 0 &&
        ReadKind(record->kind, calendar)) {
        Day day;
        // A national calendar alone reads its table and nothing else.
        if (ReadDate(date->year, DayMonthOf(*date), day) == 1 &&
            (calendar.HasPlace() ? MoveInWindow(calendar, day, n, date)
                                 : MoveInWindow(NationalCalendar(calendar.kind), day, n, date)))
            return 1;
    }
    return MoveOnAnyCalendar(record, date, n);
}

int32_t CountBusinessDays(const BusinessCalendar* record, int32_t yearA, DayMonth a, int32_t yearB,
                          DayMonth b, int32_t* count)
{
    Calendar calendar;
    Day first, second;
    if (const std::int32_t status = ReadArguments(record, yearA, a, calendar, first); status != 1)
        return status;
    if (const std::int32_t status = ReadDate(yearB, b, second); status != 1) return status;
    const bool inOrder = first.year < second.year ||
                         (first.year == second.year && first.dayOfYear <= second.dayOfYear);
    *count = inOrder ? BusinessDaysAfter(calendar, first, second)
                     : -BusinessDaysAfter(calendar, second, first);
    return 1;
}

int32_t NthBusinessDay(const BusinessCalendar* record, int32_t year, int32_t month, int32_t n,
                       DateRec* date)
{
    return NthOfMonth(record, year, month, n, date, [](const Calendar& calendar, const Day& first) {
        return BusinessWindow(calendar, first.year, first.dayOfYear);
    });
}

int32_t IsWageDay(const BusinessCalendar* record, int32_t year, DayMonth dayMonth)
{
    return AskOfDay(record, year, dayMonth, IsWageDayOf);
}

int32_t NthWageDay(const BusinessCalendar* record, int32_t year, int32_t month, int32_t n,
                   DateRec* date)
{
    return NthOfMonth(record, year, month, n, date, [](const Calendar& calendar, const Day& first) {
        return ~(HolidayWindow(calendar, first.year, first.dayOfYear) |
                 kSundayMasks[WeekDayOfWindow(first.year, first.dayOfYear)] |
                 NationalSaturdays(calendar, first));
    });
}

char* HolidayName(const BusinessCalendar* record, int32_t year, DayMonth dayMonth, char* buffer)
{
    buffer[0] = '\0';
    Calendar calendar;
    Day day;
    if (ReadArguments(record, year, dayMonth, calendar, day) != 1) return buffer;
    const char* name = FindHoliday(calendar, year, MonthOf(dayMonth), DayOf(dayMonth));
    if (name == nullptr) return buffer;
    const std::size_t length = BoundedLength(name, BILMEX_HOLIDAY_NAME_SIZE - 1);
    std::memcpy(buffer, name, length);
    buffer[length] = '\0';
    return buffer;
}

}  // extern "C"
