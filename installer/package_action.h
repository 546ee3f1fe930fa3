// The decisions of the Windows Installer packages' own action, which runs a
// program of the package on a window station nobody sees and hands what it
// writes to the installer's log. Nothing here includes windows.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace installer {

// What a deferred action runs, as its data carries it (the package sets
// "[UILevel]|folder|command line"): the installer's user interface level, the
// folder to run in and the command line.
struct PackageCommand {
    int uiLevel = 0;
    std::string folder;
    std::string commandLine;
};

// None when the data is not in that form: a level of digits, a folder that is
// a full path, a command line that is not empty.
std::optional<PackageCommand> ParsePackageCommand(std::string_view data);

// The installer's full user interface (INSTALLUILEVEL_FULL): only there does
// someone watch, so only there is the setup's report shown as well as logged.
constexpr int kFullInterface = 5;

// The lines of a program's output, for the log: split at line ends, a CR
// before the LF dropped, an unfinished last line kept.
std::vector<std::string> OutputLines(std::string_view output);

// The text of the box that shows an unattended setup report in the
// installer's full interface: the report without its caption's line, its
// lines joined by LF as the setup's own box shows them. None when the output
// is no such report.
std::optional<std::string> ReportBoxText(std::string_view output);

// The log's lines when the program could not be started, and when it ended
// with a code other than 0.
std::string NotStartedLine(std::string_view commandLine, unsigned long error);
std::string FailedLine(std::string_view commandLine, unsigned long exitCode);

}  // namespace installer
