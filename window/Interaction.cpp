// Pointer events on the window: pressed buttons, knob drags, hints; mute
// and the mixer's changes.

#include "Interaction.h"

#include "KnobMapping.h"
#include "Layout.h"
#include "platform/vcl/Screen.h"

#include <cstdlib>
#include <utility>

namespace window {
namespace {

using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;

// Within this many pixels of the dial's centre line the knob snaps onto it.
constexpr int CentreSnapDistance = 5;

bool IsPreset(THitRegion region) {
    return region >= hrPreset1 && region <= hrPreset4;
}
int PresetOf(THitRegion region) {
    return region - hrPreset1 + 1;
}

void Run(const std::function<void()>& action) {
    if (action) action();
}

} // namespace

TInteraction::TInteraction(vcl::TApplication& application, vcl::TForm& form,
                           cmpMidiMixer::TMidiMixer& mixer, const TControlRanges& ranges,
                           TDisplay& display, TInteractionOptions options,
                           TInteractionActions actions)
    : FApplication(application), FForm(form), FMixer(mixer), FRanges(ranges), FDisplay(display),
      FOptions(options), FActions(std::move(actions)) {}

void TInteraction::SetTrebleKnob(int x) {
    FDisplay.TrebleKnobX = ClampToneKnobX(x);
}

void TInteraction::SetBassKnob(int x) {
    FDisplay.BassKnobX = ClampToneKnobX(x);
}

void TInteraction::SetVolumeKnob(int x, int y) {
    const TKnobPoint knob = ClampVolumeKnob(x, y);
    FDisplay.VolumeKnobX = knob.X;
    FDisplay.VolumeKnobY = knob.Y;
}

void TInteraction::WriteIfChanged(cmpMidiMixer::TMixerControlType control, std::uint32_t left,
                                  std::uint32_t right) {
    // A value the device already holds costs the server a round trip for nothing.
    if (FMixer.GetValue(control, 0) == left && FMixer.GetValue(control, 1) == right) return;
    FMixer.SetValues(control, {left, right});
}

void TInteraction::ApplyKnobs() {
    if (FMixer.HasControl(mcTreble)) {
        const auto v = ToneValueAt(FDisplay.TrebleKnobX, FRanges.TrebleMin, FRanges.TrebleStep);
        WriteIfChanged(mcTreble, v, v);
    }
    if (FMixer.HasControl(mcBass)) {
        const auto v = ToneValueAt(FDisplay.BassKnobX, FRanges.BassMin, FRanges.BassStep);
        WriteIfChanged(mcBass, v, v);
    }
    if (FMixer.HasControl(mcMasterVolume)) {
        const TChannelPair pair =
            VolumeValuesAt({FDisplay.VolumeKnobX, FDisplay.VolumeKnobY}, FRanges.VolumeMin,
                           FRanges.VolumeMax, FRanges.VolumeStep, FDisplay.FReverse);
        WriteIfChanged(mcMasterVolume, pair.Left, pair.Right);
    }
    if (FMixer.HasControl(mcMasterMute))
        FMixer.SetValue(mcMasterMute, 0,
                        FDisplay.FMuted ? FMixer.GetMaximum(mcMasterMute)
                                        : FMixer.GetMinimum(mcMasterMute));
    Run(FActions.KnobsApplied);
}

void TInteraction::DrawPressedState(THitRegion region, bool pressed) {
    if (region == hrMinimize) FDisplay.DrawMinimizeButton(pressed);
    if (IsPreset(region)) FDisplay.DrawPresetButton(PresetOf(region), pressed);
    if (region == hrNormalize) FDisplay.DrawNormalizeButton(pressed);
    if (region == hrMute) FDisplay.DrawMuteButton(pressed);
}

void TInteraction::DragKnobTo(THitRegion region, int x, int y) {
    // Without a device there is nothing to move, and nothing to complain of.
    if (FDisplay.DeviceGone()) return;
    switch (region) {
    case hrTreble:
        if (!FMixer.HasControl(mcTreble)) return;
        SetTrebleKnob(x);
        FDisplay.DrawTrebleKnob(true, true, true, false);
        break;
    case hrBass:
        if (!FMixer.HasControl(mcBass)) return;
        SetBassKnob(x);
        FDisplay.DrawBassKnob(true, true, true, false);
        break;
    case hrDial:
        if (!FMixer.HasControl(mcMasterVolume)) return;
        SetVolumeKnob(x, y);
        FDisplay.DrawVolumeKnob(true, true, true, false);
        break;
    default:
        return;
    }
    if (FWrittenThisPass) {
        FWritePending = true;
        FPendingRegion = region;
        return;
    }
    WriteKnobs(region);
    FWrittenThisPass = true;
    FEndOfPass.Request();
}

void TInteraction::WriteKnobs(THitRegion region) {
    ApplyKnobs();
    // The text shows the value just written, not the one before it.
    if (region == hrTreble) FDisplay.ShowTrebleLevel();
    if (region == hrBass) FDisplay.ShowBassLevel();
    if (region == hrDial) FDisplay.ShowVolumeLevel();
}

void TInteraction::EndOfPass() {
    FlushPendingWrite();
    FWrittenThisPass = false;
}

void TInteraction::FlushPendingWrite() {
    if (!FWritePending) return;
    FWritePending = false;
    if (!FDisplay.DeviceGone()) WriteKnobs(FPendingRegion);
}

void TInteraction::FormMouseDown(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    if (button == vcl::TMouseButton::mbLeft) {
        FLeftButtonDown = true;
        FPressedRegion = HitTest(x, y);
        switch (FPressedRegion) {
        case hrDrag:
            FForm.StartSystemMove();
            break;
        case hrStore:
            FStoreMode = !FStoreMode;
            FDisplay.DrawStoreButton(FStoreMode);
            break;
        case hrTreble:
        case hrBass:
        case hrDial:
            // A press starts a drag: it writes at once.
            FWrittenThisPass = false;
            DragKnobTo(FPressedRegion, x, y);
            break;
        default:
            DrawPressedState(FPressedRegion, true);
            break;
        }
        FForm.Repaint();
    }
    Run(FActions.AnyButtonPressed);
}

void TInteraction::FormMouseMove(vcl::TShiftState shift, int x, int y) {
    FLeftButtonDown = FOptions.LeftButtonHeld ? FOptions.LeftButtonHeld() : vcl::LeftButtonIsDown();
    if (FLeftButtonDown) {
        const bool over = HitTest(x, y) == FPressedRegion;
        switch (FPressedRegion) {
        case hrTreble:
        case hrBass:
            DragKnobTo(FPressedRegion, x, y);
            break;
        case hrDial: {
            // Shift holds the balance; near the centre line it snaps to centre.
            int knobX = x;
            if (shift.Shift)
                knobX = FDisplay.VolumeKnobX;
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
            DrawPressedState(FPressedRegion, over);
            FForm.Repaint();
            return;
        }
        // The indicator copies itself; the knobs' rectangles are all else.
        FDisplay.RepaintMovedKnobs();
        return;
    }
    const THitRegion hover = HitTest(x, y);
    FForm.SetHint(HintOf(hover));
    if (hover != FHintRegion) {
        FForm.HintMouseMessage();
        FHintRegion = hover;
    }
}

void TInteraction::FormMouseUp(vcl::TMouseButton button, vcl::TShiftState, int x, int y) {
    // The last position of a drag is always written.
    FlushPendingWrite();
    FLeftButtonDown = false;
    if (button == vcl::TMouseButton::mbLeft) {
        const bool over = HitTest(x, y) == FPressedRegion;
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
        case hrTreble:
            if (FMixer.HasControl(mcTreble)) SetTrebleKnob(x);
            break;
        case hrBass:
            if (FMixer.HasControl(mcBass)) SetBassKnob(x);
            break;
        case hrNormalize:
            Run(FActions.Normalize);
            break;
        case hrMute:
            if (over) {
                FDisplay.DrawMuteButton(false);
                ToggleMute();
            }
            break;
        case hrDial:
            if (FMixer.HasControl(mcMasterVolume)) SetVolumeKnob(x, y);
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
    if (!FLeftButtonDown) FDisplay.SetIndicatorText(FDisplay.RestingText());
}

void TInteraction::FormMouseWheel(int delta, int x, int y) {
    const THitRegion region = HitTest(x, y);
    const int notches = FWindowWheel.Add(delta);
    // A drag owns the knobs until the button is let go.
    if (notches == 0 || FLeftButtonDown) return;
    if (region == hrDial) StepVolume(notches);
    if (region == hrTreble || region == hrBass) StepTone(region, notches);
}

void TInteraction::TrayIconWheel(int delta) {
    if (const int notches = FTrayWheel.Add(delta)) StepVolume(notches);
}

void TInteraction::StepVolume(int notches) {
    if (FDisplay.DeviceGone() || !FMixer.HasControl(mcMasterVolume)) return;
    const TChannelPair pair =
        WheelVolume(FMixer.GetValue(mcMasterVolume, 0), FMixer.GetValue(mcMasterVolume, 1),
                    FRanges.VolumeMin, FRanges.VolumeMax, FRanges.VolumeStep, notches);
    FMixer.SetValues(mcMasterVolume, {pair.Left, pair.Right});
    const TKnobPoint knob =
        VolumeKnobPosition(pair.Left, pair.Right, FRanges.VolumeMin, FRanges.VolumeMax,
                           FRanges.VolumeStep, FDisplay.FReverse);
    FDisplay.VolumeKnobX = knob.X;
    FDisplay.VolumeKnobY = knob.Y;
    FDisplay.DrawVolumeKnob(true, true, true, false);
    FDisplay.ShowVolumeLevel();
    FForm.Repaint();
    Run(FActions.KnobsApplied);
}

void TInteraction::StepTone(THitRegion region, int notches) {
    const bool treble = region == hrTreble;
    const auto control = treble ? mcTreble : mcBass;
    if (FDisplay.DeviceGone() || !FMixer.HasControl(control)) return;
    const std::uint16_t minimum = treble ? FRanges.TrebleMin : FRanges.BassMin;
    const std::uint16_t maximum = treble ? FRanges.TrebleMax : FRanges.BassMax;
    const std::uint16_t step = treble ? FRanges.TrebleStep : FRanges.BassStep;
    const std::uint32_t value =
        WheelToneValue(FMixer.GetValue(control, 0), minimum, maximum, step, notches);
    FMixer.SetValues(control, {value, value});
    if (treble) {
        FDisplay.TrebleKnobX = ToneKnobX(value, step);
        FDisplay.DrawTrebleKnob(true, true, true, false);
        FDisplay.ShowTrebleLevel();
    } else {
        FDisplay.BassKnobX = ToneKnobX(value, step);
        FDisplay.DrawBassKnob(true, true, true, false);
        FDisplay.ShowBassLevel();
    }
    FForm.Repaint();
    Run(FActions.KnobsApplied);
}

void TInteraction::MixerDeviceChange() {
    FDisplay.SetDeviceGone(!FMixer.DeviceAvailable());
}

void TInteraction::MixerOutputChange() {
    const std::string name = FMixer.OutputName().substr(0, IndicatorCells);
    if (!name.empty()) FDisplay.SetIndicatorText(name);
}

std::string TInteraction::HintOf(THitRegion region) const {
    const THint& hint = FOptions.Hints[region];
    if (IsPreset(region) && FActions.PresetHint) return FActions.PresetHint(PresetOf(region));
    if (!hint.Text) return FDisplay.IdleText;
    const bool lacksControl = (region == hrTreble && !FMixer.HasControl(mcTreble)) ||
                              (region == hrBass && !FMixer.HasControl(mcBass));
    return lacksControl && hint.TextWithoutControl ? hint.TextWithoutControl : hint.Text;
}

void TInteraction::ApplicationHint() {
    if (!FApplication.Hint().empty() && !FLeftButtonDown)
        FDisplay.SetIndicatorText(FApplication.Hint());
}

void TInteraction::ToggleMute() {
    if (FDisplay.DeviceGone()) return;
    if (FMixer.HasControl(mcMasterMute)) FDisplay.FMuted = !FDisplay.FMuted;
    // Writes only a change, so without a mute control nothing is written.
    // The window shows the new state when the mixer reports it.
    FMixer.SetValue(mcMasterMute, 0,
                    FDisplay.FMuted ? FMixer.GetMaximum(mcMasterMute)
                                    : FMixer.GetMinimum(mcMasterMute));
}

void TInteraction::MixerControlChange() {
    if (FLeftButtonDown) return;
    FDisplay.FollowMixer();
    FForm.Repaint();
}

} // namespace window
