#pragma once
// The tray icons' own pictures, as the program carries them, and where a
// panel shows one: panels draw StatusNotifier icons themselves, some
// smoothed to a size of their own, so an icon is found by its pixels.

#include "XScreen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct TTrayPicture {
    std::string Name;
    int Size = 0;
    std::vector<std::uint32_t> Rgb; // 0xRRGGBB, row by row
    std::vector<bool> Opaque;
};

// The main icon's first design (what a first run shows), the volume icon's,
// and preset `preset`'s plain one.
TTrayPicture MainTrayPicture();
TTrayPicture AdjustTrayPicture();
TTrayPicture PresetTrayPicture(int preset);

// Of the marks in `area` of the screen (what stands out from the panel's
// colour), the one that shows `picture` at whatever size, if any does;
// its box is that of the picture's opaque part.
std::optional<support::TRect> FindOnScreen(const support::TScreen& screen,
                                           const support::TRect& area, const TTrayPicture& picture);

} // namespace e2e
