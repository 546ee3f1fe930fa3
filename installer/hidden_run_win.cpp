// A program run on a window station of its own. Only the interactive
// station, WinSta0, is visible; one made here is not, so a program started
// there finds no visible station and no window of it can wait for a user.
#include "installer/hidden_run_win.h"

#include <vector>

#include "common/detail/owners.h"

namespace installer {
namespace {

using bilmex::detail::KernelHandle;
using bilmex::detail::Owned;

bool CloseStation(HWINSTA station)
{
    return CloseWindowStation(station) != FALSE;
}
bool CloseDesk(HDESK desktop)
{
    return CloseDesktop(desktop) != FALSE;
}
using WindowStation = Owned<HWINSTA, CloseStation>;
using Desktop = Owned<HDESK, CloseDesk>;

// A new window station named after this process, with its one desktop.
// CreateDesktop makes the desktop on the process's own station, so the
// process is on the new station only for that call.
struct HiddenDesk {
    WindowStation station;
    Desktop desktop;
    std::string name;  // "station\desktop", as a new process names it
};

bool MakeHiddenDesk(HiddenDesk& desk)
{
    const std::string station = "Bilmex-" + std::to_string(GetCurrentProcessId());
    desk.station =
        WindowStation(CreateWindowStationA(station.c_str(), 0, WINSTA_ALL_ACCESS, nullptr));
    if (!desk.station) return false;
    const HWINSTA own = GetProcessWindowStation();
    if (!SetProcessWindowStation(desk.station.get())) return false;
    desk.desktop = Desktop(CreateDesktopA("Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr));
    SetProcessWindowStation(own);
    desk.name = station + "\\Default";
    return static_cast<bool>(desk.desktop);
}

// The pipe the program writes to: its end inheritable, ours not.
bool MakeOutputPipe(KernelHandle& ours, KernelHandle& theirs)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    if (!CreatePipe(&read, &write, &inheritable, 0)) return false;
    ours = KernelHandle(read);
    theirs = KernelHandle(write);
    return SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

// Starts the program with the pipe as its output and nothing else inherited.
bool Start(const std::string& folder, std::string& commandLine, HiddenDesk& desk, HANDLE output,
           PROCESS_INFORMATION& process)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> list(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(list.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size)) return false;
    HANDLE inherited = output;
    const bool listed = UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST,
                                                  &inherited, sizeof inherited, nullptr, nullptr);
    STARTUPINFOEXA startup{};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.lpDesktop = desk.name.data();
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdOutput = output;
    startup.StartupInfo.hStdError = output;
    startup.lpAttributeList = attributes;
    const bool started =
        listed && CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                 EXTENDED_STARTUPINFO_PRESENT | CREATE_NO_WINDOW, nullptr,
                                 folder.c_str(), &startup.StartupInfo, &process);
    DeleteProcThreadAttributeList(attributes);
    return started;
}

std::string ReadToEnd(HANDLE pipe)
{
    std::string output;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) output.append(chunk, got);
    return output;
}

}  // namespace

HiddenRun RunOnHiddenStation(const std::string& folder, std::string commandLine)
{
    HiddenRun run;
    HiddenDesk desk;
    KernelHandle ours;
    KernelHandle theirs;
    PROCESS_INFORMATION process{};
    if (!MakeHiddenDesk(desk) || !MakeOutputPipe(ours, theirs) ||
        !Start(folder, commandLine, desk, theirs.get(), process)) {
        run.error = GetLastError();
        return run;
    }
    run.started = true;
    const KernelHandle program(process.hProcess);
    const KernelHandle thread(process.hThread);
    // Only the program holds the pipe's writing end now: the reading ends
    // when the program (and anything it handed the end to) has ended.
    theirs.reset();
    run.output = ReadToEnd(ours.get());
    WaitForSingleObject(program.get(), INFINITE);
    GetExitCodeProcess(program.get(), &run.exitCode);
    return run;
}

}  // namespace installer
