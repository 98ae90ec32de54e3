// The Windows mixer and control panel commands start the desktop's own, the
// first installed in order of preference, and only when no program of that
// name exists.

#include "FakePrograms.h"

#include "platform/shell/ShellExecute.h"

#include <functional>

namespace shelltest {
namespace {

using namespace shell;

constexpr const char* MixerCommand = "SNDVOL32.EXE";
constexpr const char* ControlPanelCommand = "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl";

using TOperation = std::function<int(std::string_view)>;
// ShellExecuteOpen takes the whole text as one target first, whereas WinExec reads it as a command
// line. Both report with the same codes.
const TOperation Open = [](std::string_view file) { return ShellExecuteOpen(file); };
const TOperation Run = [](std::string_view line) { return WinExec(line); };

struct TStandInCase {
    const char* Name;
    // The order here is only the order in which the programs are added; the choice between them
    // must come from the code under test.
    Words Installed;
    const char* Command;
    TOperation Operation;
    // A bare name, looked up in the PATH folder where the test installs its programs.
    std::string Started; // the program expected to run
    Words Arguments;
};

using StandInTest = FakeProgramsCaseTest<TStandInCase>;

// The programs must be installed before the operation runs, because the choice depends on what is
// on PATH at that time.
TEST_P(StandInTest, StartsTheFirstInstalledStandIn) {
    for (const std::string& program : GetParam().Installed)
        Fakes.Add(program);
    ASSERT_EQ(GetParam().Operation(GetParam().Command), seStarted);
    const std::optional<TRun> run = Fakes.WaitForRun(Fakes.Bin() / GetParam().Started);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->Arguments, GetParam().Arguments);
    // Runs is keyed by program path, so this shows that no second program had recorded a run by
    // then. It would not tell two starts of the same program apart.
    EXPECT_EQ(Fakes.Runs().size(), 1u);
}

// The mixer cases go down the order of preference by leaving out the better programs: pavucontrol,
// then pavucontrol-qt, then the desktop settings, and last alsamixer in a terminal. For the
// control panel the desktop settings come before the mixers, so pavucontrol loses there although
// it is installed. Names match in any case, with or without the extension, and also at the end of
// a Windows path.
INSTANTIATE_TEST_SUITE_P(
    Cases, StandInTest,
    ::testing::Values(
        TStandInCase{"MixerPrefersPulseAudioVolumeControl",
                     {"gnome-control-center", "pavucontrol-qt", "pavucontrol"},
                     MixerCommand,
                     Open,
                     "pavucontrol",
                     {}},
        TStandInCase{"MixerTakesTheNextInstalled",
                     {"gnome-control-center", "mate-volume-control", "pavucontrol-qt"},
                     MixerCommand,
                     Open,
                     "pavucontrol-qt",
                     {}},
        TStandInCase{"MixerFallsBackToTheDesktopSettings",
                     {"systemsettings", "gnome-control-center", "xterm", "alsamixer"},
                     MixerCommand,
                     Open,
                     "gnome-control-center",
                     {"sound"}},
        TStandInCase{"MixerLastRunsAlsamixerInATerminal",
                     {"xterm", "x-terminal-emulator", "alsamixer"},
                     MixerCommand,
                     Open,
                     "x-terminal-emulator",
                     {"-e", "alsamixer"}},
        TStandInCase{"MixerInXtermWithoutTheDebianTerminal",
                     {"xterm", "alsamixer"},
                     MixerCommand,
                     Open,
                     "xterm",
                     {"-e", "alsamixer"}},
        TStandInCase{"MixerNameInAnyCaseWithoutExtension",
                     {"pavucontrol"},
                     "sndvol32",
                     Open,
                     "pavucontrol",
                     {}},
        TStandInCase{"MixerByItsWindowsPath",
                     {"pavucontrol"},
                     "C:\\WINDOWS\\System32\\SndVol32.exe",
                     Open,
                     "pavucontrol",
                     {}},
        TStandInCase{
            "MixerRunWithArguments", {"pavucontrol"}, "SNDVOL32.EXE /t", Run, "pavucontrol", {}},
        TStandInCase{"ControlPanelPrefersTheDesktopSettings",
                     {"pavucontrol", "systemsettings", "gnome-control-center"},
                     ControlPanelCommand,
                     Run,
                     "gnome-control-center",
                     {"sound"}},
        TStandInCase{"ControlPanelOnPlasma",
                     {"pavucontrol", "systemsettings"},
                     "RUNDLL32 SHELL32.DLL,CONTROL_RUNDLL MMSYS.CPL,,1",
                     Run,
                     "systemsettings",
                     {"kcm_pulseaudio"}},
        TStandInCase{"ControlPanelFallsBackToAMixer",
                     {"pwvucontrol"},
                     ControlPanelCommand,
                     Run,
                     "pwvucontrol",
                     {}},
        TStandInCase{"ControlPanelOpenedAsAFile",
                     {"pavucontrol"},
                     ControlPanelCommand,
                     Open,
                     "pavucontrol",
                     {}},
        // A program of the very name is started itself, not its stand-in.
        TStandInCase{"AnInstalledSndvol32IsNotReplaced",
                     {"pavucontrol", "SNDVOL32.EXE"},
                     MixerCommand,
                     Open,
                     "SNDVOL32.EXE",
                     {}}),
    TCaseName());

// There is no expected code in the table, since every case must end with seFileNotFound.
struct TNoStandInCase {
    const char* Name;
    Words Installed;
    const char* Command;
};

using NoStandInTest = FakeProgramsCaseTest<TNoStandInCase>;

TEST_P(NoStandInTest, ReportsTheFileNotFound) {
    for (const std::string& program : GetParam().Installed)
        Fakes.Add(program);
    // Both ways of starting are tried on the same command, and the check for runs follows the
    // second, so it covers them both.
    EXPECT_EQ(ShellExecuteOpen(GetParam().Command), seFileNotFound);
    EXPECT_EQ(WinExec(GetParam().Command), seFileNotFound);
    EXPECT_TRUE(Fakes.NothingRan());
}

// The near misses differ in one part only: "sndvol.exe" lacks the 32, and the last case names
// another applet. With alsamixer alone there is no terminal to show it in, so it does not count as
// installed.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoStandInTest,
    ::testing::Values(
        TNoStandInCase{"NothingInstalled", {}, MixerCommand},
        // Without alsamixer a terminal is no mixer.
        TNoStandInCase{"TerminalWithoutAlsamixer", {"x-terminal-emulator", "xterm"}, MixerCommand},
        TNoStandInCase{"ControlPanelWithNothingInstalled", {"alsamixer"}, ControlPanelCommand},
        // Only these two commands are mapped.
        TNoStandInCase{"OtherWindowsProgram", {"pavucontrol"}, "sndvol.exe"},
        TNoStandInCase{"OtherControlPanelApplet",
                       {"gnome-control-center"},
                       "rundll32.exe shell32.dll,Control_RunDLL desk.cpl"}),
    TCaseName());

} // namespace
} // namespace shelltest
