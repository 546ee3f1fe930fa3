// The uninstaller's shortcut reader over any bytes: it reads nothing outside
// them, and a local path it finds is a non-empty text made of two texts of
// the input, at which the same bytes then point.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "installer/link_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // libFuzzer's buffer is exactly the input, so a read past it is caught.
    const std::string_view view(reinterpret_cast<const char*>(data), size);
    const auto path = installer::LinkLocalPath(view);
    if (!path) {
        FUZZ_CHECK(!installer::LinkPointsAt(view, "C:\\Tarv\\Zot\\Zot.exe"),
                   "a link without a local path points at a program");
        return 0;
    }
    FUZZ_CHECK(!path->empty(), "an empty local path");
    FUZZ_CHECK(path->find('\0') == std::string::npos, fuzz::Show(*path) + " holds a zero byte");
    // Its two parts are texts of the file; they may overlap.
    FUZZ_CHECK(path->size() < 2 * size, fuzz::Show(*path) + " is too long for its file");
    FUZZ_CHECK(installer::LinkPointsAt(view, *path),
               "the link does not point at its own path " + fuzz::Show(*path));
    return 0;
}
