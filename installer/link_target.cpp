// The shell link reader of the uninstaller: the header, the size of the
// target's item list, and the LinkInfo structure with its local path, each
// size and offset checked against the bytes that hold it (MS-SHLLINK 2.1,
// 2.2 and 2.3).
#include "installer/link_target.h"

#include <array>
#include <cstdint>

#include "setup/setup.h"

namespace installer {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// CLSID_ShellLink {00021401-0000-0000-C000-000000000046}, in its binary layout.
constexpr std::array<std::uint8_t, 16> kLinkClsid = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr std::size_t kClsidOffset = 4;
constexpr std::size_t kLinkFlagsOffset = 20;
constexpr std::uint32_t kHasLinkTargetIdList = 0x1;
constexpr std::uint32_t kHasLinkInfo = 0x2;

// LinkInfo fields, by offset within the LinkInfo.
constexpr std::size_t kInfoHeaderSizeOffset = 4;
constexpr std::size_t kInfoFlagsOffset = 8;
constexpr std::size_t kLocalBasePathOffset = 16;
constexpr std::size_t kCommonPathSuffixOffset = 24;
constexpr std::uint32_t kMinInfoHeaderSize = 0x1C;
constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x1;

std::optional<std::uint32_t> Read(std::string_view bytes, std::size_t at, std::size_t width)
{
    if (at > bytes.size() || bytes.size() - at < width) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = width; i-- > 0;)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::optional<std::uint32_t> Read16(std::string_view bytes, std::size_t at)
{
    return Read(bytes, at, 2);
}

std::optional<std::uint32_t> Read32(std::string_view bytes, std::size_t at)
{
    return Read(bytes, at, 4);
}

bool IsShellLinkHeader(std::string_view bytes)
{
    if (Read32(bytes, 0) != kHeaderSize || bytes.size() < kHeaderSize) return false;
    for (std::size_t i = 0; i < kLinkClsid.size(); ++i)
        if (static_cast<std::uint8_t>(bytes[kClsidOffset + i]) != kLinkClsid[i]) return false;
    return true;
}

// The zero-terminated text at an offset of a structure, ending inside it.
std::optional<std::string_view> TextAt(std::string_view structure, std::uint32_t offset)
{
    if (offset >= structure.size()) return std::nullopt;
    const std::string_view rest = structure.substr(offset);
    const std::size_t end = rest.find('\0');
    if (end == std::string_view::npos) return std::nullopt;
    return rest.substr(0, end);
}

// The LinkInfo structure, cut to its own size: it follows the header and,
// when the flags say so, the target's item list.
std::optional<std::string_view> LinkInfoOf(std::string_view bytes)
{
    const auto flags = Read32(bytes, kLinkFlagsOffset);
    if (!flags || (*flags & kHasLinkInfo) == 0) return std::nullopt;
    std::size_t at = kHeaderSize;
    if (*flags & kHasLinkTargetIdList) {
        const auto idListSize = Read16(bytes, at);
        if (!idListSize) return std::nullopt;
        at += 2 + *idListSize;
    }
    const auto infoSize = Read32(bytes, at);
    if (!infoSize || *infoSize < kMinInfoHeaderSize || *infoSize > bytes.size() - at)
        return std::nullopt;
    return bytes.substr(at, *infoSize);
}

}  // namespace

std::optional<std::string> LinkLocalPath(std::string_view bytes)
{
    if (!IsShellLinkHeader(bytes)) return std::nullopt;
    const auto info = LinkInfoOf(bytes);
    if (!info) return std::nullopt;
    const auto headerSize = Read32(*info, kInfoHeaderSizeOffset);
    const auto infoFlags = Read32(*info, kInfoFlagsOffset);
    if (!headerSize || *headerSize < kMinInfoHeaderSize || *headerSize > info->size())
        return std::nullopt;
    if (!infoFlags || (*infoFlags & kVolumeIdAndLocalBasePath) == 0) return std::nullopt;
    // Both texts lie after the LinkInfo header, inside the LinkInfo.
    const auto baseOffset = Read32(*info, kLocalBasePathOffset);
    const auto suffixOffset = Read32(*info, kCommonPathSuffixOffset);
    if (!baseOffset || !suffixOffset || *baseOffset < *headerSize || *suffixOffset < *headerSize)
        return std::nullopt;
    const auto base = TextAt(*info, *baseOffset);
    const auto suffix = TextAt(*info, *suffixOffset);
    if (!base || !suffix || base->empty()) return std::nullopt;
    return std::string(*base) + std::string(*suffix);
}

bool LinkPointsAt(std::string_view bytes, std::string_view programPath)
{
    const auto path = LinkLocalPath(bytes);
    return path.has_value() && setup::SamePath(*path, programPath);
}

}  // namespace installer
