#pragma once
// The system's colour value and the 24-bit pixel it is stored as.
// A colour holds red in the lowest byte, green in the next and blue in the
// third; the highest byte is 0. Settings and scheme files carry the same value.

#include <cstdint>

namespace gfx {

using TColor = std::int32_t;

// One pixel of a 24-bit bitmap, in red, green, blue order.
struct TRGB {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    friend constexpr bool operator==(TRGB, TRGB) = default;
};
static_assert(sizeof(TRGB) == 3, "pixel rows are packed 3 bytes per pixel");

constexpr int GreenShift = 8;
constexpr int BlueShift = 16;
constexpr std::uint32_t ChannelMask = 0xFF;

constexpr TColor RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return static_cast<TColor>(std::uint32_t{red} | std::uint32_t{green} << GreenShift |
                               std::uint32_t{blue} << BlueShift);
}

constexpr std::uint8_t GetRValue(TColor colour) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(colour) & ChannelMask);
}
constexpr std::uint8_t GetGValue(TColor colour) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(colour) >> GreenShift &
                                     ChannelMask);
}
constexpr std::uint8_t GetBValue(TColor colour) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(colour) >> BlueShift & ChannelMask);
}

// The highest byte is dropped: a pixel has only the three channels.
constexpr TRGB ToRGB(TColor colour) {
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}
constexpr TColor ToColor(TRGB pixel) {
    return RGB(pixel.R, pixel.G, pixel.B);
}

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
// What reading a pixel outside a bitmap answers; no pixel has this value.
constexpr TColor clInvalid = -1;

} // namespace gfx
