// The six Ctrl+Shift hotkeys and F1: pressed pictures on key-down, actions
// on key-up while both modifiers are still held. And the keyboard's volume
// keys, which act on key-down, each repeat again.

#include "unMain.h"

#include "platform/vcl/VirtualKeys.h"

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

void TfmMain::PauseHook() {
    FHook.Pause(FSettings.FGlobalHotkeys || FSettings.FMediaKeys);
}

void TfmMain::ResumeHook() {
    FPortalHotkeys.Follow(FSettings.FGlobalHotkeys);
    FHook.Resume(FPortalHotkeys.HookWanted(FSettings.FGlobalHotkeys, FSettings.FMediaKeys));
    // After the hook: the box brings the program to the front, which takes
    // the hook out again, as any activation does.
    FPortalHotkeys.TellWhatWorks(FSettings.FGlobalHotkeys);
}

bool TfmMain::HookKeyPasses(int key) const {
    // With only the volume keys on, the hotkeys stay inside the window; the
    // desktop's portal, where it carries them, delivers them itself.
    const bool hotkeys = FSettings.FGlobalHotkeys && !FPortalHotkeys.Carries();
    return hotkeys || (FSettings.FMediaKeys && IsVolumeKey(key));
}

bool TfmMain::VolumeKeyDown(int key) {
    if (!FSettings.FMediaKeys || !IsVolumeKey(key)) return false;
    if (key == vcl::VK_VOLUME_MUTE)
        ToggleMute();
    else
        FController.StepVolume(key == vcl::VK_VOLUME_UP ? 1 : -1);
    FChangeNotice.Changed();
    return true;
}

void TfmMain::FormKeyDown(int key) {
    if (VolumeKeyDown(key)) return;
    if (key == vcl::VK_SHIFT) FShiftDown = true;
    if (key == vcl::VK_CONTROL) FCtrlDown = true;
    if (FShiftDown && FCtrlDown) {
        if (key == KeyMute) {
            FDisplay.DrawMuteButton(true);
            C.Form.Repaint();
        } else if (key == KeyNormalize) {
            FDisplay.DrawNormalizeButton(true);
            C.Form.Repaint();
        } else if (const int preset = PresetOfKey(key)) {
            FDisplay.DrawPresetButton(preset, true);
            C.Form.Repaint();
        }
        return;
    }
    if (key == vcl::VK_F1 && FApplication.Active()) Help1Click();
}

void TfmMain::FormKeyUp(int key) {
    if (key == vcl::VK_SHIFT) FShiftDown = false;
    if (key == vcl::VK_CONTROL) FCtrlDown = false;
    if (!(FShiftDown && FCtrlDown)) return;
    if (key == KeyMute) {
        FDisplay.DrawMuteButton(false);
        C.Form.Repaint();
        ToggleMute();
    } else if (key == KeyNormalize) {
        Normalize();
        C.Form.Repaint();
    } else if (const int preset = PresetOfKey(key)) {
        FDisplay.DrawPresetButton(preset, false);
        RecallPreset(preset);
    } else {
        return;
    }
    FChangeNotice.Changed();
}

} // namespace unMain
