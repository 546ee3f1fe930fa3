// Two readable pages between two pages without access, for texts that must
// be read exactly to their ends: a text placed against either guard faults
// on the first byte read beyond it. Shared by the native and Wine tests; only
// the mapping differs.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace guarded_pages {

#ifdef _WIN32

inline std::size_t PageSize()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
}

inline void Unmap(char* region, std::size_t)
{
    VirtualFree(region, 0, MEM_RELEASE);
}

// Four pages, the first and the last without access; null if that fails.
inline char* MapGuarded(std::size_t page)
{
    auto* region = static_cast<char*>(
        VirtualAlloc(nullptr, 4 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (region == nullptr) return nullptr;
    DWORD old = 0;
    if (VirtualProtect(region, page, PAGE_NOACCESS, &old) &&
        VirtualProtect(region + 3 * page, page, PAGE_NOACCESS, &old))
        return region;
    Unmap(region, page);
    return nullptr;
}

#else

inline std::size_t PageSize()
{
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

inline void Unmap(char* region, std::size_t page)
{
    munmap(region, 4 * page);
}

inline char* MapGuarded(std::size_t page)
{
    void* mapped =
        mmap(nullptr, 4 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* region = static_cast<char*>(mapped);
    if (mprotect(region, page, PROT_NONE) == 0 && mprotect(region + 3 * page, page, PROT_NONE) == 0)
        return region;
    Unmap(region, page);
    return nullptr;
}

#endif

}  // namespace guarded_pages

class GuardedPages {
  public:
    GuardedPages() : page_(guarded_pages::PageSize()), region_(guarded_pages::MapGuarded(page_)) {}
    ~GuardedPages()
    {
        if (region_ != nullptr) guarded_pages::Unmap(region_, page_);
    }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    bool Ready() const { return region_ != nullptr; }
    std::size_t Room() const { return 2 * page_; }

    // The text with its terminator as the last readable byte.
    char* AtEnd(const std::string& text)
    {
        char* at = region_ + 3 * page_ - text.size() - 1;
        std::memcpy(at, text.c_str(), text.size() + 1);
        return at;
    }

    // The text at the first readable byte.
    char* AtStart(const std::string& text)
    {
        char* at = region_ + page_;
        std::memcpy(at, text.c_str(), text.size() + 1);
        return at;
    }

  private:
    std::size_t page_;
    char* region_;
};
