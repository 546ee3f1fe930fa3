// The setup tool's Windows edge: the system services of the procedure and
// the two shortcut writers.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "setup/setup.h"

namespace setup {

// Method 1: the shell link object saves a shortcut to the target with the
// working folder. 1 when the file was saved, else 0.
int CreateShellLink(const char* linkPath, const char* targetPath, const char* workingFolder);

// Writes the template's bytes to a file. 1 when the whole file was written and
// put in place, else 0.
int WriteTemplateFile(const char* filePath, const LinkTemplate& linkTemplate);

// Method 2: the template of the target path written to the link path.
int WriteLinkFromTemplate(const char* linkPath, const char* targetPath);

// Both writers write the whole shortcut to a temporary file in the link's
// folder and only then move it over the link path, so a failed write never
// costs the shortcut that stood there. A test switches on one failure for the
// writes that follow, as a full disk or a refused move would cause it.
enum class WriteFault { kNone, kWrite, kReplace };
void SetWriteFaultForTesting(WriteFault fault);

// A path in the system code page as the wide-character calls take it; none
// when it does not convert.
std::optional<std::wstring> WidePath(const char* path);

// What stands at a link path, under the wide name the writers open.
LinkPathFacts InspectLinkPath(const std::wstring& linkPath);

class Win32System final : public SystemServices {
  public:
    std::string CurrentFolder() override;
    std::vector<FoundEntry> FindEntries(const std::string& pattern) override;
    PathKind Inspect(const std::string& path) override;
    LinkPathFacts InspectLinkPath(const std::string& linkPath) override;
    bool CopyNoOverwrite(const std::string& from, const std::string& to) override;
    bool Delete(const std::string& path) override;
    std::string WindowsFolder() override;
    std::optional<std::string> UserName() override;
    void CreateFolder(const std::string& path) override;
    int CreateShellLink(const std::string& linkPath, const std::string& targetPath,
                        const std::string& workingFolder) override;
    int WriteLinkFromTemplate(const std::string& linkPath, const std::string& targetPath) override;
    int ShowReport(WindowHandle owner, const std::string& text,
                   const std::string& caption) override;
    std::optional<std::uint32_t> WindowStationFlags() override;
    void WriteReport(const std::string& bytes) override;
};

}  // namespace setup
