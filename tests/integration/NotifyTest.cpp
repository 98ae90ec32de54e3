// Changes that other programs make to the sound server's master reach the
// component as one OnControlChange each, with the cache already refreshed.

#include "RealMixerFixture.h"

namespace integration {
namespace {

struct TChangeCase {
    const char* Name;
    const char* Before; // run before the component opens; may be empty
    const char* Change;
    TMixerControlType Slot;
    TMixerValuePair Cached;
};

// Raw 0..65536 read as 0..65535; halves go to the even neighbour.
const TChangeCase ChangeCases[] = {
    {"PactlVolume",
     "",
     "pactl set-sink-volume test_sink 16384 49152",
     mcMasterVolume,
     {16384, 49151}},
    {"AmixerVolume",
     "",
     "amixer -D pulse -q cset name='Master Playback Volume' 32768,65536",
     mcMasterVolume,
     {32768, 65535}},
    {"AboveFullIsClamped",
     "",
     "pactl set-sink-volume test_sink 150%",
     mcMasterVolume,
     {65535, 65535}},
    {"PactlMute", "", "pactl set-sink-mute test_sink 1", mcMasterMute, {1, 1}},
    {"AmixerUnmute",
     "pactl set-sink-mute test_sink 1",
     "amixer -D pulse -q cset name='Master Playback Switch' on",
     mcMasterMute,
     {0, 0}},
};

using ChangeByOtherProgram = OnEachBackendWith<TChangeCase>;

TEST_P(ChangeByOtherProgram, RaisesOneEventForItsSlotWithTheNewValue) {
    const TChangeCase& c = TheCase();
    if (*c.Before) Server.Run(c.Before);
    OpenMixer();
    Server.Run(c.Change);
    ASSERT_TRUE(WaitForEvents(c.Slot));
    Loop.RunFor(QuietPeriod);
    EXPECT_EQ(Events, std::vector<TMixerControlType>{c.Slot});
    EXPECT_EQ(Mixer->GetValue(c.Slot, 0), c.Cached[0]);
    EXPECT_EQ(Mixer->GetValue(c.Slot, 1), c.Cached[1]);
    EXPECT_TRUE(ShownErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ChangeByOtherProgram, EachBackendWith(ChangeCases),
                         BackendAndCaseName<TChangeCase>);

using FollowedChange = OnEachBackend;

// The window follows whatever output the desktop plays to.
TEST_P(FollowedChange, ANewDefaultOutputIsFollowed) {
    if (Backend == TBackend::Alsa)
        GTEST_SKIP() << "ALSA's pulse plugin stays on the sink it found when it opened";
    const std::string other = "other_sink";
    Server.Run("pactl load-module module-null-sink sink_name=" + other +
               " channels=2 channel_map=front-left,front-right"
               " sink_properties=device.description=Headphones");
    Server.Run("pactl set-sink-volume " + other + " 16384 49152");
    Server.Run("pactl set-sink-mute " + other + " 1");
    OpenMixer();
    // The owner learns of the new output once, after its controls.
    int outputChanges = 0;
    bool controlsFirst = false;
    Mixer->OnOutputChange = [&](vcl::TComponent*) {
        ++outputChanges;
        controlsFirst = EventCount(mcMasterVolume) > 0 && EventCount(mcMasterMute) > 0;
    };
    Server.Run("pactl set-default-sink " + other);
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    ASSERT_TRUE(WaitForEvents(mcMasterMute));
    ASSERT_TRUE(Loop.RunUntil([&] { return outputChanges > 0; }, EventTimeout));
    EXPECT_TRUE(controlsFirst);
    EXPECT_EQ(Mixer->OutputName(), "Headphones");
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 16384u);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 49151u);
    EXPECT_EQ(Mixer->GetValue(mcMasterMute, 0), 1u);

    Loop.RunFor(QuietPeriod);
    Events.clear();
    Server.Run("pactl set-sink-volume " + std::string(TestSink) + " 1000");
    Loop.RunFor(QuietPeriod);
    EXPECT_TRUE(Events.empty()) << "the former default is no longer ours";
    Mixer->SetValues(mcMasterVolume, {65535, 0});
    EXPECT_EQ(Sink(other).Left, 65536u);
    EXPECT_EQ(Sink(other).Right, 0u);
    EXPECT_EQ(Sink().Left, 1000u);
    EXPECT_EQ(outputChanges, 1);
    EXPECT_TRUE(ShownErrors.empty());
}

// The default output goes away (a headset unplugged): the server falls
// back to another, and the component follows it.
TEST_P(FollowedChange, TheOutputLeftWhenTheDefaultGoesIsFollowed) {
    if (Backend == TBackend::Alsa)
        GTEST_SKIP() << "ALSA's pulse plugin stays on the sink it found when it opened";
    std::string module = Server.Run("pactl load-module module-null-sink sink_name=headset");
    module.erase(module.find_last_not_of('\n') + 1);
    Server.Run("pactl set-default-sink headset");
    Server.Run("pactl set-sink-volume " + std::string(TestSink) + " 16384");
    OpenMixer();
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 65535u);
    Server.Run("pactl set-sink-volume headset 20000");
    Server.Run("pactl unload-module " + module);
    ASSERT_TRUE(
        Loop.RunUntil([&] { return Mixer->GetValue(mcMasterVolume, 0) == 16384; }, EventTimeout));
    Mixer->SetValues(mcMasterVolume, {32768, 32768});
    EXPECT_EQ(Sink().Left, 32769u);
    EXPECT_TRUE(ShownErrors.empty()) << ShownErrors.front();
}

// Our write and another program's, close together: the other one is the
// last, and it is what the component ends up with.
TEST_P(FollowedChange, AChangeRightAfterOurWriteIsNotTakenForItsEcho) {
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, {1000, 2000});
    Server.Run("pactl set-sink-volume test_sink 16384 49152");
    ASSERT_TRUE(
        Loop.RunUntil([&] { return Mixer->GetValue(mcMasterVolume, 1) == 49151; }, EventTimeout));
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 16384u);
    Loop.RunFor(QuietPeriod);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 49151u);
    EXPECT_TRUE(ShownErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, FollowedChange, ::testing::ValuesIn(Backends), BackendName);

} // namespace
} // namespace integration
