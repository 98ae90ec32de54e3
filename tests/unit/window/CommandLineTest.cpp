// The programs' command line: what each argument list makes the program do.

#include "window/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Leaves out the fourth text, the package's version, which only the free edition below gives.
const cmdline::TProgramTexts Program{"korvane", "1.2.3",
                                     "A volume control. Settings are made in its window."};

// Name becomes part of the test's name, so it must be unique and hold only letters and digits. The
// pieces are looked for one by one, so their order does not matter.
struct TCase {
    const char* Name;
    std::vector<const char*> Arguments; // after the program's own name
    bool Run;
    int ExitCode;
    bool ToErrorOutput;
    std::vector<std::string> OutputHas; // pieces the printed text holds
};

// Asking for help or the version ends with code 0 on normal output, while a wrong argument ends
// with the usage error code on error output. Only the case without arguments runs the program.
const TCase Cases[] = {
    {"NoArgumentsStartTheProgram", {}, true, 0, false, {}},
    {"LongHelpPrintsTheUsage", {"--help"}, false, 0, false, {"Usage: korvane", "--version"}},
    {"ShortHelpPrintsTheUsage", {"-h"}, false, 0, false, {"Usage: korvane"}},
    {"LongVersionPrintsNameAndVersion", {"--version"}, false, 0, false, {"korvane 1.2.3\n"}},
    {"ShortVersionPrintsNameAndVersion", {"-V"}, false, 0, false, {"korvane 1.2.3\n"}},
    {"UnknownOptionIsAnErrorWithTheUsage",
     {"--volume=3"},
     false,
     cmdline::UsageErrorExitCode,
     true,
     {"korvane: unknown option '--volume=3'", "Usage: korvane"}},
    {"UnknownShortOptionIsAnError",
     {"-x"},
     false,
     cmdline::UsageErrorExitCode,
     true,
     {"unknown option '-x'"}},
    {"PlainArgumentIsAnError",
     {"file.kvt"},
     false,
     cmdline::UsageErrorExitCode,
     true,
     {"unexpected argument 'file.kvt'", "Usage:"}},
    {"LoneDashIsAnArgumentNotAnOption",
     {"-"},
     false,
     cmdline::UsageErrorExitCode,
     true,
     {"unexpected argument '-'"}},
    // The first argument decides, as getopt programs do.
    {"HelpBeforeAnUnknownOptionAnswers", {"--help", "--bogus"}, false, 0, false, {"Usage:"}},
    {"UnknownOptionBeforeHelpIsAnError",
     {"--bogus", "--help"},
     false,
     cmdline::UsageErrorExitCode,
     true,
     {"'--bogus'"}},
    {"VersionBeforeHelpPrintsTheVersion",
     {"--version", "--help"},
     false,
     0,
     false,
     {"korvane 1.2.3\n"}},
    {"OptionsAreCaseSensitive", {"--HELP"}, false, cmdline::UsageErrorExitCode, true, {"'--HELP'"}},
};

class CommandLine : public ::testing::TestWithParam<TCase> {};

TEST_P(CommandLine, DecidesWhatTheProgramDoes) {
    const TCase& c = GetParam();
    // Stands for the program's name in argv[0], so the case's own arguments start at index 1, as
    // in main.
    std::vector<const char*> argv{"korvane"};
    argv.insert(argv.end(), c.Arguments.begin(), c.Arguments.end());
    // The closing null is in the array but not in the count: "--help" alone makes three entries
    // and a count of 2.
    argv.push_back(nullptr);
    const cmdline::TCommandLineOutcome outcome =
        cmdline::ParseCommandLine(Program, static_cast<int>(argv.size() - 1), argv.data());
    EXPECT_EQ(outcome.Run, c.Run);
    EXPECT_EQ(outcome.ExitCode, c.ExitCode);
    EXPECT_EQ(outcome.ToErrorOutput, c.ToErrorOutput);
    // A program that starts must print nothing, which the empty list of pieces could not check by
    // itself.
    if (c.Run) {
        EXPECT_TRUE(outcome.Output.empty());
    }
    for (const std::string& piece : c.OutputHas)
        EXPECT_NE(outcome.Output.find(piece), std::string::npos)
            << "\"" << piece << "\" missing from:\n"
            << outcome.Output;
}

// Names each test after its case instead of its index, so a failure reads as
// Arguments/CommandLine.DecidesWhatTheProgramDoes/LoneDashIsAnArgumentNotAnOption.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A count of 0 comes without even a program name, so the parser must not touch the vector.
TEST(CommandLineEdges, NoArgumentVectorStartsTheProgram) {
    EXPECT_TRUE(cmdline::ParseCommandLine(Program, 0, nullptr).Run);
}

// The free edition names its own version and the package's, and has no
// window to make settings in.
const cmdline::TProgramTexts FreeEdition{"KorvaneFree", "1.0 (201)", "A volume control.", "1.51.0"};

TEST(CommandLineEdges, UsageNamesTheProgramAndSaysWhatItIsGiven) {
    const std::string usage = cmdline::UsageText(FreeEdition);
    // Searching backwards from position 0 can match only at the start, so this checks how the text
    // begins.
    EXPECT_EQ(usage.rfind("Usage: KorvaneFree [OPTION]\nA volume control.\n", 0), 0u) << usage;
    // The sentence about settings belongs to the other program's description, so the usage text
    // must not add one itself.
    EXPECT_EQ(usage.find("Settings"), std::string::npos);
    EXPECT_NE(usage.back(), ' ');
}

// The whole output is compared, so the package line must follow the program's own and nothing else
// may be printed.
TEST(CommandLineEdges, AVersionOfItsOwnNamesThePackagesToo) {
    const char* argv[] = {"KorvaneFree", "--version", nullptr};
    EXPECT_EQ(cmdline::ParseCommandLine(FreeEdition, 2, argv).Output,
              "KorvaneFree 1.0 (201)\nPart of Korvane 1.51.0\n");
}

} // namespace
