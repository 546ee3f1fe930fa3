// The setup procedure's decisions, driven through an in-memory system.
#include <gtest/gtest.h>

#include "tests/native/setup_fake.h"

namespace {

using setup::kNotMade;
using setup::kShellLink;
using setup::kTemplate;
using setup::PathKind;
using setup::testing::FakeEntry;
using setup::testing::FakeSystem;

// Windows-1252 texts of the report.
const std::string kFirstLine =
    "Instala\xE7\xE3o do Trelvano conclu\xED"
    "da.";
const std::string kFirstLineAna =
    "Instala\xE7\xE3o do Trelvano conclu\xED"
    "da para ana.";
const std::string kMenuSentence = "\nFoi criado um atalho no menu Iniciar - Programas - Bilmex.";
const std::string kDesktopSentence = "\nFoi criado um atalho na \xE1rea de trabalho.";
const std::string kNoShortcuts = "\nN\xE3o foi poss\xEDvel criar os atalhos.";
const std::string kMethod2 = "\nM\xE9todo 2";

const std::string kAllUsers1 = "C:\\WINDOWS\\All Users";
const std::string kAllUsers2 = "C:\\Documents and Settings\\All Users";
const std::string kAllUsers3 = "C:\\Users\\All Users";
const std::string kUser5 = "C:\\Documents and Settings\\ana";
const std::string kUser6 = "C:\\Users\\ana";

// A profile folder with the Start menu's program folder and a desktop.
void AddProfile(FakeSystem& system, const std::string& profile, bool startMenu = true,
                bool desktop = true)
{
    system.AddFolder(profile);
    if (startMenu) {
        system.AddFolder(profile + "\\Menu Iniciar");
        system.AddFolder(profile + "\\Menu Iniciar\\Programas");
    }
    if (desktop) system.AddFolder(profile + "\\Desktop");
}

std::string MenuLink(const std::string& profile)
{
    return profile + "\\Menu Iniciar\\Programas\\Bilmex\\Trelvano.lnk";
}
std::string DesktopLink(const std::string& profile)
{
    return profile + "\\Desktop\\Trelvano.lnk";
}

class SetupProcedure : public ::testing::Test {
  protected:
    FakeSystem system;
    void SetUp() override
    {
        system.AddFolder("C:\\Tarv");
        system.AddFolder("C:\\Tarv\\Zot");
        system.AddFile("C:\\Tarv\\Zot\\Zot.exe", "program");
        system.AddFolder("C:\\Work");
    }
    const FakeSystem::Report& Run(setup::SetupMode mode)
    {
        setup::RunCatalogueSetup(system, &system, 1, mode);
        EXPECT_EQ(system.reports.size(), 1u);
        return system.reports.back();
    }
};

TEST_F(SetupProcedure, UpdaterReportsOnlyAndTouchesNothing)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.AddFile("C:\\Tarv\\Zot\\A.DA2");
    AddProfile(system, kAllUsers1);
    const auto& report = Run(2);
    EXPECT_EQ(report.text, kFirstLine);
    EXPECT_EQ(report.caption, "Atualizador");
    EXPECT_EQ(report.owner, &system);
    EXPECT_EQ(system.calls, std::vector<std::string>{"Report"});
}

TEST_F(SetupProcedure, NegativeModeReportsNoShortcutsAndTouchesNothing)
{
    for (setup::SetupMode mode : {-1, INT32_MIN}) {
        SCOPED_TRACE(mode);
        system.calls.clear();
        system.reports.clear();
        const auto& report = Run(mode);
        EXPECT_EQ(report.text, kFirstLine + kNoShortcuts);
        EXPECT_EQ(report.caption, "Instalador");
        EXPECT_EQ(system.calls, std::vector<std::string>{"Report"});
    }
}

TEST_F(SetupProcedure, ModeZeroElsewhereLeavesDataFilesButPlacesShortcuts)
{
    system.AddFile("C:\\Tarv\\Zot\\A.DA2");
    AddProfile(system, kAllUsers1);
    const auto& report = Run(0);
    EXPECT_TRUE(system.HasFile("C:\\Tarv\\Zot\\A.DA2"));
    EXPECT_FALSE(system.Called("Find *.DA2"));
    EXPECT_EQ(report.text, kFirstLine);
    EXPECT_EQ(system.links.size(), 2u);
}

TEST_F(SetupProcedure, ModeZeroInTheProductFolderSpeltInOtherCaseMigrates)
{
    system.currentFolder = "c:\\tarv\\ZOT";
    system.AddFile("C:\\Tarv\\Zot\\A.DA2", "old A");
    system.AddFile("C:\\Tarv\\Zot\\B.DA2", "old B");
    system.AddFile("C:\\Tarv\\Zot\\B.DAT", "current B");
    Run(0);
    EXPECT_EQ(system.Content("C:\\Tarv\\Zot\\A.DAT"), "old A");
    EXPECT_FALSE(system.Find("C:\\Tarv\\Zot\\A.DA2"));
    EXPECT_EQ(system.Content("C:\\Tarv\\Zot\\B.DAT"), "current B");
    EXPECT_FALSE(system.Find("C:\\Tarv\\Zot\\B.DA2"));
}

TEST_F(SetupProcedure, FolderComparisonIsWholeTextAsciiCaseOnly)
{
    for (const char* current : {"C:\\Tarv\\Zot\\", "C:\\Tarv\\Zo", "C:\\TARV\\ZOT\\."}) {
        SCOPED_TRACE(current);
        system.currentFolder = current;
        system.calls.clear();
        setup::MigrateDataFiles(system, "C:\\Tarv\\Zot");
        EXPECT_FALSE(system.Called("Find"));
    }
}

TEST_F(SetupProcedure, MigrationKeepsEveryDataFileWhoseCopyIsNotSafe)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.AddFile("C:\\Tarv\\Zot\\HIDDEN.DA2", "hidden", /*hidden=*/true);
    system.AddFile("C:\\Tarv\\Zot\\LOCKED.DA2", "locked");
    system.entries[FakeSystem::Key("C:\\Tarv\\Zot\\LOCKED.DA2")].unreadable = true;
    system.AddFile("C:\\Tarv\\Zot\\FOLDER.DA2", "beside a folder");
    system.AddFolder("C:\\Tarv\\Zot\\FOLDER.DAT");
    Run(1);
    EXPECT_EQ(system.Content("HIDDEN.DA2"), "hidden");
    EXPECT_FALSE(system.Find("HIDDEN.DAT"));
    EXPECT_EQ(system.Content("LOCKED.DA2"), "locked");
    EXPECT_FALSE(system.Find("LOCKED.DAT"));
    EXPECT_EQ(system.Content("FOLDER.DA2"), "beside a folder");
    EXPECT_EQ(system.Find("FOLDER.DAT")->kind, PathKind::kFolder);
}

// Names the search may report for files planted in the product folder: the
// code page's best fit turns full-width solidi and colons into separators,
// so such a name can name a file in another folder or on another drive.
TEST_F(SetupProcedure, MigrationLeavesEveryNameThatIsNotPlainlyInTheFolder)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.AddFolder("C:\\Outro");
    for (const char* victim : {"C:\\Outro\\B.DA2", "C:\\Outro\\C.DA2", "C:\\Tarv\\Zot\\Lukasz.DA2"})
        system.AddFile(victim, "not to be touched");
    system.AddFile("C:\\Tarv\\Zot\\A.DA2", "a");
    const struct {
        const char* name;
        bool exact;
    } planted[] = {
        {"x\\..\\..\\..\\Outro\\B.DA2", true},
        {"C:\\Outro\\C.DA2", true},
        {"C:D.DA2", true},
        {"x/../D.DA2", true},
        {"Lukasz.DA2", false},  // the real name holds a letter the code page lacks
    };
    for (const auto& p : planted) system.extraFound.push_back({p.name, 0x20, p.exact});
    Run(1);
    EXPECT_EQ(system.Content("A.DAT"), "a");
    for (const char* victim : {"C:\\Outro\\B.DA2", "C:\\Outro\\C.DA2"}) {
        SCOPED_TRACE(victim);
        EXPECT_EQ(system.Content(victim), "not to be touched");
    }
    for (const char* never : {"C:\\Outro\\B.DAT", "C:\\Outro\\C.DAT", "C:\\Tarv\\Zot\\D.DAT"})
        EXPECT_FALSE(system.Find(never)) << never;
    for (const auto& p : planted) {
        SCOPED_TRACE(p.name);
        EXPECT_FALSE(system.Called(std::string("Copy ") + p.name + " "));
        EXPECT_FALSE(system.Called(std::string("Delete ") + p.name));
    }
    // The file that really has the name Lukasz.DA2 is found once more under
    // it, exactly, and migrates.
    EXPECT_EQ(system.Content("Lukasz.DAT"), "not to be touched");
}

TEST(FoundEntry, OnlyPlainExactOrdinaryFilesMigrate)
{
    const struct {
        setup::FoundEntry entry;
        bool ordinary, migratable;
    } cases[] = {
        {{"A.DA2", 0x20, true}, true, true},
        {{"A.DA2", 0x00, true}, true, true},
        {{"A.DA2", 0x01, true}, true, true},  // read-only
        {{"A.DA2", 0x02, true}, false, false},
        {{"A.DA2", 0x04, true}, false, false},
        {{"A.DA2", 0x10, true}, false, false},
        {{"A.DA2", 0x420, true}, true, false},  // a symbolic link to a file
        {{"A.DA2", 0x410, true}, false, false},
        {{"A.DA2", 0x20, false}, true, false},
        {{"a\\A.DA2", 0x20, true}, true, false},
        {{"a/A.DA2", 0x20, true}, true, false},
        {{"C:A.DA2", 0x20, true}, true, false},
        {{"", 0x20, true}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry.name << " " << std::hex << c.entry.attributes
                                        << " exact " << c.entry.exactName);
        EXPECT_EQ(setup::IsOrdinaryFile(c.entry), c.ordinary);
        EXPECT_EQ(setup::IsMigratableDataFile(c.entry), c.migratable);
    }
}

TEST_F(SetupProcedure, DataFileThatIsALinkIsLeftAlone)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.AddFile("C:\\Tarv\\Zot\\L.DA2", "through a link");
    system.entries[FakeSystem::Key("C:\\Tarv\\Zot\\L.DA2")].reparsePoint = true;
    Run(1);
    EXPECT_EQ(system.Content("L.DA2"), "through a link");
    EXPECT_FALSE(system.Find("L.DAT"));
    EXPECT_FALSE(system.Called("Copy L.DA2"));
}

// The copy refuses an existing name by itself: a name is looked up only
// when its copy failed.
TEST_F(SetupProcedure, MigrationLooksUpTheNewNameOnlyAfterAFailedCopy)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.AddFile("C:\\Tarv\\Zot\\A.DA2", "a");
    system.AddFile("C:\\Tarv\\Zot\\B.DA2", "b");
    system.AddFile("C:\\Tarv\\Zot\\B.DAT", "current b");
    setup::MigrateDataFiles(system, "C:\\Tarv\\Zot");
    EXPECT_EQ(system.Content("A.DAT"), "a");
    EXPECT_FALSE(system.Find("A.DA2"));
    EXPECT_EQ(system.Content("B.DAT"), "current b");
    EXPECT_FALSE(system.Find("B.DA2"));
    // A copy that succeeds costs no look at the new name (the fake reports
    // names in small letters).
    EXPECT_FALSE(system.Called("Inspect a.DAT"));
    EXPECT_TRUE(system.Called("Inspect b.DAT"));
}

// A shortcut is never written through a link: a link path that is a reparse
// point or a file with another hard link is a placement neither method makes.
TEST_F(SetupProcedure, LinkPathThatIsALinkIsNotWritten)
{
    const struct {
        const char* what;
        bool reparsePoint;
        std::uint32_t linkCount;
        PathKind kind;
    } cases[] = {
        {"hard link", false, 2, PathKind::kFile},
        {"symbolic link to a file", true, 1, PathKind::kFile},
        {"link to a folder", true, 1, PathKind::kFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeSystem fresh;
        fresh.entries = system.entries;
        AddProfile(fresh, kAllUsers1);
        fresh.AddFile(DesktopLink(kAllUsers1), "someone else's file");
        FakeEntry& planted = fresh.entries[FakeSystem::Key(DesktopLink(kAllUsers1))];
        planted.kind = c.kind;
        planted.reparsePoint = c.reparsePoint;
        planted.linkCount = c.linkCount;
        setup::RunCatalogueSetup(fresh, nullptr, 1, 0);
        EXPECT_EQ(fresh.reports.back().text, kFirstLine + kMenuSentence);
        EXPECT_EQ(fresh.Content(DesktopLink(kAllUsers1)), "someone else's file");
        EXPECT_FALSE(fresh.Called("ShellLink " + DesktopLink(kAllUsers1)));
        EXPECT_FALSE(fresh.Called("Template " + DesktopLink(kAllUsers1)));
        EXPECT_TRUE(fresh.HasFile(MenuLink(kAllUsers1)));
    }
}

// What stands at the link path is looked at again before the second method:
// a link planted while the first one failed stops the template too.
TEST_F(SetupProcedure, LinkPathIsCheckedJustBeforeEachWriter)
{
    AddProfile(system, kAllUsers1, /*startMenu=*/false);
    struct PlantsALink : FakeSystem {
        int CreateShellLink(const std::string& l, const std::string&, const std::string&) override
        {
            calls.push_back("ShellLink " + l);
            AddFile(l, "planted");
            entries[Key(l)].linkCount = 2;
            return 0;
        }
    } racing;
    racing.entries = system.entries;
    setup::RunCatalogueSetup(racing, nullptr, 1, 0);
    EXPECT_FALSE(racing.Called("Template " + DesktopLink(kAllUsers1)));
    EXPECT_EQ(racing.Content(DesktopLink(kAllUsers1)), "planted");
    EXPECT_EQ(racing.reports.back().text, kFirstLineAna + kNoShortcuts);
}

TEST(DatNameFor, ReplacesTheLastThreeCharactersOfADa2Name)
{
    const struct {
        const char* found;
        std::optional<std::string> expected;
    } cases[] = {
        {"A.DA2", "A.DAT"},       {"clientes.da2", "clientes.DAT"},
        {".DA2", ".DAT"},         {"x.y.DA2", "x.y.DAT"},
        {"A.DA2X", std::nullopt},  // found through its short name only
        {"DA2", std::nullopt},    {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.found);
        EXPECT_EQ(setup::DatNameFor(c.found), c.expected);
    }
}

TEST_F(SetupProcedure, MissingProgramMigratesButMakesNoShortcutAndReadsNoUser)
{
    system.currentFolder = "C:\\Tarv\\Zot";
    system.entries.erase(FakeSystem::Key("C:\\Tarv\\Zot\\Zot.exe"));
    system.AddFolder("C:\\Tarv\\Zot\\Zot.exe");  // a folder of that name does not count
    system.AddFile("C:\\Tarv\\Zot\\A.DA2", "a");
    AddProfile(system, kAllUsers1);
    const auto& report = Run(0);
    EXPECT_EQ(system.Content("A.DAT"), "a");
    EXPECT_FALSE(system.Called("UserName"));
    EXPECT_FALSE(system.Called("WindowsFolder"));
    EXPECT_EQ(report.text, kFirstLine + kNoShortcuts);
}

TEST_F(SetupProcedure, AllUsersFolderWithBothEndsTheWalkAfterCandidateThree)
{
    AddProfile(system, kAllUsers1);
    AddProfile(system, kUser6);
    const auto& report = Run(0);
    EXPECT_EQ(report.text, kFirstLine);
    EXPECT_TRUE(system.HasFile(MenuLink(kAllUsers1)));
    EXPECT_TRUE(system.HasFile(DesktopLink(kAllUsers1)));
    EXPECT_TRUE(system.Called("Inspect " + kAllUsers2));
    EXPECT_TRUE(system.Called("Inspect " + kAllUsers3));
    EXPECT_FALSE(system.Called("Inspect " + kUser6));
    EXPECT_EQ(system.links.size(), 2u);
}

TEST_F(SetupProcedure, AllUsersDesktopOnlyGivesTheDesktopSentence)
{
    AddProfile(system, kAllUsers3, /*startMenu=*/false);
    const auto& report = Run(0);
    EXPECT_EQ(report.text, kFirstLine + kDesktopSentence);
    EXPECT_TRUE(system.Called("CreateFolder " + kAllUsers3 + "\\Menu Iniciar\\Programas\\Bilmex"));
    EXPECT_TRUE(system.HasFile(DesktopLink(kAllUsers3)));
}

TEST_F(SetupProcedure, PerUserProfileNamesTheUserAndTriesEveryCandidate)
{
    AddProfile(system, kUser5);
    const auto& report = Run(0);
    EXPECT_EQ(report.text, kFirstLineAna);
    EXPECT_TRUE(system.HasFile(MenuLink(kUser5)));
    EXPECT_TRUE(system.HasFile(DesktopLink(kUser5)));
    EXPECT_TRUE(system.Called("Inspect " + kUser6));
}

TEST_F(SetupProcedure, FailedUserNameSkipsThePerUserCandidates)
{
    system.userName = std::nullopt;
    AddProfile(system, kUser5);
    const auto& report = Run(0);
    EXPECT_EQ(report.text, kFirstLine + kNoShortcuts);
    EXPECT_FALSE(system.Called("Inspect " + kUser5));
}

TEST_F(SetupProcedure, LaterCandidateOverwritesTheMethodOfTheSameKind)
{
    // Candidate 1 only gets a template desktop link, candidate 2 a shell
    // link desktop: the later success wins, so no "Método 2".
    AddProfile(system, kAllUsers1, false);
    AddProfile(system, kAllUsers2, false);
    int calls = 0;
    struct Flaky : FakeSystem {
        int* count;
        int CreateShellLink(const std::string& l, const std::string& t,
                            const std::string& w) override
        {
            return ++*count == 1 ? 0 : FakeSystem::CreateShellLink(l, t, w);
        }
    };
    Flaky flaky;
    flaky.entries = system.entries;
    flaky.count = &calls;
    setup::RunCatalogueSetup(flaky, nullptr, 1, 0);
    EXPECT_EQ(flaky.links[DesktopLink(kAllUsers1)], "2");
    EXPECT_EQ(flaky.links[DesktopLink(kAllUsers2)], "1");
    EXPECT_EQ(flaky.reports.back().text, kFirstLine + kDesktopSentence);
}

TEST_F(SetupProcedure, MenuByShellLinkAndDesktopByTemplateGiveMethod2Only)
{
    AddProfile(system, kAllUsers1);
    struct MenuOnly : FakeSystem {
        int CreateShellLink(const std::string& l, const std::string& t,
                            const std::string& w) override
        {
            return l.find("\\Desktop\\") == std::string::npos ? FakeSystem::CreateShellLink(l, t, w)
                                                              : 0;
        }
    } mixed;
    mixed.entries = system.entries;
    setup::RunCatalogueSetup(mixed, nullptr, 1, 0);
    EXPECT_EQ(mixed.reports.back().text, kFirstLine + kMethod2);
    EXPECT_EQ(mixed.Content(DesktopLink(kAllUsers1)).size(), 308u);
}

TEST_F(SetupProcedure, TemplateNeedsTheFixedPath)
{
    // In mode 1 from another folder the target path is not a catalogue path:
    // without the shell link object no shortcut can be made.
    system.shellLinkWorks = false;
    system.currentFolder = "D:\\Outro";
    system.AddFolder("D:\\Outro");
    system.AddFile("D:\\Outro\\Zot.exe");
    AddProfile(system, kAllUsers1);
    // The walk went on through the per-user candidates, so the user is named.
    EXPECT_EQ(Run(1).text, kFirstLineAna + kNoShortcuts);
    // No product's template belongs to that path, so none is written.
    EXPECT_FALSE(system.Called("Template"));
}

TEST_F(SetupProcedure, ShellLinkSuccessWritesNoTemplate)
{
    AddProfile(system, kAllUsers1);
    Run(0);
    EXPECT_FALSE(system.Called("Template"));
}

TEST_F(SetupProcedure, CurrentFolderTooLongForTheProductFolderMakesNoShortcut)
{
    const std::string longFolder = "C:\\" + std::string(98, 'x');  // 101 characters
    system.currentFolder = longFolder;
    system.AddFolder(longFolder);
    system.AddFile(longFolder + "\\Zot.exe");
    system.AddFile(longFolder + "\\A.DA2", "a");
    AddProfile(system, kAllUsers1);
    EXPECT_EQ(Run(1).text, kFirstLine + kNoShortcuts);
    EXPECT_EQ(system.Content("A.DAT"), "a");  // names relative to the current folder: safe
    EXPECT_TRUE(system.links.empty());
}

TEST_F(SetupProcedure, CurrentFolderTooLongForTheWorkTextIsNotMigrated)
{
    const std::string longFolder = "C:\\" + std::string(397, 'x');  // 400 characters
    system.currentFolder = longFolder;
    system.AddFolder(longFolder);
    system.AddFile(longFolder + "\\A.DA2", "a");
    setup::MigrateDataFiles(system, longFolder);
    EXPECT_FALSE(system.Called("Find"));
}

TEST_F(SetupProcedure, LongWindowsDirectoryUsesOnlyTheDriveCandidates)
{
    system.windowsFolder = "C:\\" + std::string(197, 'w');  // 200 characters
    AddProfile(system, system.windowsFolder + "\\All Users");
    AddProfile(system, kAllUsers2);
    const auto& report = Run(0);
    EXPECT_EQ(report.text, kFirstLine);
    EXPECT_FALSE(system.Called("Inspect " + system.windowsFolder));
    EXPECT_TRUE(system.HasFile(MenuLink(kAllUsers2)));
}

TEST_F(SetupProcedure, PathsBeyondTheWorkTextAreNotAttempted)
{
    // Candidate 6 of a 370-letter user is 379 characters: its group folder
    // (410) and its desktop link (400) pass the 399 of the work text.
    system.userName = std::string(370, 'n');
    const std::string profile = "C:\\Users\\" + *system.userName;
    AddProfile(system, profile);
    const auto& report = Run(0);
    EXPECT_FALSE(system.Called("CreateFolder"));
    EXPECT_TRUE(system.Called("Inspect " + profile + "\\Desktop"));
    EXPECT_FALSE(system.Called("ShellLink"));
    EXPECT_EQ(report.text,
              "Instala\xE7\xE3o do Trelvano conclu\xED"
              "da para " +
                  *system.userName + "." + kNoShortcuts);
}

// ---- A run nobody can see ----------------------------------------------------

// Where the window station is not visible (a service's, a package's action
// for every user) the report goes to the standard output instead of a box.
TEST_F(SetupProcedure, ReportGoesToTheOutputOnlyWhereNoBoxCanBeSeen)
{
    const struct {
        std::optional<std::uint32_t> stationFlags;
        bool box;
    } cases[] = {
        {setup::kStationVisible, true},
        {setup::kStationVisible | 0x100, true},
        {std::nullopt, true},  // the flags cannot be read: as an ordinary start
        {0, false},
        {0xFFFFFFFEu, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stationFlags.value_or(12345));
        for (const setup::SetupMode mode : {0, 2, -1}) {
            SCOPED_TRACE(mode);
            FakeSystem fresh;
            fresh.stationFlags = c.stationFlags;
            const int result = setup::RunCatalogueSetup(fresh, nullptr, 1, mode);
            EXPECT_EQ(fresh.reports.size(), c.box ? 1u : 0u);
            EXPECT_EQ(fresh.output.empty(), c.box);
            EXPECT_EQ(result, c.box ? 1 : 0);
        }
    }
}

TEST_F(SetupProcedure, UnattendedReportIsTheCaptionAndTheTextInLines)
{
    const struct {
        setup::SetupMode mode;
        bool withProgram;
        std::string output;
    } cases[] = {
        {2, true, "Atualizador\r\n" + kFirstLine + "\r\n"},
        {0, false,
         "Instalador\r\n" + kFirstLine + "\r\nN\xE3o foi poss\xEDvel criar os atalhos.\r\n"},
        {0, true,
         "Instalador\r\n" + kFirstLine +
             "\r\nFoi criado um atalho na \xE1rea de trabalho.\r\nM\xE9todo 2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        FakeSystem fresh;
        fresh.stationFlags = 0;
        fresh.shellLinkWorks = false;
        AddProfile(fresh, kAllUsers3, /*startMenu=*/false);
        if (c.withProgram) fresh.AddFile("C:\\Tarv\\Zot\\Zot.exe", "program");
        setup::RunCatalogueSetup(fresh, nullptr, 1, c.mode);
        EXPECT_EQ(fresh.output, c.output);
        EXPECT_EQ(fresh.calls.back(), "WriteReport");
    }
}

// The work itself does not depend on who watches: migration, walk and
// shortcuts are the same, call for call.
TEST_F(SetupProcedure, UnattendedRunDoesTheSameWork)
{
    auto layout = [](FakeSystem& fake) {
        fake.currentFolder = "C:\\Tarv\\Zot";
        fake.AddFolder("C:\\Tarv\\Zot");
        fake.AddFile("C:\\Tarv\\Zot\\Zot.exe", "program");
        fake.AddFile("C:\\Tarv\\Zot\\A.DA2", "old");
        AddProfile(fake, kUser6);
    };
    FakeSystem seen;
    FakeSystem unseen;
    layout(seen);
    layout(unseen);
    unseen.stationFlags = 0;
    setup::RunCatalogueSetup(seen, nullptr, 1, 0);
    setup::RunCatalogueSetup(unseen, nullptr, 1, 0);
    ASSERT_EQ(seen.reports.size(), 1u);
    EXPECT_EQ(unseen.output, "Instalador\r\n" + kFirstLineAna + "\r\n");
    EXPECT_EQ(unseen.entries.size(), seen.entries.size());
    EXPECT_EQ(unseen.links, seen.links);
    EXPECT_EQ(unseen.Content("C:\\Tarv\\Zot\\A.DAT"), "old");
    seen.calls.back() = "WriteReport";
    EXPECT_EQ(unseen.calls, seen.calls);
}

}  // namespace
