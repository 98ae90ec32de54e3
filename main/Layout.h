#pragma once
// Where everything stands in the 80 x 134 window picture. Rectangles are
// half-open: (Left, Top) inside, (Right, Bottom) outside.

namespace unMain {

struct TLayoutRect {
    int Left, Top, Right, Bottom;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    constexpr bool Contains(int x, int y) const {
        return Left <= x && x < Right && Top <= y && y < Bottom;
    }
};

struct TLayoutPoint {
    int X, Y;
};

constexpr int WindowWidth = 80;
constexpr int WindowHeight = 134;

// The window's outline: the top rectangle united with the dial's ellipse.
constexpr TLayoutRect WindowTopRect{0, 0, 80, 94};
constexpr TLayoutRect WindowEllipseBox{0, 54, 81, 135};

constexpr TLayoutRect IndicatorRect{6, 15, 74, 24};
constexpr TLayoutRect MinimizeRect{63, 3, 77, 12};
constexpr TLayoutRect StoreRect{5, 28, 19, 38};
constexpr TLayoutRect PresetRects[4] = {
    {19, 28, 33, 38}, {33, 28, 47, 38}, {47, 28, 61, 38}, {61, 28, 75, 38}};
constexpr TLayoutRect TrebleTrackRect{5, 41, 75, 48};
constexpr TLayoutRect BassTrackRect{5, 50, 75, 57};

// A slider knob's centre stays 3 pixels inside its track.
constexpr int ToneKnobInset = 3;

// The corner buttons' boxes (inclusive bounds in the hit test) and where
// their pictures are drawn.
constexpr TLayoutPoint NormalizePos{5, 59};
constexpr TLayoutPoint MutePos{61, 59};
constexpr int CornerButtonSize = 14;
// Corner buttons keep outside this circle around the dial's centre.
constexpr double CornerButtonClearance = 38;

// Fixed drawing places of the body's parts.
constexpr TLayoutPoint TrebleGroovePos{4, 40};
constexpr TLayoutPoint BassGroovePos{4, 49};
constexpr TLayoutPoint TrebleToneBarPos{8, 43};
constexpr TLayoutPoint BassToneBarPos{8, 52};
constexpr TLayoutPoint DialPos{8, 62};

// The indicator's glyphs: 13 cells of 5 pixels from (8, 16).
constexpr TLayoutPoint IndicatorTextPos{8, 16};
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

} // namespace unMain
