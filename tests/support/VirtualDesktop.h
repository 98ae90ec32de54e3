#pragma once
// A private desktop as a user has one: a virtual display (Xvfb), a window
// manager (openbox) and a tray host (trayer) whose strip at the bottom
// right is reserved, so the work area is smaller than the screen. Each
// desktop takes a free display number of its own, so several run side by
// side.

#include "ChildProcess.h"
#include "SessionBus.h"
#include "TrayPanels.h"
#include "VirtualDisplay.h"
#include "XScreen.h"

#include <memory>
#include <string>

namespace support {

// Nothing a program paints is this colour, so a pixel of it is desktop.
constexpr std::uint32_t DesktopColour = 0xFF00FF;

// Whether the desktop has a tray host, as most have; a stock GNOME has none.
enum class TTrayHost { Running, None };

class TVirtualDesktop {
public:
    // Starts it with its logs in `folder` and points this process (and so
    // every program it starts afterwards) at it; throws when it does not
    // come up.
    explicit TVirtualDesktop(const std::string& folder, TTrayHost tray = TTrayHost::Running);
    // The same with one of the panels users run in place of trayer, and a
    // session bus of its own for the StatusNotifier hosts.
    TVirtualDesktop(const std::string& folder, TPanel panel);
    // Stops its programs by their process ids.
    ~TVirtualDesktop();
    TVirtualDesktop(const TVirtualDesktop&) = delete;
    TVirtualDesktop& operator=(const TVirtualDesktop&) = delete;

    const std::string& DisplayName() const { return FDisplay.Name(); }
    // The panel's process, or none.
    pid_t PanelPid() const { return FPanel ? FPanel->Pid() : 0; }
    TScreen& Screen() { return *FScreen; }
    const TScreen& Screen() const { return *FScreen; }

private:
    void StartWindowManager(const std::string& folder);
    void StartTrayHost(const std::string& folder);

    void StartScreen();

    TVirtualDisplay FDisplay;
    std::unique_ptr<TSessionBus> FBus;
    std::unique_ptr<TRunningProgram> FWindowManager;
    std::unique_ptr<TRunningProgram> FTrayHost;
    std::unique_ptr<TRunningPanel> FPanel;
    std::unique_ptr<TScreen> FScreen;
};

} // namespace support
