// Mute, normalize, and following the changes the mixer reports.

#include "unMain.h"

namespace unMain {

void TfmMain::ToggleMute() {
    FController.ToggleMute();
}

void TfmMain::miMuteClick() {
    ToggleMute();
}

void TfmMain::Normalize() {
    FDisplay.DrawNormalizeButton(false);
    FController.Normalize({FSettings.FNormalizeTreble, FSettings.FNormalizeBass,
                           FSettings.FNormalizeBalance, FSettings.FNormalizeVolume});
}

void TfmMain::MixerControlChange(vcl::TComponent*, cmpMidiMixer::TMixerControlType) {
    FController.MixerControlChange();
}

} // namespace unMain
