// The installer packages end to end, as a user runs them: for each product the
// installer run silently (the setup's report box answered), the installed
// program started and closed, the updater, and the uninstaller run through
// the "Add or remove programs" entry; drive C: and the entry are checked
// after each. Each product meets another profile layout or another kind of
// file the uninstaller must leave alone. With --smoke only product 1 runs
// (the 32-bit build). BILMEX_SMOKE_TEST
#include "setup/win32.h"
#include "tests/wine/installer_checks.h"

using namespace driver;
using namespace installer_checks;

namespace {

const std::string kAllUsers = "C:\\Users\\All Users";
const std::string kAllUsers2 = "C:\\Documents and Settings\\All Users";

std::string OwnProfile()
{
    return "C:\\Users\\" + UserName();
}

std::string MenuLink(const std::string& profile, int product)
{
    return profile + "\\Menu Iniciar\\Programas\\Bilmex\\" + Row(product).displayName + ".lnk";
}

std::string DesktopLink(const std::string& profile, int product)
{
    return profile + "\\Desktop\\" + Row(product).displayName + ".lnk";
}

void AddProfile(const std::string& profile, bool startMenu = true, bool desktop = true)
{
    MakeFolders(profile);
    if (startMenu) MakeFolders(profile + "\\Menu Iniciar\\Programas");
    if (desktop) MakeFolders(profile + "\\Desktop");
}

// Every case starts from the prefix as made: no product, no profile folders
// but Wine's own.
void Reset()
{
    for (const std::string& tree :
         {std::string("C:\\Tarv"), kAllUsers, std::string("C:\\Documents and Settings"),
          std::string("C:\\windows\\All Users"), std::string("C:\\windows\\Profiles"),
          OwnProfile() + "\\Menu Iniciar"})
        RemoveTree(tree);
    for (int product = 1; product <= 6; ++product)
        DeleteFileA(DesktopLink(OwnProfile(), product).c_str());
}

// ---- The installed program --------------------------------------------------

struct WindowSearch {
    DWORD processId;
    std::string title;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    if (owner != search->processId || !IsWindowVisible(window) || search->title != title)
        return TRUE;
    search->window = window;
    return FALSE;
}

// The installed program, started in its folder: it shows a window with the
// product's name and ends with code 0 when asked to close.
class RunningProgram {
  public:
    explicit RunningProgram(const setup::ProductEntry& row) : title_(row.displayName)
    {
        std::string commandLine = std::string("\"") + row.targetPath + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        started_ = CHECK(CreateProcessA(row.targetPath, commandLine.data(), nullptr, nullptr, FALSE,
                                        0, nullptr, row.folder, &startup, &process_));
    }
    ~RunningProgram()
    {
        if (!started_) return;
        if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Finds the program's window and closes it; the program must then end.
    void Close()
    {
        if (!started_) return;
        WindowSearch search{process_.dwProcessId, title_, nullptr};
        for (int tries = 0; tries < 200 && search.window == nullptr; ++tries) {
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
            if (search.window == nullptr) Sleep(50);
        }
        if (CHECK(search.window != nullptr)) PostMessageA(search.window, WM_CLOSE, 0, 0);
        CHECK(WaitForSingleObject(process_.hProcess, 10000) == WAIT_OBJECT_0);
        DWORD code = 259;
        GetExitCodeProcess(process_.hProcess, &code);
        CHECK_EQ(code, 0u);
    }

  private:
    std::string title_;
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

// ---- Install, update, uninstall -----------------------------------------------

void Install(int product, const std::string& reportText, const std::vector<std::string>& links)
{
    const setup::ProductEntry& row = Row(product);
    std::printf("product %d: %s\n", product, row.displayName);
    const Report r = RunPackage(Installer(row));
    CHECK(r.seen);
    CHECK_EQ(r.caption, std::string("Instalador"));
    CHECK_EQ(r.text, reportText);
    CHECK_EQ(r.exitCode, 0u);
    CheckInstalledFiles(HERE, product);
    CheckEntry(HERE, product);
    for (const std::string& link : links)
        if (CHECK(Exists(link))) QueueLinkCheck(link, row.targetPath, row.folder);
    RunningProgram(row).Close();
}

// The updater replaces the program (here an older one) and the setup shows the
// updater's box: a .DA2 data file stays unconverted, the shortcuts unchanged.
void Update(int product, const std::vector<std::string>& links)
{
    const setup::ProductEntry& row = Row(product);
    WriteBytes(InFolder(row, "A.DA2"), "old data");
    WriteBytes(row.targetPath, "MZ an older program");
    std::vector<std::string> linkBytes;
    for (const std::string& link : links) linkBytes.push_back(ReadBytes(link));
    const Tree before = Snapshot();
    const Report r = RunPackage(Updater(row));
    CHECK(r.seen);
    CHECK_EQ(r.caption, std::string("Atualizador"));
    CHECK_EQ(r.text, FirstLine(row.displayName));
    CHECK_EQ(r.exitCode, 0u);
    CheckInstalledFiles(HERE, product);
    CheckEntry(HERE, product);
    CHECK_EQ(ReadBytes(InFolder(row, "A.DA2")), std::string("old data"));
    for (std::size_t i = 0; i < links.size(); ++i) CHECK(ReadBytes(links[i]) == linkBytes[i]);
    // The packages keep no file times, so the setup program written again
    // (the same bytes) takes the time of the update.
    CHECK_CHANGES(before, Snapshot(),
                  {"~" + std::string(row.targetPath), "~" + InFolder(row, SetupFile(product)),
                   "~" + InFolder(row, kUninstaller)});
}

// The uninstaller leaves only what is listed, relative to the drive before
// the install.
void Uninstall(int product, const Tree& before, const std::vector<std::string>& left)
{
    const setup::ProductEntry& row = Row(product);
    const Report r = RunQuietUninstall(row);
    CHECK(!r.seen);
    CHECK_EQ(r.exitCode, 0u);
    CHECK_LEFT(before, left);
    CheckNoEntry(HERE, row);
}

// ---- The products' cases --------------------------------------------------------

// An all-users profile with both folders; the data files stay. Before the
// install the updater has nothing to update and changes nothing.
void AllUsersProfile()
{
    Reset();
    AddProfile(kAllUsers);
    const Tree before = Snapshot();
    const Report early = RunPackage(Updater(Row(1)));
    CHECK(!early.seen);
    CHECK_EQ(early.exitCode, 2u);
    CHECK_CHANGES(before, Snapshot(), {});
    CheckNoEntry(HERE, Row(1));
    const std::vector<std::string> links = {MenuLink(kAllUsers, 1), DesktopLink(kAllUsers, 1)};
    Install(1, FirstLine("Trelvano"), links);
    Update(1, links);
    WriteBytes("C:\\Tarv\\Zot\\CLIENTES.DAT", "clientes");
    Uninstall(
        1, before,
        {"+C:\\Tarv", "+C:\\Tarv\\Zot", "+C:\\Tarv\\Zot\\A.DA2", "+C:\\Tarv\\Zot\\CLIENTES.DAT"});
}

// No all-users folder: the shortcuts go to the user's own profile, and the
// uninstaller finds them there. Without data files nothing stays.
void OwnProfileOnly()
{
    Reset();
    AddProfile(OwnProfile());
    const Tree before = Snapshot();
    const std::vector<std::string> links = {MenuLink(OwnProfile(), 2),
                                            DesktopLink(OwnProfile(), 2)};
    Install(2, FirstLine("Wek", UserName()), links);
    Update(2, links);
    DeleteFileA("C:\\Tarv\\Wek\\A.DA2");
    Uninstall(2, before, {});
}

// The user points the desktop shortcut at another program and makes one of
// the same name in their own profile, which the setup never used: neither is
// the install's, and both stay.
void ShortcutsNotMadeByTheInstallStay()
{
    Reset();
    AddProfile(kAllUsers);
    const Tree before = Snapshot();
    const std::vector<std::string> links = {MenuLink(kAllUsers, 3), DesktopLink(kAllUsers, 3)};
    Install(3, FirstLine("Lumaret4"), links);
    Update(3, links);
    CHECK(setup::SaveShellLink(DesktopLink(kAllUsers, 3).c_str(), "C:\\windows\\notepad.exe",
                               "C:\\windows"));
    CHECK(setup::SaveShellLink(DesktopLink(OwnProfile(), 3).c_str(), Row(3).targetPath,
                               Row(3).folder));
    Uninstall(3, before,
              {"+C:\\Tarv", "+C:\\Tarv\\Lumaret", "+C:\\Tarv\\Lumaret\\A.DA2",
               "+" + DesktopLink(kAllUsers, 3), "+" + DesktopLink(OwnProfile(), 3)});
}

// Two all-users profiles, the group holding another product's shortcut: the
// group stays with it, and a file of the shortcut's name that is no shortcut
// stays too.
void SharedGroupAndOtherFileStay()
{
    Reset();
    AddProfile(kAllUsers);
    AddProfile(kAllUsers2, /*startMenu=*/false);
    MakeFolders(kAllUsers + "\\Menu Iniciar\\Programas\\Bilmex");
    WriteBytes(kAllUsers + "\\Menu Iniciar\\Programas\\Bilmex\\Outro.lnk", "another product");
    const Tree before = Snapshot();
    const std::vector<std::string> links = {MenuLink(kAllUsers, 4), DesktopLink(kAllUsers, 4),
                                            DesktopLink(kAllUsers2, 4)};
    Install(4, FirstLine("Fenno"), links);
    Update(4, links);
    WriteBytes(DesktopLink(kAllUsers2, 4), "not a shortcut");
    Uninstall(4, before,
              {"+C:\\Tarv", "+C:\\Tarv\\Fenno", "+C:\\Tarv\\Fenno\\A.DA2",
               "+" + DesktopLink(kAllUsers2, 4)});
}

// Old data files in the product folder: the setup runs there and turns them
// into .DAT files, which stay. Only a desktop folder: one shortcut.
void OldDataFilesConverted()
{
    Reset();
    AddProfile(kAllUsers, /*startMenu=*/false);
    MakeFolders("C:\\Tarv\\Nud");
    WriteBytes("C:\\Tarv\\Nud\\CAD.DA2", "cadastro");
    const Tree before = Snapshot();
    const std::vector<std::string> links = {DesktopLink(kAllUsers, 5)};
    Install(5, FirstLine("Melvoranti") + kDesktopSentence, links);
    CHECK_EQ(ReadBytes("C:\\Tarv\\Nud\\CAD.DAT"), std::string("cadastro"));
    CHECK(!Exists("C:\\Tarv\\Nud\\CAD.DA2"));
    Update(5, links);
    Uninstall(5, before,
              {"-C:\\Tarv\\Nud\\CAD.DA2", "+C:\\Tarv\\Nud\\CAD.DAT", "+C:\\Tarv\\Nud\\A.DA2"});
}

// The product with the newer shortcut template. While its program is open
// the updater replaces nothing and the uninstaller stops before it removes
// anything; once it is closed, nothing is left.
void OpenProgramStopsTheUninstall()
{
    Reset();
    AddProfile(kAllUsers);
    const Tree before = Snapshot();
    const std::vector<std::string> links = {MenuLink(kAllUsers, 6), DesktopLink(kAllUsers, 6)};
    Install(6, FirstLine("Yorl"), links);
    Update(6, links);
    DeleteFileA("C:\\Tarv\\Yorl\\A.DA2");
    RunningProgram program(Row(6));
    // The updater finds the program's file in use before it writes any
    // file: it replaces none (an older setup program stays), runs no setup
    // and ends with code 2.
    const std::string setupFile = InFolder(Row(6), SetupFile(6));
    WriteBytes(setupFile, "MZ an older setup program");
    const Tree beforeUpdate = Snapshot();
    const Report update = RunPackage(Updater(Row(6)));
    CHECK(!update.seen);
    CHECK_EQ(update.exitCode, 2u);
    CHECK_CHANGES(beforeUpdate, Snapshot(), {});
    CHECK(ReadBytes(setupFile) == "MZ an older setup program");
    CHECK(CopyFileA(SetupProgram(6).c_str(), setupFile.c_str(), FALSE));
    const Tree installed = Snapshot();
    // (Its exit code is its copy's; the uninstaller started ends with 0.)
    RunQuietUninstall(Row(6));
    CHECK_LEFT(installed, {});
    CheckEntry(HERE, 6);
    program.Close();
    Uninstall(6, before, {});
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("installer");
    AllUsersProfile();
    if (smoke) return Finish("installer (smoke)");
    OwnProfileOnly();
    ShortcutsNotMadeByTheInstallStay();
    SharedGroupAndOtherFileStay();
    OldDataFilesConverted();
    OpenProgramStopsTheUninstall();
    return Finish("installer");
}
