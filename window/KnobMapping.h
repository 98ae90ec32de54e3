#pragma once
// Mixer values to knob positions and indicator levels, and back. Positions
// are window pixels; values are the mixer's unsigned channel values.

#include "Layout.h"

#include <cstdint>

namespace window {

// The dial's centre and the radius of the knob's path, in pixels.
constexpr int DialCentreX = 39;
constexpr int DialCentreY = 94;
constexpr int DialRadius = 32;

// Where a slider knob stands without its control: the middle of the track.
constexpr int ToneKnobMiddleX = 40;
// x of a slider knob at value 0: the track's left edge plus 3.
constexpr int ToneKnobLeftX = TrebleTrackRect.Left + ToneKnobInset;
// Where the volume knob is parked without a volume control (never drawn).
constexpr int VolumeKnobParkedX = 24;

// Steps of the picture: the volume range spans 46 steps, the tone range 64,
// and the tone level text counts 29 steps below +15 dB.
constexpr int VolumeStepCount = 46;
constexpr int ToneStepCount = 64;
constexpr int ToneLevelCount = 29;
constexpr int ToneLevelOffset = 14;

// (maximum - minimum) div count. A device range too small for the picture
// gives 0; every division by a step then takes it as 1, so the picture still
// draws, with the knob off its usual path.
std::uint16_t StepOf(std::uint16_t minimum, std::uint16_t maximum, int count);

// value div step + 8, as read (not offset by the minimum).
int ToneKnobX(std::uint32_t value, std::uint16_t step);

// "Treble" or "Bass" level in dB: value div (range div 29) - 14.
int ToneLevel(std::uint32_t value, std::uint16_t minimum, std::uint16_t maximum);

struct TKnobPoint {
    int X = 0;
    int Y = 0;
};

// The volume knob's centre for a channel pair: louder is up, more right
// than left is right; `reverse` exchanges the channels. The square of
// (left, right) pairs is mapped onto the dial's disc.
TKnobPoint VolumeKnobPosition(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                              std::uint16_t maximum, std::uint16_t step, bool reverse);

// The "Volume" level: (right + left) x 50 / range, halves to even.
int VolumeLevel(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                std::uint16_t maximum);

// The slider knob's x for a pointer x: clamped to the track, 3 pixels in
// from each end.
int ClampToneKnobX(int x);
// The value a slider knob at x writes: step x (x - 8) + minimum.
std::uint32_t ToneValueAt(int knobX, std::uint16_t minimum, std::uint16_t step);

// The dial knob for a pointer point: pulled onto the knob's circle when
// further than its radius from the centre.
TKnobPoint ClampVolumeKnob(int x, int y);

// The channel pair a dial knob position writes (the inverse of
// VolumeKnobPosition): the disc is mapped onto the square of pairs.
struct TChannelPair {
    std::uint32_t Left = 0;
    std::uint32_t Right = 0;
};
TChannelPair VolumeValuesAt(TKnobPoint knob, std::uint16_t minimum, std::uint16_t maximum,
                            std::uint16_t step, bool reverse);

} // namespace window
