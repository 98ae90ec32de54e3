// Mute, normalize, and following the changes the mixer reports.

#include "unMain.h"

#include <algorithm>
#include <cmath>

namespace unMain {
namespace {

using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;

} // namespace

void TfmMain::ToggleMute() {
    FInteraction.ToggleMute();
}

void TfmMain::miMuteClick() {
    ToggleMute();
}

void TfmMain::Normalize() {
    FDisplay.DrawNormalizeButton(false);
    const window::TControlRanges& r = FRanges;
    if (FSettings.FNormalizeTreble && FMixer.HasControl(mcTreble)) {
        const std::uint32_t v = (r.TrebleMax - r.TrebleMin) / 2;
        FMixer.SetValues(mcTreble, {v, v});
    }
    if (FSettings.FNormalizeBass && FMixer.HasControl(mcBass)) {
        const std::uint32_t v = (r.BassMax - r.BassMin) / 2;
        FMixer.SetValues(mcBass, {v, v});
    }
    if (FSettings.FNormalizeBalance && FMixer.HasControl(mcMasterVolume)) {
        const std::uint32_t mean =
            (FMixer.GetValue(mcMasterVolume, 0) + FMixer.GetValue(mcMasterVolume, 1)) / 2;
        FMixer.SetValues(mcMasterVolume, {mean, mean});
    }
    if (FSettings.FNormalizeVolume && FMixer.HasControl(mcMasterVolume)) {
        const std::uint32_t left = FMixer.GetValue(mcMasterVolume, 0);
        const std::uint32_t right = FMixer.GetValue(mcMasterVolume, 1);
        const std::uint32_t mean = (left + right) / 2;
        const std::uint32_t halfSpan = (r.VolumeMax - r.VolumeMin) / 2;
        if (mean == 0) {
            // Silence has no balance to keep: both channels go to half the span.
            FMixer.SetValues(mcMasterVolume, {halfSpan, halfSpan});
        } else {
            // A very uneven pair can scale past the top; the device would
            // refuse it, so the louder channel stops at the maximum.
            const double factor = static_cast<double>(halfSpan) / mean;
            const auto scaled = [&](std::uint32_t value) {
                return static_cast<std::uint32_t>(
                    std::clamp<long long>(std::llrint(value * factor), r.VolumeMin, r.VolumeMax));
            };
            FMixer.SetValues(mcMasterVolume, {scaled(left), scaled(right)});
        }
    }
    ShowPlainPresetIcons();
}

void TfmMain::MixerControlChange(vcl::TComponent*, cmpMidiMixer::TMixerControlType) {
    FInteraction.MixerControlChange();
}

} // namespace unMain
