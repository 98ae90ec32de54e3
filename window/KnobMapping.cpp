/*
 * Converts mixer channel values to knob positions and level numbers, and positions back to values.
 * StepOf gives the mixer units in one picture step, by which the position functions divide and the
 * value functions multiply. For the dial, VolumeKnobPosition turns the square of channel pairs by
 * 45 degrees into a diamond and reshapes it to a disc; VolumeValuesAt undoes these stages in
 * reverse order.
 */
#include "KnobMapping.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace window {
namespace {

// The design's constant, deliberately not the exact square root of one half.
constexpr double DiamondScale = 0.707;
constexpr double VolumeLevelSpan = 50.0;
constexpr int ToneKnobRightX = TrebleTrackRect.Right - ToneKnobInset;

// Rounds to the nearest integer, halves to even.
long long RoundHalfEven(double value) {
    return std::llrint(value);
}

} // namespace

std::uint16_t StepOf(std::uint16_t minimum, std::uint16_t maximum, int count) {
    // Subtracting as int lets a maximum below the minimum come out negative and end as 0 instead
    // of wrapping. A range of 65535 over 46 steps gives 1424.
    const int step = (static_cast<int>(maximum) - static_cast<int>(minimum)) / count;
    return static_cast<std::uint16_t>(step > 0 ? step : 0);
}

int ToneKnobX(std::uint32_t value, std::uint16_t step) {
    // With step 1023, the value 32768 gives 32 and so x 40, the middle of the track.
    return static_cast<int>(value / (step == 0 ? 1 : step)) + ToneKnobLeftX;
}

int ToneLevel(std::uint32_t value, std::uint16_t minimum, std::uint16_t maximum) {
    const std::uint16_t divisor = StepOf(minimum, maximum, ToneLevelCount);
    return static_cast<int>(value / (divisor == 0 ? 1 : divisor)) - ToneLevelOffset;
}

TKnobPoint VolumeKnobPosition(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                              std::uint16_t maximum, std::uint16_t step, bool reverse) {
    double a = static_cast<double>(right) - minimum;
    double b = static_cast<double>(left) - minimum;
    if (reverse) std::swap(a, b);
    // For 0 to 65535 and step 1424, both channels at full give x 0 and y about 46333, so the knob
    // stands 32 pixels above the centre.
    double x = (a - b) * DiamondScale;
    double y = (a + b) * DiamondScale - (static_cast<double>(maximum) - minimum) * DiamondScale;
    // On an axis the two distances are equal already, and at the centre the division would be 0 by
    // 0.
    if (x != 0 && y != 0) {
        // Diamond to disc: keep the direction, make the distance |x| + |y|.
        const double scale = (std::fabs(x) + std::fabs(y)) / std::hypot(x, y);
        x *= scale;
        y *= scale;
    }
    const long long divisor = step == 0 ? 1 : step;
    const long long qx = RoundHalfEven(x) / divisor;
    const long long qy = RoundHalfEven(y) / divisor;
    return {static_cast<int>(qx) + DialCentreX, DialCentreY - static_cast<int>(qy)};
}

int VolumeLevel(std::uint32_t left, std::uint32_t right, std::uint16_t minimum,
                std::uint16_t maximum) {
    const int range = static_cast<int>(maximum) - static_cast<int>(minimum);
    const double sum = static_cast<double>(right) + static_cast<double>(left);
    return static_cast<int>(RoundHalfEven(sum * VolumeLevelSpan / (range > 0 ? range : 1)));
}

int ClampToneKnobX(int x) {
    return std::clamp(x, ToneKnobLeftX, ToneKnobRightX);
}

std::uint32_t ToneValueAt(int knobX, std::uint16_t minimum, std::uint16_t step) {
    // Needs an x from ClampToneKnobX: left of the track the product turns negative and the
    // unsigned result could wrap.
    return static_cast<std::uint32_t>(step * (knobX - ToneKnobLeftX) + minimum);
}

TKnobPoint ClampVolumeKnob(int x, int y) {
    const double dx = x - DialCentreX;
    const double dy = y - DialCentreY;
    const double distance = std::hypot(dx, dy);
    // This also catches the centre itself, so the divisions below never meet a distance of 0.
    if (distance <= DialRadius) return {x, y};
    return {static_cast<int>(std::llrint(DialRadius * dx / distance)) + DialCentreX,
            static_cast<int>(std::llrint(DialRadius * dy / distance)) + DialCentreY};
}

TChannelPair VolumeValuesAt(TKnobPoint knob, std::uint16_t minimum, std::uint16_t maximum,
                            std::uint16_t step, bool reverse) {
    const double a = static_cast<double>(knob.X - DialCentreX) * step;
    const double b = static_cast<double>(DialCentreY - knob.Y) * step;
    double c = a;
    double d = b;
    if (a != 0 && b != 0) {
        // Disc to diamond: keep the direction, make |c| + |d| the distance.
        const double scale = std::sqrt(a * a + b * b) / (std::fabs(a) + std::fabs(b));
        c = a * scale;
        d = b * scale;
    }
    const int range = static_cast<int>(maximum) - static_cast<int>(minimum);
    d += range * DiamondScale;
    // Holds each channel within the range; the maximum must not lie below the minimum, as
    // std::clamp needs ordered bounds.
    const auto channel = [&](double value) {
        const long long rounded = std::llrint(value);
        return static_cast<std::uint32_t>(minimum + std::clamp<long long>(rounded, 0, range));
    };
    // A knob at the centre gives both channels 32758 for a range of 0 to 65535, a little under
    // half because 0.707 is slightly less than the root of one half.
    const std::uint32_t s = channel(DiamondScale * (d + c));
    const std::uint32_t t = channel(DiamondScale * (d - c));
    return reverse ? TChannelPair{s, t} : TChannelPair{t, s};
}

} // namespace window
