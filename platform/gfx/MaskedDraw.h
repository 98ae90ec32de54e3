#pragma once
// Drawing through a mask: black mask pixels let the picture through, white
// ones keep the destination. As with the platform's monochrome masks, any
// pixel that is not pure white counts as black.

#include "platform/gfx/Bitmap.h"

namespace gfx {

// Draws the `source` rectangle of `image` at `at`, reading the mask at the
// same coordinates as the image; only what both cover is drawn.
void DrawMasked(TBitmap& dest, TPoint at, const TBitmap& image, const TBitmap& mask,
                const TRect& source);

void DrawMasked(TBitmap& dest, TPoint at, const TBitmap& image, const TBitmap& mask);

} // namespace gfx
