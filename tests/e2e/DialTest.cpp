// The dial both ways: the pointer on it sets the sound server's left and
// right volume, and a change made by another program moves its knob.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace e2e {
namespace {

using DialOnDesktop = KorvaneOnDesktop;

// Our 0..65535 covers the server's 0..65536 (100 %).
constexpr double ServerFullScale = 65536.0;
constexpr double OurFullScale = 65535.0;
constexpr int KnobFaceHalf = 1;

std::uint32_t ServerUnits(std::uint32_t ours) {
    return static_cast<std::uint32_t>(std::lround(ours * ServerFullScale / OurFullScale));
}

bool Near(std::uint32_t seen, std::uint32_t wanted) {
    return std::abs(static_cast<long>(seen) - static_cast<long>(wanted)) <= 1;
}

TEST_F(DialOnDesktop, PressingAndDraggingSetsLeftAndRightAsTheMappingSays) {
    struct TCase {
        const char* What;
        // A click there, or a drag there from the dial's centre.
        bool Dragged;
        TPoint To;
        std::uint32_t Left;
        std::uint32_t Right;
    };
    // Each case differs from the one before, so its values are news.
    const TCase cases[] = {
        {"press at the top", false, DialTop, 64974, 64974},
        {"drag to the far right", true, {71, 94}, 541, 64974},
        {"drag to the far left", true, {7, 94}, 64974, 541},
        {"drag up and right", true, {45, 80}, 38891, 48092},
        {"drag near the centre line snaps to it", true, {42, 126}, 541, 541},
        {"drag out of the window stops at the rim", true, {100, 94}, 541, 64974},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Dragged)
            Drag(DialCentre, c.To);
        else
            Click(c.To);
        support::TSinkState sink;
        const bool reached = support::WaitUntil(
            [&] {
                sink = Server.Sink();
                return Near(sink.Left, ServerUnits(c.Left)) &&
                       Near(sink.Right, ServerUnits(c.Right));
            },
            ReactTimeout);
        EXPECT_TRUE(reached) << "server has left " << sink.Left << " right " << sink.Right
                             << ", wanted " << ServerUnits(c.Left) << " and "
                             << ServerUnits(c.Right);
    }
}

// The knob looks the same wherever it stands: its middle is opaque.
TRect FaceAround(TPoint centre) {
    return {centre.X - KnobFaceHalf, centre.Y - KnobFaceHalf, 2 * KnobFaceHalf + 1,
            2 * KnobFaceHalf + 1};
}

TEST_F(DialOnDesktop, TheKnobFollowsAnotherProgramsChange) {
    struct TCase {
        std::uint32_t Left; // server units, 65536 = 100 %
        std::uint32_t Right;
        TPoint Knob;
    };
    const TCase cases[] = {
        {0, 0, {39, 126}},        {0, 65536, {71, 94}},      {65536, 0, {7, 94}},
        {32768, 32768, {39, 94}}, {16384, 16384, {39, 110}}, {65536, 65536, DialTop},
    };
    // The server starts at 100 %, which puts the knob at the top.
    const TPicture face = Grab(FaceAround(DialTop));
    TPoint previous = DialTop;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.Left << " right " << c.Right);
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                   std::to_string(c.Left) + " " + std::to_string(c.Right));
        const bool moved = support::WaitUntil(
            [&] {
                return Grab(FaceAround(c.Knob)) == face && !(Grab(FaceAround(previous)) == face);
            },
            ReactTimeout);
        EXPECT_TRUE(moved) << "the knob is not at (" << c.Knob.X << "," << c.Knob.Y << ")";
        previous = c.Knob;
    }
}

} // namespace
} // namespace e2e
