#include "platform/gfx/Shapes.h"

#include <cstdint>
#include <cstdlib>

namespace gfx {

namespace {

int Sign(int value) {
    return (value > 0) - (value < 0);
}

// The minor-axis offset of step `step` of a line of `major` steps that moves
// `minor` pixels across, rounded to nearest with halves away from the start.
int MinorOffset(std::int64_t step, std::int64_t major, std::int64_t minor) {
    return static_cast<int>((2 * step * minor + major) / (2 * major));
}

} // namespace

void DrawLine(TBitmap& dest, TPoint from, TPoint to, TColor colour) {
    if (!InShapeRange(from) || !InShapeRange(to)) return;
    const int dx = to.X - from.X;
    const int dy = to.Y - from.Y;
    const int adx = std::abs(dx);
    const int ady = std::abs(dy);
    const bool xMajor = adx >= ady;
    const int steps = xMajor ? adx : ady;
    for (int step = 0; step < steps; ++step) {
        const int minor = MinorOffset(step, steps, xMajor ? ady : adx);
        const int x = xMajor ? step : minor;
        const int y = xMajor ? minor : step;
        dest.SetPixel(from.X + Sign(dx) * x, from.Y + Sign(dy) * y, colour);
    }
}

void DrawPolyline(TBitmap& dest, std::span<const TPoint> points, TColor colour) {
    for (std::size_t i = 1; i < points.size(); ++i)
        DrawLine(dest, points[i - 1], points[i], colour);
}

} // namespace gfx
