// The window body lines up with the window's outline and layout, and the
// buttons show the same glyph raised and pressed.

#include "assets/Assets.h"
#include "platform/gfx/Shapes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using gfx::TBitmap;
using gfx::TColor;
using gfx::TPoint;

// Marks the pixels outside the window. Its channels differ, so it can never pass for one of the
// greys inside.
constexpr TColor KeyColour = gfx::RGB(36, 177, 176);
// The flat surface between raised and sunken edges. The shade cases compare against its level,
// 191.
constexpr TColor Face = gfx::RGB(191, 191, 191);

// The outline is a rectangle that runs into a half circle. The ellipse's box is 81 by 81 and
// starts at row 54, so its middle and widest row is 54 + 40 = 94, just where the straight sides
// stop. Left and Right are both inside the span, and a row the ellipse does not reach counts as
// outside.
bool InWindow(int x, int y) {
    if (y < 94) return true;
    const auto span = gfx::EllipseRowSpan({0, 54, 81, 135}, y);
    return span && x >= span->Left && x <= span->Right;
}

// Every pixel is tested against one of two rules, so the picture and the outline must agree
// exactly: a key pixel inside fails as not grey, and a grey one outside fails as not the key.
// ASSERT stops at the first wrong pixel instead of listing thousands.
TEST(Body, IsGreyInsideTheWindowOutlineAndKeyedOutsideIt) {
    const TBitmap& body = assets::Picture("imPreBkg");
    for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x) {
            const gfx::TRGB pixel = gfx::ToRGB(body.Pixel(x, y));
            if (!InWindow(x, y))
                ASSERT_EQ(body.Pixel(x, y), KeyColour) << x << "," << y;
            else
                ASSERT_TRUE(pixel.R == pixel.G && pixel.G == pixel.B) << x << "," << y;
        }
}

// Raised: lighter than the face at the top left edge, darker at the right.
// Sunken frames around the indicator and the dial: the other way round.
struct TShadeCase {
    // Serves as the description of the spot and, without its spaces, as the name of the test.
    const char* Where;
    TPoint Point;
    // False means strictly darker. A point of exactly the face grey fails either way.
    bool Lighter;
};

class BodyShade : public ::testing::TestWithParam<TShadeCase> {};

// Looking at red alone is enough, because the test above holds the pixels inside the outline to
// three equal channels.
TEST_P(BodyShade, FollowsTheBevels) {
    const gfx::TRGB pixel =
        gfx::ToRGB(assets::Picture("imPreBkg").Pixel(GetParam().Point.X, GetParam().Point.Y));
    if (GetParam().Lighter)
        EXPECT_GT(pixel.R, 191);
    else
        EXPECT_LT(pixel.R, 191);
}

INSTANTIATE_TEST_SUITE_P(Edges, BodyShade,
                         ::testing::Values(TShadeCase{"left edge", {0, 40}, true},
                                           TShadeCase{"top edge", {40, 0}, true},
                                           TShadeCase{"right edge", {79, 40}, false},
                                           TShadeCase{"bottom", {39, 133}, false},
                                           TShadeCase{"indicator top left", {4, 13}, false},
                                           TShadeCase{"indicator bottom right", {75, 25}, true},
                                           TShadeCase{"ring above the dial", {39, 61}, false},
                                           TShadeCase{"ring below the dial", {40, 126}, true},
                                           TShadeCase{"ring left of the dial", {7, 93}, false},
                                           TShadeCase{"ring right of the dial", {72, 94}, true}),
                         [](const auto& info) {
                             // Googletest allows only letters, digits and underscores in these
                             // names, so "left edge" becomes "leftedge".
                             std::string name = info.param.Where;
                             std::erase(name, ' ');
                             return name;
                         });

// Anything that is not the face grey counts as lettering. The scan starts at row 2, so a letter
// reaching up into row 2 or 3 would show as a smaller first row. It stops before row 13, where the
// indicator's sunken frame is already found by the shade cases.
TEST(Body, TitleLetteringStaysInRowsFourToTwelve) {
    const TBitmap& body = assets::Picture("imPreBkg");
    std::set<int> letteredRows;
    for (int y = 2; y < 13; ++y)
        for (int x = 3; x < 62; ++x)
            if (body.Pixel(x, y) != Face) letteredRows.insert(y);
    // The set must hold something before its first and last elements are read, hence ASSERT and
    // not EXPECT.
    ASSERT_FALSE(letteredRows.empty());
    EXPECT_EQ(*letteredRows.begin(), 4);
    EXPECT_EQ(*letteredRows.rbegin(), 12);
}

TEST(Groove, MeetsTheBodyWithTheFaceGreyAtItsEnds) {
    const TBitmap& groove = assets::Picture("imGroove");
    // The four corners of the 72 by 9 picture, so the last column is 71 and the last row is 8.
    for (const TPoint corner : {TPoint{0, 0}, TPoint{71, 0}, TPoint{0, 8}, TPoint{71, 8}})
        EXPECT_EQ(groove.Pixel(corner.X, corner.Y), Face);
}

// The black pixels of a cell's inside, away from its two-pixel bevel.
std::set<std::pair<int, int>> Glyph(const TBitmap& picture, const gfx::TRect& cell) {
    // The bevel has to be left out because it contains black itself: a pressed cell is black in
    // its top left corner, which would otherwise count as part of the glyph.
    constexpr int Bevel = 2;
    std::set<std::pair<int, int>> glyph;
    // Positions are stored relative to the cell, so that glyphs from different cells can be
    // compared. In a cell of 14 by 9 the scan covers columns 2 to 11 and rows 2 to 6.
    for (int y = cell.Top + Bevel; y < cell.Bottom - Bevel; ++y)
        for (int x = cell.Left + Bevel; x < cell.Right - Bevel; ++x)
            if (picture.Pixel(x, y) == gfx::clBlack) glyph.emplace(x - cell.Left, y - cell.Top);
    return glyph;
}

// Both rectangles lie in the same picture, and their right and bottom edges are the first column
// and row no longer in the cell.
struct TButtonCase {
    const char* Picture;
    gfx::TRect Raised;
    gfx::TRect Pressed;
};

class ButtonCells : public ::testing::TestWithParam<TButtonCase> {};

// A black pixel at (5, 4) of the raised cell must be at (6, 5) of the pressed one, with no others
// added or lost. The raised glyph therefore has to stay clear of the last column and row inside
// the bevel: shifted from there, it would leave the scanned area and the sets would differ.
TEST_P(ButtonCells, PressedShowsTheGlyphOnePixelDownRightAndTheBevelInverted) {
    const TBitmap& picture = assets::Picture(GetParam().Picture);
    const auto raised = Glyph(picture, GetParam().Raised);
    std::set<std::pair<int, int>> shifted;
    for (const auto& [x, y] : raised)
        shifted.emplace(x + 1, y + 1);
    EXPECT_FALSE(raised.empty());
    EXPECT_EQ(Glyph(picture, GetParam().Pressed), shifted);
    // The corner pixel stands for the whole bevel: light when raised, dark when pressed.
    EXPECT_EQ(picture.Pixel(GetParam().Raised.Left, GetParam().Raised.Top), gfx::clWhite);
    EXPECT_EQ(picture.Pixel(GetParam().Pressed.Left, GetParam().Pressed.Top), gfx::clBlack);
}

// Reads the whole picture, not just the cell of the case, so the five preset cases repeat the same
// scan.
TEST_P(ButtonCells, UseOnlyTheButtonGreys) {
    const std::set<TColor> greys{gfx::RGB(0, 0, 0), gfx::RGB(127, 127, 127), Face,
                                 gfx::RGB(223, 223, 223), gfx::RGB(255, 255, 255)};
    const TBitmap& picture = assets::Picture(GetParam().Picture);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            ASSERT_TRUE(greys.contains(picture.Pixel(x, y))) << x << "," << y;
}

// Pressed cells lie directly below their raised ones: from row 9 in the minimize picture, from row
// 10 in the presets, where five buttons follow each other in steps of 14 columns.
INSTANTIATE_TEST_SUITE_P(
    Cells, ButtonCells,
    ::testing::Values(TButtonCase{"imPreMinimize", {0, 0, 14, 9}, {0, 9, 14, 18}},
                      TButtonCase{"imPrePresets", {0, 0, 14, 10}, {0, 10, 14, 20}},
                      TButtonCase{"imPrePresets", {14, 0, 28, 10}, {14, 10, 28, 20}},
                      TButtonCase{"imPrePresets", {28, 0, 42, 10}, {28, 10, 42, 20}},
                      TButtonCase{"imPrePresets", {42, 0, 56, 10}, {42, 10, 56, 20}},
                      TButtonCase{"imPrePresets", {56, 0, 70, 10}, {56, 10, 70, 20}}));

} // namespace
