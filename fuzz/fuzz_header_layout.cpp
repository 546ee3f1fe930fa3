// The window header's layout on any input, against its table worked out
// again in 64-bit arithmetic: the date box and its shadow growing left from
// the right edge, the title box and its shadow growing right from x = 45,
// the label's place with its right end 13 pixels from the right edge, the
// label text "%s - %03d" built by hand and cut to its room of 99 characters
// in a buffer of exactly 100, and the gradient bands: one for every row 60,
// 65, ... up to the bottom, blue the integer part of y × 0.4 folded at 180.
#include <cstdint>
#include <span>
#include <string>

#include "common/detail/geometry.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace bilmex::detail;

bool Fits(std::int64_t value)
{
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::string Show(const Rect32& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

std::string Show(const Point& p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// A rectangle or point of the table, checked where its values fit in 32 bits.
void CheckRect(const char* what, const Rect32& got, std::int64_t left, std::int64_t top,
               std::int64_t right, std::int64_t bottom, const std::string& context)
{
    if (!Fits(left) || !Fits(right)) return;
    FUZZ_CHECK(got.left == left && got.top == top && got.right == right && got.bottom == bottom,
               context + ": " + what + " " + Show(got));
}

void CheckPoint(const char* what, const Point& got, std::int64_t x, std::int64_t y,
                const std::string& context)
{
    if (!Fits(x)) return;
    FUZZ_CHECK(got.x == x && got.y == y, context + ": " + what + " " + Show(got));
}

void CheckBoxes(std::int32_t right, std::int32_t dateWidth, std::int32_t titleWidth)
{
    const HeaderBoxes got = LayoutHeaderBoxes(right, dateWidth, titleWidth);
    const std::int64_t r = right, dw = dateWidth, tw = titleWidth;
    const std::string context = "R " + std::to_string(right) + " dw " + std::to_string(dateWidth) +
                                " tw " + std::to_string(titleWidth);
    CheckRect("date shadow", got.dateShadow, r - dw - 33, 34, r - 13, 57, context);
    CheckRect("date box", got.dateBox, r - dw - 35, 32, r - 15, 55, context);
    CheckPoint("date text", got.dateText, r - dw - 25, 37, context);
    CheckRect("title shadow", got.titleShadow, 47, 34, tw + 67, 57, context);
    CheckRect("title box", got.titleBox, 45, 32, tw + 65, 55, context);
    CheckPoint("title text", got.titleText, 55, 37, context);
}

void CheckLabelPosition(std::int32_t right, std::int32_t labelWidth)
{
    CheckPoint("label", LabelPosition(right, labelWidth),
               static_cast<std::int64_t>(right) - 13 - labelWidth, 200,
               "R " + std::to_string(right) + " lw " + std::to_string(labelWidth));
}

// "%03d": at least three characters, the sign counted among them.
std::string ThreeDigits(std::int32_t number)
{
    const std::int64_t n = number;
    std::string digits = std::to_string(n < 0 ? -n : n);
    const std::size_t least = n < 0 ? 2 : 3;
    if (digits.size() < least) digits.insert(0, least - digits.size(), '0');
    return (n < 0 ? "-" : "") + digits;
}

void CheckLabelText(const std::string& label, std::int32_t number)
{
    const std::string want = (label + " - " + ThreeDigits(number)).substr(0, kLabelRoom - 1);
    fuzz::Buffer buffer(kLabelRoom);
    const std::string_view got =
        FormatHeaderLabel(std::span<char, kLabelRoom>(buffer.data(), kLabelRoom), label, number);
    const std::string_view written = FUZZ_TEXT(buffer);
    FUZZ_CHECK(got.data() == buffer.data() && got == written,
               "FormatHeaderLabel returns what it wrote");
    FUZZ_CHECK(got == want, "FormatHeaderLabel " + fuzz::Show(label) + " " +
                                std::to_string(number) + " gave " + fuzz::Show(got) + ", want " +
                                fuzz::Show(want));
}

void CheckBands(std::int32_t bottom)
{
    const std::int32_t count = BandCount(bottom);
    const std::string context = "bottom " + std::to_string(bottom);
    FUZZ_CHECK(count >= 0, context + ": count " + std::to_string(count));
    // Every band starts at most at the bottom, and one more would not.
    const std::int64_t next = 60 + 5 * static_cast<std::int64_t>(count);
    FUZZ_CHECK(next > bottom, context + ": a band is missing");
    if (count == 0) return;
    const std::int64_t last = next - 5;
    FUZZ_CHECK(last <= bottom, context + ": a band too many");
    FUZZ_CHECK(BandRow(0) == 60 && BandRow(count - 1) == last,
               context + ": last band at " + std::to_string(BandRow(count - 1)));
}

void CheckBlue(std::int32_t y)
{
    auto c = static_cast<std::int64_t>(static_cast<double>(y) * 0.4);
    if (c > 180) c = c < 360 ? 360 - c : c - 360;
    const auto want = static_cast<int>(((c % 256) + 256) % 256);
    const int got = BandBlue(y);
    FUZZ_CHECK(got == want, "BandBlue " + std::to_string(y) + " gave " + std::to_string(got) +
                                ", want " + std::to_string(want));
}

// Mostly what a window and its texts could measure, else any value.
std::int32_t Measure(FuzzedDataProvider& data, std::int32_t lo, std::int32_t hi)
{
    return data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                              : data.ConsumeIntegralInRange<std::int32_t>(lo, hi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::int32_t right = Measure(data, -100, 4000);
    const std::int32_t bottom = Measure(data, -100, 3000);
    const std::int32_t dateWidth = Measure(data, 0, 1000);
    const std::int32_t titleWidth = Measure(data, 0, 1000);
    const std::int32_t labelWidth = Measure(data, 0, 1000);
    CheckBoxes(right, dateWidth, titleWidth);
    CheckLabelPosition(right, labelWidth);
    CheckBands(bottom);
    CheckBlue(bottom);
    const std::int32_t number = Measure(data, -1500, 1500);
    CheckLabelText(fuzz::TextUpTo(data, 200), number);
    return 0;
}
