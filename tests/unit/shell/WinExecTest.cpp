// Running a command line: the words reach the program as they are, and
// failures come back as the codes of the launch message.

#include "FakePrograms.h"

#include "platform/shell/ShellExecute.h"

namespace shelltest {
namespace {

using namespace shell;

using WinExecTest = FakeProgramsTest;

// WinExec is tested as a splitter of command lines and as a source of failure codes. The first
// tests start a recording program and compare the words it received, including empty and quoted
// ones. The failure table installs an opener as well and checks that no program, the opener
// included, has run. As with opening, the code is returned first and the record is waited for
// afterwards.
TEST_F(WinExecTest, PassesTheWordsAsTheArgumentsWithNoExpansion) {
    const fs::path program = Fakes.Add("recorder");
    ASSERT_EQ(WinExec(R"(recorder "two  words" a;b $HOME '*' "" x|y)"), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(program);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Arguments, (Words{"two  words", "a;b", "$HOME", "'*'", "", "x|y"}));
}

TEST_F(WinExecTest, FindsAQuotedProgramPathWithBlanks) {
    const fs::path program = Fakes.AddAt(Fakes.Folder() / "Program Files" / "mixer");
    // The double quotes keep the path together; without them the program's name would end at the
    // blank after "Program". They are not part of the name that is looked up.
    ASSERT_EQ(WinExec("\"" + program.string() + "\" /t"), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(program);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Arguments, Words{"/t"});
}

using WinExecFailureTest = FakeProgramsCaseTest<TResultCase>;

TEST_P(WinExecFailureTest, ReportsTheCode) {
    // An opener is there, to show that running never falls back to it.
    Fakes.Add(std::string(DesktopOpener));
    const int result = WinExec(GetParam().Target(Fakes));
    // The code is checked in two ways, because callers may ask only WinExecSucceeded and never
    // compare the value.
    EXPECT_FALSE(WinExecSucceeded(result));
    EXPECT_EQ(result, GetParam().Expected);
    EXPECT_TRUE(Fakes.NothingRan());
}

// A document and a folder give seAccessDenied here, although ShellExecuteOpen would hand both to
// the opener. Blanks alone hold no program name and count as a file not found.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinExecFailureTest,
    ::testing::Values(TResultCase{"Blank", Given("  "), seFileNotFound},
                      TResultCase{"MissingProgram", Given("no-such-mixer -a"), seFileNotFound},
                      TResultCase{"MissingFolder",
                                  [](TFakePrograms& fakes) {
                                      return (fakes.Folder() / "gone" / "mixer").string() + " -a";
                                  },
                                  sePathNotFound},
                      TResultCase{"Document",
                                  [](TFakePrograms& fakes) { return fakes.AddDocument(); },
                                  seAccessDenied},
                      TResultCase{"Folder",
                                  [](TFakePrograms& fakes) { return fakes.Folder().string(); },
                                  seAccessDenied},
                      TResultCase{"BadFormat",
                                  [](TFakePrograms& fakes) {
                                      // Found on PATH by its first word, so the failure comes from
                                      // the file's content and not from the search.
                                      fakes.AddBadFormat("broken");
                                      return std::string("broken --now");
                                  },
                                  seBadFormat}),
    TCaseName());

} // namespace
} // namespace shelltest
