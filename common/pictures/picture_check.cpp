// The picture file check: JPEG markers and scans, GIF blocks and BMP headers
// read with bounds on every access, before any decoder is given the file.
// The formats are those of ITU-T T.81 (JPEG), GIF89a (CompuServe, 1990) and
// the Windows bitmap file headers (BITMAPFILEHEADER, BITMAPCOREHEADER,
// BITMAPINFOHEADER and its V4 and V5 extensions).
#include <algorithm>
#include <cstddef>

#include "common/pictures/detail/picture_check.h"

namespace bilmex::detail {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Bytes [at, at + count) lie in the file; no overflow for any count.
bool Fits(Bytes file, std::uint64_t at, std::uint64_t count)
{
    return at <= file.size() && count <= file.size() - at;
}

std::uint32_t Le16(Bytes file, std::size_t at)
{
    return static_cast<std::uint32_t>(file[at] | (file[at + 1] << 8));
}

std::uint32_t Be16(Bytes file, std::size_t at)
{
    return static_cast<std::uint32_t>((file[at] << 8) | file[at + 1]);
}

std::uint32_t Le32(Bytes file, std::size_t at)
{
    return Le16(file, at) | (Le16(file, at + 2) << 16);
}

constexpr PictureCheck Refused(PictureFormat format, PictureFault fault)
{
    return {format, fault, 0, 0, 0};
}

// An accepted picture whose load holds `loadBytes`: refused when that passes
// the memory a load may hold.
constexpr PictureCheck Loaded(PictureFormat format, std::uint32_t width, std::uint32_t height,
                              std::uint64_t loadBytes)
{
    if (loadBytes > kMaxLoadBytes) return Refused(format, PictureFault::kOverBudget);
    return {format, PictureFault::kNone, width, height, loadBytes};
}

// What Q06.dll's decoders make of a picture: a DIB section of 32 bits a
// pixel.
constexpr std::uint64_t kBitmapBytesPerPixel = 4;

// ---- JPEG --------------------------------------------------------------

constexpr std::uint8_t kJpegTem = 0x01;
constexpr std::uint8_t kJpegSoi = 0xD8;
constexpr std::uint8_t kJpegEoi = 0xD9;
constexpr std::uint8_t kJpegSos = 0xDA;
constexpr std::uint8_t kJpegDri = 0xDD;

// SOF0 to SOF15 without DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameMarker(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// SOF2, SOF6, SOF10 and SOF14: the progressive frames.
bool IsProgressiveFrame(std::uint8_t marker)
{
    return (marker & 0x03) == 0x02;
}

// RST0 to RST7.
bool IsRestartMarker(std::uint8_t marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Markers that stand alone, without a length: TEM and RST0 to RST7.
bool IsStandaloneMarker(std::uint8_t marker)
{
    return marker == kJpegTem || IsRestartMarker(marker);
}

struct JpegFrame {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t components = 0;  // 0 until the frame header is read
    std::array<std::uint8_t, 4> ids{};
    bool progressive = false;
};

// The frame header after its length: precision, height, width, the number
// of components and three bytes for each (identifier, sampling, table).
PictureFault ReadJpegFrame(Bytes header, std::uint8_t marker, JpegFrame& frame)
{
    if (header.size() < 6) return PictureFault::kMalformed;
    const std::uint32_t height = Be16(header, 1);
    const std::uint32_t width = Be16(header, 3);
    const std::size_t components = header[5];
    if (components < 1 || components > 4 || header.size() != 6 + 3 * components)
        return PictureFault::kMalformed;
    for (std::size_t c = 0; c < components; ++c) {
        const std::uint8_t sampling = header[6 + 3 * c + 1];
        const int horizontal = sampling >> 4;
        const int vertical = sampling & 0x0F;
        if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4)
            return PictureFault::kMalformed;
        frame.ids[c] = header[6 + 3 * c];
    }
    // A height of 0 leaves it to a later DNL marker, which decoders refuse.
    if (width == 0 || height == 0) return PictureFault::kMalformed;
    if (!WithinPixelBudget(width, height)) return PictureFault::kOverBudget;
    frame.width = width;
    frame.height = height;
    frame.components = components;
    frame.progressive = IsProgressiveFrame(marker);
    return PictureFault::kNone;
}

// The scan header after its length: the number of components, a selector
// and table byte for each, then the spectral selection and the successive
// approximation. Every component it names is one of the frame's.
bool IsScanOfFrame(Bytes header, const JpegFrame& frame)
{
    if (header.empty()) return false;
    const std::size_t components = header[0];
    if (components < 1 || components > 4 || header.size() != 1 + 2 * components + 3) return false;
    const auto ids = std::span(frame.ids).first(frame.components);
    for (std::size_t c = 0; c < components; ++c)
        if (std::find(ids.begin(), ids.end(), header[1 + 2 * c]) == ids.end()) return false;
    return true;
}

// Where the entropy-coded data that starts at `at` ends: at the first marker
// that is neither a stuffed zero nor a restart marker, or at the end of the
// file.
std::size_t EndOfEntropyData(Bytes file, std::size_t at)
{
    for (;;) {
        at = static_cast<std::size_t>(std::find(file.begin() + static_cast<std::ptrdiff_t>(at),
                                                file.end(), std::uint8_t{0xFF}) -
                                      file.begin());
        if (at + 1 >= file.size()) return file.size();
        const std::uint8_t next = file[at + 1];
        if (next == 0xFF) {
            ++at;  // a fill byte before a marker
        } else if (next == 0x00 || IsRestartMarker(next)) {
            at += 2;
        } else {
            return at;
        }
    }
}

// What a segment after its length tells: the frame (one only: the
// hierarchical mode's several frames no decoder here reads), a restart
// interval (4 bytes) or a scan of the frame's components. A progressive
// frame counts its scans, a sequential one the components its scans code.
PictureFault ReadJpegSegment(std::uint8_t marker, Bytes payload, JpegFrame& frame,
                             std::size_t& scans)
{
    const bool framed = frame.components != 0;
    if (IsFrameMarker(marker))
        return framed ? PictureFault::kMalformed : ReadJpegFrame(payload, marker, frame);
    if (marker == kJpegDri && payload.size() != 2) return PictureFault::kMalformed;
    if (marker != kJpegSos) return PictureFault::kNone;
    if (!IsScanOfFrame(payload, frame)) return PictureFault::kMalformed;
    scans += frame.progressive ? std::size_t{1} : std::size_t{payload[0]};
    if (scans > (frame.progressive ? kMaxJpegScans : frame.components))
        return PictureFault::kTooManyParts;
    return PictureFault::kNone;
}

// Libjpeg, the decoder behind Windows' JPEG codec under Wine, keeps the
// whole picture at 1, 3 or 4 bytes a pixel (grey, colour, CMYK) before it
// is converted into the bitmap; the coefficients of a progressive picture
// go to a file of its own.
std::uint64_t JpegLoadBytes(Bytes file, const JpegFrame& frame)
{
    const std::uint64_t pixels = std::uint64_t{frame.width} * frame.height;
    return file.size() + pixels * frame.components + pixels * kBitmapBytesPerPixel;
}

// From the start of image to its end. Between segments only a marker may
// come (with fill bytes FF before it): a decoder that skipped other bytes
// could find a frame or a scan that this walk never saw. After a scan's
// header comes its entropy-coded data, up to the next marker. A file that
// ends after its frame, between segments or in a scan's data, is read as
// far as it goes.
PictureCheck CheckJpeg(Bytes file)
{
    constexpr PictureFormat jpeg = PictureFormat::kJpeg;
    JpegFrame frame;
    std::size_t scans = 0;
    std::size_t at = 2;
    for (;;) {
        const bool framed = frame.components != 0;
        if (at >= file.size()) {
            if (framed) break;
            return Refused(jpeg, PictureFault::kTruncated);
        }
        if (file[at] != 0xFF) return Refused(jpeg, PictureFault::kMalformed);
        while (at < file.size() && file[at] == 0xFF) ++at;
        if (at >= file.size()) {
            if (framed) break;
            return Refused(jpeg, PictureFault::kTruncated);
        }
        const std::uint8_t marker = file[at++];
        if (IsStandaloneMarker(marker)) continue;
        if (marker == kJpegEoi && framed) break;
        // A stuffed zero, a second start, or the image's end or a scan before
        // any frame.
        if (marker == 0x00 || marker == kJpegSoi || marker == kJpegEoi ||
            (marker == kJpegSos && !framed))
            return Refused(jpeg, PictureFault::kMalformed);
        if (!Fits(file, at, 2)) return Refused(jpeg, PictureFault::kTruncated);
        const std::uint32_t length = Be16(file, at);
        if (length < 2) return Refused(jpeg, PictureFault::kMalformed);
        if (!Fits(file, at, length)) return Refused(jpeg, PictureFault::kTruncated);
        const PictureFault fault =
            ReadJpegSegment(marker, file.subspan(at + 2, length - 2), frame, scans);
        if (fault != PictureFault::kNone) return Refused(jpeg, fault);
        at += length;
        if (marker == kJpegSos) at = EndOfEntropyData(file, at);
    }
    return Loaded(jpeg, frame.width, frame.height, JpegLoadBytes(file, frame));
}

// ---- GIF -----------------------------------------------------------------

constexpr std::uint8_t kGifExtension = 0x21;
constexpr std::uint8_t kGifImage = 0x2C;
constexpr std::uint8_t kGifTrailer = 0x3B;
constexpr std::uint8_t kGifHasTable = 0x80;

// Bytes of the colour table that a packed field announces: 2^(n+1) entries
// of three bytes.
std::size_t GifTableBytes(std::uint8_t packed)
{
    return std::size_t{3} << ((packed & 0x07) + 1);
}

// A chain of data sub-blocks: a size byte and that many bytes, up to a size
// of 0. Moves `at` past it; false when the chain runs past the end.
bool SkipSubBlocks(Bytes file, std::size_t& at)
{
    for (;;) {
        if (at >= file.size()) return false;
        const std::size_t size = file[at++];
        if (size == 0) return true;
        if (!Fits(file, at, size)) return false;
        at += size;
    }
}

// Windows' GIF codec under Wine reads every image of the file at once, a
// byte a pixel, before the first is converted into the bitmap.
std::uint64_t GifLoadBytes(Bytes file, std::uint64_t pixels, std::uint64_t firstPixels)
{
    return file.size() + pixels + firstPixels * kBitmapBytesPerPixel;
}

PictureCheck CheckGif(Bytes file)
{
    constexpr PictureFormat gif = PictureFormat::kGif;
    // Signature and logical screen descriptor: width, height, packed field,
    // background colour, aspect ratio.
    if (file.size() < 13) return Refused(gif, PictureFault::kTruncated);
    if (!WithinPixelBudget(Le16(file, 6), Le16(file, 8)))
        return Refused(gif, PictureFault::kOverBudget);
    const bool globalTable = (file[10] & kGifHasTable) != 0;
    std::size_t at = 13;
    if (globalTable) {
        if (!Fits(file, at, GifTableBytes(file[10]))) return Refused(gif, PictureFault::kTruncated);
        at += GifTableBytes(file[10]);
    }
    std::uint32_t firstWidth = 0;
    std::uint32_t firstHeight = 0;
    std::uint64_t pixels = 0;
    std::uint32_t images = 0;
    std::uint32_t extensions = 0;
    // A file that ends between blocks, without its trailer, is read as far
    // as it goes.
    while (at < file.size()) {
        const std::uint8_t introducer = file[at++];
        if (introducer == kGifTrailer) break;
        if (introducer == kGifExtension) {
            if (++extensions > kMaxGifExtensions) return Refused(gif, PictureFault::kTooManyParts);
            if (at >= file.size()) return Refused(gif, PictureFault::kTruncated);
            ++at;  // the label
            if (!SkipSubBlocks(file, at)) return Refused(gif, PictureFault::kTruncated);
            continue;
        }
        if (introducer != kGifImage) return Refused(gif, PictureFault::kMalformed);
        if (++images > kMaxGifImages) return Refused(gif, PictureFault::kTooManyParts);
        // Image descriptor: left, top, width, height, packed field.
        if (!Fits(file, at, 9)) return Refused(gif, PictureFault::kTruncated);
        const std::uint32_t width = Le16(file, at + 4);
        const std::uint32_t height = Le16(file, at + 6);
        const std::uint8_t packed = file[at + 8];
        at += 9;
        if (width == 0 || height == 0) return Refused(gif, PictureFault::kMalformed);
        // Decoders keep every image of the file in memory at once.
        pixels += std::uint64_t{width} * height;
        if (!WithinPixelBudget(width, height) || pixels > kMaxPicturePixels)
            return Refused(gif, PictureFault::kOverBudget);
        if (packed & kGifHasTable) {
            if (!Fits(file, at, GifTableBytes(packed)))
                return Refused(gif, PictureFault::kTruncated);
            at += GifTableBytes(packed);
        } else if (!globalTable) {
            return Refused(gif, PictureFault::kNoColourTable);
        }
        if (at >= file.size()) return Refused(gif, PictureFault::kTruncated);
        const std::uint8_t codeSize = file[at++];
        if (codeSize < 2 || codeSize > 8) return Refused(gif, PictureFault::kMalformed);
        if (!SkipSubBlocks(file, at)) return Refused(gif, PictureFault::kTruncated);
        if (firstWidth == 0) {
            firstWidth = width;
            firstHeight = height;
        }
    }
    if (firstWidth == 0) return Refused(gif, PictureFault::kMalformed);  // no image
    return Loaded(gif, firstWidth, firstHeight,
                  GifLoadBytes(file, pixels, std::uint64_t{firstWidth} * firstHeight));
}

// ---- BMP and DIB -----------------------------------------------------------

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;
constexpr std::uint32_t kInfoHeader = 40;
constexpr std::uint32_t kV5Header = 124;

constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitfields = 3;

constexpr std::uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'

bool IsKnownInfoHeader(std::uint32_t size)
{
    // BITMAPCOREHEADER, BITMAPINFOHEADER, its V2 and V3 forms, V4, V5.
    return size == kCoreHeader || size == kInfoHeader || size == 52 || size == 56 || size == 108 ||
           size == kV5Header;
}

// The depths each compression is defined for.
bool IsKnownLayout(std::uint32_t bits, std::uint32_t compression)
{
    switch (compression) {
        case kRgb:
            return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case kRle8:
            return bits == 8;
        case kRle4:
            return bits == 4;
        case kBitfields:
            return bits == 16 || bits == 32;
        default:
            return false;  // JPEG or PNG inside, or formats of other systems
    }
}

struct BitmapHeader {
    std::int64_t width;
    std::int64_t height;  // negative for rows stored top-down
    std::uint32_t planes;
    std::uint32_t bits;
    std::uint32_t compression;
    std::uint32_t imageBytes;  // compressed size of run-length data
    std::uint64_t colours;     // entries of the colour table
    std::uint32_t entryBytes;  // bytes of one entry
};

BitmapHeader ReadCoreHeader(Bytes file)
{
    const std::uint32_t bits = Le16(file, 24);
    return {Le16(file, 18),
            Le16(file, 20),
            Le16(file, 22),
            bits,
            kRgb,
            0,
            bits <= 8 ? std::uint64_t{1} << bits : 0,
            3};
}

BitmapHeader ReadInfoHeader(Bytes file)
{
    const std::uint32_t bits = Le16(file, 28);
    const std::uint32_t used = Le32(file, 46);
    // Up to 8 bits a pixel, 0 entries means all of them.
    const std::uint64_t colours = used == 0 && bits <= 8 ? std::uint64_t{1} << bits : used;
    return {static_cast<std::int32_t>(Le32(file, 18)),
            static_cast<std::int32_t>(Le32(file, 22)),
            Le16(file, 26),
            bits,
            Le32(file, 30),
            Le32(file, 34),
            colours,
            4};
}

// Where an accepted bitmap's parts lie in its file.
struct BitmapLayout {
    std::uint32_t headerSize = 0;
    BitmapHeader header{};
    std::uint64_t width = 0;
    std::uint64_t rows = 0;
    bool runLength = false;
    std::uint64_t headersEnd = 0;  // after the header and the masks that follow it
    std::uint64_t pixelOffset = 0;
    std::uint64_t rowBytes = 0;    // padded to whole 32-bit words
    std::uint64_t pixelBytes = 0;  // the rows, or the run-length data
};

PictureFault ReadBitmapLayout(Bytes file, BitmapLayout& layout)
{
    if (!Fits(file, 0, kFileHeader + 4)) return PictureFault::kTruncated;
    const std::uint32_t pixelOffset = Le32(file, 10);
    const std::uint32_t headerSize = Le32(file, kFileHeader);
    if (!IsKnownInfoHeader(headerSize)) return PictureFault::kMalformed;
    if (!Fits(file, kFileHeader, headerSize)) return PictureFault::kTruncated;
    const BitmapHeader header =
        headerSize == kCoreHeader ? ReadCoreHeader(file) : ReadInfoHeader(file);

    const bool topDown = header.height < 0;
    const std::int64_t rows = topDown ? -header.height : header.height;
    if (header.width <= 0 || rows == 0 || header.planes != 1 ||
        !IsKnownLayout(header.bits, header.compression))
        return PictureFault::kMalformed;
    // The core header knows no 16- or 32-bit pixels.
    if (headerSize == kCoreHeader && (header.bits == 16 || header.bits == 32))
        return PictureFault::kMalformed;
    const bool runLength = header.compression == kRle8 || header.compression == kRle4;
    if (topDown && runLength) return PictureFault::kMalformed;
    if (header.bits <= 8 && header.colours > (std::uint64_t{1} << header.bits))
        return PictureFault::kMalformed;
    const auto width = static_cast<std::uint64_t>(header.width);
    const auto height = static_cast<std::uint64_t>(rows);
    if (!WithinPixelBudget(width, height)) return PictureFault::kOverBudget;

    // The three colour masks follow a plain info header; the larger headers
    // hold them.
    const std::uint64_t masks =
        header.compression == kBitfields && headerSize == kInfoHeader ? 12 : 0;
    const std::uint64_t headersEnd = kFileHeader + headerSize + masks;
    if (!Fits(file, headersEnd, header.colours * header.entryBytes))
        return PictureFault::kTruncated;
    // The pixels begin after the headers (an offset of 0 included, which
    // loaders read differently).
    if (pixelOffset < headersEnd) return PictureFault::kMalformed;
    if (headerSize == kV5Header && Le32(file, kFileHeader + 56) == kProfileEmbedded &&
        !Fits(file, kFileHeader + std::uint64_t{Le32(file, kFileHeader + 112)},
              Le32(file, kFileHeader + 116)))
        return PictureFault::kTruncated;

    // Rows are padded to whole 32-bit words; run-length data declares its
    // size, and a size of 0 would leave a decoder without an end.
    const std::uint64_t rowBytes = (width * header.bits + 31) / 32 * 4;
    const std::uint64_t pixelBytes = runLength ? header.imageBytes : rowBytes * height;
    if (runLength && pixelBytes == 0) return PictureFault::kMalformed;
    if (!Fits(file, pixelOffset, pixelBytes)) return PictureFault::kTruncated;
    layout = {headerSize, header,      width,    height,    runLength,
              headersEnd, pixelOffset, rowBytes, pixelBytes};
    return PictureFault::kNone;
}

// A bitmap file is made into its DIB section by the library itself, at the
// file's own depth; run-length data is decoded by GDI through a picture of
// that size of its own.
std::uint64_t BitmapLoadBytes(Bytes file, const BitmapLayout& layout)
{
    const std::uint64_t section = layout.rowBytes * layout.rows;
    return file.size() + section + (layout.runLength ? section : 0);
}

PictureCheck CheckBitmap(Bytes file)
{
    constexpr PictureFormat bmp = PictureFormat::kBitmap;
    BitmapLayout layout;
    const PictureFault fault = ReadBitmapLayout(file, layout);
    if (fault != PictureFault::kNone) return Refused(bmp, fault);
    return Loaded(bmp, static_cast<std::uint32_t>(layout.width),
                  static_cast<std::uint32_t>(layout.rows), BitmapLoadBytes(file, layout));
}

bool StartsWith(Bytes file, std::span<const std::uint8_t> signature)
{
    if (file.size() < signature.size()) return false;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (file[i] != signature[i]) return false;
    return true;
}

constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kGif87a[] = {'G', 'I', 'F', '8', '7', 'a'};
constexpr std::uint8_t kGif89a[] = {'G', 'I', 'F', '8', '9', 'a'};
constexpr std::uint8_t kBitmapSignature[] = {'B', 'M'};

}  // namespace

PictureFormat PictureFormatOf(std::span<const std::uint8_t> file)
{
    if (StartsWith(file, kJpegSignature)) return PictureFormat::kJpeg;
    if (StartsWith(file, kGif87a) || StartsWith(file, kGif89a)) return PictureFormat::kGif;
    if (StartsWith(file, kBitmapSignature)) return PictureFormat::kBitmap;
    return PictureFormat::kUnknown;
}

PictureCheck CheckPictureFile(std::span<const std::uint8_t> file)
{
    switch (PictureFormatOf(file)) {
        case PictureFormat::kJpeg:
            return CheckJpeg(file);
        case PictureFormat::kGif:
            return CheckGif(file);
        case PictureFormat::kBitmap:
            return CheckBitmap(file);
        case PictureFormat::kUnknown:
            break;
    }
    return Refused(PictureFormat::kUnknown, PictureFault::kUnknownFormat);
}

namespace {

void PutLe16(std::span<std::uint8_t> out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::span<std::uint8_t> out, std::size_t at, std::uint32_t value)
{
    PutLe16(out, at, value & 0xFFFF);
    PutLe16(out, at + 2, value >> 16);
}

// BITMAPINFOHEADER of the section: the file's size, depth and row order,
// one plane, the colour table's entries counted.
void PutSectionHeader(std::span<std::uint8_t> out, const BitmapLayout& layout,
                      std::uint32_t compression, std::uint32_t colours)
{
    PutLe32(out, 0, kInfoHeader);
    PutLe32(out, 4, static_cast<std::uint32_t>(layout.width));
    // Negative for rows stored top-down, as in the file.
    PutLe32(out, 8, static_cast<std::uint32_t>(layout.header.height));
    PutLe16(out, 12, 1);
    PutLe16(out, 14, layout.header.bits);
    PutLe32(out, 16, compression);
    PutLe32(out, 32, colours);
}

}  // namespace

bool ReadDibForm(Bytes file, DibForm& form)
{
    BitmapLayout layout;
    if (PictureFormatOf(file) != PictureFormat::kBitmap || !CheckPictureFile(file).accepted() ||
        ReadBitmapLayout(file, layout) != PictureFault::kNone)
        return false;
    const BitmapHeader& header = layout.header;
    const bool bitfields = header.compression == kBitfields;
    // Up to 8 bits a pixel the table gives the colours; deeper pixels hold
    // their own.
    const auto colours = header.bits <= 8 ? static_cast<std::uint32_t>(header.colours) : 0u;
    const std::span<std::uint8_t> section(form.section);
    form.section.fill(0);
    PutSectionHeader(section, layout, bitfields ? kBitfields : kRgb, colours);
    if (bitfields) {
        // The masks stand right after the first 40 bytes of every info
        // header form, inside the longer ones.
        for (std::size_t i = 0; i < 12; ++i)
            section[kInfoHeader + i] = file[kFileHeader + kInfoHeader + i];
        form.infoSize = kInfoHeader + 12;
    } else {
        // RGBTRIPLE or RGBQUAD (blue, green, red) becomes RGBQUAD (blue,
        // green, red, 0).
        const auto tableAt = static_cast<std::size_t>(layout.headersEnd);
        for (std::size_t i = 0; i < colours; ++i)
            for (std::size_t c = 0; c < 3; ++c)
                section[kInfoHeader + 4 * i + c] = file[tableAt + header.entryBytes * i + c];
        form.infoSize = kInfoHeader + 4 * std::size_t{colours};
    }
    form.runLengthCoded = layout.runLength;
    form.runLength = form.section;
    if (layout.runLength) {
        PutLe32(form.runLength, 16, header.compression);
        PutLe32(form.runLength, 20, static_cast<std::uint32_t>(layout.pixelBytes));
    }
    form.pixels = file.subspan(static_cast<std::size_t>(layout.pixelOffset),
                               static_cast<std::size_t>(layout.pixelBytes));
    return true;
}

}  // namespace bilmex::detail
