// The picture file check: the format by signature, the pixel budget at its
// edges, for each format the declared data against the file's size and the
// fields decoders need, the limits on scans and blocks on both sides, the
// memory of a load, and the DIB section a bitmap file is made into: case by
// case from small files built here, then the committed picture files.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/pictures/detail/picture_check.h"

namespace {

using namespace bilmex::detail;

using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes Le16(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

Bytes Le32(std::uint32_t v)
{
    return Join({Le16(v & 0xFFFF), Le16(v >> 16)});
}

Bytes Be16(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

Bytes Zeros(std::size_t n)
{
    return Bytes(n, 0);
}

Bytes Cut(Bytes bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct Case {
    const char* name;
    Bytes file;
    PictureFault fault;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

void CheckCases(PictureFormat format, const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCheck check = CheckPictureFile(c.file);
        EXPECT_EQ(check.format, format);
        EXPECT_EQ(check.fault, c.fault);
        EXPECT_EQ(check.accepted(), c.fault == PictureFault::kNone);
        EXPECT_EQ(check.width, c.width);
        EXPECT_EQ(check.height, c.height);
        // A load holds at least the file; a refused file holds nothing.
        if (check.accepted()) {
            EXPECT_GE(check.loadBytes, c.file.size());
            EXPECT_LE(check.loadBytes, kMaxLoadBytes);
        } else {
            EXPECT_EQ(check.loadBytes, 0u);
        }
    }
}

TEST(WithinPixelBudget, SixteenThousandASideAndSixtyFourMebipixels)
{
    const struct {
        std::uint64_t width, height;
        bool expected;
    } cases[] = {
        {16384, 4096, true}, {4096, 16384, true},   {16384, 4097, false},   {16385, 1, false},
        {1, 16385, false},   {8192, 8192, true},    {8192, 8193, false},    {8000, 6000, true},
        {0, 0, true},        {65500, 65500, false}, {1ull << 32, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(WithinPixelBudget(c.width, c.height), c.expected);
    }
    EXPECT_EQ(kMaxPicturePixels * 4, std::uint64_t{256} << 20);  // 256 MiB of 32-bit pixels
}

TEST(PictureFormatOf, TellsTheThreeSignaturesAndNothingElse)
{
    const struct {
        const char* name;
        Bytes file;
        PictureFormat expected;
    } cases[] = {
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0}, PictureFormat::kJpeg},
        {"JPEG start without a marker", {0xFF, 0xD8, 0x00}, PictureFormat::kUnknown},
        {"GIF87a", {'G', 'I', 'F', '8', '7', 'a'}, PictureFormat::kGif},
        {"GIF89a", {'G', 'I', 'F', '8', '9', 'a'}, PictureFormat::kGif},
        {"GIF88a", {'G', 'I', 'F', '8', '8', 'a'}, PictureFormat::kUnknown},
        {"BMP", {'B', 'M'}, PictureFormat::kBitmap},
        {"OS/2 bitmap array", {'B', 'A'}, PictureFormat::kUnknown},
        {"PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, PictureFormat::kUnknown},
        {"TIFF", {'I', 'I', '*', 0}, PictureFormat::kUnknown},
        {"empty", {}, PictureFormat::kUnknown},
        {"one byte", {0xFF}, PictureFormat::kUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PictureFormatOf(c.file), c.expected);
        if (c.expected == PictureFormat::kUnknown) {
            EXPECT_EQ(CheckPictureFile(c.file).fault, PictureFault::kUnknownFormat);
        }
    }
}

// ---- JPEG ------------------------------------------------------------------

const Bytes kSoi = {0xFF, 0xD8};
const Bytes kEoi = {0xFF, 0xD9};

Bytes Segment(std::uint8_t marker, const Bytes& payload)
{
    return Join({{0xFF, marker}, Be16(static_cast<std::uint32_t>(payload.size() + 2)), payload});
}

// A frame header: precision 8, the size, and components with one sampling.
Bytes Frame(std::uint32_t width, std::uint32_t height, std::uint8_t marker = 0xC0,
            std::uint8_t components = 3, std::uint8_t sampling = 0x11)
{
    Bytes payload = Join({{8}, Be16(height), Be16(width), {components}});
    for (std::uint8_t c = 0; c < components; ++c)
        payload.insert(payload.end(), {static_cast<std::uint8_t>(c + 1), sampling, 0});
    return Segment(marker, payload);
}

const Bytes kApp0 = Segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const Bytes kTables = Segment(0xDB, Zeros(65));
const Bytes kScan = Join({Segment(0xDA, {1, 1, 0, 0, 63, 0}), {0x12, 0x34}, kEoi});

Bytes Jpeg(const Bytes& frame)
{
    return Join({kSoi, kApp0, kTables, frame, kScan});
}

TEST(CheckPictureFile, Jpeg)
{
    Bytes badLength = Frame(16, 16);
    badLength[3] = static_cast<std::uint8_t>(badLength[3] + 3);  // a length past the components
    const std::vector<Case> cases = {
        {"baseline", Jpeg(Frame(16, 16)), PictureFault::kNone, 16, 16},
        {"progressive", Jpeg(Frame(640, 480, 0xC2)), PictureFault::kNone, 640, 480},
        {"extended, arithmetic", Jpeg(Frame(3, 5, 0xC9)), PictureFault::kNone, 3, 5},
        {"grey", Jpeg(Frame(7, 9, 0xC0, 1)), PictureFault::kNone, 7, 9},
        {"CMYK, 4:2:0", Jpeg(Frame(7, 9, 0xC0, 4, 0x22)), PictureFault::kNone, 7, 9},
        {"48 megapixels", Jpeg(Frame(8000, 6000)), PictureFault::kNone, 8000, 6000},
        {"at the budget", Jpeg(Frame(16384, 4096)), PictureFault::kNone, 16384, 4096},
        {"fill bytes, TEM and RST before the frame",
         Join({kSoi, {0xFF, 0xFF, 0xFF, 0x01, 0xFF, 0xD3}, kApp0, {0xFF}, Frame(2, 2), kScan}),
         PictureFault::kNone, 2, 2},
        {"Huffman tables (C4) are no frame",
         Join({kSoi, Segment(0xC4, Zeros(17)), Segment(0xCC, Zeros(2)), Frame(4, 4), kScan}),
         PictureFault::kNone, 4, 4},
        {"a frame in an APP1 thumbnail is not the frame",
         Join({kSoi, Segment(0xE1, Join({kSoi, Frame(65500, 65500)})), Frame(8, 8), kScan}),
         PictureFault::kNone, 8, 8},
        {"the frame header is all that is read", Join({kSoi, Frame(8, 8)}), PictureFault::kNone, 8,
         8},
        // The budget.
        {"16x16 frame claiming 65500x65500", Jpeg(Frame(65500, 65500)), PictureFault::kOverBudget},
        {"32767x32767", Jpeg(Frame(32767, 32767)), PictureFault::kOverBudget},
        {"16384x16384", Jpeg(Frame(16384, 16384)), PictureFault::kOverBudget},
        {"progressive 65500x65500", Jpeg(Frame(65500, 65500, 0xC2)), PictureFault::kOverBudget},
        {"one row over the budget", Jpeg(Frame(16384, 4097)), PictureFault::kOverBudget},
        {"one pixel wider than a side", Jpeg(Frame(16385, 1)), PictureFault::kOverBudget},
        // What decoders need.
        {"width 0", Jpeg(Frame(0, 16)), PictureFault::kMalformed},
        {"height 0 (left to a DNL marker)", Jpeg(Frame(16, 0)), PictureFault::kMalformed},
        {"no components", Jpeg(Frame(16, 16, 0xC0, 0)), PictureFault::kMalformed},
        {"five components", Jpeg(Frame(16, 16, 0xC0, 5)), PictureFault::kMalformed},
        {"sampling 0", Jpeg(Frame(16, 16, 0xC0, 3, 0x01)), PictureFault::kMalformed},
        {"sampling 5", Jpeg(Frame(16, 16, 0xC0, 3, 0x15)), PictureFault::kMalformed},
        {"frame length beyond its components", Join({kSoi, badLength, Zeros(3), kScan}),
         PictureFault::kMalformed},
        {"frame shorter than its fields", Join({kSoi, Segment(0xC0, {8, 0, 16, 0}), kScan}),
         PictureFault::kMalformed},
        {"a scan before any frame", Join({kSoi, kTables, kScan}), PictureFault::kMalformed},
        {"the end before any frame", Join({kSoi, kApp0, kEoi}), PictureFault::kMalformed},
        {"a second start", Join({kSoi, kSoi, Frame(2, 2)}), PictureFault::kMalformed},
        {"a stuffed zero", Join({kSoi, {0xFF, 0x00}, Frame(2, 2)}), PictureFault::kMalformed},
        {"a length of 1", Join({kSoi, {0xFF, 0xE0, 0x00, 0x01}, Frame(2, 2)}),
         PictureFault::kMalformed},
        // A decoder that skipped the stray byte would find a frame that the
        // walk never sees.
        {"a stray byte between segments", Join({kSoi, kApp0, {0x12}, Frame(65500, 65500)}),
         PictureFault::kMalformed},
        // Declared data past the end.
        {"only the start", Join({kSoi, {0xFF}}), PictureFault::kTruncated},
        {"fill bytes to the end", Join({kSoi, {0xFF, 0xFF}}), PictureFault::kTruncated},
        {"a marker without its length", Join({kSoi, {0xFF, 0xE0, 0x00}}), PictureFault::kTruncated},
        {"a segment past the end", Cut(Jpeg(Frame(16, 16)), 30), PictureFault::kTruncated},
        {"cut inside the frame header",
         Cut(Join({kSoi, Frame(16, 16)}), 2 + Frame(16, 16).size() - 1), PictureFault::kTruncated},
        {"no frame at all", Join({kSoi, kApp0}), PictureFault::kTruncated},
    };
    CheckCases(PictureFormat::kJpeg, cases);
}

// A scan header of the given components (frame identifiers) with two bytes
// of entropy-coded data, among them a stuffed zero and a restart marker.
Bytes Scan(std::initializer_list<std::uint8_t> ids = {1}, std::uint8_t ss = 0, std::uint8_t se = 63)
{
    Bytes header = {static_cast<std::uint8_t>(ids.size())};
    for (const std::uint8_t id : ids) header.insert(header.end(), {id, 0x00});
    header.insert(header.end(), {ss, se, 0});
    return Join({Segment(0xDA, header), {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56}});
}

Bytes Repeated(const Bytes& part, std::size_t times)
{
    Bytes out;
    for (std::size_t i = 0; i < times; ++i) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A progressive frame (SOF2, or another marker) with that many AC scans.
Bytes ProgressiveJpeg(std::size_t scans, std::uint8_t marker = 0xC2, std::uint32_t width = 16,
                      std::uint32_t height = 16)
{
    return Join(
        {kSoi, kTables, Frame(width, height, marker, 1), Repeated(Scan({1}, 1, 63), scans), kEoi});
}

const Bytes kRestartInterval = Segment(0xDD, {0x00, 0x01});

TEST(CheckPictureFile, JpegScansAndRestartIntervals)
{
    const Bytes colour = Frame(16, 16);  // components 1, 2 and 3
    const std::vector<Case> cases = {
        // The scans of a progressive frame, on both sides of the limit.
        {"progressive, 64 scans", ProgressiveJpeg(kMaxJpegScans), PictureFault::kNone, 16, 16},
        {"progressive, 65 scans", ProgressiveJpeg(kMaxJpegScans + 1), PictureFault::kTooManyParts},
        {"progressive, 1000 scans claiming 16384x4096", ProgressiveJpeg(1000, 0xC2, 16384, 4096),
         PictureFault::kTooManyParts},
        {"arithmetic progressive (SOF10), 65 scans", ProgressiveJpeg(kMaxJpegScans + 1, 0xCA),
         PictureFault::kTooManyParts},
        // A sequential frame codes each component once.
        {"sequential, one interleaved scan", Join({kSoi, colour, Scan({1, 2, 3}), kEoi}),
         PictureFault::kNone, 16, 16},
        {"sequential, a scan for each component",
         Join({kSoi, colour, Scan({1}), Scan({2}), Scan({3}), kEoi}), PictureFault::kNone, 16, 16},
        {"sequential, a component coded again",
         Join({kSoi, colour, Scan({1, 2, 3}), Scan({2}), kEoi}), PictureFault::kTooManyParts},
        {"grey, a second scan", Join({kSoi, Frame(8, 8, 0xC0, 1), Scan(), Scan(), kEoi}),
         PictureFault::kTooManyParts},
        // What a scan header must be.
        {"a scan of a component the frame lacks", Join({kSoi, colour, Scan({4}), kEoi}),
         PictureFault::kMalformed},
        {"a scan of no components", Join({kSoi, colour, Segment(0xDA, {0, 0, 63, 0}), kEoi}),
         PictureFault::kMalformed},
        {"a scan of five components",
         Join({kSoi, Frame(8, 8, 0xC0, 4), Scan({1, 2, 3, 4, 1}), kEoi}), PictureFault::kMalformed},
        {"a scan header longer than its components",
         Join({kSoi, colour, Segment(0xDA, {1, 1, 0, 0, 63, 0, 0}), kEoi}),
         PictureFault::kMalformed},
        // Restart intervals: 4-byte segments, before or between scans.
        {"restart interval 1", Join({kSoi, kRestartInterval, colour, Scan({1, 2, 3}), kEoi}),
         PictureFault::kNone, 16, 16},
        {"restart intervals between scans",
         Join({kSoi, colour, kRestartInterval, Scan({1}), Segment(0xDD, {0, 0}), Scan({2}), kEoi}),
         PictureFault::kNone, 16, 16},
        {"a restart interval of 3 bytes", Join({kSoi, colour, Segment(0xDD, {0, 1, 0}), kEoi}),
         PictureFault::kMalformed},
        {"a restart interval without its value", Join({kSoi, Segment(0xDD, {}), colour, kEoi}),
         PictureFault::kMalformed},
        // The walk to the end of the image.
        {"a second frame", Join({kSoi, colour, Scan(), Frame(16, 16), kEoi}),
         PictureFault::kMalformed},
        {"nothing after the end of the image is read",
         Join({kSoi, colour, Scan(), kEoi, Frame(65500, 65500), {0x12}}), PictureFault::kNone, 16,
         16},
        {"a height by DNL after the scan",
         Join({kSoi, colour, Scan(), Segment(0xDC, {0, 16}), kEoi}), PictureFault::kNone, 16, 16},
        {"ending in a scan's data", Join({kSoi, colour, Scan()}), PictureFault::kNone, 16, 16},
        {"ending in fill bytes after the frame", Join({kSoi, colour, {0xFF, 0xFF}}),
         PictureFault::kNone, 16, 16},
        {"a segment after the frame past the end", Cut(Join({kSoi, colour, kTables}), 40),
         PictureFault::kTruncated},
        {"a scan header past the end", Cut(Join({kSoi, colour, Scan()}), 2 + 19 + 6),
         PictureFault::kTruncated},
        {"a stray byte after a segment", Join({kSoi, colour, kTables, {0x12}, Scan(), kEoi}),
         PictureFault::kMalformed},
    };
    CheckCases(PictureFormat::kJpeg, cases);
}

// ---- GIF -------------------------------------------------------------------

Bytes GifHeader(const char* version, std::uint32_t width, std::uint32_t height, int tableBits = 0)
{
    const std::uint8_t packed =
        tableBits ? static_cast<std::uint8_t>(0x80 | (tableBits - 1)) : std::uint8_t{0};
    Bytes out(version, version + 6);
    out = Join({out, Le16(width), Le16(height), {packed, 0, 0}});
    if (tableBits) out = Join({out, Zeros(3u << tableBits)});
    return out;
}

// An image descriptor, its local table, the LZW code size and a data block.
Bytes GifImage(std::uint32_t width, std::uint32_t height, int tableBits = 0,
               std::uint8_t codeSize = 2)
{
    const std::uint8_t packed =
        tableBits ? static_cast<std::uint8_t>(0x80 | (tableBits - 1)) : std::uint8_t{0};
    Bytes out = Join({{0x2C}, Le16(0), Le16(0), Le16(width), Le16(height), {packed}});
    if (tableBits) out = Join({out, Zeros(3u << tableBits)});
    return Join({out, {codeSize, 2, 0x44, 0x01, 0}});
}

const Bytes kTrailer = {0x3B};
const Bytes kGraphicControl = {0x21, 0xF9, 4, 1, 10, 0, 3, 0};
const Bytes kComment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};

TEST(CheckPictureFile, Gif)
{
    const Bytes plain = Join({GifHeader("GIF89a", 12, 9, 4), GifImage(12, 9), kTrailer});
    const std::vector<Case> cases = {
        {"GIF87a with a global table",
         Join({GifHeader("GIF87a", 12, 9, 4), GifImage(12, 9), kTrailer}), PictureFault::kNone, 12,
         9},
        {"GIF89a with extensions",
         Join(
             {GifHeader("GIF89a", 12, 9, 1), kComment, kGraphicControl, GifImage(12, 9), kTrailer}),
         PictureFault::kNone, 12, 9},
        {"local table only", Join({GifHeader("GIF89a", 12, 9), GifImage(12, 9, 3), kTrailer}),
         PictureFault::kNone, 12, 9},
        {"frames: the first one's size",
         Join({GifHeader("GIF89a", 8, 8, 2), GifImage(8, 8), GifImage(4, 2, 1), kTrailer}),
         PictureFault::kNone, 8, 8},
        {"a screen of size 0", Join({GifHeader("GIF89a", 0, 0, 1), GifImage(3, 3), kTrailer}),
         PictureFault::kNone, 3, 3},
        {"code sizes 2 to 8",
         Join({GifHeader("GIF89a", 4, 4, 8), GifImage(4, 4, 0, 8), GifImage(4, 4, 0, 2), kTrailer}),
         PictureFault::kNone, 4, 4},
        {"ending between blocks, without a trailer", Cut(plain, plain.size() - 1),
         PictureFault::kNone, 12, 9},
        {"frames up to the budget together",
         Join({GifHeader("GIF89a", 16384, 2048, 1), GifImage(16384, 2048), GifImage(16384, 2048),
               kTrailer}),
         PictureFault::kNone, 16384, 2048},
        // What decoders need.
        {"neither a global nor a local table",
         Join({GifHeader("GIF89a", 1, 1), GifImage(1, 1), kTrailer}), PictureFault::kNoColourTable},
        {"the second image without a table",
         Join({GifHeader("GIF89a", 8, 8), GifImage(8, 8, 2), GifImage(8, 8), kTrailer}),
         PictureFault::kNoColourTable},
        {"an image of width 0", Join({GifHeader("GIF89a", 8, 8, 1), GifImage(0, 8), kTrailer}),
         PictureFault::kMalformed},
        {"an image of height 0", Join({GifHeader("GIF89a", 8, 8, 1), GifImage(8, 0), kTrailer}),
         PictureFault::kMalformed},
        {"code size 1", Join({GifHeader("GIF89a", 4, 4, 1), GifImage(4, 4, 0, 1), kTrailer}),
         PictureFault::kMalformed},
        {"code size 9", Join({GifHeader("GIF89a", 4, 4, 1), GifImage(4, 4, 0, 9), kTrailer}),
         PictureFault::kMalformed},
        {"code size 12", Join({GifHeader("GIF89a", 4, 4, 1), GifImage(4, 4, 0, 12), kTrailer}),
         PictureFault::kMalformed},
        {"an unknown block", Join({GifHeader("GIF89a", 4, 4, 1), {0x2D}, GifImage(4, 4)}),
         PictureFault::kMalformed},
        {"no image", Join({GifHeader("GIF89a", 4, 4, 1), kComment, kTrailer}),
         PictureFault::kMalformed},
        // The budget.
        {"a screen of 65535x65535",
         Join({GifHeader("GIF89a", 65535, 65535, 1), GifImage(1, 1), kTrailer}),
         PictureFault::kOverBudget},
        {"an image over the budget",
         Join({GifHeader("GIF89a", 1, 1, 1), GifImage(16384, 4097), kTrailer}),
         PictureFault::kOverBudget},
        {"frames over the budget together",
         Join({GifHeader("GIF89a", 16384, 2048, 1), GifImage(16384, 2048), GifImage(16384, 2048),
               GifImage(1, 1), kTrailer}),
         PictureFault::kOverBudget},
        // Declared data past the end.
        {"cut in the screen descriptor", Cut(plain, 12), PictureFault::kTruncated},
        {"cut in the global table", Cut(plain, 20), PictureFault::kTruncated},
        {"cut in the image descriptor", Cut(plain, 13 + 48 + 5), PictureFault::kTruncated},
        {"cut before the code size", Cut(plain, 13 + 48 + 10), PictureFault::kTruncated},
        {"cut in the data", Cut(plain, plain.size() - 3), PictureFault::kTruncated},
        {"cut in the local table",
         Cut(Join({GifHeader("GIF89a", 4, 4), GifImage(4, 4, 8)}), 13 + 10 + 100),
         PictureFault::kTruncated},
        {"an extension without its label", Join({GifHeader("GIF89a", 4, 4, 1), {0x21}}),
         PictureFault::kTruncated},
        {"an extension cut in its blocks", Join({GifHeader("GIF89a", 4, 4, 1), {0x21, 0xFE, 9, 1}}),
         PictureFault::kTruncated},
    };
    CheckCases(PictureFormat::kGif, cases);
}

TEST(CheckPictureFile, GifImagesAndExtensionBlocks)
{
    const Bytes header = GifHeader("GIF89a", 8, 8, 1);
    const Bytes image = GifImage(1, 1);
    const std::vector<Case> cases = {
        {"4096 images", Join({header, Repeated(image, kMaxGifImages), kTrailer}),
         PictureFault::kNone, 1, 1},
        {"4097 images", Join({header, Repeated(image, kMaxGifImages + 1), kTrailer}),
         PictureFault::kTooManyParts},
        {"8192 extension blocks",
         Join({header, Repeated(kComment, kMaxGifExtensions), image, kTrailer}),
         PictureFault::kNone, 1, 1},
        {"8193 extension blocks",
         Join({header, Repeated(kComment, kMaxGifExtensions + 1), image, kTrailer}),
         PictureFault::kTooManyParts},
        {"an animation: a graphic control block before each of 4096 images",
         Join(
             {header, Repeated(Join({kGraphicControl, image}), kMaxGifImages), kComment, kTrailer}),
         PictureFault::kNone, 1, 1},
    };
    CheckCases(PictureFormat::kGif, cases);
}

// ---- BMP and DIB -----------------------------------------------------------

struct Bitmap {
    std::uint32_t headerSize = 40;
    std::int32_t width = 5;
    std::int32_t height = 3;
    std::uint32_t planes = 1;
    std::uint32_t bits = 24;
    std::uint32_t compression = 0;
    std::uint32_t imageBytes = 0;
    std::uint32_t colours = 0;
    std::int64_t pixelOffset = -1;  // after the headers, masks and table
    std::int64_t pixelBytes = -1;   // the rows as declared
    std::uint32_t paletteEntries = 0;
    bool masksAfterHeader = false;
    Bytes headerTail;  // bytes of a larger header past the first 40

    Bytes Build() const
    {
        const std::uint32_t entryBytes = headerSize == 12 ? 3 : 4;
        const std::size_t headersEnd = 14 + headerSize + (masksAfterHeader ? 12 : 0);
        const std::size_t offset = pixelOffset >= 0 ? static_cast<std::size_t>(pixelOffset)
                                                    : headersEnd + paletteEntries * entryBytes;
        const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
        const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
        const std::size_t data = pixelBytes >= 0 ? static_cast<std::size_t>(pixelBytes)
                                                 : rowBytes * static_cast<std::size_t>(rows);
        Bytes header;
        if (headerSize == 12) {
            header = Join({Le32(12), Le16(static_cast<std::uint32_t>(width)),
                           Le16(static_cast<std::uint32_t>(height)), Le16(planes), Le16(bits)});
        } else {
            header = Join({Le32(headerSize), Le32(static_cast<std::uint32_t>(width)),
                           Le32(static_cast<std::uint32_t>(height)), Le16(planes), Le16(bits),
                           Le32(compression), Le32(imageBytes), Le32(2835), Le32(2835),
                           Le32(colours), Le32(0)});
            Bytes tail = headerTail;
            tail.resize(headerSize - 40, 0);
            header = Join({header, tail});
        }
        Bytes out = Join({{'B', 'M'},
                          Le32(0),
                          Le32(0),
                          Le32(static_cast<std::uint32_t>(offset)),
                          header,
                          masksAfterHeader ? Zeros(12) : Bytes{},
                          Zeros(paletteEntries * entryBytes)});
        // Up to a pixel offset a little past the headers the gap is filled;
        // the data follows whatever came before.
        if (out.size() < offset && offset - out.size() <= 4096) out.resize(offset, 0);
        out.insert(out.end(), data, 0x5A);
        return out;
    }
};

Bitmap Depth(std::uint32_t bits, std::uint32_t compression = 0)
{
    Bitmap b;
    b.bits = bits;
    b.compression = compression;
    if (bits <= 8) b.paletteEntries = 1u << bits;
    if (compression == 3) b.masksAfterHeader = true;
    return b;
}

Bitmap RunLength(std::uint32_t bits, std::int32_t width, std::int32_t height,
                 std::uint32_t imageBytes = 20)
{
    Bitmap b = Depth(bits, bits == 8 ? 1 : 2);
    b.width = width;
    b.height = height;
    b.imageBytes = imageBytes;
    b.pixelBytes = 20;
    return b;
}

template <typename Change>
Bytes With(Bitmap b, Change change)
{
    change(b);
    return b.Build();
}

TEST(CheckPictureFile, Bitmap)
{
    // The V5 header past its first 40 bytes: masks, 'MBED', end points,
    // gammas and intent, then the profile's offset and size.
    const Bytes embeddedProfile =
        Join({Zeros(16), Le32(0x4D424544), Zeros(52), Le32(124), Le32(4096)});
    const std::vector<Case> cases = {
        {"1 bit", Depth(1).Build(), PictureFault::kNone, 5, 3},
        {"4 bits", Depth(4).Build(), PictureFault::kNone, 5, 3},
        {"8 bits", Depth(8).Build(), PictureFault::kNone, 5, 3},
        {"8 bits, 16 colours", With(Depth(8), [](Bitmap& b) { b.colours = b.paletteEntries = 16; }),
         PictureFault::kNone, 5, 3},
        {"16 bits", Depth(16).Build(), PictureFault::kNone, 5, 3},
        {"24 bits", Depth(24).Build(), PictureFault::kNone, 5, 3},
        {"32 bits", Depth(32).Build(), PictureFault::kNone, 5, 3},
        {"16 bits, bit fields", Depth(16, 3).Build(), PictureFault::kNone, 5, 3},
        {"32 bits, bit fields", Depth(32, 3).Build(), PictureFault::kNone, 5, 3},
        {"V4 header, bit fields inside it",
         With(Depth(32, 3),
              [](Bitmap& b) {
                  b.headerSize = 108;
                  b.masksAfterHeader = false;
              }),
         PictureFault::kNone, 5, 3},
        {"V5 header", With(Depth(24), [](Bitmap& b) { b.headerSize = 124; }), PictureFault::kNone,
         5, 3},
        {"core header, 24 bits", With(Depth(24), [](Bitmap& b) { b.headerSize = 12; }),
         PictureFault::kNone, 5, 3},
        {"core header, 8 bits", With(Depth(8), [](Bitmap& b) { b.headerSize = 12; }),
         PictureFault::kNone, 5, 3},
        {"top-down", With(Depth(24), [](Bitmap& b) { b.height = -3; }), PictureFault::kNone, 5, 3},
        {"RLE8", RunLength(8, 13, 7).Build(), PictureFault::kNone, 13, 7},
        {"RLE4", RunLength(4, 13, 7).Build(), PictureFault::kNone, 13, 7},
        {"RLE8 at the budget", RunLength(8, 16384, 4096).Build(), PictureFault::kNone, 16384, 4096},
        {"24 bits with an optional table",
         With(Depth(24), [](Bitmap& b) { b.colours = b.paletteEntries = 300; }),
         PictureFault::kNone, 5, 3},
        {"a gap before the pixels", With(Depth(24), [](Bitmap& b) { b.pixelOffset = 100; }),
         PictureFault::kNone, 5, 3},
        {"bytes after the pixels", With(Depth(24), [](Bitmap& b) { b.pixelBytes = 3 * 16 + 100; }),
         PictureFault::kNone, 5, 3},
        // The budget.
        {"32767x32767 at 32 bits with a 16-byte body",
         With(Depth(32), [](Bitmap& b) { b.width = b.height = 32767, b.pixelBytes = 16; }),
         PictureFault::kOverBudget},
        {"RLE8 of 1 KB claiming 30000x30000", RunLength(8, 30000, 30000, 900).Build(),
         PictureFault::kOverBudget},
        {"RLE8 one row over the budget", RunLength(8, 16384, 4097).Build(),
         PictureFault::kOverBudget},
        {"the lowest height there is",
         With(Depth(24), [](Bitmap& b) { b.height = INT32_MIN, b.pixelBytes = 0; }),
         PictureFault::kOverBudget},
        // Declared data past the end.
        {"a 54-byte header claiming 256x256",
         With(Depth(24), [](Bitmap& b) { b.width = b.height = 256, b.pixelBytes = 0; }),
         PictureFault::kTruncated},
        {"cut in half", Cut(Depth(24).Build(), Depth(24).Build().size() / 2),
         PictureFault::kTruncated},
        {"one byte of the rows short", With(Depth(24), [](Bitmap& b) { b.pixelBytes = 47; }),
         PictureFault::kTruncated},
        {"the last row's padding short", With(Depth(1), [](Bitmap& b) { b.pixelBytes = 11; }),
         PictureFault::kTruncated},
        {"the pixels beyond the end",
         With(Depth(24), [](Bitmap& b) { b.pixelOffset = 0xFFFFFFF0, b.pixelBytes = 0; }),
         PictureFault::kTruncated},
        {"run-length data longer than the file", RunLength(8, 13, 7, 21).Build(),
         PictureFault::kTruncated},
        {"a colour table past the end",
         With(Depth(8),
              [](Bitmap& b) { b.paletteEntries = 0, b.pixelOffset = 54, b.pixelBytes = 100; }),
         PictureFault::kTruncated},
        {"an optional table past the end",
         With(Depth(24), [](Bitmap& b) { b.colours = 0xFFFFFFFF; }), PictureFault::kTruncated},
        {"an embedded profile past the end",
         With(Depth(24), [&](Bitmap& b) { b.headerSize = 124, b.headerTail = embeddedProfile; }),
         PictureFault::kTruncated},
        {"only the file header", Cut(Depth(24).Build(), 14), PictureFault::kTruncated},
        {"cut in the info header", Cut(Depth(24).Build(), 40), PictureFault::kTruncated},
        {"the signature alone", {'B', 'M'}, PictureFault::kTruncated},
        // What decoders need.
        {"a header of 64 bytes", With(Depth(24), [](Bitmap& b) { b.headerSize = 64; }),
         PictureFault::kMalformed},
        {"width 0", With(Depth(24), [](Bitmap& b) { b.width = 0; }), PictureFault::kMalformed},
        {"negative width", With(Depth(24), [](Bitmap& b) { b.width = -5, b.pixelBytes = 48; }),
         PictureFault::kMalformed},
        {"height 0", With(Depth(24), [](Bitmap& b) { b.height = 0; }), PictureFault::kMalformed},
        {"two planes", With(Depth(24), [](Bitmap& b) { b.planes = 2; }), PictureFault::kMalformed},
        {"depth 0 (a JPEG inside)",
         With(Depth(24), [](Bitmap& b) { b.bits = 0, b.compression = 4; }),
         PictureFault::kMalformed},
        {"a PNG inside", With(Depth(24), [](Bitmap& b) { b.compression = 5; }),
         PictureFault::kMalformed},
        {"depth 2", With(Depth(24), [](Bitmap& b) { b.bits = 2; }), PictureFault::kMalformed},
        {"bit fields at 24 bits", With(Depth(24, 3), [](Bitmap&) {}), PictureFault::kMalformed},
        {"RLE8 at 4 bits", With(RunLength(4, 13, 7), [](Bitmap& b) { b.compression = 1; }),
         PictureFault::kMalformed},
        {"RLE top-down", With(RunLength(8, 13, 7), [](Bitmap& b) { b.height = -7; }),
         PictureFault::kMalformed},
        {"RLE of no declared size", RunLength(8, 13, 7, 0).Build(), PictureFault::kMalformed},
        {"core header at 32 bits", With(Depth(32), [](Bitmap& b) { b.headerSize = 12; }),
         PictureFault::kMalformed},
        {"more colours than the depth has",
         With(Depth(8), [](Bitmap& b) { b.colours = b.paletteEntries = 257; }),
         PictureFault::kMalformed},
        {"a pixel offset of 0", With(Depth(24), [](Bitmap& b) { b.pixelOffset = 0; }),
         PictureFault::kMalformed},
        {"the pixels inside the header", With(Depth(24), [](Bitmap& b) { b.pixelOffset = 40; }),
         PictureFault::kMalformed},
        {"the pixels inside the masks", With(Depth(32, 3), [](Bitmap& b) { b.pixelOffset = 60; }),
         PictureFault::kMalformed},
    };
    CheckCases(PictureFormat::kBitmap, cases);
}

// ---- The memory of a load -------------------------------------------------

TEST(CheckPictureFile, LoadBytesKeepToTheBudget)
{
    constexpr std::uint64_t kPixels = std::uint64_t{16384} * 4096;
    constexpr std::uint64_t kCmykPixels = std::uint64_t{16384} * 4095;
    const Bytes colour = Jpeg(Frame(16384, 4096));
    const Bytes grey = Jpeg(Frame(16384, 4096, 0xC0, 1));
    const Bytes cmyk = Jpeg(Frame(16384, 4096, 0xC0, 4));
    const Bytes cmykRowLess = Jpeg(Frame(16384, 4095, 0xC0, 4));
    const Bytes gif = Join({GifHeader("GIF89a", 16384, 4096, 1), GifImage(16384, 4096), kTrailer});
    const Bytes frames = Join({GifHeader("GIF89a", 16384, 2048, 1), GifImage(16384, 2048),
                               GifImage(16384, 2048), kTrailer});
    const Bytes bitmap = Depth(24).Build();
    const Bytes runLength = RunLength(8, 16384, 4096).Build();
    const struct {
        const char* name;
        const Bytes& file;
        std::uint64_t expected;  // 0: refused for its memory
    } cases[] = {
        // The file, the decoder's copy at 1, 3 or 4 bytes a pixel, the bitmap
        // at 4.
        {"colour JPEG at the pixel budget", colour, colour.size() + 7 * kPixels},
        {"grey JPEG at the pixel budget", grey, grey.size() + 5 * kPixels},
        {"CMYK JPEG at the pixel budget", cmyk, 0},
        {"CMYK JPEG a row less", cmykRowLess, cmykRowLess.size() + 8 * kCmykPixels},
        // The file, every image at a byte a pixel, the first at 4.
        {"GIF at the pixel budget", gif, gif.size() + 5 * kPixels},
        {"two GIF images of half the budget", frames, frames.size() + kPixels + 2 * kPixels},
        // The file and the section at the file's depth; run-length data is
        // decoded through a second picture of that size.
        {"24-bit bitmap", bitmap, bitmap.size() + 16 * 3},
        {"RLE8 at the pixel budget", runLength, runLength.size() + 2 * kPixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureCheck check = CheckPictureFile(c.file);
        EXPECT_EQ(check.loadBytes, c.expected);
        EXPECT_EQ(check.fault, c.expected ? PictureFault::kNone : PictureFault::kOverBudget);
    }
    EXPECT_EQ(kMaxPictureFileBytes, kMaxLoadBytes);
}

// ---- The DIB section of a bitmap file ------------------------------------------

std::uint32_t U32(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      bytes[at + 3] << 24);
}

std::uint32_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8);
}

// Every byte of the colour table or masks and of the pixels made distinct,
// so that a copy from the wrong place shows.
Bytes Marked(Bytes file, std::size_t from)
{
    for (std::size_t i = from; i < file.size(); ++i) file[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return file;
}

TEST(ReadDibForm, EveryHeaderFormAsAnInfoHeader)
{
    Bitmap v4 = Depth(32, 3);
    v4.headerSize = 108;
    v4.masksAfterHeader = false;
    Bitmap v5 = Depth(24);
    v5.headerSize = 124;
    Bitmap core8 = Depth(8);
    core8.headerSize = 12;
    Bitmap core24 = Depth(24);
    core24.headerSize = 12;
    Bitmap topDown = Depth(24);
    topDown.height = -3;
    Bitmap sixteenColours = Depth(8);
    sixteenColours.colours = sixteenColours.paletteEntries = 16;
    Bitmap optionalTable = Depth(24);
    optionalTable.colours = optionalTable.paletteEntries = 300;
    const struct {
        const char* name;
        Bitmap bitmap;
        std::int32_t height;  // in the section's header
        std::uint32_t compression;
        std::uint32_t colours;   // entries copied, biClrUsed
        std::size_t tableAt;     // in the file: masks or colour table
        std::size_t entryBytes;  // 3 or 4; 0 for the masks
    } cases[] = {
        {"1 bit", Depth(1), 3, 0, 2, 54, 4},
        {"8 bits", Depth(8), 3, 0, 256, 54, 4},
        {"8 bits, 16 colours", sixteenColours, 3, 0, 16, 54, 4},
        {"24 bits with an optional table left out", optionalTable, 3, 0, 0, 54, 4},
        {"top-down", topDown, -3, 0, 0, 54, 4},
        {"16 bits, masks after the header", Depth(16, 3), 3, 3, 0, 54, 0},
        {"V4 header, masks inside it", v4, 3, 3, 0, 54, 0},
        {"V5 header", v5, 3, 0, 0, 138, 4},
        {"core header, 8 bits", core8, 3, 0, 256, 26, 3},
        {"core header, 24 bits", core24, 3, 0, 0, 26, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Marked(c.bitmap.Build(), c.tableAt);
        DibForm form;
        ASSERT_TRUE(ReadDibForm(file, form));
        const std::span<const std::uint8_t> h(form.section);
        EXPECT_EQ(U32(h, 0), 40u);
        EXPECT_EQ(U32(h, 4), 5u);
        EXPECT_EQ(static_cast<std::int32_t>(U32(h, 8)), c.height);
        EXPECT_EQ(U16(h, 12), 1u);
        EXPECT_EQ(U16(h, 14), c.bitmap.bits);
        EXPECT_EQ(U32(h, 16), c.compression);
        EXPECT_EQ(U32(h, 20), 0u);
        EXPECT_EQ(U32(h, 32), c.colours);
        EXPECT_FALSE(form.runLengthCoded);
        if (c.entryBytes == 0) {
            ASSERT_EQ(form.infoSize, 40u + 12);
            for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(h[40 + i], file[c.tableAt + i]) << i;
        } else {
            ASSERT_EQ(form.infoSize, 40u + 4 * c.colours);
            // Blue, green, red and a zero, whatever the file's entries hold.
            for (std::size_t i = 0; i < c.colours; ++i) {
                for (std::size_t k = 0; k < 3; ++k)
                    EXPECT_EQ(h[40 + 4 * i + k], file[c.tableAt + c.entryBytes * i + k]) << i;
                EXPECT_EQ(h[40 + 4 * i + 3], 0) << i;
            }
        }
        // The file's own rows, to the end of the data.
        const std::size_t rows = (5 * c.bitmap.bits + 31) / 32 * 4 * 3;
        EXPECT_EQ(form.pixels.data(), file.data() + file.size() - rows);
        EXPECT_EQ(form.pixels.size(), rows);
    }
}

TEST(ReadDibForm, RunLengthDataForGdiToDecode)
{
    for (const std::uint32_t bits : {8u, 4u}) {
        SCOPED_TRACE(bits);
        const Bytes file = RunLength(bits, 13, 7).Build();
        DibForm form;
        ASSERT_TRUE(ReadDibForm(file, form));
        EXPECT_TRUE(form.runLengthCoded);
        // The section uncompressed; the data's header with its compression
        // and size.
        EXPECT_EQ(U32(form.section, 16), 0u);
        EXPECT_EQ(U32(form.section, 20), 0u);
        EXPECT_EQ(U32(form.runLength, 16), bits == 8 ? 1u : 2u);
        EXPECT_EQ(U32(form.runLength, 20), 20u);
        EXPECT_EQ(U32(form.runLength, 8), 7u);
        EXPECT_EQ(form.pixels.size(), 20u);
        EXPECT_EQ(form.pixels.data(), file.data() + file.size() - 20);
    }
}

TEST(ReadDibForm, OnlyAcceptedBitmaps)
{
    for (const Bytes& other :
         {Cut(Depth(24).Build(), 60), With(Depth(24), [](Bitmap& b) { b.bits = 2; }),
          Jpeg(Frame(4, 4)), Bytes{}}) {
        DibForm form;
        EXPECT_FALSE(ReadDibForm(other, form));
    }
}

// ---- The committed picture files ---------------------------------------------

// The folder of the picture files the tests share: the pictures (every one
// accepted at the size its name gives), the large pictures (at the limits of
// the budget) and the malformed or hostile files ("table-", each refused for
// its own reason). They are the seed corpus of the header-check fuzz target
// too.
std::filesystem::path PicturesFolder()
{
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" /
           "corpus" / "fuzz_picture_header";
}

Bytes ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CheckPictureFile, TheCommittedFiles)
{
    const std::map<std::string, PictureFault> refused = {
        {"table-jpeg-16x16-frame-claims-65500x65500.jpg", PictureFault::kOverBudget},
        {"table-jpeg-16x16-frame-claims-32767x32767.jpg", PictureFault::kOverBudget},
        {"table-jpeg-16x16-frame-claims-16384x16384.jpg", PictureFault::kOverBudget},
        {"table-jpeg-progressive-frame-claims-65500x65500.jpg", PictureFault::kOverBudget},
        {"table-jpeg-progressive-65-scans-16x16.jpg", PictureFault::kTooManyParts},
        {"table-jpeg-progressive-1000-scans-16384x4096.jpg", PictureFault::kTooManyParts},
        {"table-jpeg-grey-baseline-2-scans-21x13.jpg", PictureFault::kTooManyParts},
        {"table-bmp-cut-in-half.bmp", PictureFault::kTruncated},
        {"table-bmp-cut-in-half.dib", PictureFault::kTruncated},
        {"table-bmp-54-byte-header-claims-256x256.bmp", PictureFault::kTruncated},
        {"table-bmp-54-byte-header-claims-256x256.dib", PictureFault::kTruncated},
        {"table-bmp-32767x32767-32bit-16-byte-body.bmp", PictureFault::kOverBudget},
        {"table-bmp-32767x32767-32bit-16-byte-body.dib", PictureFault::kOverBudget},
        {"table-bmp-rle8-1k-claims-30000x30000.bmp", PictureFault::kOverBudget},
        {"table-bmp-rle8-1k-claims-30000x30000.dib", PictureFault::kOverBudget},
        {"table-gif89a-no-colour-table.gif", PictureFault::kNoColourTable},
        {"table-png-named.jpg", PictureFault::kUnknownFormat},
        {"table-tiff-named.gif", PictureFault::kUnknownFormat},
    };
    int pictures = 0;
    int large = 0;
    int refusals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PicturesFolder())) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const PictureCheck check = CheckPictureFile(ReadFile(entry.path()));
        if (name.starts_with("table-")) {
            ++refusals;
            const auto expected = refused.find(name);
            ASSERT_NE(expected, refused.end());
            EXPECT_EQ(check.fault, expected->second);
            continue;
        }
        // A picture: accepted at the size its name gives.
        ++(name.starts_with("large-") ? large : pictures);
        EXPECT_TRUE(check.accepted());
        const std::string size =
            std::to_string(check.width) + "x" + std::to_string(check.height) + ".";
        EXPECT_NE(name.find(size), std::string::npos);
    }
    EXPECT_EQ(refusals, static_cast<int>(refused.size()));
    EXPECT_EQ(large, 3);
    EXPECT_GE(pictures, 30);
}

}  // namespace
