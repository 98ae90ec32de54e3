// The keyboard's volume keys typed in another program: with "FMediaKeys"
// set they raise the volume by one step and mute; clear, nothing happens.
// Either way the program in front gets every key.

#include "KorvaneOnDesktop.h"
#include "TerminalInFront.h"

#include "Wait.h"

#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

// Runs one scenario twice, with the setting on and off, and reads the result from two places: the
// sound server's sink and the file the xterm writes. The fixture puts the sink at a known volume
// before the program starts, then the test brings the xterm to the front and sends it text, volume
// up, mute and Return. Return has to come last, because the shell in the xterm writes its line
// only once it is complete. With the setting on, each effect is polled for; with it off, the sink
// is read once after a pause.
constexpr const char* Typed = "hello";
// Leaves room for a step below 100 %: 65536 / 46 is 1424 in whole numbers, so volume up should end
// at 41424.
constexpr std::uint32_t StartVolume = 40000;
// One step of the full range, in the server's units (65536 is 100 %).
constexpr std::uint32_t ServerStep = 65536 / 46;
// Far smaller than a step of 1424, so a raised volume and an unchanged one cannot be mistaken for
// each other.
constexpr long UnitsSlack = 4;
// An effect that must not come cannot be polled for, so the test gives it this long to show.
constexpr auto NothingHappens = 1s;

bool Key(const std::string& key) {
    return support::RunProgram({"xdotool", "key", key});
}

class VolumeKeysInAnotherProgram : public KorvaneOnDesktop,
                                   public testing::WithParamInterface<bool> {
protected:
    TStoredSettings Settings() const override {
        return {{DwordLine("FMediaKeys", GetParam() ? 1 : 0)}, {}};
    }
    // The volume is set before the base's SetUp(), so it already stands when the program starts;
    // the two values are the left and right channels.
    void SetUp() override {
        const std::string volume = std::to_string(StartVolume);
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " + volume + " " +
                   volume);
        KorvaneOnDesktop::SetUp();
    }

    // Only stores its paths here; the xterm starts with Start(). As a member of the derived class
    // it is destroyed before the base's Folder.
    TTerminalInFront Terminal{Folder.Path()};
};

TEST_P(VolumeKeysInAnotherProgram, ActOnlyWhenOnAndTheKeysStillArrive) {
    const bool on = GetParam();
    ASSERT_TRUE(Terminal.Start()) << "the xterm does not come to the front";
    ASSERT_TRUE(support::RunProgram({"xdotool", "type", Typed}));
    ASSERT_TRUE(Key("XF86AudioRaiseVolume"));
    if (on) {
        // Declared outside the lambda so that the failure message prints the last state polled.
        support::TSinkState sink;
        EXPECT_TRUE(support::WaitUntil(
            [&] {
                sink = Server.Sink();
                return NearUnits(sink.Left, StartVolume + ServerStep, UnitsSlack) &&
                       NearUnits(sink.Right, StartVolume + ServerStep, UnitsSlack);
            },
            ReactTimeout))
            << "volume up did not raise by one step: " << sink.Left << " " << sink.Right;
    }
    ASSERT_TRUE(Key("XF86AudioMute"));
    ASSERT_TRUE(Key("Return"));
    EXPECT_TRUE(support::WaitUntil([&] { return Terminal.TypedLine() == Typed; }, ReactTimeout))
        << "the xterm did not get the keys: \"" << Terminal.TypedLine() << "\"";
    if (on) {
        EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
            << "the mute key did not mute";
    } else {
        std::this_thread::sleep_for(NothingHappens);
        const support::TSinkState sink = Server.Sink();
        EXPECT_FALSE(sink.Muted) << "the mute key acts with the volume keys off";
        EXPECT_TRUE(NearUnits(sink.Left, StartVolume, UnitsSlack) &&
                    NearUnits(sink.Right, StartVolume, UnitsSlack))
            << "volume up acts with the volume keys off";
    }
}

INSTANTIATE_TEST_SUITE_P(MediaKeys, VolumeKeysInAnotherProgram, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

} // namespace
} // namespace e2e
