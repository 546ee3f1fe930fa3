// The uninstaller's shortcut removal: it finds the product's shortcuts where
// the setup's own walk put them, on long profile paths too, and removes only
// shell links to the product's program.
#include <gtest/gtest.h>

#include <algorithm>

#include "installer/link_target.h"
#include "installer/shortcut_removal.h"
#include "tests/native/setup_fake.h"

namespace {

using setup::PathKind;
using setup::testing::FakeSystem;

// The removal's file operations over the same in-memory system.
class FakeLinkFiles final : public installer::LinkFiles {
  public:
    explicit FakeLinkFiles(FakeSystem& system) : system_(system) {}
    std::optional<std::string> ReadStart(const std::string& path) override
    {
        const auto* entry = system_.Find(path);
        if (entry == nullptr || entry->kind != PathKind::kFile || entry->unreadable)
            return std::nullopt;
        return entry->content.substr(0, installer::kMaxLinkBytes + 1);
    }
    bool Delete(const std::string& path) override { return system_.Delete(path); }
    void RemoveEmptyFolder(const std::string& path) override
    {
        const std::string inside = FakeSystem::Key(path) + "\\";
        const bool empty =
            std::none_of(system_.entries.begin(), system_.entries.end(),
                         [&](const auto& e) { return e.first.rfind(inside, 0) == 0; });
        const auto* entry = system_.Find(path);
        if (empty && entry != nullptr && entry->kind == PathKind::kFolder) system_.Delete(path);
    }

  private:
    FakeSystem& system_;
};

const setup::ProductEntry& Row(std::size_t row)
{
    return setup::ProductCatalogue()[row - 1];
}

void AddProfile(FakeSystem& system, const std::string& profile)
{
    system.AddFolder(profile);
    system.AddFolder(profile + "\\Menu Iniciar");
    system.AddFolder(profile + "\\Menu Iniciar\\Programas");
    system.AddFolder(profile + "\\Desktop");
}

std::string MenuLink(const std::string& profile, const char* name = "Trelvano")
{
    return profile + "\\Menu Iniciar\\Programas\\Bilmex\\" + name + ".lnk";
}
std::string DesktopLink(const std::string& profile, const char* name = "Trelvano")
{
    return profile + "\\Desktop\\" + name + ".lnk";
}

// The setup's shortcuts (from the stored templates, which the reader judges
// as the shell link object's own files), then the removal over the same
// system: what it removes, in order.
std::vector<std::string> InstallThenRemove(FakeSystem& system, std::size_t row,
                                           std::vector<std::string>* made = nullptr)
{
    system.shellLinkWorks = false;
    system.AddFile(Row(row).targetPath, "program");
    setup::RunCatalogueSetup(system, nullptr, static_cast<int>(row), 0);
    if (made != nullptr)
        for (const auto& [path, method] : system.links) made->push_back(path);
    FakeLinkFiles files(system);
    return installer::RemoveProductShortcuts(system, files, Row(row));
}

std::vector<std::string> Sorted(std::vector<std::string> paths)
{
    for (std::string& path : paths) path = FakeSystem::Key(path);
    std::sort(paths.begin(), paths.end());
    return paths;
}

// The removal looks exactly where the setup placed: with the Windows
// directory at and past the 199 characters the setup reads, an all-users
// folder on it is no candidate for either, and a product shortcut found
// there (left by something else) stays, while the setup's own in the user's
// profile go.
TEST(ShortcutRemoval, RemovesWhatTheSetupMadeOnLongProfilePaths)
{
    const struct {
        std::size_t windowsLength;
        std::optional<std::string> user;
        bool allUsersOnWindows, allUsersOnDrive, ownProfile;
    } cases[] = {
        {10, "ana", true, false, true},   // C:\WINDOWS: the all-users folder serves
        {10, "ana", false, false, true},  // no all-users folder: the user's own
        {10, std::nullopt, false, false, true},
        {199, "ana", true, false, true},  // the longest directory the setup takes whole
        {200, "ana", true, false, true},  // candidates 1 and 4 are skipped
        {250, "ana", true, false, true},
        {250, "ana", true, true, true},
        {250, std::string(100, 'u'), true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowsLength) + " " + c.user.value_or("<none>"));
        FakeSystem system;
        system.windowsFolder = "C:\\" + std::string(c.windowsLength - 3, 'w');
        system.userName = c.user;
        const std::string onWindows = system.windowsFolder + "\\All Users";
        const std::string own = "C:\\Users\\" + c.user.value_or("nobody");
        if (c.allUsersOnWindows) AddProfile(system, onWindows);
        if (c.allUsersOnDrive) AddProfile(system, "C:\\Users\\All Users");
        if (c.ownProfile) AddProfile(system, own);
        // A product shortcut on the long directory, where the setup never
        // places one.
        const bool longWindows = c.windowsLength > 199;
        if (longWindows && c.allUsersOnWindows) {
            system.AddFolder(onWindows + "\\Menu Iniciar\\Programas\\Bilmex");
            system.AddFile(DesktopLink(onWindows), setup::TemplateBytes(setup::StoredTemplate(1)));
        }
        std::vector<std::string> made;
        const auto removed = InstallThenRemove(system, 1, &made);
        EXPECT_FALSE(made.empty() && c.user.has_value());
        EXPECT_EQ(Sorted(removed), Sorted(made));
        for (const std::string& link : made) {
            EXPECT_FALSE(system.HasFile(link)) << link;
        }
        if (longWindows && c.allUsersOnWindows) {
            EXPECT_TRUE(system.HasFile(DesktopLink(onWindows)));
        }
    }
}

// Only the product's own shell links go: a link to another program, a file
// of the same name that is no link, one larger than any shortcut, one that
// cannot be read, and another product's link all stay; so does a group that
// still holds something.
TEST(ShortcutRemoval, RemovesOnlyShellLinksToTheProgram)
{
    const std::string allUsers = "C:\\Users\\All Users";
    const std::string group = allUsers + "\\Menu Iniciar\\Programas\\Bilmex";
    const std::string product1 = setup::TemplateBytes(setup::StoredTemplate(1));
    const std::string product2 = setup::TemplateBytes(setup::StoredTemplate(2));
    const struct {
        const char* name;
        std::string content;
        bool unreadable;
        bool removed;
    } cases[] = {
        {"the product's shortcut", product1, false, true},
        {"another product's shortcut", product2, false, false},
        {"not a shortcut", "not a shortcut", false, false},
        {"larger than any shortcut", product1 + std::string(installer::kMaxLinkBytes, '\0'), false,
         false},
        {"unreadable", product1, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystem system;
        AddProfile(system, allUsers);
        system.AddFolder(group);
        system.AddFile(MenuLink(allUsers), c.content);
        system.entries[FakeSystem::Key(MenuLink(allUsers))].unreadable = c.unreadable;
        system.AddFile(group + "\\Wek.lnk", product2);
        FakeLinkFiles files(system);
        const auto removed = installer::RemoveProductShortcuts(system, files, Row(1));
        EXPECT_EQ(removed.size(), c.removed ? 1u : 0u);
        EXPECT_EQ(system.HasFile(MenuLink(allUsers)), !c.removed);
        EXPECT_TRUE(system.HasFile(group + "\\Wek.lnk"));
        EXPECT_NE(system.Find(group), nullptr);
    }
}

// The group goes once it is empty, in every candidate the walk visits; the
// walk stops after the all-users candidates once it removed one there, as
// the setup stops once it made one, so a user's own shortcut stays then.
TEST(ShortcutRemoval, EmptyGroupGoesAndTheWalkStopsAfterAllUsers)
{
    const std::string allUsers = "C:\\Users\\All Users";
    const std::string own = "C:\\Users\\ana";
    FakeSystem system;
    AddProfile(system, allUsers);
    AddProfile(system, own);
    const std::string product1 = setup::TemplateBytes(setup::StoredTemplate(1));
    system.AddFolder(allUsers + "\\Menu Iniciar\\Programas\\Bilmex");
    system.AddFile(MenuLink(allUsers), product1);
    system.AddFile(DesktopLink(own), product1);
    FakeLinkFiles files(system);
    const auto removed = installer::RemoveProductShortcuts(system, files, Row(1));
    EXPECT_EQ(removed, std::vector<std::string>{MenuLink(allUsers)});
    EXPECT_EQ(system.Find(allUsers + "\\Menu Iniciar\\Programas\\Bilmex"), nullptr);
    EXPECT_TRUE(system.HasFile(DesktopLink(own)));

    // With nothing of the product's for all users, the user's own goes.
    const auto second = installer::RemoveProductShortcuts(system, files, Row(1));
    EXPECT_EQ(second, std::vector<std::string>{DesktopLink(own)});
}

// Every product's two shortcuts, under its own display name.
TEST(ShortcutRemoval, EveryProductFindsItsOwnShortcuts)
{
    for (std::size_t row = 1; row <= setup::ProductCatalogue().size(); ++row) {
        SCOPED_TRACE(row);
        FakeSystem system;
        AddProfile(system, "C:\\Users\\All Users");
        const auto removed = InstallThenRemove(system, row);
        EXPECT_EQ(removed, (std::vector<std::string>{
                               MenuLink("C:\\Users\\All Users", Row(row).displayName),
                               DesktopLink("C:\\Users\\All Users", Row(row).displayName)}));
    }
}

TEST(ShortcutRemoval, ReportsEachRemovedShortcutOnALine)
{
    EXPECT_EQ(installer::RemovalReport({}), "");
    EXPECT_EQ(installer::RemovalReport({"C:\\a.lnk", "C:\\b.lnk"}),
              "Atalho removido: C:\\a.lnk\r\nAtalho removido: C:\\b.lnk\r\n");
}

TEST(ShortcutRemoval, CommandTextNamesOneCatalogueRow)
{
    const struct {
        const char* text;
        std::optional<std::size_t> row;
    } cases[] = {
        {"1", 1},
        {"6", 6},
        {"3 ", 3},
        {"3\t", 3},
        {"", std::nullopt},
        {"0", std::nullopt},
        {"7", std::nullopt},
        {"9", std::nullopt},
        {"12", std::nullopt},
        {"1 2", std::nullopt},
        {"+1", std::nullopt},
        {"a", std::nullopt},
        {"\xB9", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(installer::CatalogueRowFrom(c.text), c.row);
    }
}

}  // namespace
