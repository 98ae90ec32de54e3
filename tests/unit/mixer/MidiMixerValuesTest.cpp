// The value cache: channel rules on read and write, and when a write happens.

#include "MixerFixture.h"

#include <algorithm>
#include <functional>

namespace mixertest {
namespace {

using mm::MIXERCONTROL_CONTROLTYPE_VOLUME;

// One speaker volume control, read at opening and then written with {1000, 2000}. LineChannels and
// Uniform together decide how many values travel each way.
struct TChannelCase {
    const char* Name;
    std::uint32_t LineChannels;
    bool Uniform;
    std::vector<std::uint32_t> DeviceBefore; // what the device holds at Open
    TMixerValuePair Cached;                  // what the component reads from it
    std::uint32_t ChannelsWritten;           // for a write of {1000, 2000}
    std::vector<std::uint32_t> DeviceAfter;
};

// With the uniform flag a two-channel line still carries one value: 100 is read into both cached
// channels, and a write of {1000, 2000} sends only 1000, so the right value never reaches the
// device. A mono line gives the same result without the flag.
const TChannelCase ChannelCases[] = {
    {"stereo", 2, false, {100, 200}, {100, 200}, 2, {1000, 2000}},
    {"uniform", 2, true, {100}, {100, 100}, 1, {1000}},
    {"mono", 1, false, {100}, {100, 100}, 1, {1000}},
    // Channels after the second are not kept and are written as 0.
    {"four channels", 4, false, {100, 200, 300, 400}, {100, 200}, 4, {1000, 2000, 0, 0}},
};

class ChannelRules : public ::testing::TestWithParam<TChannelCase> {};

TEST_P(ChannelRules, ReadAndWriteFollowTheLineAndTheUniformFlag) {
    const TChannelCase& c = GetParam();
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    Speakers(card).Channels = c.LineChannels;
    // The test relies on entry 0 being the speakers' volume control and replaces it whole, so the
    // range and the uniform flag are those of the case.
    Speakers(card).Controls[0] = {MIXERCONTROL_CONTROLTYPE_VOLUME, 0, 65535, c.Uniform, 0, 0};
    mm::TSimulatedMixerSystem system({card});
    const std::uint32_t id = system.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                              MIXERCONTROL_CONTROLTYPE_VOLUME);
    // The values are put in place before any mixer exists. What GetValue returns below therefore
    // comes from the read in Open and not from a change notification.
    system.ChangeByOtherProgram(0, id, c.DeviceBefore);

    TMidiMixer mixer(system);
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(MixerDeviceZero);
    mixer.Open();
    EXPECT_EQ(mixer.GetValue(mcMasterVolume, 0), c.Cached[0]);
    EXPECT_EQ(mixer.GetValue(mcMasterVolume, 1), c.Cached[1]);

    mixer.SetValues(mcMasterVolume, {1000, 2000});
    EXPECT_EQ(system.LastWriteChannels(0, id), c.ChannelsWritten);
    // The size is the same for writes of one, two and four channels; only the channel count
    // checked above varies.
    EXPECT_EQ(system.LastWrite(0, id).size(), 1025u);
    EXPECT_EQ(system.DeviceValues(0, id), c.DeviceAfter);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so "four channels"
// becomes "four_channels".
INSTANTIATE_TEST_SUITE_P(Lines, ChannelRules, ::testing::ValuesIn(ChannelCases),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(MixerFixture, AbsentControlReadsZeroOnBothChannels) {
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    auto& controls = Speakers(card).Controls;
    // Only the first two controls are left. HasControl is what tells a missing control from one
    // that really stands at 0, since GetValue answers 0 for both.
    controls.erase(controls.begin() + 2, controls.end()); // no treble, no bass
    mm::TSimulatedMixerSystem system({card});
    TMidiMixer mixer(system);
    mixer.SetActive(false);
    mixer.SetMidiDeviceID(MixerDeviceZero);
    mixer.Open();
    for (TMixerControlType absent : {mcTreble, mcBass}) {
        EXPECT_FALSE(mixer.HasControl(absent));
        EXPECT_EQ(mixer.GetValue(absent, 0), 0u);
        EXPECT_EQ(mixer.GetValue(absent, 1), 0u);
    }
    EXPECT_TRUE(mixer.HasControl(mcMasterVolume));
}

// The steps build on each other and must stay in this order. The left channel goes from its
// opening value to 10, the right to 20, and the last step hands over exactly the cached pair {10,
// 20}. SetValue would skip such a write; SetValues still makes one.
TEST_F(MixerFixture, SetValueWritesOnlyAChangeWhileSetValuesAlwaysWrites) {
    auto mixer = NewMixer();
    const std::uint32_t half = mixer->GetValue(mcMasterVolume, 0);
    struct {
        const char* What;
        std::function<void()> Call;
        std::size_t Writes;
    } steps[] = {
        {"same value", [&] { mixer->SetValue(mcMasterVolume, 0, half); }, 0},
        {"new left", [&] { mixer->SetValue(mcMasterVolume, 0, 10); }, 1},
        {"same left again", [&] { mixer->SetValue(mcMasterVolume, 0, 10); }, 0},
        {"new right", [&] { mixer->SetValue(mcMasterVolume, 1, 20); }, 1},
        {"pair as cached",
         [&] {
             mixer->SetValues(mcMasterVolume, {10, 20});
         },
         1},
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.What);
        // Cleared before each step, so every count belongs to one call and not to the sum so far.
        System.ResetCallCounts();
        step.Call();
        EXPECT_EQ(System.CallCount(TSimCall::SetControlDetails), step.Writes);
    }
    // Each SetValue changed one channel and kept the other, so the device ends with both new
    // values.
    EXPECT_EQ(System.DeviceValues(0, SpeakersId(MIXERCONTROL_CONTROLTYPE_VOLUME)),
              (std::vector<std::uint32_t>{10, 20}));
    EXPECT_EQ(mixer->GetMinimum(mcMasterVolume), 0u);
    EXPECT_EQ(mixer->GetMaximum(mcMasterVolume), 65535u);
}

TEST_F(MixerFixture, FailedWriteRaisesAndKeepsTheNewValuesCached) {
    auto mixer = NewMixer();
    // The cache takes the new pair before the device call is known to succeed. After this failure
    // GetValue says 7 while the device still holds 0x8000, so a caller that catches the error
    // cannot take the cached value for the device's.
    System.FailCall(TSimCall::SetControlDetails, mm::MIXERR_INVALVALUE);
    try {
        mixer->SetValues(mcBass, {7, 7});
        FAIL() << "the write must fail";
    } catch (const EMMError& e) {
        EXPECT_STREQ(e.what(),
                     "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerSetControlDetails");
    }
    EXPECT_EQ(mixer->GetValue(mcBass, 0), 7u);
    EXPECT_EQ(System.DeviceValues(0, SpeakersId(mm::MIXERCONTROL_CONTROLTYPE_BASS)),
              (std::vector<std::uint32_t>{0x8000}));
}

// Both codes are ways for a lookup to say "not there". The failure is set before NewMixer, as
// controls are looked up while opening. Treble being found shows that a missing bass does not end
// the search for the rest.
TEST_F(MixerFixture, LookupReportingAnAbsentLineOrControlIsNoError) {
    for (mm::MMRESULT absent : {mm::MIXERR_INVALLINE, mm::MIXERR_INVALCONTROL}) {
        // Drops the failure set in the previous round, so each code is tried alone.
        System.ClearFailures();
        System.FailControlLookup(mm::MIXERCONTROL_CONTROLTYPE_BASS, absent);
        auto mixer = NewMixer();
        EXPECT_TRUE(mixer->Active());
        EXPECT_FALSE(mixer->HasControl(mcBass));
        EXPECT_TRUE(mixer->HasControl(mcTreble));
    }
}

} // namespace
} // namespace mixertest
