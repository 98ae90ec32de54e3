// The sound server goes away while the component is open and comes back
// on the same socket: no crash, calls fail with "No device driver
// present" meanwhile, and afterwards the component follows the new server.

#include "RealMixerFixture.h"

namespace integration {
namespace {

struct TRestartCase {
    const char* Name;
    bool Crash;          // killed, or stopped as an administrator would
    bool CallsMeanwhile; // the component is used while the server is away
    bool Noticed;        // the loop runs, and learns of the loss, before the return
};

const TRestartCase RestartCases[] = {
    {"KilledWhileInUse", true, true, false},
    {"StoppedWhileIdle", false, false, false},
    // A killed server leaves its socket file behind; a stopped one does not.
    {"KilledAndBackLater", true, false, true},
    {"StoppedAndBackLater", false, false, true},
};

class ServerRestart : public OnEachBackendWith<TRestartCase> {
protected:
    // Runs `action` and answers the code of the EMMError it raised.
    template <typename Action> mm::MMRESULT CodeOf(Action action) {
        try {
            action();
        } catch (const EMMError& error) {
            return error.Code();
        }
        return mm::MMSYSERR_NOERROR;
    }
};

TEST_P(ServerRestart, TheComponentFollowsTheNewServer) {
    const TRestartCase& c = TheCase();
    OpenMixer();
    Mixer->SetValues(mcMasterVolume, {1000, 2000});

    if (c.Crash)
        Server.Kill();
    else
        Server.Stop();
    if (c.CallsMeanwhile) {
        EXPECT_EQ(CodeOf([&] {
                      Mixer->SetValues(mcMasterVolume, {3000, 4000});
                  }),
                  mm::MMSYSERR_NODRIVER);
        EXPECT_EQ(CodeOf([&] { Mixer->RefreshControl(mcMasterMute, 2); }), mm::MMSYSERR_NODRIVER);
        EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 3000u);
    }
    if (c.Noticed) Loop.RunFor(QuietPeriod);
    // The same output back is no new output.
    int outputChanges = 0;
    Mixer->OnOutputChange = [&](vcl::TComponent*) { ++outputChanges; };
    Server.ForgetSavedVolumes();
    Server.Start();

    // Every control is reported, read from the new server at 100 %.
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    ASSERT_TRUE(WaitForEvents(mcMasterMute));
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 0), 65535u);
    EXPECT_EQ(Mixer->GetValue(mcMasterVolume, 1), 65535u);

    Events.clear();
    Server.Run("pactl set-sink-mute test_sink 1");
    ASSERT_TRUE(WaitForEvents(mcMasterMute));
    EXPECT_EQ(Mixer->GetValue(mcMasterMute, 0), 1u);
    Mixer->SetValues(mcMasterVolume, {65535, 0});
    EXPECT_EQ(Sink().Right, 0u);
    EXPECT_EQ(outputChanges, 0);
    EXPECT_TRUE(ShownErrors.empty()) << ShownErrors.front();
}

// The device's loss and return are told to the component's owner, and the
// return is followed as soon as the server's socket is there again, not on
// the next step of the slow back-off.
using DeviceLossAndReturn = OnEachBackend;

TEST_P(DeviceLossAndReturn, ReturnOfTheServerIsFollowedAtOnceAndToldWithItsLoss) {
    // Just past a retry of each back-off (the server's protocol tries at
    // 0.1, 0.3, 0.7, 1.5 and 3.1 s, ALSA at 1 and 3 s), well before the next.
    constexpr auto AwayFor = 3200ms;
    constexpr auto FollowBound = 1000ms; // the goal is 0.5 s; see the benchmark
    OpenMixer();
    std::vector<bool> changes;
    Mixer->OnDeviceChange = [&](vcl::TComponent*) { changes.push_back(Mixer->DeviceAvailable()); };
    EXPECT_TRUE(Mixer->DeviceAvailable());

    Server.Kill();
    ASSERT_TRUE(Loop.RunUntil([&] { return !changes.empty(); }, EventTimeout))
        << "the loss is not told";
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(Mixer->DeviceAvailable());
    Loop.RunFor(AwayFor);
    EXPECT_EQ(changes.size(), 1u);

    Events.clear();
    Server.Start();
    const auto back = std::chrono::steady_clock::now();
    ASSERT_TRUE(Loop.RunUntil([&] { return Mixer->DeviceAvailable(); }, EventTimeout));
    EXPECT_LT(std::chrono::steady_clock::now() - back, FollowBound);
    ASSERT_TRUE(WaitForEvents(mcMasterVolume));
    ASSERT_TRUE(Loop.RunUntil([&] { return changes.size() == 2; }, EventTimeout));
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    Loop.RunFor(QuietPeriod);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(ShownErrors.empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, DeviceLossAndReturn, ::testing::ValuesIn(Backends), BackendName);

INSTANTIATE_TEST_SUITE_P(Ways, ServerRestart, EachBackendWith(RestartCases),
                         BackendAndCaseName<TRestartCase>);

} // namespace
} // namespace integration
