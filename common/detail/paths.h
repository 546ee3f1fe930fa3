// Path names as the setup tool and the picture loader compare them: the
// letters A to Z and a to z pair with each other and every other byte only
// with itself, as the file system's case-insensitive names do for the
// suite's paths. On Windows, also the wide form the wide-character calls
// take.
#pragma once

#include <cstddef>
#include <string_view>

namespace bilmex::detail {

constexpr char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whole paths compared ignoring the case of the ASCII letters only.
constexpr bool SamePath(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// Whether the path ends in the ending ("...\X.DA2", "foto.BMP"), ASCII
// letter case aside.
constexpr bool EndsWithPath(std::string_view path, std::string_view ending)
{
    return path.size() >= ending.size() &&
           SamePath(path.substr(path.size() - ending.size()), ending);
}

}  // namespace bilmex::detail

#ifdef _WIN32
#include <windows.h>

#include <optional>
#include <string>

namespace bilmex::detail {

// A path in the system code page as the wide-character calls take it; none
// when it does not convert.
inline std::optional<std::wstring> WidePath(const char* path)
{
    const int size = MultiByteToWideChar(CP_ACP, 0, path, -1, nullptr, 0);
    if (size <= 0) return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, path, -1, wide.data(), size) != size) return std::nullopt;
    wide.resize(static_cast<std::size_t>(size - 1));
    return wide;
}

}  // namespace bilmex::detail
#endif
