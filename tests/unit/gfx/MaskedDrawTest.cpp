// Masked drawing lets the picture through where the mask is black, and image
// lists draw one cell of a strip through its own part of the mask.

#include "platform/gfx/MaskedDraw.h"
#include "TextGrid.h"
#include "platform/gfx/ImageList.h"

#include <gtest/gtest.h>

namespace {

using gfx::TBitmap;
using gfxtest::Basic;
using gfxtest::FromGrid;
using gfxtest::ToGrid;

// Masks: 'X' black lets through, '-' white keeps, 'o' a grey counts as black.
const gfxtest::TLegend MaskKeys{
    {'X', gfx::clBlack}, {'-', gfx::clWhite}, {'o', gfx::RGB(128, 128, 128)}};

TBitmap Mask(const char* grid) {
    return FromGrid(grid, MaskKeys);
}

TEST(MaskedDraw, DrawsWhereTheMaskIsNotWhite) {
    TBitmap dest(3, 2, gfx::clWhite);
    gfx::DrawMasked(dest, {0, 0}, FromGrid("rgb\nrgb", Basic()), Mask("X-X\n-oX"));
    EXPECT_EQ(ToGrid(dest, Basic()), "r#b\n#gb\n");
}

TEST(MaskedDraw, IsClippedToTheDestinationAndToWhatTheMaskCovers) {
    const TBitmap image = FromGrid("rgb\nrgb", Basic());
    TBitmap shifted(3, 2, gfx::clWhite);
    gfx::DrawMasked(shifted, {-1, 1}, image, Mask("XXX\nXXX"));
    EXPECT_EQ(ToGrid(shifted, Basic()), "###\ngb#\n");

    TBitmap narrowMask(3, 2, gfx::clWhite);
    gfx::DrawMasked(narrowMask, {0, 0}, image, Mask("XX"));
    EXPECT_EQ(ToGrid(narrowMask, Basic()), "rg#\n###\n");
}

class ImageListCells : public ::testing::Test {
protected:
    ImageListCells() : List(2, 2) {
        First = List.Add(FromGrid("rgbr\ngbrg", Basic()), Mask("X-XX\n-X-X"));
    }

    TBitmap DrawCell(int index) const {
        TBitmap dest(3, 2, gfx::clWhite);
        List.Draw(dest, 1, 0, index);
        return dest;
    }

    gfx::TImageList List;
    int First = -1;
};

TEST_F(ImageListCells, SplitsAStripIntoCellsAndDrawsOneThroughItsMask) {
    EXPECT_EQ(First, 0);
    EXPECT_EQ(List.Count(), 2);
    EXPECT_EQ(ToGrid(DrawCell(0), Basic()), "#r#\n##b\n");
    EXPECT_EQ(ToGrid(DrawCell(1), Basic()), "#br\n##g\n");
}

TEST_F(ImageListCells, AddsOnlyWholeCellsAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(List.Add(FromGrid("rgb\nrgb", Basic())), 2); // the third column is left over
    EXPECT_EQ(List.Add(FromGrid("rg", Basic())), -1);      // one row short
    EXPECT_EQ(List.Add(FromGrid("r\nr", Basic())), -1);    // narrower than a cell
    EXPECT_EQ(List.Add(FromGrid("rg\nrg", Basic()), Mask("XX")), -1);
    EXPECT_EQ(List.Count(), 3);
    EXPECT_EQ(ToGrid(DrawCell(2), Basic()), "#rg\n#rg\n");
}

TEST_F(ImageListCells, IndexesOutsideTheListDrawNothing) {
    for (const int index : {-1, 2, 1000}) {
        EXPECT_EQ(ToGrid(DrawCell(index), Basic()), "###\n###\n");
        EXPECT_TRUE(List.Image(index).Empty());
    }
}

TEST_F(ImageListCells, KeepsItsOwnCopiesUntilResized) {
    TBitmap image = FromGrid("bb\nbb", Basic());
    const int index = List.Add(image);
    image.SetPixel(0, 0, gfx::clBlack);
    EXPECT_EQ(List.Image(index), FromGrid("bb\nbb", Basic()));
    EXPECT_EQ(List.Mask(1), Mask("XX\n-X"));

    List.SetSize(3, 3);
    EXPECT_EQ(List.Count(), 0);
}

} // namespace
