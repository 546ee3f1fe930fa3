// The setup tool's Windows edge: the system services of the procedure and
// the shell link writer.
#pragma once

#include <windows.h>

#include "setup/setup.h"

namespace setup {

// Method 1: the shell link object saves a shortcut to the target with the
// working folder. 1 when the file was saved, else 0.
int CreateShellLink(const char* linkPath, const char* targetPath, const char* workingFolder);

class Win32System final : public SystemServices {
  public:
    std::string CurrentFolder() override;
    std::vector<std::string> FindOrdinaryFiles(const std::string& pattern) override;
    PathKind Inspect(const std::string& path) override;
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
};

}  // namespace setup
