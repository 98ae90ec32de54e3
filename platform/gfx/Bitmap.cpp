/*
 * Holds the pixels in one vector, row after row without padding, so row y starts at y * FWidth.
 * Both pixel accessors go through ScanLine, and resizing replaces the whole bitmap.
 */
#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cstddef>

namespace gfx {

namespace {

std::size_t PixelCount(int width, int height) {
    // Widened before multiplying: 50000 by 50000 is 2.5 billion, too much for an int.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

TBitmap::TBitmap(int width, int height, TColor fill)
    : FWidth(std::max(width, 0)), FHeight(std::max(height, 0)),
      FPixels(PixelCount(FWidth, FHeight), ToRGB(fill)) {
    // A 5 by 0 bitmap becomes 0 by 0, so empty bitmaps compare equal.
    if (FPixels.empty()) FWidth = FHeight = 0;
}

void TBitmap::SetSize(int width, int height) {
    // Built apart because a new width moves the start of each row.
    TBitmap resized(width, height);
    const int sharedWidth = std::min(FWidth, resized.FWidth);
    const int sharedHeight = std::min(FHeight, resized.FHeight);
    for (int y = 0; y < sharedHeight; ++y)
        std::copy_n(ScanLine(y).begin(), sharedWidth, resized.ScanLine(y).begin());
    *this = std::move(resized);
}

std::span<TRGB> TBitmap::ScanLine(int y) {
    if (y < 0 || y >= FHeight) return {};
    return {FPixels.data() + PixelCount(FWidth, y), static_cast<std::size_t>(FWidth)};
}

std::span<const TRGB> TBitmap::ScanLine(int y) const {
    if (y < 0 || y >= FHeight) return {};
    return {FPixels.data() + PixelCount(FWidth, y), static_cast<std::size_t>(FWidth)};
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) return clInvalid;
    return ToColor(ScanLine(y)[static_cast<std::size_t>(x)]);
}

void TBitmap::SetPixel(int x, int y, TColor colour) {
    // x is checked here too, as ScanLine checks only y.
    if (x < 0 || x >= FWidth || y < 0 || y >= FHeight) return;
    ScanLine(y)[static_cast<std::size_t>(x)] = ToRGB(colour);
}

} // namespace gfx
