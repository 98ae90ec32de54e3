#pragma once
// Clipping of a rectangle transfer between two bitmaps, shared by the plain
// and the masked copies.

#include "platform/gfx/Geometry.h"

#include <optional>

namespace gfx {

// A transfer cut down to the pixels that exist in both bitmaps.
struct TTransfer {
    TRect Source; // inside the source bitmap
    TPoint At;    // top left of the copy in the destination bitmap
};

// Nothing when no pixel is left; the arithmetic cannot overflow.
std::optional<TTransfer> ClipTransfer(const TRect& destBounds, TPoint at, const TRect& srcBounds,
                                      const TRect& source);

} // namespace gfx
