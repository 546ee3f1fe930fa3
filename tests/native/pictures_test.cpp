// Where DrawPictureInBox puts a picture: crop, resolution scaling, aspect
// fitting, alignment, frame pen and the bitmap alignment of DrawBitmapResource.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "common/detail/geometry.h"

namespace {

using namespace bilmex::detail;

// Four fields padded with blanks to 10 characters each.
std::string CropText(const char* x0, const char* y0, const char* x1, const char* y1)
{
    std::string text;
    for (const char* field : {x0, y0, x1, y1}) {
        std::string f(field);
        f.resize(10, ' ');
        text += f;
    }
    return text;
}

TEST(ParseCrop, ReadsFourFixedFields)
{
    const struct {
        std::string text;
        Crop expected;
    } cases[] = {
        {CropText("10", "20", "110", "220"), {10, 20, 110, 220}},
        {CropText("  10", " 20", "   110", "220"), {10, 20, 110, 220}},
        {CropText("-5", "+7", "x", ""), {-5, 7, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"12", {12, 0, 0, 0}},
        {CropText("1", "2", "", "").substr(0, 21) + "3", {1, 2, 3, 0}},
        // A field of ten digits ends where the next field begins.
        {"0000000010000000002000000000300000000040", {10, 20, 30, 40}},
        {std::string(45, ' ') + "9", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseCrop(c.text), c.expected);
    }
}

TEST(CropSource, ClampsToThePicture)
{
    const struct {
        Extent picture;
        Crop crop;
        SourceRect expected;
    } cases[] = {
        {{640, 480}, {0, 0, 0, 0}, {0, 0, 640, 480}},
        {{640, 480}, {10, 20, 110, 220}, {10, 20, 100, 200}},
        // x1 beyond the width: shifted left to end at the right edge.
        {{640, 480}, {600, 0, 700, 100}, {540, 0, 100, 100}},
        // Shifted no further than the left edge; the span is then the width.
        {{640, 480}, {50, 0, 900, 100}, {0, 0, 640, 100}},
        {{640, 480}, {0, 400, 10, 500}, {0, 380, 10, 100}},
        // An empty or reversed span keeps the whole length.
        {{640, 480}, {100, 100, 100, 50}, {100, 100, 640, 480}},
        // A span equal to the whole length is the whole length.
        {{640, 480}, {0, 0, 640, 480}, {0, 0, 640, 480}},
        {{640, 480}, {INT32_MIN, 0, INT32_MAX, 0}, {0, 0, 640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.crop.x0 << "," << c.crop.y0 << "," << c.crop.x1 << "," << c.crop.y1);
        EXPECT_EQ(CropSource(c.picture, c.crop), c.expected);
    }
}

TEST(ScaleResolution, CountsScreenPixelsInTargetPixels)
{
    const struct {
        std::int32_t size, from, to, expected;
    } cases[] = {
        {96, 96, 600, 600},  {96, 96, 96, 96},  {100, 96, 600, 625},
        {10, 96, 300, 31},   {96, 0, 600, 96},  {96, -1, 600, 96},
        {-10, 96, 300, -31}, {96, 600, 96, 15}, {INT32_MAX, 1, 600, INT32_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.from << "->" << c.to);
        EXPECT_EQ(ScaleResolution(c.size, c.from, c.to), c.expected);
    }
}

TEST(FitPicture, KeepsAspectAndNeverEnlarges)
{
    const struct {
        Extent picture, box, expected;
    } cases[] = {
        {{400, 300}, {200, 200}, {200, 150}},
        {{400, 300}, {-200, 200}, {200, 200}},  // stretched
        {{400, 300}, {200, -200}, {200, 200}},
        {{100, 50}, {400, 400}, {100, 50}},  // never enlarged
        {{100, 50}, {-400, -400}, {100, 50}},
        {{300, 400}, {200, 200}, {150, 200}},
        {{200, 200}, {100, 50}, {50, 50}},
        {{200, 100}, {100, 50}, {100, 50}},  // equal ratios
        {{0, 0}, {100, 100}, {0, 0}},
        {{100, 0}, {50, 50}, {50, 0}},  // both ratios 1.0 without a height
        {{0, 100}, {50, 50}, {0, 50}},
        {{400, 300}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " in "
                                        << c.box.width << "x" << c.box.height);
        EXPECT_EQ(FitPicture(c.picture, c.box), c.expected);
    }
}

TEST(PlacePicture, FollowsTheTwoDigitCode)
{
    const Point corner{10, 20};
    const Extent box{400, 400};
    const Extent drawn{100, 50};
    const struct {
        std::int32_t align;
        Point expected;
    } cases[] = {
        {0, {10, 20}},     {11, {160, 195}}, {22, {310, 370}}, {21, {310, 195}}, {12, {160, 370}},
        {1, {10, 195}},    {2, {10, 370}},   {10, {160, 20}},  {20, {310, 20}},  {33, {10, 20}},
        {123, {160, 370}}, {-1, {10, 195}},  {-12, {10, 195}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        EXPECT_EQ(PlacePicture(corner, box, drawn, c.align), c.expected);
    }
}

TEST(LayoutPicture, TheCasesOfTheBox)
{
    const Point none{0, 0};
    const Point screen{96, 96};
    const Point printer{600, 600};
    const struct {
        const char* name;
        PictureRequest request;
        PictureLayout expected;
    } cases[] = {
        {"400x300 in 200x200, centred",
         {{400, 300}, {}, none, screen, {5, 7}, {200, 200}, 11},
         {{0, 0, 400, 300}, {400, 300}, {5, 32}, {200, 150}, {200, 200}}},
        {"400x300 stretched into 200x200",
         {{400, 300}, {}, none, screen, {5, 7}, {-200, 200}, 11},
         {{0, 0, 400, 300}, {400, 300}, {5, 7}, {200, 200}, {200, 200}}},
        {"100x50 in 400x400 at the bottom right",
         {{100, 50}, {}, none, screen, {5, 7}, {400, 400}, 22},
         {{0, 0, 100, 50}, {100, 50}, {305, 357}, {100, 50}, {400, 400}}},
        {"96x96 on a 600 dpi printer",
         {{96, 96}, {}, screen, printer, {0, 0}, {1000, 1000}, 0},
         {{0, 0, 96, 96}, {600, 600}, {0, 0}, {600, 600}, {1000, 1000}}},
        {"96x96 on a 600 dpi printer, box smaller",
         {{96, 96}, {}, screen, printer, {0, 0}, {300, 400}, 11},
         {{0, 0, 96, 96}, {600, 600}, {0, 50}, {300, 300}, {300, 400}}},
        {"mode 9 crop of 640x480",
         {{640, 480}, {10, 20, 110, 220}, none, screen, {0, 0}, {400, 400}, 0},
         {{10, 20, 100, 200}, {100, 200}, {0, 0}, {100, 200}, {400, 400}}},
        {"crop beyond the right edge",
         {{640, 480}, {600, 0, 700, 100}, none, screen, {0, 0}, {100, 100}, 0},
         {{540, 0, 100, 100}, {100, 100}, {0, 0}, {100, 100}, {100, 100}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutPicture(c.request), c.expected);
    }
}

TEST(FramePenWidth, IsTwoTenthsOfAMillimetre)
{
    const struct {
        std::int32_t dpi, expected;
    } cases[] = {
        {96, 1}, {0, 1}, {-600, 1}, {126, 1}, {127, 1}, {254, 2}, {300, 2}, {600, 4}, {1200, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(FramePenWidth(c.dpi), c.expected);
    }
    EXPECT_EQ(FrameInset(1), 1);
    EXPECT_EQ(FrameInset(0), 2);
    EXPECT_EQ(FrameInset(9), 2);
}

TEST(LayoutFrame, OutlinesAndCentredText)
{
    const struct {
        const char* name;
        Point corner;
        Extent size, text;
        FrameLayout expected;
    } cases[] = {
        {"placeholder 200x100",
         {10, 20},
         {200, 100},
         {30, 16},
         {{10, 20, 210, 120}, {11, 21, 209, 119}, {95, 62}}},
        // Each half is its own integer division: 50 - 15, not (100 - 31) / 2.
        {"odd text width",
         {0, 0},
         {100, 41},
         {31, 15},
         {{0, 0, 100, 41}, {1, 1, 99, 40}, {35, 13}}},
        {"empty box", {5, 5}, {0, 0}, {0, 0}, {{5, 5, 5, 5}, {6, 6, 4, 4}, {5, 5}}},
        // A negative size as passed for the placeholder: halves toward zero.
        {"negative width",
         {300, 0},
         {-201, 50},
         {20, 10},
         {{300, 0, 99, 50}, {301, 1, 98, 49}, {190, 20}}},
        {"far corner",
         {INT32_MAX - 5, INT32_MIN + 5},
         {10, -10},
         {4, 4},
         {{INT32_MAX - 5, INT32_MIN + 5, INT32_MAX, INT32_MIN},
          {INT32_MAX - 4, INT32_MIN + 6, INT32_MAX, INT32_MIN},
          {INT32_MAX - 2, INT32_MIN}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayoutFrame(c.corner, c.size, c.text), c.expected);
    }
}

TEST(AlignBitmapLeft, LeftCentreRight)
{
    const struct {
        std::int32_t x, width, align, expected;
    } cases[] = {
        {100, 31, 0, 100},
        {100, 31, 1, 85},
        {100, 31, 2, 69},
        {100, 31, 3, 100},
        {100, 31, -1, 100},
        {0, 10, 2, -10},
        {INT32_MIN, 10, 2, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        EXPECT_EQ(AlignBitmapLeft(c.x, c.width, c.align), c.expected);
    }
}

}  // namespace
