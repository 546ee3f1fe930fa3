// The setup where nobody can see a window: started on a window station of
// its own, which is not visible, as the packages' action starts it, it does
// its whole work, shows no box, writes its report to its standard output and
// ends with code 0. BILMEX_SMOKE_TEST
#include "installer/hidden_run_win.h"
#include "tests/wine/setup_driver.h"

using namespace driver;

namespace {

const std::string kAllUsers = "C:\\Users\\All Users";

void InstallerWritesItsReportAndDoesItsWork()
{
    MakeFolders("C:\\Tarv\\Zot");
    MakeFolders(kAllUsers + "\\Desktop");
    CHECK(CopyFileA(SetupProgram(1).c_str(), "C:\\Tarv\\Zot\\Setup1.exe", FALSE));
    WriteBytes("C:\\Tarv\\Zot\\Zot.exe", "MZ the program");
    WriteBytes("C:\\Tarv\\Zot\\A.DA2", "old data");
    const installer::HiddenRun run =
        installer::RunOnHiddenStation("C:\\Tarv\\Zot", "\"C:\\Tarv\\Zot\\Setup1.exe\" 0");
    CHECK(run.started);
    CHECK_EQ(run.exitCode, 0u);
    CHECK_EQ(run.output, "Instalador\r\n" + FirstLine("Trelvano") + "\r\n" +
                             "Foi criado um atalho na \xE1rea de trabalho.\r\n");
    CHECK_EQ(ReadBytes("C:\\Tarv\\Zot\\A.DAT"), std::string("old data"));
    const std::string link = kAllUsers + "\\Desktop\\Trelvano.lnk";
    if (CHECK(Exists(link))) QueueLinkCheck(link, "C:\\Tarv\\Zot\\Zot.exe", "C:\\Tarv\\Zot");
}

void UpdaterWritesItsReport()
{
    const installer::HiddenRun run =
        installer::RunOnHiddenStation("C:\\Tarv\\Zot", "\"C:\\Tarv\\Zot\\Setup1.exe\" 2");
    CHECK(run.started);
    CHECK_EQ(run.exitCode, 0u);
    CHECK_EQ(run.output, "Atualizador\r\n" + FirstLine("Trelvano") + "\r\n");
}

// A program that is not there is reported as not started, with its error.
void MissingProgramIsNotStarted()
{
    const installer::HiddenRun run =
        installer::RunOnHiddenStation("C:\\Tarv\\Zot", "\"C:\\Tarv\\Zot\\Missing.exe\" 0");
    CHECK(!run.started);
    CHECK_EQ(run.error, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace

int main()
{
    if (!CHECK_EQ(GetACP(), 1252u)) return Finish("setup unattended");
    InstallerWritesItsReportAndDoesItsWork();
    UpdaterWritesItsReport();
    MissingProgramIsNotStarted();
    return Finish("setup unattended");
}
