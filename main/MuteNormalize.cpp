// Mute, normalize, and following the changes the mixer reports.

#include "unMain.h"

#include <algorithm>
#include <cmath>

namespace unMain {
namespace {

using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;

} // namespace

void TfmMain::ToggleMute() {
    if (Mixer.HasControl(mcMasterMute)) Display.FMuted = !Display.FMuted;
    // Writes only a change, so without a mute control nothing is written.
    // The window shows the new state when the mixer reports it.
    Mixer.SetValue(mcMasterMute, 0,
                   Display.FMuted ? Mixer.GetMaximum(mcMasterMute)
                                  : Mixer.GetMinimum(mcMasterMute));
}

void TfmMain::miMuteClick() {
    ToggleMute();
}

void TfmMain::Normalize() {
    Display.DrawNormalizeButton(false);
    if (Settings.FNormalizeTreble && Mixer.HasControl(mcTreble)) {
        const std::uint32_t v = (Ranges.TrebleMax - Ranges.TrebleMin) / 2;
        Mixer.SetValues(mcTreble, {v, v});
    }
    if (Settings.FNormalizeBass && Mixer.HasControl(mcBass)) {
        const std::uint32_t v = (Ranges.BassMax - Ranges.BassMin) / 2;
        Mixer.SetValues(mcBass, {v, v});
    }
    if (Settings.FNormalizeBalance && Mixer.HasControl(mcMasterVolume)) {
        const std::uint32_t mean =
            (Mixer.GetValue(mcMasterVolume, 0) + Mixer.GetValue(mcMasterVolume, 1)) / 2;
        Mixer.SetValues(mcMasterVolume, {mean, mean});
    }
    if (Settings.FNormalizeVolume && Mixer.HasControl(mcMasterVolume)) {
        const std::uint32_t left = Mixer.GetValue(mcMasterVolume, 0);
        const std::uint32_t right = Mixer.GetValue(mcMasterVolume, 1);
        const std::uint32_t mean = (left + right) / 2;
        const std::uint32_t halfSpan = (Ranges.VolumeMax - Ranges.VolumeMin) / 2;
        if (mean == 0) {
            // Silence has no balance to keep: both channels go to half the span.
            Mixer.SetValues(mcMasterVolume, {halfSpan, halfSpan});
        } else {
            // A very uneven pair can scale past the top; the device would
            // refuse it, so the louder channel stops at the maximum.
            const double factor = static_cast<double>(halfSpan) / mean;
            const auto scaled = [&](std::uint32_t value) {
                return static_cast<std::uint32_t>(std::clamp<long long>(
                    std::llrint(value * factor), Ranges.VolumeMin, Ranges.VolumeMax));
            };
            Mixer.SetValues(mcMasterVolume, {scaled(left), scaled(right)});
        }
    }
    ShowPlainPresetIcons();
}

void TfmMain::MixerControlChange(vcl::TComponent*, cmpMidiMixer::TMixerControlType) {
    // During a drag the knobs follow the pointer, not the device.
    if (LeftButtonDown) return;
    Display.ComputeDisplayState();
    Display.DrawTrebleKnob(true, true, true, false);
    Display.DrawBassKnob(true, true, true, false);
    Display.DrawVolumeKnob(true, true, true, false);
    Display.ShowMuteState();
    Form.Repaint();
}

} // namespace unMain
