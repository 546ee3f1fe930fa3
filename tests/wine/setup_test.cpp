// The setup program end to end: real processes, files, folders, shell links
// and report boxes in a scratch prefix. With --smoke only a short subset runs
// (the 32-bit build). BILMEX_SMOKE_TEST
#include "tests/wine/setup_scenario.h"

using namespace driver;

namespace {

void UpdaterReportsOnly()
{
    Reset();
    WriteBytes(kProduct + "\\A.DA2", "old");
    AddProfile(kAllUsers1);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "2", kProduct);
    CHECK_CHANGES(before, Snapshot(), {});
    CHECK(r.seen);
    CHECK_EQ(r.caption, std::string("Atualizador"));
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_EQ(r.exitCode, 0u);
    CHECK(Exists(kProduct + "\\A.DA2"));
    CHECK(!Exists(kProduct + "\\A.DAT"));
    CHECK(!Exists(MenuLink(kAllUsers1)));
}

void NegativeModeReportsNoShortcuts()
{
    Reset();
    WriteBytes(kProduct + "\\A.DA2", "old");
    AddProfile(kAllUsers1);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "-1", kProduct);
    CHECK_CHANGES(before, Snapshot(), {});
    CHECK_EQ(r.caption, std::string("Instalador"));
    CHECK_EQ(r.text, FirstLine("Trelvano") + kNoShortcuts);
    CHECK_EQ(r.exitCode, 0u);
    CHECK(Exists(kProduct + "\\A.DA2"));
    CHECK(!Exists(DesktopLink(kAllUsers1)));
}

// While the box is up: the start window ignores other commands.
void SendOtherCommand(HWND, DWORD)
{
    HWND install = FindWindowA("MyWin", "Install");
    if (CHECK(install != nullptr)) {
        CHECK_EQ(SendMessageA(install, WM_COMMAND, 101, 0), 0);
        CHECK(IsWindow(install));
    }
}

void ModeZeroElsewhereMakesShortcutsOnly()
{
    Reset();
    WriteBytes(kProduct + "\\A.DA2", "old");
    AddProfile(kAllUsers1);
    const Report r = RunSetup(1, "", kElsewhere, SendOtherCommand);  // empty text: mode 0
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_EQ(r.exitCode, 0u);
    CHECK(Exists(kProduct + "\\A.DA2"));
    CHECK(!Exists(kProduct + "\\A.DAT"));
    CheckLink(MenuLink(kAllUsers1));
    CheckLink(DesktopLink(kAllUsers1));
}

void ModeZeroInProductFolderOtherCaseMigrates()
{
    Reset();
    WriteBytes(kProduct + "\\A.DA2", "old A");
    WriteBytes(kProduct + "\\B.DA2", "old B");
    WriteBytes(kProduct + "\\B.DAT", "current B");
    WriteBytes(kProduct + "\\H.DA2", "hidden");
    SetFileAttributesA((kProduct + "\\H.DA2").c_str(), FILE_ATTRIBUTE_HIDDEN);
    AddProfile(kAllUsers1);
    const Report r = RunSetup(1, "0", "c:\\tarv\\ZOT");
    CHECK_EQ(r.exitCode, 0u);
    CHECK_EQ(ReadBytes(kProduct + "\\A.DAT"), std::string("old A"));
    CHECK(!Exists(kProduct + "\\A.DA2"));
    CHECK_EQ(ReadBytes(kProduct + "\\B.DAT"), std::string("current B"));
    CHECK(!Exists(kProduct + "\\B.DA2"));
    CHECK_EQ(ReadBytes(kProduct + "\\H.DA2"), std::string("hidden"));
    CHECK(!Exists(kProduct + "\\H.DAT"));
}

void ModeOneMigratesAndPlacesShortcuts()
{
    Reset();
    WriteBytes(kProduct + "\\A.DA2", "old A");
    AddProfile(kAllUsers1);
    const Report r = RunSetup(1, " 1 mais palavras", kProduct);
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_EQ(ReadBytes(kProduct + "\\A.DAT"), std::string("old A"));
    CheckLink(DesktopLink(kAllUsers1));
}

// A data file another program holds open, allowing deletion but not reading:
// its copy fails, and a careless procedure would delete the only copy.
void LockedDataFileStays()
{
    Reset();
    WriteBytes(kProduct + "\\L.DA2", "locked data");
    HANDLE held = CreateFileA((kProduct + "\\L.DA2").c_str(), GENERIC_WRITE, FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    CHECK(held != INVALID_HANDLE_VALUE);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "1", kProduct);
    CloseHandle(held);
    CHECK_CHANGES(before, Snapshot(), {"+" + DesktopLink(User6())});
    CHECK_EQ(r.text, FirstLine("Trelvano", UserName()) + kDesktopSentence);
    CHECK_EQ(r.exitCode, 0u);
    CHECK_EQ(ReadBytes(kProduct + "\\L.DA2"), std::string("locked data"));
    CHECK(!Exists(kProduct + "\\L.DAT"));
}

// A folder of the new name holds no data: the old file is kept.
void DataFileBesideFolderStays()
{
    Reset();
    WriteBytes(kProduct + "\\F.DA2", "only copy");
    MakeFolders(kProduct + "\\F.DAT");
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "1", kProduct);
    CHECK_CHANGES(before, Snapshot(), {"+" + DesktopLink(User6())});
    CHECK_EQ(r.exitCode, 0u);
    CHECK_EQ(ReadBytes(kProduct + "\\F.DA2"), std::string("only copy"));
}

void ReadOnlyDataFileIsCopied()
{
    Reset();
    WriteBytes(kProduct + "\\R.DA2", "read-only");
    SetFileAttributesA((kProduct + "\\R.DA2").c_str(), FILE_ATTRIBUTE_READONLY);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "1", kProduct);
    CHECK_EQ(r.exitCode, 0u);
    // The copy is made; a read-only file cannot be deleted, so both stay.
    CHECK_CHANGES(before, Snapshot(), {"+" + kProduct + "\\R.DAT", "+" + DesktopLink(User6())});
    CHECK_EQ(ReadBytes(kProduct + "\\R.DAT"), std::string("read-only"));
    CHECK_EQ(ReadBytes(kProduct + "\\R.DA2"), std::string("read-only"));
}

void MissingProgram()
{
    Reset(/*installProgram=*/false);
    WriteBytes(kProduct + "\\A.DA2", "old A");
    AddProfile(kAllUsers1);
    const Report r = RunSetup(1, "1", kProduct);
    CHECK_EQ(r.text, FirstLine("Trelvano") + kNoShortcuts);
    CHECK_EQ(ReadBytes(kProduct + "\\A.DAT"), std::string("old A"));
    CHECK(!Exists(DesktopLink(kAllUsers1)));
}

void AllUsersWithBothFolders()
{
    Reset();
    AddProfile(kAllUsers1);
    AddProfile(kAllUsers3, /*startMenu=*/false);
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CheckLink(MenuLink(kAllUsers1));
    CheckLink(DesktopLink(kAllUsers1));
    CheckLink(DesktopLink(kAllUsers3));    // candidate 3 still tried
    CHECK(!Exists(DesktopLink(User6())));  // the walk ended after it
}

void AllUsersDesktopOnly()
{
    Reset();
    AddProfile(kAllUsers2, /*startMenu=*/false);
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.text, FirstLine("Trelvano") + kDesktopSentence);
    CheckLink(DesktopLink(kAllUsers2));
    CHECK(!Exists(kAllUsers2 + "\\Menu Iniciar"));
}

void PerUserProfileOnly()
{
    Reset();
    AddProfile(User5());
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.text, FirstLine("Trelvano", UserName()));
    CheckLink(MenuLink(User5()));
    CheckLink(DesktopLink(User5()));
    CheckLink(DesktopLink(User6()));  // candidate 6 is tried too: Wine's own profile
}

void StartModeTextWithManyCharacters()
{
    Reset();
    AddProfile(kAllUsers1);
    WriteBytes(kProduct + "\\A.DA2", "old");
    const Tree before = Snapshot();
    // Ten thousand sevens wrap to 1908874353: an update.
    const Report r = RunSetup(1, std::string(10000, '7'), kProduct);
    CHECK_EQ(r.caption, std::string("Atualizador"));
    CHECK_EQ(r.exitCode, 0u);
    CHECK_CHANGES(before, Snapshot(), {});
    // Characters above 127 are no digits and no blanks: mode 0, from
    // another folder, so no migration.
    const Report high = RunSetup(1, "\xE9\xE7\xE3 2", kElsewhere);
    CHECK_EQ(high.exitCode, 0u);
    CHECK_EQ(high.caption, std::string("Instalador"));
    CHECK_EQ(high.text, FirstLine("Trelvano"));
    CHECK_CHANGES(before, Snapshot(),
                  {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex",
                   "+" + MenuLink(kAllUsers1), "+" + DesktopLink(kAllUsers1)});
}

void DesktopThatIsAFile()
{
    Reset();
    MakeFolders(kAllUsers1 + "\\Menu Iniciar\\Programas");
    WriteBytes(kAllUsers1 + "\\Desktop", "not a folder");
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_CHANGES(
        before, Snapshot(),
        {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex", "+" + MenuLink(kAllUsers1)});
    CHECK_EQ(r.text, FirstLine("Trelvano") + kMenuSentence);
    CHECK_EQ(ReadBytes(kAllUsers1 + "\\Desktop"), std::string("not a folder"));
}

void ReadOnlyLinkFile()
{
    Reset();
    AddProfile(kAllUsers1, /*startMenu=*/false);
    WriteBytes(DesktopLink(kAllUsers1), "old link");
    SetFileAttributesA(DesktopLink(kAllUsers1).c_str(), FILE_ATTRIBUTE_READONLY);
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.exitCode, 0u);
    // Whether the system lets a read-only shortcut be replaced is its own
    // affair (Wine's shell link object does); the report follows what happened.
    if (ReadBytes(DesktopLink(kAllUsers1)) == "old link") {
        CHECK_EQ(r.text, FirstLine("Trelvano", UserName()) + kDesktopSentence);
    } else {
        CHECK_EQ(r.text, FirstLine("Trelvano") + kDesktopSentence);
        QueueLinkCheck(DesktopLink(kAllUsers1), kProgram, kProduct);
    }
    SetFileAttributesA(DesktopLink(kAllUsers1).c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("setup");
    UpdaterReportsOnly();
    ModeZeroElsewhereMakesShortcutsOnly();
    if (smoke) return Finish("setup (smoke)");
    NegativeModeReportsNoShortcuts();
    ModeZeroInProductFolderOtherCaseMigrates();
    ModeOneMigratesAndPlacesShortcuts();
    LockedDataFileStays();
    DataFileBesideFolderStays();
    ReadOnlyDataFileIsCopied();
    MissingProgram();
    AllUsersWithBothFolders();
    AllUsersDesktopOnly();
    PerUserProfileOnly();
    StartModeTextWithManyCharacters();
    DesktopThatIsAFile();
    ReadOnlyLinkFile();
    return Finish("setup");
}
