#pragma once
// The window as the default colour scheme will roughly show it, put together
// from the templates at their places, to check that the pictures line up.
// The colours are approximations; the real rendering lives with the window.

#include "platform/gfx/Bitmap.h"

namespace render {

gfx::TBitmap ComposePreview();

} // namespace render
