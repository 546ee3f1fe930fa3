// Times the setup program under Wine against a floor program that only shows
// and closes a message box. Both are run the same way: start, find the box,
// press OK, wait for the end. The setup runs in start mode 1 in C:\Tarv\Zot
// with Zot.exe there and an all-users profile, with 0, 10, 1000 and 10000
// .DA2 files made before each run (not timed); floor and setup runs take
// turns. The migration's cost per file is the setup's time above its time
// without files, divided by the number of files.
// usage: setup_bench [REPETITIONS [LARGE_REPETITIONS]]
//   LARGE_REPETITIONS (default REPETITIONS / 3, at least 1) is for 10000 files.
// Prints one line per file count:
//   setup_bench da2=N runs=R setup_median_ms=S floor_median_ms=F ratio=S/F
//               ms_per_file=(S - S0)/N copy_ms_per_file=C
// where C is the cost per file of copying and deleting the same files in a
// plain loop, the migration's own floor.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/wine/setup_driver.h"

namespace {

const std::string kProductFolder = "C:\\Tarv\\Zot";
const std::string kProfile = "C:\\Users\\All Users";

// The box is looked for every 5 ms, or every 2 % of the time gone by when
// that is longer: often enough to add little to either program's time, and
// rarely enough not to keep the Wine server, which every file operation of
// the migration needs, busy with the looking. The wait for the box grows
// with the files the setup has to move.
driver::Report RunAndAnswer(const std::string& program, const std::string& commandText,
                            const std::string& folder, int da2Files)
{
    driver::RunOptions options;
    options.pollMs = 5;
    options.pollGrowth = 0.02;
    options.boxWaitMs = 60000 + 100 * static_cast<DWORD>(da2Files);
    options.endWaitMs = 60000;
    return driver::RunAndAnswer(program, commandText, folder, options);
}

std::vector<std::string> NamesIn(const std::string& pattern)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

void DeleteMatching(const std::string& pattern)
{
    for (const std::string& name : NamesIn(kProductFolder + "\\" + pattern))
        DeleteFileA((kProductFolder + "\\" + name).c_str());
}

// The product installed, an all-users profile with its two folders.
bool PrepareMachine()
{
    driver::MakeFolders(kProductFolder);
    driver::MakeFolders(kProfile + "\\Menu Iniciar\\Programas");
    driver::MakeFolders(kProfile + "\\Desktop");
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof windows);
    // A real program stands in for Zot.exe.
    const std::string program = kProductFolder + "\\Zot.exe";
    return CopyFileA((std::string(windows) + "\\notepad.exe").c_str(), program.c_str(), FALSE) ||
           driver::WriteBytes(program, "MZ");
}

// Every run starts from the same state: no shortcuts, no .DAT files, and
// the given number of .DA2 files.
void ResetState(int da2Files)
{
    driver::RemoveTree(kProfile + "\\Menu Iniciar\\Programas\\Bilmex");
    DeleteFileA((kProfile + "\\Desktop\\Trelvano.lnk").c_str());
    DeleteMatching("*.DAT");
    DeleteMatching("*.DA2");
    const std::string record(128, 'r');
    for (int i = 0; i < da2Files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "\\ARQ%04d.DA2", i);
        driver::WriteBytes(kProductFolder + name, record);
    }
}

bool CheckRun(const driver::Report& run, const char* what, int da2Files, int line)
{
    const check::Where where{__FILE__, line};
    const bool seen = check::That(where, run.seen, "the box was seen");
    const bool ended = check::That(where, run.exitCode == 0, "the exit code is 0");
    const bool ok = seen && ended;
    if (!ok) std::printf("  (%s with %d .DA2 files)\n", what, da2Files);
    return ok;
}

// The setup's work done: every .DA2 file moved to a .DAT file.
void CheckMigrated(int da2Files, int line)
{
    const auto dat = NamesIn(kProductFolder + "\\*.DAT").size();
    const auto da2 = NamesIn(kProductFolder + "\\*.DA2").size();
    if (!check::That({__FILE__, line}, dat == static_cast<std::size_t>(da2Files) && da2 == 0,
                     "every .DA2 file became a .DAT file"))
        std::printf("  (%zu .DAT and %zu .DA2 files of %d)\n", dat, da2, da2Files);
}

// The migration's own floor: the same files copied and deleted by a plain
// loop in this program, one copy that refuses to overwrite and one deletion
// per file, as the setup makes them. Under Wine each new name costs a scan
// of the folder, so this floor itself grows with the folder.
double CopyFloorMsPerFile(int da2Files)
{
    if (da2Files == 0) return 0;
    ResetState(da2Files);
    const double start = driver::Milliseconds();
    for (int i = 0; i < da2Files; ++i) {
        char da2[32], dat[32];
        std::snprintf(da2, sizeof da2, "\\ARQ%04d.DA2", i);
        std::snprintf(dat, sizeof dat, "\\ARQ%04d.DAT", i);
        if (CopyFileA((kProductFolder + da2).c_str(), (kProductFolder + dat).c_str(), TRUE))
            DeleteFileA((kProductFolder + da2).c_str());
    }
    const double elapsed = driver::Milliseconds() - start;
    CheckMigrated(da2Files, __LINE__);
    return elapsed / da2Files;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int largeRepetitions =
        argc > 2 ? std::max(1, std::atoi(argv[2])) : std::max(1, repetitions / 3);
    if (!CHECK(PrepareMachine())) return 1;
    const std::string floorProgram = driver::ProgramInBinDir("MsgBoxFloor.exe"),
                      setupProgram = driver::SetupProgram(1);
    // One untimed run of each first, so neither pays for the first start.
    ResetState(0);
    CheckRun(RunAndAnswer(floorProgram, "1", kProductFolder, 0), "floor", 0, __LINE__);
    CheckRun(RunAndAnswer(setupProgram, "1", kProductFolder, 0), "setup", 0, __LINE__);

    constexpr int kCounts = 4;
    const int counts[kCounts] = {0, 10, 1000, 10000};
    const auto runsOf = [&](int c) { return counts[c] >= 10000 ? largeRepetitions : repetitions; };
    std::vector<double> floorTimes[kCounts], setupTimes[kCounts];
    for (int r = 0; r < repetitions; ++r) {
        for (int c = 0; c < kCounts; ++c) {
            if (r >= runsOf(c)) continue;
            ResetState(counts[c]);
            // Take turns at going first, so neither always follows the other.
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn + r) % 2 == 0) {
                    const driver::Report run =
                        RunAndAnswer(floorProgram, "1", kProductFolder, counts[c]);
                    if (CheckRun(run, "floor", counts[c], __LINE__))
                        floorTimes[c].push_back(run.milliseconds);
                } else {
                    const driver::Report run =
                        RunAndAnswer(setupProgram, "1", kProductFolder, counts[c]);
                    if (CheckRun(run, "setup", counts[c], __LINE__))
                        setupTimes[c].push_back(run.milliseconds);
                    CheckMigrated(counts[c], __LINE__);
                }
            }
        }
    }
    const double withoutFiles = Median(setupTimes[0]);
    for (int c = 0; c < kCounts; ++c) {
        const double s = Median(setupTimes[c]), f = Median(floorTimes[c]);
        std::printf(
            "setup_bench da2=%d runs=%zu setup_median_ms=%.2f floor_median_ms=%.2f "
            "ratio=%.3f",
            counts[c], setupTimes[c].size(), s, f, f > 0 ? s / f : 0.0);
        if (counts[c] > 0)
            std::printf(" ms_per_file=%.3f copy_ms_per_file=%.3f", (s - withoutFiles) / counts[c],
                        CopyFloorMsPerFile(counts[c]));
        std::printf("\n");
    }
    ResetState(0);
    return check::failures == 0 ? 0 : 1;
}
