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

// The report in its box or, where nobody could press its OK, to the
// standard output: a setup run by a service or by a package for every user
// of the machine ends on its own.
int Report(SystemServices& system, WindowHandle owner, const std::string& text, const char* caption)
{
    if (CanShowReportBox(system.WindowStationFlags()))
        return system.ShowReport(owner, text, caption);
    system.WriteReport(UnattendedReport(caption, text));
    return 0;
}

struct ShortcutMethods {
    LinkMethod menu = kNotMade;
    LinkMethod desktop = kNotMade;
};

// The setup's visit to one profile: the group folder made where it can be,
// then the Start-menu shortcut and the desktop shortcut. True when either was
// made.
bool PlaceShortcutsIn(SystemServices& system, const ProfilePlaces& places,
                      std::string_view displayName, const std::string& targetPath,
                      const std::string& productFolder, ShortcutMethods& methods)
{
    // The request fails where the profile has no Menu Iniciar\Programas.
    if (FitsWorkText(places.groupFolder)) system.CreateFolder(places.groupFolder);
    bool made = false;
    if (auto link = LinkPathIn(system, places.groupFolder, displayName)) {
        const LinkMethod method = PlaceProductShortcut(system, *link, targetPath, productFolder);
        if (method != kNotMade) methods.menu = method;
        made = made || method != kNotMade;
    }
    if (auto link = LinkPathIn(system, places.desktopFolder, displayName)) {
        const LinkMethod method = PlaceProductShortcut(system, *link, targetPath, productFolder);
        if (method != kNotMade) methods.desktop = method;
        made = made || method != kNotMade;
    }
    return made;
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

bool FitsWorkText(std::string_view path)
{
    return path.size() <= kWorkRoom;
}

std::optional<std::string> LinkPathIn(ProfileServices& system, const std::string& folder,
                                      std::string_view displayName)
{
    if (!FitsWorkText(folder) || system.Inspect(folder) == PathKind::kNone) return std::nullopt;
    std::string link = folder + "\\" + std::string(displayName) + ".lnk";
    if (!FitsWorkText(link)) return std::nullopt;
    return link;
}

std::string WalkProfiles(ProfileServices& system, const ProfileVisit& visit)
{
    const std::string windowsFolder = system.WindowsFolder();
    std::string userName = system.UserName().value_or("");
    bool allUsersServed = false;
    for (int number = 1; number <= 6; ++number) {
        const auto profile = Candidate(number, windowsFolder, userName);
        if (profile && FitsWorkText(*profile) && system.Inspect(*profile) != PathKind::kNone) {
            const bool found = visit({*profile + kGroupFolder, *profile + kDesktopFolder});
            allUsersServed = allUsersServed || (number <= 3 && found);
        }
        if (number == 3 && allUsersServed) return "";
    }
    return userName;
}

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

bool CanShowReportBox(std::optional<std::uint32_t> stationFlags)
{
    return !stationFlags || (*stationFlags & kStationVisible) != 0;
}

std::string UnattendedReport(std::string_view caption, std::string_view text)
{
    std::string report(caption);
    report += "\r\n";
    for (const char c : text) {
        if (c == '\n') report += '\r';
        report += c;
    }
    return report + "\r\n";
}

int RunProductSetup(SystemServices& system, WindowHandle owner, const char* displayName,
                    const char* programFile, const char* folder, SetupMode startMode)
{
    if (startMode >= 2) return Report(system, owner, FirstLine(displayName, ""), "Atualizador");
    std::string userName;
    ShortcutMethods methods;
    if (startMode == 0 || startMode == 1) {
        const std::string productFolder = startMode == 0 ? folder : system.CurrentFolder();
        MigrateDataFiles(system, productFolder);
        const std::string targetPath = productFolder + "\\" + programFile;
        if (productFolder.size() <= kFolderRoom && HasOrdinaryFileAt(system, targetPath)) {
            userName = WalkProfiles(system, [&](const ProfilePlaces& places) {
                return PlaceShortcutsIn(system, places, displayName, targetPath, productFolder,
                                        methods);
            });
        }
    }
    std::string report = FirstLine(displayName, userName);
    report += ShortcutSentence(methods.menu, methods.desktop);
    if (methods.menu == kTemplate || methods.desktop == kTemplate) report += "\nM\xE9todo 2";
    return Report(system, owner, report, "Instalador");
}

}  // namespace setup
