// The setup program where others can write: names planted in the product
// folder, links at the data files and at the shortcuts, an old shortcut in
// place, commands sent by another program, and command lines quoted in every
// way. Each case proves with the drive C: snapshot that nothing but the
// intended files changed. With --smoke (the 32-bit build) the planted names
// run. BILMEX_SMOKE_TEST
#include <vector>

#include "tests/wine/setup_scenario.h"

using namespace driver;

namespace {

// Wine gives a Windows program the Unix name of a path, and runs Unix
// programs: the way to make a Linux symbolic link, which Wine shows as a
// reparse point when it names a folder and as an ordinary file otherwise.
std::string UnixPath(const std::string& path)
{
    using ToUnix = char*(CDECL*)(LPCWSTR);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!CHECK(toUnix != nullptr)) return "";
    const std::wstring wide(path.begin(), path.end());  // ASCII paths only
    char* unixName = toUnix(wide.c_str());
    if (!CHECK(unixName != nullptr)) return "";
    std::string result = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

bool RunUnixProgram(const std::string& program, std::string commandLine)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(("Z:" + program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

// Links made so far, by Windows and Unix name; removed before the next case,
// since Wine's own calls would follow them.
std::vector<std::pair<std::string, std::string>> unixLinks;

bool AppearsWithin(const std::string& path, bool present)
{
    // Wine does not wait for a Unix program's end: the change shows when made.
    for (int turn = 0; turn < 100; ++turn) {
        if ((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) == present) return true;
        Sleep(50);
    }
    return false;
}

bool MakeUnixSymlink(const std::string& target, const std::string& link)
{
    RunUnixProgram("/bin/ln", "/bin/ln -s \"" + UnixPath(target) + "\" \"" + UnixPath(link) + "\"");
    unixLinks.emplace_back(link, UnixPath(link));
    return AppearsWithin(link, true);
}

void RemoveUnixLinks()
{
    for (const auto& [windowsName, unixName] : unixLinks) {
        RunUnixProgram("/bin/rm", "/bin/rm -f \"" + unixName + "\"");
        CHECK(AppearsWithin(windowsName, false));
    }
    unixLinks.clear();
}

// The code page's best fit turns the full-width reverse solidus, solidus and
// colon (U+FF3C, U+FF0F, U+FF1A) into "\", "/" and ":", and an L with stroke
// into an L: each planted name would be reported as a path to another file.
const wchar_t* const kPlantedNames[] = {
    L"C:\\Tarv\\Zot\\x\xFF3C..\xFF3C..\xFF3C..\xFF3COutro\xFF3C"
    L"B.DA2",
    L"C:\\Tarv\\Zot\\y\xFF0F..\xFF0F..\xFF0F..\xFF0FOutro\xFF0F"
    L"B.DA2",
    L"C:\\Tarv\\Zot\\C\xFF1A\xFF3COutro\xFF3C"
    L"C.DA2",
    L"C:\\Tarv\\Zot\\\x0141ukasz.DA2",
};

void PlantedNamesActNowhere()
{
    Reset();
    WriteBytes(kElsewhere + "\\B.DA2", "victim B");
    WriteBytes(kElsewhere + "\\C.DA2", "victim C");
    WriteBytes(kProduct + "\\Lukasz.DA2", "victim L");
    WriteBytes(kProduct + "\\A.DA2", "old A");
    for (const wchar_t* name : kPlantedNames) CHECK(WriteBytes(std::wstring(name), "planted"));
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "1", kProduct);
    CHECK_EQ(r.exitCode, 0u);
    CHECK_EQ(r.text, FirstLine("Trelvano", UserName()) + kDesktopSentence);
    // Only the plain data files migrate: the planted names and the files
    // they would have named elsewhere are left as they were.
    CHECK_CHANGES(
        before, Snapshot(),
        {"+" + kProduct + "\\A.DAT", "-" + kProduct + "\\A.DA2", "+" + kProduct + "\\Lukasz.DAT",
         "-" + kProduct + "\\Lukasz.DA2", "+" + DesktopLink(User6())});
    CHECK_EQ(ReadBytes(kElsewhere + "\\B.DA2"), std::string("victim B"));
    CHECK_EQ(ReadBytes(kElsewhere + "\\C.DA2"), std::string("victim C"));
    CHECK(!Exists(kElsewhere + "\\B.DAT"));
    CHECK(!Exists(kElsewhere + "\\C.DAT"));
    CHECK_EQ(ReadBytes(kProduct + "\\Lukasz.DAT"), std::string("victim L"));
    for (const wchar_t* name : kPlantedNames)
        CHECK(GetFileAttributesW(name) != INVALID_FILE_ATTRIBUTES);
}

// A data file that is a link to a folder is no ordinary file: it is left
// alone, and nothing in the folder it names changes. (Wine shows a link to a
// file as an ordinary file, and its deletion removes the file it names; on
// Windows such a link is a reparse point and is left alone too.)
void DataFileLinkToAFolderIsLeftAlone()
{
    Reset();
    MakeFolders(kElsewhere + "\\Folder");
    WriteBytes(kElsewhere + "\\Folder\\inside.txt", "inside");
    CHECK(MakeUnixSymlink(kElsewhere + "\\Folder", kProduct + "\\K.DA2"));
    CHECK((GetFileAttributesA((kProduct + "\\K.DA2").c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) != 0);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "1", kProduct);
    CHECK_EQ(r.exitCode, 0u);
    CHECK_CHANGES(before, Snapshot(), {"+" + DesktopLink(User6())});
    CHECK(!Exists(kProduct + "\\K.DAT"));
    CHECK_EQ(ReadBytes(kElsewhere + "\\Folder\\inside.txt"), std::string("inside"));
    RemoveUnixLinks();
}

// A shortcut is never written through a link path that is a link: the
// placement is not made and the report says what it always says.
void LinkPathsThatAreLinksAreRefused()
{
    struct Case {
        const char* what;
        bool (*plant)(const std::string& link);
    };
    const Case cases[] = {
        {"a second name of another file",
         [](const std::string& link) {
             return CreateHardLinkA(link.c_str(), (kElsewhere + "\\victim.lnk").c_str(), nullptr) !=
                    0;
         }},
        {"a link to a folder",
         [](const std::string& link) { return MakeUnixSymlink(kElsewhere + "\\Folder", link); }},
    };
    for (const Case& c : cases) {
        std::printf("link path: %s\n", c.what);
        Reset();
        MakeFolders(kElsewhere + "\\Folder");
        WriteBytes(kElsewhere + "\\victim.lnk", "victim");
        AddProfile(kAllUsers1);
        CHECK(c.plant(DesktopLink(kAllUsers1)));
        const Tree before = Snapshot();
        const Report r = RunSetup(1, "0", kElsewhere);
        CHECK_EQ(r.exitCode, 0u);
        CHECK_EQ(r.text, FirstLine("Trelvano") + kMenuSentence);
        CHECK_CHANGES(
            before, Snapshot(),
            {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex", "+" + MenuLink(kAllUsers1)});
        CHECK_EQ(ReadBytes(kElsewhere + "\\victim.lnk"), std::string("victim"));
        CheckLink(MenuLink(kAllUsers1));
        RemoveUnixLinks();
    }
}

// A link to a file looks like an ordinary file under Wine: the shortcut
// replaces the link itself, and the file it named keeps its bytes.
void LinkToAFileIsReplacedNotWrittenThrough()
{
    Reset();
    WriteBytes(kElsewhere + "\\victim.txt", "victim");
    AddProfile(kAllUsers1);
    CHECK(MakeUnixSymlink(kElsewhere + "\\victim.txt", DesktopLink(kAllUsers1)));
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_EQ(ReadBytes(kElsewhere + "\\victim.txt"), std::string("victim"));
    CHECK_CHANGES(before, Snapshot(),
                  {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex",
                   "+" + MenuLink(kAllUsers1), "~" + DesktopLink(kAllUsers1)});
    CheckLink(DesktopLink(kAllUsers1));
    RemoveUnixLinks();
}

// An old shortcut is replaced whole, and no temporary file is left beside it.
void OldShortcutIsReplaced()
{
    Reset();
    AddProfile(kAllUsers1);
    WriteBytes(DesktopLink(kAllUsers1), "old shortcut");
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "0", kElsewhere);
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_CHANGES(before, Snapshot(),
                  {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex",
                   "+" + MenuLink(kAllUsers1), "~" + DesktopLink(kAllUsers1)});
    CheckLink(DesktopLink(kAllUsers1));
}

// Another program sends and posts the start command while the box is up,
// with addresses of nothing: the program neither reads them nor runs again.
void ForeignStartCommands(HWND, DWORD)
{
    HWND install = FindWindowA("MyWin", "Install");
    if (!CHECK(install != nullptr)) return;
    DWORD_PTR answer = 1;
    CHECK(SendMessageTimeoutA(install, WM_COMMAND, 100, 0x12345678, SMTO_BLOCK, 5000, &answer));
    CHECK_EQ(answer, 0u);
    CHECK(SendMessageTimeoutA(install, WM_COMMAND, 100, 0, SMTO_BLOCK, 5000, &answer));
    CHECK(PostMessageA(install, WM_COMMAND, 100, 0x1));
    CHECK(PostMessageA(install, WM_COMMAND, 100, static_cast<LPARAM>(-1)));
    Sleep(300);  // the box's own loop takes the posted ones
    CHECK(IsWindow(install));
}

void ForeignStartCommandsAreIgnored()
{
    Reset();
    AddProfile(kAllUsers1);
    const Tree before = Snapshot();
    const Report r = RunSetup(1, "0", kElsewhere, ForeignStartCommands);
    CHECK(r.seen);
    CHECK_EQ(r.exitCode, 0u);  // ended after one box, without a fault
    CHECK_EQ(r.text, FirstLine("Trelvano"));
    CHECK_CHANGES(before, Snapshot(),
                  {"+" + kAllUsers1 + "\\Menu Iniciar\\Programas\\Bilmex",
                   "+" + MenuLink(kAllUsers1), "+" + DesktopLink(kAllUsers1)});
}

// The command text follows the runtime's rule for the program's name.
void CommandLinesAsTheRuntimeReadsThem()
{
    Reset(/*installProgram=*/false);
    const std::string program = SetupProgram(1);
    const std::string folder = program.substr(0, program.rfind('\\'));
    const struct {
        std::string commandLine;
        const char* caption;
    } cases[] = {
        {"\"" + program + "\"2", "Instalador"},  // the 2 belongs to the name
        {"\"" + program + "\" 2", "Atualizador"},
        {folder + "\\\"Setup1.exe\" 2", "Atualizador"},
        {"\"" + folder + "\"\\Setup1.exe\t2", "Atualizador"},
    };
    const Tree before = Snapshot();
    for (const auto& c : cases) {
        std::printf("command line: %s\n", c.commandLine.c_str());
        RunOptions options;
        options.commandLine = c.commandLine;
        const Report r = RunAndAnswer(program, "", kElsewhere, options);
        CHECK_EQ(r.exitCode, 0u);
        CHECK_EQ(r.caption, std::string(c.caption));
    }
    CHECK_CHANGES(before, Snapshot(), {});
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("setup safety");
    PlantedNamesActNowhere();
    if (smoke) return Finish("setup safety (smoke)");
    DataFileLinkToAFolderIsLeftAlone();
    LinkPathsThatAreLinksAreRefused();
    LinkToAFileIsReplacedNotWrittenThrough();
    OldShortcutIsReplaced();
    ForeignStartCommandsAreIgnored();
    CommandLinesAsTheRuntimeReadsThem();
    return Finish("setup safety");
}
