// The six Ctrl+Shift hotkeys and F1: pressed pictures on key-down, actions
// on key-up while both modifiers are still held. And the keyboard's volume
// keys, which act on key-down, each repeat again.

#include "Hotkeys.h"

#include "platform/vcl/VirtualKeys.h"

#include <utility>

namespace unMain {
namespace {

constexpr int KeyMute = vcl::VK_A + ('M' - 'A');
constexpr int KeyNormalize = vcl::VK_A + ('N' - 'A');
constexpr int KeyPreset1 = vcl::VK_F1;

// Preset 1..4 for F1..F4, else 0.
int PresetOfKey(int key) {
    return key >= KeyPreset1 && key < KeyPreset1 + PresetCount ? key - KeyPreset1 + 1 : 0;
}

bool IsVolumeKey(int key) {
    return key == vcl::VK_VOLUME_UP || key == vcl::VK_VOLUME_DOWN || key == vcl::VK_VOLUME_MUTE;
}

} // namespace

THotkeys::THotkeys(vcl::TForm& form, window::TDisplay& display,
                   window::TMixerController& controller, const TSettings& settings,
                   THotkeyActions actions)
    : FForm(form), FDisplay(display), FController(controller), FSettings(settings),
      FActions(std::move(actions)), FHook(form),
      FPortal(form, FHook, FActions.ApplicationActive, [this] { ResumeHook(); }) {
    FHook.SetKeyFilter([this](int key) { return HookKeyPasses(key); });
}

void THotkeys::PauseHook() {
    FHook.Pause(FSettings.FGlobalHotkeys || FSettings.FMediaKeys);
}

void THotkeys::ResumeHook() {
    FPortal.Follow(FSettings.FGlobalHotkeys);
    FHook.Resume(FPortal.HookWanted(FSettings.FGlobalHotkeys, FSettings.FMediaKeys));
    // After the hook: the box brings the program to the front, which takes
    // the hook out again, as any activation does.
    FPortal.TellWhatWorks(FSettings.FGlobalHotkeys);
}

bool THotkeys::HookKeyPasses(int key) const {
    // With only the volume keys on, the hotkeys stay inside the window; the
    // desktop's portal, where it carries them, delivers them itself.
    const bool hotkeys = FSettings.FGlobalHotkeys && !FPortal.Carries();
    return hotkeys || (FSettings.FMediaKeys && IsVolumeKey(key));
}

bool THotkeys::VolumeKeyDown(int key) {
    if (!FSettings.FMediaKeys || !IsVolumeKey(key)) return false;
    if (key == vcl::VK_VOLUME_MUTE)
        FActions.ToggleMute();
    else
        FController.StepVolume(key == vcl::VK_VOLUME_UP ? 1 : -1);
    FActions.Changed();
    return true;
}

void THotkeys::FormKeyDown(int key) {
    if (VolumeKeyDown(key)) return;
    if (key == vcl::VK_SHIFT) FShiftDown = true;
    if (key == vcl::VK_CONTROL) FCtrlDown = true;
    if (FShiftDown && FCtrlDown) {
        if (key == KeyMute) {
            FDisplay.DrawMuteButton(true);
            FForm.Repaint();
        } else if (key == KeyNormalize) {
            FDisplay.DrawNormalizeButton(true);
            FForm.Repaint();
        } else if (const int preset = PresetOfKey(key)) {
            FDisplay.DrawPresetButton(preset, true);
            FForm.Repaint();
        }
        return;
    }
    if (key == vcl::VK_F1 && FActions.ApplicationActive()) FActions.Help();
}

void THotkeys::FormKeyUp(int key) {
    // While the portal carries the hotkeys their releases are its to report.
    if (FPortal.TakesKeyUp(key)) return;
    if (key == vcl::VK_SHIFT) FShiftDown = false;
    if (key == vcl::VK_CONTROL) FCtrlDown = false;
    if (!(FShiftDown && FCtrlDown)) return;
    if (key == KeyMute) {
        FDisplay.DrawMuteButton(false);
        FForm.Repaint();
        FActions.ToggleMute();
    } else if (key == KeyNormalize) {
        FActions.Normalize();
        FForm.Repaint();
    } else if (const int preset = PresetOfKey(key)) {
        FDisplay.DrawPresetButton(preset, false);
        FActions.RecallPreset(preset);
    } else {
        return;
    }
    FActions.Changed();
}

} // namespace unMain
