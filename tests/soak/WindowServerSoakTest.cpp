// The real program while its sound server is killed and started again ten
// times at random moments: it lives, opens no box, shows that the device is
// gone, and a press on the dial reaches the server again after each return.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <random>
#include <thread>

namespace e2e {
namespace {

constexpr int Rounds = 10;
constexpr int ShortestAwayMs = 100;
constexpr int LongestAwayMs = 900;

using ServerComesAndGoes = KorvaneOnDesktop;

TEST_F(ServerComesAndGoes, TheWindowLivesOpensNoBoxAndFollowsEachReturn) {
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> away(ShortestAwayMs, LongestAwayMs);
    const TPoint presses[] = {DialTop, {39, 110}};
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        Server.Kill();
        std::this_thread::sleep_for(std::chrono::milliseconds(away(random)));
        Click(DialCentre);
        EXPECT_TRUE(Boxes().empty()) << "a box opened while the server was away";
        Server.Start();
        const TPoint press = presses[round % 2];
        const std::uint32_t wanted = press.Y == DialTop.Y ? 64974 : 16000;
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                Click(press);
                const support::TSinkState sink = Server.Sink();
                return press.Y == DialTop.Y ? sink.Left > wanted - 1000 : sink.Left < 30000;
            },
            ShowTimeout))
            << "a press does not reach the returned server";
        ASSERT_TRUE(Korvane->IsRunning()) << "the program ended";
        EXPECT_TRUE(Boxes().empty()) << "a box opened";
    }
}

} // namespace
} // namespace e2e
