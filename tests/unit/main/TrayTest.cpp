// Life in the tray: single and double clicks, hiding and showing, the idle
// auto-hide and the volume tray icon.

#include "WindowFixture.h"

#include "window/WindowShape.h"

#include <algorithm>
#include <string>

namespace windowtest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;
using Values = std::vector<std::uint32_t>;

// The window is already up with default settings when a test body begins. The tests call the timer
// handlers themselves, so no double-click or idle time has to pass.
class Tray : public WindowFixture {
protected:
    Tray() { Start(); }
    void TrayClickAt(int x, int y) {
        Window->Components().TrayIcon().Click(vcl::TMouseButton::mbLeft, x, y);
    }
};

// A click only starts the double-click timer; the window hides or shows when that runs out with no
// second click. The menu caption names what the item would do next, so "Restore" means hidden.
// FStartMinimized follows the same state.
TEST_F(Tray, SingleClickHidesAndShowsWhenTheTimerRunsOut) {
    TrayClickAt(900, 740);
    EXPECT_TRUE(Window->Components().tmDoubleClick().Enabled());
    Window->tmDoubleClickTimer();
    EXPECT_FALSE(Window->Components().tmDoubleClick().Enabled());
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Restore");
    EXPECT_TRUE(Window->Settings().FStartMinimized);

    TrayClickAt(900, 740);
    Window->tmDoubleClickTimer();
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize");
    EXPECT_FALSE(Window->Settings().FStartMinimized);
}

// The events come as in a real double click: a click that starts the timer, then DblClick. Running
// the timer handler afterwards shows that the waiting single click no longer hides the window.
// Mute at 1 shows one toggle, not two.
TEST_F(Tray, DoubleClickTogglesMuteWhenSoChosenAndLeavesTheWindow) {
    Window->Settings().FDoubleClickMute = true;
    TrayClickAt(900, 740);
    Window->Components().TrayIcon().DblClick();
    Window->tmDoubleClickTimer();
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize");
}

// FDoubleClickMute keeps its default here, and the double click goes to the mixer command instead
// of mute. A failed start is reported, and the window stays as it was.
TEST_F(Tray, DoubleClickStartsTheMixerProgramAndSaysWhyItCannot) {
    Window->Settings().FDefaultPopupMenuCommand = "no-such-mixer-program";
    TrayClickAt(900, 740);
    Window->Components().TrayIcon().DblClick();
    Window->tmDoubleClickTimer();
    EXPECT_EQ(Messages, std::vector<std::string>{"Can't execute no-such-mixer-program\n\r"
                                                 "The specified file was not found"});
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize");
}

// With a dialog open the handler leaves its timer running, so hiding is put off to a later tick,
// not dropped. The tick after the dialog closes hides the window and stops the timer.
TEST_F(Tray, IdleTimerHidesUnlessADialogIsOpen) {
    Window->SetModalDialogActive(true);
    Window->Components().tmIdleMin().SetEnabled(true);
    Window->tmIdleMinTimer();
    EXPECT_TRUE(Window->Components().tmIdleMin().Enabled());
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize");
    Window->SetModalDialogActive(false);
    Window->tmIdleMinTimer();
    EXPECT_FALSE(Window->Components().tmIdleMin().Enabled());
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Restore");
}

TEST_F(Tray, ReleaseOnTheWindowArmsTheIdleTimerOnlyWhenChosen) {
    // False comes first so that the loop ends with the timer running; otherwise the press below
    // would have nothing to stop.
    for (const bool idleMinimize : {false, true}) {
        Window->Settings().FIdleMinimize = idleMinimize;
        Click(0, 0);
        EXPECT_EQ(Window->Components().tmIdleMin().Enabled(), idleMinimize);
    }
    // A press without a release: holding a button down stops the countdown, and the release is
    // what starts it again.
    Window->FormMouseDown(vcl::TMouseButton::mbRight, {}, 0, 0);
    EXPECT_FALSE(Window->Components().tmIdleMin().Enabled());
}

// One click moves both channels by 2848, two volume steps: 1000 becomes 3848, while 64000 would
// reach 66848 and stops at 65535. Going down, 1000 stops at 0 and does not wrap around. The middle
// button lowers like the right one, and 10000 and 20000 keep their distance.
TEST_F(Tray, VolumeIconStepsBothChannelsAndStopsAtTheBounds) {
    const struct {
        vcl::TMouseButton Button;
        Values Before, After;
    } cases[] = {{vcl::TMouseButton::mbLeft, {1000, 1000}, {3848, 3848}},
                 {vcl::TMouseButton::mbLeft, {64000, 64000}, {65535, 65535}},
                 {vcl::TMouseButton::mbRight, {1000, 1000}, {0, 0}},
                 {vcl::TMouseButton::mbMiddle, {10000, 20000}, {7152, 17152}}};
    for (const auto& c : cases) {
        SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, c.Before);
        Window->Components().rxtiAdjust().Click(c.Button, 0, 0);
        EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), c.After);
    }
}

// Each of the six icons has its own picture and hint from the moment it can
// be shown; the preset icons carry no hint.
TEST_F(Tray, EveryIconHasItsOwnPictureAndHintFromTheStart) {
    const TMainComponents& c = Window->Components();
    const struct {
        const char* Name;
        const vcl::TTrayIcon& Icon;
        std::string Hint;
    } icons[] = {{"TrayIcon", c.TrayIcon(), "Korvane"},
                 {"rxtiAdjust", c.rxtiAdjust(), "Left click to up, right click to lower"},
                 {"rxtiPreset1", c.rxtiPreset()[0], ""},
                 {"rxtiPreset2", c.rxtiPreset()[1], ""},
                 {"rxtiPreset3", c.rxtiPreset()[2], ""},
                 {"rxtiPreset4", c.rxtiPreset()[3], ""}};
    for (const auto& icon : icons) {
        EXPECT_EQ(icon.Icon.Hint(), icon.Hint) << icon.Name;
        // A size other than 256 means that no 16 by 16 picture was set. Full size alone is not
        // enough, since a picture without one opaque pixel could not be seen; the count rules that
        // out.
        const std::vector<bool>& opaque = icon.Icon.Icon().Opaque;
        EXPECT_EQ(opaque.size(), 16u * 16u) << icon.Name << " has no picture";
        EXPECT_NE(std::count(opaque.begin(), opaque.end(), true), 0) << icon.Name << " is blank";
        for (const auto& other : icons) {
            // Entries are told apart by address, not by content, so two icons sharing a picture
            // are still compared and fail.
            if (&other == &icon) continue;
            EXPECT_FALSE(other.Icon.Icon() == icon.Icon.Icon())
                << icon.Name << " shows the picture of " << other.Name;
        }
    }
}

// The window is centred on the click and stands on it: 900 - 80 / 2 = 860 and 740 - 134 = 606.
// Results off the screen are pulled back: 1020 gives 980, cut to 944, and a click at height 10
// gives -124, raised to 0. With StorePosition set, the click is ignored and the stored 300, 200 is
// used.
TEST(RestorePlace, StandsAboveTheClickAndStaysOnTheScreen) {
    const vcl::TRect screen{0, 0, 1024, 768};
    const struct {
        bool StorePosition;
        int ClickX, ClickY, Left, Top;
    } cases[] = {{false, 900, 740, 860, 606},
                 {false, 1020, 760, 944, 626},
                 {false, 500, 10, 460, 0},
                 {false, 0, 0, 0, 0},
                 {true, 900, 740, 300, 200}};
    for (const auto& c : cases) {
        const TWindowPlace place =
            RestorePlace({300, 200}, c.StorePosition, c.ClickX, c.ClickY, screen, 80, 134);
        EXPECT_EQ(place.Left, c.Left) << c.ClickX << "," << c.ClickY;
        EXPECT_EQ(place.Top, c.Top) << c.ClickX << "," << c.ClickY;
    }
}

} // namespace
} // namespace windowtest
