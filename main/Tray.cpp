// Hiding to the tray and showing again, tray clicks, the idle auto-hide
// and the volume tray icon.

#include "unMain.h"

#include "WindowShape.h"

#include "platform/vcl/ApplicationErrors.h"
#include "platform/vcl/Screen.h"

namespace unMain {
namespace {

using cmpMidiMixer::mcMasterVolume;

constexpr const char* MinimizeCaption = "Minimize";
constexpr const char* RestoreCaption = "Restore";
constexpr int AdjustStepsPerClick = 2;

} // namespace

void TfmMain::TrayIconClick(vcl::TMouseButton, int x, int y) {
    TrayClickX = x;
    TrayClickY = y;
    TrayClick();
}

void TfmMain::TrayIconDblClick() {
    TrayClick();
}

void TfmMain::TrayClick() {
    DoubleClickPending = tmDoubleClick.Enabled();
    if (!DoubleClickPending) tmDoubleClick.SetEnabled(true);
}

void TfmMain::tmDoubleClickTimer() {
    tmDoubleClick.SetEnabled(false);
    if (!DoubleClickPending) {
        miMinimizeClick();
        return;
    }
    if (Settings.FDoubleClickMute)
        ToggleMute();
    else
        LaunchApplication();
}

void TfmMain::miMinimizeClick() {
    if (miMinimize->Caption() == RestoreCaption)
        RestoreFromTray();
    else
        MinimizeToTray();
}

void TfmMain::MinimizeToTray() {
    Form.Hide();
    miMinimize->SetCaption(RestoreCaption);
    Settings.FStartMinimized = true;
    tmIdleMin.SetEnabled(false);
}

void TfmMain::ApplicationMinimize() {
    Form.Hide();
    miMinimize->SetCaption(RestoreCaption);
}

void TfmMain::RestoreFromTray() {
    const TWindowPlace place =
        RestorePlace({Form.Left(), Form.Top()}, Settings.FStorePosition, TrayClickX, TrayClickY,
                     vcl::ScreenRect(), WindowWidth, WindowHeight);
    Form.SetBounds(place.Left, place.Top, WindowWidth, WindowHeight);
    Form.Show();
    Form.BringToFront();
    miMinimize->SetCaption(MinimizeCaption);
    Settings.FStartMinimized = false;
    tmIdleMin.SetEnabled(Settings.FIdleMinimize);
}

void TfmMain::tmIdleMinTimer() {
    // An open dialog holds the window; the timer keeps running.
    if (ModalDialogActive) return;
    tmIdleMin.SetEnabled(false);
    MinimizeToTray();
}

void TfmMain::rxtiAdjustClick(vcl::TMouseButton button, int, int) {
    if (!Mixer.HasControl(mcMasterVolume)) return;
    const bool up = button == vcl::TMouseButton::mbLeft;
    const std::int64_t delta = std::int64_t{AdjustStepsPerClick} * Ranges.VolumeStep;
    const std::uint32_t bound = up ? Ranges.VolumeMax : Ranges.VolumeMin;
    try {
        for (int channel : {1, 0}) {
            const std::int64_t moved =
                std::int64_t{Mixer.GetValue(mcMasterVolume, channel)} + (up ? delta : -delta);
            const bool past = up ? moved > Ranges.VolumeMax : moved < Ranges.VolumeMin;
            Mixer.SetValue(mcMasterVolume, channel,
                           past ? bound : static_cast<std::uint32_t>(moved));
        }
    } catch (...) {
        // A refused step falls back to the bound itself; a second failure is shown.
        for (int channel : {1, 0})
            Mixer.SetValue(mcMasterVolume, channel, bound);
    }
}

void TfmMain::ShowMutedTrayIcon() {
    TrayIcon.SetIcon(TrayPictures.Icon(true, Settings.FTrayIconMuted));
}

void TfmMain::ShowOriginalTrayIcon() {
    TrayIcon.SetIcon(TrayPictures.Icon(false, Settings.FTrayIconOriginal));
}

} // namespace unMain
