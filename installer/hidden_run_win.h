// Runs a program on a window station of its own, which no user sees, with
// its standard output and error read back: a deployment's way to start a
// program that must never wait for someone to answer a window.
#pragma once

#include <windows.h>

#include <string>

namespace installer {

struct HiddenRun {
    bool started = false;
    DWORD error = 0;     // why it could not be started
    DWORD exitCode = 0;  // once it has ended
    std::string output;  // its standard output and error, as written
};

// Starts the command line in the folder on a new window station and desktop,
// reads everything the program writes until it and whatever inherited its
// output have ended, and waits for the program's end.
HiddenRun RunOnHiddenStation(const std::string& folder, std::string commandLine);

}  // namespace installer
