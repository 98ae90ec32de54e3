// "Notify volume changes": a change made while the window is hidden (the
// tray icon's wheel, a volume key, a hotkey) shows one desktop notification,
// replaced by the next change rather than stacked, read back from a real
// notification daemon (dunst) on the test's own session bus.

#include "KorvaneOnDesktop.h"
#include "PortalStack.h"
#include "SessionBus.h"

#include "Wait.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace e2e {
namespace {

constexpr int WheelUp = 4;
constexpr int Notches = 3;
// One step of the full range, in the server's units (65536 is 100 %).
constexpr std::uint32_t ServerStep = 65536 / 46;
constexpr std::uint32_t Start = 32768;
constexpr long UnitsSlack = 4;
// Long enough for a notification that would come to have come.
constexpr auto NothingHappens = 1s;

struct TShown {
    std::string Body;
    std::string Value; // the bar's level, the hint "value"
};

// The value of `key` in one notification of the daemon's history.
std::string Field(const std::string& history, std::size_t from, const std::string& key) {
    const std::string opening = "\"" + key + "\":{\"type\":\"";
    const std::size_t at = history.find(opening, from);
    if (at == std::string::npos) return {};
    const std::size_t data = history.find("\"data\":", at) + 7;
    const bool text = history[data] == '"';
    const std::size_t start = text ? data + 1 : data;
    return history.substr(start, history.find(text ? '"' : '}', start) - start);
}

// The notifications the daemon has shown, newest first.
std::vector<TShown> Notifications() {
    // Closed notifications move to the history, which the daemon reports.
    support::RunProgram({"dunstctl", "close-all"});
    std::string history = OutputOf({"dunstctl", "history"});
    history.erase(std::remove_if(history.begin(), history.end(),
                                 [](char c) { return c == ' ' || c == '\n' || c == '\t'; }),
                  history.end());
    std::vector<TShown> shown;
    for (std::size_t at = history.find("{\"body\""); at != std::string::npos;
         at = history.find("{\"body\"", at + 1))
        shown.push_back({Field(history, at, "body"), Field(history, at, "progress")});
    return shown;
}

int Level(const support::TSinkState& sink) {
    const double presented = (sink.Left + sink.Right) * (65535.0 / 65536.0);
    return static_cast<int>(std::nearbyint(presented * 50 / 65535));
}

// The body the program shows for a level, with the blanks taken out as in Notifications.
std::string VolumeBody(int level, bool muted) {
    return "Volume" + std::to_string(level) + (muted ? "(muted)" : "");
}

struct TNoticeCase {
    const char* Name;
    bool Option;
    bool Hidden;
    std::size_t Shown; // notifications the daemon shows for three notches
};

const TNoticeCase NoticeCases[] = {
    {"OnAndHidden", true, true, 1},
    {"OnAndShown", true, false, 0},
    {"OffAndHidden", false, true, 0},
};

// The program beside a notification daemon of its own, the volume at half.
class WithANotificationDaemon : public KorvaneOnDesktop {
protected:
    void SetUp() override {
        ASSERT_TRUE(Daemon.IsRunning());
        ASSERT_TRUE(support::WaitUntil(
            [] {
                return !OutputOf({"dunstctl", "count", "history"}).empty();
            },
            ReactTimeout))
            << "the notification daemon does not answer";
        Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " " +
                   std::to_string(Start) + " " + std::to_string(Start));
        KorvaneOnDesktop::SetUp();
    }

    TStoredSettings Settings() const override {
        return {{DwordLine("FNotifyChanges", Option() ? 1 : 0), DwordLine("FGlobalHotkeys", 1),
                 DwordLine("FMediaKeys", 1)},
                {}};
    }
    virtual bool Option() const { return true; }

    void HideTheWindow() {
        Click(MinimizeButton);
        ASSERT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout));
    }

    support::TSessionBus Bus{Folder.Path()};
    // Its own settings folder, so the user's dunstrc stays out.
    support::TRunningProgram Daemon{
        {"dunst"},
        {{"XDG_CONFIG_HOME=" + Folder.Path() + "/dunst"}, Folder.Path() + "/dunst.log", false}};
};

class NotifyChanges : public WithANotificationDaemon,
                      public testing::WithParamInterface<TNoticeCase> {
protected:
    bool Option() const override { return GetParam().Option; }
};

TEST_P(NotifyChanges, ThreeNotchesOnTheTrayIconGiveOneNotificationWithTheLastLevel) {
    const TNoticeCase& c = GetParam();
    if (c.Hidden) {
        ASSERT_NO_FATAL_FAILURE(HideTheWindow());
    }
    ClickWindow(MainIcon(), Notches, WheelUp);
    support::TSinkState sink;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            sink = Server.Sink();
            return NearUnits(sink.Right, Start + Notches * ServerStep, UnitsSlack);
        },
        ReactTimeout))
        << "the wheel did not reach the server";
    std::this_thread::sleep_for(NothingHappens);
    const std::vector<TShown> shown = Notifications();
    ASSERT_EQ(shown.size(), c.Shown);
    if (!c.Shown) return;
    EXPECT_EQ(shown.front().Body, VolumeBody(Level(sink), false));
    EXPECT_EQ(shown.front().Value, std::to_string(Level(sink)));
}

INSTANTIATE_TEST_SUITE_P(Option, NotifyChanges, testing::ValuesIn(NoticeCases),
                         [](const auto& info) { return info.param.Name; });

// A key typed in another program while the window is hidden.
struct TKeyCase {
    const char* Name;
    std::vector<std::string> Keys; // xdotool's arguments
    bool Muted;                    // what the keys leave
    std::uint32_t Right;           // where they leave the right channel
};

const TKeyCase KeyCases[] = {
    {"CtrlShiftMSaysMuted",
     {"keydown", "ctrl", "keydown", "shift", "keydown", "m", "keyup", "m", "keyup", "shift",
      "keyup", "ctrl"},
     true,
     Start},
    {"TwoVolumeKeysGiveOneNotice",
     {"key", "XF86AudioRaiseVolume", "key", "XF86AudioRaiseVolume"},
     false,
     Start + 2 * ServerStep},
};

class NotifyChangesOnKeys : public WithANotificationDaemon,
                            public testing::WithParamInterface<TKeyCase> {};

TEST_P(NotifyChangesOnKeys, WhileHiddenShowOneNoticeOfWhatTheyLeave) {
    const TKeyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(HideTheWindow());
    // The hook goes in when the program learns it is no longer in front.
    std::this_thread::sleep_for(NothingHappens);
    std::vector<std::string> xdotool{"xdotool"};
    xdotool.insert(xdotool.end(), c.Keys.begin(), c.Keys.end());
    ASSERT_TRUE(support::RunProgram(xdotool));
    support::TSinkState sink;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            sink = Server.Sink();
            return sink.Muted == c.Muted && NearUnits(sink.Right, c.Right, UnitsSlack);
        },
        ReactTimeout))
        << "the keys did not reach the server";
    std::this_thread::sleep_for(NothingHappens);
    const std::vector<TShown> shown = Notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().Body, VolumeBody(Level(sink), c.Muted));
}

INSTANTIATE_TEST_SUITE_P(Keys, NotifyChangesOnKeys, testing::ValuesIn(KeyCases),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace e2e
