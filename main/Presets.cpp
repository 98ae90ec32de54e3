// Presets: storing the device's values under a preset's key, recalling
// them, and the preset tray icons that mark the preset recalled last.

#include "Presets.h"

#include "SettingsFile.h"
#include "SettingsKeys.h"
#include "SettingsTable.h"
#include "platform/registry/Registry.h"

#include <optional>

namespace unMain {
namespace {

constexpr const char* StoredText = "Stored";
constexpr const char* TrebleValue = "Treble";
constexpr const char* BassValue = "Bass";
constexpr const char* RightVolumeValue = "RightVolume";
constexpr const char* LeftVolumeValue = "LeftVolume";
// 1 means sound on: stored presets rely on this sense of "Mute".
constexpr const char* MuteValue = "Mute";

registry::TRegistry OpenPresetKey(int preset) {
    return OpenSettingsKey(PresetKey(preset));
}

void WriteStored(registry::TRegistry& key, const char* name,
                 const std::optional<std::int32_t>& value) {
    if (value) key.WriteInteger(name, *value);
}

window::TPresetValues ReadStored(registry::TRegistry& key) {
    window::TPresetValues preset;
    preset.Treble = key.TryReadInteger(TrebleValue);
    preset.Bass = key.TryReadInteger(BassValue);
    preset.RightVolume = key.TryReadInteger(RightVolumeValue);
    preset.LeftVolume = key.TryReadInteger(LeftVolumeValue);
    if (const auto mute = key.TryReadInteger(MuteValue)) preset.SoundOn = *mute != 0;
    return preset;
}

} // namespace

TPresets::TPresets(window::TMixerController& controller, window::TDisplay& display,
                   window::TInteraction& interaction, TSettings& settings, TPresetTrayIcons& icons,
                   const window::TTrayPictures& pictures)
    : FController(controller), FDisplay(display), FInteraction(interaction), FSettings(settings),
      FIcons(icons), FPictures(pictures) {}

void TPresets::StorePreset(int preset) {
    const window::TPresetValues values = FController.PresetValues();
    try {
        registry::TRegistry key = OpenPresetKey(preset);
        key.WriteString(PresetNameValue, FSettings.FPresetNames[preset - 1]);
        WriteStored(key, TrebleValue, values.Treble);
        WriteStored(key, BassValue, values.Bass);
        WriteStored(key, RightVolumeValue, values.RightVolume);
        WriteStored(key, LeftVolumeValue, values.LeftVolume);
        if (values.SoundOn) key.WriteInteger(MuteValue, *values.SoundOn ? 1 : 0);
    } catch (...) {
        // A preset that cannot be written stores what it could, silently.
    }
    FDisplay.DrawStoreButton(false);
    FInteraction.SetStoreMode(false);
    FDisplay.SetIndicatorText(StoredText);
}

void TPresets::RecallPreset(int preset) {
    std::string& name = FSettings.FPresetNames[preset - 1];
    std::optional<window::TPresetValues> values;
    try {
        registry::TRegistry key = OpenPresetKey(preset);
        name = key.TryReadString(PresetNameValue).value_or("");
        if (name.empty()) name = DefaultPresetName(preset);
        FDisplay.SetIndicatorText(name);
        values = ReadStored(key);
    } catch (...) {
        // A key that cannot be opened sets nothing; the window follows the
        // device all the same.
    }
    FController.RecallPreset(values);
    // The name replaces the volume or "Muted" text the redraw set.
    FDisplay.SetIndicatorText(name);
    ShowPlainPresetIcons();
    ShowPresetIcon(preset);
}

void TPresets::ShowPlainPresetIcons() {
    for (int preset = 1; preset <= PresetCount; ++preset)
        FIcons[preset - 1].SetIcon(FPictures.PresetIcon(preset, false));
}

void TPresets::ShowPresetIcon(int preset) {
    FIcons[preset - 1].SetIcon(FPictures.PresetIcon(preset, true));
}

void TPresets::FollowState(const window::TStateChange& change) {
    if (change.SetByWindow) ShowPlainPresetIcons();
}

} // namespace unMain
