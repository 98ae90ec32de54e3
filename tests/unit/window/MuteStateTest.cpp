// The muted look as the mixer reports it: darkened dial and tone bars, the
// muted tray picture and "MUTED"; unmuting brings the volume text back.

#include "DisplayFixture.h"

namespace skintest {
namespace {

class MuteState : public DisplayFixture {
protected:
    MuteState() { Display.ComposeDisplay(); }

    // What the window does when the mixer reports a change.
    void FollowMixer() {
        MoveKnobsToMixer();
        Display.ShowMuteState();
    }
};

TEST_F(MuteState, MutingDarkensTheDialAndToneBarsAndSwitchesTheTrayPicture) {
    ASSERT_EQ(Host.TrayIcons, (std::vector<bool>{false}));
    SetMuted(true);
    FollowMixer();
    EXPECT_TRUE(State().Muted);
    EXPECT_EQ(DifferingArea(Display.Buffer(), FreshComposition()), gfx::TRect{});
    EXPECT_EQ(Display.Buffer().Pixel(8 + 5, 62 + 40),
              Skin.Pictures().ilVolume.Image(1).Pixel(5, 40));
    EXPECT_EQ(Display.Buffer().Pixel(8 + 20, 43), Skin.Pictures().imToneMuted.Pixel(20, 0));
    EXPECT_EQ(Display.Buffer().Pixel(8 + 60, 53), Skin.Pictures().imToneMuted.Pixel(60, 1));
    EXPECT_EQ(Host.TrayIcons.back(), true);
    EXPECT_EQ(Display.IndicatorText(), "MUTED");

    SetMuted(false);
    FollowMixer();
    EXPECT_EQ(DifferingArea(Display.Buffer(), FreshComposition()), gfx::TRect{});
    EXPECT_EQ(Host.TrayIcons.back(), false);
    EXPECT_EQ(Display.IndicatorText(), "VOLUME 50");
}

TEST_F(MuteState, AComposedMutedPictureAsksForTheMutedTrayPicture) {
    SetMuted(true);
    Display.ComposeDisplay();
    EXPECT_EQ(Host.TrayIcons.back(), true);
    EXPECT_EQ(Display.Buffer().Pixel(8 + 5, 62 + 40),
              Skin.Pictures().ilVolume.Image(1).Pixel(5, 40));
    EXPECT_EQ(Display.IndicatorText(), "KORVANE") << "the composition shows the idle text";
}

// A card without a mute control, chosen after the window was muted on the
// usual one: the muted flag stays, and shows nothing.
std::vector<mm::TSimDeviceSpec> MutableThenNot() {
    mm::TSimDeviceSpec card = CardWithout({mm::MIXERCONTROL_CONTROLTYPE_MUTE});
    card.ProductName = "No Mute";
    return {mm::SimulatedSoundCard(), card};
}

class NoMuteControl : public ::testing::Test, public TDisplayRig {
protected:
    NoMuteControl() : TDisplayRig(MutableThenNot()) {
        SetMuted(true);
        Controller.Close();
        Controller.Open("No Mute");
        Display.ComposeDisplay();
    }
};

TEST_F(NoMuteControl, ShowsNoMutedLook) {
    const gfx::TBitmap before = Display.Buffer();
    Host = {};
    ASSERT_TRUE(State().Muted);
    Display.SetIndicatorText("Mute");
    Display.ShowMuteState();
    EXPECT_EQ(DifferingArea(before, Display.Buffer()), gfx::TRect{});
    EXPECT_TRUE(Host.TrayIcons.empty());
    EXPECT_EQ(Display.IndicatorText(), "MUTE");
}

} // namespace
} // namespace skintest
