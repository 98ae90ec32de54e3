#pragma once
// Our pictures as whole-pixel icons at any size, in the toolkit's ARGB
// order but in plain types, so that the tools and tests use them without it.

#include "Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// Rows of 0xAARRGGBB pixels, top row first; alpha is 0 or 255.
struct TArgbPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t Pixel(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

constexpr std::uint32_t ArgbTransparent = 0;
constexpr std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return 0xff000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

// The picture at its own 16 x 16 pixels, transparent where not opaque.
TArgbPicture ToArgb(const TIconPicture& icon);
// A picture in a square of `size` pixels as PlaceIcon places it, the rest
// transparent: what a tray host is given when it asks for that size.
TArgbPicture PixelScaled(const TArgbPicture& picture, int size);
// Writes the picture as a PNG file; false when it cannot be written.
bool SavePng(const TArgbPicture& picture, const std::string& path);

} // namespace vcl
