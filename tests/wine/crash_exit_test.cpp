// A program that crashes in a test prefix ends at once with the code of its
// exception, with no debugger started and no window left waiting, and the
// driver that ran it reports the code. BILMEX_SMOKE_TEST
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/wine/setup_driver.h"

namespace {

[[noreturn]] void Crash()
{
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    ExitProcess(0);  // not reached
}

std::string ProgramPath()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--crash") Crash();
    driver::RunOptions options;
    options.boxWaitMs = 10000;
    options.endWaitMs = 10000;
    const driver::Report run = driver::RunAndAnswer(ProgramPath(), "--crash", "C:\\", options);
    CHECK(!run.seen);
    CHECK(driver::CrashedWith(run.exitCode));
    CHECK_EQ(run.exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    return driver::Finish("crash_exit_test");
}
