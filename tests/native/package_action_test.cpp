// The packages' own action: the data a package hands it, the lines of a
// program's output for the log, and the unattended setup report shown again
// as the setup's box would show it.
#include <gtest/gtest.h>

#include "installer/package_action.h"
#include "setup/setup.h"

namespace {

using installer::PackageCommand;

TEST(PackageAction, ReadsTheLevelTheFolderAndTheCommandLine)
{
    const struct {
        const char* data;
        std::optional<PackageCommand> command;
    } cases[] = {
        {"2|C:\\Tarv\\Zot|\"C:\\Tarv\\Zot\\Setup1.exe\" 0",
         PackageCommand{2, "C:\\Tarv\\Zot", "\"C:\\Tarv\\Zot\\Setup1.exe\" 0"}},
        {"5|C:\\|a.exe", PackageCommand{5, "C:\\", "a.exe"}},
        // A command line may hold the separator itself.
        {"3|D:\\x|a.exe |b|", PackageCommand{3, "D:\\x", "a.exe |b|"}},
        {"|C:\\Tarv|a.exe", std::nullopt},      // no level
        {"x|C:\\Tarv|a.exe", std::nullopt},     // a level that is no number
        {"1234|C:\\Tarv|a.exe", std::nullopt},  // no such level
        {"2|Tarv|a.exe", std::nullopt},         // not a full path
        {"2|C:Tarv|a.exe", std::nullopt},
        {"2|C:\\Tarv|", std::nullopt},  // nothing to run
        {"2|C:\\Tarv", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const auto command = installer::ParsePackageCommand(c.data);
        ASSERT_EQ(command.has_value(), c.command.has_value());
        if (!command) continue;
        EXPECT_EQ(command->uiLevel, c.command->uiLevel);
        EXPECT_EQ(command->folder, c.command->folder);
        EXPECT_EQ(command->commandLine, c.command->commandLine);
    }
}

TEST(PackageAction, SplitsTheOutputIntoLines)
{
    const struct {
        const char* output;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},  // an unfinished last line is kept
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n", {"a\rb"}},  // a CR alone is part of its line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        EXPECT_EQ(installer::OutputLines(c.output), c.lines);
    }
}

// What the setup writes where no box can be seen comes back, in the
// installer's box, as the text of the setup's own box.
TEST(PackageAction, ShowsTheUnattendedReportAsTheSetupsBoxWould)
{
    const char* texts[] = {
        "Instala\xE7\xE3o do Trelvano conclu\xED"
        "da.",
        "Instala\xE7\xE3o do Yorl conclu\xED"
        "da para ana.\nN\xE3o foi poss\xEDvel criar os atalhos.",
        "Instala\xE7\xE3o do Wek conclu\xED"
        "da.\nFoi criado um atalho na \xE1rea de trabalho.\n"
        "M\xE9todo 2",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(installer::ReportBoxText(setup::UnattendedReport("Instalador", text)),
                  std::optional<std::string>(text));
    }
    EXPECT_EQ(installer::ReportBoxText(""), std::nullopt);
    EXPECT_EQ(installer::ReportBoxText("Instalador\r\n"), std::nullopt);
}

TEST(PackageAction, SaysWhyAProgramDidNotRun)
{
    EXPECT_EQ(installer::NotStartedLine("\"C:\\Tarv\\Zot\\Setup1.exe\" 0", 2),
              "N\xE3o foi poss\xEDvel iniciar \"C:\\Tarv\\Zot\\Setup1.exe\" 0 (erro 2).");
    EXPECT_EQ(installer::FailedLine("\"C:\\Tarv\\Zot\\Setup1.exe\" 0", 3221225477),
              "\"C:\\Tarv\\Zot\\Setup1.exe\" 0 terminou com o c\xF3"
              "digo 3221225477.");
}

}  // namespace
