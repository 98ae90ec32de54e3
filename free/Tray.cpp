// The free edition's tray: a single click always shows the window, a
// double click starts the desktop's mixer; hiding leaves no trace.

#include "unMain.h"

#include "unAbout.h"
#include "window/Launch.h"
#include "window/TrayFallback.h"

namespace korvanefree::unMain {
namespace {

constexpr const char* MixerProgram = "SNDVOL32.EXE";
constexpr const char* MinimizeCaption = "Minimize";
constexpr const char* RestoreCaption = "Restore";

} // namespace

void TfmMain::TrayIconClick() {
    FTrayClicks.TrayClick();
}

void TfmMain::TrayIconDblClick() {
    FTrayClicks.TrayClick();
}

void TfmMain::tmDoubleClickTimer() {
    FTrayClicks.tmDoubleClickTimer();
}

void TfmMain::MinimizeToTray() {
    window::HideToTray(C.Form);
    C.miMinimize->SetCaption(RestoreCaption);
}

void TfmMain::ApplicationMinimize() {
    MinimizeToTray();
}

void TfmMain::RestoreFromTray() {
    // The window keeps its place.
    C.Form.Show();
    C.Form.BringToFront();
    WindowRestored();
}

void TfmMain::WindowRestored() {
    C.miMinimize->SetCaption(MinimizeCaption);
}

void TfmMain::miMinimizeClick() {
    if (C.miMinimize->Caption() == RestoreCaption)
        RestoreFromTray();
    else
        MinimizeToTray();
}

void TfmMain::miMixerClick() {
    LaunchApplication();
}

void TfmMain::LaunchApplication() {
    window::LaunchApplication(MixerProgram);
}

void TfmMain::miAboutClick() {
    korvanefree::unAbout::TfmAbout dialog(FApplication);
    C.miAbout->SetEnabled(false);
    dialog.ShowModal();
    C.miAbout->SetEnabled(true);
}

} // namespace korvanefree::unMain
