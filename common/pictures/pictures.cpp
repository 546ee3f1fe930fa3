// Where a picture goes in its box: crop, resolution scaling, aspect fitting
// and alignment. The drawing itself is in pictures_win.cpp.
#include <algorithm>
#include <cstdio>

#include "common/detail/geometry.h"
#include "common/detail/standard.h"

namespace bilmex::detail {

namespace {

constexpr std::size_t kCropField = 10;

std::int32_t CropField(std::string_view text, std::size_t index)
{
    const std::size_t start = index * kCropField;
    if (start >= text.size()) return 0;
    // Each field ends where the next begins, even if its digits run on.
    return DecimalToInt(text.substr(start, kCropField));
}

// One axis of the crop: a range ending beyond the picture is shifted back to
// end at its edge; a range inside the picture replaces its length.
void CropAxis(std::int32_t& start, std::int32_t end, std::int32_t& length)
{
    if (end > length) {
        const std::int64_t shifted =
            static_cast<std::int64_t>(start) - (static_cast<std::int64_t>(end) - length);
        start = Saturate(std::max<std::int64_t>(shifted, 0));
        end = length;
    }
    const std::int64_t span = static_cast<std::int64_t>(end) - start;
    if (span > 0 && span < length) length = static_cast<std::int32_t>(span);
}

std::int64_t Distance(std::int32_t a, std::int32_t b)
{
    const std::int64_t d = static_cast<std::int64_t>(a) - b;
    return d < 0 ? -d : d;
}

}  // namespace

Crop ParseCrop(std::string_view text)
{
    return {CropField(text, 0), CropField(text, 1), CropField(text, 2), CropField(text, 3)};
}

SourceRect CropSource(Extent picture, Crop crop)
{
    SourceRect source{crop.x0, crop.y0, picture.width, picture.height};
    CropAxis(source.x, crop.x1, source.width);
    CropAxis(source.y, crop.y1, source.height);
    return source;
}

std::int32_t ScaleResolution(std::int32_t size, std::int32_t fromDpi, std::int32_t toDpi)
{
    if (fromDpi <= 0) return size;
    // Integer division truncates toward zero, as the scaling asks.
    return Saturate(static_cast<std::int64_t>(toDpi) * size / fromDpi);
}

Extent BoxExtent(Extent box)
{
    return {Saturate(Magnitude(box.width)), Saturate(Magnitude(box.height))};
}

Extent FitPicture(Extent picture, Extent box)
{
    const Extent size = BoxExtent(box);
    Extent drawn{std::min(size.width, picture.width), std::min(size.height, picture.height)};
    if (box.width < 0 || box.height < 0) return drawn;  // stretched independently
    const double rp = picture.height == 0 ? 1.0 : double(picture.width) / picture.height;
    const double rb = drawn.height == 0 ? 1.0 : double(drawn.width) / drawn.height;
    if (rp < rb) {
        drawn.width = static_cast<std::int32_t>(drawn.height * rp);
    } else if (rp > rb && rp != 0.0) {
        drawn.height = static_cast<std::int32_t>(drawn.width / rp);
    }
    return drawn;
}

Point PlacePicture(Point corner, Extent box, Extent drawn, std::int32_t align)
{
    char code[16];
    std::snprintf(code, sizeof code, "%02d", static_cast<int>(align));
    const std::int64_t dx = Distance(box.width, drawn.width);
    const std::int64_t dy = Distance(box.height, drawn.height);
    std::int64_t x = corner.x;
    std::int64_t y = corner.y;
    if (code[0] == '1') x += dx / 2;
    if (code[0] == '2') x += dx;
    if (code[1] == '1') y += dy / 2;
    if (code[1] == '2') y += dy;
    return {Saturate(x), Saturate(y)};
}

PictureLayout LayoutPicture(const PictureRequest& request)
{
    PictureLayout layout{};
    layout.source = CropSource(request.picture, request.crop);
    layout.scaled = {
        ScaleResolution(layout.source.width, request.screenDpi.x, request.targetDpi.x),
        ScaleResolution(layout.source.height, request.screenDpi.y, request.targetDpi.y)};
    layout.box = BoxExtent(request.box);
    layout.drawn = FitPicture(layout.scaled, request.box);
    layout.corner = PlacePicture(request.corner, layout.box, layout.drawn, request.align);
    return layout;
}

std::int32_t FramePenWidth(std::int32_t dpiY)
{
    const std::int64_t width = 2 * static_cast<std::int64_t>(dpiY) / 254;
    return width < 1 ? 1 : Saturate(width);
}

FrameLayout LayoutFrame(Point corner, Extent size, Extent textExtent)
{
    const std::int64_t left = corner.x;
    const std::int64_t top = corner.y;
    const std::int64_t right = left + size.width;
    const std::int64_t bottom = top + size.height;
    FrameLayout frame{};
    frame.outer = {corner.x, corner.y, Saturate(right), Saturate(bottom)};
    frame.inner = {Saturate(left + 1), Saturate(top + 1), Saturate(right - 1),
                   Saturate(bottom - 1)};
    // Both halves are integer divisions, as the text is placed by its corner.
    frame.text = {Saturate(left + size.width / 2 - textExtent.width / 2),
                  Saturate(top + size.height / 2 - textExtent.height / 2)};
    return frame;
}

std::int32_t AlignBitmapLeft(std::int32_t x, std::int32_t width, std::int32_t align)
{
    if (align == 1) return Saturate(static_cast<std::int64_t>(x) - width / 2);
    if (align == 2) return Saturate(static_cast<std::int64_t>(x) - width);
    return x;
}

}  // namespace bilmex::detail
