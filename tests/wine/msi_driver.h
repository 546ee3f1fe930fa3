// A driver for the Windows Installer packages under Wine: msiexec run as an
// administrator runs it, with a log, its box (if any) read and answered;
// the packages of the build and of the test, their codes, the entry that
// Windows Installer writes for "Add or remove programs", and the report
// lines the packages' action writes into the log.
#pragma once

#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>
#include <vector>

#include "setup/setup.h"
#include "tests/wine/package_files.h"
#include "tests/wine/registry_key.h"
#include "tests/wine/setup_driver.h"

#if !defined(BILMEX_MSI_VERSION) || !defined(BILMEX_MSI_OLDER_VERSION) || !defined(BILMEX_MSI_ARCH)
#error "the packages' versions and architecture come from the build"
#endif

namespace msi_driver {

using namespace driver;
using namespace package_files;

// Windows Installer's exit codes.
constexpr DWORD kSuccess = 0;
constexpr DWORD kInstallFailure = 1603;

// ---- The packages ---------------------------------------------------------

// The build's package of the row, in <build>\msi.
inline std::string Package(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("msi\\") + row.displayName + "-" + BILMEX_MSI_VERSION + "-" +
                           BILMEX_MSI_ARCH + ".msi");
}

// The test's package of an older version, in <build>\wine\packages.
inline std::string OlderPackage(const setup::ProductEntry& row)
{
    return ProgramInBinDir(std::string("wine\\packages\\") + row.displayName + "-" +
                           BILMEX_MSI_OLDER_VERSION + "-" + BILMEX_MSI_ARCH + ".msi");
}

// The test's package of product 1 under the other architecture's upgrade
// code, as the other architecture's package looks to this one.
inline std::string OtherArchitecturePackage(const setup::ProductEntry& row)
{
    const char* other = std::string(BILMEX_MSI_ARCH) == "x64" ? "x86" : "x64";
    return ProgramInBinDir(std::string("wine\\packages\\") + row.displayName + "-" +
                           BILMEX_MSI_VERSION + "-" + other + ".msi");
}

// A property of a package, read from its database; "<missing>" when there
// is none.
inline std::string PackageProperty(const std::string& package, const char* property)
{
    MSIHANDLE database = 0;
    if (MsiOpenDatabaseA(package.c_str(), MSIDBOPEN_READONLY, &database) != ERROR_SUCCESS)
        return "<missing>";
    const std::string query =
        std::string("SELECT `Value` FROM `Property` WHERE `Property` = '") + property + "'";
    std::string value = "<missing>";
    MSIHANDLE view = 0;
    MSIHANDLE record = 0;
    if (MsiDatabaseOpenViewA(database, query.c_str(), &view) == ERROR_SUCCESS &&
        MsiViewExecute(view, 0) == ERROR_SUCCESS && MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        char text[256] = "";
        DWORD size = sizeof text;
        if (MsiRecordGetStringA(record, 1, text, &size) == ERROR_SUCCESS) value = text;
    }
    if (record != 0) MsiCloseHandle(record);
    if (view != 0) MsiCloseHandle(view);
    MsiCloseHandle(database);
    return value;
}

// ---- Running msiexec --------------------------------------------------------

enum class Interface { kNone, kFull };  // /qn, or the installer's full interface

struct MsiRun {
    Report report;    // its box, if one was shown, and its exit code
    std::string log;  // the verbose log, its line ends as LF
};

inline std::string SystemProgram(const char* name)
{
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\" + name;
}

// msiexec with the action's options (such as /i "package"), the user
// interface and a verbose log, run from drive C:'s root.
inline MsiRun RunMsiexec(const std::string& options, Interface ui = Interface::kNone)
{
    static int runs = 0;
    const std::string log = "C:\\windows\\temp\\msi-" + std::to_string(++runs) + ".log";
    std::string text = options + (ui == Interface::kNone ? " /qn" : "") + " /l*v \"" + log + "\"";
    MsiRun run;
    run.report = RunAndAnswer(SystemProgram("msiexec.exe"), text, "C:\\");
    for (const char c : ReadBytes(log))
        if (c != '\r') run.log += c;
    return run;
}

inline MsiRun Install(const std::string& package, Interface ui = Interface::kNone)
{
    return RunMsiexec("/i \"" + package + "\"", ui);
}

inline MsiRun Uninstall(const std::string& package, const std::string& properties = "")
{
    return RunMsiexec("/x \"" + package + "\"" + properties);
}

// Whether the log holds the lines, one after the other, each a whole line.
inline bool LogHasLines(const std::string& log, const std::vector<std::string>& lines)
{
    std::string block = "\n";
    for (const std::string& line : lines) block += line + "\n";
    return log.find(block) != std::string::npos;
}

// The setup's report, as the packages' action logs it: the caption's line,
// then the report's lines.
inline std::vector<std::string> ReportLines(const std::string& caption, const std::string& text)
{
    std::vector<std::string> lines = {caption};
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start))
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// ---- The "Add or remove programs" entry ------------------------------------

inline std::string EntryKey(const std::string& productCode)
{
    return registry::kUninstallKey + "\\" + productCode;
}

// The entries listed under the display name, in the product's view.
inline int EntriesNamed(const char* displayName)
{
    int count = 0;
    const registry::RegistryKey all(registry::kUninstallKey, registry::kProductView);
    for (const std::string& name : all.SubkeyNames()) {
        const registry::RegistryKey entry(registry::kUninstallKey + "\\" + name,
                                          registry::kProductView);
        if (entry.Text("DisplayName") == displayName) ++count;
    }
    return count;
}

// The entry of the installed package: Windows Installer's, under the product
// code, in the product's view only, and the only one of its name.
inline void CheckEntry(check::Where where, const std::string& package,
                       const setup::ProductEntry& row)
{
    const std::string code = PackageProperty(package, "ProductCode");
    const registry::RegistryKey entry(EntryKey(code), registry::kProductView);
    if (!check::That(where, entry.Exists(), "the entry is there")) return;
    auto text = [&](const char* name, const std::string& expected) {
        check::Equal(where, name, entry.Text(name), expected);
    };
    auto number = [&](const char* name, DWORD expected) {
        check::Equal(where, name, entry.Number(name).value_or(0), expected);
    };
    text("DisplayName", row.displayName);
    text("DisplayVersion", PackageProperty(package, "ProductVersion"));
    text("Publisher", "Bilmex");
    text("InstallLocation", row.folder);
    text("UninstallString", "MsiExec.exe /X" + code);
    number("NoModify", 1);
    number("WindowsInstaller", 1);
    number("Language", 1046);
    check::Equal(where, "entries of the name", EntriesNamed(row.displayName), 1);
    if (registry::k64Bit)
        check::That(where, !registry::RegistryKey(EntryKey(code), registry::kOtherView).Exists(),
                    "no entry in the other view");
}

inline void CheckNoEntry(check::Where where, const setup::ProductEntry& row)
{
    check::Equal(where, "entries of the name", EntriesNamed(row.displayName), 0);
}

// ---- Installed files ----------------------------------------------------------

inline void CheckInstalledFiles(check::Where where, int product)
{
    CheckProgramAndSetup(where, product);
    check::That(where,
                ReadBytes(InFolder(Row(product), "LinkTarget.exe")) ==
                    ReadBytes(ProgramInBinDir("LinkTarget.exe")),
                "the shortcut removal is installed");
}

}  // namespace msi_driver
