// Presets: storing the device's values under a preset's key, recalling
// them, and the preset tray icons that mark the preset recalled last.

#include "unMain.h"

#include "SettingsFile.h"
#include "SettingsKeys.h"
#include "SettingsTable.h"
#include "platform/registry/Registry.h"

#include <algorithm>
#include <optional>

namespace unMain {
namespace {

using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;
using cmpMidiMixer::TMidiMixer;
using cmpMidiMixer::TMixerControlType;

constexpr const char* StoredText = "Stored";

registry::TRegistry OpenPresetKey(int preset) {
    return OpenSettingsKey(PresetKey(preset));
}

// A stored value is taken as the device's: a hand-edited one outside the
// control's bounds is brought inside them, which the device would refuse.
std::optional<std::uint32_t> StoredValue(registry::TRegistry& key, const char* name,
                                         const TMidiMixer& mixer, TMixerControlType control) {
    const std::optional<std::int32_t> stored = key.TryReadInteger(name);
    if (!stored) return std::nullopt;
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(
        static_cast<std::uint32_t>(*stored), mixer.GetMinimum(control), mixer.GetMaximum(control)));
}

// The stored value, or the middle of the range when it is missing or its
// write fails.
void RecallTone(registry::TRegistry& key, const char* name, TMidiMixer& mixer,
                TMixerControlType control, std::uint16_t minimum, std::uint16_t maximum) {
    if (!mixer.HasControl(control)) return;
    const std::uint32_t middle = (std::uint32_t{maximum} + minimum) / 2;
    try {
        const auto value = StoredValue(key, name, mixer, control);
        if (!value) throw std::runtime_error(name);
        mixer.SetValue(control, 0, *value);
    } catch (...) {
        mixer.SetValue(control, 0, middle);
    }
}

} // namespace

void TfmMain::StorePreset(int preset) {
    try {
        registry::TRegistry key = OpenPresetKey(preset);
        key.WriteString(PresetNameValue, FSettings.FPresetNames[preset - 1]);
        if (FMixer.HasControl(mcTreble))
            key.WriteInteger("Treble", static_cast<std::int32_t>(FMixer.GetValue(mcTreble, 0)));
        if (FMixer.HasControl(mcBass))
            key.WriteInteger("Bass", static_cast<std::int32_t>(FMixer.GetValue(mcBass, 0)));
        if (FMixer.HasControl(mcMasterVolume)) {
            key.WriteInteger("RightVolume",
                             static_cast<std::int32_t>(FMixer.GetValue(mcMasterVolume, 1)));
            key.WriteInteger("LeftVolume",
                             static_cast<std::int32_t>(FMixer.GetValue(mcMasterVolume, 0)));
        }
        // 1 means sound on: stored presets rely on this sense of "Mute".
        if (FMixer.HasControl(mcMasterMute))
            key.WriteInteger(
                "Mute",
                FMixer.GetValue(mcMasterMute, 0) == FMixer.GetMinimum(mcMasterMute) ? 1 : 0);
    } catch (...) {
        // A preset that cannot be written stores what it could, silently.
    }
    FDisplay.DrawStoreButton(false);
    FInteraction.SetStoreMode(false);
    FDisplay.SetIndicatorText(StoredText);
}

void TfmMain::RecallPreset(int preset) {
    std::string& name = FSettings.FPresetNames[preset - 1];
    try {
        registry::TRegistry key = OpenPresetKey(preset);
        name = key.TryReadString(PresetNameValue).value_or("");
        if (name.empty()) name = DefaultPresetName(preset);
        FDisplay.SetIndicatorText(name);
        RecallTone(key, "Treble", FMixer, mcTreble, FRanges.TrebleMin, FRanges.TrebleMax);
        RecallTone(key, "Bass", FMixer, mcBass, FRanges.BassMin, FRanges.BassMax);
        if (FMixer.HasControl(mcMasterVolume)) {
            try {
                const auto right = StoredValue(key, "RightVolume", FMixer, mcMasterVolume);
                const auto left = StoredValue(key, "LeftVolume", FMixer, mcMasterVolume);
                if (!right || !left) throw std::runtime_error("volume");
                FMixer.SetValue(mcMasterVolume, 1, *right);
                FMixer.SetValue(mcMasterVolume, 0, *left);
            } catch (...) {
                const std::uint32_t middle =
                    (std::uint32_t{FRanges.VolumeMax} + FRanges.VolumeMin) / 2;
                FMixer.SetValue(mcMasterVolume, 1, middle);
                FMixer.SetValue(mcMasterVolume, 0, middle);
            }
        }
        if (FMixer.HasControl(mcMasterMute)) {
            const std::int32_t soundOn = key.TryReadInteger("Mute").value_or(1);
            FMixer.SetValue(mcMasterMute, 0,
                            soundOn != 0 ? FMixer.GetMinimum(mcMasterMute)
                                         : FMixer.GetMaximum(mcMasterMute));
        }
    } catch (...) {
        // Mixer errors past the fallbacks end the recall; the window is
        // redrawn from the device all the same.
    }
    FDisplay.FollowMixer();
    FDisplay.SetIndicatorText(name);
    C.Form.Repaint();
    ShowPlainPresetIcons();
    ShowPresetIcon(preset);
}

void TfmMain::ShowPlainPresetIcons() {
    for (int preset = 1; preset <= PresetCount; ++preset)
        C.rxtiPreset[preset - 1].SetIcon(FTrayPictures.PresetIcon(preset, false));
}

void TfmMain::ShowPresetIcon(int preset) {
    C.rxtiPreset[preset - 1].SetIcon(FTrayPictures.PresetIcon(preset, true));
}

void TfmMain::rxtiPresetClick(int preset) {
    RecallPreset(preset);
}

} // namespace unMain
