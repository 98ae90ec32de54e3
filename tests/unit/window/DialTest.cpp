// The dial and the tone bar from the high, mid and low colours, for the
// three gradient types and an unknown one, and their muted variants.

#include "DisplayFixture.h"
#include "SchemeChange.h"

#include <gtest/gtest.h>

namespace window {
namespace {

using gfx::RGB;

class Dial : public ::testing::Test {
protected:
    void Build(std::uint8_t gradientType) {
        ChangeScheme(Skin, [&](TColourScheme& s) { s.FGradientType = gradientType; });
        Skin.BuildDial();
    }
    TSkin Skin;
};

TEST_F(Dial, LinearRowsRunFromHighThroughMidToLow) {
    Build(gtLinear);
    const struct {
        int Row;
        gfx::TColor Colour;
    } rows[] = {
        {0, RGB(255, 154, 146)}, // upper step 1
        {30, RGB(255, 252, 5)},  // upper step 31
        {31, RGB(255, 255, 0)},  // exactly mid
        {32, RGB(247, 255, 0)},  // lower step 1
        {63, RGB(13, 255, 13)},  // exactly low
    };
    for (const auto& r : rows)
        for (const int column : {0, 31, 63})
            EXPECT_EQ(Skin.Pictures().imVolume.Pixel(column, r.Row), r.Colour)
                << "row " << r.Row << " column " << column;
}

TEST_F(Dial, ToneBarRunsFromLowThroughMidToHigh) {
    Build(gtRadial);
    const struct {
        int Column;
        gfx::TColor Colour;
    } columns[] = {
        {0, RGB(13, 255, 13)},    {31, RGB(247, 255, 0)}, {32, RGB(255, 255, 0)},
        {33, RGB(255, 248, 9)}, // upper step 30; green 248.5 rounds to even
        {63, RGB(255, 151, 151)},
    };
    for (const auto& c : columns)
        for (int row = 0; row < ToneBarHeight; ++row)
            EXPECT_EQ(Skin.Pictures().imTone.Pixel(c.Column, row), c.Colour)
                << "column " << c.Column << " row " << row;
}

TEST_F(Dial, AHalfRoundsToEven) {
    ChangeScheme(Skin, [](TColourScheme& s) {
        s.FHighColor = RGB(255, 0, 0);
        s.FMidColor = RGB(207, 0, 0);
    });
    Build(gtLinear);
    EXPECT_EQ(gfx::GetRValue(Skin.Pictures().imVolume.Pixel(0, 0)), 254); // 253.5
}

TEST_F(Dial, EachShapeLeavesItsOwnTrace) {
    const struct {
        std::uint8_t Type;
        int X, Y;
        gfx::TColor Colour;
    } cases[] = {
        {gtRadial, 0, 0, RGB(255, 151, 151)},  // above the first circle: the fill
        {gtRadial, 31, 0, RGB(255, 154, 146)}, // the top of the second circle
        {gtCorner, 31, 5, RGB(255, 167, 127)}, // the chevron of upper step 5
        {gtCorner, 0, 40, RGB(255, 180, 109)}, // its left arm of upper step 9
        {gtCorner, 0, 0, RGB(255, 151, 151)},
        {7, 0, 63, RGB(255, 151, 151)}, // an unknown type draws no shape
    };
    for (const auto& c : cases) {
        Build(c.Type);
        EXPECT_EQ(Skin.Pictures().imVolume.Pixel(c.X, c.Y), c.Colour)
            << "type " << int(c.Type) << " at " << c.X << "," << c.Y;
        EXPECT_EQ(Skin.Pictures().imTone.Pixel(0, 0), RGB(13, 255, 13))
            << "the tone bar is always written";
    }
}

TEST_F(Dial, EqualColoursGiveAFlatDialWithTheEngravedLine) {
    const gfx::TColor flat = RGB(100, 150, 200);
    ChangeScheme(Skin, [&](TColourScheme& s) { s.FHighColor = s.FMidColor = s.FLowColor = flat; });
    for (const std::uint8_t type : {0, 1, 2, 7}) { // linear, radial, corner, unknown
        Build(type);
        for (int y = 0; y < DialSize; ++y) {
            for (int x = 0; x < DialSize; ++x) {
                const gfx::TColor expected = x == 30   ? RGB(75, 111, 150)
                                             : x == 32 ? RGB(132, 200, 255)
                                                       : flat;
                ASSERT_EQ(Skin.Pictures().imVolume.Pixel(x, y), expected)
                    << "type " << int(type) << " at " << x << "," << y;
            }
            if (y < ToneBarHeight) {
                for (int x = 0; x < DialSize; ++x)
                    ASSERT_EQ(Skin.Pictures().imTone.Pixel(x, y), flat) << x << "," << y;
            }
        }
    }
}

TEST_F(Dial, MutedVariantsTakeAQuarterOff) {
    ChangeScheme(Skin, [](TColourScheme& s) {
        s.FHighColor = s.FMidColor = s.FLowColor = RGB(255, 1, 4);
        s.FGradientType = gtLinear;
    });
    Skin.RebuildDialList();
    EXPECT_EQ(Skin.Pictures().ilVolume.Image(0).Pixel(0, 0), RGB(255, 1, 4));
    EXPECT_EQ(Skin.Pictures().ilVolume.Image(1).Pixel(0, 0), RGB(189, 0, 3));
    EXPECT_EQ(Skin.Pictures().imVolume.Pixel(0, 0), RGB(189, 0, 3)) << "darkened in place";
    EXPECT_EQ(Skin.Pictures().imTone.Pixel(5, 1), RGB(255, 1, 4));
    EXPECT_EQ(Skin.Pictures().imToneMuted.Pixel(5, 1), RGB(189, 0, 3));
}

// A dial built for the first time holds black.
constexpr gfx::TColor FreshDial = gfx::clBlack;

TEST(FreeDial, KeepsWhatTheDialHeldOutsideTheCircles) {
    TSkin skin(FreeSkinOptions);
    skin.BuildDial();
    EXPECT_EQ(skin.Pictures().imVolume.Pixel(0, 0), FreshDial);
    EXPECT_EQ(skin.Pictures().imVolume.Pixel(31, 0), RGB(255, 154, 146));
}

// The free dial is the full edition's radial one but for the fill: where
// they differ, the free one shows white circle fill or what it held before.
TEST(FreeDial, DiffersFromTheFullRadialDialOnlyInItsFill) {
    const gfx::TColor before = FreshDial;
    TSkin full;
    ChangeScheme(full, [](TColourScheme& s) { s.FGradientType = gtRadial; });
    full.BuildDial();
    TSkin free(FreeSkinOptions);
    free.BuildDial();
    int same = 0;
    for (int y = 0; y < DialSize; ++y)
        for (int x = 0; x < DialSize; ++x) {
            const gfx::TColor seen = free.Pictures().imVolume.Pixel(x, y);
            if (seen == full.Pictures().imVolume.Pixel(x, y))
                ++same;
            else
                EXPECT_TRUE(seen == gfx::clWhite || seen == before) << x << "," << y;
        }
    EXPECT_GT(same, DialSize * DialSize / 2) << "the rings are the full dial's";
}

} // namespace
} // namespace window
