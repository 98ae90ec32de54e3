#pragma once
// The colour scheme the skin is generated from: eight colours and the
// dial's gradient type. The field names are those of the settings values.

#include "platform/gfx/Color.h"

#include <cstdint>
#include <string_view>

namespace window {

enum TGradientType : std::uint8_t {
    gtLinear = 0, // horizontal lines
    gtRadial = 1, // stacked circles
    gtCorner = 2, // stacked chevrons
};

struct TColourScheme {
    std::uint8_t FGradientType = gtRadial;
    gfx::TColor FBkgColor = 12632256;       // light grey: body and grooves
    gfx::TColor FPresetsColor = 6604900;    // Store, presets and Minimize
    gfx::TColor FSliderColor = 6604900;     // knobs, Normalize and Mute
    gfx::TColor FHighColor = 9934847;       // top of the dial, right of the tone bars
    gfx::TColor FMidColor = 65535;          // middle of the dial and tone bars
    gfx::TColor FLowColor = 917261;         // bottom of the dial, left of the tone bars
    gfx::TColor FIndicatorBkgColor = 32768; // indicator background
    gfx::TColor FIndicatorFrgColor = 65280; // indicator characters

    friend bool operator==(const TColourScheme&, const TColourScheme&) = default;
};

// The scheme a first run starts with, and the free edition's fixed one.
constexpr TColourScheme DefaultColourScheme{};

// The names of the scheme's integers in the settings' Colors key.
constexpr std::string_view GradientTypeValue = "FGradientType";
constexpr std::string_view BkgColorValue = "FBkgColor";
constexpr std::string_view PresetsColorValue = "FPresetsColor";
constexpr std::string_view SliderColorValue = "FSliderColor";
constexpr std::string_view HighColorValue = "FHighColor";
constexpr std::string_view MidColorValue = "FMidColor";
constexpr std::string_view LowColorValue = "FLowColor";
constexpr std::string_view IndicatorBkgColorValue = "FIndicatorBkgColor";
constexpr std::string_view IndicatorFrgColorValue = "FIndicatorFrgColor";

} // namespace window
