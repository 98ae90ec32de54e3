// The option setters: each compares first and does nothing for the current
// value (but SetTrayAdjust, which always acts), updates the window, a tray
// icon or a timer, and stores what the settings table stores at once.

#include "unMain.h"

#include "ColorsIntegers.h"
#include "window/WindowShape.h"

namespace unMain {

void TfmMain::SetTrayIconOriginal(std::int32_t value) {
    if (value == FSettings.FTrayIconOriginal) return;
    FSettings.FTrayIconOriginal = value;
    if (!State().Muted) ShowOriginalTrayIcon();
    FStore.WriteColorsInteger(TrayIconOriginalValue, value);
}

void TfmMain::SetTrayIconMuted(std::int32_t value) {
    if (value == FSettings.FTrayIconMuted) return;
    FSettings.FTrayIconMuted = value;
    if (State().Muted) ShowMutedTrayIcon();
    FStore.WriteColorsInteger(TrayIconMutedValue, value);
}

void TfmMain::SetIdleTime(std::int32_t seconds) {
    if (seconds == FSettings.FIdleTime) return;
    FSettings.FIdleTime = seconds;
    C.tmIdleMin().SetInterval(IdleInterval(seconds));
}

void TfmMain::SetIdleMinimize(bool value) {
    if (value == FSettings.FIdleMinimize) return;
    FSettings.FIdleMinimize = value;
    C.tmIdleMin().SetEnabled(value);
}

void TfmMain::SetAlwaysOnTop(bool value) {
    if (value == FSettings.FAlwaysOnTop) return;
    FSettings.FAlwaysOnTop = value;
    C.Form().SetStayOnTop(value);
    // A new style may bring a new native window: shape it again and let
    // the hotkeys follow its handle.
    C.Form().SetRegion(window::WindowRegion());
    FHotkeys.Hook().Rebind();
    C.Form().Repaint();
    FStore.WriteMainBool(AlwaysOnTopValue, value);
}

bool TfmMain::GetShowTooltips() const {
    return FApplication.ShowHint();
}

void TfmMain::SetShowTooltips(bool value) {
    if (value == FApplication.ShowHint()) return;
    FApplication.SetShowHint(value);
    FSettings.FShowTooltips = value;
    FStore.WriteMainBool(ShowTooltipsValue, value);
}

void TfmMain::SetDoubleClickMute(bool value) {
    if (value == FSettings.FDoubleClickMute) return;
    FSettings.FDoubleClickMute = value;
    FStore.WriteMainBool(DoubleClickMuteValue, value);
}

void TfmMain::SetTrayAdjust(bool value) {
    FSettings.FTrayAdjust = value;
    C.rxtiAdjust().SetActive(value);
}

void TfmMain::SetGlobalHotkeys(bool value) {
    // The hook follows at the next activation or deactivation.
    FSettings.FGlobalHotkeys = value;
}

void TfmMain::SetMixerDevice(const std::string& name) {
    if (name == FSettings.FMixerDevice) return;
    FSettings.FMixerDevice = name;
    FController.Close();
    ReadMixerRanges();
    FDisplay.ComposeDisplay();
    FController.MixerDeviceChange();
    TellSoundCardMissing();
}

void TfmMain::SetMediaKeys(bool value) {
    // As the hotkeys: the observation follows at the next (de)activation.
    FSettings.FMediaKeys = value;
}

} // namespace unMain
