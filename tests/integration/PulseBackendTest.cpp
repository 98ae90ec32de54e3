// What only the back end on the sound server's own protocol promises: it is
// there only when a server answers, it sends the server nothing for a
// value the server already holds, it reads a burst of another program's
// changes at most once a display frame, and none while its owner holds them.

#include "RealMixerFixture.h"

#include "ServerClient.h"
#include "platform/eventloop/FrameLimiter.h"
#include "platform/mmsystem/pulse/PulseMixerSystem.h"

#include <fstream>

namespace integration {
namespace {

class PulseBackend : public RealMixer {
protected:
    PulseBackend() : RealMixer(TBackend::Pulse) {}

    // Bytes this process has written to any file or socket so far.
    static std::uint64_t BytesWritten() {
        std::ifstream io("/proc/self/io");
        std::string key;
        std::uint64_t value = 0;
        while (io >> key >> value)
            if (key == "wchar:") return value;
        ADD_FAILURE() << "no wchar in /proc/self/io";
        return 0;
    }
};

TEST_F(PulseBackend, IsNotThereWithoutAServer) {
    Server.Stop();
    EXPECT_EQ(mm::pulse::ConnectPulseMixerSystem(), nullptr);
}

TEST_F(PulseBackend, AValueTheServerHoldsIsNotSentButStillReportedOnce) {
#if defined(__SANITIZE_ADDRESS__)
    // Slowed down, the event loop's own wake-ups land between the two
    // counts; the count then says nothing about the server.
    GTEST_SKIP() << "the count of written bytes is not kept under the sanitizers";
#endif
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, {1000, 2000});
    Mixer->SetValues(mcMasterMute, {1, 1});
    Loop.RunFor(QuietPeriod);
    Events.clear();

    const std::uint64_t before = BytesWritten();
    Mixer->SetValues(mcMasterVolume, {1000, 2000});
    Mixer->SetValues(mcMasterMute, {1, 1});
    EXPECT_EQ(BytesWritten(), before);

    Loop.RunFor(QuietPeriod);
    std::sort(Events.begin(), Events.end());
    EXPECT_EQ(Events, (std::vector<TMixerControlType>{mcMasterVolume, mcMasterMute}));
    Mixer->SetValues(mcMasterVolume, {1000, 2001});
    EXPECT_GT(BytesWritten(), before);
    EXPECT_EQ(Sink().Right, 2001u);
    EXPECT_TRUE(Sink().Muted);
}

// Another client changes the volume every millisecond or so; each change
// the back end reads shows as one event.
TEST_F(PulseBackend, ABurstOfAnotherClientsChangesIsReadAtMostOnceAFrame) {
    OpenMixer();
    Loop.RunFor(QuietPeriod);
    Events.clear();
    support::TServerClient other;
    constexpr int Changes = 150;
    constexpr std::uint32_t FirstLevel = 20000;
    constexpr std::uint32_t Step = 100;
    const auto start = std::chrono::steady_clock::now();
    for (int change = 0; change < Changes; ++change) {
        other.SetDefaultVolume(FirstLevel + static_cast<std::uint32_t>(change) * Step);
        Loop.RunFor(1ms);
    }
    const auto frames = (std::chrono::steady_clock::now() - start) / eventloop::DisplayFrame();
    Loop.RunFor(QuietPeriod);
    const std::size_t reads = EventCount(mcMasterVolume);
    EXPECT_GE(reads, 1u);
    EXPECT_LE(reads, static_cast<std::size_t>(frames) + 2) << "over " << frames << " frames";
    const std::uint32_t last = FirstLevel + (Changes - 1) * Step;
    // The server's units map onto 0..65535, a unit apart; the changes lie
    // a hundred apart.
    EXPECT_NEAR(Mixer->GetValue(mcMasterVolume, 0), last, 1) << "the last change is read";
    EXPECT_EQ(Sink().Left, last);
}

// A drag holds the reports: the window's writes still reach the server,
// another program's changes are read once the hold ends.
TEST_F(PulseBackend, HeldReportsAreReadOnceTheHoldEnds) {
    OpenMixer();
    Loop.RunFor(QuietPeriod);
    Events.clear();
    support::TServerClient other;
    Mixer->HoldReports(true);
    Mixer->SetValues(mcMasterVolume, {30000, 30000});
    EXPECT_EQ(Sink().Left, 30000u) << "a write while held does not reach the server";
    Loop.RunFor(QuietPeriod);
    Events.clear();
    other.SetDefaultVolume(12000);
    Loop.RunFor(QuietPeriod);
    EXPECT_EQ(EventCount(mcMasterVolume), 0u) << "a change was read while held";

    Mixer->HoldReports(false);
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    EXPECT_NEAR(Mixer->GetValue(mcMasterVolume, 0), 12000, 1);
}

} // namespace
} // namespace integration
