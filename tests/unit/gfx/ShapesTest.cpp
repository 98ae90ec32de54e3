// Lines leave out their end point; ellipses stay inside their box with the
// right and bottom edges excluded, outlined in the pen and filled with the brush.

#include "platform/gfx/Shapes.h"
#include "TextGrid.h"
#include "platform/gfx/Canvas.h"

#include <gtest/gtest.h>

namespace {

using gfx::TBitmap;
using gfx::TPoint;
using gfx::TRect;
using gfxtest::Basic;
using gfxtest::ToGrid;

struct TLineCase {
    const char* Name;
    TPoint From;
    TPoint To;
    const char* Expected;
};

class LineDrawing : public ::testing::TestWithParam<TLineCase> {};

// A new bitmap starts black, so the line is drawn in white and each '.' in the expected text is an
// untouched pixel.
TEST_P(LineDrawing, LeavesOutTheEndPoint) {
    TBitmap bitmap(6, 3);
    gfx::DrawLine(bitmap, GetParam().From, GetParam().To, gfx::clWhite);
    EXPECT_EQ(ToGrid(bitmap, Basic()), GetParam().Expected);
}

// Backwards shows that the rule follows the direction: from (4, 0) to (0, 0), column 4 is painted
// and column 0 is not. Steep goes row by row, with x at 5, 4.67 and 4.33 rounded to 5, 5 and 4. An
// end at x = 40000 drops the whole line, even the six columns that lie inside the bitmap.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineDrawing,
    ::testing::Values(TLineCase{"Horizontal", {0, 0}, {4, 0}, "####..\n......\n......\n"},
                      TLineCase{"Backwards", {4, 0}, {0, 0}, ".####.\n......\n......\n"},
                      TLineCase{"Vertical", {1, 0}, {1, 3}, ".#....\n.#....\n.#....\n"},
                      TLineCase{"Diagonal", {0, 0}, {3, 3}, "#.....\n.#....\n..#...\n"},
                      // Halfway rows go away from the start point.
                      TLineCase{"Shallow", {0, 0}, {4, 2}, "#.....\n.##...\n...#..\n"},
                      TLineCase{"Steep", {5, 0}, {4, 3}, ".....#\n.....#\n....#.\n"},
                      TLineCase{"Point", {2, 1}, {2, 1}, "......\n......\n......\n"},
                      TLineCase{"ClippedLeft", {-2, 1}, {3, 1}, "......\n###...\n......\n"},
                      TLineCase{
                          "BeyondCoordinateRange", {0, 0}, {40000, 0}, "......\n......\n......\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The apex (4, 0) ends the first segment and starts the second, so the second paints what the
// first leaves out. Only (8, 4), which starts no segment, stays black.
TEST(Polyline, DrawsTheChevronApexButNotTheLastPoint) {
    TBitmap bitmap(9, 5);
    const TPoint chevron[] = {{0, 4}, {4, 0}, {8, 4}};
    gfx::DrawPolyline(bitmap, chevron, gfx::clWhite);
    EXPECT_EQ(ToGrid(bitmap, Basic()), "....#....\n"
                                       "...#.#...\n"
                                       "..#...#..\n"
                                       ".#.....#.\n"
                                       "#........\n");
}

// The first LineTo paints columns 0 to 2 of row 0, and the second starts at (3, 0), which closes
// the corner. The pen rests on (3, 3) although that pixel is not painted.
TEST(Canvas, LineToMovesThePenAndLeavesOutOnlyTheLastEndPoint) {
    TBitmap bitmap(4, 4);
    gfx::TCanvas canvas(bitmap);
    canvas.PenColor = gfx::clWhite;
    canvas.MoveTo(0, 0);
    canvas.LineTo(3, 0);
    canvas.LineTo(3, 3);
    EXPECT_EQ(canvas.PenPos(), (TPoint{3, 3}));
    EXPECT_EQ(ToGrid(bitmap, Basic()), "####\n...#\n...#\n....\n");
}

struct TEllipseCase {
    const char* Name;
    TRect Box;
    int Width;
    int Height;
    const char* Expected; // 'r' pen, 'g' brush
};

class EllipseDrawing : public ::testing::TestWithParam<TEllipseCase> {};

TEST_P(EllipseDrawing, OutlinesInPenAndFillsWithBrush) {
    TBitmap bitmap(GetParam().Width, GetParam().Height);
    gfx::DrawEllipse(bitmap, GetParam().Box, gfx::RGB(255, 0, 0), gfx::RGB(0, 255, 0));
    EXPECT_EQ(ToGrid(bitmap, Basic()), GetParam().Expected);
}

// ClippedAtTopLeft is the circle of the first case moved by -3 both ways, so its last four rows
// and columns remain: "rgggggr" shows as "gggr". The box of BoxBeyondCoordinateRange covers the
// whole bitmap, yet with such coordinates nothing is drawn at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, EllipseDrawing,
    ::testing::Values(
        // The knob's ball: rows of 3, 5, 7, 7, 7, 5, 3 pixels.
        TEllipseCase{"Circle",
                     {0, 0, 7, 7},
                     7,
                     7,
                     "..rrr..\n"
                     ".rgggr.\n"
                     "rgggggr\n"
                     "rgggggr\n"
                     "rgggggr\n"
                     ".rgggr.\n"
                     "..rrr..\n"},
        // Nothing in column 6 or row 5.
        TEllipseCase{"RightAndBottomExclusive",
                     {1, 1, 6, 5},
                     7,
                     6,
                     ".......\n"
                     "..rrr..\n"
                     ".rgggr.\n"
                     ".rgggr.\n"
                     "..rrr..\n"
                     ".......\n"},
        TEllipseCase{"OneRowIsAllOutline", {0, 0, 5, 1}, 5, 1, "rrrrr\n"},
        // Rows above the bitmap still decide which visible pixels are outline.
        TEllipseCase{"ClippedAtTopLeft",
                     {-3, -3, 4, 4},
                     5,
                     5,
                     "gggr.\n"
                     "gggr.\n"
                     "ggr..\n"
                     "rr...\n"
                     ".....\n"},
        TEllipseCase{"InvertedBoxDrawsNothing", {5, 5, 0, 0}, 3, 2, "...\n...\n"},
        TEllipseCase{"BoxBeyondCoordinateRange", {-40000, 0, 40000, 2}, 3, 2, "...\n...\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The window outline, the dial and a lopsided box: every row is symmetric
// about the box's centre, the upper and lower halves mirror each other, and
// the ellipse touches all four edges.
class EllipseSpans : public ::testing::TestWithParam<TRect> {};

// Both ends of a span are inclusive, hence the - 1 in the sums. In the box {3, 2, 20, 11} the
// columns run from 3 to 19, so Left + Right is 22 in each row, and row 2 mirrors row 2 + 11 - 1 -
// 2 = 10.
TEST_P(EllipseSpans, AreSymmetricAndTouchTheBox) {
    const TRect box = GetParam();
    int left = box.Right;
    int right = box.Left;
    for (int y = box.Top; y < box.Bottom; ++y) {
        const auto span = gfx::EllipseRowSpan(box, y);
        // This has to end the test on failure, because the span is dereferenced next.
        ASSERT_TRUE(span) << "row " << y;
        EXPECT_EQ(span->Left + span->Right, box.Left + box.Right - 1) << "row " << y;
        const auto mirror = gfx::EllipseRowSpan(box, box.Top + box.Bottom - 1 - y);
        ASSERT_TRUE(mirror);
        EXPECT_EQ(span->Left, mirror->Left) << "row " << y;
        left = std::min(left, span->Left);
        right = std::max(right, span->Right);
    }
    // Comparing the extremes over all rows with the edges rules out both a gap at a side and a
    // span that sticks out of the box.
    EXPECT_EQ(left, box.Left);
    EXPECT_EQ(right, box.Right - 1);
    EXPECT_FALSE(gfx::EllipseRowSpan(box, box.Top - 1));
    EXPECT_FALSE(gfx::EllipseRowSpan(box, box.Bottom));
}

// Sides of 81 and 64 cover odd and even sizes: 81 rows have a middle row that mirrors itself, 64
// have none. The last box is 17 by 9 and lies off the origin.
INSTANTIATE_TEST_SUITE_P(Boxes, EllipseSpans,
                         ::testing::Values(TRect{0, 54, 81, 135}, TRect{0, 0, 64, 64},
                                           TRect{3, 2, 20, 11}));

} // namespace
