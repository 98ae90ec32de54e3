#pragma once
// A 24-bit picture held as rows of pixels, top row first. Drawing code works
// on whole rows through ScanLine; single pixels are for shapes and probes.

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

#include <span>
#include <vector>

namespace gfx {

class TBitmap {
public:
    TBitmap() = default;
    // Negative sizes give an empty bitmap.
    TBitmap(int width, int height, TColor fill = clBlack);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

    // Keeps the pixels the old and new sizes share; new pixels are black.
    void SetSize(int width, int height);

    // Row y, or an empty row when y lies outside the bitmap.
    std::span<TRGB> ScanLine(int y);
    std::span<const TRGB> ScanLine(int y) const;

    // clInvalid outside the bitmap.
    TColor Pixel(int x, int y) const;
    // Ignored outside the bitmap.
    void SetPixel(int x, int y, TColor colour);

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    int FWidth = 0;
    int FHeight = 0;
    std::vector<TRGB> FPixels;
};

} // namespace gfx
