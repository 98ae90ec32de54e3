#pragma once
// The one writer of the mixer. It owns the state the window shows
// (MixerState.h), turns every action on the sound (a knob dragged, the
// wheel, a volume key, the volume tray icon, Mute, Normalize, a preset)
// into the writes it needs, and follows the device's own changes. Each
// call that changes anything ends in one announcement of what changed;
// the display and the tray icons follow that.

#include "MixerState.h"
#include "StateChange.h"
#include "mixer/cmpMidiMixer.h"
#include "platform/eventloop/PostedCall.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace window {

enum class TKnob : std::uint8_t { Treble, Bass, Volume };

// Which of Normalize's steps run.
struct TNormalizeSteps {
    bool Treble = true;
    bool Bass = true;
    bool Balance = true;
    bool Volume = true;
};

// A preset as the registry holds it: raw device values, each missing when
// the device lacked the control (or the value is not there). SoundOn is
// the "Mute" value's sense: true when the mute control stood at its minimum.
struct TPresetValues {
    std::optional<std::int32_t> Treble;
    std::optional<std::int32_t> Bass;
    std::optional<std::int32_t> RightVolume;
    std::optional<std::int32_t> LeftVolume;
    std::optional<bool> SoundOn;
};

class TMixerController {
public:
    explicit TMixerController(cmpMidiMixer::TMidiMixer& mixer, TStateChanged stateChanged = {});
    TMixerController(const TMixerController&) = delete;
    TMixerController& operator=(const TMixerController&) = delete;

    const TMixerState& State() const { return FState; }
    // The one notification point: every change goes out through it.
    void SetStateChanged(TStateChanged stateChanged);

    // As the form stores the component: not active, on mixer device 0.
    void Load();
    // Opens the mixer (on `soundCard`, empty for the desktop's default);
    // one that cannot be opened leaves the ranges at 0, silently. Takes
    // the ranges, the values and the knob places; announces nothing.
    void Open(const std::string& soundCard = {});
    // Closing is always allowed; a mixer that fails to close is let go.
    void Close();
    // The last Open found no card of the chosen name and opened the default.
    bool SoundCardMissing() const;
    void SetReverse(bool reverse);

    // The knob places and the muted flag from the device's values.
    void ComputeDisplayState();

    // The left button is held on the window: the device's changes wait
    // until it is let go, so the knobs follow the pointer.
    // A press starts a drag, whose first move writes at once.
    void SetButtonHeld(bool held);
    bool ButtonHeld() const { return FButtonHeld; }

    // Knob places from the pointer, clamped to the track or the dial.
    void SetTrebleKnob(int x);
    void SetBassKnob(int x);
    void SetVolumeKnob(int x, int y);
    // A knob dragged to the pointer: placed, and every knob written with
    // the mute state. The first drag of an event-loop pass writes at once;
    // later ones in the same pass are written together when it ends.
    void DragKnob(TKnob knob, int x, int y);
    // The release: a write still waiting is made now.
    void FinishDrag();
    // Writes every knob's value and the mute state.
    void ApplyKnobs();

    // Whole notches on the volume (the wheel, a volume key), keeping the
    // balance; or on a slider by its step.
    void StepVolume(int notches);
    void StepTone(TKnob knob, int notches);
    // The volume tray icon: both channels 2 steps up or down.
    void AdjustVolume(bool up);
    void ToggleMute();
    void Normalize(const TNormalizeSteps& steps);

    // What a preset stores, from the device's values.
    TPresetValues PresetValues() const;
    // Sets the device from a preset, with the fallbacks for what is missing
    // or refused, then follows the device; without a preset it only follows.
    void RecallPreset(const std::optional<TPresetValues>& preset);

    // The mixer's events.
    void MixerControlChange();
    void MixerDeviceChange();
    void MixerOutputChange();

private:
    class TChangeScope;
    // The single decision on writing: only what differs from the device's
    // value is written, both channels in one write.
    void Write(cmpMidiMixer::TMixerControlType control, TChannelPair values);
    void WriteChannel0(cmpMidiMixer::TMixerControlType control, std::uint32_t value);
    std::uint32_t MuteValue(bool muted) const;
    void ReadValues();
    void Announce(const TStateChange& change);
    void EndOfPass();
    TStateChange ApplyKnobsFor(TKnob knob);

    cmpMidiMixer::TMidiMixer& FMixer;
    TStateChanged FStateChanged;
    TMixerState FState;
    bool FButtonHeld = false;
    bool FWrote = false; // a write was made since the current call began
    bool FWrittenThisPass = false;
    std::optional<TKnob> FPendingWrite;
    eventloop::TPostedCall FEndOfPass{[this] { EndOfPass(); }};
};

} // namespace window
