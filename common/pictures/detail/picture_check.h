// The check that every picture file passes before a decoder sees it: its
// format told by its signature, its declared dimensions against the pixel
// budget, its declared data against the file's real size, and what its
// decoder needs. Bytes in, verdict out; nothing here touches the system.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace bilmex::detail {

// The pixel budget: at most 16384 pixels a side and 64 Mi pixels in all
// (256 MiB at 32 bits a pixel), so that a 48-megapixel photo still loads.
inline constexpr std::uint32_t kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = std::uint64_t{64} << 20;

constexpr bool WithinPixelBudget(std::uint64_t width, std::uint64_t height)
{
    return width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

enum class PictureFormat : std::uint8_t {
    kUnknown,
    kJpeg,    // FF D8 FF
    kGif,     // "GIF87a" or "GIF89a"
    kBitmap,  // "BM": the BMP and DIB files
};

// Why a file is refused; kNone for one that may go to its decoder.
enum class PictureFault : std::uint8_t {
    kNone,
    kUnknownFormat,  // not one of the three signatures
    kTruncated,      // declared data runs past the end of the file
    kOverBudget,     // declared dimensions beyond the pixel budget
    kMalformed,      // a field outside what the format allows or decoders read
    kNoColourTable,  // a GIF image with neither a local nor a global table
};

struct PictureCheck {
    PictureFormat format;
    PictureFault fault;
    // The first frame's size: the JPEG frame header, the BMP info header, the
    // first GIF image descriptor. Zero when refused.
    std::uint32_t width;
    std::uint32_t height;

    constexpr bool accepted() const { return fault == PictureFault::kNone; }
};

// The format by the file's first bytes alone.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> file);

// The whole check of a file's bytes:
// - JPEG: the markers are walked from the start to the first frame header
//   (SOFn); every segment must lie in the file, and the frame must have a
//   width, a height, 1 to 4 components with sampling factors of 1 to 4.
// - GIF: the logical screen, the colour tables and every block are walked to
//   the trailer; every image needs a colour table and an LZW code size of 2
//   to 8, and all images together count against the budget.
// - BMP/DIB: the file and info headers, the colour masks and table, and the
//   pixel data from the pixel offset, as the header declares it (the rows,
//   or the compressed size for run-length data), must lie in the file.
PictureCheck CheckPictureFile(std::span<const std::uint8_t> file);

// A bitmap with the old core header (BITMAPCOREHEADER, colours as RGBTRIPLE)
// told again with an info header (BITMAPINFOHEADER, colours as RGBQUAD): the
// same size, depth and rows. Wine's 32-bit loader, given a core-header file,
// overruns a block of its heap, so such files are made into bitmaps from
// this form instead.
struct CoreAsInfo {
    // BITMAPINFOHEADER and the colour table, at most 256 entries.
    std::array<std::uint8_t, 40 + 4 * 256> header{};
    std::size_t headerSize = 0;
    std::span<const std::uint8_t> rows;  // the file's own, bottom-up, padded
};

// Whether the file is an accepted core-header bitmap; if so, form holds it
// with an info header.
bool ReadCoreAsInfo(std::span<const std::uint8_t> file, CoreAsInfo& form);

}  // namespace bilmex::detail
