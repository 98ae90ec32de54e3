#include "VirtualDesktop.h"

#include "DesktopProgram.h"
#include "Wait.h"

#include <cstdlib>

namespace support {
TVirtualDesktop::TVirtualDesktop(const std::string& folder, TTrayHost tray) {
    StartScreen();
    StartWindowManager(folder);
    if (tray == TTrayHost::Running) StartTrayHost(folder);
}

TVirtualDesktop::TVirtualDesktop(const std::string& folder, TPanel panel) {
    StartScreen();
    FBus = std::make_unique<TSessionBus>(folder);
    if (PanelNeedsWindowManager(panel)) StartWindowManager(folder);
    FPanel = std::make_unique<TRunningPanel>(panel, folder, *FScreen);
}

// Programs stop before the bus they speak on, the screen connection last.
TVirtualDesktop::~TVirtualDesktop() {
    FPanel.reset();
    FTrayHost.reset();
    FWindowManager.reset();
    FBus.reset();
}

void TVirtualDesktop::StartScreen() {
    // A private desktop has no session of its own: programs that find a
    // bus or a session manager would reach the user's.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("SESSION_MANAGER");
    unsetenv("WAYLAND_DISPLAY");
    FScreen = std::make_unique<TScreen>(FDisplay.Name());
    FScreen->SetDesktopColour(DesktopColour);
}

void TVirtualDesktop::StartWindowManager(const std::string& folder) {
    const TProgramOptions options = DesktopProgram(folder, "openbox.log");
    FWindowManager = std::make_unique<TRunningProgram>(
        std::vector<std::string>{"openbox", "--sm-disable"}, options);
    // The work area comes once it manages windows, and a dock that maps
    // before that has its strip ignored.
    const bool ready = WaitUntil([&] { return FScreen->HasWindowManager() && FScreen->WorkArea(); },
                                 DesktopReadyTimeout);
    if (!ready) DesktopProgramFailed("the window manager did not start", options.LogPath);
}

void TVirtualDesktop::StartTrayHost(const std::string& folder) {
    const TProgramOptions options = DesktopProgram(folder, "trayer.log");
    // Ready once it owns the tray and the window manager has taken its
    // strip off the work area that programs place themselves in.
    const auto ready = [&] {
        const std::optional<TRect> workArea = FScreen->WorkArea();
        return FScreen->HasTrayHost() && workArea && workArea->Height < FScreen->Bounds().Height;
    };
    // Once in a while on a loaded machine the strip of the first copy is
    // never taken off the work area (the tray owned, its log empty); a
    // second copy's strip is.
    constexpr int Attempts = 2;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        FTrayHost.reset();
        FTrayHost = std::make_unique<TRunningProgram>(
            std::vector<std::string>{"trayer", "--SetDockType", "true", "--SetPartialStrut", "true",
                                     "--edge", "bottom", "--align", "right", "--widthtype",
                                     "request"},
            options);
        if (WaitUntil(ready, DesktopReadyTimeout)) return;
    }
    const std::optional<TRect> workArea = FScreen->WorkArea();
    DesktopProgramFailed(
        "the tray host did not start (tray owned: " + std::to_string(FScreen->HasTrayHost()) +
            ", work area height: " + (workArea ? std::to_string(workArea->Height) : "none") +
            ", window manager there: " + std::to_string(FScreen->HasWindowManager()) + ")",
        options.LogPath);
}

} // namespace support
