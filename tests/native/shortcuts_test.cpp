// The catalogue, the start mode, the stored templates and the shortcut writers'
// portable decisions.
#include <gtest/gtest.h>

#include <algorithm>

#include "setup/setup.h"

namespace {

using setup::PathKind;

std::uint32_t U32At(const std::string& b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + static_cast<std::size_t>(i)]);
    return v;
}
std::uint16_t U16At(const std::string& b, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

TEST(StartMode, FollowsTheStandardConversion)
{
    const struct {
        const char* text;
        setup::SetupMode expected;
    } cases[] = {{"", 0},   {"1", 1},    {"  1", 1}, {"1 mais palavras", 1},
                 {"+1", 1}, {"-1", -1},  {"abc", 0}, {"2", 2},
                 {"07", 7}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        EXPECT_EQ(setup::StartModeFromText(c.text), c.expected);
    }
}

TEST(CommandText, FollowsTheProgramNameAndItsBlanks)
{
    const struct {
        const char* commandLine;
        const char* expected;
    } cases[] = {
        {"Setup1.exe 1", "1"},
        {"\"C:\\Program Files\\Setup1.exe\"   -1 x", "-1 x"},
        // A quote toggles the quoting anywhere in the program's name, and
        // the name runs on to the first blank outside quotes.
        {"\"C:\\a b\\Setup1.exe\"2", ""},
        {"\"C:\\a b\\Setup1.exe\"2 1", "1"},
        {"C:\\\"Program Files\"\\Setup1.exe 1", "1"},
        {"C:\\\"Program Files\\Setup1.exe 1", ""},  // unclosed: the rest is the name
        {"\"\"Setup1.exe 2", "2"},
        {"\"a\"\"b c\" 3", "3"},
        {"Setup1.exe", ""},
        {"\"unterminated", ""},
        {"\"unterminated 1", ""},
        {"", ""},
        {" 1", "1"},  // a leading blank ends an empty name
        {"Setup1.exe\r\n\v\f 4", "4"},
        {"Setup1.exe \xE9\xE7 2", "\xE9\xE7 2"},  // not blanks
        {"\xE9t\xE9.exe\t\t0", "0"},
        {"C:\\Instala\xE7\xE3o\\\"Setup 1.exe\" 5", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_STREQ(setup::CommandTextOf(c.commandLine), c.expected);
    }
}

// Only the entry point's own start command runs the setup, and only once.
TEST(StartCommand, OnlyTheEntryPointsOwnCommandOnce)
{
    constexpr std::uintptr_t kText = 0x401000;
    const struct {
        std::uintptr_t address;
        bool otherThread;
        bool expected;
    } first[] = {
        {kText, false, true},
        {kText, true, false},    // sent by another program while the box is up
        {0x1234, false, false},  // posted with a foreign address
        {0, false, false},
    };
    for (const auto& c : first) {
        SCOPED_TRACE(testing::Message() << c.address << " " << c.otherThread);
        setup::StartCommandGate gate(kText);
        EXPECT_EQ(gate.Admit(c.address, c.otherThread), c.expected);
    }
    setup::StartCommandGate gate(kText);
    EXPECT_FALSE(gate.Admit(kText, true));
    EXPECT_TRUE(gate.Admit(kText, false));
    EXPECT_FALSE(gate.Admit(kText, false));  // a second start command
}

TEST(Catalogue, RowsKeepTheirInvariants)
{
    const auto catalogue = setup::ProductCatalogue();
    ASSERT_EQ(catalogue.size(), 6u);
    const char* names[] = {"Trelvano", "Wek", "Lumaret4", "Fenno", "Melvoranti", "Yorl"};
    const std::uint32_t sizes[] = {308, 301, 321, 317, 308, 609};
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        const auto& row = catalogue[i];
        SCOPED_TRACE(row.displayName);
        EXPECT_STREQ(row.displayName, names[i]);
        EXPECT_EQ(std::string(row.targetPath), std::string(row.folder) + "\\" + row.programFile);
        EXPECT_LE(std::string_view(row.folder).size(), 100u);
        EXPECT_EQ(row.linkTemplate.ByteCount(), sizes[i]);
        EXPECT_EQ(row.linkTemplate.stored.size(), sizes[i] + 1);
    }
}

// Offsets of the sections each template's layout gives.
struct Layout {
    std::size_t linkInfo, relativePath, workingDir;
    bool unicode;
    int bytes13;
};

TEST(Templates, FollowTheShellLinkFormat)
{
    const Layout layouts[] = {{201, 267, 291, false, 1}, {194, 260, 284, false, 0},
                              {202, 272, 300, false, 0}, {200, 270, 298, false, 1},
                              {201, 267, 291, false, 0}, {359, 427, 483, true, 0}};
    const auto catalogue = setup::ProductCatalogue();
    for (std::size_t i = 0; i < 6; ++i) {
        const auto& row = catalogue[i];
        const Layout& at = layouts[i];
        SCOPED_TRACE(row.displayName);
        const std::string b = setup::TemplateBytes(row.linkTemplate);
        for (std::uint32_t v : row.linkTemplate.stored.subspan(1)) EXPECT_LE(v, 255u);
        EXPECT_EQ(U32At(b, 0), 0x4Cu);
        EXPECT_EQ(U32At(b, 20), at.unicode ? 0x0008009Bu : 0x1Bu);  // LinkFlags
        EXPECT_EQ(U32At(b, 24), 0x20u);
        EXPECT_EQ(U32At(b, 60), 1u);  // ShowCommand
        // IDListSize: the items' sizes plus the two bytes of TerminalID.
        const std::size_t idListSize = U16At(b, 76);
        std::size_t items = 0;
        for (std::size_t p = 78; U16At(b, p) != 0; p += U16At(b, p)) items += U16At(b, p);
        EXPECT_EQ(idListSize, items + 2);
        EXPECT_EQ(78 + idListSize, at.linkInfo);
        // LinkInfo: 47 plus the LocalBasePath, which is the target path.
        const std::string localBasePath = b.c_str() + at.linkInfo + 45;
        EXPECT_TRUE(setup::SamePath(localBasePath, row.targetPath)) << localBasePath;
        EXPECT_EQ(U32At(b, at.linkInfo), 47 + localBasePath.size());
        EXPECT_EQ(U32At(b, at.linkInfo + 24), 46 + localBasePath.size());
        EXPECT_EQ(at.linkInfo + U32At(b, at.linkInfo), at.relativePath);
        // WORKING_DIR is the row's folder, one byte or two per character.
        const std::size_t count = U16At(b, at.workingDir);
        std::string workingDir;
        for (std::size_t k = 0; k < count; ++k)
            workingDir += b[at.workingDir + 2 + k * (at.unicode ? 2 : 1)];
        EXPECT_EQ(workingDir, row.folder);
        // The file ends with the four zero bytes of TerminalBlock.
        EXPECT_EQ(U32At(b, b.size() - 4), 0u);
        EXPECT_EQ(std::count(b.begin(), b.end(), '\r'), at.bytes13);
    }
}

TEST(Templates, LookupIgnoresOnlyAsciiLetterCase)
{
    const struct {
        const char* target;
        int row;  // 0: none
    } cases[] = {
        {"C:\\Tarv\\Zot\\Zot.exe", 1},
        {"c:\\tarv\\zot\\ZOT.EXE", 1},
        {"C:\\TARV\\LUMARET\\lu0.exe", 3},
        {"c:\\tarv\\yorl\\yorl.exe", 6},
        {"D:\\Tarv\\Zot\\Zot.exe", 0},
        {"C:\\Tarv\\Zot\\Zot.exe\\", 0},
        {"C:\\Tarv\\Lumare~1\\Lu0.exe", 0},
        {"C:\\Tarv\\Zot", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const auto found = setup::FindTemplateFor(c.target);
        ASSERT_EQ(found.has_value(), c.row != 0);
        if (found) {
            EXPECT_EQ(found->stored.data(), setup::StoredTemplate(c.row).stored.data());
        }
    }
}

TEST(TemporaryPath, StaysInTheLinkFolderAndNoLongerThanTheLink)
{
    const struct {
        const char* link;
        int attempt;
        const char* expected;
    } cases[] = {
        {"C:\\U\\Desktop\\Trelvano.lnk", 0, "C:\\U\\Desktop\\Trelvano.~00"},
        {"C:\\U\\Desktop\\Trelvano.lnk", 15, "C:\\U\\Desktop\\Trelvano.~0F"},
        {"C:\\U\\Desktop\\Trelvano.LNK", 255, "C:\\U\\Desktop\\Trelvano.~FF"},
        {"C:\\U\\Desktop\\Trelvano", 1, "C:\\U\\Desktop\\Trelvano.~01"},
        {"x.lnk", 2, "x.~02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(setup::TemporaryPathFor(c.link, c.attempt), c.expected);
    }
}

TEST(LinkPath, OnlyNothingOrAnOrdinaryFileOfOneNameMayBeReplaced)
{
    using setup::LinkPathFacts;
    const struct {
        LinkPathFacts facts;
        bool expected;
    } cases[] = {
        {{PathKind::kNone, false, 0}, true},    {{PathKind::kFile, false, 1}, true},
        {{PathKind::kFile, false, 2}, false},   // also known by another name
        {{PathKind::kFile, false, 0}, false},   // count unknown
        {{PathKind::kFile, true, 1}, false},    // a symbolic link to a file
        {{PathKind::kFolder, true, 1}, false},  // a link to a folder, a junction
        {{PathKind::kFolder, false, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.facts.kind) << " reparse "
                                        << c.facts.reparsePoint << " links " << c.facts.linkCount);
        EXPECT_EQ(setup::MayWriteShortcutAt(c.facts), c.expected);
    }
}

}  // namespace
