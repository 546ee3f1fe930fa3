// Shared pieces of the Windows-side picture load tests: the generated
// picture files (tests/pictures/make_pictures.py writes them into the build
// tree at build time), file helpers, and what a process holds: committed
// memory, handles and the peak of its working set.
#pragma once

#include <psapi.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/wine/file_bytes.h"

namespace picture_files {

// The folder of the generated pictures: PICTURES_DIR when given, else the
// build folder's "pictures" (run-in-prefix.sh names the build folder).
inline std::string PicturesFolder(const char* given = nullptr)
{
    if (given && *given) return given;
    const char* bin = std::getenv("BILMEX_BIN_DIR");
    return std::string(bin ? bin : ".") + "\\pictures";
}

// The plain files of a folder, sorted by name.
inline std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// A file's bytes, or none when it cannot be read.
inline std::string ReadAll(const std::string& path)
{
    return file_bytes::Read(path).value_or("");
}

using file_bytes::WriteBytes;

inline std::string Extension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? "" : name.substr(dot);
}

// ---- What the process holds ------------------------------------------------

// Committed private memory. Wine gives 0 for PrivateUsage and reports the
// process's resident anonymous memory as PagefileUsage; Windows reports the
// commit charge in both.
inline std::int64_t CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return -1;
    const SIZE_T bytes = counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage;
    return static_cast<std::int64_t>(bytes);
}

// The largest working set the process has had.
inline std::int64_t PeakWorkingSetBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
    return static_cast<std::int64_t>(counters.PeakWorkingSetSize);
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

// A copy of a program started with arguments, its output going to a file of
// its own so that the reports of programs run side by side do not mix.
struct Child {
    PROCESS_INFORMATION process{};
    std::string log;
    bool started = false;
};

inline Child StartChild(const std::string& program, const std::string& arguments,
                        const std::string& log)
{
    Child child;
    child.log = log;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE output = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    std::string command = "\"";
    command.append(program).append("\" ").append(arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = output;
    startup.hStdError = output;
    child.started = CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                   nullptr, nullptr, &startup, &child.process) != 0;
    if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
    return child;
}

// Waits for the child, shows its output and gives its exit code: the
// exception code when it crashed (the prefixes start no debugger).
inline DWORD EndChild(Child& child)
{
    if (!child.started) return 0xDEAD;
    WaitForSingleObject(child.process.hProcess, INFINITE);
    DWORD code = 0xDEAD;
    GetExitCodeProcess(child.process.hProcess, &code);
    CloseHandle(child.process.hThread);
    CloseHandle(child.process.hProcess);
    std::printf("%s", ReadAll(child.log).c_str());
    if (code >= 0xC0000000u) std::printf("crashed with exception 0x%08lX\n", code);
    return code;
}

inline std::string ProgramPath()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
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
