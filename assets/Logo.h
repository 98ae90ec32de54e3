#pragma once
// The logo the about boxes show, built into the programs from
// assets/pictures/imLogo.xpm.

#include "platform/gfx/Bitmap.h"

namespace assets {

constexpr int LogoWidth = 260;
constexpr int LogoHeight = 81;

// Read once, then shared. Raises gfx::EInvalidGraphic for a damaged picture.
const gfx::TBitmap& Logo();

} // namespace assets
