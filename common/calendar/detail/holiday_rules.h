// A holiday as a row of data: the day it falls on in each year (a fixed date,
// a distance from Easter Sunday, or the year's last Monday to Friday), the
// rule that moves it to another weekday, the years it holds, its Portuguese
// name, and the law or list it comes from. The national rows, the states'
// and the capitals' are all of this shape, and a year's holidays that fall
// on a Monday to Friday are kept as a bit set by day of the year.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "common/calendar/detail/civil_days.h"
#include "common/calendar/detail/holidays.h"

namespace bilmex::detail {

// ---- Easter ----------------------------------------------------------------

// Easter Sunday as the suite's holiday test has it, as day of the year: a
// real date of its month in every year of the civil range.
inline constexpr auto kEasterDayOfYear = [] {
    std::array<std::int16_t, kCivilYears> days{};
    for (int i = 0; i < kCivilYears; ++i) {
        const DateRec easter = EasterSunday(kFirstCivilYear + i);
        days[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(DayOfYear(easter.year, easter.month, easter.day));
    }
    return days;
}();

constexpr int EasterDay(std::int32_t year)
{
    return kEasterDayOfYear[static_cast<std::size_t>(year - kFirstCivilYear)];
}

// 31 March 2024, 20 April 2025.
static_assert(EasterDay(2024) == DayOfYear(2024, 3, 31) &&
              EasterDay(2025) == DayOfYear(2025, 4, 20));

// ---- Rows ------------------------------------------------------------------

enum class DayRule : std::uint8_t {
    kFixed,        // day `day` of month `month`
    kFromEaster,   // `day` days after Easter Sunday (negative: before)
    kLastWeekday,  // the year's last Monday to Friday
};

// How a law moves a holiday that falls on some weekdays.
enum class Move : std::uint8_t {
    kNone,
    kToFriday,         // Monday to Thursday: to the Friday of that week
    kTuesdayThursday,  // Tuesday: to the Monday before; Thursday: to the Friday after
    kToSunday,         // Monday to Saturday: to the Sunday after
};

// Where a row's source stands: a law (or constitution) that sets the day,
// or only the official yearly calendars and notices, no law having been
// found; such rows hold from the year their calendar is covered from.
enum class Basis : std::uint8_t { kLaw, kList };

// The national calendars a national row belongs to, one bit per kind.
constexpr std::uint8_t kSuiteRow = 1u << 0;
constexpr std::uint8_t kNationalRow = 1u << 1;
constexpr std::uint8_t kBankingRow = 1u << 2;
constexpr std::uint8_t kMarketRow = 1u << 3;
constexpr int kCalendarKinds = 4;

constexpr std::uint8_t KindRow(std::int32_t kind)
{
    return static_cast<std::uint8_t>(1u << kind);
}

struct HolidayRule {
    DayRule rule;
    std::int8_t month;  // kFixed only
    std::int16_t day;   // day of the month, or days from Easter Sunday
    Move move;
    std::int16_t firstYear, lastYear;
    std::uint8_t calendars;  // national rows: the kinds that keep it
    const char* name;        // Windows-1252
    const char* source;
    Basis basis;
};

constexpr HolidayRule Fixed(int day, int month, int firstYear, int lastYear, const char* name,
                            const char* source, Basis basis = Basis::kLaw, Move move = Move::kNone)
{
    return HolidayRule{DayRule::kFixed,
                       static_cast<std::int8_t>(month),
                       static_cast<std::int16_t>(day),
                       move,
                       static_cast<std::int16_t>(firstYear),
                       static_cast<std::int16_t>(lastYear),
                       0,
                       name,
                       source,
                       basis};
}

constexpr HolidayRule FromEaster(int days, int firstYear, int lastYear, const char* name,
                                 const char* source, Basis basis = Basis::kLaw)
{
    return HolidayRule{DayRule::kFromEaster,
                       0,
                       static_cast<std::int16_t>(days),
                       Move::kNone,
                       static_cast<std::int16_t>(firstYear),
                       static_cast<std::int16_t>(lastYear),
                       0,
                       name,
                       source,
                       basis};
}

// A national row: the same, with the kinds that keep it.
constexpr HolidayRule ForKinds(std::uint8_t calendars, HolidayRule rule)
{
    rule.calendars = calendars;
    return rule;
}

constexpr int WeekDayOf(std::int32_t year, int dayOfYear)
{
    return WeekDayIndex(FirstDayOfYear(year) + dayOfYear);
}

constexpr bool IsWeekendDay(std::int32_t year, int dayOfYear)
{
    const int weekDay = WeekDayOf(year, dayOfYear);
    return weekDay == kSunday || weekDay == kSaturday;
}

constexpr int MovedDay(Move move, std::int32_t year, int dayOfYear)
{
    const int weekDay = WeekDayOf(year, dayOfYear);
    switch (move) {
        case Move::kNone:
            return dayOfYear;
        case Move::kToFriday:
            return weekDay >= kMonday && weekDay < kFriday ? dayOfYear + kFriday - weekDay
                                                           : dayOfYear;
        case Move::kTuesdayThursday:
            return weekDay == 2 ? dayOfYear - 1 : weekDay == 4 ? dayOfYear + 1 : dayOfYear;
        case Move::kToSunday:
            return weekDay == kSunday ? dayOfYear : dayOfYear + 7 - weekDay;
    }
    return dayOfYear;
}

constexpr int LastWeekdayOfYear(std::int32_t year)
{
    const int last = YearLength(year) - 1;
    const int weekDay = WeekDayOf(year, last);
    return last - (weekDay == kSaturday ? 1 : weekDay == kSunday ? 2 : 0);
}

// The day of the year the row is kept on in the year (after its move), or
// -1 when the row does not hold that year or the date does not exist.
constexpr int ObservedDay(const HolidayRule& row, std::int32_t year)
{
    if (year < row.firstYear || year > row.lastYear) return -1;
    switch (row.rule) {
        case DayRule::kFixed:
            if (row.day > MonthLength(year, row.month)) return -1;
            return MovedDay(row.move, year, DayOfYear(year, row.month, row.day));
        case DayRule::kFromEaster:
            return EasterDay(year) + row.day;
        case DayRule::kLastWeekday:
            return LastWeekdayOfYear(year);
    }
    return -1;
}

// ---- A year's holidays -----------------------------------------------------

// A year has a dozen holidays or so: one step per bit set beats a table or
// the library call that std::popcount becomes without the instruction.
constexpr int CountBits(std::uint64_t bits)
{
    int count = 0;
    for (; bits != 0; bits &= bits - 1) ++count;
    return count;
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

static_assert(WeekdaysBefore(WeekdayAt(12345)) == 12345 &&
              WeekDayIndex(WeekdayAt(12349)) != kSunday &&
              WeekDayIndex(WeekdayAt(12349)) != kSaturday);

// The holidays of one year that fall on a Monday to Friday, as a bit set by
// day of the year, and the business days they leave; and, apart, those that
// fall on a Saturday (for the wage-day count), one bit per Saturday.
class YearHolidays {
  public:
    static constexpr std::size_t kWords = 6;  // 384 bits for 366 days

    constexpr YearHolidays() = default;
    constexpr explicit YearHolidays(std::int32_t year)
        : year_(year), firstDay_(FirstDayOfYear(year))
    {
    }

    constexpr std::int32_t Year() const { return year_; }
    constexpr std::int32_t FirstDay() const { return firstDay_; }

    // Marks a day of the year; Sundays are not kept.
    constexpr void Mark(int day)
    {
        const int weekDay = WeekDayIndex(firstDay_ + day);
        if (weekDay == kSaturday)
            saturdays_ |= std::uint64_t{1} << SaturdayBit(day);
        else if (weekDay != kSunday)
            bits_[Word(day)] |= std::uint64_t{1} << Bit(day);
    }

    // Whether a Monday to Friday is marked.
    constexpr bool Has(int day) const { return (bits_[Word(day)] >> Bit(day) & 1u) != 0; }
    // Whether a Saturday is marked.
    constexpr bool HasSaturday(int day) const { return (saturdays_ >> SaturdayBit(day) & 1u) != 0; }

    // 64 days of holiday bits from day `first` of the year (0 to 383), zero
    // past the last word.
    constexpr std::uint64_t Window(int first) const
    {
        const std::size_t word = Word(first);
        const int shift = Bit(first);
        const std::uint64_t low = bits_[word] >> shift;
        if (shift == 0 || word + 1 == kWords) return low;
        return low | bits_[word + 1] << (64 - shift);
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
    static constexpr std::size_t Word(int day) { return static_cast<std::size_t>(day / 64); }
    static constexpr int Bit(int day) { return day % 64; }
    // Days of one weekday lie 7 apart: each Saturday has its own day / 7.
    static constexpr int SaturdayBit(int day) { return day / 7; }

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
    std::uint64_t saturdays_ = 0;
};

}  // namespace bilmex::detail
