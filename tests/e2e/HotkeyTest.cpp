// Ctrl+Shift+M and Ctrl+Shift+N typed as a user types them: in another
// program with the global hotkeys off, and in the window whatever the
// option says.

#include "KorvaneOnDesktop.h"
#include "TerminalInFront.h"

#include "OptionsDriver.h"
#include "OtherUser.h"
#include "Wait.h"

#include "hook/HookBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

// The action fires on the letter's release while Ctrl and Shift are held.
std::vector<std::string> Hotkey(const std::string& letter) {
    return {"xdotool", "keydown", "ctrl",  "keydown", "shift", "keydown", letter,
            "keyup",   letter,    "keyup", "shift",   "keyup", "ctrl"};
}

constexpr const char* Typed = "hello";
// Long enough for a hotkey that would act to have acted, the program's
// deactivation included.
constexpr auto NothingHappens = 1s;
constexpr auto HookAfterDialog = 3s;

class HotkeysOnDesktop : public KorvaneOnDesktop, public testing::WithParamInterface<bool> {
protected:
    TStoredSettings Settings() const override {
        return {{DwordLine("FGlobalHotkeys", GetParam() ? 1 : 0)}, {}};
    }

    void StartTerminal() {
        ASSERT_TRUE(Terminal.Start()) << "the xterm does not come to the front";
    }
    std::string TypedLine() const { return Terminal.TypedLine(); }

    TTerminalInFront Terminal{Folder.Path()};
};

using HotkeysInAnotherProgram = HotkeysOnDesktop;

// With the global hotkeys on the mute toggles; off, nothing acts. Either
// way the program in front gets every key.
TEST_P(HotkeysInAnotherProgram, ActOnlyWhenGlobalAndTheKeysStillArrive) {
    const bool global = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ASSERT_FALSE(Server.Sink().Muted);
    ASSERT_TRUE(support::RunProgram({"xdotool", "type", Typed}));
    // In a terminal Ctrl+Shift+M is a carriage return: it ends the line.
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return TypedLine() == Typed; }, ReactTimeout))
        << "the xterm did not get the keys: \"" << TypedLine() << "\"";
    if (global) {
        EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
            << "the global hotkey did not mute";
    } else {
        std::this_thread::sleep_for(NothingHappens);
        EXPECT_FALSE(Server.Sink().Muted) << "the hotkey acts with the global hotkeys off";
    }
}

// Switching "Always on top" may give the window a new native handle: the
// keys still find it.
class HotkeysAfterAStyleChange : public HotkeysOnDesktop {
protected:
    support::TAccessibilityBus Bus{Folder.Path()};
};

TEST_P(HotkeysAfterAStyleChange, StillMuteFromAnotherProgram) {
    ChooseMenuEntry(OptionsMenuEntry);
    const TOptionsDriver options(Korvane->Pid());
    options.WaitForOptions();
    options.In(OptionsDialog, {"click", "page tab", "Options"});
    options.In(OptionsDialog, {"click", "check box", "Always on top"});
    options.Close("OK");
    ASSERT_TRUE(support::WaitUntil(
        [&] { return MainKeyValues()["FAlwaysOnTop"] == "dword:00000000"; }, ReactTimeout))
        << "the style did not change";
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    // The hook goes in when the program learns it is no longer in front;
    // after the dialog closed and the window came back to the front, the
    // window manager's focus change can take longer on a busy machine.
    std::this_thread::sleep_for(HookAfterDialog);
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the hotkey is lost after the style change";
}

INSTANTIATE_TEST_SUITE_P(GlobalHotkeys, HotkeysAfterAStyleChange, testing::Values(true),
                         [](const auto&) { return "On"; });

// Another user on the machine made an object under the hook block's name
// before the program started, open to everyone.
class HotkeysWithTheBlockNameTaken : public HotkeysOnDesktop {
protected:
    void SetUp() override {
        if (!Other.Available()) GTEST_SKIP() << Other.Reason();
        const std::string name = krvhook::HookBlockNameFor(geteuid(), Desktop.DisplayName());
        const int object = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, EveryoneMayWrite);
        ASSERT_GE(object, 0) << "the name is taken already";
        ASSERT_EQ(ftruncate(object, sizeof(krvhook::THookBlock)), 0);
        ASSERT_EQ(fchmod(object, EveryoneMayWrite), 0);
        ASSERT_EQ(fchown(object, Other.Uid(), Other.Uid()), 0);
        close(object);
        HotkeysOnDesktop::SetUp();
    }

    static constexpr mode_t EveryoneMayWrite = 0666;
    support::TOtherUser Other;
};

TEST_P(HotkeysWithTheBlockNameTaken, StillMuteFromAnotherProgram) {
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    std::this_thread::sleep_for(NothingHappens);
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the hotkey is lost to the other user's block";
}

INSTANTIATE_TEST_SUITE_P(GlobalHotkeys, HotkeysWithTheBlockNameTaken, testing::Values(true),
                         [](const auto&) { return "On"; });

INSTANTIATE_TEST_SUITE_P(GlobalHotkeys, HotkeysInAnotherProgram, testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

using HotkeysInTheWindow = HotkeysOnDesktop;

TEST_P(HotkeysInTheWindow, MuteAndNormalizeActWhateverTheOption) {
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 20000 40000");
    // Activated as from the task list: a click on the body starts a move.
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Window.Id)}));
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "Ctrl+Shift+M does not mute";
    ASSERT_TRUE(support::RunProgram(Hotkey("n")));
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            return sink.Left == sink.Right;
        },
        ReactTimeout))
        << "Ctrl+Shift+N does not even the balance";
}

INSTANTIATE_TEST_SUITE_P(GlobalHotkeys, HotkeysInTheWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

} // namespace
} // namespace e2e
