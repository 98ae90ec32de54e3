#pragma once
// Small pictures written as text, one character per pixel and one line per
// row, so that a test shows the expected picture itself.

#include "platform/gfx/Bitmap.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gfxtest {

using TLegend = std::vector<std::pair<char, gfx::TColor>>;

// Pixels of a colour not in the legend show as '?'.
std::string ToGrid(const gfx::TBitmap& bitmap, const TLegend& legend);

// Rows separated by '\n'; leading and trailing line breaks are ignored.
gfx::TBitmap FromGrid(std::string_view grid, const TLegend& legend);

// The usual legend: '.' black, '#' white, 'r' red, 'g' green, 'b' blue.
const TLegend& Basic();

} // namespace gfxtest
