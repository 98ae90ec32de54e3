#pragma once
// The real program on a desktop of its own: a virtual display with a
// window manager and a tray host, a private sound server and a settings
// folder in a temporary folder. The test drives it with xdotool as a user
// would and looks at the screen, the sound server and the settings file.

#include "ChildProcess.h"
#include "KorvaneWindow.h"
#include "SoundServer.h"
#include "VirtualDesktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using support::TPicture;
using support::TPoint;
using support::TRect;
using support::TWindow;

// What the window shows where, in window pixels.
constexpr int WindowWidth = support::KorvaneWidth;
constexpr int WindowHeight = support::KorvaneHeight;
constexpr TRect WholeWindow{0, 0, WindowWidth, WindowHeight};
constexpr TPoint BodyPoint{30, 8};
constexpr TPoint MinimizeButton{70, 7};
constexpr TPoint MuteButton{70, 60};
constexpr TPoint DialCentre{39, 94};
constexpr TPoint DialTop{39, 62};
// The 13 glyphs of the indicator.
constexpr TRect IndicatorText{8, 16, 65, 7};

// Long enough for a machine busy with other tests; a passing test waits
// only as long as the program needs.
constexpr auto ShowTimeout = 10s;
constexpr auto ReactTimeout = 5s;

// A folder of its own, removed at the end.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

class KorvaneOnDesktop : public ::testing::Test {
protected:
    // Brings the sound server and the desktop up.
    KorvaneOnDesktop();
    // Stops the program, the desktop and the server, in that order.
    ~KorvaneOnDesktop() override;
    // Starts the program with an empty settings folder; the test begins
    // once its window has painted.
    void SetUp() override;

    // As a user does it, at window pixels of the main window.
    void MoveTo(TPoint point) const;
    void Click(TPoint point, int button = 1) const;
    void Drag(TPoint from, TPoint to) const;
    TPoint OnScreen(TPoint point) const;

    // The main window's pixels in `area` (window pixels).
    TPicture Grab(const TRect& area) const;
    // Where the main window stands now, once it is viewable.
    std::optional<TWindow> MainWindow() const;
    // The program's other viewable windows (tray icon, menus).
    std::vector<TWindow> OtherWindows() const;

    // The values of the main key in the settings file, as written there
    // ("X" -> "dword:000003b0").
    std::map<std::string, std::string> MainKeyValues() const;

    TTempFolder Folder;
    support::TSoundServer Server;
    support::TVirtualDesktop Desktop;
    std::unique_ptr<support::TRunningProgram> Korvane;
    // The main window as it first painted.
    TWindow Window;
};

} // namespace e2e
