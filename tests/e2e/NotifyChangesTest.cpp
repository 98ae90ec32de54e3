// "Notify volume changes": a change made while the window is hidden shows
// one desktop notification, replaced by the next change rather than
// stacked, read back from a real notification daemon (dunst) on the test's
// own session bus.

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

class NotifyChanges : public KorvaneOnDesktop, public testing::WithParamInterface<TNoticeCase> {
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
        return {{DwordLine("FNotifyChanges", Option() ? 1 : 0), DwordLine("FGlobalHotkeys", 1)},
                {}};
    }
    virtual bool Option() const { return GetParam().Option; }

    support::TSessionBus Bus{Folder.Path()};
    // Its own settings folder, so the user's dunstrc stays out.
    support::TRunningProgram Daemon{
        {"dunst"},
        {{"XDG_CONFIG_HOME=" + Folder.Path() + "/dunst"}, Folder.Path() + "/dunst.log", false}};
};

TEST_P(NotifyChanges, ThreeNotchesOnTheTrayIconGiveOneNotificationWithTheLastLevel) {
    const TNoticeCase& c = GetParam();
    if (c.Hidden) {
        Click(MinimizeButton);
        ASSERT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout));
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

class NotifyChangesOn : public NotifyChanges {
protected:
    bool Option() const override { return true; }
};

TEST_P(NotifyChangesOn, CtrlShiftMWhileHiddenSaysMuted) {
    Click(MinimizeButton);
    ASSERT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout));
    // The hook goes in when the program learns it is no longer in front.
    std::this_thread::sleep_for(NothingHappens);
    ASSERT_TRUE(support::RunProgram({"xdotool", "keydown", "ctrl", "keydown", "shift", "keydown",
                                     "m", "keyup", "m", "keyup", "shift", "keyup", "ctrl"}));
    ASSERT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout));
    std::this_thread::sleep_for(NothingHappens);
    const std::vector<TShown> shown = Notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().Body, VolumeBody(Level(Server.Sink()), true));
}

INSTANTIATE_TEST_SUITE_P(Hotkey, NotifyChangesOn, testing::Values(NoticeCases[0]),
                         [](const auto&) { return "Muted"; });

} // namespace
} // namespace e2e
