// Colour values, pixels, rectangle copies and fills; nothing outside a bitmap
// is touched and no rectangle is an error.

#include "platform/gfx/Blit.h"
#include "TextGrid.h"

#include <gtest/gtest.h>

namespace {

using gfx::TBitmap;
using gfx::TPoint;
using gfx::TRect;
using gfxtest::Basic;
using gfxtest::FromGrid;
using gfxtest::ToGrid;

TEST(Color, HoldsRedInTheLowestByteAndDropsTheHighestForPixels) {
    // Red 0x12 ends up lowest and blue 0x56 highest, giving 0x563412. In the next line the top
    // byte 0x7F is ignored and the same three parts come back.
    EXPECT_EQ(gfx::RGB(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(gfx::ToRGB(0x7F563412), (gfx::TRGB{0x12, 0x34, 0x56}));
    EXPECT_EQ(gfx::ToColor(gfx::TRGB{0xAB, 0xCD, 0xEF}), 0xEFCDAB);
    EXPECT_EQ(gfx::GetBValue(0x00FF0000), 0xFF);
}

// One unusable side empties both: a width of 4 with a height of -1 still reports a width of 0.
TEST(Bitmap, NegativeSizesGiveAnEmptyBitmap) {
    for (const auto& [width, height] : {std::pair{-3, 4}, std::pair{4, -1}, std::pair{0, 9}}) {
        const TBitmap bitmap(width, height);
        EXPECT_TRUE(bitmap.Empty());
        EXPECT_EQ(bitmap.Width(), 0);
        EXPECT_EQ(bitmap.Height(), 0);
    }
}

TEST(Bitmap, PixelsOutsideAreInvalidAndIgnored) {
    TBitmap bitmap(2, 2);
    // In a bitmap two pixels wide, column 2 is the first outside.
    bitmap.SetPixel(2, 0, gfx::clWhite);
    bitmap.SetPixel(-1, 1, gfx::clWhite);
    EXPECT_EQ(ToGrid(bitmap, Basic()), "..\n..\n");
    EXPECT_EQ(bitmap.Pixel(0, 2), gfx::clInvalid);
    EXPECT_TRUE(bitmap.ScanLine(-1).empty());
    EXPECT_EQ(bitmap.ScanLine(1).size(), 2U);
}

TEST(Bitmap, SetSizeKeepsTheSharedPixels) {
    TBitmap bitmap = FromGrid("rg\nb#", Basic());
    // Grows and shrinks at once: the added column gets the colour of a new bitmap, and the second
    // row is dropped.
    bitmap.SetSize(3, 1);
    EXPECT_EQ(ToGrid(bitmap, Basic()), "rg.\n");
}

// Source runs from Left and Top up to, but not including, Right and Bottom, so {1, 1, 2, 2} is a
// single pixel.
struct TCopyCase {
    const char* Name;
    TPoint At;
    TRect Source;
    const char* Expected;
};

class RectangleCopy : public ::testing::TestWithParam<TCopyCase> {};

TEST_P(RectangleCopy, IsClippedToBothBitmaps) {
    const TBitmap source = FromGrid("rgb\n#rb", Basic());
    TBitmap dest(4, 3);
    gfx::CopyRect(dest, GetParam().At, source, GetParam().Source);
    EXPECT_EQ(ToGrid(dest, Basic()), GetParam().Expected);
}

// In BeforeLeftAndTop the target starts at -1, -1, so the source's first row and column fall away
// and its "rb" lands in the top left corner. FarAway lies 647 short of the largest 32-bit integer,
// where the clipping arithmetic must not wrap round into the bitmap.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleCopy,
    ::testing::Values(
        TCopyCase{"Whole", {0, 0}, {0, 0, 3, 2}, "rgb.\n#rb.\n....\n"},
        TCopyCase{"Part", {3, 2}, {1, 1, 2, 2}, "....\n....\n...r\n"},
        TCopyCase{"PastRightAndBottom", {2, 1}, {0, 0, 3, 2}, "....\n..rg\n..#r\n"},
        TCopyCase{"BeforeLeftAndTop", {-1, -1}, {0, 0, 3, 2}, "rb..\n....\n....\n"},
        // Source columns that do not exist are left out, not shifted.
        TCopyCase{"SourcePartlyOutside", {0, 0}, {-1, 0, 2, 1}, ".rg.\n....\n....\n"},
        TCopyCase{"InvertedSource", {0, 0}, {2, 0, 0, 2}, "....\n....\n....\n"},
        TCopyCase{"FarAway", {2147483000, -2147483000}, {0, 0, 3, 2}, "....\n....\n....\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Source and target overlap here. Copying pixel by pixel from the left would spread the first one
// and give "rrrr." instead of "rrgb.", and the column would turn into three r's from the top down.
TEST(RectangleCopy, WithinOneBitmapReadsEverySourcePixelBeforeOverwritingIt) {
    TBitmap row = FromGrid("rgb..", Basic());
    gfx::CopyRect(row, {1, 0}, row, {0, 0, 3, 1});
    EXPECT_EQ(ToGrid(row, Basic()), "rrgb.\n");

    TBitmap column = FromGrid("r\ng\nb", Basic());
    gfx::CopyRect(column, {0, 1}, column, {0, 0, 1, 2});
    EXPECT_EQ(ToGrid(column, Basic()), "r\nr\ng\n");
}

TEST(FillRect, CoversOnlyTheRectangleInsideTheBitmap) {
    TBitmap bitmap(4, 3);
    // Clipped to columns 0 and 1 and rows 1 and 2. The second rectangle has its right edge left of
    // its left edge, so it fills nothing.
    gfx::FillRect(bitmap, {-1, 1, 2, 9}, gfx::clWhite);
    gfx::FillRect(bitmap, {3, 0, 1, 1}, gfx::clWhite);
    EXPECT_EQ(ToGrid(bitmap, Basic()), "....\n##..\n##..\n");
}

} // namespace
