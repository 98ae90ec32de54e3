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

using WrittenVolume = OnEachBackendWith<TWriteCase>;

TEST_P(WrittenVolume, ReachesOtherClientsAndReadsBackAsWritten) {
    const TWriteCase& c = TheCase();
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, c.Written);
    const TSinkState sink = Sink();
    EXPECT_EQ(sink.Left, c.Seen.Left);
    EXPECT_EQ(sink.Right, c.Seen.Right);
    Mixer->RefreshControl(mcMasterVolume, Mixer->DestLine().Channels);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), c.Written[0]);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), c.Written[1]);
}

INSTANTIATE_TEST_SUITE_P(Pairs, WrittenVolume, EachBackendWith(WriteCases),
                         BackendAndCaseName<TWriteCase>);

using Values = OnEachBackend;

TEST_P(Values, ChannelsWrittenOneByOneEachReachTheServer) {
    OpenMixer();
    Mixer->SetValue(mcMasterVolume, 0, 16384);
    EXPECT_EQ(Sink().Left, 16384u);
    EXPECT_EQ(Sink().Right, 65536u);
    Mixer->SetValue(mcMasterVolume, 1, 0);
    EXPECT_EQ(Sink().Left, 16384u);
    EXPECT_EQ(Sink().Right, 0u);
}

TEST_P(Values, AMonoSinkIsAMonoLineReadOnBothChannels) {
    const std::string mono = "mono_sink";
    Server.Run("pactl load-module module-null-sink sink_name=" + mono +
               " channels=1 channel_map=mono");
    Server.Run("pactl set-default-sink " + mono);
    OpenMixer();
    EXPECT_EQ(Mixer->DestLine().Channels, 1u);
    Mixer->SetValues(mcMasterVolume, {16384, 16384});
    EXPECT_EQ(Sink(mono).Left, 16384u);
    // The report of our own write is not the one of the change below.
    Loop.RunFor(QuietPeriod);
    Events.clear();
    Server.Run("pactl set-sink-volume " + mono + " 49152");
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 49151u);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 49151u);
}

// A surround sink: left and right are its front pair, and the channels the
// line does not present follow the louder of the two.
TEST_P(Values, ASurroundSinkTakesTheLouderSideOnItsOtherChannels) {
    const std::string surround = "surround_sink";
    Server.Run("pactl load-module module-null-sink sink_name=" + surround +
               " channels=6 channel_map=front-left,front-right,rear-left,rear-right,"
               "front-center,lfe");
    Server.Run("pactl set-default-sink " + surround);
    OpenMixer();
    EXPECT_EQ(Mixer->DestLine().Channels, 2u);
    Mixer->SetValues(mcMasterVolume, {16384, 32768});
    const std::string report = Server.Run("pactl get-sink-volume " + surround);
    for (const char* channel : {"rear-left", "rear-right", "front-center", "lfe"})
        EXPECT_NE(report.find(std::string(channel) + ": 32769 "), std::string::npos)
            << channel << " in " << report;
    EXPECT_EQ(Sink(surround).Left, 16384u);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 32768u);
}

TEST_P(Values, MuteGoesBothWays) {
    OpenMixer();
    Mixer->SetValues(mcMasterMute, {1, 1});
    EXPECT_TRUE(Sink().Muted);
    EXPECT_EQ(Mixer->GetValue(mcMasterMute, 0), 1u);
    Mixer->SetValues(mcMasterMute, {0, 0});
    EXPECT_FALSE(Sink().Muted);
}

// The window redraws from the report of its own change, as the device
// reports it to every program: once per control, never a storm.
TEST_P(Values, OwnWritesAreReportedOnceEach) {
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

INSTANTIATE_TEST_SUITE_P(Backends, Values, ::testing::ValuesIn(Backends), BackendName);

} // namespace
} // namespace integration
