// The check that every picture file passes before a decoder sees it: its
// format told by its signature, its declared dimensions against the pixel
// budget, its declared data against the file's real size, what its decoder
// needs, the work its structure asks for, and the memory its load holds.
// Bytes in, verdict out; nothing here touches the system.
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

// The memory one load may hold at its peak: the file's bytes, the decoder's
// own copy of the pixels and the bitmap made of them. A larger file is not
// read at all.
inline constexpr std::uint64_t kMaxLoadBytes = std::uint64_t{512} << 20;
inline constexpr std::uint64_t kMaxPictureFileBytes = kMaxLoadBytes;

// Structures whose decoding work grows without adding pixels. Every scan of
// a progressive JPEG passes over all the coefficients of the components it
// codes: libjpeg's own scripts write 6 scans for grey, 10 for colour and 18
// for four components, and 64 leave room for other encoders' scripts. A
// sequential frame codes each component in one scan (ITU-T T.81), so its
// scans code no more components than it has. GIF decoders keep a record of
// every image and every extension block they read: 4096 images, each with
// its graphic control block and as many other blocks again.
inline constexpr std::uint32_t kMaxJpegScans = 64;
inline constexpr std::uint32_t kMaxGifImages = 4096;
inline constexpr std::uint32_t kMaxGifExtensions = 2 * kMaxGifImages;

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
    kOverBudget,     // declared dimensions beyond the pixel budget, or a load
                     // that would hold more than kMaxLoadBytes
    kMalformed,      // a field outside what the format allows or decoders read
    kNoColourTable,  // a GIF image with neither a local nor a global table
    kTooManyParts,   // more scans, images or extension blocks than the limits
};

struct PictureCheck {
    PictureFormat format;
    PictureFault fault;
    // The first frame's size: the JPEG frame header, the BMP info header, the
    // first GIF image descriptor. Zero when refused.
    std::uint32_t width;
    std::uint32_t height;
    // The memory its load holds at the peak (kMaxLoadBytes at most); zero
    // when refused.
    std::uint64_t loadBytes;

    constexpr bool accepted() const { return fault == PictureFault::kNone; }
};

// The format by the file's first bytes alone.
PictureFormat PictureFormatOf(std::span<const std::uint8_t> file);

// The whole check of a file's bytes:
// - JPEG: the markers are walked from the start to the end of the image
//   (EOI), the entropy-coded data of each scan skipped to the marker that
//   ends it; every segment must lie in the file, there is one frame with a
//   width, a height, 1 to 4 components with sampling factors of 1 to 4,
//   every scan names 1 to 4 of its components, restart intervals are
//   4-byte segments, and the scans keep to kMaxJpegScans (progressive) or
//   code each component once (sequential).
// - GIF: the logical screen, the colour tables and every block are walked to
//   the trailer; every image needs a colour table and an LZW code size of 2
//   to 8, all images together count against the budget, and there are at
//   most kMaxGifImages images and kMaxGifExtensions extension blocks.
// - BMP/DIB: the file and info headers, the colour masks and table, and the
//   pixel data from the pixel offset, as the header declares it (the rows,
//   or the compressed size for run-length data), must lie in the file.
// - Every format: the load's memory (see LoadBytes in picture_check.cpp)
//   within kMaxLoadBytes.
PictureCheck CheckPictureFile(std::span<const std::uint8_t> file);

// Bytes of a DIB section's description: a BITMAPINFOHEADER followed by its
// three colour masks or its colour table of up to 256 RGBQUAD entries.
inline constexpr std::size_t kDibInfoHeader = 40;
inline constexpr std::size_t kDibInfoBytes = kDibInfoHeader + std::size_t{4} * 256;

// An accepted bitmap file as a DIB section is made of it: every header form
// (BITMAPCOREHEADER with RGBTRIPLE colours, BITMAPINFOHEADER and its longer
// forms) told with a BITMAPINFOHEADER, its masks or colour table, and the
// file's own pixel data. The longer headers' colour space and profile are
// left out (they change no pixel of the copy), and so is the optional colour
// table of the deeper formats. Wine's 32-bit loader overruns a block of its
// heap on core-header files; with this form no loader reads the file.
struct DibForm {
    // The section: uncompressed (BI_RGB, or BI_BITFIELDS with masks).
    std::array<std::uint8_t, kDibInfoBytes> section{};
    // For run-length data (BI_RLE8, BI_RLE4), the same with its compression
    // and size, which GDI decodes into the section.
    std::array<std::uint8_t, kDibInfoBytes> runLength{};
    std::size_t infoSize = 0;
    bool runLengthCoded = false;
    // The rows (bottom-up unless the height is negative, each padded to a
    // 32-bit word) or the run-length data, inside the file.
    std::span<const std::uint8_t> pixels;
};

// Whether the file is an accepted bitmap; if so, form holds it.
bool ReadDibForm(std::span<const std::uint8_t> file, DibForm& form);

}  // namespace bilmex::detail
