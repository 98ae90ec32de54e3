// The installed program, as `cmake --install` left it in a prefix of its
// own: its command line without a display, its one-line message where no
// display answers, and on a desktop its private hook library and its help.

#include "KorvaneOnDesktop.h"

#include "TextFile.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace install {
namespace {

using namespace std::chrono_literals;
using e2e::TTempFolder;

constexpr auto ExitTimeout = 10s;
constexpr const char* Prefix = KORVANE_TEST_PREFIX;
constexpr const char* UnservedDisplay = ":32001";
// No display of either kind and no platform chosen for the toolkit.
const std::vector<std::string> NoDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

struct TRunResult {
    std::optional<int> ExitCode;
    std::string Output;
    std::string ErrorOutput;
};

TRunResult RunInstalled(const std::vector<std::string>& arguments,
                        std::vector<std::string> environment,
                        const std::string& programName = "korvane") {
    TTempFolder folder;
    const std::string errors = folder.Path() + "/stderr";
    environment.push_back("XDG_RUNTIME_DIR=" + folder.Path());
    environment.push_back("XDG_CONFIG_HOME=" + folder.Path() + "/config");
    std::vector<std::string> command{std::string(Prefix) + "/bin/" + programName};
    command.insert(command.end(), arguments.begin(), arguments.end());
    support::TRunningProgram program(command, {environment, errors, true});
    TRunResult result;
    while (const auto line = program.ReadLine(ExitTimeout))
        result.Output += *line + "\n";
    result.ExitCode = program.WaitForExit(ExitTimeout);
    result.ErrorOutput = ReadAll(errors);
    return result;
}

struct TCommandCase {
    const char* Name;
    const char* Program;
    std::vector<std::string> Arguments;
    int ExitCode;
    const char* Output;      // a piece of standard output; empty: none at all
    const char* ErrorOutput; // a piece of standard error; empty: none at all
};

const TCommandCase CommandCases[] = {
    {"HelpPrintsTheUsage", "korvane", {"--help"}, 0, "Usage: korvane [OPTION]", ""},
    {"VersionPrintsTheVersion", "korvane", {"--version"}, 0, "korvane " KORVANE_VERSION "\n", ""},
    {"UnknownOptionIsAnError",
     "korvane",
     {"--bogus"},
     2,
     "",
     "korvane: unknown option '--bogus'\nUsage:"},
    {"FreeEditionPrintsItsUsage", "KorvaneFree", {"--help"}, 0, "Usage: KorvaneFree [OPTION]", ""},
    // Its own version, as its about box names it, and the package's.
    {"FreeEditionNamesItsVersionAndThePackages",
     "KorvaneFree",
     {"--version"},
     0,
     "KorvaneFree " KORVANE_FREE_VERSION "\nPart of Korvane " KORVANE_VERSION "\n",
     ""},
};

class InstalledCommandLine : public ::testing::TestWithParam<TCommandCase> {};

// Without any display: the answer comes before a window could exist.
TEST_P(InstalledCommandLine, AnswersWithoutADisplay) {
    const TCommandCase& c = GetParam();
    const TRunResult run = RunInstalled(c.Arguments, NoDisplay, c.Program);
    EXPECT_EQ(run.ExitCode, c.ExitCode);
    if (*c.Output) {
        EXPECT_NE(run.Output.find(c.Output), std::string::npos) << run.Output;
    } else {
        EXPECT_EQ(run.Output, "");
    }
    if (*c.ErrorOutput) {
        EXPECT_NE(run.ErrorOutput.find(c.ErrorOutput), std::string::npos) << run.ErrorOutput;
    } else {
        EXPECT_EQ(run.ErrorOutput, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Options, InstalledCommandLine, ::testing::ValuesIn(CommandCases),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TDisplayCase {
    const char* Name;
    std::vector<std::string> Environment;
};

const TDisplayCase DisplayCases[] = {
    {"NoneNamed", NoDisplay},
    {"AnX11DisplayNobodyServes",
     {std::string("DISPLAY=") + UnservedDisplay, "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="}},
    {"AWaylandSocketThatIsNotThere",
     {"DISPLAY=", "WAYLAND_DISPLAY=/nonexistent/wayland-9", "QT_QPA_PLATFORM="}},
    {"TheToolkitToldToUseX11WithoutOne", {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"}},
};

class WithoutADisplay : public ::testing::TestWithParam<TDisplayCase> {};

// Our own line and code 1, never the toolkit's abort (134) and its words.
TEST_P(WithoutADisplay, EndsWithOneLineAndCodeOne) {
    const TRunResult run = RunInstalled({}, GetParam().Environment);
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.ErrorOutput, "korvane needs an X11 or Wayland display\n");
    EXPECT_EQ(run.Output, "");
}

INSTANTIATE_TEST_SUITE_P(Displays, WithoutADisplay, ::testing::ValuesIn(DisplayCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A stand-in for the desktop's opener that notes what it was asked to open.
class InstalledOnDesktop : public e2e::KorvaneOnDesktop {
protected:
    InstalledOnDesktop() {
        const std::string bin = Folder.Path() + "/bin";
        std::filesystem::create_directories(bin);
        const std::string opener = bin + "/xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << OpenedList() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        setenv("PATH", (bin + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    }
    std::string OpenedList() const { return Folder.Path() + "/opened"; }
};

TEST_F(InstalledOnDesktop, LoadsItsPrivateHookLibrary) {
    // The window shows only after start-up; a missing library stops it
    // there with its message box, so a painted window already tells.
    const std::string maps = ReadAll("/proc/" + std::to_string(Korvane->Pid()) + "/maps");
    const std::string library = std::string(Prefix) + "/lib/korvane/libKRVHOOK.so.0";
    EXPECT_NE(maps.find(library), std::string::npos)
        << "the hook library was not loaded from " << library;
}

TEST_F(InstalledOnDesktop, F1OpensTheInstalledHelp) {
    Click(e2e::BodyPoint);
    ASSERT_TRUE(support::RunProgram({"xdotool", "key", "F1"}));
    std::string opened;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            opened = ReadAll(OpenedList());
            return !opened.empty();
        },
        e2e::ReactTimeout))
        << "F1 opened nothing";
    const std::string contents =
        "file://" + std::string(Prefix) + "/share/korvane/help/index.html\n";
    EXPECT_EQ(opened, contents);
}

// The free edition finds its own help where it is installed.
class InstalledFreeOnDesktop : public InstalledOnDesktop {
protected:
    std::string Program() const override { return std::string(Prefix) + "/bin/KorvaneFree"; }
};

TEST_F(InstalledFreeOnDesktop, F1OpensItsOwnInstalledHelp) {
    Click(e2e::BodyPoint);
    ASSERT_TRUE(support::RunProgram({"xdotool", "key", "F1"}));
    std::string opened;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            opened = ReadAll(OpenedList());
            return !opened.empty();
        },
        e2e::ReactTimeout))
        << "F1 opened nothing";
    EXPECT_EQ(opened, "file://" + std::string(Prefix) + "/share/KorvaneFree/help/index.html\n");
}

} // namespace
} // namespace install
