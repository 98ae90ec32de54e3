#pragma once
// PNG files of pictures with their transparent parts: the window cut to its
// outline, and icons through their masks, enlarged without smoothing.

#include "platform/gfx/Bitmap.h"
#include "platform/vcl/Types.h"

#include <string>

namespace render {

// False when the file could not be written.
bool SaveWindowPng(const gfx::TBitmap& window, int scale, const std::string& path);
bool SaveIconPng(const vcl::TIconPicture& icon, int scale, const std::string& path);

} // namespace render
