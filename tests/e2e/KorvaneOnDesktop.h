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
#include <cstdint>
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

constexpr TPoint StoreButton{12, 33};
constexpr TPoint PresetButtons[] = {{25, 32}, {39, 32}, {53, 32}, {67, 32}};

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

// What the settings file holds before the program starts: value lines
// ("\"FIdleTime\"=dword:00000001") of the main key and of preset keys.
struct TStoredSettings {
    std::vector<std::string> Main;
    std::map<int, std::vector<std::string>> Presets;
};

// Whether a value the sound server reports is within `slack` of the one wanted.
inline bool NearUnits(std::uint32_t seen, std::uint32_t wanted, long slack) {
    const long difference = static_cast<long>(seen) - static_cast<long>(wanted);
    return difference <= slack && -difference <= slack;
}

// A value as the settings file writes it ("dword:000003b0").
std::string Dword(std::uint32_t value);
// A value line of the settings file.
std::string DwordLine(const std::string& name, std::uint32_t value);
std::string StringLine(const std::string& name, const std::string& value);

class KorvaneOnDesktop : public ::testing::Test {
protected:
    // Brings the sound server and the desktop up.
    explicit KorvaneOnDesktop(support::TTrayHost tray = support::TTrayHost::Running,
                              support::TServerKind server = support::TServerKind::PulseAudio);
    // The same on a desktop with one of the panels users run.
    explicit KorvaneOnDesktop(support::TPanel panel);
    // Stops the program, the desktop and the server, in that order.
    ~KorvaneOnDesktop() override;
    // Starts the program with the settings of Settings(); the test begins
    // once its window has painted.
    void SetUp() override;
    // What the settings file holds at start; none by default.
    virtual TStoredSettings Settings() const { return {}; }
    // The program under test: the full edition by default.
    virtual std::string Program() const { return KORVANE_PROGRAM; }

    // Writes the settings file and starts the program.
    void StartKorvane();
    // One more copy of the program, as the user would start it again; its
    // output goes to `log`, or where the first copy's goes.
    std::unique_ptr<support::TRunningProgram> StartCopy(const std::string& log = {}) const;
    // Waits until the main window has shown and painted.
    void WaitForWindow();

    // As a user does it, at window pixels of the main window.
    void MoveTo(TPoint point) const;
    void Click(TPoint point, int button = 1) const;
    void Drag(TPoint from, TPoint to) const;
    TPoint OnScreen(TPoint point) const;

    // The main window's pixels in `area` (window pixels).
    TPicture Grab(const TRect& area) const;
    // The middle of a knob centred there, which looks the same wherever
    // the knob stands.
    TPicture KnobFace(TPoint centre) const;
    // Where the main window stands now, once it is viewable.
    std::optional<TWindow> MainWindow() const;
    // The program's other viewable windows (tray icon, menus).
    std::vector<TWindow> OtherWindows() const;
    // Windows of the program beyond its main window and its tray icons: a
    // message box would be one.
    std::vector<TWindow> Boxes() const;
    // The program's painted icons in the tray strip, in the order the
    // program made them (the main icon first, then the preset icons).
    std::vector<TWindow> TrayIcons() const;
    // Opens the window's menu and picks its entry number `entry` (1 for the
    // first) with the keyboard; separators do not count.
    void ChooseMenuEntry(int entry) const;
    // The program's main tray icon, once it has painted; fails the test
    // when it does not come.
    TWindow MainIcon() const;
    bool Shown() const { return MainWindow().has_value(); }
    bool Hidden() const { return !Shown(); }
    // As a user does it, at the centre of a window anywhere on the screen.
    // Button 2 is the middle one, 4 and 5 a wheel notch up and down.
    void ClickWindow(const TWindow& window, int clicks = 1, int button = 1) const;

    // The values of the main key in the settings file, as written there
    // ("X" -> "dword:000003b0").
    std::map<std::string, std::string> MainKeyValues() const;
    // The same for the Colors key.
    std::map<std::string, std::string> ColorsValues() const;
    // The same for preset `preset`'s key.
    std::map<std::string, std::string> PresetValues(int preset) const;

    std::map<std::string, std::string> KeyValues(const std::string& key) const;

    TTempFolder Folder;
    // Where the program's standard error goes; empty: the test's own.
    std::string KorvaneLog;
    support::TSoundServer Server;
    support::TVirtualDesktop Desktop;
    std::unique_ptr<support::TRunningProgram> Korvane;
    // The main window as it first painted.
    TWindow Window;
};

} // namespace e2e
