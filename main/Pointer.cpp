// Pointer events on the window: pressed buttons, knob drags, hints.

#include "unMain.h"

#include "platform/vcl/Screen.h"

#include <cstdlib>

namespace unMain {
namespace {

using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;

// Within this many pixels of the dial's centre line the knob snaps onto it.
constexpr int CentreSnapDistance = 5;

// Holds only while the four preset regions keep consecutive values in THitRegion, which PresetOf
// needs as well.
bool IsPreset(THitRegion region) {
    return region >= hrPreset1 && region <= hrPreset4;
}
// Counts from 1: hrPreset1 gives 1 and hrPreset3 gives 3. Code that indexes an array with the
// result takes 1 off again.
int PresetOf(THitRegion region) {
    return region - hrPreset1 + 1;
}

} // namespace

// Moves the knob in Display only; the mixer hears of it when ApplyKnobs turns the position into a
// value.
void TfmMain::SetTrebleKnob(int x) {
    Display.TrebleKnobX = ClampToneKnobX(x);
}

void TfmMain::SetBassKnob(int x) {
    Display.BassKnobX = ClampToneKnobX(x);
}

// The point is clamped as a whole, so both coordinates have to be taken from the same result.
void TfmMain::SetVolumeKnob(int x, int y) {
    const TKnobPoint knob = ClampVolumeKnob(x, y);
    Display.VolumeKnobX = knob.X;
    Display.VolumeKnobY = knob.Y;
}

// Writes every control the mixer has from the knob positions in Display, not just the one being
// dragged, so the positions must be set before the call. A control the device lacks is skipped.
void TfmMain::ApplyKnobs() {
    if (Mixer.HasControl(mcTreble)) {
        const auto v = ToneValueAt(Display.TrebleKnobX, Ranges.TrebleMin, Ranges.TrebleStep);
        // Tone has no balance, so both channels get the same value.
        Mixer.SetValues(mcTreble, {v, v});
    }
    if (Mixer.HasControl(mcBass)) {
        const auto v = ToneValueAt(Display.BassKnobX, Ranges.BassMin, Ranges.BassStep);
        Mixer.SetValues(mcBass, {v, v});
    }
    if (Mixer.HasControl(mcMasterVolume)) {
        // One knob position carries both volume and balance, hence two separate channel values.
        // FReverse goes into the conversion here, not into the knob's position.
        const TChannelPair pair =
            VolumeValuesAt({Display.VolumeKnobX, Display.VolumeKnobY}, Ranges.VolumeMin,
                           Ranges.VolumeMax, Ranges.VolumeStep, Settings.FReverse);
        Mixer.SetValues(mcMasterVolume, {pair.Left, pair.Right});
    }
    // Muted is the control's maximum and sounding its minimum, taken from the mixer instead of
    // assuming 1 and 0.
    if (Mixer.HasControl(mcMasterMute))
        Mixer.SetValue(mcMasterMute, 0,
                       Display.FMuted ? Mixer.GetMaximum(mcMasterMute)
                                      : Mixer.GetMinimum(mcMasterMute));
    // Values set by hand no longer match a recalled preset, so no preset icon stays marked.
    ShowPlainPresetIcons();
}

// Regions without a pressed look match none of the tests and draw nothing, so callers may pass any
// region.
void TfmMain::DrawPressedState(THitRegion region, bool pressed) {
    if (region == hrMinimize) Display.DrawMinimizeButton(pressed);
    if (IsPreset(region)) Display.DrawPresetButton(PresetOf(region), pressed);
    if (region == hrNormalize) Display.DrawNormalizeButton(pressed);
    if (region == hrMute) Display.DrawMuteButton(pressed);
}

// The order matters: the knob is placed, then drawn, then ApplyKnobs reads the new place. A
// missing control returns early, so neither the picture nor the mixer changes.
void TfmMain::DragKnobTo(THitRegion region, int x, int y) {
    switch (region) {
    case hrTreble:
        if (!Mixer.HasControl(mcTreble)) return;
        SetTrebleKnob(x);
        Display.DrawTrebleKnob(true, true, true, true);
        break;
    case hrBass:
        if (!Mixer.HasControl(mcBass)) return;
        SetBassKnob(x);
        Display.DrawBassKnob(true, true, true, true);
        break;
    case hrDial:
        if (!Mixer.HasControl(mcMasterVolume)) return;
        SetVolumeKnob(x, y);
        Display.DrawVolumeKnob(true, true, true, true);
        break;
    default:
        return;
    }
    ApplyKnobs();
}

void TfmMain::FormMouseDown(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::TMouseButton::mbLeft) {
        LeftButtonDown = true;
        // The region under the press is kept until the release. The move and release handlers act
        // on it, wherever the pointer has gone since.
        PressedRegion = HitTest(x, y);
        switch (PressedRegion) {
        case hrDrag:
            Form.StartSystemMove();
            break;
        // Store mode flips on the press itself, which is why the move and release handlers do
        // nothing for this region.
        case hrStore:
            StoreMode = !StoreMode;
            Display.DrawStoreButton(StoreMode);
            break;
        case hrTreble:
        case hrBass:
        case hrDial:
            DragKnobTo(PressedRegion, x, y);
            break;
        default:
            DrawPressedState(PressedRegion, true);
            break;
        }
        Form.Repaint();
    }
    // Any button stops the idle timer, so the window does not minimize itself during a press;
    // FormMouseUp sets it going again.
    tmIdleMin.SetEnabled(false);
}

void TfmMain::FormMouseMove(vcl::TShiftState shift, int x, int y) {
    // Asked afresh on every move, so a release that never reached the window does not leave a drag
    // running.
    LeftButtonDown = vcl::LeftButtonIsDown();
    if (LeftButtonDown) {
        DragRegion = HitTest(x, y);
        const bool over = DragRegion == PressedRegion;
        // A knob follows the pointer even when it strays outside the knob's own region, because
        // the pressed region decides and not the one under the pointer.
        switch (PressedRegion) {
        case hrTreble:
        case hrBass:
            DragKnobTo(PressedRegion, x, y);
            break;
        case hrDial: {
            // Shift holds the balance; near the centre line it snaps to centre.
            int knobX = x;
            // Shift is tested first and so wins over the snap. Without it, a pointer 4 pixels from
            // DialCentreX is moved onto the line, while one 5 pixels away stays where it is.
            if (shift.Shift)
                knobX = Display.VolumeKnobX;
            else if (std::abs(x - DialCentreX) < CentreSnapDistance)
                knobX = DialCentreX;
            DragKnobTo(hrDial, knobX, y);
            break;
        }
        case hrIndicator:
        case hrDrag:
        case hrStore:
            break;
        default:
            // A held button looks pressed only while the pointer is over it, and pops up when the
            // pointer slides off.
            DrawPressedState(PressedRegion, over);
            break;
        }
        Form.Repaint();
        return;
    }
    HoverRegion = HitTest(x, y);
    Form.SetHint(HintOf(HoverRegion));
    // The hint text is set on every move, but the hint message goes out only when the pointer
    // enters another region.
    if (HoverRegion != HintRegion) {
        Form.HintMouseMessage();
        HintRegion = HoverRegion;
    }
}

void TfmMain::FormMouseUp(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    LeftButtonDown = false;
    if (button == vcl::TMouseButton::mbLeft) {
        ReleaseRegion = HitTest(x, y);
        // For the minimize and mute buttons, sliding off before letting go cancels the click.
        const bool over = ReleaseRegion == PressedRegion;
        switch (PressedRegion) {
        case hrMinimize:
            // Drawn released before the window goes to the tray, so it is not still pressed when
            // the window returns.
            Display.DrawMinimizeButton(false);
            if (over) MinimizeToTray();
            break;
        case hrPreset1:
        case hrPreset2:
        case hrPreset3:
        case hrPreset4:
            Display.DrawPresetButton(PresetOf(PressedRegion), false);
            if (StoreMode)
                StorePreset(PresetOf(PressedRegion));
            else
                RecallPreset(PresetOf(PressedRegion));
            break;
        case hrTreble:
            if (Mixer.HasControl(mcTreble)) SetTrebleKnob(x);
            break;
        case hrBass:
            if (Mixer.HasControl(mcBass)) SetBassKnob(x);
            break;
        case hrNormalize:
            Normalize();
            break;
        case hrMute:
            // No drawing is needed when the pointer has left: FormMouseMove has already shown the
            // button released.
            if (over) {
                Display.DrawMuteButton(false);
                ToggleMute();
            }
            break;
        case hrDial:
            if (Mixer.HasControl(mcMasterVolume)) SetVolumeKnob(x, y);
            break;
        case hrIndicator:
        case hrDrag:
        case hrStore:
            break;
        }
        Form.Repaint();
    }
    // Outside the test for the left button, since the press of any button stopped the timer. It
    // restarts only if the idle option is on.
    tmIdleMin.SetEnabled(Settings.FIdleMinimize);
}

// During a drag the indicator keeps its text even if the pointer leaves the window.
void TfmMain::FormMouseLeave() {
    if (!LeftButtonDown) Display.SetIndicatorText(Display.IdleText);
}

// A preset's hint is its own name, so hrPreset2 reads FPresetNames[1]. The indicator, and any
// region not listed, gets the idle text.
std::string TfmMain::HintOf(THitRegion region) const {
    switch (region) {
    case hrDrag:
        return "Drag";
    case hrMinimize:
        return "Minimize";
    case hrStore:
        return "Store...";
    case hrPreset1:
    case hrPreset2:
    case hrPreset3:
    case hrPreset4:
        return Settings.FPresetNames[PresetOf(region) - 1];
    case hrTreble:
        return Mixer.HasControl(mcTreble) ? "Treble" : "Treble - n/a";
    case hrBass:
        return Mixer.HasControl(mcBass) ? "Bass" : "Bass - n/a";
    case hrNormalize:
        return "Normalize";
    case hrMute:
        return "Mute";
    case hrDial:
        return "Volume/Balance";
    case hrIndicator:
        break;
    }
    return Display.IdleText;
}

// An empty hint leaves the indicator as it is, and a held button keeps hints from replacing the
// text of a drag.
void TfmMain::ApplicationHint() {
    if (!Application.Hint().empty() && !LeftButtonDown)
        Display.SetIndicatorText(Application.Hint());
}

} // namespace unMain
