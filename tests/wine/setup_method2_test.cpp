// The template method end to end: with the shell link class unregistered in
// this scratch prefix, every setup program writes its product's stored
// template. Each of the six programs is also checked for its updater box.
// BILMEX_SMOKE_TEST
#include "setup/setup.h"
#include "tests/wine/setup_driver.h"

using namespace driver;

namespace {

const std::string kAllUsers = "C:\\Users\\All Users";

void RunProduct(int product)
{
    const setup::ProductEntry& row =
        setup::ProductCatalogue()[static_cast<std::size_t>(product - 1)];
    std::printf("product %d: %s\n", product, row.displayName);
    RemoveTree("C:\\Tarv");
    RemoveTree(kAllUsers);
    MakeFolders(kAllUsers + "\\Menu Iniciar\\Programas");
    MakeFolders(kAllUsers + "\\Desktop");
    MakeFolders(row.folder);
    WriteBytes(row.targetPath, "MZ stand-in");

    const Report update = RunSetup(product, "2", "C:\\");
    CHECK_EQ(update.caption, std::string("Atualizador"));
    CHECK_EQ(update.text, FirstLine(row.displayName));
    CHECK_EQ(update.exitCode, 0u);

    const Report install = RunSetup(product, "0", "C:\\");
    CHECK_EQ(install.caption, std::string("Instalador"));
    CHECK_EQ(install.text, FirstLine(row.displayName) + kMethod2);
    CHECK_EQ(install.exitCode, 0u);
    const std::string name = std::string("\\") + row.displayName + ".lnk";
    for (const std::string& link :
         {kAllUsers + "\\Menu Iniciar\\Programas\\Bilmex" + name, kAllUsers + "\\Desktop" + name}) {
        CHECK_EQ(ReadBytes(link), setup::TemplateBytes(row.linkTemplate));
        QueueLinkCheck(link, row.targetPath, row.folder);
    }
}

// Installed in another folder (mode 1), the program has no template: no
// shortcut can be made without the shell link object.
void OtherFolderHasNoTemplate()
{
    RemoveTree("C:\\Outro");
    MakeFolders("C:\\Outro");
    WriteBytes("C:\\Outro\\Zot.exe", "MZ stand-in");
    const Report r = RunSetup(1, "1", "C:\\Outro");
    CHECK_EQ(r.text, FirstLine("Trelvano", UserName()) + kNoShortcuts);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    UnregisterShellLink();
    for (int product = 1; product <= (smoke ? 1 : 6); ++product) RunProduct(product);
    if (!smoke) OtherFolderHasNoTemplate();
    return Finish(smoke ? "template method (smoke)" : "template method");
}
