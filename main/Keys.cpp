// The six Ctrl+Shift hotkeys and F1: pressed pictures on key-down, actions
// on key-up while both modifiers are still held.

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

} // namespace

void TfmMain::FormKeyDown(int key) {
    if (key == vcl::VK_SHIFT) ShiftDown = true;
    if (key == vcl::VK_CONTROL) CtrlDown = true;
    if (ShiftDown && CtrlDown) {
        if (key == KeyMute) {
            Display.DrawMuteButton(true);
            Form.Repaint();
        } else if (key == KeyNormalize) {
            Display.DrawNormalizeButton(true);
            Form.Repaint();
        } else if (const int preset = PresetOfKey(key)) {
            Display.DrawPresetButton(preset, true);
            Form.Repaint();
        }
        return;
    }
    if (key == vcl::VK_F1 && Application.Active()) Help1Click();
}

void TfmMain::FormKeyUp(int key) {
    if (key == vcl::VK_SHIFT) ShiftDown = false;
    if (key == vcl::VK_CONTROL) CtrlDown = false;
    if (!(ShiftDown && CtrlDown)) return;
    if (key == KeyMute) {
        Display.DrawMuteButton(false);
        Form.Repaint();
        ToggleMute();
    } else if (key == KeyNormalize) {
        Normalize();
        Form.Repaint();
    } else if (const int preset = PresetOfKey(key)) {
        Display.DrawPresetButton(preset, false);
        RecallPreset(preset);
    }
}

} // namespace unMain
