// A desktop without a tray (a stock GNOME session): Minimize puts the
// window on the taskbar, where it is found again, and a window that ended
// hidden starts shown; the program says why.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <fstream>

namespace e2e {
namespace {

class WithoutTray : public KorvaneOnDesktop, public testing::WithParamInterface<bool> {
protected:
    WithoutTray() : KorvaneOnDesktop(support::TTrayHost::None) {}
    std::string Program() const override {
        return GetParam() ? KORVANE_FREE_PROGRAM : KORVANE_PROGRAM;
    }
    TStoredSettings Settings() const override { return {{DwordLine("FStartMinimized", 1)}, {}}; }
    void SetUp() override {
        KorvaneLog = Folder.Path() + "/korvane.log";
        KorvaneOnDesktop::SetUp();
    }
    // What the window manager says of the window: iconic (on the taskbar),
    // not withdrawn (hidden, as into a tray).
    bool Iconified() const {
        const std::string state = Folder.Path() + "/wm-state";
        support::RunProgram(
            {"sh", "-c", "xprop -id " + std::to_string(Window.Id) + " WM_STATE > " + state});
        std::ifstream file(state);
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        return text.find("Iconic") != std::string::npos;
    }
};

TEST_P(WithoutTray, MinimizeGoesToTheTaskbarAndComesBackFromIt) {
    // Started shown although it ended hidden, and says why (a window that
    // stays shown says it once its first picture is painted).
    std::string said;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            std::ifstream log(KorvaneLog);
            said.assign(std::istreambuf_iterator<char>(log), {});
            return said.find("no system tray") != std::string::npos;
        },
        ReactTimeout))
        << said;

    Click(MinimizeButton);
    ASSERT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
        << "Minimize does nothing";
    EXPECT_TRUE(Iconified()) << "the window is gone, not on the taskbar";
    // As a taskbar entry does it.
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Window.Id)}));
    EXPECT_TRUE(support::WaitUntil([&] { return Shown(); }, ReactTimeout))
        << "the taskbar does not bring the window back";
}

INSTANTIATE_TEST_SUITE_P(Editions, WithoutTray, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Free" : "Full";
                         });

} // namespace
} // namespace e2e
