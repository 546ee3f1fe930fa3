// Runs a setup program under Wine the way an installer would, or an installer
// package that starts one, then reads the setup's report box, prints caption
// and text (as UTF-8), and presses OK.
// usage: report_reader PRODUCT|PROGRAM COMMAND-TEXT FOLDER
#include <string>

#include "tests/wine/setup_driver.h"

namespace {

std::string Utf8FromWindows1252(const std::string& text)
{
    std::wstring wide(text.size() + 1, L'\0');
    const int n =
        MultiByteToWideChar(1252, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    std::string utf8(static_cast<std::size_t>(n) * 3 + 1, '\0');
    const int m = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, utf8.data(),
                                      static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(m > 0 ? static_cast<std::size_t>(m - 1) : 0);
    return utf8;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::printf("usage: report_reader PRODUCT|PROGRAM COMMAND-TEXT FOLDER\n");
        return 2;
    }
    // A catalogue row names its setup program; anything else is a program.
    const std::string first = argv[1];
    const bool product = first.size() == 1 && first[0] >= '1' && first[0] <= '6';
    const std::string program = product ? driver::SetupProgram(first[0] - '0') : first;
    const driver::Report report = driver::RunAndAnswer(program, argv[2], argv[3]);
    if (!report.seen) {
        std::printf("no report box appeared\n");
        return 1;
    }
    std::printf("[%s]\n%s\n(exit code %lu)\n", Utf8FromWindows1252(report.caption).c_str(),
                Utf8FromWindows1252(report.text).c_str(), report.exitCode);
    return report.exitCode == 0 ? 0 : 1;
}
