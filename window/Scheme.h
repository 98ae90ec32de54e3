#pragma once
// What a colour-scheme file holds: the name, the eight colours with the
// dial's gradient, and the tray icon designs for sound on and muted.

#include <cstdint>
#include <string>

namespace window {

struct TSchemeColours {
    std::uint8_t GradientType = 1; // 0 linear, 1 radial, 2 corner
    std::uint32_t BkgColor = 12632256;
    std::uint32_t PresetsColor = 6604900;
    std::uint32_t SliderColor = 6604900;
    std::uint32_t HighColor = 9934847;
    std::uint32_t MidColor = 65535;
    std::uint32_t LowColor = 917261;
    std::uint32_t IndicatorBkgColor = 32768;
    std::uint32_t IndicatorFrgColor = 65280;

    friend bool operator==(const TSchemeColours&, const TSchemeColours&) = default;
};

struct TScheme {
    std::string Name; // UTF-8
    TSchemeColours Colours;
    std::int32_t TrayIconOriginal = 0; // 0..3
    std::int32_t TrayIconMuted = 0;    // 0..3

    friend bool operator==(const TScheme&, const TScheme&) = default;
};

} // namespace window
