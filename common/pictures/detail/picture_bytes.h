// A picture file read once, whole, into pages of the library's own, and the
// file closed again: the check judges these bytes and the decoder decodes
// these same bytes, so that nothing done to the file, its name or its share
// afterwards reaches either. Used by LoadPicture and by Q06.dll, which is
// built without the C++ run time: nothing here allocates through it.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/detail/owners.h"

namespace bilmex::detail {

inline bool ReleasePages(void* pages)
{
    return VirtualFree(pages, 0, MEM_RELEASE) != 0;
}
using PrivatePages = Owned<void*, ReleasePages>;

class PictureBytes {
  public:
    // Holds nothing when the file cannot be opened, is no file on a disk,
    // is empty or larger than kMaxPictureFileBytes, or when reading it fails
    // or comes short.
    explicit PictureBytes(const char* name);

    explicit operator bool() const { return size_ != 0; }
    std::span<const std::uint8_t> bytes() const
    {
        return {static_cast<const std::uint8_t*>(pages_.get()), size_};
    }

  private:
    PrivatePages pages_;
    std::size_t size_ = 0;
};

// The DIB section of a bitmap file's bytes, at the file's own depth: null
// when the check refuses them or GDI cannot make it. The bitmap is the
// caller's.
HBITMAP DibSectionOfBitmap(std::span<const std::uint8_t> file);

}  // namespace bilmex::detail
