/*
 * Finds the region under a point by testing one region after another and returning the first that
 * matches, so the order of the tests decides where shapes overlap. Points that no earlier test
 * claims are split by their distance from the dial's centre into dial and body.
 */
#include "HitTest.h"

#include "KnobMapping.h"
#include "Layout.h"

#include <cmath>

namespace window {
namespace {

// The corner boxes are tested with inclusive bounds.
bool InCornerBox(TPoint corner, int x, int y) {
    return corner.X <= x && x < corner.X + CornerButtonSize && corner.Y <= y &&
           y < corner.Y + CornerButtonSize;
}

} // namespace

double DialDistance(int x, int y) {
    return std::hypot(x - DialCentreX, y - DialCentreY);
}

THitRegion HitTest(int x, int y, THitRegions regions) {
    if (regions.Indicator && IndicatorRect.Contains(x, y)) return hrIndicator;
    if (MinimizeRect.Contains(x, y)) return hrMinimize;
    if (regions.PresetRow) {
        if (StoreRect.Contains(x, y)) return hrStore;
        for (int preset = 0; preset < PresetCount; ++preset)
            if (PresetRects[preset].Contains(x, y))
                return static_cast<THitRegion>(hrPreset1 + preset);
    }
    if (TrebleTrackRect.Contains(x, y)) return hrTreble;
    if (BassTrackRect.Contains(x, y)) return hrBass;
    const double distance = DialDistance(x, y);
    // A point in the box but too near the dial falls through to the later tests.
    if (regions.Normalize && InCornerBox(NormalizePos, x, y) && distance > CornerButtonClearance)
        return hrNormalize;
    if (InCornerBox(MutePos, x, y) && distance > CornerButtonClearance) return hrMute;
    // A distance of exactly 32 still belongs to the dial, as in ClampVolumeKnob.
    if (distance > DialRadius) return hrDrag;
    return hrDial;
}

} // namespace window
