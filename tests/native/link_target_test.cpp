// The uninstaller's shortcut reader: where the six stored templates point,
// what a hand-made link with a path suffix says, and every size and offset
// that points outside its structure.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "installer/link_target.h"
#include "setup/setup.h"

namespace {

std::string Template(int row)
{
    return setup::TemplateBytes(setup::StoredTemplate(row));
}

void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// Template 1's LinkInfo starts after the header (76 bytes) and the item list
// (2 + 123 bytes); its LocalBasePath "C:\Tarv\Zot\ZOT.EXE" at 0x2D within it.
constexpr std::size_t kInfo = 201;
constexpr std::size_t kInfoSize = 66;

TEST(LinkTarget, TheTemplatesPointAtTheirPrograms)
{
    const struct {
        int row;
        const char* localPath;
    } cases[] = {
        {1, "C:\\Tarv\\Zot\\ZOT.EXE"},     {2, "C:\\Tarv\\Wek\\WEK.EXE"},
        {3, "C:\\Tarv\\Lumaret\\LU0.EXE"}, {4, "C:\\Tarv\\Fenno\\FENNO.EXE"},
        {5, "C:\\Tarv\\Nud\\NUD.EXE"},     {6, "C:\\Tarv\\Yorl\\Yorl.exe"},
    };
    const auto catalogue = setup::ProductCatalogue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::string bytes = Template(c.row);
        EXPECT_EQ(installer::LinkLocalPath(bytes), std::optional<std::string>(c.localPath));
        for (std::size_t other = 0; other < catalogue.size(); ++other)
            EXPECT_EQ(installer::LinkPointsAt(bytes, catalogue[other].targetPath),
                      other + 1 == static_cast<std::size_t>(c.row))
                << catalogue[other].targetPath;
    }
}

TEST(LinkTarget, ComparesIgnoringAsciiCaseOnly)
{
    const std::string bytes = Template(1);
    EXPECT_TRUE(installer::LinkPointsAt(bytes, "c:\\tarv\\zot\\zot.exe"));
    EXPECT_TRUE(installer::LinkPointsAt(bytes, "C:\\TARV\\ZOT\\ZOT.EXE"));
    EXPECT_FALSE(installer::LinkPointsAt(bytes, "C:\\Tarv\\Zot\\Zot.ex"));
    EXPECT_FALSE(installer::LinkPointsAt(bytes, "C:\\Tarv\\Zot\\Zot.exe\\"));
    EXPECT_FALSE(installer::LinkPointsAt(bytes, "C:\\Tarv\\Zot"));
    EXPECT_FALSE(installer::LinkPointsAt(bytes, ""));
}

// A link without an item list whose LinkInfo splits the path into a base and
// a suffix, as a link to a shared folder's file does.
TEST(LinkTarget, AppendsTheCommonPathSuffix)
{
    std::string bytes = Template(1).substr(0, 76);
    Put32(bytes, 20, 0x2);  // HasLinkInfo alone
    std::string info(0x1C, '\0');
    Put32(info, 4, 0x1C);
    Put32(info, 8, 1);
    Put32(info, 16, 0x1C);
    info += std::string("C:\\Tarv\\") + '\0';
    Put32(info, 24, static_cast<std::uint32_t>(info.size()));
    info += std::string("Zot\\Zot.exe") + '\0';
    Put32(info, 0, static_cast<std::uint32_t>(info.size()));
    bytes += info;
    EXPECT_EQ(installer::LinkLocalPath(bytes),
              std::optional<std::string>("C:\\Tarv\\Zot\\Zot.exe"));
}

TEST(LinkTarget, ReadsNoFurtherThanTheLinkInfo)
{
    const std::string bytes = Template(1);
    for (std::size_t size = 0; size <= bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const auto path = installer::LinkLocalPath(bytes.substr(0, size));
        if (size < kInfo + kInfoSize) {
            EXPECT_FALSE(path.has_value());
        } else {
            EXPECT_EQ(path, std::optional<std::string>("C:\\Tarv\\Zot\\ZOT.EXE"));
        }
    }
}

TEST(LinkTarget, RefusesSizesAndOffsetsOutsideTheirStructure)
{
    const struct {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        int width;
    } cases[] = {
        {"HeaderSize", 0, 0x4D, 4},
        {"a byte of the class identifier", 4, 0x02, 1},
        {"LinkFlags without HasLinkInfo", 20, 0x19, 4},
        {"IDListSize past the end", 76, 0xFFFF, 2},
        {"IDListSize one byte short", 76, 122, 2},
        {"LinkInfoSize below its header", kInfo, 0x1B, 4},
        {"LinkInfoSize past the end", kInfo, 0x1000, 4},
        {"LinkInfoSize the largest", kInfo, 0xFFFFFFFF, 4},
        {"LinkInfoHeaderSize below its fields", kInfo + 4, 0x1B, 4},
        {"LinkInfoHeaderSize past the LinkInfo", kInfo + 4, kInfoSize + 1, 4},
        {"LinkInfoFlags without a local path", kInfo + 8, 0x2, 4},
        {"LocalBasePathOffset inside the header", kInfo + 16, 0x1B, 4},
        {"LocalBasePathOffset past the LinkInfo", kInfo + 16, kInfoSize, 4},
        {"LocalBasePathOffset the largest", kInfo + 16, 0xFFFFFFFF, 4},
        {"LocalBasePathOffset on an empty text", kInfo + 16, kInfoSize - 1, 4},
        {"CommonPathSuffixOffset inside the header", kInfo + 24, 0x10, 4},
        {"CommonPathSuffixOffset past the LinkInfo", kInfo + 24, kInfoSize, 4},
        // The LinkInfo cut before the path's terminator.
        {"LinkInfoSize within the path", kInfo, 0x2D + 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = Template(1);
        if (c.width == 4) {
            Put32(bytes, c.at, c.value);
        } else if (c.width == 2) {
            Put16(bytes, c.at, c.value);
        } else {
            bytes[c.at] = static_cast<char>(c.value);
        }
        EXPECT_FALSE(installer::LinkLocalPath(bytes).has_value());
        EXPECT_FALSE(installer::LinkPointsAt(bytes, "C:\\Tarv\\Zot\\Zot.exe"));
    }
}

TEST(LinkTarget, RefusesWhatIsNoShellLink)
{
    for (const std::string& bytes :
         {std::string(), std::string("not a shortcut"), std::string(76, '\0'),
          std::string("MZ") + std::string(400, '\x90')}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_FALSE(installer::LinkLocalPath(bytes).has_value());
    }
}

}  // namespace
