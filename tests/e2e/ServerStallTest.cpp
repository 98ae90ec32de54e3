// The sound server stops answering for a second and a half (SIGSTOP, then
// SIGCONT) while a person clicks once on the dial: slowness is no error.
// No box opens, the press reaches the server once it answers, and a change
// another program makes afterwards moves the knob.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <thread>

namespace e2e {
namespace {

constexpr auto Stopped = 1500ms;
// What the press at the dial's top writes (64974 of 65535), in the
// server's units.
constexpr std::uint32_t TopVolume = 64975;
constexpr long UnitsSlack = 2;
constexpr TPoint QuarterKnob{39, 110};

class StalledServer : public KorvaneOnDesktop,
                      public ::testing::WithParamInterface<support::TServerKind> {
protected:
    StalledServer() : KorvaneOnDesktop(support::TTrayHost::Running, GetParam()) {}
};

TEST_P(StalledServer, APressMeanwhileOpensNoBoxAndTheServerIsFollowedAfterwards) {
    const TPicture face = KnobFace(DialTop);
    // Away from the top first, so that the press at the top is news.
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 16384 16384");
    ASSERT_TRUE(support::WaitUntil([&] { return KnobFace(QuarterKnob) == face; }, ReactTimeout));

    Server.Pause();
    Click(DialTop);
    std::this_thread::sleep_for(Stopped);
    Server.Resume();
    support::TSinkState sink;
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            sink = Server.Sink();
            return NearUnits(sink.Left, TopVolume, UnitsSlack) &&
                   NearUnits(sink.Right, TopVolume, UnitsSlack);
        },
        ReactTimeout))
        << "the press does not reach the server: " << sink.Left << " " << sink.Right;
    EXPECT_TRUE(Boxes().empty()) << "a box opened";

    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 16384 16384");
    EXPECT_TRUE(support::WaitUntil(
        [&] { return KnobFace(QuarterKnob) == face && !(KnobFace(DialTop) == face); },
        ReactTimeout))
        << "another program's change is not followed after the stall";
    EXPECT_TRUE(Boxes().empty()) << "a box opened";
}

INSTANTIATE_TEST_SUITE_P(Servers, StalledServer,
                         ::testing::Values(support::TServerKind::PulseAudio,
                                           support::TServerKind::PipeWire),
                         [](const auto& info) { return std::string(support::NameOf(info.param)); });

} // namespace
} // namespace e2e
