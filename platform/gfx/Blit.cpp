/*
 * Copies and fills row by row after cutting the area to the bitmaps, so the loops need no bounds
 * checks of their own. Draw is CopyRect with the whole source.
 */
#include "platform/gfx/Blit.h"

#include "platform/gfx/Clip.h"

#include <algorithm>
#include <cstring>

namespace gfx {

void CopyRect(TBitmap& dest, TPoint at, const TBitmap& src, const TRect& source) {
    const auto transfer = ClipTransfer(dest.BoundsRect(), at, src.BoundsRect(), source);
    if (!transfer) return;
    const TRect& from = transfer->Source;
    const auto rowBytes = static_cast<std::size_t>(from.Width()) * sizeof(TRGB);
    const int rows = from.Height();
    // Within one bitmap, rows moving down are copied bottom first so that
    // no source row is overwritten before it is read.
    const bool bottomFirst = &dest == &src && transfer->At.Y > from.Top;
    for (int i = 0; i < rows; ++i) {
        const int row = bottomFirst ? rows - 1 - i : i;
        const TRGB* in = src.ScanLine(from.Top + row).data() + from.Left;
        TRGB* out = dest.ScanLine(transfer->At.Y + row).data() + transfer->At.X;
        // Moving sideways within one bitmap makes a row overlap its own target, which memmove
        // allows and memcpy does not.
        std::memmove(out, in, rowBytes);
    }
}

void Draw(TBitmap& dest, TPoint at, const TBitmap& src) {
    CopyRect(dest, at, src, src.BoundsRect());
}

void FillRect(TBitmap& dest, const TRect& rect, TColor colour) {
    const TRect area = Intersect(rect, dest.BoundsRect());
    // A rectangle from 120 to 130 on a bitmap 100 wide meets it as Left 120, Right 100; without
    // this return the loop would step past the row's end.
    if (area.IsEmpty()) return;
    const TRGB pixel = ToRGB(colour);
    for (int y = area.Top; y < area.Bottom; ++y)
        std::fill_n(dest.ScanLine(y).begin() + area.Left, area.Width(), pixel);
}

} // namespace gfx
