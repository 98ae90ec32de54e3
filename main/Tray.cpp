// Hiding to the tray and showing again, tray clicks, the idle auto-hide
// and the volume tray icon.

#include "unMain.h"

#include "window/Layout.h"
#include "window/TrayFallback.h"
#include "window/WindowShape.h"

#include "platform/vcl/ApplicationErrors.h"
#include "platform/vcl/Screen.h"

#include <cstdlib>

namespace unMain {
namespace {

constexpr const char* MinimizeCaption = "Minimize";
constexpr const char* RestoreCaption = "Restore";

} // namespace

void TfmMain::TrayIconClick(vcl::TMouseButton button, int x, int y) {
    // The middle button mutes at once, without waiting for a double click.
    if (button == vcl::TMouseButton::mbMiddle) {
        ToggleMute();
        return;
    }
    FTrayClickX = x;
    FTrayClickY = y;
    FTrayClicks.TrayClick();
}

void TfmMain::TrayIconDblClick() {
    FTrayClicks.TrayClick();
}

void TfmMain::tmDoubleClickTimer() {
    FTrayClicks.tmDoubleClickTimer();
}

void TfmMain::TraySettled(bool doubleClick) {
    if (!doubleClick) {
        miMinimizeClick();
        return;
    }
    if (FSettings.FDoubleClickMute)
        ToggleMute();
    else
        LaunchApplication();
}

void TfmMain::miMinimizeClick() {
    if (C.miMinimize->Caption() == RestoreCaption)
        RestoreFromTray();
    else
        MinimizeToTray();
}

void TfmMain::MinimizeToTray() {
    window::HideToTray(C.Form);
    C.miMinimize->SetCaption(RestoreCaption);
    FSettings.FStartMinimized = true;
    C.tmIdleMin.SetEnabled(false);
}

void TfmMain::ApplicationMinimize() {
    window::HideToTray(C.Form);
    C.miMinimize->SetCaption(RestoreCaption);
}

void TfmMain::RestoreFromTray() {
    const window::TWindowPlace place = window::RestorePlace(
        {C.Form.Left(), C.Form.Top()}, FSettings.FStorePosition, FTrayClickX, FTrayClickY,
        vcl::ScreenRect(), window::WindowWidth, window::WindowHeight);
    C.Form.SetBounds(place.Left, place.Top, window::WindowWidth, window::WindowHeight);
    C.Form.Show();
    C.Form.BringToFront();
    WindowRestored();
}

void TfmMain::WindowRestored() {
    C.miMinimize->SetCaption(MinimizeCaption);
    FSettings.FStartMinimized = false;
    C.tmIdleMin.SetEnabled(FSettings.FIdleMinimize);
}

void TfmMain::tmIdleMinTimer() {
    // An open dialog holds the window; the timer keeps running.
    if (FModalDialogActive) return;
    C.tmIdleMin.SetEnabled(false);
    MinimizeToTray();
}

void TfmMain::rxtiAdjustClick(vcl::TMouseButton button, int, int) {
    FController.AdjustVolume(button == vcl::TMouseButton::mbLeft);
}

void TfmMain::rxtiAdjustWheel(int delta) {
    const int notches = FAdjustWheel.Add(delta);
    const vcl::TMouseButton button =
        notches > 0 ? vcl::TMouseButton::mbLeft : vcl::TMouseButton::mbRight;
    for (int notch = 0; notch < std::abs(notches); ++notch)
        rxtiAdjustClick(button, 0, 0);
    if (notches != 0) FChangeNotice.Changed();
}

void TfmMain::ShowMutedTrayIcon() {
    C.TrayIcon.SetIcon(FTrayPictures.Icon(true, FSettings.FTrayIconMuted));
}

void TfmMain::ShowOriginalTrayIcon() {
    C.TrayIcon.SetIcon(FTrayPictures.Icon(false, FSettings.FTrayIconOriginal));
}

} // namespace unMain
