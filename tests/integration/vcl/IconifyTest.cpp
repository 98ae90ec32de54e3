// A window minimized to its taskbar entry, for desktops without a tray, and
// its way back.

#include "DesktopMain.h"

#include "ChildProcess.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace vcltest {
namespace {

using namespace std::chrono_literals;

constexpr auto WindowTimeout = 10s;
constexpr auto SettleTime = 300ms;

class Iconify : public ::testing::Test {
protected:
    Iconify() {
        Form.SetBounds(100, 100, 80, 134);
        Form.OnRestore = [this] { ++Restored; };
        vcl::TApplication::Instance()->OnMinimize = [this] { ++UserMinimized; };
        Form.Show();
        EXPECT_TRUE(ProcessUntil([] { return Viewable(); }, WindowTimeout));
        // The window manager frames it a moment after it shows.
        ProcessFor(SettleTime);
    }
    ~Iconify() override { vcl::TApplication::Instance()->OnMinimize = nullptr; }

    static bool Viewable() { return !Screen().WindowsOf(getpid()).empty(); }
    // As a taskbar does when its entry is clicked: asks the window manager.
    void ActivateFromTaskbar() {
        ASSERT_TRUE(
            support::RunProgram({"xdotool", "windowactivate", std::to_string(Form.Handle())}));
    }

    vcl::TForm Form;
    int Restored = 0;
    int UserMinimized = 0;
};

TEST_F(Iconify, MinimizeIconifiesAndTheTaskbarEntryBringsItBack) {
    Form.Minimize();
    ASSERT_TRUE(ProcessUntil([&] { return Form.Minimized() && !Viewable(); }, WindowTimeout));
    // The program's own minimize is not the user's.
    EXPECT_EQ(UserMinimized, 0);
    EXPECT_EQ(Restored, 0);
    ProcessFor(SettleTime);

    ActivateFromTaskbar();
    ASSERT_TRUE(ProcessUntil([&] { return Restored > 0 && Viewable(); }, WindowTimeout));
    EXPECT_FALSE(Form.Minimized());
    EXPECT_TRUE(Form.Visible());
    EXPECT_EQ(Restored, 1);
}

TEST_F(Iconify, MinimizedByTheUserIsReportedAndSoIsTheRestore) {
    ASSERT_TRUE(support::RunProgram({"xdotool", "windowminimize", std::to_string(Form.Handle())}));
    ASSERT_TRUE(ProcessUntil([&] { return UserMinimized > 0; }, WindowTimeout));
    EXPECT_TRUE(Form.Minimized());
    ProcessFor(SettleTime);

    ActivateFromTaskbar();
    EXPECT_TRUE(ProcessUntil([&] { return Restored == 1; }, WindowTimeout));
}

TEST_F(Iconify, ShowingAMinimizedWindowRestoresIt) {
    Form.Minimize();
    ASSERT_TRUE(ProcessUntil([&] { return Form.Minimized() && !Viewable(); }, WindowTimeout));
    ProcessFor(SettleTime);
    Form.Show();
    EXPECT_TRUE(ProcessUntil([&] { return Restored == 1 && Viewable(); }, WindowTimeout));
}

} // namespace
} // namespace vcltest
