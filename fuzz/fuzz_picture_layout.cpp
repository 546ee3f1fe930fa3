// Where DrawPictureInBox puts a picture, on any input, against the rules
// worked out again in 64-bit arithmetic: the crop text of four fixed fields,
// the crop clamped to the picture, the resolution scaling, the fitting with
// or without the aspect ratio, the placement by the "%02d" alignment code;
// the frame's pen width, inset, outlines and placeholder text; and the
// bitmap alignment of DrawBitmapResource. Where a value of the rules does
// not fit in 32 bits the library's answer is its own (saturated) and only
// has to be reached safely.
#include <cstdint>
#include <iterator>
#include <string>

#include "common/detail/geometry.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace bilmex::detail;

bool Fits(std::int64_t value)
{
    return value >= INT32_MIN && value <= INT32_MAX;
}

std::string Show(std::int64_t a, std::int64_t b)
{
    return "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
}

// ---- The crop text ---------------------------------------------------------

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One field of at most 10 characters: blanks, a sign, digits; the value
// wraps at 32 bits as the standard conversion does without a range check.
std::int32_t ReferenceField(const std::string& text, std::size_t start)
{
    if (start >= text.size()) return 0;
    const std::string field = text.substr(start, 10);
    std::size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    std::int64_t value = 0;  // ten digits at most: no overflow in 64 bits
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i)
        value = value * 10 + (field[i] - '0');
    if (negative) value = -value;
    const std::int64_t wrapped = ((value % 4294967296) + 4294967296) % 4294967296;
    return static_cast<std::int32_t>(wrapped >= 2147483648 ? wrapped - 4294967296 : wrapped);
}

Crop CheckCropText(const std::string& text)
{
    const Crop want{ReferenceField(text, 0), ReferenceField(text, 10), ReferenceField(text, 20),
                    ReferenceField(text, 30)};
    const Crop got = ParseCrop(text);
    FUZZ_CHECK(got == want, "ParseCrop " + fuzz::Show(text) + " gave " + Show(got.x0, got.y0) +
                                " " + Show(got.x1, got.y1));
    return got;
}

// ---- The layout --------------------------------------------------------------

// One axis of the crop: an end beyond the picture moves the start back by
// the excess (not below 0) and ends at the picture's edge; a positive span
// shorter than the picture becomes the copied length.
void ReferenceCropAxis(std::int64_t& start, std::int64_t end, std::int64_t& length)
{
    if (end > length) {
        start -= end - length;
        if (start < 0) start = 0;
        end = length;
    }
    if (end - start > 0 && end - start < length) length = end - start;
}

// The alignment code as "%02d" writes it.
std::string TwoDigitCode(std::int32_t align)
{
    std::string code = std::to_string(align);
    if (align >= 0 && code.size() < 2) code.insert(0, 1, '0');
    return code;
}

std::int64_t Shift(char digit, std::int64_t room)
{
    if (digit == '1') return room / 2;
    if (digit == '2') return room;
    return 0;
}

std::int64_t Abs(std::int64_t v)
{
    return v < 0 ? -v : v;
}

// The layout by the rules, each stage with whether all its values fit in
// 32 bits (a stage fits only if the stages it builds on fit).
struct ReferenceLayout {
    std::int64_t sx, sy, sw, sh;  // source rectangle
    std::int64_t pw, ph;          // size on the target before fitting
    std::int64_t bw, bh;          // box
    std::int64_t w, h;            // fitted size
    std::int64_t left, top;       // placed corner
    bool sourceFits, scaledFits, boxFits, drawnFits, cornerFits;
};

bool AllFit(std::initializer_list<std::int64_t> values)
{
    for (const std::int64_t v : values)
        if (!Fits(v)) return false;
    return true;
}

ReferenceLayout Reference(const PictureRequest& r)
{
    ReferenceLayout l{};
    l.sx = r.crop.x0;
    l.sy = r.crop.y0;
    l.sw = r.picture.width;
    l.sh = r.picture.height;
    ReferenceCropAxis(l.sx, r.crop.x1, l.sw);
    ReferenceCropAxis(l.sy, r.crop.y1, l.sh);
    l.sourceFits = AllFit({l.sx, l.sy, l.sw, l.sh});

    l.pw = r.screenDpi.x > 0 ? r.targetDpi.x * l.sw / r.screenDpi.x : l.sw;
    l.ph = r.screenDpi.y > 0 ? r.targetDpi.y * l.sh / r.screenDpi.y : l.sh;
    l.scaledFits = l.sourceFits && AllFit({l.pw, l.ph});

    l.bw = Abs(r.box.width);
    l.bh = Abs(r.box.height);
    l.boxFits = AllFit({l.bw, l.bh});

    l.w = l.bw < l.pw ? l.bw : l.pw;
    l.h = l.bh < l.ph ? l.bh : l.ph;
    if (!l.scaledFits || !l.boxFits) return l;
    if (r.box.width >= 0 && r.box.height >= 0) {
        const double rp = l.ph == 0 ? 1.0 : static_cast<double>(l.pw) / static_cast<double>(l.ph);
        const double rb = l.h == 0 ? 1.0 : static_cast<double>(l.w) / static_cast<double>(l.h);
        if (rp < rb) {
            l.w = static_cast<std::int64_t>(static_cast<double>(l.h) * rp);
        } else if (rp > rb && rp != 0.0) {
            l.h = static_cast<std::int64_t>(static_cast<double>(l.w) / rp);
        }
    }
    l.drawnFits = AllFit({l.w, l.h});
    if (!l.drawnFits) return l;

    const std::string code = TwoDigitCode(r.align);
    l.left = r.corner.x + Shift(code[0], Abs(l.bw - l.w));
    l.top = r.corner.y + Shift(code[1], Abs(l.bh - l.h));
    l.cornerFits = AllFit({l.left, l.top});
    return l;
}

std::string ShowRequest(const PictureRequest& r)
{
    return "picture " + Show(r.picture.width, r.picture.height) + " crop " +
           Show(r.crop.x0, r.crop.y0) + Show(r.crop.x1, r.crop.y1) + " dpi " +
           Show(r.screenDpi.x, r.screenDpi.y) + "->" + Show(r.targetDpi.x, r.targetDpi.y) +
           " corner " + Show(r.corner.x, r.corner.y) + " box " + Show(r.box.width, r.box.height) +
           " align " + std::to_string(r.align);
}

void CheckLayout(const PictureRequest& request)
{
    const PictureLayout got = LayoutPicture(request);
    const ReferenceLayout want = Reference(request);
    const std::string context = ShowRequest(request);
    if (want.sourceFits)
        FUZZ_CHECK(got.source ==
                       (SourceRect{
                           static_cast<std::int32_t>(want.sx), static_cast<std::int32_t>(want.sy),
                           static_cast<std::int32_t>(want.sw), static_cast<std::int32_t>(want.sh)}),
                   context + ": source " + Show(got.source.x, got.source.y) +
                       Show(got.source.width, got.source.height));
    if (want.scaledFits)
        FUZZ_CHECK(got.scaled.width == want.pw && got.scaled.height == want.ph,
                   context + ": scaled " + Show(got.scaled.width, got.scaled.height));
    if (want.boxFits)
        FUZZ_CHECK(got.box.width == want.bw && got.box.height == want.bh,
                   context + ": box " + Show(got.box.width, got.box.height));
    if (want.drawnFits)
        FUZZ_CHECK(got.drawn.width == want.w && got.drawn.height == want.h,
                   context + ": drawn " + Show(got.drawn.width, got.drawn.height) + ", want " +
                       Show(want.w, want.h));
    if (want.drawnFits && want.cornerFits)
        FUZZ_CHECK(got.corner.x == want.left && got.corner.y == want.top,
                   context + ": corner " + Show(got.corner.x, got.corner.y) + ", want " +
                       Show(want.left, want.top));
    // A picture is never enlarged beyond its size on the target.
    if (want.drawnFits && want.pw >= 0 && want.ph >= 0)
        FUZZ_CHECK(got.drawn.width <= got.scaled.width && got.drawn.height <= got.scaled.height,
                   context + ": enlarged");
}

// ---- Frame and bitmap --------------------------------------------------------

void CheckFrame(std::int32_t dpiY, std::int32_t mode)
{
    // 0.2 mm: the resolution divided by 127, at least one pixel.
    const std::int64_t pen = dpiY / 127;
    const std::int32_t got = FramePenWidth(dpiY);
    FUZZ_CHECK(got == (pen < 1 ? 1 : pen),
               "FramePenWidth " + std::to_string(dpiY) + " gave " + std::to_string(got));
    FUZZ_CHECK(FrameInset(mode) == (mode == 1 ? 1 : 2), "FrameInset " + std::to_string(mode));
}

// Step 3 of the frame: the outer outline from the corner to corner + size,
// the inner one a pixel inside it, the text at the box's centre less half
// its extent, each half an integer division.
void CheckFrameLayout(Point corner, Extent size, Extent text)
{
    const std::int64_t x = corner.x, y = corner.y, w = size.width, h = size.height;
    const std::int64_t want[] = {x,
                                 y,
                                 x + w,
                                 y + h,
                                 x + 1,
                                 y + 1,
                                 x + w - 1,
                                 y + h - 1,
                                 x + w / 2 - text.width / 2,
                                 y + h / 2 - text.height / 2};
    for (const std::int64_t v : want)
        if (!Fits(v)) return;
    const FrameLayout got = LayoutFrame(corner, size, text);
    const std::int64_t have[] = {got.outer.left, got.outer.top, got.outer.right, got.outer.bottom,
                                 got.inner.left, got.inner.top, got.inner.right, got.inner.bottom,
                                 got.text.x,     got.text.y};
    for (std::size_t i = 0; i < std::size(want); ++i)
        FUZZ_CHECK(have[i] == want[i], "LayoutFrame " + Show(x, y) + " " + Show(w, h) + " text " +
                                           Show(text.width, text.height) + ": value " +
                                           std::to_string(i) + " is " + std::to_string(have[i]) +
                                           ", want " + std::to_string(want[i]));
}

void CheckBitmapAlign(std::int32_t x, std::int32_t width, std::int32_t align)
{
    std::int64_t want = x;
    if (align == 1) want = static_cast<std::int64_t>(x) - width / 2;
    if (align == 2) want = static_cast<std::int64_t>(x) - width;
    const std::int32_t got = AlignBitmapLeft(x, width, align);
    if (Fits(want))
        FUZZ_CHECK(got == want, "AlignBitmapLeft " + std::to_string(x) + " " +
                                    std::to_string(width) + " " + std::to_string(align) + " gave " +
                                    std::to_string(got));
}

// ---- Input -------------------------------------------------------------------

// Mostly sizes and places a screen or a printer could have, else any value.
std::int32_t Coordinate(FuzzedDataProvider& data, std::int32_t lo, std::int32_t hi)
{
    return data.ConsumeBool() ? data.ConsumeIntegral<std::int32_t>()
                              : data.ConsumeIntegralInRange<std::int32_t>(lo, hi);
}

// Four fields of 10 characters, each a number padded with blanks on either
// side, or any text.
std::string CropText(FuzzedDataProvider& data)
{
    if (data.ConsumeBool()) return fuzz::TypedText(data, " 0123456789+-\t", 60, 48);
    std::string text;
    for (int i = 0; i < 4; ++i) {
        std::string field = std::to_string(Coordinate(data, -50, 5000));
        const std::size_t room = field.size() < 10 ? 10 - field.size() : 0;
        const std::size_t before = data.ConsumeIntegralInRange<std::size_t>(0, room);
        field.insert(0, before, ' ');
        field.resize(10, ' ');
        text += field.substr(0, 10);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const std::string cropText = CropText(data);
    const Crop parsed = CheckCropText(cropText);

    PictureRequest request{};
    request.picture = {Coordinate(data, 0, 5000), Coordinate(data, 0, 5000)};
    if (data.ConsumeBool()) {
        request.crop = parsed;
    } else if (data.ConsumeBool()) {
        request.crop = {Coordinate(data, -50, 5000), Coordinate(data, -50, 5000),
                        Coordinate(data, -50, 5000), Coordinate(data, -50, 5000)};
    }
    if (data.ConsumeBool())
        request.screenDpi = {Coordinate(data, -1, 1200), Coordinate(data, -1, 1200)};
    request.targetDpi = {Coordinate(data, 0, 2400), Coordinate(data, 0, 2400)};
    request.corner = {Coordinate(data, -3000, 3000), Coordinate(data, -3000, 3000)};
    request.box = {Coordinate(data, -3000, 3000), Coordinate(data, -3000, 3000)};
    request.align = Coordinate(data, -120, 250);
    CheckLayout(request);

    CheckFrame(request.targetDpi.y, Coordinate(data, 0, 10));
    CheckBitmapAlign(request.corner.x, request.picture.width, Coordinate(data, -1, 3));

    // The frame around the drawn picture, and the placeholder box as passed.
    const Extent text{Coordinate(data, 0, 200), Coordinate(data, 0, 100)};
    const PictureLayout layout = LayoutPicture(request);
    CheckFrameLayout(layout.corner, layout.drawn, text);
    CheckFrameLayout(request.corner, request.box, text);
    return 0;
}
