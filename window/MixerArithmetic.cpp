/*
 * Computes new channel values and knob places purely from the values passed in, leaving it to the
 * caller to write or show them. The steps work in wider signed integers, since an unsigned value
 * taken below zero would wrap round, and clamp before narrowing again. The one thing remembered
 * between calls is the unfinished part of a wheel notch.
 */
#include "MixerArithmetic.h"

#include <algorithm>
#include <cmath>

namespace window {

// Needs Max at or above Min, as the subtraction is unsigned. For 200 to 1000 it gives 400, not the
// middle 600 that RangeMiddle gives.
std::uint32_t HalfSpan(const TControlRange& range) {
    return (static_cast<std::uint32_t>(range.Max) - range.Min) / 2;
}

TChannelPair Balanced(TChannelPair volume) {
    const std::uint32_t mean = (volume.Left + volume.Right) / 2;
    return {mean, mean};
}

TChannelPair HalfSpanVolume(TChannelPair volume, const TControlRange& range) {
    const std::uint32_t mean = (volume.Left + volume.Right) / 2;
    const std::uint32_t half = HalfSpan(range);
    if (mean == 0) return {half, half};
    // A very uneven pair can scale past the top; the device would refuse
    // it, so the louder channel stops at the maximum.
    const double factor = static_cast<double>(half) / mean;
    // In a range of 0 to 1000, 300 and 100 have mean 200 and factor 2.5, giving 750 and 250; 101
    // and 0 have factor 10, and 1010 is cut to 1000.
    const auto scaled = [&](std::uint32_t value) {
        return static_cast<std::uint32_t>(
            std::clamp<long long>(std::llrint(value * factor), range.Min, range.Max));
    };
    return {scaled(volume.Left), scaled(volume.Right)};
}

TChannelPair AdjustedVolume(TChannelPair volume, const TControlRange& range, bool up) {
    const std::int64_t delta = std::int64_t{AdjustStepsPerClick} * range.Step;
    const auto moved = [&](std::uint32_t value) {
        // Only the bound in the direction of travel is tested. With Step 100 and Max 1000, 900
        // goes up to 1100 and stops at 1000.
        const std::int64_t v = std::int64_t{value} + (up ? delta : -delta);
        if (up) return v > range.Max ? std::uint32_t{range.Max} : static_cast<std::uint32_t>(v);
        return v < range.Min ? std::uint32_t{range.Min} : static_cast<std::uint32_t>(v);
    };
    return {moved(volume.Left), moved(volume.Right)};
}

TChannelPair AdjustBound(const TControlRange& range, bool up) {
    const std::uint32_t bound = up ? range.Max : range.Min;
    return {bound, bound};
}

std::uint32_t RangeMiddle(const TControlRange& range) {
    return (std::uint32_t{range.Max} + range.Min) / 2;
}

std::uint32_t StoredValueInBounds(std::int32_t stored, std::uint32_t minimum,
                                  std::uint32_t maximum) {
    // The registry holds the device's unsigned value in a signed integer.
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(static_cast<std::uint32_t>(stored), minimum, maximum));
}

// A missing control gets a fixed resting place, so its range and value are not used.
TKnobPlaces KnobPlacesOf(const TMixerState& state) {
    const TControlRanges& r = state.Ranges;
    TKnobPlaces knobs;
    knobs.TrebleX =
        state.Controls.Treble ? ToneKnobX(state.Treble, r.Treble.Step) : ToneKnobMiddleX;
    knobs.BassX = state.Controls.Bass ? ToneKnobX(state.Bass, r.Bass.Step) : ToneKnobMiddleX;
    knobs.Volume = state.Controls.Volume
                       ? VolumeKnobPosition(state.Volume.Left, state.Volume.Right, r.Volume.Min,
                                            r.Volume.Max, r.Volume.Step, state.Reverse)
                       : TKnobPoint{VolumeKnobParkedX, DialCentreY};
    return knobs;
}

int TWheelNotches::Add(int delta) {
    if ((FPending > 0 && delta < 0) || (FPending < 0 && delta > 0)) FPending = 0;
    FPending += delta;
    // Division truncates towards zero, so both directions behave alike: 100 gives no notch, 50
    // more gives one and leaves 30.
    const int notches = FPending / WheelNotchDelta;
    FPending -= notches * WheelNotchDelta;
    return notches;
}

TChannelPair WheelVolume(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                         std::uint16_t maximum, std::uint16_t step, int notches) {
    const long long range = static_cast<long long>(maximum) - minimum;
    // Working from the minimum makes the channels' proportion independent of where the range
    // starts.
    const auto offset = [&](std::uint32_t value) {
        return std::clamp<long long>(static_cast<long long>(value) - minimum, 0, range);
    };
    const long long a = offset(left);
    const long long b = offset(right);
    const long long louder = std::max(a, b);
    const long long moved =
        std::clamp<long long>(louder + static_cast<long long>(notches) * step, 0, range);
    // The quieter channel keeps its share of the louder one.
    const auto follow = [&](long long value) {
        // Both channels stand at the minimum, so there is no share to keep, and dividing by louder
        // would fail.
        if (louder == 0) return moved;
        return static_cast<long long>(std::llrint(static_cast<double>(value) * moved / louder));
    };
    // From 0, 400 and 200 with two notches of 50 become 500 and 250.
    return {static_cast<std::uint32_t>(minimum + follow(a)),
            static_cast<std::uint32_t>(minimum + follow(b))};
}

std::uint32_t WheelToneValue(std::uint32_t value, std::uint16_t minimum, std::uint16_t maximum,
                             std::uint16_t step, int notches) {
    const long long moved = static_cast<long long>(value) + static_cast<long long>(notches) * step;
    return static_cast<std::uint32_t>(std::clamp<long long>(moved, minimum, maximum));
}

} // namespace window
