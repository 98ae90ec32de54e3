// Tinting the grey templates into the working sprites, and the sprites the
// start-up build makes of them.

#include "SchemeChange.h"
#include "TextGrid.h"
#include "window/Skin.h"

#include <gtest/gtest.h>

namespace window {
namespace {

using gfx::RGB;

// 192 is the neutral channel value: tinting with it leaves a template's grey as it is.
constexpr gfx::TColor DefaultBackground = RGB(192, 192, 192);
// One full channel and two empty ones, so a single colour shows the cap, the scaling and the fall
// to zero.
constexpr gfx::TColor Red = RGB(255, 0, 0);

struct TTintCase {
    gfx::TColor Colour;
    std::uint8_t Grey;
    gfx::TColor Expected;
};

class TintTemplate : public ::testing::TestWithParam<TTintCase> {};

TEST_P(TintTemplate, ScalesEachChannelOfEveryPixel) {
    const TTintCase& c = GetParam();
    // The sides differ, so a mix-up of width and height would show. The first and the last pixel
    // are checked to see that the tint reaches both ends.
    const gfx::TBitmap grey(3, 2, RGB(c.Grey, c.Grey, c.Grey));
    // Starts empty, so the call itself has to give it the template's size.
    gfx::TBitmap tinted;
    TSkin::TintTemplate(grey, tinted, c.Colour);
    ASSERT_EQ(tinted.Width(), 3);
    ASSERT_EQ(tinted.Height(), 2);
    EXPECT_EQ(tinted.Pixel(0, 0), c.Expected);
    EXPECT_EQ(tinted.Pixel(2, 1), c.Expected);
}

// In the last row 96 is half of 192, so the channels come to 0.5, 3.5 and 1.5 and are expected as
// 1, 3 and 2.
INSTANTIATE_TEST_SUITE_P(GreysAndColours, TintTemplate,
                         ::testing::Values(TTintCase{DefaultBackground, 191, RGB(191, 191, 191)},
                                           TTintCase{DefaultBackground, 255, RGB(255, 255, 255)},
                                           TTintCase{Red, 255, RGB(255, 0, 0)}, // capped
                                           TTintCase{Red, 191, RGB(254, 0, 0)},
                                           TTintCase{Red, 0, RGB(0, 0, 0)},
                                           // The factor's own rounding decides the exact halves.
                                           TTintCase{RGB(1, 7, 3), 96, RGB(1, 3, 2)}));

// GoogleTest makes a new fixture for each test, so a scheme changed in one test does not reach the
// next.
class SkinBuild : public ::testing::Test {
protected:
    SkinBuild() { Skin.BuildSkin(); }
    TSkin Skin;
};

TEST_F(SkinBuild, TintsTheBodyWithTheBackgroundColour) {
    // The template's face (2,2) is grey 191, its corner (0,0) white.
    ASSERT_EQ(Skin.imPreBkg.Pixel(2, 2), RGB(191, 191, 191));
    ASSERT_EQ(Skin.imPreBkg.Pixel(0, 0), gfx::clWhite);
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(2, 2), RGB(191, 191, 191));
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(0, 0), gfx::clWhite);
    ChangeScheme(Skin, [](TColourScheme& s) { s.FBkgColor = Red; });
    // Tints the template again with the scheme just set. The grey face becomes 191 * 255 / 192 =
    // 253.67, rounded to 254, in red and 0 in green and blue.
    Skin.RebuildBody();
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(2, 2), RGB(254, 0, 0));
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(0, 0), Red);
    EXPECT_EQ(Skin.imPreBkg.Pixel(2, 2), RGB(191, 191, 191)) << "the template is only read";
}

TEST_F(SkinBuild, ABlackSliderColourKeepsTheKnobsGlint) {
    // Black multiplies every template pixel to zero, so whatever is still bright afterwards was
    // put in after the tint. In the grid that is the single mark at column 2, row 2.
    ChangeScheme(Skin, [](TColourScheme& s) { s.FSliderColor = gfx::clBlack; });
    Skin.RebuildSliderSprites();
    EXPECT_EQ(gfxtest::ToGrid(Skin.Pictures().ilKnob.Image(0), gfxtest::Basic()), ".......\n"
                                                                                  ".......\n"
                                                                                  "..#....\n"
                                                                                  ".......\n"
                                                                                  ".......\n"
                                                                                  ".......\n"
                                                                                  ".......\n");
    for (const gfx::TImageList* list : {&Skin.Pictures().ilNormalize, &Skin.Pictures().ilMute}) {
        ASSERT_EQ(list->Count(), 2);
        for (int entry = 0; entry < 2; ++entry) {
            // Only pixels whose mask is black are compared, since these are the ones that show
            // when the entry is drawn. The colour outside them does not matter here.
            const gfx::TBitmap image = list->Image(entry);
            const gfx::TBitmap mask = list->Mask(entry);
            for (int y = 0; y < image.Height(); ++y)
                for (int x = 0; x < image.Width(); ++x)
                    if (mask.Pixel(x, y) == gfx::clBlack) {
                        ASSERT_EQ(image.Pixel(x, y), gfx::clBlack) << x << "," << y;
                    }
        }
    }
}

TEST_F(SkinBuild, RecoloursTheFontInkAndPaperApart) {
    // Ink and paper differ in each channel, so swapping the two or mixing up channels cannot go
    // unnoticed.
    const gfx::TColor ink = RGB(1, 2, 3);
    const gfx::TColor paper = RGB(4, 5, 6);
    Skin.RecolourCharsetInk(ink);
    Skin.RecolourCharsetPaper(paper);
    int inkPixels = 0;
    for (int y = 0; y < Skin.Pictures().imCharset.Height(); ++y) {
        for (int x = 0; x < Skin.Pictures().imCharset.Width(); ++x) {
            // Ink is recognised in the untouched template, where it is black. The recoloured font
            // could not tell the two apart once ink and paper were given the same colour.
            const bool isInk = Skin.imPreCharset.Pixel(x, y) == gfx::clBlack;
            ASSERT_EQ(Skin.Pictures().imCharset.Pixel(x, y), isInk ? ink : paper) << x << "," << y;
            inkPixels += isInk;
        }
    }
    // Without this a template that had lost its black pixels would pass, with only the paper
    // tested.
    EXPECT_GT(inkPixels, 0);
    // Changing the paper alone keeps the ink.
    Skin.RecolourCharsetPaper(Red);
    EXPECT_EQ(Skin.Pictures().imCharset.Pixel(0, 0), Red);
    EXPECT_EQ(Skin.Pictures().imCharset.Pixel(6, 1), ink); // the stroke of "!"
}

} // namespace
} // namespace window
