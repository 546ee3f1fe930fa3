// The setup tool's Windows edge: the system services of the procedure and
// what they are made of, the two shortcut writers' file work.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "setup/setup.h"

namespace setup {

// The shell link object saves a shortcut to the target with the working
// folder at the link path. 1 when the file was saved and put in place, else 0.
int SaveShellLink(const char* linkPath, const char* targetPath, const char* workingFolder);

// The bytes written whole to a file at the path. 1 when the whole file was
// written and put in place, else 0.
int WriteFileInPlace(const char* filePath, std::string_view bytes);

// Both writers write the whole shortcut to a temporary file in the link's
// folder and only then move it over the link path, so a failed write never
// costs the shortcut that stood there. A test switches on one failure for the
// writes that follow, as a full disk or a refused move would cause it.
enum class WriteFault { kNone, kWrite, kReplace };
void SetWriteFaultForTesting(WriteFault fault);

// What stands at a link path, under the wide name the writers open.
LinkPathFacts LinkPathFactsOf(const std::wstring& linkPath);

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
    int WriteTemplateFile(const std::string& filePath, const LinkTemplate& linkTemplate) override;
    int ShowReport(WindowHandle owner, const std::string& text,
                   const std::string& caption) override;
    std::optional<std::uint32_t> WindowStationFlags() override;
    void WriteReport(const std::string& bytes) override;
};

}  // namespace setup
