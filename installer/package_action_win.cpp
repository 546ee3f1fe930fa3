// The packages' own deferred action, PackageAction.dll: runs a program of the
// package (the setup, or the uninstaller's shortcut removal) in the product's
// folder on a window station nobody sees, and writes each line of its output
// into the Windows Installer log. The setup there finds no visible station,
// shows no box and writes its report instead, so the install never waits for
// a user; in the installer's full interface the report is shown in the
// installer's own box as well. A program that cannot be started or ends with
// a code other than 0 fails the action, and so the install (1603).
#include <windows.h>

#include <msi.h>
#include <msiquery.h>

#include <string>

#include "common/detail/owners.h"
#include "installer/hidden_run_win.h"
#include "installer/package_action.h"

namespace {

bool CloseMsi(MSIHANDLE handle)
{
    return MsiCloseHandle(handle) == ERROR_SUCCESS;
}
constexpr MSIHANDLE NoMsiHandle()
{
    return 0;
}
using MsiRecord = bilmex::detail::Owned<MSIHANDLE, CloseMsi, NoMsiHandle>;

// A deferred action's data, in the system code page.
std::string ActionData(MSIHANDLE session)
{
    std::string data(1, '\0');
    DWORD size = 0;
    if (MsiGetPropertyA(session, "CustomActionData", data.data(), &size) != ERROR_MORE_DATA)
        return "";
    data.assign(size + 1, '\0');
    ++size;
    if (MsiGetPropertyA(session, "CustomActionData", data.data(), &size) != ERROR_SUCCESS)
        return "";
    data.resize(size);
    return data;
}

// One message to the installer: the text is the record's field 1, put in
// whole by the template "[1]".
void Tell(MSIHANDLE session, INSTALLMESSAGE kind, const std::string& text)
{
    const MsiRecord record(MsiCreateRecord(1));
    if (!record) return;
    MsiRecordSetStringA(record.get(), 0, "[1]");
    MsiRecordSetStringA(record.get(), 1, text.c_str());
    MsiProcessMessage(session, kind, record.get());
}

enum class Report { kLogOnly, kShowInFullInterface };

UINT Run(MSIHANDLE session, Report report)
{
    const auto command = installer::ParsePackageCommand(ActionData(session));
    if (!command) {
        Tell(session, INSTALLMESSAGE_INFO, "PackageAction: dados da a\xE7\xE3o inv\xE1lidos.");
        return ERROR_INSTALL_FAILURE;
    }
    const installer::HiddenRun run =
        installer::RunOnHiddenStation(command->folder, command->commandLine);
    if (!run.started) {
        Tell(session, INSTALLMESSAGE_INFO,
             installer::NotStartedLine(command->commandLine, run.error));
        return ERROR_INSTALL_FAILURE;
    }
    for (const std::string& line : installer::OutputLines(run.output))
        Tell(session, INSTALLMESSAGE_INFO, line);
    if (run.exitCode != 0) {
        Tell(session, INSTALLMESSAGE_INFO,
             installer::FailedLine(command->commandLine, run.exitCode));
        return ERROR_INSTALL_FAILURE;
    }
    const auto boxText = installer::ReportBoxText(run.output);
    if (report == Report::kShowInFullInterface && command->uiLevel == installer::kFullInterface &&
        boxText) {
        const auto kind =
            static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_USER | MB_OK | MB_ICONINFORMATION);
        Tell(session, kind, *boxText);
    }
    return ERROR_SUCCESS;
}

}  // namespace

// The setup: its report in the log, and in the full interface in a box.
extern "C" __declspec(dllexport) UINT __stdcall RunAndReport(MSIHANDLE session)
{
    return Run(session, Report::kShowInFullInterface);
}

// The shortcut removal: what it removed, in the log.
extern "C" __declspec(dllexport) UINT __stdcall RunAndLog(MSIHANDLE session)
{
    return Run(session, Report::kLogOnly);
}
