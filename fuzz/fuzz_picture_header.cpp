// The picture file check over any bytes: it reads nothing outside the file
// (AddressSanitizer sees the input's exact size), an accepted file is of the
// format its signature names with a size inside the pixel budget and a load
// inside the memory budget, the format's own end and more bytes after an
// accepted file never make it refused, and an accepted bitmap's pixel data,
// reckoned plainly from its headers, lies in the file and is what its DIB
// section is made of.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/pictures/detail/picture_check.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace bilmex::detail;

std::uint32_t Le(std::span<const std::uint8_t> file, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | file[at + static_cast<std::size_t>(i)];
    return value;
}

// Where the pixel data of a bitmap ends, from its headers: the pixel offset
// plus the rows of 32-bit words (or the compressed size of run-length data).
std::uint64_t BitmapDataEnd(std::span<const std::uint8_t> file)
{
    const std::uint64_t offset = Le(file, 10, 4);
    if (Le(file, 14, 4) == 12) {
        const std::uint64_t width = Le(file, 18, 2), height = Le(file, 20, 2);
        const std::uint64_t bits = Le(file, 24, 2);
        return offset + (width * bits + 31) / 32 * 4 * height;
    }
    const auto width = static_cast<std::int32_t>(Le(file, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(file, 22, 4));
    const std::uint64_t rows =
        height < 0 ? 0u - static_cast<std::uint64_t>(height) : static_cast<std::uint64_t>(height);
    const std::uint64_t bits = Le(file, 28, 2);
    const std::uint32_t compression = Le(file, 30, 4);
    if (compression == 1 || compression == 2) return offset + Le(file, 34, 4);
    return offset + (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4 * rows;
}

std::string Describe(const PictureCheck& check)
{
    return "format " + std::to_string(static_cast<int>(check.format)) + ", fault " +
           std::to_string(static_cast<int>(check.fault)) + ", " + std::to_string(check.width) +
           "x" + std::to_string(check.height);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> file(data, size);
    const PictureCheck check = CheckPictureFile(file);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!check.accepted()) {
        FUZZ_CHECK(check.width == 0 && check.height == 0, Describe(check));
        return 0;
    }
    FUZZ_CHECK(check.format != PictureFormat::kUnknown && check.format == PictureFormatOf(file),
               Describe(check));
    FUZZ_CHECK(check.width > 0 && check.height > 0, Describe(check));
    FUZZ_CHECK(WithinPixelBudget(check.width, check.height), Describe(check));
    FUZZ_CHECK(check.loadBytes >= size && check.loadBytes <= kMaxLoadBytes, Describe(check));

    // The end of the image (a JPEG's EOI, a GIF's trailer) and more bytes
    // after an accepted file change nothing.
    std::vector<std::uint8_t> longer(file.begin(), file.end());
    if (check.format == PictureFormat::kJpeg) longer.insert(longer.end(), {0xFF, 0xD9});
    if (check.format == PictureFormat::kGif) longer.push_back(0x3B);
    longer.insert(longer.end(), {0x12, 0xFF, 0xDA, 0x00, 0x2C});
    const PictureCheck again = CheckPictureFile(longer);
    FUZZ_CHECK(again.accepted() && again.width == check.width && again.height == check.height,
               Describe(check) + " became " + Describe(again) + " for " + fuzz::Show(text));

    // A bitmap's DIB section: the file's own size and depth, its pixel data
    // to the end the headers give.
    DibForm form;
    const bool bitmap = check.format == PictureFormat::kBitmap;
    FUZZ_CHECK(ReadDibForm(file, form) == bitmap, Describe(check));
    if (bitmap) {
        const auto height = static_cast<std::int32_t>(Le(form.section, 8, 4));
        FUZZ_CHECK(BitmapDataEnd(file) <= size, "data to " + std::to_string(BitmapDataEnd(file)) +
                                                    " of " + std::to_string(size) +
                                                    " bytes: " + fuzz::Show(text));
        FUZZ_CHECK(Le(form.section, 4, 4) == check.width &&
                       static_cast<std::uint32_t>(height < 0 ? -height : height) == check.height &&
                       form.infoSize <= form.section.size() &&
                       form.pixels.data() + form.pixels.size() == data + BitmapDataEnd(file),
                   Describe(check) + ": " + fuzz::Show(text));
    }
    return 0;
}
