// The installer packages with the shell link class unregistered in this
// scratch prefix: the setup started by the installer writes the stored
// templates, and the uninstaller recognises them as the product's shortcuts
// (they spell most programs in upper-case 8.3 form) and removes them. Products
// 1 and 6 cover both template layouts. With --smoke only product 1 runs.
// BILMEX_SMOKE_TEST
#include "tests/wine/installer_checks.h"

using namespace driver;
using namespace installer_checks;

namespace {

const std::string kAllUsers = "C:\\Users\\All Users";

void InstallAndUninstall(int product)
{
    const setup::ProductEntry& row = Row(product);
    std::printf("product %d: %s\n", product, row.displayName);
    RemoveTree("C:\\Tarv");
    RemoveTree(kAllUsers);
    MakeFolders(kAllUsers + "\\Menu Iniciar\\Programas");
    MakeFolders(kAllUsers + "\\Desktop");
    const Tree before = Snapshot();

    const Report install = RunPackage(Installer(row));
    CHECK_EQ(install.caption, std::string("Instalador"));
    CHECK_EQ(install.text, FirstLine(row.displayName) + kMethod2);
    CHECK_EQ(install.exitCode, 0u);
    CheckInstalledFiles(HERE, product);
    CheckEntry(HERE, product);
    const std::string name = std::string("\\") + row.displayName + ".lnk";
    for (const std::string& link :
         {kAllUsers + "\\Menu Iniciar\\Programas\\Bilmex" + name, kAllUsers + "\\Desktop" + name}) {
        CHECK(ReadBytes(link) == setup::TemplateBytes(row.linkTemplate));
        QueueLinkCheck(link, row.targetPath, row.folder);
    }

    const Report uninstall = RunQuietUninstall(row);
    CHECK(!uninstall.seen);
    CHECK_EQ(uninstall.exitCode, 0u);
    CHECK_LEFT(before, {});
    CheckNoEntry(HERE, row);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    UnregisterShellLink();
    InstallAndUninstall(1);
    if (!smoke) InstallAndUninstall(6);
    return Finish(smoke ? "installer, template method (smoke)" : "installer, template method");
}
