/*
 * Passes each call on to the free drawing functions with the canvas's colours and position. The
 * bitmap is held by reference and must outlive the canvas.
 */
#include "platform/gfx/Canvas.h"

#include "platform/gfx/Blit.h"
#include "platform/gfx/MaskedDraw.h"
#include "platform/gfx/Shapes.h"

namespace gfx {

void TCanvas::LineTo(int x, int y) {
    DrawLine(FBitmap, FPenPos, {x, y}, PenColor);
    // Moves even when DrawLine refuses an out-of-range point. The end pixel left out is where the
    // next LineTo starts.
    FPenPos = {x, y};
}

void TCanvas::Polyline(std::span<const TPoint> points) {
    DrawPolyline(FBitmap, points, PenColor);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    DrawEllipse(FBitmap, {left, top, right, bottom}, PenColor, BrushColor);
}

void TCanvas::FillRect(const TRect& rect) {
    gfx::FillRect(FBitmap, rect, BrushColor);
}

void TCanvas::CopyRect(TPoint at, const TBitmap& src, const TRect& source) {
    gfx::CopyRect(FBitmap, at, src, source);
}

void TCanvas::Draw(int x, int y, const TBitmap& src) {
    gfx::Draw(FBitmap, {x, y}, src);
}

void TCanvas::DrawMasked(int x, int y, const TBitmap& image, const TBitmap& mask) {
    gfx::DrawMasked(FBitmap, {x, y}, image, mask);
}

} // namespace gfx
