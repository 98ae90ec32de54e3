#pragma once
// Lines and ellipses with the platform's drawing rules: a line leaves out its
// end point, and an ellipse lies inside its bounding box with the right and
// bottom edges excluded. Shapes are clipped to the bitmap.

#include "platform/gfx/Bitmap.h"

#include <optional>
#include <span>

namespace gfx {

// Shapes are drawn in the platform's 16-bit coordinate range; a shape that
// reaches beyond it is not drawn at all.
constexpr int ShapeCoordinateLimit = 32767;
constexpr bool InShapeRange(TPoint point) {
    return point.X >= -ShapeCoordinateLimit && point.X <= ShapeCoordinateLimit &&
           point.Y >= -ShapeCoordinateLimit && point.Y <= ShapeCoordinateLimit;
}

// One pixel per column (per row for steep lines) from `from` up to, but not
// including, `to`: the pixel nearest the ideal line, halves away from `from`.
void DrawLine(TBitmap& dest, TPoint from, TPoint to, TColor colour);

// Lines through successive points, each leaving out its end point, so the
// last point is not drawn.
void DrawPolyline(TBitmap& dest, std::span<const TPoint> points, TColor colour);

// The pixels of one row inside the ellipse of `box`: those whose centres lie
// inside or on the ellipse that touches the box's edges. Left and Right are
// inclusive columns.
struct TRowSpan {
    int Left;
    int Right;
};
std::optional<TRowSpan> EllipseRowSpan(const TRect& box, int y);

// The ellipse of `box`: its outline (the inside pixels with a row or column
// neighbour outside) in `pen`, the rest of the inside in `brush`. An empty
// box draws nothing.
void DrawEllipse(TBitmap& dest, const TRect& box, TColor pen, TColor brush);

} // namespace gfx
