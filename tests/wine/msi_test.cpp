// The Windows Installer package of product 1, as an administrator deploys
// it: installed with no window and a log (the setup's report in it), in the
// full interface with the report in the installer's box; an older version
// replaced by the newer one and removed as an upgrade removes it, keeping
// data files and shortcuts; a downgrade and the other architecture's
// package refused; the same version again as a repair; and the removal,
// which leaves only the data files. The 32-bit build runs it too.
// BILMEX_SMOKE_TEST
#include "tests/wine/msi_driver.h"

using namespace msi_driver;

namespace {

const setup::ProductEntry& kRow = Row(1);
const std::string kAllUsers = "C:\\Users\\All Users";
const std::string kMenuLink = kAllUsers + "\\Menu Iniciar\\Programas\\Bilmex\\Trelvano.lnk";
const std::string kDesktopLink = kAllUsers + "\\Desktop\\Trelvano.lnk";
const std::string kInstalled = FirstLine("Trelvano");

void CheckShortcuts()
{
    for (const std::string& link : {kMenuLink, kDesktopLink})
        if (CHECK(Exists(link))) QueueLinkCheck(link, kRow.targetPath, kRow.folder);
}

// The full interface: the setup's report comes up in the installer's own
// box, and goes to the log as well.
void InstallOlderInTheFullInterface()
{
    const MsiRun run = Install(OlderPackage(kRow), Interface::kFull);
    CHECK(run.report.seen);
    CHECK_EQ(run.report.text, kInstalled);
    CHECK_EQ(run.report.exitCode, kSuccess);
    CHECK(LogHasLines(run.log, ReportLines("Instalador", kInstalled)));
    CheckInstalledFiles(HERE, 1);
    CheckEntry(HERE, OlderPackage(kRow), kRow);
    CheckShortcuts();
}

// A major upgrade removes the older version with UPGRADINGPRODUCTCODE set:
// its files and entry go, its shortcuts and data files stay. (Wine's own
// upgrade removes the older version without that property, so this step
// is run as Windows runs it.)
void OlderRemovedAsAnUpgradeRemovesIt()
{
    WriteBytes(InFolder(kRow, "CLIENTES.DAT"), "clientes");
    const std::string upgrading = PackageProperty(Package(kRow), "ProductCode");
    const MsiRun run = Uninstall(OlderPackage(kRow), " UPGRADINGPRODUCTCODE=" + upgrading);
    CHECK(!run.report.seen);
    CHECK_EQ(run.report.exitCode, kSuccess);
    CHECK(!Exists(kRow.targetPath));
    CHECK(!Exists(InFolder(kRow, SetupFile(1))));
    CheckNoEntry(HERE, kRow);
    CHECK(Exists(kMenuLink));
    CHECK(Exists(kDesktopLink));
    CHECK_EQ(ReadBytes(InFolder(kRow, "CLIENTES.DAT")), std::string("clientes"));
}

// No window at all, the report in the log; then the newer version over it:
// the older one goes, the setup runs as the updater (an old .DA2 file stays
// as it is) and one entry, the newer one's, is left.
void SilentInstallThenUpgrade()
{
    const MsiRun older = Install(OlderPackage(kRow));
    CHECK(!older.report.seen);
    CHECK_EQ(older.report.exitCode, kSuccess);
    CHECK(LogHasLines(older.log, ReportLines("Instalador", kInstalled)));
    CheckEntry(HERE, OlderPackage(kRow), kRow);

    WriteBytes(InFolder(kRow, "A.DA2"), "old data");
    const MsiRun newer = Install(Package(kRow));
    CHECK(!newer.report.seen);
    CHECK_EQ(newer.report.exitCode, kSuccess);
    CHECK(LogHasLines(newer.log, ReportLines("Atualizador", kInstalled)));
    CHECK_EQ(ReadBytes(InFolder(kRow, "A.DA2")), std::string("old data"));
    CheckInstalledFiles(HERE, 1);
    CheckEntry(HERE, Package(kRow), kRow);
}

// An older version, and the other architecture's package, are refused with
// Windows Installer's failure code and change nothing; the full interface
// says why, in Portuguese.
void DowngradeAndOtherArchitectureRefused()
{
    const Tree before = Snapshot();
    const MsiRun quiet = Install(OlderPackage(kRow));
    CHECK(!quiet.report.seen);
    CHECK_EQ(quiet.report.exitCode, kInstallFailure);
    const MsiRun shown = Install(OlderPackage(kRow), Interface::kFull);
    CHECK_EQ(shown.report.text,
             "Uma vers\xE3o mais nova do Trelvano j\xE1 est\xE1 instalada. Para instalar esta "
             "vers\xE3o, remova antes a mais nova.");
    CHECK_EQ(shown.report.exitCode, kInstallFailure);
    const MsiRun other = Install(OtherArchitecturePackage(kRow), Interface::kFull);
    const std::string bits = registry::k64Bit ? "32" : "64";
    const std::string own = registry::k64Bit ? "64" : "32";
    CHECK_EQ(other.report.text, "O Trelvano de " + bits +
                                    " bits j\xE1 est\xE1 instalado. Para instalar o de " + own +
                                    " bits, remova antes o de " + bits + " bits.");
    CHECK_EQ(other.report.exitCode, kInstallFailure);
    CHECK_CHANGES(before, Snapshot(), {});
    CheckEntry(HERE, Package(kRow), kRow);
}

// The same version again puts back what is missing and runs the setup as
// the installer, which converts the old data file and makes the shortcut
// anew; still one entry.
void SameVersionAgainIsARepair()
{
    DeleteFileA(kRow.targetPath);
    DeleteFileA(kDesktopLink.c_str());
    const MsiRun run = Install(Package(kRow));
    CHECK(!run.report.seen);
    CHECK_EQ(run.report.exitCode, kSuccess);
    CHECK(LogHasLines(run.log, ReportLines("Instalador", kInstalled)));
    CheckInstalledFiles(HERE, 1);
    CheckEntry(HERE, Package(kRow), kRow);
    CHECK_EQ(ReadBytes(InFolder(kRow, "A.DAT")), std::string("old data"));
    CheckShortcuts();
}

// The removal takes the program, its shortcuts and its entry; the data files
// stay, and so does the folder that holds them.
void RemovalLeavesOnlyTheDataFiles(const Tree& before)
{
    const MsiRun run = Uninstall(Package(kRow));
    CHECK(!run.report.seen);
    CHECK_EQ(run.report.exitCode, kSuccess);
    CHECK(LogHasLines(run.log,
                      {"Atalho removido: " + kMenuLink, "Atalho removido: " + kDesktopLink}));
    CHECK_CHANGES(
        before, Snapshot(),
        {"+C:\\Tarv", "+C:\\Tarv\\Zot", "+C:\\Tarv\\Zot\\A.DAT", "+C:\\Tarv\\Zot\\CLIENTES.DAT"});
    CheckNoEntry(HERE, kRow);
}

}  // namespace

int main()
{
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("msi");
    MakeFolders(kAllUsers + "\\Menu Iniciar\\Programas");
    MakeFolders(kAllUsers + "\\Desktop");
    const Tree before = Snapshot();
    const double start = Milliseconds();
    InstallOlderInTheFullInterface();
    OlderRemovedAsAnUpgradeRemovesIt();
    SilentInstallThenUpgrade();
    DowngradeAndOtherArchitectureRefused();
    SameVersionAgainIsARepair();
    RemovalLeavesOnlyTheDataFiles(before);
    std::printf("msiexec runs: %.1f s\n", (Milliseconds() - start) / 1000);
    return Finish("msi");
}
