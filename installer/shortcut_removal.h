// The uninstaller's removal of the product's shortcuts: the setup's own
// profile walk finds the places, and the shell link reader judges each file
// found there. Nothing here includes windows.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/setup.h"

namespace installer {

// The files the removal reads and removes.
class LinkFiles {
  public:
    virtual ~LinkFiles() = default;
    // CreateFileA and ReadFile: the first bytes of a file, at most
    // kMaxLinkBytes + 1 of them; none when it cannot be opened or read.
    virtual std::optional<std::string> ReadStart(const std::string& path) = 0;
    // DeleteFileA: true when the file went.
    virtual bool Delete(const std::string& path) = 0;
    // RemoveDirectoryA: the folder goes only when it is empty.
    virtual void RemoveEmptyFolder(const std::string& path) = 0;
};

// Removes the product's two shortcuts from every place the setup would put
// them: in each candidate of the setup's profile walk, the shortcut named
// after the product in the "Bilmex" group and on the desktop, each only when
// it is a shell link whose local path is the product's program (at its fixed
// path), and the group when it is left empty. As the setup stops after the
// all-users candidates once it made a shortcut there, the removal stops there
// once it removed one. Returns the paths removed, in the walk's order.
std::vector<std::string> RemoveProductShortcuts(setup::ProfileServices& profiles, LinkFiles& files,
                                                const setup::ProductEntry& row);

// The removal's report: "Atalho removido: " and the path, a line for each,
// every line ending in CR LF.
std::string RemovalReport(const std::vector<std::string>& removed);

// The catalogue row named by a command text: one digit, 1 to 6, and nothing
// else but blanks after it.
std::optional<std::size_t> CatalogueRowFrom(std::string_view commandText);

}  // namespace installer
