// The full composition: every sprite at its place, and the free edition's
// reduced picture.

#include "DisplayFixture.h"
#include "SchemeChange.h"
#include "window/Layout.h"

namespace skintest {
namespace {

class Composition : public DisplayFixture {
protected:
    Composition() { Display.ComposeDisplay(); }

    bool Shows(const gfx::TRect& place, const gfx::TBitmap& sprite, const gfx::TRect& cell) const {
        return Crop(Display.Buffer(), place) == Crop(sprite, cell);
    }
};

TEST_F(Composition, CopiesTheRaisedButtonCellsIntoTheirRectangles) {
    EXPECT_TRUE(Shows({63, 3, 77, 12}, Skin.Pictures().imMinimize, {0, 0, 14, 9}));
    EXPECT_TRUE(Shows({5, 28, 19, 38}, Skin.Pictures().imPresets, {0, 0, 14, 10}));
    EXPECT_TRUE(Shows({19, 28, 33, 38}, Skin.Pictures().imPresets, {14, 0, 28, 10}));
    EXPECT_TRUE(Shows({61, 28, 75, 38}, Skin.Pictures().imPresets, {56, 0, 70, 10}));
    // Left of the knobs, which stand in the middle.
    EXPECT_TRUE(Shows({8, 43, 34, 46}, Skin.Pictures().imTone, {0, 0, 26, 3}));
    EXPECT_TRUE(Shows({8, 52, 34, 55}, Skin.Pictures().imTone, {0, 0, 26, 3}));
    EXPECT_EQ(Host.Repaints, 1);
}

TEST_F(Composition, DrawsTheMaskedSpritesAtTheirCorners) {
    const struct {
        gfx::TPoint At;
        const gfx::TImageList& List;
        gfx::TPoint Probe; // an opaque pixel of the sprite
    } sprites[] = {
        {{5, 59}, Skin.Pictures().ilNormalize, {3, 3}},
        {{61, 59}, Skin.Pictures().ilMute, {10, 3}},
        {{8, 62}, Skin.Pictures().ilVolume, {16, 32}},
        {{36, 41}, Skin.Pictures().ilKnob, {3, 3}}, // treble at 32768: x 40
        {{36, 91}, Skin.Pictures().ilKnob, {3, 3}}, // volume at the centre
    };
    for (const auto& s : sprites) {
        ASSERT_EQ(s.List.Mask(0).Pixel(s.Probe.X, s.Probe.Y), gfx::clBlack);
        EXPECT_EQ(Display.Buffer().Pixel(s.At.X + s.Probe.X, s.At.Y + s.Probe.Y),
                  s.List.Image(0).Pixel(s.Probe.X, s.Probe.Y))
            << s.At.X << "," << s.At.Y;
    }
}

class FreeComposition : public DisplayFixture {
protected:
    FreeComposition()
        : DisplayFixture(
              CardWithout({mm::MIXERCONTROL_CONTROLTYPE_TREBLE, mm::MIXERCONTROL_CONTROLTYPE_BASS}),
              FreeSkinOptions, FreeDisplayOptions) {
        Display.ComposeDisplay();
    }
};

TEST_F(FreeComposition, ShowsTheFixedBodyWithoutPresetsOrNormalize) {
    const gfx::TRect presetRow{5, 28, 75, 38};
    EXPECT_TRUE(Crop(Display.Buffer(), presetRow) == Crop(Skin.imPreBkg, presetRow));
    // The Normalize face left of the dial's disc.
    for (const gfx::TPoint at : {gfx::TPoint{8, 62}, gfx::TPoint{7, 66}})
        EXPECT_EQ(Display.Buffer().Pixel(at.X, at.Y), Skin.imPreBkg.Pixel(at.X, at.Y));
    // Outside the window's outline the fixed body is face grey.
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(0, 133), gfx::RGB(0xBF, 0xBF, 0xBF));
    EXPECT_NE(Skin.imPreBkg.Pixel(0, 133), gfx::RGB(0xBF, 0xBF, 0xBF));
    // The grooves are part of the body, which no colour changes.
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(4 + 1, 40 + 4), Skin.imGroove.Pixel(1, 4));
    ChangeScheme(Skin, [](TColourScheme& s) { s.FBkgColor = gfx::RGB(255, 0, 0); });
    Skin.RebuildBody();
    EXPECT_EQ(Skin.Pictures().BkgBitmap.Pixel(2, 2), Skin.imPreBkg.Pixel(2, 2));
}

TEST_F(FreeComposition, DrawsBothToneBarsWithoutTheToneControls) {
    EXPECT_EQ(Display.Buffer().Pixel(8 + 10, 43), Skin.Pictures().imTone.Pixel(10, 0));
    EXPECT_EQ(Display.Buffer().Pixel(8 + 10, 52), Skin.Pictures().imTone.Pixel(10, 0));
    EXPECT_TRUE(IndicatorShows(Display.Buffer(), Skin.Pictures().imCharset, "KORVANE"));
}

} // namespace
} // namespace skintest
