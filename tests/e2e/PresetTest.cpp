// Presets on the real sound server: recalled from the preset's tray icon
// and from the window's preset button, stored from the window.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <csignal>
#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

// The program's full range, which is the sink's 0..100 %.
constexpr std::uint32_t ProgramFull = 65535;
constexpr std::uint32_t ServerFull = 65536;
// Rounding on the way through ALSA and back.
constexpr std::uint32_t Slack = 2;
constexpr std::uint32_t StoredLeft = 20000;
constexpr std::uint32_t StoredRight = 40000;
constexpr auto EndTimeout = 10s;

std::uint32_t OnServer(std::uint32_t programValue) {
    return static_cast<std::uint32_t>(std::uint64_t{programValue} * ServerFull / ProgramFull);
}

bool Near(std::uint32_t actual, std::uint32_t expected) {
    return actual + Slack >= expected && actual <= expected + Slack;
}

std::uint32_t DwordValue(const std::string& text) {
    return static_cast<std::uint32_t>(
        std::strtoul(text.substr(text.find(':') + 1).c_str(), nullptr, 16));
}

// Longer than a display frame and a server round trip.
constexpr auto SettleTime = 150ms;

class PresetsOnDesktop : public KorvaneOnDesktop {
protected:
    TStoredSettings Settings() const override {
        return {{DwordLine("ShowPresetTrayIcon1", 1)},
                {{1,
                  {StringLine("Name", "Evening"), DwordLine("LeftVolume", StoredLeft),
                   DwordLine("RightVolume", StoredRight), DwordLine("Mute", 1)}}}};
    }

    void SetSink(std::uint32_t left, std::uint32_t right, bool muted) const {
        const std::string sink = support::TestSink;
        Server.Run("pactl set-sink-volume " + sink + " " + std::to_string(left) + " " +
                   std::to_string(right));
        Server.Run("pactl set-sink-mute " + sink + (muted ? " 1" : " 0"));
    }

    bool SinkIs(std::uint32_t left, std::uint32_t right, bool muted) const {
        const support::TSinkState sink = Server.Sink();
        return Near(sink.Left, left) && Near(sink.Right, right) && sink.Muted == muted;
    }

    // The screen changes once the program has seen the server's change.
    // SetSink makes two changes (volume, then mute), so the picture must
    // also have stopped changing: a click between the two would act on a
    // window that has not seen the mute yet.
    void WaitUntilRedrawnFrom(const TPicture& before) const {
        ASSERT_TRUE(
            support::WaitUntil([&] { return !(Grab(WholeWindow) == before); }, ReactTimeout))
            << "the window does not follow the server";
        TPicture last = Grab(WholeWindow);
        ASSERT_TRUE(support::WaitUntil(
            [&] {
                std::this_thread::sleep_for(SettleTime);
                TPicture now = Grab(WholeWindow);
                const bool settled = now == last;
                last = std::move(now);
                return settled;
            },
            ReactTimeout))
            << "the window keeps changing";
    }
};

TEST_F(PresetsOnDesktop, RecallsPresetOneFromItsTrayIconAndFromItsButton) {
    for (const bool fromTray : {true, false}) {
        SCOPED_TRACE(fromTray ? "from the tray icon" : "from the window's button");
        const TPicture before = Grab(WholeWindow);
        SetSink(OnServer(ProgramFull / 2), OnServer(ProgramFull / 2), true);
        WaitUntilRedrawnFrom(before);
        if (fromTray) {
            std::vector<TWindow> icons;
            ASSERT_TRUE(support::WaitUntil(
                [&] {
                    icons = TrayIcons();
                    return icons.size() == 2;
                },
                ShowTimeout))
                << "not the main icon and preset 1's icon in the tray";
            ClickWindow(icons.back());
        } else {
            Click(PresetButtons[0]);
        }
        EXPECT_TRUE(support::WaitUntil(
            [&] { return SinkIs(OnServer(StoredLeft), OnServer(StoredRight), false); },
            ReactTimeout))
            << "the sink is not at preset 1's values";
    }
}

TEST_F(PresetsOnDesktop, StoreThenAPresetButtonStoresTheServersValues) {
    constexpr std::uint32_t Left = 30000;
    constexpr std::uint32_t Right = 50000;
    const TPicture before = Grab(WholeWindow);
    SetSink(OnServer(Left), OnServer(Right), true);
    WaitUntilRedrawnFrom(before);
    Click(StoreButton);
    Click(PresetButtons[1]);
    // Storing leaves the server alone.
    EXPECT_TRUE(SinkIs(OnServer(Left), OnServer(Right), true));
    Korvane->Signal(SIGTERM);
    ASSERT_TRUE(Korvane->WaitForExit(EndTimeout)) << "the program does not end";
    std::map<std::string, std::string> stored = PresetValues(2);
    EXPECT_TRUE(Near(DwordValue(stored["LeftVolume"]), Left)) << stored["LeftVolume"];
    EXPECT_TRUE(Near(DwordValue(stored["RightVolume"]), Right)) << stored["RightVolume"];
    EXPECT_EQ(stored["Mute"], Dword(0)) << "muted is stored as 0";
    EXPECT_EQ(stored["Name"], "\"Preset 2\"");
}

} // namespace
} // namespace e2e
