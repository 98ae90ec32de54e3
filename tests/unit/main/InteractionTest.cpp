// The window as a user drives it: pressing and releasing buttons, dragging
// knobs, mute and normalize, and the mixer's changes during a drag.

#include "WindowFixture.h"

namespace windowtest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_BASS;
using mm::MIXERCONTROL_CONTROLTYPE_MUTE;
using mm::MIXERCONTROL_CONTROLTYPE_TREBLE;
using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;

using Values = std::vector<std::uint32_t>;

// Starts the window in the constructor, so a test body begins with a running window. The
// coordinates used throughout are positions in that window: a test that moves an element must move
// its numbers too.
class Interaction : public WindowFixture {
protected:
    Interaction() { Start(); }
};

// Both buttons act on the release, and a release at (40, 100) is off them, so the press is
// abandoned. The caption and the device are checked along with the setting because they are what a
// user would notice.
TEST_F(Interaction, MinimizeAndMuteReleasedElsewhereDoNothing) {
    PressAndReleaseElsewhere(70, 7, 40, 100);
    EXPECT_FALSE(Window->Settings().FStartMinimized);
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Minimize");

    PressAndReleaseElsewhere(70, 60, 40, 100);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{0});
}

// Mute comes first, while the window still has its full size; the second click minimizes it and
// turns the menu caption into the way back.
TEST_F(Interaction, MinimizeAndMuteReleasedOverThemAct) {
    Click(70, 60);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    Click(70, 7);
    EXPECT_TRUE(Window->Settings().FStartMinimized);
    EXPECT_EQ(Window->Components().miMinimize().Caption(), "Restore");
}

// Unlike minimize and mute, normalize does not care where the button comes up: it acts although
// the release is in the far corner. The uneven pair {10000, 20000} ends level at 32767, which
// needs both the balance and the volume step.
TEST_F(Interaction, NormalizeActsWhereverItIsReleased) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    PressAndReleaseElsewhere(10, 65, 79, 0);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{32767, 32767}));
}

// X 45 is to the right of the dial's middle, so the right channel (48092) comes out louder than
// the left (38891). The values are read before the release, which shows that the press itself
// writes.
TEST_F(Interaction, PressingTheDialWritesItsPositionAndTheOtherKnobs) {
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, 45, 80);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{38891, 48092}));
    // Every knob is written again from where it stands.
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), Values{32736});
    Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, 45, 80);
}

// The track runs from X 8 to X 72, 64 steps of 1023 each (65535 / 64, rounded down). X 40 is 32
// steps in, so 32 * 1023 = 32736, and the far end gives 64 * 1023 = 65472 rather than 65535. X 5
// and X 74 lie outside the track and give the values of its ends.
TEST_F(Interaction, TrebleSliderWritesItsStepsAndIsClampedToTheTrack) {
    const struct {
        int X;
        std::uint32_t Value;
    } cases[] = {{8, 0}, {40, 32736}, {72, 65472}, {5, 0}, {74, 65472}};
    for (const auto& c : cases) {
        Click(c.X, 45);
        EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), Values{c.Value}) << c.X;
    }
}

// The indicator names the level the press has just written, not the one
// the device stood at before it.
TEST_F(Interaction, APressOnAControlShowsTheValueItWrote) {
    const struct {
        int X, Y;
        std::uint32_t ControlType;
        const char* Prefix;
    } cases[] = {{39, 124, MIXERCONTROL_CONTROLTYPE_VOLUME, "VOLUME "},
                 {39, 64, MIXERCONTROL_CONTROLTYPE_VOLUME, "VOLUME "},
                 {8, 45, MIXERCONTROL_CONTROLTYPE_TREBLE, "TREBLE "},
                 {72, 54, MIXERCONTROL_CONTROLTYPE_BASS, "BASS "}};
    for (const auto& c : cases) {
        // The device starts far from where the press puts it.
        SetDevice(c.ControlType, {32768, 32768});
        Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, c.X, c.Y);
        const Values written = Device(c.ControlType);
        // The expected level is worked out from what the device now holds, so the test does not
        // depend on the exact value of a pixel. The last element is the right channel of a pair,
        // and the same as the first if there is a single value.
        const int level = c.ControlType == MIXERCONTROL_CONTROLTYPE_VOLUME
                              ? VolumeLevel(written[0], written[written.size() - 1], 0, 65535)
                              : ToneLevel(written[0], 0, 65535);
        EXPECT_EQ(Window->Display().IndicatorText(),
                  c.Prefix + std::to_string(level) +
                      (c.ControlType == MIXERCONTROL_CONTROLTYPE_VOLUME ? "" : " @B"))
            << c.X << "," << c.Y;
        // Ends the drag before the next case; changes on the device are ignored while one is under
        // way, so the next SetDevice would not reach the window.
        Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, c.X, c.Y);
    }
}

// A card unplugged or a server that ended: the window says so, presses
// move nothing and no error box opens; the return restores the picture.
TEST_F(Interaction, WhileTheDeviceIsGoneTheWindowSaysSoAndPressesDoNothing) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {20000, 20000});
    // Taken by value, as the picture to compare with after the device has gone and again after it
    // is back.
    const auto composed = Window->Display().Buffer();
    System.SetDevicePresent(0, false);
    EXPECT_TRUE(Window->State().DeviceGone);
    EXPECT_EQ(Window->Display().IndicatorText(), "NO DEVICE");
    EXPECT_NE(Window->Display().Buffer().Pixel(39, 70), composed.Pixel(39, 70)) << "muted look";
    // Counts from here, so a write made earlier, while the device was present, is not held against
    // the clicks.
    System.ResetCallCounts();
    Click(39, 64);
    Click(70, 60);
    // Leaving the window must not replace the notice either; it has to stay until the device
    // returns.
    Window->FormMouseLeave();
    EXPECT_EQ(System.CallCount(mm::TSimCall::SetControlDetails), 0u);
    EXPECT_TRUE(Messages.empty());
    EXPECT_EQ(Window->Display().IndicatorText(), "NO DEVICE");

    System.SetDevicePresent(0, true);
    EXPECT_FALSE(Window->State().DeviceGone);
    EXPECT_EQ(Window->Display().IndicatorText(), "KORVANE");
    EXPECT_EQ(Window->Display().Buffer().Pixel(39, 70), composed.Pixel(39, 70));
    // The same press that did nothing above now moves the volume away from 20000, so the window is
    // working again and not just drawn as if it were.
    Click(39, 64);
    EXPECT_NE(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{20000, 20000}));
}

// A drag owns the knob: if device reports moved it, it would jump away from under the pointer. The
// press at (39, 70) starts the drag and the release ends it.
TEST_F(Interaction, ChangesDuringADragAreIgnoredAndFollowedAfterIt) {
    Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, 39, 70);
    const int knobY = Window->State().Knobs.Volume.Y;
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {65535, 65535});
    EXPECT_EQ(Window->State().Knobs.Volume.Y, knobY);
    Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, 39, 70);
    // Sent again after the release, since the first report came during the drag. Full volume on
    // both channels puts the knob at Y 62.
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {65535, 65535});
    EXPECT_EQ(Window->State().Knobs.Volume.Y, 62);
}

// The click leaves normalize as the element last pressed. A right release must not run it a second
// time, which the uneven pair and the write count would show.
TEST_F(Interaction, ARightReleaseAfterNormalizeOnlyRearmsTheIdleTimer) {
    Click(10, 65);
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    // Set on the field and not through SetIdleMinimize, which would start the timer itself. The
    // timer found running at the end was therefore started by the release.
    Window->Settings().FIdleMinimize = true;
    System.ResetCallCounts();
    Window->FormMouseUp(vcl::TMouseButton::mbRight, {}, 10, 65);
    EXPECT_EQ(System.CallCount(mm::TSimCall::SetControlDetails), 0u);
    EXPECT_TRUE(Window->Components().tmIdleMin().Enabled());
}

TEST_F(Interaction, ToggleMuteTwiceReturnsToSound) {
    Window->ToggleMute();
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    Window->ToggleMute();
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_MUTE), Values{0});
}

// The pointer never leaves the window between the cases, so each move has to replace the text of
// the one before.
TEST_F(Interaction, HoveringNamesTheElementInTheIndicator) {
    const struct {
        int X, Y;
        const char* Text;
    } cases[] = {{39, 94, "VOLUME/BALANCE VOLUME/BALANCE"},
                 {40, 45, "TREBLE"},
                 {25, 30, "PRESET 1"},
                 {0, 0, "DRAG"}};
    for (const auto& c : cases) {
        Window->FormMouseMove({}, c.X, c.Y);
        EXPECT_EQ(Window->Display().IndicatorText(), c.Text);
    }
}

// One combination of the four normalize options and the levels expected from it. The test starts
// from volume {10000, 20000} and treble 1000.
struct TNormalizeCase {
    const char* Name;
    bool Treble, Bass, Balance, Volume;
    Values VolumeAfter;
    std::uint32_t TrebleAfter;
};

class NormalizeOptions : public Interaction,
                         public ::testing::WithParamInterface<TNormalizeCase> {};

// All four options are set for each case, so the defaults do not matter here. Bass is switched but
// its level is not read back.
TEST_P(NormalizeOptions, BringTheLevelsToTheMiddle) {
    const TNormalizeCase& c = GetParam();
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {10000, 20000});
    SetDevice(MIXERCONTROL_CONTROLTYPE_TREBLE, {1000});
    Window->Settings().FNormalizeTreble = c.Treble;
    Window->Settings().FNormalizeBass = c.Bass;
    Window->Settings().FNormalizeBalance = c.Balance;
    Window->Settings().FNormalizeVolume = c.Volume;
    Window->Normalize();
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), c.VolumeAfter);
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_TREBLE), Values{c.TrebleAfter});
}

// Balance alone puts both channels at their mean, (10000 + 20000) / 2 = 15000. Volume alone keeps
// the 1:2 ratio and brings the mean to 32767: 10000 * 32767 / 15000 = 21845 and 20000 * 32767 /
// 15000 = 43689, rounded. With both, the two channels meet at 32767.
INSTANTIATE_TEST_SUITE_P(
    Options, NormalizeOptions,
    ::testing::Values(TNormalizeCase{"balance", false, false, true, false, {15000, 15000}, 1000},
                      TNormalizeCase{"volume", false, false, false, true, {21845, 43689}, 1000},
                      TNormalizeCase{"all", true, true, true, true, {32767, 32767}, 32767},
                      TNormalizeCase{"none", false, false, false, false, {10000, 20000}, 1000}),
    [](const auto& info) { return std::string(info.param.Name); });

// With balance left alone the ratio of the channels should be kept, but {0, 0} has none. The mean
// of {0, 1} is also 0 in whole numbers, so no factor can bring it to the middle. Both pairs are
// set to 32767 outright.
TEST_F(Interaction, NormalizingSilenceBringsBothChannelsToHalf) {
    for (const Values& silence : {Values{0, 0}, Values{0, 1}}) {
        SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, silence);
        Window->Settings().FNormalizeBalance = false;
        Window->Normalize();
        EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{32767, 32767}));
    }
}

// The whole-number mean of {0, 3} is 1, so the factor is 32767 and the right channel would be 3 *
// 32767 = 98301. It is held at 65535 and must not wrap round. The left channel stays 0, as no
// factor lifts it.
TEST_F(Interaction, NormalizingAVeryUnevenPairStopsAtTheTop) {
    SetDevice(MIXERCONTROL_CONTROLTYPE_VOLUME, {0, 3});
    Window->Settings().FNormalizeBalance = false;
    Window->Normalize();
    EXPECT_EQ(Device(MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{0, 65535}));
}

class NoMuteControl : public WindowFixture {
protected:
    NoMuteControl() : WindowFixture({CardWithoutMute()}) { Start(); }
    // Static because it is called for the base class's argument, before any part of this object
    // exists.
    static mm::TSimDeviceSpec CardWithoutMute() {
        mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
        auto& controls = card.Destinations[0].Controls;
        // Mute is taken out by its place, second in the first destination's list. If the simulated
        // card's controls are reordered, this index has to follow.
        controls.erase(controls.begin() + 1);
        return card;
    }
};

class NoToneControls : public WindowFixture {
protected:
    NoToneControls() : WindowFixture({CardWithoutTone()}) { Start(); }
    static mm::TSimDeviceSpec CardWithoutTone() {
        mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
        auto& controls = card.Destinations[0].Controls;
        // Keeps the first two controls and drops the rest, treble and bass among them. This too
        // depends on the order of the simulated card's list.
        controls.erase(controls.begin() + 2, controls.end());
        return card;
    }
};

// The clicks are where the sliders would be, treble at Y 45 and bass at Y 52. Missing controls
// must lead neither to a write nor to a misleading name on hovering.
TEST_F(NoToneControls, SlidersAreInertAndSayNotAvailable) {
    System.ResetCallCounts();
    Click(40, 45);
    Click(40, 52);
    EXPECT_EQ(System.CallCount(mm::TSimCall::SetControlDetails), 0u);
    Window->FormMouseMove({}, 40, 45);
    EXPECT_EQ(Window->Display().IndicatorText(), "TREBLE - N/A");
    Window->FormMouseMove({}, 40, 52);
    EXPECT_EQ(Window->Display().IndicatorText(), "BASS - N/A");
}

// The state is checked as well as the device: a window that called itself muted with no mute
// control behind it would show what is not so.
TEST_F(NoMuteControl, ToggleMuteChangesAndWritesNothing) {
    System.ResetCallCounts();
    Window->ToggleMute();
    EXPECT_FALSE(Window->State().Muted);
    EXPECT_EQ(System.CallCount(mm::TSimCall::SetControlDetails), 0u);
}

} // namespace
} // namespace windowtest
