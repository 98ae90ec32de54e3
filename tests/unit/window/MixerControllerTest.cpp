// The one writer of the mixer on the simulated card: each call writes a
// control only where its value changes, both channels in one write, and
// announces what it changed once.

#include "DisplayFixture.h"

#include <vector>

namespace skintest {
namespace {

using Values = std::vector<std::uint32_t>;

// Each test starts with a composed display and counts at zero. The listener records each change
// and passes it on to the display, so one call can be checked in the announcement, on the device
// and in the drawn picture.
class OneWriter : public DisplayFixture {
protected:
    OneWriter() {
        Display.ComposeDisplay();
        Controller.SetStateChanged([this](const TStateChange& change) {
            Announced.push_back(change);
            Display.StateChanged(change);
        });
        // Comes last in the setup, so calls made while opening and composing do not count towards
        // the writes a test expects.
        System.ResetCallCounts();
    }

    std::uint32_t Id(std::uint32_t controlType) const {
        return System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType);
    }
    Values Device(std::uint32_t controlType) const {
        return System.DeviceValues(0, Id(controlType));
    }
    std::size_t Writes() const { return System.CallCount(mm::TSimCall::SetControlDetails); }
    // Starts counting afresh.
    void Reset() {
        System.ResetCallCounts();
        Announced.clear();
    }

    std::vector<TStateChange> Announced;
};

TEST_F(OneWriter, APressOnTheDialWritesEachChangedControlOnceAndAnnouncesOnce) {
    Controller.SetButtonHeld(true);
    Controller.DragKnob(TKnob::Volume, 45, 80);
    // Volume, and treble and bass rewritten from their knobs (32768 is
    // between two slider steps); the mute control holds its value.
    EXPECT_EQ(Writes(), 3u);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{38891, 48092}));
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_TREBLE), Values{32736});
    // Three writes, one announcement: the press is reported as a whole, not control by control.
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].VolumeKnob);
    EXPECT_EQ(Announced[0].Level, TLevel::Volume);
    EXPECT_TRUE(Announced[0].SetByWindow);
    // The two channels average 43491.5, which is 66.4 percent of 65535.
    EXPECT_EQ(Display.IndicatorText(), "VOLUME 66");

    // The same place again in a later drag writes nothing.
    Controller.SetButtonHeld(false);
    Reset();
    Controller.SetButtonHeld(true);
    Controller.DragKnob(TKnob::Volume, 45, 80);
    EXPECT_EQ(Writes(), 0u);
    EXPECT_EQ(Announced.size(), 1u);
}

TEST_F(OneWriter, MovesInOnePassAreDrawnAtOnceAndWrittenOnceAtTheRelease) {
    Controller.SetButtonHeld(true);
    Controller.DragKnob(TKnob::Volume, 39, 70);
    // The first drag after the press is written at once, as the test above shows. Clearing here
    // leaves only the moves that follow it.
    Reset();
    for (const int y : {80, 90, 100}) {
        Controller.DragKnob(TKnob::Volume, 39, y);
        EXPECT_EQ(Display.DrawnKnobs().Volume.Y, y) << "drawn where the pointer is";
    }
    EXPECT_EQ(Writes(), 0u);
    ASSERT_EQ(Announced.size(), 3u);
    EXPECT_EQ(Announced[2].Level, TLevel::None) << "no level before it is written";
    // Writes the last position. The first drag already brought treble and bass to values their
    // knobs can stand for, so one write is left, and its announcement is the fourth after the
    // three moves.
    Controller.FinishDrag();
    EXPECT_EQ(Writes(), 1u) << "only the volume changed";
    ASSERT_EQ(Announced.size(), 4u);
    EXPECT_EQ(Announced[3].Level, TLevel::Volume);
    Controller.FinishDrag();
    EXPECT_EQ(Writes(), 1u) << "nothing waits any more";
}

TEST_F(OneWriter, ApplyingTheKnobsWhereTheyAreWritesNothingTheSecondTime) {
    // The first call may rewrite a value that lies between two knob steps, as 32768 does. After it
    // the device holds what the knobs stand for, and the second call has nothing to change.
    Controller.ApplyKnobs();
    Reset();
    Controller.ApplyKnobs();
    EXPECT_EQ(Writes(), 0u);
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].SetByWindow) << "a recalled preset is no longer current";
    EXPECT_FALSE(Announced[0].Written);
}

TEST_F(OneWriter, ARecallWritesEachControlOnceAndNothingWhenTheDeviceHoldsIt) {
    // Treble, bass, the second volume channel, the first one, then a flag that is true for sound
    // on. So 60000 ends up second in the device's pair, 1000 first, and false becomes a mute value
    // of 1.
    const TPresetValues preset{2000, 3000, 60000, 1000, false};
    Controller.RecallPreset(preset);
    EXPECT_EQ(Writes(), 4u) << "treble, bass, both volume channels in one write, mute";
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{1000, 60000}));
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_BASS), Values{3000});
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_MUTE), Values{1});
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].Followed);
    EXPECT_TRUE(State().Muted);
    EXPECT_EQ(Display.IndicatorText(), "MUTED");

    Reset();
    Controller.RecallPreset(preset);
    EXPECT_EQ(Writes(), 0u);
    EXPECT_EQ(Announced.size(), 1u);
}

TEST_F(OneWriter, ARefusedRecallFallsBackToTheMiddleAndStillFollowsTheDevice) {
    // Treble starts far from the middle, so 32767 at the end can come neither from the old value
    // nor from the preset's 2000.
    SetTone(mcTreble, 100);
    System.FailCall(mm::TSimCall::SetControlDetails, mm::MMSYSERR_ERROR, 1);
    Controller.RecallPreset(TPresetValues{2000, {}, {}, {}, {}});
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_TREBLE), Values{32767});
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_BASS), Values{32767}) << "missing: the middle";
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_MUTE), Values{0}) << "missing: sound on";
    EXPECT_EQ(Announced.size(), 1u);
    EXPECT_EQ(State().Treble, 32767u);
}

TEST_F(OneWriter, ARefusedTrayStepGoesToTheBound) {
    SetVolume(30000, 30000);
    System.FailCall(mm::TSimCall::SetControlDetails, mm::MMSYSERR_ERROR, 1);
    // The step up from 30000 is refused, and the fallback then puts both channels at the top,
    // 65535.
    Controller.AdjustVolume(true);
    EXPECT_EQ(Device(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), (Values{65535, 65535}));
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].Written);
    EXPECT_FALSE(Announced[0].VolumeKnob) << "the device's report redraws";
}

TEST_F(OneWriter, MuteWritesOnceAndWithoutTheControlNothingHappens) {
    Controller.ToggleMute();
    EXPECT_EQ(Writes(), 1u);
    EXPECT_TRUE(State().Muted);
    EXPECT_EQ(Announced.size(), 1u);

    // A second rig needs its own listener, because the fixture's listener hears only the fixture's
    // controller.
    TDisplayRig bare(CardWithout({mm::MIXERCONTROL_CONTROLTYPE_MUTE}));
    int announced = 0;
    bare.Controller.SetStateChanged([&](const TStateChange&) { ++announced; });
    bare.System.ResetCallCounts();
    bare.Controller.ToggleMute();
    EXPECT_EQ(bare.System.CallCount(mm::TSimCall::SetControlDetails), 0u);
    EXPECT_FALSE(bare.State().Muted);
    EXPECT_EQ(announced, 0);
}

TEST_F(OneWriter, NormalizeWithEveryStepOffWritesNothingButEndsThePresetsHighlight) {
    Controller.Normalize({false, false, false, false});
    EXPECT_EQ(Writes(), 0u);
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].SetByWindow);
}

TEST_F(OneWriter, TheDevicesChangesWaitWhileTheButtonIsHeld) {
    Controller.SetButtonHeld(true);
    const TKnobPoint held = State().Knobs.Volume;
    System.ChangeByOtherProgram(0, Id(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), {65535, 65535});
    // Called by hand in place of the mixer's notification. While the button is held the new volume
    // is read, but the knob stays put and nothing is announced.
    Controller.MixerControlChange();
    EXPECT_TRUE(Announced.empty());
    EXPECT_EQ(State().Knobs.Volume.Y, held.Y);
    EXPECT_EQ(State().Volume.Left, 65535u) << "the values are the device's all the same";
    Controller.SetButtonHeld(false);
    // With the button up the same call moves the knob to Y 62, its place for full volume, and
    // announces once.
    Controller.MixerControlChange();
    ASSERT_EQ(Announced.size(), 1u);
    EXPECT_TRUE(Announced[0].Followed);
    EXPECT_EQ(State().Knobs.Volume.Y, 62);
    EXPECT_EQ(Display.DrawnKnobs().Volume.Y, 62);
}

} // namespace
} // namespace skintest
