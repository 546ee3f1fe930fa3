// A picture file held for the length of one load: opened for reading with
// writes denied, so that what a decoder reads is what was checked, and
// mapped read-only, so that judging it costs no copy and no memory of its
// own. Used by LoadPicture for bitmap files and by Q06.dll.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "common/detail/gdi.h"

namespace bilmex::detail {

class MappedFile {
  public:
    explicit MappedFile(const char* name)
    {
        const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        file_ = FileHandle(file);
        // Only files on a disk; a size that the formats' 32-bit fields and
        // the memory stream can hold, and none that is empty (which cannot
        // be mapped).
        LARGE_INTEGER size{};
        if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
            size.QuadPart <= 0 || size.QuadPart > 0xFFFFFFFF)
            return;
        mapping_ = KernelHandle(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (!mapping_) return;
        view_ = MappedView(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
        if (view_) size_ = static_cast<std::size_t>(size.QuadPart);
    }

    explicit operator bool() const { return view_.get() != nullptr; }
    std::span<const std::uint8_t> bytes() const
    {
        return {static_cast<const std::uint8_t*>(view_.get()), size_};
    }

  private:
    FileHandle file_;
    KernelHandle mapping_;
    MappedView view_;
    std::size_t size_ = 0;
};

}  // namespace bilmex::detail
