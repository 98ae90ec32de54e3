// The program on Debian's PipeWire stack, as a default desktop runs it: it
// starts on pipewire-pulse, the dial sets the sink, another program's
// change moves the knob, and a second default output is followed.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

namespace e2e {
namespace {

constexpr const char* SecondSink = "second";
// What the press at the dial's top writes (64974 of 65535), in the
// server's units.
constexpr std::uint32_t TopVolume = 64975;
constexpr long UnitsSlack = 2;
// Where the knob stands for a quarter of the full volume on both sides.
constexpr TPoint QuarterKnob{39, 110};

class PipeWireOnDesktop : public KorvaneOnDesktop {
protected:
    PipeWireOnDesktop()
        : KorvaneOnDesktop(support::TTrayHost::Running, support::TServerKind::PipeWire) {}

    bool SinkNear(const std::string& sink, std::uint32_t wanted) const {
        const support::TSinkState state = Server.Sink(sink);
        return NearUnits(state.Left, wanted, UnitsSlack) &&
               NearUnits(state.Right, wanted, UnitsSlack);
    }
};

TEST_F(PipeWireOnDesktop, DialOutsideChangeAndASecondDefaultAreFollowed) {
    // A fresh sink plays at 100 %: the knob stands at the top.
    const TPicture face = KnobFace(DialTop);
    Click(DialCentre);
    EXPECT_TRUE(
        support::WaitUntil([&] { return !SinkNear(support::TestSink, 65536); }, ReactTimeout))
        << "a press on the dial does not reach pipewire-pulse";
    Click(DialTop);
    EXPECT_TRUE(
        support::WaitUntil([&] { return SinkNear(support::TestSink, TopVolume); }, ReactTimeout))
        << "the dial's top does not set the sink";

    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 16384 16384");
    EXPECT_TRUE(support::WaitUntil(
        [&] { return KnobFace(QuarterKnob) == face && !(KnobFace(DialTop) == face); },
        ReactTimeout))
        << "the knob does not follow another program's change";

    const TPicture indicator = Grab(IndicatorText);
    Server.Run(std::string("pactl load-module module-null-sink sink_name=") + SecondSink +
               " sink_properties=device.description=Headphones");
    Server.Run(std::string("pactl set-default-sink ") + SecondSink);
    EXPECT_TRUE(
        support::WaitUntil([&] { return !(Grab(IndicatorText) == indicator); }, ReactTimeout))
        << "the indicator does not name the new output";
    const support::TSinkState first = Server.Sink();
    Click(DialTop);
    EXPECT_TRUE(support::WaitUntil([&] { return SinkNear(SecondSink, TopVolume); }, ReactTimeout))
        << "the dial does not set the new default output";
    EXPECT_EQ(Server.Sink().Left, first.Left) << "the dial still sets the old output";
}

} // namespace
} // namespace e2e
