#pragma once
// Which element of the window a pointer position is over.

#include <cstdint>

namespace window {

enum THitRegion : std::uint8_t {
    hrIndicator = 0,
    hrDrag = 1,
    hrMinimize = 2,
    hrStore = 3,
    hrPreset1 = 4,
    hrPreset2 = 5,
    hrPreset3 = 6,
    hrPreset4 = 7,
    hrTreble = 8,
    hrBass = 9,
    hrNormalize = 10,
    hrMute = 11,
    hrDial = 12,
};
constexpr int HitRegionCount = 13;

// Which of the optional elements an edition's window has; a point over a
// missing one belongs to the body (hrDrag).
struct THitRegions {
    bool Indicator = true;
    bool PresetRow = true; // Store and the four presets
    bool Normalize = true;
};
// The free edition's six regions.
constexpr THitRegions FreeHitRegions{false, false, false};

// The first region that claims the point, in the order above the body.
THitRegion HitTest(int x, int y, THitRegions regions = {});

// The distance of a point from the dial's centre, in pixels.
double DialDistance(int x, int y);

} // namespace window
