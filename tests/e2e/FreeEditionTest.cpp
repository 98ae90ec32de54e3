// The free edition on a desktop of its own: where it stands, the dial and
// Mute on the real sound server, its tray, what it does not do, and that
// it leaves no settings behind.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace e2e {
namespace {

// Long enough for an action that would happen to have happened.
constexpr auto NothingHappens = 1s;
// The free edition's fixed double-click time and a margin for a busy machine.
constexpr auto PastDoubleClick = 1500ms;
constexpr TPoint NormalizeCorner{11, 65};

class FreeOnDesktop : public KorvaneOnDesktop {
protected:
    std::string Program() const override { return KORVANE_FREE_PROGRAM; }

    void TypeHotkey(const std::string& letter) const {
        ASSERT_TRUE(
            support::RunProgram({"xdotool", "keydown", "ctrl", "keydown", "shift", "keydown",
                                 letter, "keyup", letter, "keyup", "shift", "keyup", "ctrl"}));
    }
};

TEST_F(FreeOnDesktop, StandsAtTheScreensRightEdgeAboveTheWorkAreasBottom) {
    const TRect screen = Desktop.Screen().Bounds();
    const TRect workArea = *Desktop.Screen().WorkArea();
    EXPECT_EQ(Window.Area.Left, screen.Right() - WindowWidth);
    EXPECT_EQ(Window.Area.Top, workArea.Bottom() - WindowHeight);
    EXPECT_EQ(Desktop.Screen().Title(Window), "Korvane Free");
}

TEST_F(FreeOnDesktop, TheDialAndMuteActOnTheServer) {
    Click(DialTop);
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            return sink.Left > 60000 && sink.Left == sink.Right;
        },
        ReactTimeout))
        << "a press at the dial's top does not set both channels high";
    Drag(DialCentre, {71, 94});
    EXPECT_TRUE(support::WaitUntil(
        [&] {
            const support::TSinkState sink = Server.Sink();
            return sink.Left < 1000 && sink.Right > 60000;
        },
        ReactTimeout))
        << "a drag to the far right does not turn the balance right";
    Click(MuteButton);
    EXPECT_TRUE(support::WaitUntil([&] { return Server.Sink().Muted; }, ReactTimeout))
        << "Mute does not mute";
}

TEST_F(FreeOnDesktop, NeitherNormalizeNorTheHotkeysDoAnything) {
    Server.Run("pactl set-sink-volume " + std::string(support::TestSink) + " 20000 40000");
    Click(NormalizeCorner);
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(Window.Id)}));
    TypeHotkey("m");
    TypeHotkey("n");
    std::this_thread::sleep_for(NothingHappens);
    const support::TSinkState sink = Server.Sink();
    EXPECT_EQ(sink.Left, 20000u);
    EXPECT_EQ(sink.Right, 40000u);
    EXPECT_FALSE(sink.Muted);
}

TEST_F(FreeOnDesktop, ATrayClickOnlyEverShowsTheWindowWhereItWas) {
    const TWindow icon = MainIcon();
    ClickWindow(icon);
    std::this_thread::sleep_for(PastDoubleClick);
    EXPECT_TRUE(Shown()) << "a single tray click hid the shown window";
    Click(MinimizeButton);
    EXPECT_TRUE(support::WaitUntil([&] { return Hidden(); }, ReactTimeout))
        << "Minimize does not hide the window";
    ClickWindow(icon);
    EXPECT_TRUE(support::WaitUntil([&] { return Shown(); }, ReactTimeout))
        << "a tray click does not show the window again";
    EXPECT_EQ(MainWindow()->Area, Window.Area) << "the window came back elsewhere";
}

TEST_F(FreeOnDesktop, LeavesTheSettingsFolderEmpty) {
    Click(DialTop);
    Korvane->Stop(ShowTimeout);
    // The sound server's client library keeps a cookie there; nothing of ours.
    EXPECT_FALSE(std::filesystem::exists(Folder.Path() + "/config/korvane"))
        << "the free edition made a settings folder";
}

std::string TextOf(const std::string& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class FreeWithoutSound : public FreeOnDesktop {
protected:
    void SetUp() override {
        Server.Stop();
        KorvaneLog = Folder.Path() + "/free.log";
        StartKorvane();
    }
};

TEST_F(FreeWithoutSound, SaysSoundCardNotFoundAndEnds) {
    // The message box is the program's only window until it is answered.
    std::optional<TWindow> box;
    ASSERT_TRUE(support::WaitUntil(
        [&] {
            const auto windows = Desktop.Screen().WindowsOf(Korvane->Pid());
            if (windows.empty()) return false;
            box = windows.front();
            return true;
        },
        ShowTimeout))
        << "no message box";
    EXPECT_FALSE(support::IsKorvaneMainWindow(*box));
    ASSERT_TRUE(
        support::RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(box->Id)}));
    ASSERT_TRUE(support::RunProgram({"xdotool", "key", "Return"}));
    // Ended as a start that could not go on, and said so on the terminal too.
    EXPECT_EQ(Korvane->WaitForExit(ShowTimeout), 1) << "the program did not end so";
    EXPECT_NE(TextOf(KorvaneLog).find("Korvane Free: Sound card not found\n"), std::string::npos)
        << TextOf(KorvaneLog);
}

} // namespace
} // namespace e2e
