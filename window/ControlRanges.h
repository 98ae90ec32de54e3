#pragma once
// The bounds and steps of the controls the window shows, filled once when
// the mixer opens; 0 where the mixer or the control is missing.

#include <cstdint>

namespace window {

// One control's bounds in its device values, and the value one picture
// step stands for: (Max - Min) div the control's step count.
struct TControlRange {
    std::uint16_t Min = 0;
    std::uint16_t Max = 0;
    std::uint16_t Step = 0;
};

struct TControlRanges {
    TControlRange Volume;
    TControlRange Treble;
    TControlRange Bass;
};

} // namespace window
