// The desktop's default output moves to another sound card: the program
// follows it, names it once in the indicator, and the dial sets the new
// output's volume, leaving the old one alone.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <cstdlib>

namespace e2e {
namespace {

constexpr const char* SecondSink = "second";
// What the press at the dial's top writes (64974 of 65535), in the
// server's units.
constexpr std::uint32_t TopVolume = 64975;
constexpr long UnitsSlack = 2;

class DefaultOutputOnDesktop : public KorvaneOnDesktop {
protected:
    TPicture Indicator() const { return Grab(IndicatorText); }
};

TEST_F(DefaultOutputOnDesktop, ANewDefaultIsFollowedNamedAndSetByTheDial) {
    ASSERT_TRUE(support::WaitUntil([&] { return !Indicator().IsUniform(); }, ReactTimeout))
        << "the indicator shows no idle text";
    const TPicture idle = Indicator();
    // A change from outside shows the volume; both outputs stand at the
    // same volume, so only the output's name looks different from it.
    const std::string volume = " 30000 30000";
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + volume);
    ASSERT_TRUE(support::WaitUntil([&] { return !(Indicator() == idle); }, ReactTimeout))
        << "the indicator does not show the volume set from outside";
    const TPicture volumeText = Indicator();
    const support::TSinkState first = Server.Sink();
    Server.Run(std::string("pactl load-module module-null-sink sink_name=") + SecondSink +
               " sink_properties=device.description=Headphones");
    Server.Run("pactl set-sink-volume " + std::string(SecondSink) + volume);
    Server.Run(std::string("pactl set-default-sink ") + SecondSink);
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const TPicture now = Indicator();
            return !(now == idle) && !(now == volumeText);
        },
        ReactTimeout))
        << "the indicator does not name the new output";

    Click(DialTop);
    support::TSinkState second;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            second = Server.Sink(SecondSink);
            return NearUnits(second.Left, TopVolume, UnitsSlack) &&
                   NearUnits(second.Right, TopVolume, UnitsSlack);
        },
        ReactTimeout))
        << "the dial does not set the new output: " << second.Left << " " << second.Right;
    const support::TSinkState old = Server.Sink();
    EXPECT_EQ(old.Left, first.Left) << "the dial still sets the old output";
    EXPECT_EQ(old.Right, first.Right);
}

} // namespace
} // namespace e2e
