// Painting, closing and the settings written at shutdown.

#include "unMain.h"

#include "window/FormEvents.h"

#include "platform/vcl/ApplicationErrors.h"

namespace unMain {

void TfmMain::FormPaint(vcl::TRect rect, vcl::TPaintCanvas& canvas) {
    window::PaintBuffer(FDisplay.Buffer(), rect, canvas);
}

bool TfmMain::FormCloseQuery() {
    FController.Close();
    return true;
}

void TfmMain::miExitClick() {
    C.Form.Close();
}

void TfmMain::tmStartUpTimer() {
    C.tmStartUp.SetEnabled(false);
    MinimizeToTray();
}

void TfmMain::FormDestroy() {
    FHook.Release();
    // Nothing was read when start-up ended early, so nothing is written back.
    if (!FSettingsRead) return;
    TStoredSettings values;
    values.Options = FSettings;
    values.X = C.Form.Left();
    values.Y = C.Form.Top();
    for (int preset = 0; preset < PresetCount; ++preset)
        values.Options.ShowPresetTrayIcon[preset] = C.rxtiPreset[preset].Active();
    // A failed write stops the batch and is shown; the program still ends.
    vcl::DispatchGuarded([&values] { WriteShutdownBatch(values); });
}

} // namespace unMain
