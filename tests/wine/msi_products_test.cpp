// The Windows Installer packages of the other five products: each installed
// with no window and a log, its shortcuts made by the setup in an all-users
// or the user's own profile, its entry in the product's registry view, and
// its removal, which takes the shortcuts back by the setup's own walk and
// leaves only a data file. (Product 1's package meets every other case in
// the msi test.)
#include "tests/wine/msi_driver.h"

using namespace msi_driver;

namespace {

struct Case {
    int product;
    std::string profile;  // where the setup finds a Start menu and a desktop
};

void InstallAndRemove(const Case& c)
{
    const setup::ProductEntry& row = Row(c.product);
    std::printf("product %d: %s\n", c.product, row.displayName);
    MakeFolders(c.profile + "\\Menu Iniciar\\Programas");
    MakeFolders(c.profile + "\\Desktop");
    const Tree before = Snapshot();

    const MsiRun install = Install(Package(row));
    CHECK(!install.report.seen);
    CHECK_EQ(install.report.exitCode, kSuccess);
    const bool ownProfile = c.profile.find("All Users") == std::string::npos;
    const std::string firstLine = FirstLine(row.displayName, ownProfile ? UserName() : "");
    CHECK(LogHasLines(install.log, ReportLines("Instalador", firstLine)));
    CheckInstalledFiles(HERE, c.product);
    CheckEntry(HERE, Package(row), row);
    const std::string name = std::string("\\") + row.displayName + ".lnk";
    const std::string links[] = {c.profile + "\\Menu Iniciar\\Programas\\Bilmex" + name,
                                 c.profile + "\\Desktop" + name};
    for (const std::string& link : links)
        if (CHECK(Exists(link))) QueueLinkCheck(link, row.targetPath, row.folder);

    WriteBytes(InFolder(row, "DADOS.DAT"), "dados");
    const MsiRun removal = Uninstall(Package(row));
    CHECK(!removal.report.seen);
    CHECK_EQ(removal.report.exitCode, kSuccess);
    CHECK(
        LogHasLines(removal.log, {"Atalho removido: " + links[0], "Atalho removido: " + links[1]}));
    const std::string suite = std::string(row.folder).substr(0, 7);  // C:\Tarv
    CHECK_CHANGES(before, Snapshot(),
                  {"+" + suite, "+" + std::string(row.folder), "+" + InFolder(row, "DADOS.DAT")});
    CheckNoEntry(HERE, row);
    RemoveTree(suite);
}

}  // namespace

int main()
{
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("msi products");
    const std::string allUsers = "C:\\Users\\All Users";
    const std::string own = "C:\\Users\\" + UserName();
    for (const Case& c :
         {Case{2, allUsers}, Case{3, own}, Case{4, allUsers}, Case{5, own}, Case{6, allUsers}}) {
        InstallAndRemove(c);
        RemoveTree(c.profile == allUsers ? allUsers : own + "\\Menu Iniciar");
    }
    return Finish("msi products");
}
