// The uninstaller's shortcut removal, run as LinkTarget.exe N for catalogue
// row N: removes the product's shortcuts from the places the setup puts them,
// writes a line to its standard output for each one removed, and ends with
// code 0; code 2 on a wrong command line. The walk and the verdict on each
// file are the portable core's; this edge only reads, deletes and writes.
#include <windows.h>

#include <optional>
#include <string>

#include "common/detail/owners.h"
#include "installer/link_target.h"
#include "installer/shortcut_removal.h"
#include "setup/win32.h"

namespace {

constexpr int kDone = 0;
constexpr int kUsage = 2;

class Win32LinkFiles final : public installer::LinkFiles {
  public:
    std::optional<std::string> ReadStart(const std::string& path) override
    {
        const bilmex::detail::FileHandle file(CreateFileA(path.c_str(), GENERIC_READ,
                                                          FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return std::nullopt;
        std::string bytes(installer::kMaxLinkBytes + 1, '\0');
        DWORD total = 0;
        DWORD got = 0;
        while (total < bytes.size() &&
               ReadFile(file.get(), bytes.data() + total, static_cast<DWORD>(bytes.size() - total),
                        &got, nullptr) &&
               got > 0)
            total += got;
        bytes.resize(total);
        return bytes;
    }
    bool Delete(const std::string& path) override { return DeleteFileA(path.c_str()) != FALSE; }
    void RemoveEmptyFolder(const std::string& path) override { RemoveDirectoryA(path.c_str()); }
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    const auto row = installer::CatalogueRowFrom(setup::CommandTextOf(GetCommandLineA()));
    if (!row) return kUsage;
    setup::Win32System system;
    Win32LinkFiles files;
    const auto removed =
        installer::RemoveProductShortcuts(system, files, setup::ProductCatalogue()[*row - 1]);
    system.WriteReport(installer::RemovalReport(removed));
    return kDone;
}
