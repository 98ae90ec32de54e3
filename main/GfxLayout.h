#pragma once
// The layout's rectangles and points as the drawing layer takes them, and
// the cells of the button sprites.

#include "Layout.h"
#include "platform/gfx/Geometry.h"

namespace unMain {

constexpr gfx::TRect ToRect(const TLayoutRect& rect) {
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

constexpr gfx::TPoint ToPoint(TLayoutPoint point) {
    return {point.X, point.Y};
}

// Cell `column` of a button sprite whose cells have the size of `button`:
// the raised one in the top row, the pressed one below it.
constexpr gfx::TRect ButtonCell(const TLayoutRect& button, int column, bool pressed) {
    return gfx::Bounds(column * button.Width(), pressed ? button.Height() : 0, button.Width(),
                       button.Height());
}

} // namespace unMain
