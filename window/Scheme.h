#pragma once
// What a colour-scheme file holds: the name, the eight colours with the
// dial's gradient, and the tray icon designs for sound on and muted.

#include "window/ColourScheme.h"

#include <cstdint>
#include <string>

namespace window {

struct TScheme {
    std::string Name; // UTF-8
    TColourScheme Colours;
    std::int32_t TrayIconOriginal = 0; // 0..3
    std::int32_t TrayIconMuted = 0;    // 0..3

    friend bool operator==(const TScheme&, const TScheme&) = default;
};

} // namespace window
