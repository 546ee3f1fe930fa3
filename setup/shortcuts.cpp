// The six stored shortcut files and the template method of the shortcut
// writers. Each template is assembled at compile time from the fields of the
// Shell Link Binary File Format (MS-SHLLINK): header, link target ID list
// with its shell items, LinkInfo, StringData and extra data. Integers are
// little-endian throughout.
#include <array>
#include <cstring>

#include "setup/setup.h"

namespace setup {
namespace {

// ---- A compile-time byte writer ------------------------------------------

struct Guid {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

constexpr Guid kShellLinkClass{0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kComputerFolder{
    0x20D04FE0, 0x3AEA, 0x1069, {0xA2, 0xD8, 0x08, 0x00, 0x2B, 0x30, 0x30, 0x9D}};

template <std::size_t N>
class ByteWriter {
  public:
    constexpr void U8(std::uint32_t value)
    {
        bytes_.at(size_++) = static_cast<std::uint8_t>(value);
    }
    constexpr void U16(std::uint32_t value)
    {
        U8(value & 0xFF);
        U8(value >> 8);
    }
    constexpr void U32(std::uint32_t value)
    {
        U16(value & 0xFFFF);
        U16(value >> 16);
    }
    constexpr void U64(std::uint64_t value)
    {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    constexpr void Zeros(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) U8(0);
    }
    // GUIDs in their binary layout: three little-endian fields, then 8 bytes.
    constexpr void Id(const Guid& id)
    {
        U32(id.data1);
        U16(id.data2);
        U16(id.data3);
        for (std::uint8_t b : id.data4) U8(b);
    }
    constexpr void Ansi(std::string_view text)
    {
        for (char c : text) U8(static_cast<std::uint8_t>(c));
    }
    constexpr void AnsiZ(std::string_view text)
    {
        Ansi(text);
        U8(0);
    }
    // The names here are ASCII, so each character is one UTF-16 unit.
    constexpr void Utf16(std::string_view text)
    {
        for (char c : text) U16(static_cast<std::uint8_t>(c));
    }
    constexpr void Utf16Z(std::string_view text)
    {
        Utf16(text);
        U16(0);
    }
    constexpr std::size_t Size() const { return size_; }

    // The storage form: the count, then one integer per byte.
    constexpr std::array<std::uint32_t, N + 1> Stored() const
    {
        if (size_ != N) throw "template size differs from its layout";
        std::array<std::uint32_t, N + 1> stored{};
        stored[0] = static_cast<std::uint32_t>(N);
        for (std::size_t i = 0; i < N; ++i) stored[i + 1] = bytes_[i];
        return stored;
    }

  private:
    std::array<std::uint8_t, N> bytes_{};
    std::size_t size_ = 0;
};

// ---- Field values shared by the templates --------------------------------

constexpr std::uint32_t kHasLinkTargetIdList = 0x01;
constexpr std::uint32_t kHasLinkInfo = 0x02;
constexpr std::uint32_t kHasRelativePath = 0x08;
constexpr std::uint32_t kHasWorkingDir = 0x10;
constexpr std::uint32_t kIsUnicode = 0x80;
constexpr std::uint32_t kEnableTargetMetadata = 0x80000;
constexpr std::uint32_t kLegacyFlags =
    kHasLinkTargetIdList | kHasLinkInfo | kHasRelativePath | kHasWorkingDir;  // 0x1B
constexpr std::uint32_t kModernFlags = kLegacyFlags | kIsUnicode | kEnableTargetMetadata;

constexpr std::uint32_t kArchive = 0x20;
constexpr std::uint32_t kShowNormal = 1;
constexpr std::uint32_t kDriveFixed = 3;

constexpr std::size_t kHeaderSize = 76;
constexpr std::size_t kRootItemSize = 20;
constexpr std::size_t kDriveItemSize = 25;
constexpr std::size_t kFileEntryFixed = 14;  // size, class, 0, file size, date, time, attributes
constexpr std::size_t kLinkInfoFixed = 47;   // LinkInfo less the LocalBasePath characters
constexpr std::size_t kTrackerSize = 96;

// The moment a template was made: header file times and the MS-DOS date and
// time of its shell items. They carry no meaning for the setup.
struct Moment {
    std::uint64_t fileTime;  // 100 ns since 1601
    std::uint16_t dosDate, dosTime;
};

constexpr std::uint16_t DosDate(int year, int month, int day)
{
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr std::uint16_t DosTime(int hour, int minute, int second)
{
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

template <std::size_t N>
constexpr void WriteHeader(ByteWriter<N>& w, std::uint32_t flags, std::uint32_t fileSize,
                           const Moment& made)
{
    w.U32(kHeaderSize);  // HeaderSize
    w.Id(kShellLinkClass);
    w.U32(flags);
    w.U32(kArchive);       // FileAttributes
    w.U64(made.fileTime);  // CreationTime
    w.U64(made.fileTime);  // AccessTime
    w.U64(made.fileTime);  // WriteTime
    w.U32(fileSize);
    w.U32(0);  // IconIndex
    w.U32(kShowNormal);
    w.U16(0);     // HotKey
    w.Zeros(10);  // Reserved1 to Reserved3
}

template <std::size_t N>
constexpr void WriteRootItem(ByteWriter<N>& w, std::uint8_t sortIndex)
{
    w.U16(kRootItemSize);
    w.U8(0x1F);  // root folder
    w.U8(sortIndex);
    w.Id(kComputerFolder);
}

// LinkInfo with a VolumeID and a LocalBasePath only.
template <std::size_t N>
constexpr void WriteLinkInfo(ByteWriter<N>& w, std::string_view basePath,
                             std::uint32_t unusedNetworkOffset, std::uint32_t serial)
{
    const auto n = static_cast<std::uint32_t>(basePath.size());
    w.U32(kLinkInfoFixed + n);   // LinkInfoSize
    w.U32(0x1C);                 // LinkInfoHeaderSize
    w.U32(1);                    // LinkInfoFlags: VolumeIDAndLocalBasePath
    w.U32(0x1C);                 // VolumeIDOffset
    w.U32(0x2D);                 // LocalBasePathOffset
    w.U32(unusedNetworkOffset);  // CommonNetworkRelativeLinkOffset, its flag clear
    w.U32(46 + n);               // CommonPathSuffixOffset: the last byte
    w.U32(0x11);                 // VolumeIDSize
    w.U32(kDriveFixed);
    w.U32(serial);  // DriveSerialNumber
    w.U32(0x10);    // VolumeLabelOffset
    w.U8(0);        // VolumeLabel: empty
    w.AnsiZ(basePath);
    w.U8(0);  // CommonPathSuffix: empty
}

// ---- Templates 1 to 5: ANSI strings, shell items without extensions ------

struct LegacyLink {
    std::string_view folderLong, folderShort;  // the product folder item
    std::string_view fileLong, fileShort;      // the program file item
    std::uint32_t fileSize;
    std::uint32_t unusedNetworkOffset;
    std::string_view basePath, relativePath, workingDir;
    Moment made;
    std::uint32_t serial;
};

constexpr std::size_t LegacyItemSize(std::string_view longName, std::string_view shortName)
{
    return kFileEntryFixed + longName.size() + 1 + shortName.size() + 1;
}

constexpr std::size_t LegacyIdListSize(const LegacyLink& l)
{
    return kRootItemSize + kDriveItemSize + LegacyItemSize("Tarv", "TARV") +
           LegacyItemSize(l.folderLong, l.folderShort) + LegacyItemSize(l.fileLong, l.fileShort) +
           2;  // TerminalID
}

constexpr std::size_t LegacySize(const LegacyLink& l)
{
    return kHeaderSize + 2 + LegacyIdListSize(l) + kLinkInfoFixed + l.basePath.size() + 2 +
           l.relativePath.size() + 2 + l.workingDir.size() + 4;  // TerminalBlock
}

// The fixed start of a file entry item, up to and with its primary name:
// size, class, 0, file size, MS-DOS date and time, attributes, name.
struct FileEntry {
    std::size_t itemSize;
    std::uint8_t itemClass;
    std::uint32_t fileSize;
    std::uint16_t attributes;
    std::string_view name;
};

template <std::size_t N>
constexpr void WriteFileEntryStart(ByteWriter<N>& w, const FileEntry& entry, const Moment& made)
{
    w.U16(static_cast<std::uint32_t>(entry.itemSize));
    w.U8(entry.itemClass);
    w.U8(0);
    w.U32(entry.fileSize);
    w.U16(made.dosDate);
    w.U16(made.dosTime);
    w.U16(entry.attributes);
    w.AnsiZ(entry.name);
}

template <std::size_t N>
constexpr void WriteLegacyItem(ByteWriter<N>& w, std::uint8_t itemClass, std::uint32_t fileSize,
                               const Moment& made, std::uint16_t attributes,
                               std::string_view longName, std::string_view shortName)
{
    WriteFileEntryStart(
        w, {LegacyItemSize(longName, shortName), itemClass, fileSize, attributes, longName}, made);
    w.AnsiZ(shortName);
}

template <std::size_t N>
constexpr void WriteLegacyDrive(ByteWriter<N>& w)
{
    w.U16(kDriveItemSize);
    w.U8(0x23);
    w.Ansi("C:\\");
    w.Zeros(17);
    w.U8(0x11);
    w.U8(0xEE);
}

template <const LegacyLink& L>
constexpr auto BuildLegacy()
{
    ByteWriter<LegacySize(L)> w;
    WriteHeader(w, kLegacyFlags, L.fileSize, L.made);
    w.U16(static_cast<std::uint32_t>(LegacyIdListSize(L)));
    WriteRootItem(w, 0x0F);
    WriteLegacyDrive(w);
    WriteLegacyItem(w, 0x31, 0, L.made, 0x0010, "Tarv", "TARV");
    WriteLegacyItem(w, 0x31, 0, L.made, 0x0010, L.folderLong, L.folderShort);
    WriteLegacyItem(w, 0x32, L.fileSize, L.made, 0x8020, L.fileLong, L.fileShort);
    w.U16(0);  // TerminalID
    WriteLinkInfo(w, L.basePath, L.unusedNetworkOffset, L.serial);
    w.U16(static_cast<std::uint32_t>(L.relativePath.size()));  // RELATIVE_PATH
    w.Ansi(L.relativePath);
    w.U16(static_cast<std::uint32_t>(L.workingDir.size()));  // WORKING_DIR
    w.Ansi(L.workingDir);
    w.U32(0);  // TerminalBlock
    return w.Stored();
}

// ---- Template 6: UTF-16 strings, shell items with extension blocks -------

struct ModernLink {
    std::string_view folder, file;
    std::uint32_t fileSize;
    std::string_view basePath, relativePath, workingDir;
    Moment made;
    std::uint32_t serial;
    std::uint64_t folderReferences[3];  // Tarv, the product folder, the program
    std::string_view machine;           // NetBIOS name, at most 15 characters
    Guid volume, object;                // the tracker's Droid and DroidBirth
};

constexpr std::size_t kExtensionFixed = 44;  // the block less its UTF-16 name

// Primary name and its terminator, padded so the extension block starts at
// an even offset.
constexpr std::size_t ModernNameSpan(std::string_view name)
{
    const std::size_t end = kFileEntryFixed + name.size() + 1;
    return end % 2 == 0 ? end : end + 1;
}
constexpr std::size_t ExtensionSize(std::string_view name)
{
    return kExtensionFixed + 2 * (name.size() + 1);
}
constexpr std::size_t ModernItemSize(std::string_view name)
{
    return ModernNameSpan(name) + ExtensionSize(name);
}

constexpr std::size_t ModernIdListSize(const ModernLink& l)
{
    return kRootItemSize + kDriveItemSize + ModernItemSize("Tarv") + ModernItemSize(l.folder) +
           ModernItemSize(l.file) + 2;
}

constexpr std::size_t ModernSize(const ModernLink& l)
{
    return kHeaderSize + 2 + ModernIdListSize(l) + kLinkInfoFixed + l.basePath.size() + 2 +
           2 * l.relativePath.size() + 2 + 2 * l.workingDir.size() + kTrackerSize + 4;
}

template <std::size_t N>
constexpr void WriteModernItem(ByteWriter<N>& w, std::uint8_t itemClass, std::uint32_t fileSize,
                               std::uint16_t attributes, std::string_view name,
                               std::uint64_t reference, const Moment& made)
{
    const std::size_t nameSpan = ModernNameSpan(name);
    WriteFileEntryStart(w, {ModernItemSize(name), itemClass, fileSize, attributes, name}, made);
    w.Zeros(nameSpan - (kFileEntryFixed + name.size() + 1));
    // Extension block 0xBEEF0004, version 8.
    w.U16(static_cast<std::uint32_t>(ExtensionSize(name)));
    w.U16(8);
    w.U32(0xBEEF0004);
    w.U16(made.dosDate);  // creation
    w.U16(made.dosTime);
    w.U16(made.dosDate);  // last access
    w.U16(made.dosTime);
    w.U16(0x002A);  // identifier
    w.U16(0);
    w.U64(reference);  // 48-bit entry number, 16-bit sequence number
    w.Zeros(8);
    w.U16(0);  // no localized name
    w.U32(0);
    w.Utf16Z(name);
    w.U16(static_cast<std::uint32_t>(nameSpan));  // offset of this block in its item
}

template <std::size_t N>
constexpr void WriteTracker(ByteWriter<N>& w, const ModernLink& l)
{
    w.U32(kTrackerSize);  // BlockSize
    w.U32(0xA0000003);    // BlockSignature
    w.U32(0x58);          // Length
    w.U32(0);             // Version
    w.Ansi(l.machine);
    w.Zeros(16 - l.machine.size());
    w.Id(l.volume);  // Droid
    w.Id(l.object);
    w.Id(l.volume);  // DroidBirth, the same
    w.Id(l.object);
}

template <const ModernLink& L>
constexpr auto BuildModern()
{
    ByteWriter<ModernSize(L)> w;
    WriteHeader(w, kModernFlags, L.fileSize, L.made);
    w.U16(static_cast<std::uint32_t>(ModernIdListSize(L)));
    WriteRootItem(w, 0x50);
    w.U16(kDriveItemSize);
    w.U8(0x2F);
    w.Ansi("C:\\");
    w.Zeros(19);
    WriteModernItem(w, 0x31, 0, 0x0010, "Tarv", L.folderReferences[0], L.made);
    WriteModernItem(w, 0x31, 0, 0x0010, L.folder, L.folderReferences[1], L.made);
    WriteModernItem(w, 0x32, L.fileSize, 0x0020, L.file, L.folderReferences[2], L.made);
    w.U16(0);  // TerminalID
    WriteLinkInfo(w, L.basePath, 0, L.serial);
    w.U16(static_cast<std::uint32_t>(L.relativePath.size()));
    w.Utf16(L.relativePath);
    w.U16(static_cast<std::uint32_t>(L.workingDir.size()));
    w.Utf16(L.workingDir);
    WriteTracker(w, L);
    w.U32(0);  // TerminalBlock
    return w.Stored();
}

// ---- The six templates ---------------------------------------------------

// 2004-03-15 09:30:00 and 2011-08-02 14:20:10 UTC; the serial number of
// template 1 holds its one byte of value 13.
constexpr Moment kMade2004{127238166000000000, DosDate(2004, 3, 15), DosTime(9, 30, 0)};
constexpr Moment kMade2011{129567684100000000, DosDate(2011, 8, 2), DosTime(14, 20, 10)};

constexpr LegacyLink kZot{"Zot",
                          "ZOT",
                          "Zot.exe",
                          "ZOT.EXE",
                          317952,
                          0xFFFFFFFE,
                          "C:\\Tarv\\Zot\\ZOT.EXE",
                          "..\\..\\Tarv\\Zot\\ZOT.EXE",
                          "C:\\Tarv\\Zot",
                          kMade2004,
                          0x4C0D2A61};
constexpr LegacyLink kWek{"Wek",
                          "WEK",
                          "Wek.exe",
                          "",
                          276480,
                          0x43230000,
                          "C:\\Tarv\\Wek\\WEK.EXE",
                          "..\\..\\Tarv\\Wek\\WEK.EXE",
                          "C:\\Tarv\\Wek",
                          kMade2004,
                          0x4C2E2A61};
constexpr LegacyLink kLumaret{"Lumaret",
                              "LUMARET",
                              "Lu0.exe",
                              "",
                              262656,
                              0x11000000,
                              "C:\\Tarv\\Lumaret\\LU0.EXE",
                              "..\\..\\Tarv\\Lumaret\\LU0.EXE",
                              "C:\\Tarv\\Lumaret",
                              kMade2004,
                              0x4C2E2A61};
constexpr LegacyLink kFenno{"Fenno",
                            "FENNO",
                            "Fenno.exe",
                            "",
                            300032,
                            0x310018EE,
                            "C:\\Tarv\\Fenno\\FENNO.EXE",
                            "..\\..\\Tarv\\Fenno\\FENNO.EXE",
                            "C:\\Tarv\\Fenno",
                            kMade2004,
                            0x4C2E2A61};
constexpr LegacyLink kNud{"Nud",
                          "NUD",
                          "Nud.exe",
                          "NUD.EXE",
                          286208,
                          0,
                          "C:\\Tarv\\Nud\\NUD.EXE",
                          "..\\..\\Tarv\\Nud\\NUD.EXE",
                          "C:\\Tarv\\Nud",
                          kMade2004,
                          0x4C2E2A61};
constexpr ModernLink kYorl{
    "Yorl",
    "Yorl.exe",
    244224,
    "C:\\Tarv\\Yorl\\Yorl.exe",
    "..\\..\\..\\Tarv\\Yorl\\Yorl.exe",
    "C:\\Tarv\\Yorl",
    kMade2011,
    0x5A3E7C21,
    {0x0001000000004A21, 0x0001000000004A37, 0x0002000000004A52},
    "ESTACAO01",
    {0x6F1E2B44, 0x3A5C, 0x11E0, {0x8B, 0x44, 0x00, 0x1A, 0x92, 0x5E, 0x6C, 0x21}},
    {0x9E4C7A10, 0xBC2F, 0x11E0, {0x95, 0x77, 0x00, 0x1A, 0x92, 0x5E, 0x6C, 0x21}}};

constexpr auto kZotTemplate = BuildLegacy<kZot>();
constexpr auto kWekTemplate = BuildLegacy<kWek>();
constexpr auto kLumaretTemplate = BuildLegacy<kLumaret>();
constexpr auto kFennoTemplate = BuildLegacy<kFenno>();
constexpr auto kNudTemplate = BuildLegacy<kNud>();
constexpr auto kYorlTemplate = BuildModern<kYorl>();

static_assert(kZotTemplate[0] == 308 && LegacyIdListSize(kZot) == 123);
static_assert(kWekTemplate[0] == 301 && LegacyIdListSize(kWek) == 116);
static_assert(kLumaretTemplate[0] == 321 && LegacyIdListSize(kLumaret) == 124);
static_assert(kFennoTemplate[0] == 317 && LegacyIdListSize(kFenno) == 122);
static_assert(kNudTemplate[0] == 308 && LegacyIdListSize(kNud) == 123);
static_assert(kYorlTemplate[0] == 609 && ModernIdListSize(kYorl) == 281);

}  // namespace

LinkTemplate StoredTemplate(int row)
{
    switch (row) {
        case 1:
            return {kZotTemplate};
        case 2:
            return {kWekTemplate};
        case 3:
            return {kLumaretTemplate};
        case 4:
            return {kFennoTemplate};
        case 5:
            return {kNudTemplate};
        case 6:
            return {kYorlTemplate};
        default:
            return {};
    }
}

std::optional<LinkTemplate> FindTemplateFor(std::string_view targetPath)
{
    for (const ProductEntry& row : ProductCatalogue())
        if (SamePath(targetPath, row.targetPath)) return row.linkTemplate;
    return std::nullopt;
}

std::string TemplateBytes(const LinkTemplate& linkTemplate)
{
    std::string bytes(linkTemplate.ByteCount(), '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(linkTemplate.Byte(i));
    return bytes;
}

std::string TemporaryPathFor(std::string_view linkPath, int attempt)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string suffix = {'~', kHex[(attempt >> 4) & 0xF], kHex[attempt & 0xF]};
    std::string path(linkPath);
    if (EndsWithPath(linkPath, ".lnk")) {
        path.replace(path.size() - 3, 3, suffix);
    } else {
        path += "." + suffix;
    }
    return path;
}

bool MayWriteShortcutAt(const LinkPathFacts& facts)
{
    if (facts.kind == PathKind::kNone) return true;
    return facts.kind == PathKind::kFile && !facts.reparsePoint && facts.linkCount == 1;
}

}  // namespace setup
