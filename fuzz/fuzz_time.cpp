// Times read and written as fixed-position text on any input: ParseTime
// against a reference that cuts the fields out of the padded text;
// FormatTime into exactly 9 characters (6 without seconds), cut to 8 or 5
// whatever the values, and read back by ParseTime.
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/bilmex.h"
#include "common/detail/standard.h"
#include "fuzz/fuzz_support.h"

namespace {

using bilmex::detail::DecimalToInt;

std::string ShowTime(TimeRec t)
{
    return std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second) + "." + std::to_string(t.hundredths);
}

bool Same(TimeRec a, TimeRec b)
{
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second &&
           a.hundredths == b.hundredths;
}

std::uint8_t Field(std::string_view padded, std::size_t at, std::size_t length)
{
    return static_cast<std::uint8_t>(DecimalToInt(padded.substr(at, length)) & 0xFF);
}

TimeRec ReferenceParseTime(std::string_view text)
{
    std::string padded(text.substr(0, 11));
    padded.resize(11, ' ');
    TimeRec t{};
    t.hour = Field(padded, 0, 2);
    t.minute = Field(padded, 3, 2);
    t.second = Field(padded, 6, 2);
    t.hundredths = Field(padded, 9, 2);
    return t;
}

void CheckParse(const std::string& text)
{
    const fuzz::Buffer buffer = fuzz::HeapText(text);
    TimeRec got{0x5A, 0x5A, 0x5A, 0x5A};
    ParseTime(buffer.data(), &got);
    const TimeRec want = ReferenceParseTime(text);
    FUZZ_CHECK(Same(got, want), "ParseTime " + fuzz::Show(text) + " gave " + ShowTime(got) +
                                    ", want " + ShowTime(want));
}

void CheckFormat(TimeRec time, bool withSeconds)
{
    fuzz::Buffer buffer(withSeconds ? 9 : 6);
    FUZZ_CHECK(FormatTime(time, buffer.data(), withSeconds ? 1 : 0) == buffer.data(),
               "FormatTime returns its buffer");
    char full[32];
    if (withSeconds)
        std::snprintf(full, sizeof full, "%02d:%02d:%02d", time.hour, time.minute, time.second);
    else
        std::snprintf(full, sizeof full, "%02d:%02d", time.hour, time.minute);
    const std::string want = std::string(full).substr(0, withSeconds ? 8 : 5);
    const std::string_view text = FUZZ_TEXT(buffer);
    FUZZ_CHECK(text == want, "FormatTime " + ShowTime(time) + " gave " + fuzz::Show(text));
    if (time.hour >= 100 || time.minute >= 100 || time.second >= 100) return;
    TimeRec back{0x5A, 0x5A, 0x5A, 0x5A};
    ParseTime(buffer.data(), &back);
    const TimeRec shown{time.minute, time.hour, 0, withSeconds ? time.second : std::uint8_t{0}};
    FUZZ_CHECK(Same(back, shown),
               "ParseTime(FormatTime " + ShowTime(time) + ") gave " + ShowTime(back));
    FUZZ_CHECK(CompareTimes(back, shown) == 0, "CompareTimes of equal times");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    TimeRec time{};
    time.minute = data.ConsumeIntegral<std::uint8_t>();
    time.hour = data.ConsumeIntegral<std::uint8_t>();
    time.hundredths = data.ConsumeIntegral<std::uint8_t>();
    time.second = data.ConsumeIntegral<std::uint8_t>();
    const bool withSeconds = data.ConsumeBool();
    CheckParse(fuzz::TextUpTo(data, 24));
    CheckFormat(time, withSeconds);
    return 0;
}
