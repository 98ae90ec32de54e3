#pragma once
// The pointer on the window, as both editions handle it: pressed buttons,
// knob drags written to the mixer, the window's move and the hints; mute;
// and the redraw that follows the mixer's changes. What only one edition
// does (presets, Normalize, the idle timer) it is asked for through its
// actions; which elements exist follows its options.

#include "ControlRanges.h"
#include "Display.h"
#include "HintTexts.h"
#include "HitTest.h"
#include "KnobMapping.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/eventloop/PostedCall.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <string>

namespace window {

struct TInteractionOptions {
    THitRegions Regions;
    THintTable Hints = FullHintTexts;
    // Whether the left button is held now; the desktop's by default.
    std::function<bool()> LeftButtonHeld = {};
};

// What an edition does beyond the shared handling; an empty one does nothing.
struct TInteractionActions {
    std::function<void()> Minimize = {};               // Minimize released over its button
    std::function<void(int preset)> PresetButton = {}; // preset 1..4 released
    std::function<void()> Normalize = {};              // Normalize released, anywhere
    std::function<void()> KnobsApplied = {};           // after the knobs were written
    std::function<void()> AnyButtonPressed = {};       // any button, after its handling
    std::function<void()> AnyButtonReleased = {};      // any button, after its handling
    std::function<std::string(int preset)> PresetHint = {};
};

class TInteraction {
public:
    TInteraction(vcl::TApplication& application, vcl::TForm& form, cmpMidiMixer::TMidiMixer& mixer,
                 const TControlRanges& ranges, TDisplay& display, TInteractionOptions options,
                 TInteractionActions actions);

    void FormMouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseMove(vcl::TShiftState shift, int x, int y);
    void FormMouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y);
    void FormMouseLeave();
    // The wheel over the window: the dial and the sliders move by their
    // step a notch; elsewhere it does nothing.
    void FormMouseWheel(int delta, int x, int y);
    // The wheel over the main tray icon: the volume as on the dial.
    void TrayIconWheel(int delta);
    // Whole notches on the volume (a volume key is one), keeping the
    // balance; drawn and shown like a dial move.
    void StepVolume(int notches);
    // The application's hint changed: the indicator names it, not during a drag.
    void ApplicationHint();

    // Knob positions from the pointer, clamped to the track or the dial.
    void SetTrebleKnob(int x);
    void SetBassKnob(int x);
    void SetVolumeKnob(int x, int y);
    // Writes every knob's value and the mute state to the mixer.
    void ApplyKnobs();

    void ToggleMute();
    // The mixer reports a change: redraw from the device, except during a
    // drag, where the knobs follow the pointer.
    void MixerControlChange();
    // The mixer's device went or came back.
    void MixerDeviceChange();
    // The mixer follows the desktop to another output: the indicator names it.
    void MixerOutputChange();

    bool LeftButtonDown() const { return FLeftButtonDown; }
    // Store pressed once arms it: the next preset button stores.
    bool StoreMode() const { return FStoreMode; }
    void SetStoreMode(bool armed) { FStoreMode = armed; }
    THitRegion HitTest(int x, int y) const { return window::HitTest(x, y, FOptions.Regions); }
    std::string HintOf(THitRegion region) const;

private:
    void DrawPressedState(THitRegion region, bool pressed);
    // Moves the knob of a slider or the dial to the pointer, draws it,
    // writes every knob to the mixer and shows the value written. The first
    // move of an event-loop pass writes at once; later ones in the same pass
    // are written together when the pass ends, or at the release.
    void DragKnobTo(THitRegion region, int x, int y);
    void StepTone(THitRegion region, int notches);
    void WriteKnobs(THitRegion region);
    void WriteIfChanged(cmpMidiMixer::TMixerControlType control, std::uint32_t left,
                        std::uint32_t right);
    void EndOfPass();
    void FlushPendingWrite();

    vcl::TApplication& FApplication;
    vcl::TForm& FForm;
    cmpMidiMixer::TMidiMixer& FMixer;
    const TControlRanges& FRanges;
    TDisplay& FDisplay;
    const TInteractionOptions FOptions;
    const TInteractionActions FActions;

    bool FLeftButtonDown = false;
    bool FStoreMode = false;
    THitRegion FPressedRegion = hrIndicator;
    THitRegion FHintRegion = hrIndicator;
    TWheelNotches FWindowWheel;
    TWheelNotches FTrayWheel;
    bool FWrittenThisPass = false;
    bool FWritePending = false;
    THitRegion FPendingRegion = hrIndicator;
    eventloop::TPostedCall FEndOfPass{[this] { EndOfPass(); }};
};

} // namespace window
