// Checks shared by the installer package tests: the packages and programs of
// a catalogue row, its "Add or remove programs" entry, its installed files,
// and what an uninstall may leave behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/setup.h"
#include "tests/wine/registry_key.h"
#include "tests/wine/setup_driver.h"

#ifndef BILMEX_PRODUCT_VERSION
#error "BILMEX_PRODUCT_VERSION is the packages' version, from the build"
#endif

namespace installer_checks {

using namespace driver;

using registry::k64Bit;
using registry::kOtherView;
using registry::kProductView;
using registry::RegistryKey;

const std::string kUninstaller = "Desinstalar.exe";
const std::string kUninstallKey = registry::kUninstallKey + "\\Bilmex ";

inline const setup::ProductEntry& Row(int product)
{
    return setup::ProductCatalogue()[static_cast<std::size_t>(product - 1)];
}

inline std::string Installer(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("installers\\") + row.displayName + "-instalador.exe");
}

inline std::string Updater(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("installers\\") + row.displayName + "-atualizador.exe");
}

// The program the packages carry for the row: the build's stand-in.
inline std::string PackedProgram(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("standin\\") + row.programFile);
}

inline std::string InFolder(const setup::ProductEntry& row, const std::string& file)
{
    return std::string(row.folder) + "\\" + file;
}

inline std::string SetupFile(int product)
{
    return "Setup" + std::to_string(product) + ".exe";
}

// ---- The "Add or remove programs" entry -----------------------------------

inline std::string EntryKey(const setup::ProductEntry& row)
{
    return kUninstallKey + row.displayName;
}

inline DWORD KiB(const std::string& bytes)
{
    return static_cast<DWORD>((bytes.size() + 1023) / 1024);
}

// The entry of an installed row, in its view only.
inline void CheckEntry(int product)
{
    const setup::ProductEntry& row = Row(product);
    const RegistryKey entry(EntryKey(row), kProductView);
    if (!CHECK(entry.Exists())) return;
    std::string uninstaller = "\"";
    uninstaller += InFolder(row, kUninstaller);
    uninstaller += '"';
    CHECK_EQ(entry.Text("DisplayName"), std::string(row.displayName));
    CHECK_EQ(entry.Text("DisplayVersion"), std::string(BILMEX_PRODUCT_VERSION));
    CHECK_EQ(entry.Text("Publisher"), std::string("Bilmex"));
    CHECK_EQ(entry.Text("UninstallString"), uninstaller);
    CHECK_EQ(entry.Text("QuietUninstallString"), uninstaller + " /S");
    CHECK_EQ(entry.Text("InstallLocation"), std::string(row.folder));
    CHECK_EQ(entry.Text("DisplayIcon"), std::string(row.targetPath));
    // The packed files' size, each rounded up to whole KiB.
    const DWORD packed =
        KiB(ReadBytes(row.targetPath)) + KiB(ReadBytes(InFolder(row, SetupFile(product))));
    CHECK_EQ(entry.Number("EstimatedSize").value_or(0), packed);
    CHECK_EQ(entry.Number("NoModify").value_or(0), 1u);
    CHECK_EQ(entry.Number("NoRepair").value_or(0), 1u);
    if (k64Bit) CHECK(!RegistryKey(EntryKey(row), kOtherView).Exists());
}

inline void CheckNoEntry(const setup::ProductEntry& row)
{
    CHECK(!RegistryKey(EntryKey(row), kProductView).Exists());
    CHECK(!RegistryKey(EntryKey(row), kOtherView).Exists());
}

// ---- Installed files --------------------------------------------------------

inline void CheckInstalledFiles(int product)
{
    const setup::ProductEntry& row = Row(product);
    CHECK(ReadBytes(row.targetPath) == ReadBytes(PackedProgram(row)));
    CHECK(ReadBytes(InFolder(row, SetupFile(product))) == ReadBytes(SetupProgram(product)));
    CHECK(ReadBytes(InFolder(row, kUninstaller)).substr(0, 2) == "MZ");
}

// ---- Runs -------------------------------------------------------------------

// An installer or updater run silently from drive C:'s root: the setup's box
// is answered as a user would.
inline Report RunPackage(const std::string& package)
{
    return RunAndAnswer(package, "/S", "C:\\");
}

// The uninstaller, run silently through the entry's own command.
inline Report RunQuietUninstall(const setup::ProductEntry& row)
{
    const std::string command =
        RegistryKey(EntryKey(row), kProductView).Text("QuietUninstallString");
    const std::size_t close = command.find('"', 1);
    if (!CHECK(command.size() > 2 && command[0] == '"' && close != std::string::npos)) return {};
    return RunAndAnswer(command.substr(1, close - 1), command.substr(close + 2), "C:\\");
}

// ---- What an uninstall leaves -------------------------------------------------

// The system's list of files to delete at the next start.
inline std::string PendingDeletions()
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "System\\CurrentControlSet\\Control\\Session Manager", 0,
                      KEY_READ, &key) != ERROR_SUCCESS)
        return "";
    std::string value(65536, '\0');
    DWORD size = static_cast<DWORD>(value.size());
    const LONG result = RegQueryValueExA(key, "PendingFileRenameOperations", nullptr, nullptr,
                                         reinterpret_cast<BYTE*>(value.data()), &size);
    RegCloseKey(key);
    value.resize(result == ERROR_SUCCESS ? size : 0);
    return Lower(value);
}

// The uninstaller runs from a copy of itself in the temporary folder, which
// the system deletes at its next start; the copy's folder stays, empty then.
// Takes both out of the changes, checking that the copy is due for deletion.
inline std::vector<std::string> WithoutUninstallerCopy(std::vector<std::string> changes)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(sizeof temp, temp);
    const std::string copies = Lower(temp) + "~nsu";
    const std::string pending = PendingDeletions();
    std::vector<std::string> rest;
    for (const std::string& change : changes) {
        // Added, or written anew where an earlier uninstall left its copy.
        const bool addedOrChanged = change[0] == '+' || change[0] == '~';
        if (!addedOrChanged || change.compare(1, copies.size(), copies) != 0) {
            rest.push_back(change);
        } else if (change.size() > 4 && change.substr(change.size() - 4) == ".exe") {
            if (!CHECK(pending.find(change.substr(1)) != std::string::npos))
                std::printf("    not due for deletion: %s\n", change.c_str());
        }
    }
    return rest;
}

#define CHECK_LEFT(before, ...)                                                                  \
    ::driver::CheckChanges(                                                                      \
        HERE, ::installer_checks::WithoutUninstallerCopy(::driver::Changes(before, Snapshot())), \
        __VA_ARGS__)

}  // namespace installer_checks
