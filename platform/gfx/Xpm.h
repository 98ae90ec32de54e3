#pragma once
// Reading pictures in the XPM text format (version 3, the C array of strings;
// also its bare lines): a values line "width height colours chars-per-pixel",
// a colour table with "c #RRGGBB" or "c None" per key of 1 or 2 characters,
// then one string per pixel row.
// Anything malformed raises EInvalidGraphic; nothing is returned half read.

#include "platform/gfx/Bitmap.h"

#include <span>
#include <string_view>

namespace gfx {

// Pixels of the colour None are black in the picture and white in the mask;
// every other pixel is black in the mask.
struct TXpmImage {
    TBitmap Picture;
    TBitmap Mask;
};

// The strings of the array, in order, as a C++ file that includes an XPM
// file sees them.
TXpmImage ParseXpm(std::span<const char* const> lines);
TXpmImage ParseXpm(std::span<const std::string_view> lines);

// The text of an XPM file: the C array with its comments, or, when the text
// holds no quoted strings at all, one XPM string per line.
TXpmImage LoadXpm(std::string_view text);

} // namespace gfx
