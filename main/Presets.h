#pragma once
// The four presets: storing the device's values under a preset's key,
// recalling them through the mixer controller, and the preset tray icons,
// which mark the preset recalled last until the window itself changes the
// controls.

#include "MainComponents.h"
#include "Settings.h"
#include "window/Display.h"
#include "window/Interaction.h"
#include "window/MixerController.h"
#include "window/TrayPictures.h"

namespace unMain {

class TPresets {
public:
    TPresets(window::TMixerController& controller, window::TDisplay& display,
             window::TInteraction& interaction, TSettings& settings, TPresetTrayIcons& icons,
             const window::TTrayPictures& pictures);

    // Preset 1..4.
    void StorePreset(int preset);
    void RecallPreset(int preset);
    void ShowPlainPresetIcons();
    void ShowPresetIcon(int preset);
    // The state changed: a change from this window ends the highlight.
    void FollowState(const window::TStateChange& change);

private:
    window::TMixerController& FController;
    window::TDisplay& FDisplay;
    window::TInteraction& FInteraction;
    TSettings& FSettings;
    TPresetTrayIcons& FIcons;
    const window::TTrayPictures& FPictures;
};

} // namespace unMain
