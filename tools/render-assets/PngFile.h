#pragma once
// Saving a bitmap as a PNG file, enlarged without smoothing.

#include "platform/gfx/Bitmap.h"

#include <string>

namespace render {

// False when the file could not be written.
bool SavePng(const gfx::TBitmap& bitmap, int scale, const std::string& path);

} // namespace render
