// The start-up hide, and the settings written at shutdown.

#include "unMain.h"

#include "platform/vcl/ApplicationErrors.h"

namespace unMain {

void TfmMain::tmStartUpTimer() {
    C.tmStartUp().SetEnabled(false);
    MinimizeToTray();
}

void TfmMain::FormDestroy() {
    FHotkeys.Hook().Release();
    // Nothing was read when start-up ended early, so nothing is written back.
    if (!FSettingsRead) return;
    TStoredSettings values;
    values.Options = FSettings;
    values.X = C.Form().Left();
    values.Y = C.Form().Top();
    for (int preset = 0; preset < PresetCount; ++preset)
        values.Options.ShowPresetTrayIcon[preset] = C.rxtiPreset()[preset].Active();
    // A failed write stops the batch and is shown; the program still ends.
    vcl::DispatchGuarded([&values] { WriteShutdownBatch(values); });
}

} // namespace unMain
