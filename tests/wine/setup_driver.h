// A driver for the setup programs under Wine: starts SetupN.exe with a command
// text in a folder, finds its report box by caption, reads its text, presses
// OK, and checks the exit code; with file helpers for the prefix's drive C:.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/wine/check.h"
#include "tests/wine/file_bytes.h"

namespace driver {

using check::Visible;

// ---- Files on the prefix's drive ----------------------------------------

inline void MakeFolders(const std::string& path)
{
    for (std::size_t at = path.find('\\', 3); at != std::string::npos; at = path.find('\\', at + 1))
        CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
}

inline std::string Utf8(const std::wstring& wide)
{
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, text.data(), size, nullptr, nullptr);
    text.resize(text.size() - 1);
    return text;
}

using file_bytes::Wide;
using file_bytes::WriteBytes;

// A file's bytes, or "<missing>".
inline std::string ReadBytes(const std::string& path)
{
    return file_bytes::Read(path).value_or("<missing>");
}

inline bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline void RemoveTree(const std::string& path)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((path + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = path + "\\" + name;
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
}

inline std::string UserName()
{
    char name[256];
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? name : "";
}

// ---- What a run changed on drive C: -------------------------------------

// Every file and folder of drive C: outside the Windows folder and the link
// queue, by lower-cased path, with each file's size and write time; the
// Windows folder's profile candidates are included. Paths are read with the
// wide-character search and kept in UTF-8, so two real names that the code
// page would show alike stay apart.
using Tree = std::map<std::string, std::string>;

inline std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

// The snapshot key of a path given in the system code page.
inline std::string Key(const std::string& ansiPath)
{
    return Lower(Utf8(Wide(ansiPath)));
}

inline void AddTree(const std::wstring& folder, Tree& tree)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        const std::string key = Lower(Utf8(path));
        if (key == "c:\\windows" || key == "c:\\lnkcheck") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            tree[key] = "folder";
            AddTree(path, tree);
        } else {
            tree[key] = std::to_string(found.nFileSizeLow) + "@" +
                        std::to_string(found.ftLastWriteTime.dwLowDateTime) + "." +
                        std::to_string(found.ftLastWriteTime.dwHighDateTime);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

inline Tree Snapshot()
{
    Tree tree;
    AddTree(L"C:", tree);
    // Of the Windows folder, the profile candidates built on it.
    for (const wchar_t* folder : {L"C:\\windows\\All Users", L"C:\\windows\\Profiles"}) {
        if (GetFileAttributesW(folder) == INVALID_FILE_ATTRIBUTES) continue;
        tree[Lower(Utf8(folder))] = "folder";
        AddTree(folder, tree);
    }
    return tree;
}

// "+path" for what a run added, "-path" for what it removed, "~path" for a
// file it changed; in path order.
inline std::vector<std::string> Changes(const Tree& before, const Tree& after)
{
    std::vector<std::string> changes;
    for (const auto& [path, state] : after) {
        auto old = before.find(path);
        if (old == before.end()) {
            changes.push_back("+" + path);
        } else if (old->second != state) {
            changes.push_back("~" + path);
        }
    }
    for (const auto& [path, state] : before)
        if (after.count(path) == 0) changes.push_back("-" + path);
    return changes;
}

inline bool CheckChanges(check::Where where, const std::vector<std::string>& actual,
                         std::vector<std::string> expected)
{
    for (std::string& e : expected) e = e.substr(0, 1) + Key(e.substr(1));
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> sorted = actual;
    std::sort(sorted.begin(), sorted.end());
    if (sorted == expected) return true;
    std::string message = "the run changed:\n";
    for (const std::string& c : actual) message += "    " + c + "\n";
    message += "  expected:";
    for (const std::string& e : expected) message += "\n    " + e;
    check::Fail(where, message);
    return false;
}
#define CHECK_CHANGES(before, after, ...) \
    ::driver::CheckChanges(HERE, ::driver::Changes(before, after), __VA_ARGS__)

// ---- Shortcuts for the independent reader --------------------------------

// Each shortcut to check is copied to C:\lnkcheck with a manifest line
// "file|expected local path|expected working folder"; the test script reads
// them with lnkinfo once the Windows side is done.
inline void QueueLinkCheck(const std::string& link, const std::string& target,
                           const std::string& workingFolder)
{
    static int count = 0;
    MakeFolders("C:\\lnkcheck");
    const std::string name = "link" + std::to_string(++count) + ".lnk";
    CHECK(CopyFileA(link.c_str(), ("C:\\lnkcheck\\" + name).c_str(), FALSE));
    const std::string line = name + "|" + target + "|" + workingFolder + "\n";
    const std::string manifest = ReadBytes("C:\\lnkcheck\\manifest.txt");
    WriteBytes("C:\\lnkcheck\\manifest.txt", (manifest == "<missing>" ? "" : manifest) + line);
}

// ---- The shell link class --------------------------------------------------

// Removes the shell link class from both registry views of this scratch
// prefix, so that every shortcut must come from the stored templates.
inline void UnregisterShellLink()
{
    const char* kShellLinkClass = "CLSID\\{00021401-0000-0000-C000-000000000046}";
    for (const char* view : {"Software\\Classes\\", "Software\\Classes\\Wow6432Node\\"}) {
        const std::string key = std::string(view) + kShellLinkClass;
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
    }
    HKEY key;
    CHECK(RegOpenKeyExA(HKEY_CLASSES_ROOT, kShellLinkClass, 0, KEY_READ, &key) != ERROR_SUCCESS);
}

// ---- Running a setup program ---------------------------------------------

struct Report {
    bool seen = false;
    std::string caption, text;
    DWORD exitCode = 259;
    double milliseconds = 0;  // from the start to the end of the process
};

// The processes of one run: the program and every process it starts, and
// theirs in turn, are in one job, so a box shown by a child (an installer's
// setup program) is found, and the run ends when the last of them has (an
// uninstaller hands over to a copy of itself). A job that cannot be made
// leaves the program alone in the run.
class ProcessJob {
  public:
    ProcessJob() : job_(CreateJobObjectA(nullptr, nullptr))
    {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (job_ != nullptr)
            SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits,
                                    sizeof limits);
    }
    ~ProcessJob()
    {
        if (job_ != nullptr) CloseHandle(job_);  // ends whatever is left
    }
    ProcessJob(const ProcessJob&) = delete;
    ProcessJob& operator=(const ProcessJob&) = delete;

    void Add(HANDLE process)
    {
        joined_ = job_ != nullptr && AssignProcessToJobObject(job_, process);
    }
    std::vector<DWORD> ProcessIds() const
    {
        // The list's identifiers run past its declared one-element array, so
        // they are read from the buffer by offset.
        constexpr std::size_t kRoom = 256;
        constexpr std::size_t kIdsAt = offsetof(JOBOBJECT_BASIC_PROCESS_ID_LIST, ProcessIdList);
        std::vector<unsigned char> buffer(kIdsAt + kRoom * sizeof(ULONG_PTR));
        std::vector<DWORD> result;
        if (!joined_ || !QueryInformationJobObject(job_, JobObjectBasicProcessIdList, buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), nullptr))
            return result;
        JOBOBJECT_BASIC_PROCESS_ID_LIST head;
        std::memcpy(&head, buffer.data(), sizeof head);
        for (std::size_t i = 0; i < head.NumberOfProcessIdsInList && i < kRoom; ++i) {
            ULONG_PTR id = 0;
            std::memcpy(&id, buffer.data() + kIdsAt + i * sizeof id, sizeof id);
            result.push_back(static_cast<DWORD>(id));
        }
        return result;
    }
    // The images of the job's processes still running, but for the system's
    // own (Wine starts its services, rpcss.exe and the like, on a program's
    // behalf, and they end in their own time).
    std::vector<std::string> RunningPrograms() const
    {
        std::vector<std::string> running;
        for (const DWORD id : ProcessIds()) {
            const std::string image = ImageOf(id);
            if (!image.empty() && !InSystemFolder(image)) running.push_back(image);
        }
        return running;
    }
    bool Running() const { return !RunningPrograms().empty(); }

  private:
    // The full path of a running process's program, or the empty text once
    // it has ended.
    static std::string ImageOf(DWORD id)
    {
        const HANDLE process =
            OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, id);
        if (process == nullptr) return "";
        char path[MAX_PATH] = "";
        DWORD size = sizeof path;
        const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT &&
                             QueryFullProcessImageNameA(process, 0, path, &size);
        CloseHandle(process);
        return running ? std::string(path, size) : "";
    }
    static bool InSystemFolder(const std::string& image)
    {
        char windows[MAX_PATH] = "";
        const UINT length = GetSystemWindowsDirectoryA(windows, sizeof windows);
        const std::string folder = std::string(windows, length) + "\\";
        return length > 0 && image.size() > folder.size() &&
               CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, image.c_str(),
                              static_cast<int>(folder.size()), folder.c_str(),
                              static_cast<int>(folder.size())) == CSTR_EQUAL;
    }

    HANDLE job_;
    bool joined_ = false;
};

struct BoxSearch {
    std::vector<DWORD> processIds;
    HWND box;
};

inline BOOL CALLBACK FindReportBox(HWND window, LPARAM data)
{
    auto* search = reinterpret_cast<BoxSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[32] = "";
    GetClassNameA(window, className, sizeof className);
    const auto& ids = search->processIds;
    if (std::find(ids.begin(), ids.end(), owner) != ids.end() &&
        std::string(className) == "#32770") {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

inline std::string ProgramInBinDir(const std::string& file)
{
    const char* dir = std::getenv("BILMEX_BIN_DIR");
    return std::string(dir ? dir : ".") + "\\" + file;
}

inline std::string SetupProgram(int product)
{
    return ProgramInBinDir("Setup" + std::to_string(product) + ".exe");
}

inline double Milliseconds()
{
    LARGE_INTEGER count, frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// An exit code among the system's error codes (0xC0000000 and up) is the
// code of the exception that ended a crashed program: the test prefixes
// start no debugger, so a crash ends the process at once with it.
inline bool CrashedWith(DWORD exitCode)
{
    return exitCode >= 0xC0000000u;
}

// Called while the report box is up, with the box and the program's process.
using WhileBoxShown = void (*)(HWND box, DWORD processId);

struct RunOptions {
    WhileBoxShown whileShown = nullptr;
    std::string commandLine = {};  // the whole command line; empty: the program quoted, the text
    DWORD pollMs = 50;             // how often the box is looked for
    double pollGrowth = 0;         // and at most this fraction of the time gone by, if more
    DWORD boxWaitMs = 20000;       // a box later than this fails the run
    DWORD endWaitMs = 20000;       // and so does a program that does not end
};

// Starts a program with a command text in a folder, reads its box (or its
// child's) once it is shown with its text in place, presses OK and waits for
// the end of the program and of every process it started.
inline Report RunAndAnswer(const std::string& program, const std::string& commandText,
                           const std::string& folder, const RunOptions& options = {})
{
    Report report;
    std::string commandLine =
        options.commandLine.empty() ? "\"" + program + "\" " + commandText : options.commandLine;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ProcessJob job;
    const double start = Milliseconds();
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_SUSPENDED, nullptr, folder.c_str(), &startup, &process)) {
        check::Fail(HERE,
                    "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")");
        return report;
    }
    job.Add(process.hProcess);
    ResumeThread(process.hThread);
    while (!report.seen && Milliseconds() - start < options.boxWaitMs) {
        // Every look is a round trip to the Wine server, which the program
        // under test needs too: a long run is looked at less often.
        const DWORD pollMs = std::max(
            options.pollMs, static_cast<DWORD>((Milliseconds() - start) * options.pollGrowth));
        BoxSearch search{job.ProcessIds(), nullptr};
        search.processIds.push_back(process.dwProcessId);
        EnumWindows(FindReportBox, reinterpret_cast<LPARAM>(&search));
        char caption[256] = "", text[2048] = "";
        if (search.box != nullptr && IsWindowVisible(search.box) &&
            GetDlgItemTextA(search.box, 0xFFFF, text, sizeof text) > 0) {
            GetWindowTextA(search.box, caption, sizeof caption);
            report.seen = true;
            report.caption = caption;
            report.text = text;
            if (options.whileShown) options.whileShown(search.box, process.dwProcessId);
            PostMessageA(search.box, WM_COMMAND, IDOK, 0);
        } else if (WaitForSingleObject(process.hProcess, pollMs) == WAIT_OBJECT_0) {
            if (!job.Running()) break;  // all ended without a box
            Sleep(pollMs);
        }
    }
    if (WaitForSingleObject(process.hProcess, options.endWaitMs) != WAIT_OBJECT_0) {
        check::Fail(HERE, program + " did not end");
        TerminateProcess(process.hProcess, 1);
    }
    for (const double ended = Milliseconds();
         job.Running() && Milliseconds() - ended < options.endWaitMs;)
        Sleep(options.pollMs);
    if (const auto left = job.RunningPrograms(); !left.empty()) {
        std::string names;
        for (const std::string& image : left) names += " " + image;
        check::Fail(HERE, "processes started by " + program + " did not end:" + names);
    }
    report.milliseconds = Milliseconds() - start;
    GetExitCodeProcess(process.hProcess, &report.exitCode);
    if (CrashedWith(report.exitCode))
        std::printf("%s crashed: exception 0x%08lX\n", program.c_str(), report.exitCode);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return report;
}

// Starts SetupN.exe with the command text in a folder and answers its box.
inline Report RunSetup(int product, const std::string& commandText, const std::string& folder,
                       WhileBoxShown whileShown = nullptr)
{
    return RunAndAnswer(SetupProgram(product), commandText, folder, {whileShown});
}

// Windows-1252 texts of the report.
inline std::string FirstLine(const std::string& name, const std::string& user = "")
{
    return "Instala\xE7\xE3o do " + name +
           " conclu\xED"
           "da" +
           (user.empty() ? "" : " para " + user) + ".";
}
inline const std::string kMenuSentence =
    "\nFoi criado um atalho no menu Iniciar - Programas - Bilmex.";
inline const std::string kDesktopSentence = "\nFoi criado um atalho na \xE1rea de trabalho.";
inline const std::string kNoShortcuts = "\nN\xE3o foi poss\xEDvel criar os atalhos.";
inline const std::string kMethod2 = "\nM\xE9todo 2";

// The end of a test program: its name and verdict, and its exit code.
inline int Finish(const char* name)
{
    std::printf("%s: ", name);
    return check::Summary();
}

}  // namespace driver
