// Painting, closing and the settings written at shutdown.

#include "unMain.h"

#include "platform/registry/KorvaneKeys.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/ApplicationErrors.h"

namespace unMain {

void TfmMain::FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas) {
    const gfx::TBitmap& buffer = Display.Buffer();
    const auto* bits = reinterpret_cast<const std::uint8_t*>(buffer.ScanLine(0).data());
    canvas.CopyRect(rect, {bits, buffer.Width(), buffer.Height(),
                           buffer.Width() * static_cast<int>(sizeof(gfx::TRGB))});
}

bool TfmMain::FormCloseQuery() {
    // Closing is always allowed; a mixer that fails to close is let go.
    try {
        if (Mixer.Active()) Mixer.SetActive(false);
    } catch (...) {
    }
    return true;
}

void TfmMain::miExitClick() {
    Form.Close();
}

void TfmMain::tmStartUpTimer() {
    tmStartUp.SetEnabled(false);
    MinimizeToTray();
}

void TfmMain::FormDestroy() {
    ReleaseHookLibrary();
    // Nothing was read when start-up ended early, so nothing is written back.
    if (!FSettingsRead) return;
    // A failed write stops the batch and is shown; the program still ends.
    vcl::DispatchGuarded([this] { WriteShutdownSettings(); });
}

void TfmMain::WriteShutdownSettings() {
    registry::TRegistry main;
    main.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    main.OpenKey(registry::MainKey, true);
    main.WriteInteger("X", Form.Left());
    main.WriteInteger("Y", Form.Top());
    main.WriteString("FSchemeName", Settings.FSchemeName);
    main.WriteInteger("FIdleTime", Settings.FIdleTime);
    for (int preset = 1; preset <= PresetCount; ++preset)
        main.WriteBool("ShowPresetTrayIcon" + std::to_string(preset),
                       rxtiPreset[preset - 1].Active());
    main.WriteBool("FIdleMinimize", Settings.FIdleMinimize);
    main.WriteBool("FAlwaysOnTop", Settings.FAlwaysOnTop);
    main.WriteBool("FTrayAdjust", Settings.FTrayAdjust);
    main.WriteBool("FHideIfNotInUse", Settings.FHideIfNotInUse);
    main.WriteBool("FMinimizeInTray", Settings.FMinimizeInTray);
    main.WriteBool("FDoubleClickMute", Settings.FDoubleClickMute);
    main.WriteBool("FReverse", Settings.FReverse);
    main.WriteBool("FNormalizeBass", Settings.FNormalizeBass);
    main.WriteBool("FNormalizeTreble", Settings.FNormalizeTreble);
    main.WriteBool("FNormalizeBalance", Settings.FNormalizeBalance);
    main.WriteBool("FNormalizeVolume", Settings.FNormalizeVolume);
    main.WriteBool("FStartMinimized", Settings.FStartMinimized);
    main.WriteBool("FGlobalHotkeys", Settings.FGlobalHotkeys);
}

} // namespace unMain
