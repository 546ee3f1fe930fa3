// Checks shared by the installer package tests: the packages and programs of
// a catalogue row, its "Add or remove programs" entry, its installed files,
// and what an uninstall may leave behind.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "setup/setup.h"
#include "tests/wine/package_files.h"
#include "tests/wine/registry_key.h"
#include "tests/wine/setup_driver.h"

#ifndef BILMEX_PRODUCT_VERSION
#error "BILMEX_PRODUCT_VERSION is the packages' version, from the build"
#endif

namespace installer_checks {

using namespace driver;
using namespace package_files;

using registry::k64Bit;
using registry::kOtherView;
using registry::kProductView;
using registry::RegistryKey;

const std::string kUninstaller = "Desinstalar.exe";
const std::string kUninstallKey = registry::kUninstallKey + "\\Bilmex ";

inline std::string Installer(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("installers\\") + row.displayName + "-instalador.exe");
}

inline std::string Updater(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("installers\\") + row.displayName + "-atualizador.exe");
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
inline void CheckEntry(check::Where where, int product)
{
    const setup::ProductEntry& row = Row(product);
    const RegistryKey entry(EntryKey(row), kProductView);
    if (!check::That(where, entry.Exists(), "the entry is there")) return;
    auto text = [&](const char* name, const std::string& expected) {
        check::Equal(where, name, entry.Text(name), expected);
    };
    auto number = [&](const char* name, DWORD expected) {
        check::Equal(where, name, entry.Number(name).value_or(0), expected);
    };
    // Appended, not added: GCC 12 warns of a false overlap in "\"" + path.
    std::string uninstaller(1, '"');
    uninstaller.append(InFolder(row, kUninstaller)).push_back('"');
    text("DisplayName", row.displayName);
    text("DisplayVersion", BILMEX_PRODUCT_VERSION);
    text("Publisher", "Bilmex");
    text("UninstallString", uninstaller);
    text("QuietUninstallString", uninstaller + " /S");
    text("InstallLocation", row.folder);
    text("DisplayIcon", row.targetPath);
    // The packed files' size, each rounded up to whole KiB.
    number("EstimatedSize",
           KiB(ReadBytes(row.targetPath)) + KiB(ReadBytes(InFolder(row, SetupFile(product)))));
    number("NoModify", 1);
    number("NoRepair", 1);
    if (k64Bit)
        check::That(where, !RegistryKey(EntryKey(row), kOtherView).Exists(),
                    "no entry in the other view");
}

inline void CheckNoEntry(check::Where where, const setup::ProductEntry& row)
{
    check::That(where, !RegistryKey(EntryKey(row), kProductView).Exists(), "no entry");
    check::That(where, !RegistryKey(EntryKey(row), kOtherView).Exists(),
                "no entry in the other view");
}

// ---- Installed files --------------------------------------------------------

inline void CheckInstalledFiles(check::Where where, int product)
{
    CheckProgramAndSetup(where, product);
    check::That(where, ReadBytes(InFolder(Row(product), kUninstaller)).substr(0, 2) == "MZ",
                "the uninstaller is written");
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
inline std::vector<std::string> WithoutUninstallerCopy(check::Where where,
                                                       std::vector<std::string> changes)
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
            if (pending.find(change.substr(1)) == std::string::npos)
                check::Fail(where, "not due for deletion: " + change);
        }
    }
    return rest;
}

#define CHECK_LEFT(before, ...)                                                                  \
    ::driver::CheckChanges(                                                                      \
        HERE,                                                                                    \
        ::installer_checks::WithoutUninstallerCopy(HERE, ::driver::Changes(before, Snapshot())), \
        __VA_ARGS__)

}  // namespace installer_checks
