// The wheel and the middle button: a notch on the tray icon or the dial
// moves the sound server's volume by one step with the balance kept, and
// the middle button on the tray icon mutes and unmutes.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace e2e {
namespace {

using WheelOnDesktop = KorvaneOnDesktop;

constexpr int MiddleButton = 2;
constexpr int WheelUp = 4;
constexpr int WheelDown = 5;
// One step of the full range, in the server's units (65536 is 100 %).
constexpr std::uint32_t ServerStep = 65536 / 46;
// The quieter channel at half the louder one.
constexpr std::uint32_t Louder = 40000;
constexpr std::uint32_t Quieter = 20000;
constexpr long UnitsSlack = 4;
constexpr double BalanceSlack = 0.002;

class WheelWithBalance : public WheelOnDesktop {
protected:
    void SetUp() override {
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                   std::to_string(Quieter) + " " + std::to_string(Louder));
        WheelOnDesktop::SetUp();
    }

    // Waits until the right (louder) channel stands at `right` and answers
    // whether the left one kept its half.
    ::testing::AssertionResult ReachesKeepingBalance(std::uint32_t right) const {
        support::TSinkState sink;
        const bool reached = support::WaitUntil(
            [&] {
                sink = Server.Sink();
                return NearUnits(sink.Right, right, UnitsSlack);
            },
            ReactTimeout);
        if (!reached)
            return ::testing::AssertionFailure()
                   << "right stands at " << sink.Right << ", not " << right;
        const double share = static_cast<double>(sink.Left) / sink.Right;
        if (std::fabs(share - 0.5) > BalanceSlack)
            return ::testing::AssertionFailure() << "left is " << share << " of right";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(WheelWithBalance, ANotchUpOnTheTrayIconRaisesTheLouderChannelByOneStep) {
    ClickWindow(MainIcon(), 1, WheelUp);
    EXPECT_TRUE(ReachesKeepingBalance(Louder + ServerStep));
    EXPECT_TRUE(Shown()) << "the wheel on the tray icon hid the window";
}

TEST_F(WheelWithBalance, ANotchDownOnTheDialLowersItByOneStep) {
    Click(DialCentre, WheelDown);
    EXPECT_TRUE(ReachesKeepingBalance(Louder - ServerStep));
    Click(DialCentre, WheelDown);
    EXPECT_TRUE(ReachesKeepingBalance(Louder - 2 * ServerStep));
}

TEST_F(WheelOnDesktop, TheMiddleButtonOnTheTrayIconMutesAndUnmutesAtOnce) {
    const TWindow icon = MainIcon();
    ASSERT_FALSE(Server.Sink().Muted);
    ClickWindow(icon, 1, MiddleButton);
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the server is not muted";
    ClickWindow(icon, 1, MiddleButton);
    EXPECT_TRUE(support::WaitUntil([&] { return !Server.Sink().Muted; }, ReactTimeout))
        << "the server is still muted";
    EXPECT_TRUE(Shown()) << "the middle button hid the window";
}

} // namespace
} // namespace e2e
