// The uninstaller's removal of the product's shortcuts, over the setup's
// profile walk.
#include "installer/shortcut_removal.h"

#include "installer/link_target.h"

namespace installer {
namespace {

// Removes the file when it is one of the product's shortcuts; true when it
// went. A file larger than any shortcut the setup makes is left alone unread.
bool RemoveIfProducts(LinkFiles& files, const std::string& link, const char* programPath)
{
    const auto bytes = files.ReadStart(link);
    if (!bytes || bytes->size() > kMaxLinkBytes || !LinkPointsAt(*bytes, programPath)) return false;
    return files.Delete(link);
}

}  // namespace

std::vector<std::string> RemoveProductShortcuts(setup::ProfileServices& profiles, LinkFiles& files,
                                                const setup::ProductEntry& row)
{
    std::vector<std::string> removed;
    auto removeIn = [&](const std::string& folder) {
        const auto link = setup::LinkPathIn(profiles, folder, row.displayName);
        if (!link || !RemoveIfProducts(files, *link, row.targetPath)) return false;
        removed.push_back(*link);
        return true;
    };
    setup::WalkProfiles(profiles, [&](const setup::ProfilePlaces& places) {
        const bool fromGroup = removeIn(places.groupFolder);
        if (setup::FitsWorkText(places.groupFolder)) files.RemoveEmptyFolder(places.groupFolder);
        const bool fromDesktop = removeIn(places.desktopFolder);
        return fromGroup || fromDesktop;
    });
    return removed;
}

std::string RemovalReport(const std::vector<std::string>& removed)
{
    std::string report;
    for (const std::string& path : removed) report += "Atalho removido: " + path + "\r\n";
    return report;
}

std::optional<std::size_t> CatalogueRowFrom(std::string_view commandText)
{
    // Empty, or more than one character before the blanks.
    if (commandText.find_last_not_of(" \t") != 0) return std::nullopt;
    const char digit = commandText[0];
    if (digit < '1' || digit > '9') return std::nullopt;
    const auto row = static_cast<std::size_t>(digit - '0');
    if (row > setup::ProductCatalogue().size()) return std::nullopt;
    return row;
}

}  // namespace installer
