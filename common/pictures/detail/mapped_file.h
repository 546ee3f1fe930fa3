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

inline void CloseFileHandle(HANDLE handle)
{
    CloseHandle(handle);
}
inline void UnmapFileView(void* view)
{
    UnmapViewOfFile(view);
}

class MappedFile {
  public:
    explicit MappedFile(const char* name)
    {
        const HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        file_ = Owned<HANDLE, CloseFileHandle>(file);
        // Only files on a disk; a size that the formats' 32-bit fields and
        // the memory stream can hold, and none that is empty (which cannot
        // be mapped).
        LARGE_INTEGER size{};
        if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size) ||
            size.QuadPart <= 0 || size.QuadPart > 0xFFFFFFFF)
            return;
        mapping_ = Owned<HANDLE, CloseFileHandle>(
            CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (!mapping_) return;
        view_ = Owned<void*, UnmapFileView>(MapViewOfFile(mapping_.get(), FILE_MAP_READ, 0, 0, 0));
        if (view_) size_ = static_cast<std::size_t>(size.QuadPart);
    }

    explicit operator bool() const { return view_.get() != nullptr; }
    std::span<const std::uint8_t> bytes() const
    {
        return {static_cast<const std::uint8_t*>(view_.get()), size_};
    }

  private:
    Owned<HANDLE, CloseFileHandle> file_;
    Owned<HANDLE, CloseFileHandle> mapping_;
    Owned<void*, UnmapFileView> view_;
    std::size_t size_ = 0;
};

}  // namespace bilmex::detail
