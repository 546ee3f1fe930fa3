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

class GuardedPages {
  public:
    GuardedPages()
    {
#ifdef _WIN32
        SYSTEM_INFO system;
        GetSystemInfo(&system);
        page_ = system.dwPageSize;
        region_ = static_cast<char*>(
            VirtualAlloc(nullptr, 4 * page_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        if (region_ != nullptr && (!VirtualProtect(region_, page_, PAGE_NOACCESS, &old) ||
                                   !VirtualProtect(region_ + 3 * page_, page_, PAGE_NOACCESS, &old)))
            Release();
#else
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        void* region =
            mmap(nullptr, 4 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (region == MAP_FAILED) return;
        region_ = static_cast<char*>(region);
        if (mprotect(region_, page_, PROT_NONE) != 0 ||
            mprotect(region_ + 3 * page_, page_, PROT_NONE) != 0)
            Release();
#endif
    }
    ~GuardedPages() { Release(); }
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
    void Release()
    {
        if (region_ == nullptr) return;
#ifdef _WIN32
        VirtualFree(region_, 0, MEM_RELEASE);
#else
        munmap(region_, 4 * page_);
#endif
        region_ = nullptr;
    }

    std::size_t page_ = 0;
    char* region_ = nullptr;
};
