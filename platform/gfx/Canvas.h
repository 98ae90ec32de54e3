#pragma once
// Drawing on a bitmap with a pen, a brush and a current position, in the
// manner of the platform's canvas: MoveTo and LineTo, polylines, filled and
// outlined ellipses, brush fills, copies and masked draws.

#include "platform/gfx/Bitmap.h"

#include <span>

namespace gfx {

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : FBitmap(bitmap) {}

    TColor PenColor = clBlack;
    TColor BrushColor = clWhite;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int x, int y) { FPenPos = {x, y}; }
    // Draws from the current position up to (x, y), leaving out (x, y), and
    // moves the current position there.
    void LineTo(int x, int y);
    // Neither uses nor moves the current position.
    void Polyline(std::span<const TPoint> points);
    // Outline in the pen colour, inside in the brush colour.
    void Ellipse(int left, int top, int right, int bottom);
    void FillRect(const TRect& rect);

    void CopyRect(TPoint at, const TBitmap& src, const TRect& source);
    void Draw(int x, int y, const TBitmap& src);
    void DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask);

    TColor Pixel(int x, int y) const { return FBitmap.Pixel(x, y); }
    void SetPixel(int x, int y, TColor colour) { FBitmap.SetPixel(x, y, colour); }

private:
    TBitmap& FBitmap;
    TPoint FPenPos;
};

} // namespace gfx
