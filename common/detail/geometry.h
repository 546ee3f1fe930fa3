// The arithmetic of picture boxes and window headers, apart from the device
// contexts they are drawn on, so that it can be checked on any host.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace bilmex::detail {

struct Point {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Extent {
    std::int32_t width;
    std::int32_t height;
    friend bool operator==(const Extent&, const Extent&) = default;
};

struct Rect32 {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
    friend bool operator==(const Rect32&, const Rect32&) = default;
};

// Coordinates are computed in 64 bits and brought back into range, so that
// absurd arguments give absurd places instead of undefined behaviour.
constexpr std::int32_t Saturate(std::int64_t value)
{
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

// ---- Pictures ------------------------------------------------------------

// Crop rectangle in picture pixels; all zero means the whole picture.
struct Crop {
    std::int32_t x0;
    std::int32_t y0;
    std::int32_t x1;
    std::int32_t y1;
    friend bool operator==(const Crop&, const Crop&) = default;
};

// The part of the picture that is copied.
struct SourceRect {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
    friend bool operator==(const SourceRect&, const SourceRect&) = default;
};

// Four fixed fields of 10 characters: x0, y0, x1, y1.
Crop ParseCrop(std::string_view text);

// Clamps the crop to a picture of the given size and gives the source.
SourceRect CropSource(Extent picture, Crop crop);

// A size counted in pixels of one resolution, counted in another; unchanged
// when the first resolution is unknown (0 or less).
std::int32_t ScaleResolution(std::int32_t size, std::int32_t fromDpi, std::int32_t toDpi);

// The drawn size of a picture in a box of the size passed by the caller:
// never larger than the picture, and with its aspect ratio unless either
// box side is negative.
Extent FitPicture(Extent picture, Extent box);

// The box size proper: the magnitudes of the caller's width and height.
Extent BoxExtent(Extent box);

// The top-left corner of a drawn picture in its box by the "%02d" alignment
// code: first digit horizontal, second vertical; 1 centres, 2 goes to the far
// side, anything else stays at the near side.
Point PlacePicture(Point corner, Extent box, Extent drawn, std::int32_t align);

// Everything DrawPictureInBox needs to know where a picture goes.
struct PictureRequest {
    Extent picture;   // the bitmap's pixel size
    Crop crop;        // all zero unless mode 9
    Point screenDpi;  // resolution of the screen in mode 1, else 0
    Point targetDpi;  // resolution of the target device
    Point corner;     // left, top of the box
    Extent box;       // width and height as passed (may be negative)
    std::int32_t align;
};

struct PictureLayout {
    SourceRect source;
    Extent scaled;  // the picture's size on the target before fitting
    Point corner;   // placed top-left corner
    Extent drawn;   // fitted size
    Extent box;     // magnitudes of the box size
    friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

PictureLayout LayoutPicture(const PictureRequest& request);

// Inset of a picture inside its style-1 frame: 1 pixel on a printer (mode 1),
// 2 on the screen.
constexpr std::int32_t FrameInset(std::int32_t mode)
{
    return mode == 1 ? 1 : 2;
}

// 0.2 mm in device pixels at the given vertical resolution; at least 1.
std::int32_t FramePenWidth(std::int32_t dpiY);

// The style-1 frame around a box (the drawn picture's place and fitted size,
// or the placeholder box as passed): the outer outline, the inner one a pixel
// inside it, and where the placeholder text of the given extent starts so
// that it is centred in the box.
struct FrameLayout {
    Rect32 outer;
    Rect32 inner;
    Point text;
    friend bool operator==(const FrameLayout&, const FrameLayout&) = default;
};

FrameLayout LayoutFrame(Point corner, Extent size, Extent textExtent);

// Left edge of a bitmap drawn at x: 0 left edge at x, 1 centred on x, 2 right
// edge at x; other values act as 0.
std::int32_t AlignBitmapLeft(std::int32_t x, std::int32_t width, std::int32_t align);

// ---- Window header -------------------------------------------------------

inline constexpr std::int32_t kFirstBandRow = 60;
inline constexpr std::int32_t kBandStep = 5;
inline constexpr std::int32_t kBandHeight = 6;

// Blue component of the band that starts at row y.
std::uint8_t BandBlue(std::int32_t y);

// Number of bands for a window whose outer rectangle ends at row bottom:
// bands start at 60, 65, ... while the start is at most bottom.
std::int32_t BandCount(std::int32_t bottom);

// Start row of band number index (0 is the first).
constexpr std::int32_t BandRow(std::int32_t index)
{
    return kFirstBandRow + kBandStep * index;
}

struct HeaderBoxes {
    Rect32 dateShadow;
    Rect32 dateBox;
    Point dateText;
    Rect32 titleShadow;
    Rect32 titleBox;
    Point titleText;
    friend bool operator==(const HeaderBoxes&, const HeaderBoxes&) = default;
};

// The date box keeps its right edge at right - 15 and grows to the left; the
// title box keeps its left edge at 45 and grows to the right.
HeaderBoxes LayoutHeaderBoxes(std::int32_t right, std::int32_t dateWidth, std::int32_t titleWidth);

// Where the label text goes: its right end 13 pixels from the right edge.
Point LabelPosition(std::int32_t right, std::int32_t labelWidth);

// Room of the header's label text, terminator included.
inline constexpr std::size_t kLabelRoom = 100;

// "%s - %03d" of label and number into buffer; a label too long for the room
// is cut rather than overflowing. Returns the text written.
std::string_view FormatHeaderLabel(std::span<char, kLabelRoom> buffer, std::string_view label,
                                   std::int32_t number);

// Screen position of a dialog over its parent from the parent's outer
// rectangle (screen coordinates) and client rectangle (client coordinates).
Point PlaceOverParent(Rect32 parentOuter, Rect32 parentClient);

}  // namespace bilmex::detail
