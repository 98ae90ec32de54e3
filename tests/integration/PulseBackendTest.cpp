// What only the back end on the sound server's own protocol promises: it is
// there only when a server answers, and it sends the server nothing for a
// value the server already holds.

#include "RealMixerFixture.h"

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

} // namespace
} // namespace integration
