// Dates read and written as fixed-position text, and the calendar steps, on
// any input: ParseDate and ParseMonthYear against a reference that cuts the
// fields out of the padded text; FormatDate into exactly 11 characters,
// giving the empty text or 10 characters, and read back by ParseDate;
// NextDay and PreviousDay undoing each other; DayNumber, WeekDay and
// DateDifference staying in their ranges; DayNumber and WeekDay over 1901 to
// 2099, where the four-year leap rule agrees with the civil calendar, against
// the civil day count and Zeller's congruence; and CompareDates,
// CompareYearMonth and CompareMonthDay against field-by-field comparisons.
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "common/bilmex.h"
#include "common/detail/standard.h"
#include "fuzz/fuzz_support.h"

namespace {

using bilmex::detail::DecimalToInt;

std::string ShowDate(DateRec d)
{
    return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

bool Same(DateRec a, DateRec b)
{
    return a.year == b.year && a.day == b.day && a.month == b.month;
}

DateRec ReferenceParseDate(std::string_view text)
{
    std::string padded(text.substr(0, 10));
    padded.resize(10, ' ');
    const std::string_view v(padded);
    DateRec d{};
    d.day =
        static_cast<std::int8_t>(static_cast<std::uint8_t>(DecimalToInt(v.substr(0, 2)) & 0xFF));
    d.month =
        static_cast<std::int8_t>(static_cast<std::uint8_t>(DecimalToInt(v.substr(3, 2)) & 0xFF));
    d.year = DecimalToInt(v.substr(6, 4));
    return d;
}

DateRec ReferenceParseMonthYear(std::int32_t day, const std::string& text)
{
    char built[64];
    std::snprintf(built, sizeof built, "%02d/%-7.20s", day, text.c_str());
    return ReferenceParseDate(built);
}

void CheckParse(const std::string& text, std::int32_t day)
{
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    DateRec got{0x5A5A5A5A, 0x5A, 0x5A};
    ParseDate(buffer.data(), &got);
    const DateRec want = ReferenceParseDate(text);
    FUZZ_CHECK(Same(got, want), "ParseDate " + fuzz::Show(text) + " gave " + ShowDate(got) +
                                    ", want " + ShowDate(want));
    DateRec gotMonthYear{0x5A5A5A5A, 0x5A, 0x5A};
    ParseMonthYear(day, buffer.data(), &gotMonthYear);
    const DateRec wantMonthYear = ReferenceParseMonthYear(day, text);
    FUZZ_CHECK(Same(gotMonthYear, wantMonthYear),
               "ParseMonthYear " + std::to_string(day) + " " + fuzz::Show(text) + " gave " +
                   ShowDate(gotMonthYear) + ", want " + ShowDate(wantMonthYear));
}

void CheckFormat(DateRec date)
{
    fuzz::Buffer buffer(11);
    FUZZ_CHECK(FormatDate(date.year, DayMonthOf(date), buffer.data()) == buffer.data(),
               "FormatDate returns its buffer");
    const std::string_view text = FUZZ_TEXT(buffer);
    if (date.year == 0) {
        FUZZ_CHECK(text.empty(), "FormatDate of year 0 gave " + fuzz::Show(text));
        return;
    }
    const DateRec shown{
        date.year >= 1 && date.year <= 9999 ? date.year : 0,
        static_cast<std::int8_t>(date.day >= 1 && date.day <= 31 ? date.day : 0),
        static_cast<std::int8_t>(date.month >= 1 && date.month <= 13 ? date.month : 0)};
    char want[32];
    std::snprintf(want, sizeof want, "%02d/%02d/%04d", shown.day, shown.month, shown.year);
    FUZZ_CHECK(text == want, "FormatDate " + ShowDate(date) + " gave " + fuzz::Show(text));
    DateRec back{};
    ParseDate(buffer.data(), &back);
    FUZZ_CHECK(Same(back, shown),
               "ParseDate(FormatDate " + ShowDate(date) + ") gave " + ShowDate(back));
}

bool IsValid(DateRec d)
{
    return d.year >= 1 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= DaysInMonth(d.year, DayMonthOf(d));
}

// Stepping and counting on any date must not fault; on a valid date of the
// years that the day number can count, the steps are exact.
void CheckSteps(DateRec date)
{
    DateRec next = date;
    NextDay(&next);
    DateRec previous = date;
    PreviousDay(&previous);
    const std::int32_t length = DaysInMonth(date.year, DayMonthOf(date));
    FUZZ_CHECK(length >= 0 && length <= 31, "DaysInMonth " + ShowDate(date));
    (void)DayNumber(date.year, DayMonthOf(date));
    (void)WeekDay(date.year, DayMonthOf(date));
    if (!IsValid(date) || date.year > 5000000) return;

    DateRec back = next;
    PreviousDay(&back);
    FUZZ_CHECK(Same(back, date),
               "PreviousDay(NextDay " + ShowDate(date) + ") gave " + ShowDate(back));
    if (!(date.year == 1 && date.month == 1 && date.day == 1)) {
        DateRec forward = previous;
        NextDay(&forward);
        FUZZ_CHECK(Same(forward, date),
                   "NextDay(PreviousDay " + ShowDate(date) + ") gave " + ShowDate(forward));
        FUZZ_CHECK(
            CompareDates(previous.year, DayMonthOf(previous), date.year, DayMonthOf(date)) == -1,
            "the previous day comes first: " + ShowDate(date));
    }
    const std::int32_t number = DayNumber(date.year, DayMonthOf(date));
    FUZZ_CHECK(DayNumber(next.year, DayMonthOf(next)) == number + 1, "DayNumber steps by one");
    const std::int32_t weekDay = WeekDay(date.year, DayMonthOf(date));
    FUZZ_CHECK(weekDay >= 1 && weekDay <= 7, "WeekDay " + ShowDate(date));
    FUZZ_CHECK(WeekDay(next.year, DayMonthOf(next)) == weekDay % 7 + 1, "WeekDay steps by one");
}

void CheckDifference(DateRec a, DateRec b)
{
    std::int32_t years = 0x5A5A5A5A, months = 0x5A5A5A5A, days = 0x5A5A5A5A;
    DateDifference(a.year, DayMonthOf(a), b.year, DayMonthOf(b), &years, &months, &days);
    if (!IsValid(a) || !IsValid(b) || a.year > 9999 || b.year > 9999) return;
    const std::string context = ShowDate(a) + " to " + ShowDate(b) + " gave " +
                                std::to_string(years) + ", " + std::to_string(months) + ", " +
                                std::to_string(days);
    if (CompareDates(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) != -1) {
        FUZZ_CHECK(years == 0 && months == 0 && days == 0, context);
        return;
    }
    FUZZ_CHECK(years >= 0 && months >= 0 && months <= 11 && days >= 0 && days <= 31, context);
    FUZZ_CHECK(years <= b.year - a.year, context);
}

// Days from 1 January 1970 in the proleptic Gregorian calendar (H. Hinnant,
// "chrono-Compatible Low-Level Date Algorithms", days_from_civil).
std::int64_t CivilDays(std::int64_t y, std::int64_t m, std::int64_t d)
{
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Weekday of a civil date by Zeller's congruence, as 1 = Sunday to 7 =
// Saturday.
std::int32_t CivilWeekDay(std::int64_t y, std::int64_t m, std::int64_t d)
{
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    const std::int64_t k = y % 100, j = y / 100;
    const std::int64_t h = (d + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 = Saturday
    return static_cast<std::int32_t>((h + 6) % 7 + 1);
}

bool IsCivilDate(DateRec d)
{
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (d.month < 1 || d.month > 12 || d.day < 1) return false;
    const bool leap = (d.year % 4 == 0 && d.year % 100 != 0) || d.year % 400 == 0;
    return d.day <= lengths[d.month - 1] + (d.month == 2 && leap ? 1 : 0);
}

// The day number of any day and month in the years 1901 to 2099 by the rules
// (a day below 1 counts as 1, a month below 1 as 1 and 13 as 12, days beyond
// the month run on into the next; months from 14 count the year and 31 days
// more), anchored at 1 January 2000 = day 730135 and counted by the civil
// calendar.
std::int64_t ReferenceDayNumber(DateRec date)
{
    const std::int64_t day = date.day < 1 ? 1 : date.day;
    std::int64_t month = date.month < 1 ? 1 : date.month;
    if (month == 13) month = 12;
    const std::int64_t anchor = 730135 - CivilDays(2000, 1, 1);
    if (month >= 14) return anchor + CivilDays(date.year + 1, 1, 1) - 1 + 31 + day;
    return anchor + CivilDays(date.year, month, 1) - 1 + day;
}

void CheckCivil(DateRec date)
{
    const std::int64_t want = ReferenceDayNumber(date);
    const std::int32_t got = DayNumber(date.year, DayMonthOf(date));
    FUZZ_CHECK(got == want, "DayNumber " + ShowDate(date) + " gave " + std::to_string(got) +
                                ", want " + std::to_string(want));
    const std::int32_t weekDay = WeekDay(date.year, DayMonthOf(date));
    FUZZ_CHECK(weekDay == (want - 1) % 7 + 1,
               "WeekDay " + ShowDate(date) + " gave " + std::to_string(weekDay));
    if (IsCivilDate(date)) {
        const std::int32_t civil = CivilWeekDay(date.year, date.month, date.day);
        FUZZ_CHECK(weekDay == civil, "WeekDay " + ShowDate(date) + " gave " +
                                         std::to_string(weekDay) + ", the calendar says " +
                                         std::to_string(civil));
    }
}

// -1 when a comes first in the fields compared in order, 1 when b does.
int ReferenceCompare(std::initializer_list<std::pair<std::int32_t, std::int32_t>> fields)
{
    for (const auto& [a, b] : fields)
        if (a != b) return a < b ? -1 : 1;
    return 0;
}

void CheckCompares(DateRec a, DateRec b)
{
    const std::string context = ShowDate(a) + " and " + ShowDate(b);
    const int dates = ReferenceCompare({{a.year, b.year}, {a.month, b.month}, {a.day, b.day}});
    FUZZ_CHECK(CompareDates(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) == dates,
               "CompareDates " + context);
    const int yearMonth = ReferenceCompare({{a.year, b.year}, {a.month, b.month}});
    FUZZ_CHECK(CompareYearMonth(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) == yearMonth,
               "CompareYearMonth " + context);
    const int monthDay = ReferenceCompare({{a.month, b.month}, {a.day, b.day}});
    FUZZ_CHECK(CompareMonthDay(a.year, DayMonthOf(a), b.year, DayMonthOf(b)) == monthDay,
               "CompareMonthDay " + context);
}

// A date in 1901 to 2099 with any day and month, mostly near the valid ones.
DateRec CivilRangeDate(FuzzedDataProvider& data)
{
    DateRec d{};
    d.year = data.ConsumeIntegralInRange<std::int32_t>(1901, 2099);
    d.month = data.ConsumeBool() ? data.ConsumeIntegral<std::int8_t>()
                                 : data.ConsumeIntegralInRange<std::int8_t>(-1, 15);
    d.day = data.ConsumeBool() ? data.ConsumeIntegral<std::int8_t>()
                               : data.ConsumeIntegralInRange<std::int8_t>(-1, 32);
    return d;
}

// A second date that shares each field with the first or not, so that the
// comparisons reach their later fields.
DateRec Partner(FuzzedDataProvider& data, DateRec a, DateRec b)
{
    if (data.ConsumeBool()) b.year = a.year;
    if (data.ConsumeBool()) b.month = a.month;
    if (data.ConsumeBool()) b.day = a.day;
    return b;
}

DateRec AnyDate(FuzzedDataProvider& data)
{
    DateRec d{};
    d.year = data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                                : data.ConsumeIntegralInRange<std::int32_t>(-5, 10005);
    d.day = data.ConsumeIntegral<std::int8_t>();
    d.month = data.ConsumeBool() ? data.ConsumeIntegral<std::int8_t>()
                                 : data.ConsumeIntegralInRange<std::int8_t>(-1, 14);
    return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::int32_t day = data.ConsumeBool()
                                 ? data.ConsumeIntegral<std::int32_t>()
                                 : data.ConsumeIntegralInRange<std::int32_t>(-1, 120);
    const DateRec a = AnyDate(data);
    const DateRec b = AnyDate(data);
    const std::string text = fuzz::TextUpTo(data, 24);
    CheckParse(text, day);
    CheckFormat(a);
    CheckSteps(a);
    CheckDifference(a, b);
    CheckCivil(CivilRangeDate(data));
    CheckCompares(a, Partner(data, a, b));
    return 0;
}
