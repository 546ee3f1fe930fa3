// Dates read and written as fixed-position text, and the calendar steps, on
// any input: ParseDate and ParseMonthYear against a reference that cuts the
// fields out of the padded text; FormatDate into exactly 11 characters,
// giving the empty text or 10 characters, and read back by ParseDate;
// NextDay and PreviousDay undoing each other; DayNumber, WeekDay and
// DateDifference staying in their ranges.
#include <cstdint>
#include <cstdio>
#include <string>

#include "bilmex.h"
#include "common/detail/standard.h"
#include "fuzz_support.h"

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
    return 0;
}
