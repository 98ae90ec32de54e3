// Change notifications from the device: which slot they reach, what they
// refresh, and where an error on the way ends up.

#include "MixerFixture.h"

namespace mixertest {
namespace {

// Holds one open mixer on the fixture's simulated system and the list of events it raised. Mixer
// is a member of the derived class, so it is destroyed before System, which it was built on.
class Notifications : public MixerFixture {
protected:
    // The handler is attached only after NewMixer has opened the component, so Events holds
    // nothing from opening. Every event also has its sender compared with the component itself.
    Notifications() {
        Mixer = NewMixer();
        Mixer->OnControlChange = [this](vcl::TComponent* sender, TMixerControlType control) {
            EXPECT_EQ(sender, Mixer.get());
            Events.push_back(control);
        };
    }

    std::unique_ptr<TMidiMixer> Mixer;
    std::vector<TMixerControlType> Events;
};

// A change made at the device and what the component should then hold. NewValues has one entry
// where the control carries a single value, and Cached then repeats it: {1} is read back as 1 on
// channel 0 and 1 on channel 1.
struct TSlotCase {
    TMixerControlType Slot;
    std::uint32_t LineType;
    std::uint32_t ControlType;
    std::vector<std::uint32_t> NewValues;
    TMixerValuePair Cached;
};

// Volume and mute appear on both the synthesizer source and the speakers destination, so the
// control type alone does not settle the slot. The values differ between the two volumes, so a
// refresh of the wrong one shows.
const TSlotCase SlotCases[] = {
    {mcMidiVolume,
     mm::MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER,
     mm::MIXERCONTROL_CONTROLTYPE_VOLUME,
     {11, 22},
     {11, 22}},
    {mcMasterVolume,
     mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
     mm::MIXERCONTROL_CONTROLTYPE_VOLUME,
     {33, 44},
     {33, 44}},
    {mcMidiMute,
     mm::MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER,
     mm::MIXERCONTROL_CONTROLTYPE_MUTE,
     {1},
     {1, 1}},
    {mcMasterMute,
     mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
     mm::MIXERCONTROL_CONTROLTYPE_MUTE,
     {1},
     {1, 1}},
    {mcTreble,
     mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
     mm::MIXERCONTROL_CONTROLTYPE_TREBLE,
     {55},
     {55, 55}},
    {mcBass,
     mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
     mm::MIXERCONTROL_CONTROLTYPE_BASS,
     {66},
     {66, 66}},
};

// Notifications already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SlotNotification : public Notifications, public ::testing::WithParamInterface<TSlotCase> {};

TEST_P(SlotNotification, RefreshesTheSlotThenRaisesTheEvent) {
    const TSlotCase& c = GetParam();
    System.ChangeByOtherProgram(0, IdOf(c.LineType, c.ControlType), c.NewValues);
    // Comparing whole vectors demands exactly one event, so a second event or one for a
    // neighbouring slot fails as well.
    EXPECT_EQ(Events, std::vector<TMixerControlType>{c.Slot});
    EXPECT_EQ(Mixer->GetValue(c.Slot, 0), c.Cached[0]);
    EXPECT_EQ(Mixer->GetValue(c.Slot, 1), c.Cached[1]);
    EXPECT_TRUE(ShownErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotNotification, ::testing::ValuesIn(SlotCases),
                         [](const auto& info) { return "slot" + std::to_string(info.param.Slot); });

TEST_F(Notifications, UnknownIdentifierIsIgnored) {
    // Opening the mixer may itself read control details, so the counter is cleared first; the 0
    // expected below then covers the notification alone.
    System.ResetCallCounts();
    System.Notify(0, 0x7777);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(System.CallCount(TSimCall::GetControlDetails), 0u);
}

TEST_F(Notifications, WhileBeingDestroyedTheCacheIsRefreshedButNoEventRaised) {
    // The object stays alive after this call. The two halves of a notification are told apart
    // here: 99 reaches the cache, and the event that would follow is held back.
    Mixer->Destroying();
    const std::uint32_t bass = SpeakersId(mm::MIXERCONTROL_CONTROLTYPE_BASS);
    System.ChangeByOtherProgram(0, bass, {99});
    EXPECT_EQ(Mixer->GetValue(mcBass, 0), 99u);
    EXPECT_TRUE(Events.empty());
}

TEST_F(Notifications, ErrorOnTheWayGoesToTheApplicationHandler) {
    const std::uint32_t treble = SpeakersId(mm::MIXERCONTROL_CONTROLTYPE_TREBLE);
    const std::uint32_t before = Mixer->GetValue(mcTreble, 0);
    // The last argument limits the failure to one call: the change to 12 meets it, and the change
    // to 13 further down is read normally without any clearing.
    System.FailCall(TSimCall::GetControlDetails, mm::MMSYSERR_NODRIVER, 1);
    System.ChangeByOtherProgram(0, treble, {12});
    EXPECT_EQ(ShownErrors, std::vector<std::string>{"Multimedia System Error 6 - No device driver "
                                                    "present in mixerGetControlDetails"});
    // The device now holds 12 but the cache still has the earlier value. The refresh comes before
    // the event, so a failed refresh also leaves Events empty.
    EXPECT_EQ(Mixer->GetValue(mcTreble, 0), before);
    EXPECT_TRUE(Events.empty());

    // The component goes on: the next change is followed again.
    System.ChangeByOtherProgram(0, treble, {13});
    EXPECT_EQ(Mixer->GetValue(mcTreble, 0), 13u);
}

TEST_F(Notifications, ErrorRaisedByTheHandlerIsShownAndTheComponentGoesOn) {
    // This replaces the fixture's recording handler. The refresh has already happened when it
    // throws, so 5 stays cached although the handler failed, and the exception's text reaches the
    // application handler unaltered.
    Mixer->OnControlChange = [](vcl::TComponent*, TMixerControlType) {
        throw vcl::Exception("handler failed");
    };
    System.ChangeByOtherProgram(0, SpeakersId(mm::MIXERCONTROL_CONTROLTYPE_BASS), {5});
    EXPECT_EQ(ShownErrors, std::vector<std::string>{"handler failed"});
    EXPECT_EQ(Mixer->GetValue(mcBass, 0), 5u);
}

TEST_F(Notifications, ReachTheFirstSlotWithTheIdentifierEvenWhenAbsent) {
    // Slots never found keep identifier 0, so a notification for 0 lands on
    // slot 0, the MIDI volume, which then reads as absent.
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    // Without controls on this source line the MIDI volume is never found. The card has to be
    // changed before the system is built from it, which is why the test sets up its own system and
    // mixer instead of using NewMixer.
    Speakers(card).Sources[0].Controls.clear();
    mm::TSimulatedMixerSystem system({card});
    TMidiMixer mixer(system);
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(MixerDeviceZero);
    mixer.Open();
    std::vector<TMixerControlType> events;
    mixer.OnControlChange = [&](vcl::TComponent*, TMixerControlType c) { events.push_back(c); };
    system.Notify(0, 0);
    EXPECT_EQ(events, std::vector<TMixerControlType>{mcMidiVolume});
}

TEST_F(Notifications, OwnWritesReachOtherProgramsOnly) {
    // A second component on the same simulated system plays the other program. The write through
    // Mixer raises nothing on Mixer itself, while the other one gets a single event and has
    // already refreshed its own cache to 2 on the right channel.
    auto other = NewMixer();
    std::vector<TMixerControlType> otherEvents;
    other->OnControlChange = [&](vcl::TComponent*, TMixerControlType c) {
        otherEvents.push_back(c);
    };
    Mixer->SetValues(mcMasterVolume, {1, 2});
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(otherEvents, std::vector<TMixerControlType>{mcMasterVolume});
    EXPECT_EQ(other->GetValue(mcMasterVolume, 1), 2u);
}

TEST_F(Notifications, StopWhenTheComponentCloses) {
    // The change below still takes place at the device; only the closed component no longer hears
    // of it.
    Mixer->SetActive(false);
    System.ChangeByOtherProgram(0, SpeakersId(mm::MIXERCONTROL_CONTROLTYPE_VOLUME), {1, 1});
    EXPECT_TRUE(Events.empty());
}

} // namespace
} // namespace mixertest
