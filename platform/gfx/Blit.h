#pragma once
// Rectangle copies and fills on whole pixel rows. Everything is clipped to
// the bitmaps involved: parts outside are left out, never an error.

#include "platform/gfx/Bitmap.h"

namespace gfx {

// Copies the `source` rectangle of `src` unscaled to `dest` with its top left
// at `at`. `dest` and `src` may be the same bitmap, also overlapping.
void CopyRect(TBitmap& dest, TPoint at, const TBitmap& src, const TRect& source);

// The whole of `src` with its top left at `at`.
void Draw(TBitmap& dest, TPoint at, const TBitmap& src);

void FillRect(TBitmap& dest, const TRect& rect, TColor colour);

} // namespace gfx
