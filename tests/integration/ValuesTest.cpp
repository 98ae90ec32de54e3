// Writes through the mixer component as other clients of the sound server
// see them, and as the component reads them back.

#include "RealMixerFixture.h"

#include <algorithm>

namespace integration {
namespace {

// The server's volume runs from 0 to 65536 (100 %); the interface presents
// 0..65535, mapped linearly.
struct TWriteCase {
    const char* Name;
    TMixerValuePair Written;
    TSinkState Seen;
};

const TWriteCase WriteCases[] = {
    {"Balanced", {32768, 32768}, {32769, 32769, false}},
    {"LeftOnly", {65535, 0}, {65536, 0, false}},
    {"RightLouder", {16384, 49152}, {16384, 49153, false}},
};

class WrittenVolume : public RealMixer, public ::testing::WithParamInterface<TWriteCase> {};

TEST_P(WrittenVolume, ReachesOtherClientsAndReadsBackAsWritten) {
    const TWriteCase& c = GetParam();
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, c.Written);
    const TSinkState sink = Sink();
    EXPECT_EQ(sink.Left, c.Seen.Left);
    EXPECT_EQ(sink.Right, c.Seen.Right);
    Mixer->RefreshControl(mcMasterVolume, Mixer->DestLine().Channels);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), c.Written[0]);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), c.Written[1]);
}

INSTANTIATE_TEST_SUITE_P(Pairs, WrittenVolume, ::testing::ValuesIn(WriteCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RealMixer, ChannelsWrittenOneByOneEachReachTheServer) {
    OpenMixer();
    Mixer->SetValue(mcMasterVolume, 0, 16384);
    EXPECT_EQ(Sink().Left, 16384u);
    EXPECT_EQ(Sink().Right, 65536u);
    Mixer->SetValue(mcMasterVolume, 1, 0);
    EXPECT_EQ(Sink().Left, 16384u);
    EXPECT_EQ(Sink().Right, 0u);
}

TEST_F(RealMixer, AMonoSinkIsAMonoLineReadOnBothChannels) {
    const std::string mono = "mono_sink";
    Server.Run("pactl load-module module-null-sink sink_name=" + mono +
               " channels=1 channel_map=mono");
    Server.Run("pactl set-default-sink " + mono);
    OpenMixer();
    EXPECT_EQ(Mixer->DestLine().Channels, 1u);
    Mixer->SetValues(mcMasterVolume, {16384, 16384});
    EXPECT_EQ(Sink(mono).Left, 16384u);
    Server.Run("pactl set-sink-volume " + mono + " 49152");
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 49151u);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 49151u);
}

TEST_F(RealMixer, MuteGoesBothWays) {
    OpenMixer();
    Mixer->SetValues(mcMasterMute, {1, 1});
    EXPECT_TRUE(Sink().Muted);
    EXPECT_EQ(Mixer->GetValue(mcMasterMute, 0), 1u);
    Mixer->SetValues(mcMasterMute, {0, 0});
    EXPECT_FALSE(Sink().Muted);
}

// The window redraws from the report of its own change, as the device
// reports it to every program: once per control, never a storm.
TEST_F(RealMixer, OwnWritesAreReportedOnceEach) {
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, {1000, 2000});
    Mixer->SetValues(mcMasterMute, {1, 1});
    Mixer->SetValue(mcMasterVolume, 1, 3000);
    EXPECT_TRUE(Events.empty()) << "reported from the event loop, not inside the write";
    Loop.RunFor(QuietPeriod);
    std::sort(Events.begin(), Events.end());
    EXPECT_EQ(Events, (std::vector<TMixerControlType>{mcMasterVolume, mcMasterMute}));
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 3000u);
    EXPECT_EQ(Mixer->GetValue(mcMasterMute, 0), 1u);
    EXPECT_TRUE(ShownErrors.empty());
}

} // namespace
} // namespace integration
