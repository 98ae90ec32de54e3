#pragma once
// The mixer as the window knows it: the values it shows, which controls
// there are, whether the device is gone, the ranges, and where the knobs
// stand. One controller (MixerController.h) writes it; everything else reads.

#include "ControlRanges.h"
#include "KnobMapping.h"

#include <cstdint>
#include <string>

namespace window {

// Which of the controls the window uses the device has.
struct TControlSet {
    bool Volume = false;
    bool Mute = false;
    bool Treble = false;
    bool Bass = false;
};

// Where the three knobs stand, in window pixels: from the device's values
// when the window follows the device, from the pointer during a drag.
struct TKnobPlaces {
    int TrebleX = 0;
    int BassX = 0;
    TKnobPoint Volume;
};

struct TMixerState {
    TChannelPair Volume;      // master volume, left and right, as the device reports them
    std::uint32_t Treble = 0; // channel 0
    std::uint32_t Bass = 0;   // channel 0
    // The master output was muted when last read, or since the window
    // toggled it; kept as it is without a mute control.
    bool Muted = false;
    TControlSet Controls;
    // The open device went away and is not back (a sound server that
    // ended, a card unplugged).
    bool DeviceGone = false;
    TControlRanges Ranges;
    // The dial shows and writes the channels exchanged.
    bool Reverse = false;
    TKnobPlaces Knobs;
    // The output the device plays on; empty where it names none.
    std::string OutputName;
};

// The knob places for the state's values: the display's mapping of the
// values onto the sliders and the dial (a missing control parks its knob).
TKnobPlaces KnobPlacesOf(const TMixerState& state);

} // namespace window
