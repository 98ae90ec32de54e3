// Presets: the Store button's mode, storing and recalling, and the preset
// tray icons.

#include "unMain.h"

namespace unMain {

void TfmMain::ShowPlainPresetIcons() {
    for (int preset = 1; preset <= PresetCount; ++preset)
        rxtiPreset[preset - 1].SetIcon(TrayPictures.PresetIcon(preset, false));
}

void TfmMain::StorePreset(int) {
    StoreMode = false;
}

void TfmMain::RecallPreset(int) {}

void TfmMain::rxtiPresetClick(int preset) {
    RecallPreset(preset);
}

} // namespace unMain
