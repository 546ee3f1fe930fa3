// Business days over three holiday calendars (the suite's, the national one
// by current law and the banking one) and the caller's own dates, for the
// years 1901 to 2099, where every fourth year is a leap year and the
// library's weekdays are the civil ones.
//
// Every operation works a year at a time: a year's holidays that fall on a
// Monday to Friday are a bit set by day of the year, the Mondays to Fridays
// are counted by weekday arithmetic, and whole years are skipped by their
// business-day counts (a table for the three calendars, computed when the
// library is compiled). Moving by 10,000 business days thus takes some forty
// table steps and two years' bit sets, not 14,000 single days.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/bilmex.h"
#include "common/calendar/detail/business_days.h"
#include "common/calendar/detail/holidays.h"
#include "common/detail/standard.h"

// The calendar record is shared with C callers, in 32- and 64-bit programs.
static_assert(sizeof(HolidayEntry) == 56 && offsetof(HolidayEntry, day) == 4 &&
              offsetof(HolidayEntry, month) == 5 && offsetof(HolidayEntry, label) == 6);
static_assert(sizeof(BusinessCalendar) == 8 + BILMEX_CALENDAR_CAPACITY * sizeof(HolidayEntry) &&
              offsetof(BusinessCalendar, entries) == 8);

namespace {

using bilmex::detail::BoundedLength;
using bilmex::detail::kFirstBusinessYear;
using bilmex::detail::kLastBusinessYear;

constexpr int kYears = kLastBusinessYear - kFirstBusinessYear + 1;
constexpr int kKinds = 3;

// ---- The calendar of 1901 to 2099 ----------------------------------------

constexpr bool IsLeapYear(std::int32_t year)
{
    return year % 4 == 0;
}

constexpr int YearLength(std::int32_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

// Days before each month in a common year; the last entry is the year.
constexpr int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

constexpr int MonthLength(std::int32_t year, int month)
{
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1] +
           (month == 2 && IsLeapYear(year) ? 1 : 0);
}

// Day of the year, 0 for 1 January.
constexpr int DayOfYear(std::int32_t year, int month, int day)
{
    return kDaysBeforeMonth[month - 1] + (month > 2 && IsLeapYear(year) ? 1 : 0) + day - 1;
}

// DayNumber's count: 1 January of year 1 is day 1, a Sunday.
constexpr std::int32_t FirstDayOfYear(std::int32_t year)
{
    return 1 + 365 * (year - 1) + (year - 1) / 4;
}

// 0 for Sunday to 6 for Saturday.
constexpr int WeekDayIndex(std::int32_t dayNumber)
{
    return (dayNumber - 1) % 7;
}

constexpr bool IsWeekend(std::int32_t dayNumber)
{
    const int weekDay = WeekDayIndex(dayNumber);
    return weekDay == 0 || weekDay == 6;
}

// The Mondays to Fridays before a day number, counted from day 1.
constexpr std::int32_t WeekdaysBefore(std::int32_t dayNumber)
{
    const std::int32_t days = dayNumber - 1;
    const std::int32_t rest = days % 7;  // days after the last whole week, from a Sunday
    return days / 7 * 5 + (rest == 0 ? 0 : rest - 1);
}

// The day number of the Monday to Friday that has `index` of them before it.
constexpr std::int32_t WeekdayAt(std::int32_t index)
{
    return 2 + index / 5 * 7 + index % 5;
}

static_assert(WeekdaysBefore(WeekdayAt(12345)) == 12345 && !IsWeekend(WeekdayAt(12349)));
// 1 January 2000 was a Saturday, 2 January 2000 a Sunday.
static_assert(WeekDayIndex(FirstDayOfYear(2000)) == 6 && FirstDayOfYear(2000) == 730135);

// Easter Sunday as the suite's holiday test has it, as day of the year: a
// real date of its month in every year of the range.
constexpr int ComputeEasterDayOfYear(std::int32_t year)
{
    const DateRec easter = bilmex::detail::EasterSunday(year);
    return DayOfYear(year, easter.month, easter.day);
}

constexpr auto kEasterDayOfYear = [] {
    std::array<std::int16_t, kYears> days{};
    for (int i = 0; i < kYears; ++i)
        days[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(ComputeEasterDayOfYear(kFirstBusinessYear + i));
    return days;
}();

constexpr int Easter(std::int32_t year)
{
    return kEasterDayOfYear[static_cast<std::size_t>(year - kFirstBusinessYear)];
}

// 31 March 2024, 20 April 2025.
static_assert(Easter(2024) == DayOfYear(2024, 3, 31) && Easter(2025) == DayOfYear(2025, 4, 20));

// ---- The holidays of the three calendars ---------------------------------

// The calendars that keep a holiday, one bit per kind.
constexpr std::uint8_t kSuite = 1u << BILMEX_CALENDAR_SUITE;
constexpr std::uint8_t kNational = 1u << BILMEX_CALENDAR_NATIONAL;
constexpr std::uint8_t kBanking = 1u << BILMEX_CALENDAR_BANKING;
constexpr std::uint8_t kEvery = kSuite | kNational | kBanking;

constexpr std::uint8_t KindBit(std::int32_t kind)
{
    return static_cast<std::uint8_t>(1u << kind);
}

struct FixedHoliday {
    int month, day;
    std::int32_t firstYear;
    std::uint8_t calendars;
    const char* name;  // Windows-1252
};

// The suite's eight, and 20 November, a national holiday from 2024 on.
constexpr FixedHoliday kFixedHolidays[] = {
    {1, 1, kFirstBusinessYear, kEvery, "Confraterniza\xE7\xE3o Universal"},
    {4, 21, kFirstBusinessYear, kEvery, "Tiradentes"},
    {5, 1, kFirstBusinessYear, kEvery, "Dia do Trabalho"},
    {9, 7, kFirstBusinessYear, kEvery, "Independ\xEAncia do Brasil"},
    {10, 12, kFirstBusinessYear, kEvery, "Nossa Senhora Aparecida"},
    {11, 2, kFirstBusinessYear, kEvery, "Finados"},
    {11, 15, kFirstBusinessYear, kEvery,
     "Proclama\xE7\xE3o da Rep\xFA"
     "blica"},
    {11, 20, 2024, kNational | kBanking, "Dia Nacional de Zumbi e da Consci\xEAncia Negra"},
    {12, 25, kFirstBusinessYear, kEvery, "Natal"},
};

struct MovableHoliday {
    int fromEaster;  // days after Easter Sunday
    std::uint8_t calendars;
    const char* name;
};

constexpr MovableHoliday kMovableHolidays[] = {
    {-48, kBanking, "Carnaval"},           // Monday
    {-47, kSuite | kBanking, "Carnaval"},  // Tuesday
    {-2, kEvery, "Sexta-feira Santa"},
    {60, kSuite | kBanking, "Corpus Christi"},
};

// Banks do not serve the public on the year's last business day: 31
// December, or the Friday before when it falls on a weekend.
constexpr char kLastBankingDayName[] = "\xDAltimo dia do ano";

constexpr int LastWeekdayOfYear(std::int32_t year)
{
    const int last = YearLength(year) - 1;
    const int weekDay = WeekDayIndex(FirstDayOfYear(year) + last);
    return last - (weekDay == 6 ? 1 : weekDay == 0 ? 2 : 0);
}

// A year has a dozen holidays or so: one step per bit set beats a table or
// the library call that std::popcount becomes without the instruction.
constexpr int CountBits(std::uint64_t bits)
{
    int count = 0;
    for (; bits != 0; bits &= bits - 1) ++count;
    return count;
}

// The holidays of one year that fall on a Monday to Friday, as a bit set by
// day of the year, and the business days they leave.
class YearHolidays {
  public:
    constexpr YearHolidays() = default;
    constexpr explicit YearHolidays(std::int32_t year)
        : year_(year), firstDay_(FirstDayOfYear(year))
    {
    }

    constexpr std::int32_t Year() const { return year_; }

    constexpr void Mark(int day)
    {
        if (!IsWeekend(firstDay_ + day)) bits_[Word(day)] |= std::uint64_t{1} << Bit(day);
    }

    // Business days among the year's days before `day` (0 to the length).
    constexpr int BusinessDaysBefore(int day) const
    {
        return WeekdaysBefore(firstDay_ + day) - WeekdaysBefore(firstDay_) - HolidaysBefore(day);
    }

    constexpr int BusinessDays() const { return BusinessDaysBefore(YearLength(year_)); }

    // The day of the year of the business day with `index` business days
    // before it in the year (index below BusinessDays()): the Monday to
    // Friday with that index, moved one weekday on for each holiday up to it.
    constexpr int NthBusinessDay(int index) const
    {
        std::int32_t weekday = WeekdaysBefore(firstDay_) + index;
        int day = WeekdayAt(weekday) - firstDay_;
        for (std::size_t word = 0; word < kWords; ++word) {
            for (std::uint64_t bits = bits_[word]; bits != 0; bits &= bits - 1) {
                const int holiday = static_cast<int>(word) * 64 + std::countr_zero(bits);
                if (holiday > day) return day;
                day = WeekdayAt(++weekday) - firstDay_;
            }
        }
        return day;
    }

  private:
    static constexpr std::size_t kWords = 6;  // 384 bits for 366 days

    static constexpr std::size_t Word(int day) { return static_cast<std::size_t>(day / 64); }
    static constexpr int Bit(int day) { return day % 64; }

    constexpr int HolidaysBefore(int day) const
    {
        int count = 0;
        for (std::size_t word = 0; word < Word(day); ++word) count += CountBits(bits_[word]);
        if (Bit(day) != 0)
            count += CountBits(bits_[Word(day)] & ((std::uint64_t{1} << Bit(day)) - 1));
        return count;
    }

    std::int32_t year_ = 0;
    std::int32_t firstDay_ = 0;
    std::uint64_t bits_[kWords]{};
};

constexpr YearHolidays BaseHolidays(std::int32_t kind, std::int32_t year)
{
    YearHolidays holidays(year);
    const std::uint8_t bit = KindBit(kind);
    for (const FixedHoliday& h : kFixedHolidays)
        if ((h.calendars & bit) != 0 && year >= h.firstYear)
            holidays.Mark(DayOfYear(year, h.month, h.day));
    for (const MovableHoliday& h : kMovableHolidays)
        if ((h.calendars & bit) != 0) holidays.Mark(Easter(year) + h.fromEaster);
    if (kind == BILMEX_CALENDAR_BANKING) holidays.Mark(LastWeekdayOfYear(year));
    return holidays;
}

// Each calendar's holidays of each year, and its business days from
// 1 January 1901 up to 1 January of each year from 1901 to 2100, computed
// by the compiler from the rules above.
template <typename Row>
using KindTable = std::array<Row, kKinds>;

constexpr auto kBaseHolidays = [] {
    KindTable<std::array<YearHolidays, kYears>> table{};
    for (std::int32_t kind = 0; kind < kKinds; ++kind)
        for (std::size_t i = 0; i < kYears; ++i)
            table[static_cast<std::size_t>(kind)][i] =
                BaseHolidays(kind, kFirstBusinessYear + static_cast<int>(i));
    return table;
}();

constexpr auto kBusinessDaysBefore = [] {
    KindTable<std::array<std::int32_t, kYears + 1>> table{};
    for (std::size_t kind = 0; kind < kKinds; ++kind)
        for (std::size_t i = 0; i < kYears; ++i)
            table[kind][i + 1] = table[kind][i] + kBaseHolidays[kind][i].BusinessDays();
    return table;
}();

constexpr std::int32_t BaseBusinessDaysBefore(std::int32_t kind, std::int32_t year)
{
    return kBusinessDaysBefore[static_cast<std::size_t>(kind)]
                              [static_cast<std::size_t>(year - kFirstBusinessYear)];
}

// 2024 has 262 Mondays to Fridays, of which the national calendar takes six:
// 1 January, Good Friday (29 March), 1 May, 15 and 20 November, 25 December.
static_assert(BaseBusinessDaysBefore(BILMEX_CALENDAR_NATIONAL, 2025) -
                  BaseBusinessDaysBefore(BILMEX_CALENDAR_NATIONAL, 2024) ==
              262 - 6);

// ---- The caller's calendar ------------------------------------------------

// A calendar as the operations read it, once its record has been checked.
struct Calendar {
    std::int32_t kind;
    const HolidayEntry* entries;
    std::int32_t count;
};

constexpr Calendar kSuiteCalendar{BILMEX_CALENDAR_SUITE, nullptr, 0};

bool IsYearInRange(std::int32_t year)
{
    return year >= kFirstBusinessYear && year <= kLastBusinessYear;
}

// A yearly entry may be 29 February, kept in leap years only.
bool IsValidEntry(const HolidayEntry& entry)
{
    if (BoundedLength(entry.label, sizeof entry.label) == sizeof entry.label) return false;
    if (entry.month < 1 || entry.month > 12 || entry.day < 1) return false;
    if (entry.year == 0) return entry.day <= MonthLength(2000, entry.month);
    return IsYearInRange(entry.year) && entry.day <= MonthLength(entry.year, entry.month);
}

bool ReadCalendar(const BusinessCalendar* record, Calendar& calendar)
{
    if (record == nullptr) {
        calendar = kSuiteCalendar;
        return true;
    }
    if (record->kind < 0 || record->kind >= kKinds || record->count < 0 ||
        record->count > BILMEX_CALENDAR_CAPACITY)
        return false;
    for (std::int32_t i = 0; i < record->count; ++i)
        if (!IsValidEntry(record->entries[i])) return false;
    calendar = Calendar{record->kind, record->entries, record->count};
    return true;
}

bool EntryFallsIn(const HolidayEntry& entry, std::int32_t year)
{
    return (entry.year == 0 || entry.year == year) && entry.day <= MonthLength(year, entry.month);
}

YearHolidays HolidaysOf(const Calendar& calendar, std::int32_t year)
{
    YearHolidays holidays = kBaseHolidays[static_cast<std::size_t>(calendar.kind)]
                                         [static_cast<std::size_t>(year - kFirstBusinessYear)];
    for (std::int32_t i = 0; i < calendar.count; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        if (EntryFallsIn(entry, year)) holidays.Mark(DayOfYear(year, entry.month, entry.day));
    }
    return holidays;
}

int BusinessDaysIn(const Calendar& calendar, std::int32_t year)
{
    if (calendar.count == 0)
        return BaseBusinessDaysBefore(calendar.kind, year + 1) -
               BaseBusinessDaysBefore(calendar.kind, year);
    return HolidaysOf(calendar, year).BusinessDays();
}

// Business days in the whole years first to end - 1.
std::int32_t BusinessDaysInYears(const Calendar& calendar, std::int32_t first, std::int32_t end)
{
    if (calendar.count == 0)
        return BaseBusinessDaysBefore(calendar.kind, end) -
               BaseBusinessDaysBefore(calendar.kind, first);
    std::int32_t days = 0;
    for (std::int32_t year = first; year < end; ++year) days += BusinessDaysIn(calendar, year);
    return days;
}

// The name of the date's holiday in the calendar, or null. National names
// come first; of two on one day (Good Friday on 21 April) the fixed one.
const char* FindHoliday(const Calendar& calendar, std::int32_t year, int month, int day)
{
    const std::uint8_t bit = KindBit(calendar.kind);
    for (const FixedHoliday& h : kFixedHolidays)
        if (h.month == month && h.day == day && (h.calendars & bit) != 0 && year >= h.firstYear)
            return h.name;
    const int dayOfYear = DayOfYear(year, month, day);
    for (const MovableHoliday& h : kMovableHolidays)
        if ((h.calendars & bit) != 0 && dayOfYear == Easter(year) + h.fromEaster) return h.name;
    if (calendar.kind == BILMEX_CALENDAR_BANKING && dayOfYear == LastWeekdayOfYear(year))
        return kLastBankingDayName;
    for (std::int32_t i = 0; i < calendar.count; ++i) {
        const HolidayEntry& entry = calendar.entries[i];
        if (entry.month == month && entry.day == day && (entry.year == 0 || entry.year == year))
            return entry.label;
    }
    return nullptr;
}

// ---- Dates in and out ------------------------------------------------------

struct Day {
    std::int32_t year;
    int dayOfYear;
};

std::int32_t ReadDate(std::int32_t year, DayMonth dayMonth, Day& out)
{
    const int day = DayOf(dayMonth), month = MonthOf(dayMonth);
    if (!IsYearInRange(year)) return BILMEX_DATE_OUT_OF_RANGE;
    if (month < 1 || month > 12 || day < 1 || day > MonthLength(year, month))
        return BILMEX_DATE_INVALID;
    out = Day{year, DayOfYear(year, month, day)};
    return 1;
}

DateRec ToDateRec(std::int32_t year, int dayOfYear)
{
    const int leap = IsLeapYear(year) ? 1 : 0;
    int month = 1;
    while (month < 12 && dayOfYear >= kDaysBeforeMonth[month] + (month >= 2 ? leap : 0)) ++month;
    const int day = dayOfYear - kDaysBeforeMonth[month - 1] - (month > 2 ? leap : 0) + 1;
    return DateRec{year, static_cast<std::int8_t>(day), static_cast<std::int8_t>(month)};
}

// Whether the day is a business day, by its own rules, without the year's.
bool IsOpen(const Calendar& calendar, const Day& day)
{
    if (IsWeekend(FirstDayOfYear(day.year) + day.dayOfYear)) return false;
    const DateRec date = ToDateRec(day.year, day.dayOfYear);
    return FindHoliday(calendar, day.year, date.month, date.day) == nullptr;
}

// Reads the calendar and the date an operation starts from.
std::int32_t ReadArguments(const BusinessCalendar* record, std::int32_t year, DayMonth dayMonth,
                           Calendar& calendar, Day& day)
{
    if (!ReadCalendar(record, calendar)) return BILMEX_CALENDAR_INVALID;
    return ReadDate(year, dayMonth, day);
}

// Writes the business day with `index` business days before it, counted
// from 1 January of the start's year (negative: back from it), skipping
// whole years by their counts.
std::int32_t WriteBusinessDay(const Calendar& calendar, const YearHolidays& start,
                              std::int64_t index, DateRec* date)
{
    std::int32_t year = start.Year();
    while (index < 0) {
        if (--year < kFirstBusinessYear) return BILMEX_DATE_OUT_OF_RANGE;
        index += BusinessDaysIn(calendar, year);
    }
    for (;; ++year) {
        if (year > kLastBusinessYear) return BILMEX_DATE_OUT_OF_RANGE;
        const int count =
            year == start.Year() ? start.BusinessDays() : BusinessDaysIn(calendar, year);
        if (index < count) break;
        index -= count;
    }
    const YearHolidays holidays = year == start.Year() ? start : HolidaysOf(calendar, year);
    *date = ToDateRec(year, holidays.NthBusinessDay(static_cast<int>(index)));
    return 1;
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

}  // namespace

extern "C" {

int32_t InitBusinessCalendar(BusinessCalendar* calendar, int32_t kind)
{
    if (calendar == nullptr) return BILMEX_CALENDAR_INVALID;
    std::memset(calendar, 0, sizeof *calendar);
    if (kind < 0 || kind >= kKinds) return BILMEX_CALENDAR_INVALID;
    calendar->kind = kind;
    return 1;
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
    Calendar calendar;
    Day day;
    if (const std::int32_t status = ReadArguments(record, year, dayMonth, calendar, day);
        status != 1)
        return status;
    return IsOpen(calendar, day) ? 1 : 0;
}

int32_t BusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date)
{
    return AddBusinessDays(calendar, date, 0);
}

int32_t BusinessDayOnOrBefore(const BusinessCalendar* record, DateRec* date)
{
    Calendar calendar;
    Day day;
    if (const std::int32_t status =
            ReadArguments(record, date->year, DayMonthOf(*date), calendar, day);
        status != 1)
        return status;
    if (IsOpen(calendar, day)) return 1;
    const YearHolidays holidays = HolidaysOf(calendar, day.year);
    return WriteBusinessDay(calendar, holidays, holidays.BusinessDaysBefore(day.dayOfYear + 1) - 1,
                            date);
}

int32_t AddBusinessDays(const BusinessCalendar* record, DateRec* date, int32_t n)
{
    Calendar calendar;
    Day day;
    if (const std::int32_t status =
            ReadArguments(record, date->year, DayMonthOf(*date), calendar, day);
        status != 1)
        return status;
    // Most due dates are business days already.
    if (n == 0 && IsOpen(calendar, day)) return 1;
    const YearHolidays holidays = HolidaysOf(calendar, day.year);
    // Indexes count the business days before a day in its year: forward,
    // the n-th after the date; back, the n-th before it; 0, the first on or
    // after it.
    const std::int64_t before = holidays.BusinessDaysBefore(day.dayOfYear);
    const std::int64_t upTo = holidays.BusinessDaysBefore(day.dayOfYear + 1);
    const std::int64_t index = n > 0 ? upTo - 1 + n : n < 0 ? before + n : before;
    return WriteBusinessDay(calendar, holidays, index, date);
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
    Calendar calendar;
    if (!ReadCalendar(record, calendar)) return BILMEX_CALENDAR_INVALID;
    if (!IsYearInRange(year)) return BILMEX_DATE_OUT_OF_RANGE;
    if (month < 1 || month > 12) return BILMEX_DATE_INVALID;
    const YearHolidays holidays = HolidaysOf(calendar, year);
    const int first = DayOfYear(year, month, 1);
    const int before = holidays.BusinessDaysBefore(first);
    const int inMonth = holidays.BusinessDaysBefore(first + MonthLength(year, month)) - before;
    if (n < 1 || n > inMonth) return 0;
    *date = ToDateRec(year, holidays.NthBusinessDay(before + n - 1));
    return 1;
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

// ---- The plain forms, one day at a time -------------------------------------

namespace bilmex::detail {

namespace {

bool IsBefore(const DateRec& a, const DateRec& b)
{
    return CompareDates(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) < 0;
}

// Steps `count` business days with `step`; the error of the first refused day.
std::int32_t StepBusinessDays(const BusinessCalendar* calendar, DateRec& date, std::int64_t count,
                              void (*step)(DateRec*))
{
    for (std::int64_t found = 0; found < count;) {
        step(&date);
        const std::int32_t business = IsBusinessDay(calendar, date.year, DayMonthOf(date));
        if (business < 0) return business;
        found += business;
    }
    return 1;
}

// The date itself when it is a business day, else the first one a day's
// step at a time in the step's direction.
std::int32_t SteppedRoll(const BusinessCalendar* calendar, DateRec* date, void (*step)(DateRec*))
{
    const std::int32_t business = IsBusinessDay(calendar, date->year, DayMonthOf(*date));
    if (business != 0) return business;
    DateRec day = *date;
    const std::int32_t status = StepBusinessDays(calendar, day, 1, step);
    if (status == 1) *date = day;
    return status;
}

}  // namespace

std::int32_t SteppedBusinessDayOnOrAfter(const BusinessCalendar* calendar, DateRec* date)
{
    return SteppedRoll(calendar, date, NextDay);
}

std::int32_t SteppedBusinessDayOnOrBefore(const BusinessCalendar* calendar, DateRec* date)
{
    return SteppedRoll(calendar, date, PreviousDay);
}

std::int32_t SteppedAddBusinessDays(const BusinessCalendar* calendar, DateRec* date, std::int32_t n)
{
    if (n == 0) return SteppedBusinessDayOnOrAfter(calendar, date);
    const std::int32_t business = IsBusinessDay(calendar, date->year, DayMonthOf(*date));
    if (business < 0) return business;
    DateRec day = *date;
    const std::int64_t count = n;
    const std::int32_t status = count > 0 ? StepBusinessDays(calendar, day, count, NextDay)
                                          : StepBusinessDays(calendar, day, -count, PreviousDay);
    if (status == 1) *date = day;
    return status;
}

std::int32_t SteppedCountBusinessDays(const BusinessCalendar* calendar, std::int32_t yearA,
                                      DayMonth a, std::int32_t yearB, DayMonth b,
                                      std::int32_t* count)
{
    if (const std::int32_t status = IsBusinessDay(calendar, yearA, a); status < 0) return status;
    if (const std::int32_t status = IsBusinessDay(calendar, yearB, b); status < 0) return status;
    const DateRec dateA{yearA, DayOf(a), MonthOf(a)}, dateB{yearB, DayOf(b), MonthOf(b)};
    const bool inOrder = !IsBefore(dateB, dateA);
    DateRec day = inOrder ? dateA : dateB;
    const DateRec last = inOrder ? dateB : dateA;
    std::int32_t days = 0;
    while (IsBefore(day, last)) {
        NextDay(&day);
        days += IsBusinessDay(calendar, day.year, DayMonthOf(day));
    }
    *count = inOrder ? days : -days;
    return 1;
}

std::int32_t SteppedNthBusinessDay(const BusinessCalendar* calendar, std::int32_t year,
                                   std::int32_t month, std::int32_t n, DateRec* date)
{
    const auto monthField = static_cast<std::int8_t>(month);
    if (month < 1 || month > 12) {
        const std::int32_t status = IsBusinessDay(calendar, year, MakeDayMonth(1, 1));
        return status < 0 ? status : BILMEX_DATE_INVALID;
    }
    DateRec day{year, 1, monthField};
    if (const std::int32_t status = IsBusinessDay(calendar, year, DayMonthOf(day)); status < 0)
        return status;
    for (std::int32_t found = 0; day.month == monthField && day.year == year; NextDay(&day)) {
        found += IsBusinessDay(calendar, day.year, DayMonthOf(day));
        if (found == n && n >= 1) {
            *date = day;
            return 1;
        }
    }
    return 0;
}

}  // namespace bilmex::detail
