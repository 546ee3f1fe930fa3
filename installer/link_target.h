// Where a shortcut file points, read from its bytes alone: the uninstaller
// removes a shortcut only when it points at the product's program. Nothing
// here includes windows.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace installer {

// The most bytes of a shortcut file that are read; a larger file is not a
// shortcut the setup made (its six templates and the shell link object's
// files are a few hundred bytes).
inline constexpr std::size_t kMaxLinkBytes = 65536;

// The local path of a shell link file: its LinkInfo's LocalBasePath followed
// by its CommonPathSuffix, both in the system code page. None when the bytes
// are not a shell link, carry no LinkInfo with a local path, or any size or
// offset points outside the file or its LinkInfo.
std::optional<std::string> LinkLocalPath(std::string_view bytes);

// True when the bytes are a shell link whose local path is the program's
// path, compared ignoring the case of the ASCII letters A to Z (the stored
// templates spell most programs in upper-case 8.3 form).
bool LinkPointsAt(std::string_view bytes, std::string_view programPath);

}  // namespace installer
