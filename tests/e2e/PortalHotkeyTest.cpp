// The hotkeys in a Wayland session, where watching the X server sees only
// what X11 programs get: the program runs on XWayland (an X display, and
// WAYLAND_DISPLAY set). Through the desktop's real shortcuts portal the
// hotkeys act wherever the keys are typed, exactly once; with the option
// off nothing is taken from the keyboard; without a portal the program
// says once that only X11 programs count, and the hook serves those.

#include "KorvaneOnDesktop.h"
#include "PortalStack.h"
#include "SessionBus.h"
#include "TerminalInFront.h"

#include "Wait.h"

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace e2e {
namespace {

// No compositor answers there; the program still shows on the X display.
constexpr const char* WaylandSocket = "wayland-korvane-session";
constexpr const char* OnlyX11Text = "Hotkeys only in X11 programs";
constexpr const char* Typed = "hello";
// Long enough for a hotkey that would act (again) to have acted.
constexpr auto NothingHappens = 1s;

std::vector<std::string> Hotkey(const std::string& letter) {
    return {"xdotool", "keydown", "ctrl",  "keydown", "shift", "keydown", letter,
            "keyup",   letter,    "keyup", "shift",   "keyup", "ctrl"};
}

class InAWaylandSession : public KorvaneOnDesktop {
protected:
    InAWaylandSession() { ::setenv("WAYLAND_DISPLAY", WaylandSocket, 1); }
    ~InAWaylandSession() override { ::unsetenv("WAYLAND_DISPLAY"); }

    TStoredSettings Settings() const override {
        return {{DwordLine("FGlobalHotkeys", GlobalHotkeys ? 1 : 0)}, {}};
    }
    void StartTerminal() { ASSERT_TRUE(Terminal.Start()) << "the xterm does not come to front"; }

    bool GlobalHotkeys = true;
    TTerminalInFront Terminal{Folder.Path()};
};

class ThroughThePortal : public InAWaylandSession {
protected:
    void SetUp() override {
        if (!TPortalStack::Installed()) GTEST_SKIP() << "no KDE portal stack installed";
        ASSERT_TRUE(Portal.Ready()) << "the portal stack did not come up";
        InAWaylandSession::SetUp();
    }

    // The program binds its shortcuts when another program comes to front.
    void BringTerminalAndWaitForTheBinding() {
        ASSERT_NO_FATAL_FAILURE(StartTerminal());
        ASSERT_TRUE(support::WaitUntil(TPortalStack::HoldsShortcuts, ReactTimeout))
            << "the program's shortcuts did not reach the key daemon";
    }

    support::TSessionBus Bus{Folder.Path()};
    TPortalStack Portal{Folder.Path()};
};

TEST_F(ThroughThePortal, CtrlShiftMInAnotherProgramMutesExactlyOnce) {
    ASSERT_NO_FATAL_FAILURE(BringTerminalAndWaitForTheBinding());
    ASSERT_FALSE(Server.Sink().Muted);
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the portal's hotkey did not mute";
    // The X11 observation sees the same keys: acting twice would unmute.
    std::this_thread::sleep_for(NothingHappens);
    EXPECT_TRUE(Server.Sink().Muted) << "the hotkey acted twice";
}

TEST_F(ThroughThePortal, CtrlShiftNInTheWindowNormalizesThoughTheDesktopTakesTheKeys) {
    ASSERT_NO_FATAL_FAILURE(BringTerminalAndWaitForTheBinding());
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 20000 40000");
    ASSERT_TRUE(support::WaitUntil([&] { return Server.Sink().Left == 20000; }, ReactTimeout));
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Window.Id)}));
    ASSERT_TRUE(support::RunProgram(Hotkey("n")));
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            return sink.Left == sink.Right;
        },
        ReactTimeout))
        << "Ctrl+Shift+N in the window did not even the balance";
}

// A program that starts hidden at login never sees a switch before the
// user reaches for the keys.
TEST_F(ThroughThePortal, TheShortcutsAreBoundAtStartUpBeforeAnySwitch) {
    EXPECT_TRUE(support::WaitUntil(TPortalStack::HoldsShortcuts, ReactTimeout))
        << "nothing bound before the first switch to another program";
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the portal's hotkey did not mute";
}

class ThroughThePortalWithTheOptionOff : public ThroughThePortal {
protected:
    ThroughThePortalWithTheOptionOff() { GlobalHotkeys = false; }
};

TEST_F(ThroughThePortalWithTheOptionOff, NothingIsBoundAndTheKeysStayWithTheProgramInFront) {
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    std::this_thread::sleep_for(NothingHappens);
    EXPECT_FALSE(TPortalStack::HoldsShortcuts()) << "shortcuts bound with the option off";
    ASSERT_TRUE(support::RunProgram({"xdotool", "type", Typed}));
    // In a terminal Ctrl+Shift+M is a carriage return: it ends the line.
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Terminal.TypedLine() == Typed; }, ReactTimeout))
        << "the xterm did not get the keys: \"" << Terminal.TypedLine() << "\"";
    EXPECT_FALSE(Server.Sink().Muted);
}

// On a Wayland compositor with no X11 at all (weston, headless): the keys
// reach the program only through the portal, whose key daemon serves the
// virtual display the test types on.
class OnWaylandThroughThePortal : public KorvaneOnDesktop {
protected:
    void SetUp() override {
        if (!TPortalStack::Installed()) GTEST_SKIP() << "no KDE portal stack installed";
        if (!support::RunProgram({"sh", "-c", "command -v weston >/dev/null"}))
            GTEST_SKIP() << "no weston to serve as the compositor";
        ASSERT_TRUE(Portal.Ready()) << "the portal stack did not come up";
        // The program's runtime folder, where it finds the compositor.
        const std::string runtime = Folder.Path() + "/runtime";
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        Compositor = std::make_unique<support::TRunningProgram>(
            std::vector<std::string>{"weston", "--backend=headless-backend.so",
                                     std::string("--socket=") + WaylandSocket, "--idle-time=0"},
            support::TProgramOptions{{"XDG_RUNTIME_DIR=" + runtime, "DISPLAY=", "WAYLAND_DISPLAY="},
                                     Folder.Path() + "/weston.log",
                                     false});
        ASSERT_TRUE(support::WaitUntil(
            [&] { return std::filesystem::exists(runtime + "/" + WaylandSocket); }, ShowTimeout));
        // Started without an X display; the test keeps typing on its own.
        const std::string display = Desktop.DisplayName();
        ::unsetenv("DISPLAY");
        ::setenv("WAYLAND_DISPLAY", WaylandSocket, 1);
        StartKorvane();
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("DISPLAY", display.c_str(), 1);
        ASSERT_TRUE(support::WaitUntil(TPortalStack::HoldsShortcuts, ShowTimeout))
            << "the program's shortcuts did not reach the key daemon";
    }
    ~OnWaylandThroughThePortal() override { Korvane.reset(); }

    TStoredSettings Settings() const override { return {{DwordLine("FGlobalHotkeys", 1)}, {}}; }

    support::TSessionBus Bus{Folder.Path()};
    TPortalStack Portal{Folder.Path()};
    std::unique_ptr<support::TRunningProgram> Compositor;
};

TEST_F(OnWaylandThroughThePortal, CtrlShiftNAndMAct) {
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 20000 40000");
    ASSERT_TRUE(support::WaitUntil([&] { return Server.Sink().Left == 20000; }, ReactTimeout));
    ASSERT_TRUE(support::RunProgram(Hotkey("n")));
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            return sink.Left == sink.Right;
        },
        ReactTimeout))
        << "Ctrl+Shift+N did not even the balance";
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "Ctrl+Shift+M did not mute";
    EXPECT_TRUE(Korvane->IsRunning());
}

// A desktop without the portal (GNOME on Debian 12): a bus that starts no
// service answers that it is missing.
class WithoutAPortal : public InAWaylandSession {
protected:
    // The program's message boxes: its windows titled as it is, other than
    // the main window and outside the tray.
    std::vector<support::TWindow> MessageBoxes() const {
        std::vector<support::TWindow> boxes;
        const support::TRect workArea = *Desktop.Screen().WorkArea();
        for (const support::TWindow& window : OtherWindows())
            if (window.Area.Top < workArea.Bottom() && Desktop.Screen().Title(window) == "Korvane")
                boxes.push_back(window);
        return boxes;
    }

    support::TSessionBus Bus{Folder.Path(), support::TBusActivation::None};
};

TEST_F(WithoutAPortal, SaysOnceThatOnlyX11ProgramsCountAndTheHookServesThem) {
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    ASSERT_TRUE(support::WaitUntil([&] { return MessageBoxes().size() == 1; }, ReactTimeout))
        << "no message box said \"" << OnlyX11Text << "\"";
    const support::TWindow box = MessageBoxes().front();
    ASSERT_TRUE(support::RunProgram(
        {"xdotool", "windowactivate", "--sync", std::to_string(box.Id), "key", "Return"}));
    ASSERT_TRUE(support::WaitUntil([&] { return MessageBoxes().empty(); }, ReactTimeout));
    // In front again, then another program: nothing is said a second time.
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Window.Id)}));
    ASSERT_NO_FATAL_FAILURE(StartTerminal());
    std::this_thread::sleep_for(NothingHappens);
    EXPECT_TRUE(MessageBoxes().empty()) << "said again at the next switch";
    ASSERT_TRUE(support::RunProgram(Hotkey("m")));
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "the hook does not serve the X11 program in front";
}

} // namespace
} // namespace e2e
