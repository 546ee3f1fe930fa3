// The two shortcut writers on the real system: the shell link object and
// the template file writer, read back from disk, with failures injected
// between writing and putting in place. BILMEX_SMOKE_TEST
#include <algorithm>
#include <vector>

#include "setup/win32.h"
#include "tests/wine/setup_driver.h"

using namespace driver;

namespace {

const std::string kFolder = "C:\\links";
setup::Win32System system;

int SaveZotLink(const std::string& link)
{
    return system.CreateShellLink(link, "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot");
}
int WriteZotTemplate(const std::string& link)
{
    return setup::WriteLinkFromTemplate(system, link, "C:\\Tarv\\Zot\\Zot.exe");
}

void ShellLinkSavesTargetAndWorkingFolder()
{
    const std::string link = kFolder + "\\Trelvano.lnk";
    CHECK_EQ(SaveZotLink(link), 1);
    if (CHECK(Exists(link))) QueueLinkCheck(link, "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot");
    // An existing file of that name is replaced.
    CHECK_EQ(system.CreateShellLink(link, "C:\\Tarv\\Wek\\Wek.exe", "C:\\Tarv\\Wek"), 1);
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
    CHECK_EQ(SaveZotLink(link), 0);
    CHECK(!Exists(link));
    CHECK(!Exists(link.substr(0, 294)));
}

void TemplateFilesAreWrittenByteForByte()
{
    for (int row = 1; row <= 6; ++row) {
        const auto& entry = setup::ProductCatalogue()[static_cast<std::size_t>(row - 1)];
        const std::string link = kFolder + "\\" + entry.displayName + ".lnk";
        WriteBytes(link, std::string(1000, 'x'));  // replaced, not appended to
        CHECK_EQ(setup::WriteLinkFromTemplate(system, link, entry.targetPath), 1);
        CHECK_EQ(ReadBytes(link), setup::TemplateBytes(entry.linkTemplate));
        QueueLinkCheck(link, entry.targetPath, entry.folder);
    }
}

// The names in a folder, for what a writer left behind.
std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.push_back(name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

// A write that fails halfway (a full disk) or a move that is refused leaves
// the shortcut that stood there byte for byte, and no temporary file.
void FailedWriteKeepsTheOldShortcut()
{
    const std::string folder = kFolder + "\\faults";
    const std::string link = folder + "\\Trelvano.lnk";
    const std::string old = "the shortcut that was there";
    using Writer = int (*)(const std::string& link);
    const struct {
        const char* method;
        Writer write;
    } writers[] = {
        {"shell link", SaveZotLink},
        {"template", WriteZotTemplate},
    };
    for (const auto& writer : writers) {
        for (const auto fault : {setup::WriteFault::kWrite, setup::WriteFault::kReplace}) {
            const check::Trace trace(std::string(writer.method) + ", fault " +
                                     std::to_string(static_cast<int>(fault)));
            RemoveTree(folder);
            MakeFolders(folder);
            WriteBytes(link, old);
            setup::SetWriteFaultForTesting(fault);
            CHECK_EQ(writer.write(link), 0);
            setup::SetWriteFaultForTesting(setup::WriteFault::kNone);
            CHECK_EQ(ReadBytes(link), old);
            CHECK_EQ(FolderNames(folder), std::vector<std::string>{"Trelvano.lnk"});
        }
        // Without a fault the old shortcut is replaced whole.
        CHECK_EQ(writer.write(link), 1);
        CHECK(ReadBytes(link) != old);
        CHECK_EQ(FolderNames(folder), std::vector<std::string>{"Trelvano.lnk"});
        QueueLinkCheck(link, "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot");
    }
}

// Whatever stands at the names of the temporary files is never opened: the
// writer goes on to the next name, and leaves those files as they were.
void TemporaryNamesInUseAreSkipped()
{
    const std::string folder = kFolder + "\\taken";
    const std::string link = folder + "\\Trelvano.lnk";
    RemoveTree(folder);
    MakeFolders(folder);
    for (int attempt = 0; attempt < 3; ++attempt)
        WriteBytes(setup::TemporaryPathFor(link, attempt), "someone's file");
    CHECK_EQ(WriteZotTemplate(link), 1);
    CHECK_EQ(ReadBytes(link), setup::TemplateBytes(setup::StoredTemplate(1)));
    for (int attempt = 0; attempt < 3; ++attempt)
        CHECK_EQ(ReadBytes(setup::TemporaryPathFor(link, attempt)), std::string("someone's file"));
    CHECK_EQ(FolderNames(folder).size(), 4u);
}

void TemplateIntoMissingFolderFails()
{
    const std::string link = kFolder + "\\missing\\Trelvano.lnk";
    CHECK_EQ(WriteZotTemplate(link), 0);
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
    FailedWriteKeepsTheOldShortcut();
    TemporaryNamesInUseAreSkipped();
    return Finish("shortcut writers");
}
