// Whole files read and written by the Windows-side tests, for their
// fixtures and for what they check.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace file_bytes {

// A text of the system code page in UTF-16.
inline std::wstring Wide(const std::string& ansi)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.c_str(), -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

// The file's bytes, or nothing when it cannot be opened.
inline std::optional<std::string> Read(const std::string& path)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// The file made anew with exactly these bytes: whether all were written.
inline bool WriteBytes(const std::wstring& path, std::string_view bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                               &written, nullptr);
    CloseHandle(file);
    return ok && written == bytes.size();
}

inline bool WriteBytes(const std::string& path, std::string_view bytes)
{
    return WriteBytes(Wide(path), bytes);
}

}  // namespace file_bytes
