#pragma once
// The six Ctrl+Shift hotkeys and F1, typed into the window or forwarded
// by the keyboard hook, and the keyboard's volume keys; the hook library's
// binding, installed while another program is in front.

#include "HookBinding.h"
#include "PortalHotkeys.h"
#include "Settings.h"
#include "window/Display.h"
#include "window/MixerController.h"

#include <functional>

namespace unMain {

// What the keys ask of the window.
struct THotkeyActions {
    std::function<void()> ToggleMute;
    std::function<void()> Normalize;
    std::function<void(int preset)> RecallPreset;
    std::function<void()> Help;
    std::function<bool()> ApplicationActive;
    // A hotkey or a volume key changed the mixer.
    std::function<void()> Changed;
};

class THotkeys {
public:
    THotkeys(vcl::TForm& form, window::TDisplay& display, window::TMixerController& controller,
             const TSettings& settings, THotkeyActions actions);

    void FormKeyDown(int key);
    void FormKeyUp(int key);
    // A volume key acts when they are on; false for every other key.
    bool VolumeKeyDown(int key);
    // Which keys the keyboard hook hands to the window.
    bool HookKeyPasses(int key) const;
    void PauseHook();  // the application was activated
    void ResumeHook(); // the application was deactivated
    // At start-up: the desktop's shortcuts portal where X11 cannot see the keys.
    void StartPortal() { FPortal.Start(FSettings.FGlobalHotkeys); }
    THookBinding& Hook() { return FHook; }

private:
    vcl::TForm& FForm;
    window::TDisplay& FDisplay;
    window::TMixerController& FController;
    const TSettings& FSettings;
    const THotkeyActions FActions;
    THookBinding FHook;
    TPortalHotkeys FPortal;
    bool FShiftDown = false;
    bool FCtrlDown = false;
};

} // namespace unMain
