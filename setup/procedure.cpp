// The setup procedure: data file migration, the program test, the profile
// walk with its shortcuts, and the report.
//
// The procedure works in texts of fixed sizes: the product folder holds 100
// characters, the work text 399, the Windows directory 199. A text that does
// not fit its place is never cut into another path: the step that needs it is
// not done, and the report tells what was made as it always does.
#include <array>

#include "setup/setup.h"

namespace setup {
namespace {

constexpr std::size_t kFolderRoom = 100;
constexpr std::size_t kWorkRoom = 399;
constexpr std::size_t kWindowsRoom = 199;

constexpr const char* kGroupFolder = "\\Menu Iniciar\\Programas\\Bilmex";
constexpr const char* kDesktopFolder = "\\Desktop";

bool FitsWorkText(const std::string& text)
{
    return text.size() <= kWorkRoom;
}

// Windows-1252: "Instalação do %s concluída".
constexpr std::string_view kDone = "Instala\xE7\xE3o do ";
constexpr std::string_view kFinished =
    " conclu\xED"
    "da";

std::string FirstLine(std::string_view displayName, std::string_view userName)
{
    std::string line = std::string(kDone) + std::string(displayName) + std::string(kFinished);
    if (!userName.empty()) line += " para " + std::string(userName);
    return line + ".";
}

std::string ShortcutSentence(LinkMethod menuMethod, LinkMethod desktopMethod)
{
    if (menuMethod != kNotMade && desktopMethod != kNotMade) return "";
    if (menuMethod != kNotMade)
        return "\nFoi criado um atalho no menu Iniciar - Programas - Bilmex.";
    if (desktopMethod != kNotMade) return "\nFoi criado um atalho na \xE1rea de trabalho.";
    return "\nN\xE3o foi poss\xEDvel criar os atalhos.";
}

struct WalkState {
    std::string userName;
    LinkMethod menuMethod = kNotMade;
    LinkMethod desktopMethod = kNotMade;
};

// The link path of one shortcut in a folder, if the folder exists and the
// whole path fits the work text.
std::optional<std::string> LinkPathIn(SystemServices& system, const std::string& folder,
                                      std::string_view displayName)
{
    if (!FitsWorkText(folder) || system.Inspect(folder) == PathKind::kNone) return std::nullopt;
    std::string link = folder + "\\" + std::string(displayName) + ".lnk";
    if (!FitsWorkText(link)) return std::nullopt;
    return link;
}

void PlaceShortcutsIn(SystemServices& system, const std::string& profile,
                      std::string_view displayName, const std::string& targetPath,
                      const std::string& productFolder, WalkState& state)
{
    const std::string group = profile + kGroupFolder;
    if (FitsWorkText(group)) system.CreateFolder(group);  // fails without Menu Iniciar\Programas
    if (auto link = LinkPathIn(system, group, displayName)) {
        const LinkMethod method = PlaceProductShortcut(system, *link, targetPath, productFolder);
        if (method != kNotMade) state.menuMethod = method;
    }
    if (auto link = LinkPathIn(system, profile + kDesktopFolder, displayName)) {
        const LinkMethod method = PlaceProductShortcut(system, *link, targetPath, productFolder);
        if (method != kNotMade) state.desktopMethod = method;
    }
}

// Candidate folder number 1 to 6, or none when its condition fails or the
// part of the Windows directory it is built on is not available.
std::optional<std::string> Candidate(int number, const std::string& windowsFolder,
                                     const std::string& userName)
{
    const bool wholeWindowsFits = !windowsFolder.empty() && windowsFolder.size() <= kWindowsRoom;
    const bool driveKnown = windowsFolder.size() >= 2;
    const std::string drive = windowsFolder.substr(0, 2);
    if (number >= 4 && userName.empty()) return std::nullopt;
    switch (number) {
        case 1:
            return wholeWindowsFits ? std::optional(windowsFolder + "\\All Users") : std::nullopt;
        case 2:
            return driveKnown ? std::optional(drive + "\\Documents and Settings\\All Users")
                              : std::nullopt;
        case 3:
            return driveKnown ? std::optional(drive + "\\Users\\All Users") : std::nullopt;
        case 4:
            return wholeWindowsFits ? std::optional(windowsFolder + "\\Profiles\\" + userName)
                                    : std::nullopt;
        case 5:
            return driveKnown ? std::optional(drive + "\\Documents and Settings\\" + userName)
                              : std::nullopt;
        case 6:
            return driveKnown ? std::optional(drive + "\\Users\\" + userName) : std::nullopt;
        default:
            return std::nullopt;
    }
}

void WalkProfiles(SystemServices& system, std::string_view displayName,
                  const std::string& targetPath, const std::string& productFolder, WalkState& state)
{
    const std::string windowsFolder = system.WindowsFolder();
    state.userName = system.UserName().value_or("");
    for (int number = 1; number <= 6; ++number) {
        const auto profile = Candidate(number, windowsFolder, state.userName);
        if (profile && FitsWorkText(*profile) && system.Inspect(*profile) != PathKind::kNone)
            PlaceShortcutsIn(system, *profile, displayName, targetPath, productFolder, state);
        // A shortcut in an all-users folder serves every user: the per-user
        // candidates are only tried when none could be made there.
        if (number == 3 && (state.menuMethod != kNotMade || state.desktopMethod != kNotMade)) {
            state.userName.clear();
            return;
        }
    }
}

// The program test: the search finds an ordinary file of that exact path.
bool HasOrdinaryFileAt(SystemServices& system, const std::string& path)
{
    for (const FoundEntry& entry : system.FindEntries(path))
        if (IsOrdinaryFile(entry)) return true;
    return false;
}

bool IsPlainName(std::string_view name)
{
    return !name.empty() && name.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace

bool IsOrdinaryFile(const FoundEntry& entry)
{
    constexpr std::uint32_t kSkipped = kAttributeDirectory | kAttributeHidden | kAttributeSystem;
    return (entry.attributes & kSkipped) == 0;
}

bool IsMigratableDataFile(const FoundEntry& entry)
{
    return IsOrdinaryFile(entry) && (entry.attributes & kAttributeReparsePoint) == 0 &&
           entry.exactName && IsPlainName(entry.name);
}

std::optional<std::string> DatNameFor(std::string_view foundName)
{
    if (!EndsWithPath(foundName, ".DA2")) return std::nullopt;
    std::string datName(foundName.substr(0, foundName.size() - 3));
    return datName + "DAT";
}

int WriteLinkFromTemplate(SystemServices& system, const std::string& linkPath,
                          const std::string& targetPath)
{
    const std::optional<LinkTemplate> found = FindTemplateFor(targetPath);
    return found ? system.WriteTemplateFile(linkPath, *found) : 0;
}

LinkMethod PlaceProductShortcut(SystemServices& system, const std::string& linkPath,
                                const std::string& targetPath, const std::string& productFolder)
{
    // The link path is looked at again just before each writer runs: what
    // stands there may change while the shell link object works.
    for (const LinkMethod method : {kShellLink, kTemplate}) {
        if (!MayWriteShortcutAt(system.InspectLinkPath(linkPath))) return kNotMade;
        const int made = method == kShellLink
                             ? system.CreateShellLink(linkPath, targetPath, productFolder)
                             : WriteLinkFromTemplate(system, linkPath, targetPath);
        if (made) return method;
    }
    return kNotMade;
}

void MigrateDataFiles(SystemServices& system, std::string_view productFolder)
{
    const std::string currentFolder = system.CurrentFolder();
    if (!FitsWorkText(currentFolder) || !SamePath(currentFolder, productFolder)) return;
    for (const FoundEntry& found : system.FindEntries("*.DA2")) {
        if (!IsMigratableDataFile(found)) continue;
        const auto datName = DatNameFor(found.name);
        if (!datName) continue;
        // The copy itself refuses an existing file or folder of the new name,
        // so the name is only looked up when the copy did not succeed.
        if (system.CopyNoOverwrite(found.name, *datName)) {
            system.Delete(found.name);
            continue;
        }
        // The old file goes only once its data is safe in a file of the new
        // name: after a failed copy, or beside a folder of that name, it stays.
        if (system.Inspect(*datName) == PathKind::kFile) system.Delete(found.name);
    }
}

int RunProductSetup(SystemServices& system, WindowHandle owner, const char* displayName,
                    const char* programFile, const char* folder, SetupMode startMode)
{
    if (startMode >= 2) {
        return system.ShowReport(owner, FirstLine(displayName, ""), "Atualizador");
    }
    WalkState state;
    if (startMode == 0 || startMode == 1) {
        const std::string productFolder = startMode == 0 ? folder : system.CurrentFolder();
        MigrateDataFiles(system, productFolder);
        const std::string targetPath = productFolder + "\\" + programFile;
        if (productFolder.size() <= kFolderRoom && HasOrdinaryFileAt(system, targetPath))
            WalkProfiles(system, displayName, targetPath, productFolder, state);
    }
    std::string report = FirstLine(displayName, state.userName);
    report += ShortcutSentence(state.menuMethod, state.desktopMethod);
    if (state.menuMethod == kTemplate || state.desktopMethod == kTemplate)
        report += "\nM\xE9todo 2";
    return system.ShowReport(owner, report, "Instalador");
}

}  // namespace setup
