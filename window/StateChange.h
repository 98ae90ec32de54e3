#pragma once
// What one call on the mixer controller changed in the state the window
// shows: announced once per call, to the display and the tray icons.

#include <cstdint>
#include <functional>

namespace window {

// The control whose level the indicator names after a change.
enum class TLevel : std::uint8_t { None, Treble, Bass, Volume };

// What a call changed, for those who show the state.
struct TStateChange {
    // Knobs placed anew, to be drawn where they stand now.
    bool TrebleKnob = false;
    bool BassKnob = false;
    bool VolumeKnob = false;
    // Named in the indicator: the level just written from the window.
    TLevel Level = TLevel::None;
    // Re-read from the device: every knob and the muted look follow.
    bool Followed = false;
    // The window itself set the controls (a knob, the wheel, Normalize):
    // a recalled preset is no longer what they hold.
    bool SetByWindow = false;
    // The device went or came back (DeviceGone says which).
    bool Device = false;
    // The device follows the desktop to another output (OutputName).
    bool Output = false;
    // Values were written from the window; where nothing above says what
    // to draw, the device's report of the change redraws.
    bool Written = false;

    // Two changes as one, for whoever shows them together.
    void Merge(const TStateChange& later) {
        TrebleKnob = TrebleKnob || later.TrebleKnob;
        BassKnob = BassKnob || later.BassKnob;
        VolumeKnob = VolumeKnob || later.VolumeKnob;
        if (later.Level != TLevel::None) Level = later.Level;
        Followed = Followed || later.Followed;
        SetByWindow = SetByWindow || later.SetByWindow;
        Device = Device || later.Device;
        Output = Output || later.Output;
        Written = Written || later.Written;
    }
    bool Empty() const {
        return !(TrebleKnob || BassKnob || VolumeKnob || Level != TLevel::None || Followed ||
                 SetByWindow || Device || Output || Written);
    }
};

using TStateChanged = std::function<void(const TStateChange&)>;

} // namespace window
