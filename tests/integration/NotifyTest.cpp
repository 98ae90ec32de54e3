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

class ChangeByOtherProgram : public RealMixer, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(ChangeByOtherProgram, RaisesOneEventForItsSlotWithTheNewValue) {
    const TChangeCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Programs, ChangeByOtherProgram, ::testing::ValuesIn(ChangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace integration
