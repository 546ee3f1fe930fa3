// The two shortcut writers on the real system: the shell link object and
// the template file writer, read back from disk. BILMEX_SMOKE_TEST
#include "setup/win32.h"
#include "setup_driver.h"

using namespace driver;

namespace {

const std::string kFolder = "C:\\links";

void ShellLinkSavesTargetAndWorkingFolder()
{
    const std::string link = kFolder + "\\Trelvano.lnk";
    CHECK_EQ(setup::CreateShellLink(link.c_str(), "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot"), 1);
    if (CHECK(Exists(link))) QueueLinkCheck(link, "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot");
    // An existing file of that name is replaced.
    CHECK_EQ(setup::CreateShellLink(link.c_str(), "C:\\Tarv\\Wek\\Wek.exe", "C:\\Tarv\\Wek"), 1);
    QueueLinkCheck(link, "C:\\Tarv\\Wek\\Wek.exe", "C:\\Tarv\\Wek");
}

// A path that does not fit the wide link path is refused whole, never cut.
void TooLongLinkPathSavesNothing()
{
    std::string folder = kFolder;
    while (folder.size() < 290) folder += "\\p";
    MakeFolders(folder);
    const std::string link = folder + "\\Trelvano.lnk";  // over 294 characters
    CHECK(link.size() > 294);
    CHECK_EQ(setup::CreateShellLink(link.c_str(), "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot"), 0);
    CHECK(!Exists(link));
    CHECK(!Exists(link.substr(0, 294)));
}

void TemplateFilesAreWrittenByteForByte()
{
    for (int row = 1; row <= 6; ++row) {
        const auto& entry = setup::ProductCatalogue()[static_cast<std::size_t>(row - 1)];
        const std::string link = kFolder + "\\" + entry.displayName + ".lnk";
        WriteBytes(link, std::string(1000, 'x'));  // replaced, not appended to
        CHECK_EQ(setup::WriteLinkFromTemplate(link.c_str(), entry.targetPath), 1);
        CHECK_EQ(ReadBytes(link), setup::TemplateBytes(entry.linkTemplate));
        QueueLinkCheck(link, entry.targetPath, entry.folder);
    }
    // Mixed letter case selects the template; another path selects none.
    const std::string mixed = kFolder + "\\mixed.lnk";
    CHECK_EQ(setup::WriteLinkFromTemplate(mixed.c_str(), "c:\\TARV\\zot\\zot.EXE"), 1);
    CHECK_EQ(ReadBytes(mixed).size(), 308u);
    const std::string other = kFolder + "\\other.lnk";
    CHECK_EQ(setup::WriteLinkFromTemplate(other.c_str(), "C:\\Tarv\\Zot\\Zot.exe\\"), 0);
    CHECK(!Exists(other));
}

void TemplateIntoMissingFolderFails()
{
    const std::string link = kFolder + "\\missing\\Trelvano.lnk";
    CHECK_EQ(setup::WriteLinkFromTemplate(link.c_str(), "C:\\Tarv\\Zot\\Zot.exe"), 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const bool smoke = argc > 1 && std::string(argv[1]) == "--smoke";
    RemoveTree(kFolder);
    MakeFolders(kFolder);
    ShellLinkSavesTargetAndWorkingFolder();
    TemplateFilesAreWrittenByteForByte();
    if (smoke) return Finish("shortcut writers (smoke)");
    TooLongLinkPathSavesNothing();
    TemplateIntoMissingFolderFails();
    return Finish("shortcut writers");
}
