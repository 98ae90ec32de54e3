#include "platform/gfx/Shapes.h"

#include "platform/gfx/Blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace gfx {

namespace {

std::uint64_t SquareRootFloor(std::uint64_t value) {
    auto root = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
    while (root * root > value)
        --root;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// Fills the inclusive columns [left, right] of row y, clipped.
void FillRow(TBitmap& dest, int y, int left, int right, TColor colour) {
    if (right < left) return;
    FillRect(dest, {left, y, right + 1, y + 1}, colour);
}

} // namespace

// Coordinates are doubled so that pixel centres and the box's centre are
// integers: a pixel x has its centre at u = 2x + 1 - (Left + Right) relative
// to the centre, and lies inside when (u/w)^2 + (v/h)^2 <= 1.
std::optional<TRowSpan> EllipseRowSpan(const TRect& box, int y) {
    if (box.IsEmpty() || !InShapeRange(box.TopLeft()) || !InShapeRange({box.Right, box.Bottom}) ||
        y < box.Top || y >= box.Bottom)
        return std::nullopt;
    const std::uint64_t w = static_cast<std::uint64_t>(box.Width());
    const std::uint64_t h = static_cast<std::uint64_t>(box.Height());
    const std::int64_t v = 2 * std::int64_t{y} + 1 - (std::int64_t{box.Top} + box.Bottom);
    const std::uint64_t vSquared = static_cast<std::uint64_t>(v * v);
    // u^2 <= w^2 (h^2 - v^2) / h^2; every product stays below 2^64 within the limit.
    const std::uint64_t uSquaredMax = w * w * (h * h - vSquared) / (h * h);
    auto uMax = static_cast<std::int64_t>(SquareRootFloor(uSquaredMax));
    // u has the parity of w + 1 for every pixel of the row.
    if ((uMax - static_cast<std::int64_t>(w + 1)) % 2 != 0) --uMax;
    if (uMax < 0) return std::nullopt;
    const std::int64_t sum = std::int64_t{box.Left} + box.Right - 1;
    return TRowSpan{static_cast<int>((sum - uMax) / 2), static_cast<int>((sum + uMax) / 2)};
}

void DrawEllipse(TBitmap& dest, const TRect& box, TColor pen, TColor brush) {
    const int top = std::max(box.Top, 0);
    const int bottom = std::min(box.Bottom, dest.Height());
    for (int y = top; y < bottom; ++y) {
        const auto row = EllipseRowSpan(box, y);
        if (!row) continue;
        FillRow(dest, y, row->Left, row->Right, pen);
        const auto above = EllipseRowSpan(box, y - 1);
        const auto below = EllipseRowSpan(box, y + 1);
        if (!above || !below) continue;
        // Inside pixels whose row and column neighbours are all inside.
        const int left = std::max({row->Left + 1, above->Left, below->Left});
        const int right = std::min({row->Right - 1, above->Right, below->Right});
        FillRow(dest, y, left, right, brush);
    }
}

} // namespace gfx
