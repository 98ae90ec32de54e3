#pragma once
// Where everything stands in the 80 x 134 window picture. Rectangles are
// half-open: (Left, Top) inside, (Right, Bottom) outside.

#include "platform/gfx/Geometry.h"

namespace window {

using gfx::TPoint;
using gfx::TRect;

constexpr int WindowWidth = 80;
constexpr int WindowHeight = 134;

// The window's outline: the top rectangle united with the dial's ellipse.
constexpr TRect WindowTopRect{0, 0, 80, 94};
constexpr TRect WindowEllipseBox{0, 54, 81, 135};

constexpr TRect IndicatorRect{6, 15, 74, 24};
constexpr TRect MinimizeRect{63, 3, 77, 12};
constexpr TRect StoreRect{5, 28, 19, 38};
// Store and the four preset buttons share one row.
constexpr int PresetCount = 4;
constexpr TRect PresetRects[PresetCount] = {
    {19, 28, 33, 38}, {33, 28, 47, 38}, {47, 28, 61, 38}, {61, 28, 75, 38}};
constexpr TRect TrebleTrackRect{5, 41, 75, 48};
constexpr TRect BassTrackRect{5, 50, 75, 57};

// A slider knob's centre stays 3 pixels inside its track.
constexpr int ToneKnobInset = 3;

// The corner buttons' boxes (inclusive bounds in the hit test) and where
// their pictures are drawn.
constexpr TPoint NormalizePos{5, 59};
constexpr TPoint MutePos{61, 59};
constexpr int CornerButtonSize = 14;
// Corner buttons keep outside this circle around the dial's centre.
constexpr double CornerButtonClearance = 38;

// Fixed drawing places of the body's parts.
constexpr TPoint TrebleGroovePos{4, 40};
constexpr TPoint BassGroovePos{4, 49};
constexpr TPoint TrebleToneBarPos{8, 43};
constexpr TPoint BassToneBarPos{8, 52};
constexpr TPoint DialPos{8, 62};

// The indicator's glyphs: 13 cells of 5 pixels from (8, 16).
constexpr TPoint IndicatorTextPos{8, 16};
constexpr int IndicatorCells = 13;
constexpr int IndicatorCellWidth = 5;

// The indicator font imCharset: characters 32 to 95 in rows of 32 cells,
// each cell IndicatorCellWidth x 8 with its glyph in the top left 4 x 7.
constexpr int CharsetFirstCode = 32;
constexpr int CharsetLastCode = 95;
constexpr int CharsetColumns = 32;
constexpr int CharsetCellHeight = 8;
constexpr int GlyphWidth = 4;
constexpr int GlyphHeight = 7;

// Sprite sizes: the square dial, the tone bar as wide as the dial, and the
// square knob.
constexpr int DialSize = 64;
constexpr int ToneBarHeight = 3;
constexpr int KnobSize = 7;
// A slider knob's picture starts this far left of its x, at its track's
// top; the dial knob's this far up and left of its centre.
constexpr int ToneKnobPictureOffset = 4;
constexpr int VolumeKnobPictureOffset = 3;

// Cell `column` of a button sprite whose cells have the size of `button`:
// the raised one in the top row, the pressed one below it.
constexpr TRect ButtonCell(const TRect& button, int column, bool pressed) {
    return gfx::Bounds(column * button.Width(), pressed ? button.Height() : 0, button.Width(),
                       button.Height());
}

} // namespace window
