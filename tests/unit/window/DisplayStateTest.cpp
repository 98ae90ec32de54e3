// Knob positions and the muted flag as the display reads them from the
// mixer, with and without each control, and on ranges too small for steps.

#include "DisplayFixture.h"

namespace skintest {
namespace {

// Sets mixer values on a simulated card, has the controller turn them into its display state, and
// compares knob coordinates and the muted flag with fixed numbers. ComputeDisplayState has to run
// between setting a value and reading State(); the tiny-range test goes through ComposeDisplay
// instead. The fixtures differ in the card they open: the usual one, one lacking four controls,
// and one with ranges shorter than the number of knob steps.
class DisplayState : public DisplayFixture {};

TEST_F(DisplayState, PlacesTheKnobsWhereTheMixerValuesPutThem) {
    // The dial's centre is 39,94. Equal channels keep X at 39; silent left with full right puts
    // the knob 32 to the right. The last row is 23 right and 23 down, so half volume on one side
    // alone still reaches the rim. Tone knobs start at 8 and move a pixel per 1023, so 2046 gives
    // 10.
    const struct {
        std::uint32_t Left, Right, Treble, Bass;
        int VolumeX, VolumeY, TrebleX, BassX;
    } cases[] = {
        {FullScale, FullScale, 0, FullScale, 39, 62, 8, 72},
        {0, FullScale, 32768, 32767, 71, 94, 40, 40},
        {16384, 16384, FullScale, 0, 39, 110, 72, 8},
        {0, 32767, 1023, 2046, 62, 117, 9, 10},
    };
    for (const auto& c : cases) {
        SetVolume(c.Left, c.Right);
        SetTone(mcTreble, c.Treble);
        SetTone(mcBass, c.Bass);
        Controller.ComputeDisplayState();
        EXPECT_EQ(State().Knobs.Volume.X, c.VolumeX) << c.Left << "," << c.Right;
        EXPECT_EQ(State().Knobs.Volume.Y, c.VolumeY) << c.Left << "," << c.Right;
        EXPECT_EQ(State().Knobs.TrebleX, c.TrebleX) << c.Treble;
        EXPECT_EQ(State().Knobs.BassX, c.BassX) << c.Bass;
    }
}

TEST_F(DisplayState, ReverseMirrorsTheDialKnob) {
    SetVolume(0, 32767);
    Controller.SetReverse(true);
    Controller.ComputeDisplayState();
    // Mirrored about the centre, 62 becomes 2 x 39 - 62 = 16.
    EXPECT_EQ(State().Knobs.Volume.X, 16);
    EXPECT_EQ(State().Knobs.Volume.Y, 117);
}

TEST_F(DisplayState, MutedWhenTheMuteControlLeavesItsMinimum) {
    for (const bool muted : {true, false, true}) {
        SetMuted(muted);
        Controller.ComputeDisplayState();
        EXPECT_EQ(State().Muted, muted);
    }
}

// A card without any of the controls, chosen after the window was muted
// on the usual one.
std::vector<mm::TSimDeviceSpec> FullThenBare() {
    mm::TSimDeviceSpec bare =
        CardWithout({mm::MIXERCONTROL_CONTROLTYPE_VOLUME, mm::MIXERCONTROL_CONTROLTYPE_MUTE,
                     mm::MIXERCONTROL_CONTROLTYPE_TREBLE, mm::MIXERCONTROL_CONTROLTYPE_BASS});
    bare.ProductName = "Bare";
    return {mm::SimulatedSoundCard(), bare};
}

class WithoutControls : public ::testing::Test, public TDisplayRig {
protected:
    WithoutControls() : TDisplayRig(FullThenBare()) {
        // Muting has to precede Close, because the card opened next has no mute control to set.
        SetMuted(true);
        Controller.Close();
        Controller.Open("Bare");
    }
};

TEST_F(WithoutControls, ParksTheKnobsAndKeepsTheMutedFlag) {
    // If the bare card were not the open one, the flag below could come from a working mute
    // control.
    ASSERT_FALSE(State().Controls.Mute);
    Controller.ComputeDisplayState();
    EXPECT_EQ(State().Knobs.TrebleX, 40);
    EXPECT_EQ(State().Knobs.BassX, 40);
    EXPECT_EQ(State().Knobs.Volume.X, 24);
    EXPECT_EQ(State().Knobs.Volume.Y, 94);
    EXPECT_TRUE(State().Muted);
}

// Volume 0..40 and tones 0..50: every step and the level divisor are 0.
mm::TSimDeviceSpec TinyRanges() {
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    for (mm::TSimControlSpec& control : card.Destinations.front().Controls) {
        if (control.ControlType == mm::MIXERCONTROL_CONTROLTYPE_VOLUME) control.Maximum = 40;
        if (control.ControlType == mm::MIXERCONTROL_CONTROLTYPE_TREBLE ||
            control.ControlType == mm::MIXERCONTROL_CONTROLTYPE_BASS)
            control.Maximum = 28;
    }
    return card;
}

class TinyRanges : public DisplayFixture {
protected:
    // Inside the class the bare name means the class itself, so calling the function takes the
    // qualified name.
    TinyRanges() : DisplayFixture(skintest::TinyRanges()) {}
};

TEST_F(TinyRanges, StepsOfZeroCountAsOne) {
    ASSERT_EQ(Ranges.Volume.Step, 0);
    ASSERT_EQ(Ranges.Treble.Step, 0);
    SetVolume(40, 40);
    SetTone(mcTreble, 20);
    Display.ComposeDisplay();
    EXPECT_EQ(State().Knobs.TrebleX, 28);
    EXPECT_EQ(State().Knobs.Volume.X, 39);
    EXPECT_EQ(State().Knobs.Volume.Y, 94 - 28); // 40 x 0.707 rounded, over a step of 1
    Display.DrawTrebleKnob(true, true, true, true);
    EXPECT_EQ(Display.IndicatorText(), "TREBLE 6 @B");
    Display.DrawVolumeKnob(true, true, true, true);
    EXPECT_EQ(Display.IndicatorText(), "VOLUME 100");
}

} // namespace
} // namespace skintest
