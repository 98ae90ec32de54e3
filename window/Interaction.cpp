// Pointer events on the window: pressed buttons, knob drags, the wheel and
// hints, each handed to the mixer controller or drawn as a button.

#include "Interaction.h"

#include "Layout.h"
#include "platform/vcl/Screen.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace window {
namespace {

// Within this many pixels of the dial's centre line the knob snaps onto it.
constexpr int CentreSnapDistance = 5;

// Relies on the four preset regions having consecutive values, as PresetOf does when it turns
// hrPreset3, which is 6, into 3.
bool IsPreset(THitRegion region) {
    return region >= hrPreset1 && region <= hrPreset4;
}
int PresetOf(THitRegion region) {
    return region - hrPreset1 + 1;
}

// The knob a region drags, if any.
std::optional<TKnob> KnobOf(THitRegion region) {
    switch (region) {
    case hrTreble:
        return TKnob::Treble;
    case hrBass:
        return TKnob::Bass;
    case hrDial:
        return TKnob::Volume;
    default:
        return std::nullopt;
    }
}

// Calling an empty std::function throws, so an action the edition left out is skipped here.
void Run(const std::function<void()>& action) {
    if (action) action();
}

} // namespace

// The application, form, controller and display are kept by reference, so they must outlive this
// object.
TInteraction::TInteraction(vcl::TApplication& application, vcl::TForm& form,
                           TMixerController& controller, TDisplay& display,
                           TInteractionOptions options, TInteractionActions actions)
    : FApplication(application), FForm(form), FController(controller), FDisplay(display),
      FOptions(std::move(options)), FActions(std::move(actions)) {}

void TInteraction::SetLeftButtonDown(bool down) {
    FLeftButtonDown = down;
    FController.SetButtonHeld(down);
}

void TInteraction::DrawPressedState(THitRegion region, bool pressed) {
    if (region == hrMinimize) FDisplay.DrawMinimizeButton(pressed);
    if (IsPreset(region)) FDisplay.DrawPresetButton(PresetOf(region), pressed);
    if (region == hrNormalize) FDisplay.DrawNormalizeButton(pressed);
    if (region == hrMute) FDisplay.DrawMuteButton(pressed);
}

// The region under the press is kept in FPressedRegion, and later moves and the release act on it
// rather than on whatever the pointer has reached since. Only the left button presses anything,
// while AnyButtonPressed runs for every button.
void TInteraction::FormMouseDown(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::TMouseButton::mbLeft) {
        SetLeftButtonDown(true);
        FPressedRegion = HitTest(x, y);
        if (const std::optional<TKnob> knob = KnobOf(FPressedRegion)) {
            // A press never applies the Shift lock or the centre snap.
            FController.DragKnob(*knob, x, y);
        } else if (FPressedRegion == hrDrag) {
            FForm.StartSystemMove();
        } else if (FPressedRegion == hrStore) {
            FStoreMode = !FStoreMode;
            FDisplay.DrawStoreButton(FStoreMode);
        } else {
            DrawPressedState(FPressedRegion, true);
        }
        FForm.Repaint();
    }
    Run(FActions.AnyButtonPressed);
}

void TInteraction::FormMouseMove(vcl::TShiftState shift, int x, int y) {
    // The button's state is asked for on each move and not taken from the last press, so a release
    // that raised no event here still stops the knob from following the pointer.
    SetLeftButtonDown(FOptions.LeftButtonHeld ? FOptions.LeftButtonHeld()
                                              : vcl::LeftButtonIsDown());
    if (FLeftButtonDown) {
        if (const std::optional<TKnob> knob = KnobOf(FPressedRegion)) {
            // On the dial Shift holds the balance, and near the centre line
            // the knob snaps to it.
            int knobX = x;
            // Shift is tested first and so wins over the snap. With the centre at 39, pointers
            // from x 35 to 43 give 39; y follows the pointer in both cases.
            if (*knob == TKnob::Volume && shift.Shift)
                knobX = FController.State().Knobs.Volume.X;
            else if (*knob == TKnob::Volume && std::abs(x - DialCentreX) < CentreSnapDistance)
                knobX = DialCentreX;
            FController.DragKnob(*knob, knobX, y);
        } else if (FPressedRegion != hrIndicator && FPressedRegion != hrDrag &&
                   FPressedRegion != hrStore) {
            // A button shows pressed only while the pointer is over it, so sliding off lifts it
            // and sliding back presses it again.
            DrawPressedState(FPressedRegion, HitTest(x, y) == FPressedRegion);
            FForm.Repaint();
        }
        return;
    }
    const THitRegion hover = HitTest(x, y);
    // The hint is set on each move, as its text can change within one region, for example when a
    // control goes missing; the message is sent only on entering another region.
    FForm.SetHint(HintOf(hover));
    if (hover != FHintRegion) {
        FForm.HintMouseMessage();
        FHintRegion = hover;
    }
}

void TInteraction::FormMouseUp(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    // The last position of a drag is always written.
    FController.FinishDrag();
    SetLeftButtonDown(false);
    if (button == vcl::TMouseButton::mbLeft) {
        // Minimize and Mute act only when released over the button they were pressed on; the
        // presets and Normalize act wherever the release happens.
        const bool over = HitTest(x, y) == FPressedRegion;
        const TControlSet& controls = FController.State().Controls;
        switch (FPressedRegion) {
        case hrMinimize:
            FDisplay.DrawMinimizeButton(false);
            if (over) Run(FActions.Minimize);
            break;
        case hrPreset1:
        case hrPreset2:
        case hrPreset3:
        case hrPreset4:
            FDisplay.DrawPresetButton(PresetOf(FPressedRegion), false);
            if (FActions.PresetButton) FActions.PresetButton(PresetOf(FPressedRegion));
            break;
        // The release places the knob without drawing or writing it.
        case hrTreble:
            if (controls.Treble) FController.SetTrebleKnob(x);
            break;
        case hrBass:
            if (controls.Bass) FController.SetBassKnob(x);
            break;
        case hrNormalize:
            Run(FActions.Normalize);
            break;
        case hrMute:
            // Released elsewhere, the button is not redrawn here, as the move off it has already
            // drawn it up.
            if (over) {
                FDisplay.DrawMuteButton(false);
                FController.ToggleMute();
            }
            break;
        case hrDial:
            if (controls.Volume) FController.SetVolumeKnob(x, y);
            break;
        case hrIndicator:
        case hrDrag:
        case hrStore:
            break;
        }
        FForm.Repaint();
    }
    Run(FActions.AnyButtonReleased);
}

void TInteraction::FormMouseLeave() {
    // A drag may carry the pointer out of the window, and the indicator then keeps its text.
    if (!FLeftButtonDown) FDisplay.SetIndicatorText(FDisplay.RestingText());
}

void TInteraction::FormMouseWheel(int delta, int x, int y) {
    const THitRegion region = HitTest(x, y);
    // Add runs before the checks, so wheel movement during a drag or over other regions is fed in
    // too, and the notches it yields are dropped.
    const int notches = FWindowWheel.Add(delta);
    // A drag owns the knobs until the button is let go.
    if (notches == 0 || FLeftButtonDown) return;
    if (region == hrDial) FController.StepVolume(notches);
    if (region == hrTreble) FController.StepTone(TKnob::Treble, notches);
    if (region == hrBass) FController.StepTone(TKnob::Bass, notches);
}

void TInteraction::TrayIconWheel(int delta) {
    // A counter separate from the window's keeps the two wheel movements from being added
    // together.
    if (const int notches = FTrayWheel.Add(delta)) FController.StepVolume(notches);
}

std::string TInteraction::HintOf(THitRegion region) const {
    // The region's value is the index into the hint table, so a table must keep the order of
    // THitRegion. A preset asks its action first; without that action, a text of nullptr gives it
    // the idle text, as for the indicator.
    const THint& hint = FOptions.Hints[region];
    if (IsPreset(region) && FActions.PresetHint) return FActions.PresetHint(PresetOf(region));
    if (!hint.Text) return FDisplay.IdleText();
    const TControlSet& controls = FController.State().Controls;
    const bool lacksControl =
        (region == hrTreble && !controls.Treble) || (region == hrBass && !controls.Bass);
    // An entry that has no text for a missing control falls back to its plain one.
    return lacksControl && hint.TextWithoutControl ? hint.TextWithoutControl : hint.Text;
}

void TInteraction::ApplicationHint() {
    // An empty hint leaves the indicator's text alone.
    if (!FApplication.Hint().empty() && !FLeftButtonDown)
        FDisplay.SetIndicatorText(FApplication.Hint());
}

} // namespace window
