// The window header's bands and boxes, its label, and the placement of a
// dialog over its parent.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/detail/geometry.h"

namespace {

using namespace bilmex::detail;

TEST(BandBlue, RisesToOneEightyAndFalls)
{
    const struct {
        std::int32_t y;
        int expected;
    } cases[] = {
        {60, 24},
        {65, 26},
        {445, 178},
        {450, 180},
        {455, 178},
        {600, 120},
        {895, 2},
        {900, 0},
        {905, 2},
        {1000, 40},
        {1350, 180},
        {1355, 182},
        {2000, 184},  // 800 - 360: only the low 8 bits count beyond 255
        {2500, 1000 - 360 - 256 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(BandBlue(c.y), c.expected);
    }
}

TEST(BandCount, StartsAtSixtyInStepsOfFive)
{
    const struct {
        std::int32_t bottom, count;
    } cases[] = {
        {800, 149}, {59, 0}, {60, 1}, {64, 1}, {65, 2}, {0, 0}, {-100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bottom);
        EXPECT_EQ(BandCount(c.bottom), c.count);
    }
    // B = 800: the last band starts at 800 and ends at 806.
    EXPECT_EQ(BandRow(BandCount(800) - 1), 800);
    EXPECT_EQ(BandRow(BandCount(800) - 1) + kBandHeight, 806);
}

TEST(LayoutHeaderBoxes, DateGrowsLeftTitleGrowsRight)
{
    const struct {
        std::int32_t right, dateWidth, titleWidth;
        HeaderBoxes expected;
    } cases[] = {
        {640,
         100,
         50,
         {{507, 34, 627, 57},
          {505, 32, 625, 55},
          {515, 37},
          {47, 34, 117, 57},
          {45, 32, 115, 55},
          {55, 37}}},
        {640,
         150,
         200,
         {{457, 34, 627, 57},
          {455, 32, 625, 55},
          {465, 37},
          {47, 34, 267, 57},
          {45, 32, 265, 55},
          {55, 37}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateWidth);
        EXPECT_EQ(LayoutHeaderBoxes(c.right, c.dateWidth, c.titleWidth), c.expected);
    }
    EXPECT_EQ(LabelPosition(640, 60), (Point{567, 200}));
}

TEST(FormatHeaderLabel, LabelDashThreeDigits)
{
    const std::string longest(93, 'a');
    const struct {
        std::string label;
        std::int32_t number;
        std::string expected;
    } cases[] = {
        {"Caixa", 7, "Caixa - 007"},
        {"Caixa", 1234, "Caixa - 1234"},
        {"Caixa", 0, "Caixa - 000"},
        {"Caixa", -5, "Caixa - -05"},
        {"", 7, " - 007"},
        {longest, 999, longest + " - 999"},
        // Too long for the room: cut at 99 characters.
        {std::string(200, 'b'), 1, std::string(99, 'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::array<char, kLabelRoom> buffer;
        buffer.fill('#');
        const std::string_view text = FormatHeaderLabel(buffer, c.label, c.number);
        EXPECT_EQ(std::string(text), c.expected);
        EXPECT_EQ(std::string(buffer.data()), c.expected);
    }
}

TEST(PlaceOverParent, BorderAndCaptionWithFallbacks)
{
    const struct {
        const char* name;
        Rect32 outer, client;
        Point expected;
    } cases[] = {
        {"640x480, 3-pixel borders, 18-pixel caption",
         {100, 50, 740, 530},
         {0, 0, 634, 456},
         {103, 71}},
        {"the same with a 19-pixel menu bar", {100, 50, 740, 530}, {0, 0, 634, 437}, {103, 71}},
        {"4-pixel borders", {100, 50, 740, 530}, {0, 0, 632, 456}, {102, 72}},
        {"no parent", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 18}},
        {"no border", {10, 10, 650, 490}, {0, 0, 640, 460}, {10, 30}},
        {"caption 9", {0, 0, 100, 100}, {0, 0, 100, 91}, {0, 9}},
        {"caption 8", {0, 0, 100, 100}, {0, 0, 100, 92}, {0, 18}},
        {"caption 26", {0, 0, 100, 100}, {0, 0, 100, 74}, {0, 26}},
        {"caption 27", {0, 0, 100, 100}, {0, 0, 100, 73}, {0, 18}},
        {"client wider than the window", {0, 0, 100, 100}, {0, 0, 104, 80}, {2, 18}},
        {"odd border", {0, 0, 105, 100}, {0, 0, 100, 70}, {2, 28}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceOverParent(c.outer, c.client), c.expected);
    }
}

}  // namespace
