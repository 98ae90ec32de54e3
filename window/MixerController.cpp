// The one writer of the mixer: the window's actions on the sound, and
// following the device.

#include "MixerController.h"

#include "KnobMapping.h"
#include "MixerArithmetic.h"

#include <stdexcept>
#include <utility>

namespace window {

using namespace cmpMidiMixer;

// Collects what a call changed and announces it once when the call ends,
// also when a write fails on the way: what was done by then is shown.
class TMixerController::TChangeScope {
public:
    explicit TChangeScope(TMixerController& controller) : FController(controller) {
        FController.FWrote = false;
    }
    ~TChangeScope() {
        Change.Written = Change.Written || FController.FWrote;
        if (!Change.Empty()) FController.Announce(Change);
    }
    TChangeScope(const TChangeScope&) = delete;
    TChangeScope& operator=(const TChangeScope&) = delete;
    TStateChange Change;

private:
    TMixerController& FController;
};

namespace {

TControlRange RangeOf(const TMidiMixer& mixer, TMixerControlType control, int stepCount) {
    if (!mixer.HasControl(control)) return {};
    const auto minimum = static_cast<std::uint16_t>(mixer.GetMinimum(control));
    const auto maximum = static_cast<std::uint16_t>(mixer.GetMaximum(control));
    return {minimum, maximum, StepOf(minimum, maximum, stepCount)};
}

} // namespace

TMixerController::TMixerController(TMidiMixer& mixer, TStateChanged stateChanged)
    : FMixer(mixer), FStateChanged(std::move(stateChanged)) {}

void TMixerController::SetStateChanged(TStateChanged stateChanged) {
    FStateChanged = std::move(stateChanged);
}

void TMixerController::Announce(const TStateChange& change) {
    if (FStateChanged) FStateChanged(change);
}

void TMixerController::Load() {
    FMixer.BeginLoading();
    FMixer.SetActive(false);
    FMixer.SetMidiDeviceID(MixerDeviceZero);
    FMixer.Loaded();
}

void TMixerController::Open(const std::string& soundCard) {
    FMixer.SetSoundCard(soundCard);
    try {
        FMixer.SetActive(true);
    } catch (...) {
        // The window runs without a mixer: every control reads as missing.
    }
    FState.Controls = {FMixer.HasControl(mcMasterVolume), FMixer.HasControl(mcMasterMute),
                       FMixer.HasControl(mcTreble), FMixer.HasControl(mcBass)};
    FState.Ranges = {RangeOf(FMixer, mcMasterVolume, VolumeStepCount),
                     RangeOf(FMixer, mcTreble, ToneStepCount),
                     RangeOf(FMixer, mcBass, ToneStepCount)};
    FState.OutputName = FMixer.OutputName();
    ComputeDisplayState();
}

void TMixerController::Close() {
    try {
        if (FMixer.Active()) FMixer.SetActive(false);
    } catch (...) {
    }
}

bool TMixerController::SoundCardMissing() const {
    return FMixer.SoundCardMissing();
}

void TMixerController::SetReverse(bool reverse) {
    FState.Reverse = reverse;
}

void TMixerController::ReadValues() {
    FState.Volume = {FMixer.GetValue(mcMasterVolume, 0), FMixer.GetValue(mcMasterVolume, 1)};
    FState.Treble = FMixer.GetValue(mcTreble, 0);
    FState.Bass = FMixer.GetValue(mcBass, 0);
}

void TMixerController::ComputeDisplayState() {
    ReadValues();
    FState.Knobs = KnobPlacesOf(FState);
    if (FState.Controls.Mute)
        FState.Muted = FMixer.GetValue(mcMasterMute, 0) != FMixer.GetMinimum(mcMasterMute);
}

void TMixerController::Write(TMixerControlType control, TChannelPair values) {
    // A value the device already holds costs the device a round trip for nothing.
    if (FMixer.GetValue(control, 0) == values.Left && FMixer.GetValue(control, 1) == values.Right)
        return;
    FWrote = true;
    try {
        FMixer.SetValues(control, {values.Left, values.Right});
    } catch (...) {
        ReadValues();
        throw;
    }
    ReadValues();
}

void TMixerController::WriteChannel0(TMixerControlType control, std::uint32_t value) {
    Write(control, {value, FMixer.GetValue(control, 1)});
}

std::uint32_t TMixerController::MuteValue(bool muted) const {
    return muted ? FMixer.GetMaximum(mcMasterMute) : FMixer.GetMinimum(mcMasterMute);
}

void TMixerController::SetButtonHeld(bool held) {
    if (held && !FButtonHeld) {
        // A new drag's first move writes at once.
        FWriteFrame.Forget();
        FDragMoved = false;
    }
    // Reports are not followed while the button is held: the device need
    // not read them for every write of a drag.
    if (held != FButtonHeld) FMixer.HoldReports(held);
    FButtonHeld = held;
}

void TMixerController::SetTrebleKnob(int x) {
    FState.Knobs.TrebleX = ClampToneKnobX(x);
}

void TMixerController::SetBassKnob(int x) {
    FState.Knobs.BassX = ClampToneKnobX(x);
}

void TMixerController::SetVolumeKnob(int x, int y) {
    FState.Knobs.Volume = ClampVolumeKnob(x, y);
}

TStateChange TMixerController::ApplyKnobsFor(TKnob knob) {
    const TControlRanges& r = FState.Ranges;
    const TKnobPlaces& k = FState.Knobs;
    if (FState.Controls.Treble) {
        const auto v = ToneValueAt(k.TrebleX, r.Treble.Min, r.Treble.Step);
        Write(mcTreble, {v, v});
    }
    if (FState.Controls.Bass) {
        const auto v = ToneValueAt(k.BassX, r.Bass.Min, r.Bass.Step);
        Write(mcBass, {v, v});
    }
    if (FState.Controls.Volume)
        Write(mcMasterVolume,
              VolumeValuesAt(k.Volume, r.Volume.Min, r.Volume.Max, r.Volume.Step, FState.Reverse));
    if (FState.Controls.Mute) WriteChannel0(mcMasterMute, MuteValue(FState.Muted));
    TStateChange change;
    change.SetByWindow = true;
    // The text shows the value just written, not the one before it.
    change.Level = knob == TKnob::Treble ? TLevel::Treble
                   : knob == TKnob::Bass ? TLevel::Bass
                                         : TLevel::Volume;
    return change;
}

void TMixerController::ApplyKnobs() {
    TChangeScope scope(*this);
    TStateChange change = ApplyKnobsFor(TKnob::Volume);
    change.Level = TLevel::None;
    scope.Change.Merge(change);
}

void TMixerController::DragKnob(TKnob knob, int x, int y) {
    // Without a device there is nothing to move, and nothing to complain of.
    if (FState.DeviceGone) return;
    const TKnobPlaces before = FState.Knobs;
    TChangeScope scope(*this);
    switch (knob) {
    case TKnob::Treble:
        if (!FState.Controls.Treble) return;
        SetTrebleKnob(x);
        scope.Change.TrebleKnob = true;
        break;
    case TKnob::Bass:
        if (!FState.Controls.Bass) return;
        SetBassKnob(x);
        scope.Change.BassKnob = true;
        break;
    case TKnob::Volume:
        if (!FState.Controls.Volume) return;
        SetVolumeKnob(x, y);
        scope.Change.VolumeKnob = true;
        break;
    }
    // Once the drag has moved, a move that changes no place is no change;
    // the first one writes even where the knob stands.
    if (FDragMoved && FState.Knobs == before) {
        scope.Change = {};
        return;
    }
    FDragMoved = true;
    if (!FWriteFrame.Due()) {
        FPendingWrite = knob;
        FWriteFrame.Request();
        return;
    }
    FWriteFrame.Ran();
    FPendingWrite.reset();
    scope.Change.Merge(ApplyKnobsFor(knob));
}

void TMixerController::FinishDrag() {
    FWriteFrame.Cancel();
    if (!FPendingWrite) return;
    const TKnob knob = *FPendingWrite;
    FPendingWrite.reset();
    if (FState.DeviceGone) return;
    TChangeScope scope(*this);
    scope.Change.Merge(ApplyKnobsFor(knob));
}

void TMixerController::EndOfFrame() {
    FinishDrag();
}

void TMixerController::StepVolume(int notches) {
    if (FState.DeviceGone || !FState.Controls.Volume) return;
    TChangeScope scope(*this);
    const TControlRange& r = FState.Ranges.Volume;
    Write(mcMasterVolume,
          WheelVolume(FState.Volume.Left, FState.Volume.Right, r.Min, r.Max, r.Step, notches));
    FState.Knobs.Volume = VolumeKnobPosition(FState.Volume.Left, FState.Volume.Right, r.Min, r.Max,
                                             r.Step, FState.Reverse);
    scope.Change.VolumeKnob = true;
    scope.Change.Level = TLevel::Volume;
    scope.Change.SetByWindow = true;
}

void TMixerController::StepTone(TKnob knob, int notches) {
    const bool treble = knob == TKnob::Treble;
    if (knob == TKnob::Volume) return StepVolume(notches);
    if (FState.DeviceGone || !(treble ? FState.Controls.Treble : FState.Controls.Bass)) return;
    TChangeScope scope(*this);
    const TControlRange& r = treble ? FState.Ranges.Treble : FState.Ranges.Bass;
    const std::uint32_t value =
        WheelToneValue(treble ? FState.Treble : FState.Bass, r.Min, r.Max, r.Step, notches);
    Write(treble ? mcTreble : mcBass, {value, value});
    (treble ? FState.Knobs.TrebleX : FState.Knobs.BassX) = ToneKnobX(value, r.Step);
    (treble ? scope.Change.TrebleKnob : scope.Change.BassKnob) = true;
    scope.Change.Level = treble ? TLevel::Treble : TLevel::Bass;
    scope.Change.SetByWindow = true;
}

void TMixerController::AdjustVolume(bool up) {
    if (!FState.Controls.Volume) return;
    // Nothing is drawn: the device's change notification redraws the window.
    TChangeScope scope(*this);
    const TControlRange& r = FState.Ranges.Volume;
    try {
        Write(mcMasterVolume, AdjustedVolume(FState.Volume, r, up));
    } catch (...) {
        // A refused step falls back to the bound itself; a second failure is shown.
        Write(mcMasterVolume, AdjustBound(r, up));
    }
}

void TMixerController::ToggleMute() {
    if (FState.DeviceGone) return;
    TChangeScope scope(*this);
    if (FState.Controls.Mute) FState.Muted = !FState.Muted;
    // Without a mute control nothing is written. The window shows the new
    // state when the device reports it.
    if (FState.Controls.Mute) WriteChannel0(mcMasterMute, MuteValue(FState.Muted));
}

void TMixerController::Normalize(const TNormalizeSteps& steps) {
    TChangeScope scope(*this);
    // Whatever it writes, the controls are the window's own setting now.
    scope.Change.SetByWindow = true;
    const TControlRanges& r = FState.Ranges;
    if (steps.Treble && FState.Controls.Treble) {
        const std::uint32_t v = HalfSpan(r.Treble);
        Write(mcTreble, {v, v});
    }
    if (steps.Bass && FState.Controls.Bass) {
        const std::uint32_t v = HalfSpan(r.Bass);
        Write(mcBass, {v, v});
    }
    if (steps.Balance && FState.Controls.Volume) Write(mcMasterVolume, Balanced(FState.Volume));
    if (steps.Volume && FState.Controls.Volume)
        Write(mcMasterVolume, HalfSpanVolume(FState.Volume, r.Volume));
}

TPresetValues TMixerController::PresetValues() const {
    TPresetValues preset;
    const auto stored = [](std::uint32_t value) { return static_cast<std::int32_t>(value); };
    if (FState.Controls.Treble) preset.Treble = stored(FMixer.GetValue(mcTreble, 0));
    if (FState.Controls.Bass) preset.Bass = stored(FMixer.GetValue(mcBass, 0));
    if (FState.Controls.Volume) {
        preset.RightVolume = stored(FMixer.GetValue(mcMasterVolume, 1));
        preset.LeftVolume = stored(FMixer.GetValue(mcMasterVolume, 0));
    }
    if (FState.Controls.Mute)
        preset.SoundOn = FMixer.GetValue(mcMasterMute, 0) == FMixer.GetMinimum(mcMasterMute);
    return preset;
}

void TMixerController::RecallPreset(const std::optional<TPresetValues>& stored) {
    TChangeScope scope(*this);
    const TPresetValues preset = stored.value_or(TPresetValues{});
    const auto inBounds = [this](std::int32_t stored, TMixerControlType control) {
        return StoredValueInBounds(stored, FMixer.GetMinimum(control), FMixer.GetMaximum(control));
    };
    // The stored value, or the middle of the range when it is missing or
    // its write fails.
    const auto recallTone = [&](const std::optional<std::int32_t>& stored,
                                TMixerControlType control, const TControlRange& range) {
        try {
            if (!stored) throw std::runtime_error("no value");
            WriteChannel0(control, inBounds(*stored, control));
        } catch (...) {
            WriteChannel0(control, RangeMiddle(range));
        }
    };
    try {
        if (!stored) throw std::runtime_error("no preset");
        if (FState.Controls.Treble) recallTone(preset.Treble, mcTreble, FState.Ranges.Treble);
        if (FState.Controls.Bass) recallTone(preset.Bass, mcBass, FState.Ranges.Bass);
        if (FState.Controls.Volume) {
            try {
                if (!preset.RightVolume || !preset.LeftVolume) throw std::runtime_error("volume");
                Write(mcMasterVolume, {inBounds(*preset.LeftVolume, mcMasterVolume),
                                       inBounds(*preset.RightVolume, mcMasterVolume)});
            } catch (...) {
                const std::uint32_t middle = RangeMiddle(FState.Ranges.Volume);
                Write(mcMasterVolume, {middle, middle});
            }
        }
        if (FState.Controls.Mute)
            WriteChannel0(mcMasterMute, MuteValue(!preset.SoundOn.value_or(true)));
    } catch (...) {
        // Mixer errors past the fallbacks end the recall; the window
        // follows the device all the same.
    }
    ComputeDisplayState();
    scope.Change.Followed = true;
}

void TMixerController::MixerControlChange() {
    ReadValues();
    // During a drag the knob places of the pointer are the truth.
    if (FButtonHeld) return;
    TChangeScope scope(*this);
    ComputeDisplayState();
    scope.Change.Followed = true;
}

void TMixerController::MixerDeviceChange() {
    const bool gone = !FMixer.DeviceAvailable();
    if (gone == FState.DeviceGone) return;
    TChangeScope scope(*this);
    FState.DeviceGone = gone;
    if (!gone) ComputeDisplayState();
    scope.Change.Device = true;
}

void TMixerController::MixerOutputChange() {
    TChangeScope scope(*this);
    FState.OutputName = FMixer.OutputName();
    scope.Change.Output = true;
}

} // namespace window
