// The full edition's tray: the window's place when shown again, the idle
// auto-hide, the double click and the volume tray icon.

#include "TrayBehaviour.h"

#include "platform/vcl/Screen.h"
#include "window/Layout.h"

#include <cstdlib>

namespace unMain {

TTrayBehaviour::TTrayBehaviour(window::TWindowCore& window, TMainComponents& components,
                               window::TMixerController& controller, TSettings& settings)
    : FWindow(window), C(components), FController(controller), FSettings(settings) {}

// The coordinates stay until the next click and are 0, 0 before the first; RestorePlace passes
// them on when the window is shown again.
void TTrayBehaviour::NoteTrayClick(int x, int y) {
    FTrayClickX = x;
    FTrayClickY = y;
}

std::optional<window::TWindowPlace> TTrayBehaviour::RestorePlace() const {
    return window::RestorePlace({C.Form().Left(), C.Form().Top()}, FSettings.FStorePosition,
                                FTrayClickX, FTrayClickY, vcl::ScreenRect(), window::WindowWidth,
                                window::WindowHeight);
}

void TTrayBehaviour::TrayDoubleClick() {
    if (FSettings.FDoubleClickMute)
        FWindow.ToggleMute();
    else
        FWindow.LaunchApplication();
}

void TTrayBehaviour::WindowHidden() {
    // FormDestroy copies these settings into its shutdown values, so the flag there carries the
    // window's last state, hidden or shown.
    FSettings.FStartMinimized = true;
    C.tmIdleMin().SetEnabled(false);
}

void TTrayBehaviour::WindowShown() {
    FSettings.FStartMinimized = false;
    C.tmIdleMin().SetEnabled(FSettings.FIdleMinimize);
}

void TTrayBehaviour::tmIdleMinTimer() {
    // An open dialog holds the window; the timer keeps running.
    if (FModalDialogActive) return;
    // Stopped before the window hides, so no further tick comes while it is hidden. WindowShown
    // starts the timer again if FIdleMinimize is set.
    C.tmIdleMin().SetEnabled(false);
    FWindow.MinimizeToTray();
}

void TTrayBehaviour::rxtiAdjustClick(vcl::TMouseButton button) {
    FController.AdjustVolume(button == vcl::TMouseButton::mbLeft);
}

void TTrayBehaviour::rxtiAdjustWheel(int delta) {
    // The sign picks the button and the size the number of clicks: -2 gives two right clicks, each
    // calling AdjustVolume(false). A result of 0 makes no click, whatever button was picked.
    const int notches = FAdjustWheel.Add(delta);
    const vcl::TMouseButton button =
        notches > 0 ? vcl::TMouseButton::mbLeft : vcl::TMouseButton::mbRight;
    for (int notch = 0; notch < std::abs(notches); ++notch)
        rxtiAdjustClick(button);
}

} // namespace unMain
