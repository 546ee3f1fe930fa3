// The decisions of the packages' own action.
#include "installer/package_action.h"

namespace installer {

std::optional<PackageCommand> ParsePackageCommand(std::string_view data)
{
    const std::size_t levelEnd = data.find('|');
    if (levelEnd == std::string_view::npos || levelEnd == 0 || levelEnd > 3) return std::nullopt;
    PackageCommand command;
    for (const char c : data.substr(0, levelEnd)) {
        if (c < '0' || c > '9') return std::nullopt;
        command.uiLevel = command.uiLevel * 10 + (c - '0');
    }
    const std::size_t folderEnd = data.find('|', levelEnd + 1);
    if (folderEnd == std::string_view::npos) return std::nullopt;
    command.folder = data.substr(levelEnd + 1, folderEnd - levelEnd - 1);
    command.commandLine = data.substr(folderEnd + 1);
    // A drive letter, a colon and a backslash: the action runs nowhere else.
    const bool fullPath =
        command.folder.size() >= 3 && command.folder[1] == ':' && command.folder[2] == '\\';
    if (!fullPath || command.commandLine.empty()) return std::nullopt;
    return command;
}

std::vector<std::string> OutputLines(std::string_view output)
{
    std::vector<std::string> lines;
    while (!output.empty()) {
        const std::size_t end = output.find('\n');
        std::string_view line = output.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return lines;
}

std::optional<std::string> ReportBoxText(std::string_view output)
{
    const std::vector<std::string> lines = OutputLines(output);
    if (lines.size() < 2) return std::nullopt;
    std::string text = lines[1];
    for (std::size_t i = 2; i < lines.size(); ++i) text += "\n" + lines[i];
    return text;
}

std::string NotStartedLine(std::string_view commandLine, unsigned long error)
{
    return "N\xE3o foi poss\xEDvel iniciar " + std::string(commandLine) + " (erro " +
           std::to_string(error) + ").";
}

std::string FailedLine(std::string_view commandLine, unsigned long exitCode)
{
    return std::string(commandLine) + " terminou com o c\xF3" + "digo " + std::to_string(exitCode) +
           ".";
}

}  // namespace installer
