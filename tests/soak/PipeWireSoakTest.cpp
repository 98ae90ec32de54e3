// The real program on PipeWire's stack under twenty faults at random, as a
// desktop meets them: the whole stack stopped for a while (a suspend, a
// busy machine) with a press on the dial meanwhile, and restarts of
// pipewire-pulse alone, of pipewire alone and of all three, the session
// manager coming a little late. After each the program lives, has opened
// no box, shows another program's change and sets the sink from the dial.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <random>
#include <thread>

namespace e2e {
namespace {

using support::TServerPart;

constexpr int Rounds = 20;
constexpr int ShortestStallMs = 200;
constexpr int LongestStallMs = 2000;
constexpr int ShortestAwayMs = 100;
constexpr int LongestAwayMs = 700;
constexpr int LongestSessionManagerDelayMs = 90;
// Where the knob stands for each outside volume (server units), and what a
// press there writes.
struct TLevel {
    std::uint32_t Raw;
    TPoint Knob;
};
constexpr TLevel Levels[] = {{65536, DialTop}, {16384, {39, 110}}};
constexpr std::uint32_t TopWritten = 64975;
constexpr std::uint32_t QuarterAtMost = 30000;

enum class TFault { Stall, PipewirePulse, Pipewire, AllThree };
const char* NameOf(TFault fault) {
    switch (fault) {
    case TFault::Stall:
        return "stall";
    case TFault::PipewirePulse:
        return "pipewire-pulse restarted";
    case TFault::Pipewire:
        return "pipewire restarted";
    case TFault::AllThree:
        break;
    }
    return "all three restarted";
}

class PipeWireUnderFaults : public KorvaneOnDesktop {
protected:
    PipeWireUnderFaults()
        : KorvaneOnDesktop(support::TTrayHost::Running, support::TServerKind::PipeWire) {}

    static void Sleep(int milliseconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

TEST_F(PipeWireUnderFaults, TheProgramFollowsTheServerThroughTwentyFaults) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> faults(0, 3);
    std::uniform_int_distribution<int> stall(ShortestStallMs, LongestStallMs);
    std::uniform_int_distribution<int> away(ShortestAwayMs, LongestAwayMs);
    std::uniform_int_distribution<int> lateManager(0, LongestSessionManagerDelayMs);
    // A fresh sink plays at 100 %: the knob stands at the top.
    const TPicture face = KnobFace(DialTop);
    for (int round = 0; round < Rounds; ++round) {
        const auto fault = static_cast<TFault>(faults(random));
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << NameOf(fault));
        if (fault == TFault::Stall) {
            const int stopped = stall(random);
            Server.Pause();
            Sleep(stopped / 2);
            Click(DialCentre);
            Sleep(stopped - stopped / 2);
            Server.Resume();
        } else {
            Server.Kill(fault == TFault::PipewirePulse ? TServerPart::ProtocolServer
                        : fault == TFault::Pipewire    ? TServerPart::Core
                                                       : TServerPart::Whole);
            Sleep(away(random));
            if (fault == TFault::AllThree) {
                Server.StartWithoutSessionManager();
                Sleep(lateManager(random));
            }
            Server.Start();
        }
        ASSERT_TRUE(Korvane->IsRunning()) << "the program ended";
        EXPECT_TRUE(Boxes().empty()) << "a box opened";

        const TLevel& outside = Levels[round % 2];
        const TLevel& other = Levels[(round + 1) % 2];
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                   std::to_string(outside.Raw) + " " + std::to_string(outside.Raw));
        EXPECT_TRUE(support::WaitUntil(
            [&] { return KnobFace(outside.Knob) == face && !(KnobFace(other.Knob) == face); },
            ShowTimeout))
            << "another program's change is not shown";

        // A press where the knob is not writes news.
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                Click(other.Knob);
                const support::TSinkState sink = Server.Sink();
                return other.Raw > QuarterAtMost ? sink.Left > TopWritten - 1000
                                                 : sink.Left < QuarterAtMost;
            },
            ShowTimeout))
            << "a press does not reach the server";
        EXPECT_TRUE(Boxes().empty()) << "a box opened";
    }
}

} // namespace
} // namespace e2e
