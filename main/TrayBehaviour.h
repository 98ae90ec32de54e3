#pragma once
// What the full edition adds to the tray: where the window comes back
// (above the last click on the icon, or where it was), the idle hide and
// its hold while a dialog is open, the double click's choice between mute
// and the mixer program, and the volume tray icon.

#include "MainComponents.h"
#include "Settings.h"
#include "window/MixerArithmetic.h"
#include "window/WindowCore.h"

#include <optional>

namespace unMain {

class TTrayBehaviour {
public:
    TTrayBehaviour(window::TWindowCore& window, TMainComponents& components,
                   window::TMixerController& controller, TSettings& settings);

    void NoteTrayClick(int x, int y);
    std::optional<window::TWindowPlace> RestorePlace() const;
    void TrayDoubleClick();
    void WindowHidden();
    void WindowShown();
    void tmIdleMinTimer();
    // Set while a dialog of the window is open: the idle hide waits.
    bool ModalDialogActive() const { return FModalDialogActive; }
    void SetModalDialogActive(bool active) { FModalDialogActive = active; }

    void rxtiAdjustClick(vcl::TMouseButton button);
    // A notch up is a left click on the icon, a notch down a right one.
    void rxtiAdjustWheel(int delta);

private:
    window::TWindowCore& FWindow;
    TMainComponents& C;
    window::TMixerController& FController;
    TSettings& FSettings;
    int FTrayClickX = 0;
    int FTrayClickY = 0;
    bool FModalDialogActive = false;
    window::TWheelNotches FAdjustWheel;
};

} // namespace unMain
