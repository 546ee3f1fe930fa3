// Reading a picture file once into pages of the library's own, and making a
// bitmap file's DIB section from the bytes that were checked. Compiled into
// the library and into Q06.dll alike.
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/detail/gdi.h"
#include "common/pictures/detail/picture_bytes.h"
#include "common/pictures/detail/picture_check.h"

namespace bilmex::detail {

namespace {

// ReadFile takes a 32-bit count; the file is read in pieces of this size.
constexpr std::size_t kReadPiece = std::size_t{16} << 20;

// A BITMAPINFO with room for three masks or 256 colours, aligned as GDI
// reads it.
struct SectionInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};
static_assert(sizeof(SectionInfo) == kDibInfoBytes);

SectionInfo InfoOf(std::span<const std::uint8_t> form, std::size_t size)
{
    SectionInfo info{};
    std::memcpy(&info, form.data(), size);
    return info;
}

}  // namespace

PictureBytes::PictureBytes(const char* name)
{
    // Others may go on reading, writing, renaming or deleting it: what is
    // read here is all that counts.
    const FileHandle file(CreateFileA(name, GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return;
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        size.QuadPart <= 0 || static_cast<std::uint64_t>(size.QuadPart) > kMaxPictureFileBytes)
        return;
    const auto total = static_cast<std::size_t>(size.QuadPart);
    PrivatePages pages(VirtualAlloc(nullptr, total, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!pages) return;
    auto* into = static_cast<std::uint8_t*>(pages.get());
    for (std::size_t done = 0; done < total;) {
        const auto piece = static_cast<DWORD>(std::min(total - done, kReadPiece));
        DWORD read = 0;
        // A file cut short since its size was read ends here, unread.
        if (!ReadFile(file.get(), into + done, piece, &read, nullptr) || read == 0) return;
        done += read;
    }
    // Read-only from here on, for the check and every decoder alike.
    DWORD previous = 0;
    if (!VirtualProtect(pages.get(), total, PAGE_READONLY, &previous)) return;
    pages_ = std::move(pages);
    size_ = total;
}

HBITMAP DibSectionOfBitmap(std::span<const std::uint8_t> file)
{
    DibForm form;
    if (!ReadDibForm(file, form)) return nullptr;
    const SectionInfo section = InfoOf(form.section, form.infoSize);
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(CreateDIBSection(
        nullptr, reinterpret_cast<const BITMAPINFO*>(&section), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || !bits) return nullptr;
    if (form.runLengthCoded) {
        const SectionInfo coded = InfoOf(form.runLength, form.infoSize);
        const auto rows = static_cast<UINT>(coded.header.biHeight);
        if (SetDIBits(nullptr, bitmap.get(), 0, rows, form.pixels.data(),
                      reinterpret_cast<const BITMAPINFO*>(&coded), DIB_RGB_COLORS) == 0)
            return nullptr;
    } else {
        std::memcpy(bits, form.pixels.data(), form.pixels.size());
    }
    return bitmap.release();
}

}  // namespace bilmex::detail
