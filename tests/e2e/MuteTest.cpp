// Mute both ways: the Mute button mutes the sound server, and the dial
// shows the muted look darkened.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

namespace e2e {
namespace {

using MuteOnDesktop = KorvaneOnDesktop;

// Points of the dial away from the knob (at the top) and its centre line.
constexpr TPoint DialSamples[] = {{25, 85}, {55, 110}, {30, 120}, {50, 75}};

int Brightness(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF));
}

std::vector<std::uint32_t> DialPixels(const TPicture& window) {
    std::vector<std::uint32_t> pixels;
    for (const TPoint& point : DialSamples)
        pixels.push_back(window.At(point.X, point.Y));
    return pixels;
}

bool AllDarker(const std::vector<std::uint32_t>& now, const std::vector<std::uint32_t>& before) {
    for (std::size_t i = 0; i < now.size(); ++i)
        if (Brightness(now[i]) >= Brightness(before[i])) return false;
    return true;
}

TEST_F(MuteOnDesktop, ClickingMuteMutesTheServerUntilClickedAgain) {
    ASSERT_FALSE(Server.Sink().Muted);
    Click(MuteButton);
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the server is not muted";
    Click(MuteButton);
    EXPECT_TRUE(support::WaitUntil([&] { return !Server.Sink().Muted; }, ReactTimeout))
        << "the server is still muted";
}

TEST_F(MuteOnDesktop, MutingElsewhereDarkensTheDialAndUnmutingLightsItAgain) {
    const std::vector<std::uint32_t> lit = DialPixels(Grab(WholeWindow));
    const std::string mute = "pactl set-sink-mute " + std::string(support::TestSink);
    Server.Run(mute + " 1");
    EXPECT_TRUE(support::WaitUntil([&] { return AllDarker(DialPixels(Grab(WholeWindow)), lit); },
                                   ReactTimeout))
        << "the dial is not darkened";
    Server.Run(mute + " 0");
    EXPECT_TRUE(
        support::WaitUntil([&] { return DialPixels(Grab(WholeWindow)) == lit; }, ReactTimeout))
        << "the dial does not light up again";
}

// The window shows the muted look when the device reports the change, and
// the device reports our own write too.
TEST_F(MuteOnDesktop, ClickingMuteDarkensTheDial) {
    const std::vector<std::uint32_t> lit = DialPixels(Grab(WholeWindow));
    Click(MuteButton);
    EXPECT_TRUE(support::WaitUntil([&] { return AllDarker(DialPixels(Grab(WholeWindow)), lit); },
                                   ReactTimeout))
        << "the dial is not darkened";
}

} // namespace
} // namespace e2e
