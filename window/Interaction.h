#pragma once
// The pointer on the window, as both editions handle it: each press,
// move, release and wheel notch becomes a call on the mixer controller, or
// a pressed button's picture, the window's move or a hint. What only one
// edition does (presets, Normalize, the idle timer) it is asked for through
// its actions; which elements exist follows its options.

#include "Display.h"
#include "HintTexts.h"
#include "HitTest.h"
#include "MixerArithmetic.h"
#include "MixerController.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <string>

namespace window {

struct TInteractionOptions {
    THitRegions Regions = {};
    THintTable Hints = FullHintTexts;
    // Whether the left button is held now; the desktop's by default.
    std::function<bool()> LeftButtonHeld = {};
};

// What an edition does beyond the shared handling; an empty one does nothing.
struct TInteractionActions {
    std::function<void()> Minimize = {};               // Minimize released over its button
    std::function<void(int preset)> PresetButton = {}; // preset 1..4 released
    std::function<void()> Normalize = {};              // Normalize released, anywhere
    std::function<void()> AnyButtonPressed = {};       // any button, after its handling
    std::function<void()> AnyButtonReleased = {};      // any button, after its handling
    std::function<std::string(int preset)> PresetHint = {};
};

class TInteraction {
public:
    TInteraction(vcl::TApplication& application, vcl::TForm& form, TMixerController& controller,
                 TDisplay& display, TInteractionOptions options, TInteractionActions actions);

    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    // The wheel over the window: the dial and the sliders move by their
    // step a notch; elsewhere it does nothing.
    void FormMouseWheel(int delta, int x, int y);
    // The wheel over the main tray icon: the volume as on the dial.
    void TrayIconWheel(int delta);
    // The application's hint changed: the indicator names it, not during a drag.
    void ApplicationHint();

    bool LeftButtonDown() const { return FLeftButtonDown; }
    // Store pressed once arms it: the next preset button stores.
    bool StoreMode() const { return FStoreMode; }
    void SetStoreMode(bool armed) { FStoreMode = armed; }
    THitRegion HitTest(int x, int y) const { return window::HitTest(x, y, FOptions.Regions); }
    std::string HintOf(THitRegion region) const;

private:
    void DrawPressedState(THitRegion region, bool pressed);
    void SetLeftButtonDown(bool down);

    vcl::TApplication& FApplication;
    vcl::TForm& FForm;
    TMixerController& FController;
    TDisplay& FDisplay;
    const TInteractionOptions FOptions;
    const TInteractionActions FActions;

    bool FLeftButtonDown = false;
    bool FStoreMode = false;
    THitRegion FPressedRegion = hrIndicator;
    THitRegion FHintRegion = hrIndicator;
    TWheelNotches FWindowWheel;
    TWheelNotches FTrayWheel;
};

} // namespace window
