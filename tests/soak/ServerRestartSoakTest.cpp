// The sound server killed and restarted ten times at random intervals under
// an open mixer: the mixer lives, raises nothing, follows each return, and a
// write afterwards reaches the new server.

#include "RealMixerFixture.h"

#include <random>

namespace integration {
namespace {

constexpr int Restarts = 10;
constexpr int ShortestAwayMs = 100;
constexpr int LongestAwayMs = 2500;
// Generous: the goal is half a second (bench/ServerReturnBench.cpp).
constexpr auto FollowBound = 2s;

TEST_F(RealMixer, FollowsAServerKilledAndRestartedTenTimes) {
    OpenMixer();
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> awayMs(ShortestAwayMs, LongestAwayMs);
    for (int restart = 0; restart < Restarts; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        Server.Kill();
        Loop.RunFor(std::chrono::milliseconds(awayMs(random)));
        Server.Start();
        const auto back = std::chrono::steady_clock::now();
        ASSERT_TRUE(Loop.RunUntil([&] { return Mixer->DeviceAvailable(); }, EventTimeout));
        EXPECT_LT(std::chrono::steady_clock::now() - back, FollowBound);

        const std::uint32_t level = 1000u * static_cast<std::uint32_t>(restart + 1);
        Mixer->SetValues(mcMasterVolume, {level, level});
        const TSinkState sink = Sink();
        EXPECT_NEAR(sink.Left, level, level / 50 + 2);
    }
    EXPECT_TRUE(ShownErrors.empty());
}

} // namespace
} // namespace integration
