// The setup tool's portable core: the product catalogue, the start mode, the
// setup procedure and the stored shortcut templates. Nothing here includes
// windows.h; the Windows edge implements SystemServices.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/detail/paths.h"

namespace setup {

enum class PathKind { kNone, kFile, kFolder };

// ---- Product catalogue ----------------------------------------------------

// A stored shortcut file: a count N followed by N integers, one per byte of
// the file in order, each from 0 to 255.
struct LinkTemplate {
    std::span<const std::uint32_t> stored;  // stored[0] is N, then N byte values

    std::uint32_t ByteCount() const { return stored.empty() ? 0 : stored[0]; }
    std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(stored[i + 1]); }
};

struct ProductEntry {
    const char* displayName;
    const char* programFile;
    const char* folder;
    const char* targetPath;
    LinkTemplate linkTemplate;
};

// The six products of the suite in their fixed order.
std::span<const ProductEntry> ProductCatalogue();

// The stored template of catalogue row 1 to 6; empty for any other row.
LinkTemplate StoredTemplate(int row);

// Paths compare ignoring the case of the ASCII letters only.
using bilmex::detail::EndsWithPath;
using bilmex::detail::SamePath;

// The command text of a Windows program, as the C runtime computes it for
// WinMain: the command line after the program's own name and the blanks that
// follow it. The name runs to the first blank outside quotes, each quote
// toggling the quoting, so `"C:\a b\s.exe"1` has an empty command text and
// `C:\"Program Files"\s.exe 1` has "1". Codes above 127 are characters, not
// blanks.
const char* CommandTextOf(const char* commandLine);

// The start command: the window procedure runs the setup only for the
// command the entry point itself sends, once. A WM_COMMAND 100 sent by another
// thread or process, carrying another text address, or coming after the first
// is refused, so no outside message can make the program read a foreign
// address or run the setup twice.
class StartCommandGate {
  public:
    explicit StartCommandGate(std::uintptr_t commandText) : commandText_(commandText) {}
    // True once: for the entry point's own command text, not sent by another
    // thread.
    bool Admit(std::uintptr_t textAddress, bool sentByAnotherThread);

  private:
    std::uintptr_t commandText_;
    bool taken_ = false;
};

// The start mode: the standard decimal conversion of the command text.
using SetupMode = std::int32_t;
SetupMode StartModeFromText(const char* commandText);

// How a shortcut was made.
enum LinkMethod : std::int32_t { kNotMade = 0, kShellLink = 1, kTemplate = 2 };

// ---- Shortcut writers -----------------------------------------------------

// The template of the first catalogue row whose targetPath equals the target
// path, ASCII letter case aside; none when no row does.
std::optional<LinkTemplate> FindTemplateFor(std::string_view targetPath);

// The template's bytes as they go to disk.
std::string TemplateBytes(const LinkTemplate& linkTemplate);

// A shortcut is first written whole to a temporary file in its own folder,
// then moved over the link path; the name of that file for one attempt
// (0, 1, ...): the link path with its extension replaced, so it is no longer
// than the link path and sits in the same folder.
std::string TemporaryPathFor(std::string_view linkPath, int attempt);

// What stands at a link path just before a shortcut is written there.
struct LinkPathFacts {
    PathKind kind = PathKind::kNone;
    bool reparsePoint = false;    // a symbolic link, junction or other reparse point
    std::uint32_t linkCount = 0;  // hard links of the file; 0 when unknown
};

// A shortcut may be written only where nothing stands yet or where an
// ordinary file with no other hard link stands: a reparse point or a file
// that is also known by another name would carry the write elsewhere.
bool MayWriteShortcutAt(const LinkPathFacts& facts);

// ---- The setup procedure --------------------------------------------------

using WindowHandle = void*;

// One entry found by a directory search.
struct FoundEntry {
    std::string name;              // in the system code page, relative to the searched folder
    std::uint32_t attributes = 0;  // the system's file attribute bits (kAttribute...)
    bool exactName = true;         // name is the exact code-page form of the real name
};

// File attribute bits as the system reports them.
constexpr std::uint32_t kAttributeHidden = 0x2;
constexpr std::uint32_t kAttributeSystem = 0x4;
constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeReparsePoint = 0x400;

// An ordinary file: not a folder, not hidden, not a system file.
bool IsOrdinaryFile(const FoundEntry& entry);

// A found data file the migration may copy and delete: an ordinary file that
// is not a reparse point, found under its exact name, and a plain name in the
// searched folder (no backslash, "/" or ":"). A name the code page could only
// approximate may name another file, in another folder or on another drive.
bool IsMigratableDataFile(const FoundEntry& entry);

// What the profile walk asks of the system. The setup's services provide it,
// and so does the uninstaller's shortcut removal, which walks the same folders.
class ProfileServices {
  public:
    virtual ~ProfileServices() = default;
    // GetFileAttributesA: what, if anything, stands at that path.
    virtual PathKind Inspect(const std::string& path) = 0;
    // GetWindowsDirectoryA: the Windows directory, whole.
    virtual std::string WindowsFolder() = 0;
    // GetUserNameA into 101 characters: the user name, or none on failure.
    virtual std::optional<std::string> UserName() = 0;
};

// The system services the procedure uses. The Windows edge implements them
// with the Win32 calls named in the comments; the tests with a fake.
class SystemServices : public ProfileServices {
  public:
    // GetCurrentDirectoryA: the full path of the current folder.
    virtual std::string CurrentFolder() = 0;
    // FindFirstFile/FindNextFile: every entry matching a pattern relative to
    // the current folder or a full path, in search order, with its attributes
    // and whether its name has an exact form in the system code page; a
    // failure of the search ends the list.
    virtual std::vector<FoundEntry> FindEntries(const std::string& pattern) = 0;
    // What stands at a link path, looked at under the name the shortcut
    // writers open.
    virtual LinkPathFacts InspectLinkPath(const std::string& linkPath) = 0;
    // CopyFileA with fail-if-exists TRUE.
    virtual bool CopyNoOverwrite(const std::string& from, const std::string& to) = 0;
    // DeleteFileA.
    virtual bool Delete(const std::string& path) = 0;
    // CreateDirectoryA: one folder whose parent exists.
    virtual void CreateFolder(const std::string& path) = 0;
    // Method 1: the shell link object saves a shortcut to the target with
    // the working folder at the link path; 1 when it was saved, else 0.
    virtual int CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                                const std::string& workingFolder) = 0;
    // Method 2's writing: the template's bytes, whole, at the file path; 1
    // when they were written and put in place, else 0.
    virtual int WriteTemplateFile(const std::string& filePath,
                                  const LinkTemplate& linkTemplate) = 0;
    // MessageBoxA with MB_OK | MB_ICONINFORMATION: the button code.
    virtual int ShowReport(WindowHandle owner, const std::string& text,
                           const std::string& caption) = 0;
    // GetUserObjectInformationA with UOI_FLAGS on the process's window
    // station: its flags, or none when they cannot be read.
    virtual std::optional<std::uint32_t> WindowStationFlags() = 0;
    // WriteFile to the standard output, when the process has one.
    virtual void WriteReport(const std::string& bytes) = 0;
};

// The window station flag of the one station whose desktops a user sees
// (WSF_VISIBLE).
constexpr std::uint32_t kStationVisible = 0x1;

// Whether a report box can be seen: only on a visible window station. A
// station whose flags cannot be read counts as visible, so that an ordinary
// start keeps its box.
bool CanShowReportBox(std::optional<std::uint32_t> stationFlags);

// The report of a run nobody can see, as it goes to the standard output: the
// box's caption on the first line, then the box's text, every line ending in
// CR LF.
std::string UnattendedReport(std::string_view caption, std::string_view text);

// ---- The profile walk -------------------------------------------------------

// The procedure's work text holds 399 characters: a path longer than that is
// never built, and the step that needs it is not done.
bool FitsWorkText(std::string_view path);

// Where the product's two shortcuts go under one candidate profile folder.
struct ProfilePlaces {
    std::string groupFolder;    // the profile's "\Menu Iniciar\Programas\Bilmex"
    std::string desktopFolder;  // the profile's "\Desktop"
};

// The profile walk: reads the Windows directory and the user name, then
// visits, in order, each of the six candidate profile folders whose
// condition holds, that fits the work text and exists. A visit returns true
// when it made (or found) one of the product's shortcuts there; the walk ends
// after candidate 3 when a visit to one of the first three did, since a
// shortcut for all users serves every user. Returns the user name the report
// names: empty when the walk ended there or the name could not be read.
using ProfileVisit = std::function<bool(const ProfilePlaces&)>;
std::string WalkProfiles(ProfileServices& system, const ProfileVisit& visit);

// The path of the product's shortcut file in a folder, when the folder exists
// and the whole path fits the work text.
std::optional<std::string> LinkPathIn(ProfileServices& system, const std::string& folder,
                                      std::string_view displayName);

// The new name of a found *.DA2 file: its last three characters replaced by
// "DAT". None for a name that does not end in ".DA2" (a match through its
// short name only), which is left alone.
std::optional<std::string> DatNameFor(std::string_view foundName);

// Method 2: the stored template of the product whose program is the target
// path, written at the link path; 0 when no product has that program.
int WriteLinkFromTemplate(SystemServices& system, const std::string& linkPath,
                          const std::string& targetPath);

LinkMethod PlaceProductShortcut(SystemServices& system, const std::string& linkPath,
                                const std::string& targetPath, const std::string& productFolder);

void MigrateDataFiles(SystemServices& system, std::string_view productFolder);

// Runs the setup for one product and reports in a box, or, on a window
// station nobody sees, to the standard output. Returns the box's button code;
// 0 when no box was shown.
int RunProductSetup(SystemServices& system, WindowHandle owner, const char* displayName,
                    const char* programFile, const char* folder, SetupMode startMode);

// The setup entry of one catalogue row (1 to 6).
int RunCatalogueSetup(SystemServices& system, WindowHandle owner, int product, SetupMode startMode);

}  // namespace setup
