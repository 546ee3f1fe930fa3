// The arithmetic of the window header and of dialog placement. The drawing
// and the window manager calls are in decoration_win.cpp.
#include <cstdio>
#include <string>

#include "common/detail/geometry.h"

namespace bilmex::detail {

std::uint8_t BandBlue(std::int32_t y)
{
    // The blue rises to 180 and falls back, a triangle over the rows.
    auto c = static_cast<std::int64_t>(y * 0.4);
    if (c > 180) c = c > 360 ? c - 360 : 360 - c;
    return static_cast<std::uint8_t>(c & 0xFF);
}

std::int32_t BandCount(std::int32_t bottom)
{
    if (bottom < kFirstBandRow) return 0;
    return (bottom - kFirstBandRow) / kBandStep + 1;
}

HeaderBoxes LayoutHeaderBoxes(std::int32_t right, std::int32_t dateWidth, std::int32_t titleWidth)
{
    const std::int64_t r = right;
    const std::int64_t dw = dateWidth;
    const std::int64_t tw = titleWidth;
    HeaderBoxes boxes{};
    boxes.dateShadow = {Saturate(r - dw - 33), 34, Saturate(r - 13), 57};
    boxes.dateBox = {Saturate(r - dw - 35), 32, Saturate(r - 15), 55};
    boxes.dateText = {Saturate(r - dw - 25), 37};
    boxes.titleShadow = {47, 34, Saturate(tw + 67), 57};
    boxes.titleBox = {45, 32, Saturate(tw + 65), 55};
    boxes.titleText = {55, 37};
    return boxes;
}

Point LabelPosition(std::int32_t right, std::int32_t labelWidth)
{
    return {Saturate(static_cast<std::int64_t>(right) - 13 - labelWidth), 200};
}

std::string_view FormatHeaderLabel(std::span<char, kLabelRoom> buffer, std::string_view label,
                                   std::int32_t number)
{
    // The label is copied through a string so that it needs no terminator of
    // its own; snprintf cuts what does not fit in the room.
    const std::string text(label);
    const int n = std::snprintf(buffer.data(), buffer.size(), "%s - %03d", text.c_str(),
                                static_cast<int>(number));
    if (n < 0) {
        buffer[0] = '\0';
        return {};
    }
    const auto written = static_cast<std::size_t>(n);
    return {buffer.data(), written < buffer.size() ? written : buffer.size() - 1};
}

Point PlaceOverParent(Rect32 parentOuter, Rect32 parentClient)
{
    const std::int64_t outerWidth = static_cast<std::int64_t>(parentOuter.right) - parentOuter.left;
    const std::int64_t outerHeight =
        static_cast<std::int64_t>(parentOuter.bottom) - parentOuter.top;
    std::int64_t side = (outerWidth - parentClient.right) / 2;
    if (side < 0 || side > 3) side = 2;
    std::int64_t caption = outerHeight - parentClient.bottom - 2 * side;
    if (caption < 9 || caption > 26) caption = 18;
    return {Saturate(parentOuter.left + side), Saturate(parentOuter.top + caption + side)};
}

}  // namespace bilmex::detail
