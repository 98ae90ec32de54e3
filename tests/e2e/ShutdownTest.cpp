// However the program is ended, by the user or by the system, it ends
// cleanly and leaves its shutdown values in the settings file.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {

constexpr TPoint MovedBy{-100, -50};

class EndingOnDesktop : public KorvaneOnDesktop, public testing::WithParamInterface<const char*> {
protected:
    // Drags the window by its body to another place, as a user would.
    void MoveWindow() {
        const TPoint to{BodyPoint.X + MovedBy.X, BodyPoint.Y + MovedBy.Y};
        const TRect from = Window.Area;
        Drag(BodyPoint, to);
        std::optional<TWindow> moved;
        ASSERT_TRUE(support::WaitUntil(
            [&] {
                moved = MainWindow();
                return moved && moved->Area.Left == from.Left + MovedBy.X &&
                       moved->Area.Top == from.Top + MovedBy.Y;
            },
            ReactTimeout))
            << "dragging the body does not move the window";
        Window = *moved;
    }

    // Opens the context menu on the window and picks its last item.
    void ChooseExit() {
        const TRect workArea = *Desktop.Screen().WorkArea();
        Click(BodyPoint, 3);
        ASSERT_TRUE(support::WaitUntil(
            [&] {
                for (const TWindow& window : OtherWindows())
                    if (window.Area.Top < workArea.Bottom()) return true;
                return false;
            },
            ReactTimeout))
            << "no menu opens";
        // Up from no choice goes round to the last item, Exit.
        ASSERT_TRUE(support::RunProgram({"xdotool", "key", "Up", "Return"}));
    }
};

TEST_P(EndingOnDesktop, EndsAndWritesTheShutdownValues) {
    const std::string way = GetParam();
    if (way == "Exit") {
        MoveWindow();
        ChooseExit();
    } else {
        Korvane->Signal(SIGTERM);
    }
    ASSERT_EQ(Korvane->WaitForExit(ShowTimeout), 0);

    const auto values = MainKeyValues();
    const std::pair<const char*, std::string> expected[] = {
        {"X", Dword(Window.Area.Left)}, {"Y", Dword(Window.Area.Top)},
        {"FMinimizeInTray", Dword(1)},  {"FStartMinimized", Dword(0)},
        {"FAlwaysOnTop", Dword(1)},     {"FIdleTime", Dword(5)},
        {"FNormalizeVolume", Dword(1)}, {"FGlobalHotkeys", Dword(0)},
    };
    for (const auto& [name, value] : expected) {
        const auto found = values.find(name);
        ASSERT_NE(found, values.end()) << name << " is not written";
        EXPECT_EQ(found->second, value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(ByTheUserOrTheSystem, EndingOnDesktop, testing::Values("Exit", "SIGTERM"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// Settings that cannot be written: a folder where the file should be.
class UnwritableSettings : public KorvaneOnDesktop {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Folder.Path() + "/config/korvane/registry.reg");
        KorvaneLog = Folder.Path() + "/korvane.log";
        StartKorvane();
    }
    std::string Log() const {
        std::ifstream log(KorvaneLog);
        return {std::istreambuf_iterator<char>(log), {}};
    }
};

// Nobody is there to close a box at logout: the failure goes to standard
// error and the program ends.
TEST_F(UnwritableSettings, TerminationSignalEndsWithoutWaitingForABox) {
    // Start-up says so in a box (and on standard error) before the window shows.
    ASSERT_TRUE(support::WaitUntil(
        [&] { return !Desktop.Screen().WindowsOf(Korvane->Pid()).empty(); }, ShowTimeout));
    EXPECT_NE(Log().find("Settings cannot be saved"), std::string::npos) << Log();
    Korvane->Signal(SIGTERM);
    const auto exitCode = Korvane->WaitForExit(ReactTimeout);
    ASSERT_TRUE(exitCode) << "still running, a box on the screen";
    EXPECT_NE(Log().find("Failed to set data for '"), std::string::npos) << Log();
}

} // namespace
} // namespace e2e
