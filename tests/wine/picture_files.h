// Shared pieces of the Windows-side picture tests: the committed picture
// files (one folder, also the seed corpus of the header-check fuzz target:
// pictures, "large-" pictures at the limits of the budget, and "table-"
// files that must be refused), file helpers, JPEG scans and restart
// intervals spliced into a picture, what a process holds (committed memory,
// working set, handles) and copies of a program run side by side.
#pragma once

#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/detail/owners.h"
#include "tests/wine/file_bytes.h"

namespace picture_files {

// The committed picture files, in the source tree (BILMEX_PICTURE_FILES,
// given by the build).
inline std::string PictureFiles()
{
    return BILMEX_PICTURE_FILES;
}

// The build folder, which run-in-prefix.sh names: the programs, and the
// large photo that is made at test time.
inline std::string BuildFolder()
{
    const char* bin = std::getenv("BILMEX_BIN_DIR");
    return bin ? bin : ".";
}

inline std::string LargePhoto()
{
    return BuildFolder() + "\\photo-48-megapixels-8000x6000.jpg";
}

// The plain files of a folder whose names begin with the prefix, sorted.
inline std::vector<std::string> FilesIn(const std::string& folder, const std::string& prefix = "")
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const bilmex::detail::SearchHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return names;
    do {
        const std::string name = found.cFileName;
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name.starts_with(prefix))
            names.push_back(name);
    } while (FindNextFileA(search.get(), &found));
    std::sort(names.begin(), names.end());
    return names;
}

// The seed pictures: every committed picture but the large ones.
inline std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds = FilesIn(PictureFiles());
    std::erase_if(seeds, [](const std::string& name) {
        return name.starts_with("table-") || name.starts_with("large-");
    });
    return seeds;
}

// A file's bytes, or none when it cannot be read.
inline std::string ReadAll(const std::string& path)
{
    return file_bytes::Read(path).value_or("");
}

// A committed picture file's bytes.
inline std::string Picture(const std::string& name)
{
    return ReadAll(PictureFiles() + "\\" + name);
}

using file_bytes::WriteBytes;

inline std::string Extension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

// ---- JPEG scans and restart intervals ---------------------------------------

// Where the segment or scan starting at `at` (its FF) ends: after its length,
// and for a scan after its entropy-coded data, up to the next marker that is
// neither a stuffed zero nor a restart marker. Npos at the end of the image.
inline std::size_t SegmentEnd(const std::string& jpeg, std::size_t at)
{
    const auto byte = [&jpeg](std::size_t i) { return static_cast<unsigned char>(jpeg[i]); };
    if (at + 4 > jpeg.size() || byte(at + 1) == 0xD9) return std::string::npos;
    std::size_t end = at + 2 + (byte(at + 2) << 8 | byte(at + 3));
    if (byte(at + 1) != 0xDA) return end;
    while (end + 1 < jpeg.size() &&
           !(byte(end) == 0xFF && byte(end + 1) != 0 && (byte(end + 1) & 0xF8) != 0xD0))
        ++end;
    return end;
}

// The JPEG with its last scan repeated until it has `scans` scans in all.
inline std::string WithScans(const std::string& jpeg, std::size_t scans)
{
    std::size_t lastScan = std::string::npos;
    std::size_t lastEnd = 0;
    std::size_t count = 0;
    for (std::size_t at = 2, end; (end = SegmentEnd(jpeg, at)) != std::string::npos; at = end) {
        if (static_cast<unsigned char>(jpeg[at + 1]) == 0xDA) {
            lastScan = at;
            lastEnd = end;
            ++count;
        }
    }
    if (lastScan == std::string::npos || scans < count) return jpeg;
    std::string out = jpeg.substr(0, lastEnd);
    const std::string scan = jpeg.substr(lastScan, lastEnd - lastScan);
    for (std::size_t i = count; i < scans; ++i) out += scan;
    return out + jpeg.substr(lastEnd);
}

// The JPEG with a restart interval of `interval` MCUs declared before its
// frame (DRI), its scans' data left without restart markers.
inline std::string WithRestartInterval(const std::string& jpeg, std::uint16_t interval)
{
    const char dri[] = {
        '\xFF', '\xDD', 0, 4, static_cast<char>(interval >> 8), static_cast<char>(interval & 0xFF)};
    return jpeg.substr(0, 2) + std::string(dri, sizeof dri) + jpeg.substr(2);
}

// ---- What the process holds ------------------------------------------------

inline PROCESS_MEMORY_COUNTERS_EX MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}

// Committed private memory. Wine gives 0 for PrivateUsage and reports the
// process's resident anonymous memory as PagefileUsage; Windows reports the
// commit charge in both.
inline std::int64_t CommittedBytes()
{
    const PROCESS_MEMORY_COUNTERS_EX counters = MemoryCounters();
    const SIZE_T bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    return static_cast<std::int64_t>(bytes);
}

// The working set now, and the largest it has been.
inline std::int64_t WorkingSetBytes()
{
    return static_cast<std::int64_t>(MemoryCounters().WorkingSetSize);
}

inline std::int64_t PeakWorkingSetBytes()
{
    return static_cast<std::int64_t>(MemoryCounters().PeakWorkingSetSize);
}

// Open handles of the process. Wine's GetProcessHandleCount gives 0; there
// the handle values are probed one by one (Wine hands out the lowest free
// multiple of 4).
inline int HandleCount()
{
    DWORD count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0)
        return static_cast<int>(count);
    int open = 0;
    for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        open += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    return open;
}

// ---- Programs side by side -------------------------------------------------

inline std::string ProgramPath()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
}

// A copy of a program started with arguments, its output going to a file of
// its own so that the reports of programs run side by side do not mix.
struct Child {
    bilmex::detail::KernelHandle process;
    std::string log;
};

inline Child StartChild(const std::string& program, const std::string& arguments,
                        const std::string& log)
{
    Child child;
    child.log = log;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    const bilmex::detail::FileHandle output(CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                        &inherit, CREATE_ALWAYS,
                                                        FILE_ATTRIBUTE_NORMAL, nullptr));
    std::string command = "\"";
    command.append(program).append("\" ").append(arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output.get();
    startup.hStdError = output.get();
    PROCESS_INFORMATION started{};
    if (CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &started)) {
        CloseHandle(started.hThread);
        child.process = bilmex::detail::KernelHandle(started.hProcess);
    } else {
        std::printf("%s %s could not be started: error %lu\n", program.c_str(), arguments.c_str(),
                    GetLastError());
    }
    return child;
}

// Waits for the child, shows its output and gives its exit code: the
// exception code when it crashed (the prefixes start no debugger).
inline DWORD EndChild(Child& child)
{
    if (!child.process) return 0xDEAD;
    WaitForSingleObject(child.process.get(), INFINITE);
    DWORD code = 0xDEAD;
    GetExitCodeProcess(child.process.get(), &code);
    child.process.reset();
    std::printf("%s", ReadAll(child.log).c_str());
    if (code >= 0xC0000000u) std::printf("crashed with exception 0x%08lX\n", code);
    return code;
}

// A bitmap's width and height in pixels; -1 and -1 for no bitmap.
struct Size2 {
    int width;
    int height;
};

inline Size2 SizeOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (!GetObjectA(bitmap, sizeof info, &info)) return {-1, -1};
    return {info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}

}  // namespace picture_files
