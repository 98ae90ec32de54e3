#pragma once
// The arithmetic of the window's actions on the mixer, apart from any
// drawing or I/O: Normalize, the volume tray icon's steps, the wheel, and
// the fallbacks of a preset's recall. Values are the mixer's unsigned
// channel values inside a control's range [Min, Max]; integer division
// truncates and real numbers round to the nearest, halves to even.

#include "ControlRanges.h"
#include "KnobMapping.h"
#include "MixerState.h"

#include <cstdint>
#include <optional>

namespace window {

// Normalize: half the control's span, (Max - Min) div 2; the minimum is
// not added.
std::uint32_t HalfSpan(const TControlRange& range);
// Normalize's balance step: both channels at their mean, (left + right) div 2.
TChannelPair Balanced(TChannelPair volume);
// Normalize's volume step: both channels scaled by one factor, so that
// their mean becomes half the span and their ratio stays; each rounded and
// kept inside [Min, Max]. A mean of 0 has no balance to keep: both go to
// half the span.
TChannelPair HalfSpanVolume(TChannelPair volume, const TControlRange& range);

// The volume tray icon: each channel 2 steps up (or down), stopping at the
// bound it passes.
constexpr int AdjustStepsPerClick = 2;
TChannelPair AdjustedVolume(TChannelPair volume, const TControlRange& range, bool up);
// Where a refused step goes instead: the bound itself, on both channels.
TChannelPair AdjustBound(const TControlRange& range, bool up);

// Recall's fallback for a value missing or refused: the middle of the
// range, (Max + Min) div 2.
std::uint32_t RangeMiddle(const TControlRange& range);
// A stored value as the device takes it: a hand-edited one outside the
// control's bounds [minimum, maximum] is brought inside them.
std::uint32_t StoredValueInBounds(std::int32_t stored, std::uint32_t minimum,
                                  std::uint32_t maximum);

// One wheel notch in the toolkit's angle units (an eighth of a degree each).
constexpr int WheelNotchDelta = 120;

// Whole notches out of wheel deltas: a smooth-scrolling device sends small
// deltas that add up, and what is left over waits for the next ones.
// Turning back drops what was gathered the other way.
class TWheelNotches {
public:
    // The whole notches `delta` completes; up is positive.
    int Add(int delta);

private:
    int FPending = 0;
};

// The channel pair after `notches` wheel notches: the louder channel moves
// by `step` per notch, the other in proportion, so the balance holds until
// the louder one meets a bound. Both from the minimum move alike.
TChannelPair WheelVolume(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                         std::uint16_t maximum, std::uint16_t step, int notches);

// A slider's value after `notches` wheel notches of `step` each, clamped to
// the range.
std::uint32_t WheelToneValue(std::uint32_t value, std::uint16_t minimum, std::uint16_t maximum,
                             std::uint16_t step, int notches);

} // namespace window
