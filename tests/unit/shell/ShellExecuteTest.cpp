// "open" on programs, documents and addresses, with fake programs on PATH.

#include "FakePrograms.h"

#include "platform/shell/ShellExecute.h"

#include <cerrno>
#include <csignal>
#include <functional>
#include <sys/wait.h>

namespace shelltest {
namespace {

using namespace shell;

// ShellExecuteOpen is judged by two things, the code it returns and the record a fake program
// leaves. The code comes back before the program need have recorded anything, so the tests of a
// success first assert seStarted and then wait for the run. Single tests cover programs that are
// started directly, one table covers targets handed to the desktop's opener, and another covers
// failures, where nothing may have run. ShellErrorText is checked by itself, without fake
// programs.
constexpr std::chrono::seconds PromptReturn{2};

using ShellExecuteOpenTest = FakeProgramsTest;

TEST_F(ShellExecuteOpenTest, StartsAProgramOnPathByItsWholeNameWithoutAShell) {
    // A shell would split this at the blank and the semicolon and find no "mix".
    const fs::path program = Fakes.Add("mix er;touch x");
    ASSERT_EQ(ShellExecuteOpen("mix er;touch x"), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(program);
    ASSERT_TRUE(run);
    // No arguments means that the text after the blank stayed part of the program's name.
    EXPECT_EQ(run->Arguments, Words{});
}

TEST_F(ShellExecuteOpenTest, StartsAnExecutableGivenByPath) {
    // This folder is not on PATH, so the program can be found only by the path given.
    const fs::path program = Fakes.AddAt(Fakes.Folder() / "tools" / "mixer");
    ASSERT_EQ(ShellExecuteOpen(program.string()), seStarted);
    EXPECT_TRUE(Fakes.WaitForRun(program));
}

TEST_F(ShellExecuteOpenTest, ReturnsWhileTheProgramRunsAndLeavesNoChildToWaitFor) {
    const fs::path program = Fakes.Add("long-runner", /*staysRunning=*/true);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(ShellExecuteOpen("long-runner"), seStarted);
    // Measured before waiting for the record, so the time the script takes to start does not
    // count. Two seconds leave room for a busy machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, PromptReturn);
    const std::optional<TRun> run = Fakes.WaitForRun(program);
    ASSERT_TRUE(run);
    // Neither the running program nor the middle process is a child of ours.
    const pid_t child = ::waitpid(-1, nullptr, WNOHANG);
    // Saved at once, because the checks below may call functions that change errno.
    const int error = errno;
    // With WNOHANG, waitpid gives 0 while a child still runs and a process id for one that has
    // ended. Only -1 with ECHILD shows that there is no child at all, so nothing else in this
    // process may leave one behind.
    EXPECT_EQ(child, -1);
    EXPECT_EQ(error, ECHILD);
    ::kill(run->Pid, SIGTERM);
}

TEST_F(ShellExecuteOpenTest, RunsACommandWithArgumentsThatIsNoFileAsACommandLine) {
    const fs::path program = Fakes.Add("pavucontrol");
    // No file has this whole text as its name, so it is split into a program and its arguments.
    // The test with "mix er;touch x" shows the other order: a file of the whole name wins.
    ASSERT_EQ(ShellExecuteOpen("pavucontrol --tab=3"), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(program);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Arguments, Words{"--tab=3"});
}

// Both members are functions because the temporary folder, and so the target's path, is known only
// once the test runs.
struct TOpenerCase {
    const char* Name;
    // Makes the target among the fake programs; returns what is opened.
    std::function<std::string(TFakePrograms&)> Target;
    // What the opener is given, from the target.
    std::function<std::string(const std::string&)> Expected;
};

using ShellExecuteOpenerTest = FakeProgramsCaseTest<TOpenerCase>;

TEST_P(ShellExecuteOpenerTest, GivesTheTargetToTheDesktopOpener) {
    const fs::path opener = Fakes.Add(std::string(DesktopOpener));
    const std::string target = GetParam().Target(Fakes);
    ASSERT_EQ(ShellExecuteOpen(target), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(opener);
    ASSERT_TRUE(run);
    // A single word is expected even for addresses with blanks, a semicolon or a question mark, so
    // the target must arrive unsplit.
    EXPECT_EQ(run->Arguments, Words{GetParam().Expected(target)});
}

std::string Same(const std::string& target) {
    return target;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellExecuteOpenerTest,
    ::testing::Values(
        TOpenerCase{"Document", [](TFakePrograms& fakes) { return fakes.AddDocument(); }, Same},
        // A path with steps is given to the opener as a plain absolute path.
        TOpenerCase{
            "DocumentOnAWindingPath",
            [](TFakePrograms& fakes) {
                // The document lies in the folder above "bin", so the path bin/../a b.txt reaches
                // it and normalizes to "a b.txt" directly in that folder.
                fakes.AddDocument("a b.txt");
                return (fakes.Bin() / ".." / "a b.txt").string();
            },
            [](const std::string& target) { return fs::path(target).lexically_normal().string(); }},
        TOpenerCase{"Folder", [](TFakePrograms& fakes) { return fakes.Folder().string(); }, Same},
        TOpenerCase{"WebAddress", Given("https://example.org/a b?c=1;d"), Same},
        TOpenerCase{"MailAddress", Given("mailto:support@example.org?subj=Korvane feedback"),
                    Same}),
    TCaseName());

using ShellExecuteFailureTest = FakeProgramsCaseTest<TResultCase>;

// The target is made before the call, and NothingRan looks only after a moment, so a program
// started late is noticed too.
TEST_P(ShellExecuteFailureTest, StartsNothingAndReportsTheCode) {
    EXPECT_EQ(ShellExecuteOpen(GetParam().Target(Fakes)), GetParam().Expected);
    EXPECT_TRUE(Fakes.NothingRan());
}

// The codes tell apart what is missing: an unknown name gives seFileNotFound, but a path through
// the absent folder "gone" gives sePathNotFound. No case installs an opener.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellExecuteFailureTest,
    ::testing::Values(
        TResultCase{"Empty", Given(""), seFileNotFound},
        TResultCase{"MissingProgram", Given("no-such-mixer"), seFileNotFound},
        TResultCase{
            "MissingFolder",
            [](TFakePrograms& fakes) { return (fakes.Folder() / "gone" / "mixer").string(); },
            sePathNotFound},
        TResultCase{"MissingCommandWithArguments", Given("no-such-mixer --tab=3"), seFileNotFound},
        // Executable, but neither a binary the system knows nor a script.
        TResultCase{"BadFormat",
                    [](TFakePrograms& fakes) { return fakes.AddBadFormat("broken").string(); },
                    seBadFormat},
        TResultCase{"NotExecutableOnPath",
                    [](TFakePrograms& fakes) {
                        // The content is a valid start of a script and only the permission to
                        // execute is lacking, so the code must speak of access and not of format.
                        fakes.AddFile(fakes.Bin() / "mixer", "#!/bin/sh\n", Readable);
                        return std::string("mixer");
                    },
                    seAccessDenied},
        // A document needs the desktop's opener, and there is none on PATH.
        TResultCase{"DocumentWithoutOpener",
                    [](TFakePrograms& fakes) { return fakes.AddDocument(); }, seNoAssoc},
        TResultCase{"AddressWithoutOpener", Given("https://example.org/"), seNoAssoc}),
    TCaseName());

// Codes without a text give an empty string, and seStarted is one of them.
TEST(ShellErrorText, NamesTheMissingFileAndHasNoTextForOtherCodes) {
    EXPECT_EQ(ShellErrorText(seFileNotFound), "The specified file was not found");
    EXPECT_EQ(ShellErrorText(seOtherFailure), "");
    EXPECT_EQ(ShellErrorText(seStarted), "");
}

} // namespace
} // namespace shelltest
