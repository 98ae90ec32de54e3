#pragma once
// The bounds and steps of the controls the window shows, filled once at
// start-up from the mixer; 0 where the mixer or the control is missing.

#include <cstdint>

namespace window {

struct TControlRanges {
    std::uint16_t VolumeMin = 0, VolumeMax = 0, VolumeStep = 0;
    std::uint16_t TrebleMin = 0, TrebleMax = 0, TrebleStep = 0;
    std::uint16_t BassMin = 0, BassMax = 0, BassStep = 0;
};

} // namespace window
