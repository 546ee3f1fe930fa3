// The setup tool's portable core: the product catalogue, the start mode, the
// setup procedure and the stored shortcut templates. Nothing here includes
// windows.h; the Windows edge implements SystemServices.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace setup {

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

// Whole paths compared ignoring the case of the ASCII letters A to Z only.
bool SamePath(std::string_view a, std::string_view b);

// The command text of a Windows program: its command line after the
// program's own name (quoted or not) and the blanks that follow it. Codes
// above 127 are characters, not blanks.
const char* CommandTextOf(const char* commandLine);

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

// Writes the template's bytes to a file, replacing it. 1 when the file was
// written and closed without error; 0 otherwise, leaving no partial file.
int WriteTemplateFile(const char* filePath, const LinkTemplate& linkTemplate);

// Method 2: the template of the target path written to the link path.
int WriteLinkFromTemplate(const char* linkPath, const char* targetPath);

// ---- The setup procedure --------------------------------------------------

using WindowHandle = void*;

enum class PathKind { kNone, kFile, kFolder };

// The system services the procedure uses. The Windows edge implements them
// with the Win32 calls named in the comments; the tests with a fake.
class SystemServices {
  public:
    virtual ~SystemServices() = default;
    // GetCurrentDirectoryA: the full path of the current folder.
    virtual std::string CurrentFolder() = 0;
    // FindFirstFileA/FindNextFileA: the names of the ordinary files (no
    // folders, hidden or system files) matching a pattern relative to the
    // current folder or a full path, in search order; a failure of the search
    // ends the list.
    virtual std::vector<std::string> FindOrdinaryFiles(const std::string& pattern) = 0;
    // GetFileAttributesA: what, if anything, stands at that path.
    virtual PathKind Inspect(const std::string& path) = 0;
    // CopyFileA with fail-if-exists TRUE.
    virtual bool CopyNoOverwrite(const std::string& from, const std::string& to) = 0;
    // DeleteFileA.
    virtual bool Delete(const std::string& path) = 0;
    // GetWindowsDirectoryA: the Windows directory, whole.
    virtual std::string WindowsFolder() = 0;
    // GetUserNameA into 101 characters: the user name, or none on failure.
    virtual std::optional<std::string> UserName() = 0;
    // CreateDirectoryA: one folder whose parent exists.
    virtual void CreateFolder(const std::string& path) = 0;
    // Method 1 and method 2 of the shortcut writers.
    virtual int CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                                const std::string& workingFolder) = 0;
    virtual int WriteLinkFromTemplate(const std::string& linkPath,
                                      const std::string& targetPath) = 0;
    // MessageBoxA with MB_OK | MB_ICONINFORMATION: the button code.
    virtual int ShowReport(WindowHandle owner, const std::string& text,
                           const std::string& caption) = 0;
};

// The new name of a found *.DA2 file: its last three characters replaced by
// "DAT". None for a name that does not end in ".DA2" (a match through its
// short name only), which is left alone.
std::optional<std::string> DatNameFor(std::string_view foundName);

LinkMethod PlaceProductShortcut(SystemServices& system, const std::string& linkPath,
                                const std::string& targetPath, const std::string& productFolder);

void MigrateDataFiles(SystemServices& system, std::string_view productFolder);

int RunProductSetup(SystemServices& system, WindowHandle owner, const char* displayName,
                    const char* programFile, const char* folder, SetupMode startMode);

// The setup entry of one catalogue row (1 to 6).
int RunCatalogueSetup(SystemServices& system, WindowHandle owner, int product, SetupMode startMode);

}  // namespace setup
