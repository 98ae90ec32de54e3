// The template pictures and masks have the sizes, shapes and grey levels
// that tinting and the window's layout rely on.

#include "assets/Assets.h"
#include "platform/gfx/Shapes.h"
#include "platform/vcl/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using gfx::TBitmap;
using gfx::TColor;

// A picture's name and the size it must have in pixels.
struct TSizeCase {
    const char* Name;
    int Width;
    int Height;
};

constexpr TSizeCase Sizes[] = {
    {"imPreBkg", 80, 134},       {"imGroove", 72, 9},          {"imPrePresets", 70, 20},
    {"imPreMinimize", 14, 18},   {"imPreNormalize", 14, 14},   {"imPreNormalizePressed", 14, 14},
    {"imPreMute", 14, 14},       {"imPreMutePressed", 14, 14}, {"imPreKnob", 7, 7},
    {"imPreCharset", 160, 16},   {"imVolumeMask", 64, 64},     {"imKnobMask", 7, 7},
    {"imNormalizeMask", 14, 14}, {"imMuteMask", 14, 14},
};

TEST(Templates, EveryPictureHasItsSize) {
    // Together with the loop, the equal count shows that no picture is missing from this table:
    // each of its different names must be found, so one added to the assets fails here until it is
    // listed.
    ASSERT_EQ(assets::PictureNames().size(), std::size(Sizes));
    for (const TSizeCase& size : Sizes) {
        const TBitmap& picture = assets::Picture(size.Name);
        EXPECT_EQ(picture.Width(), size.Width) << size.Name;
        EXPECT_EQ(picture.Height(), size.Height) << size.Name;
    }
}

TEST(Templates, UnknownNamesAreAnError) {
    // The name is close to the real "imPreBkg", so a lookup must match in full and must not answer
    // with an empty picture.
    EXPECT_THROW(assets::Picture("imPreBackground"), vcl::Exception);
}

// The right and bottom edges of the area are not part of it, so a picture's BoundsRect covers it
// exactly.
std::set<TColor> Colours(const TBitmap& picture, const gfx::TRect& area) {
    std::set<TColor> colours;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            colours.insert(picture.Pixel(x, y));
    return colours;
}

// The sets must be equal, so both colours have to occur: a mask that is all black or all white
// fails as surely as one with a grey pixel.
TEST(Templates, MasksAndTheFontArePureBlackAndWhite) {
    const std::set<TColor> blackAndWhite{gfx::clBlack, gfx::clWhite};
    for (const char* name :
         {"imVolumeMask", "imKnobMask", "imNormalizeMask", "imMuteMask", "imPreCharset"}) {
        const TBitmap& picture = assets::Picture(name);
        EXPECT_EQ(Colours(picture, picture.BoundsRect()), blackAndWhite) << name;
    }
}

// The opaque pixels of each row, as (first, last) columns.
std::vector<std::pair<int, int>> OpaqueRows(const TBitmap& mask) {
    std::vector<std::pair<int, int>> rows;
    for (int y = 0; y < mask.Height(); ++y) {
        // These starting values make a row without opaque pixels come out as (width, -1), with
        // first greater than last, which no real row can equal. Otherwise the outermost black
        // columns are kept, and a gap between them does not change the pair.
        int first = mask.Width(), last = -1;
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.Pixel(x, y) == gfx::clBlack) {
                first = std::min(first, x);
                last = x;
            }
        rows.emplace_back(first, last);
    }
    return rows;
}

TEST(Templates, KnobMaskIsABallOfCentredRows) {
    // The rows are 3, 5, 7, 7, 7, 5 and 3 pixels wide, and each is centred on column 3, as in (2 +
    // 4) / 2.
    const std::vector<std::pair<int, int>> expected{{2, 4}, {1, 5}, {0, 6}, {0, 6},
                                                    {0, 6}, {1, 5}, {2, 4}};
    EXPECT_EQ(OpaqueRows(assets::Picture("imKnobMask")), expected);
}

// The disc matches the ellipse drawing of its square, so the dial, its mask
// and a drawn circle cover the same pixels.
TEST(Templates, DialMaskIsTheDiscFillingItsSquare) {
    const std::vector<std::pair<int, int>> rows = OpaqueRows(assets::Picture("imVolumeMask"));
    for (int y = 0; y < 64; ++y) {
        // The box has the mask's own size, so each of the 64 rows must have a span. The ASSERT
        // guards the reads of its two ends, both of which belong to the disc.
        const auto span = gfx::EllipseRowSpan({0, 0, 64, 64}, y);
        ASSERT_TRUE(span);
        EXPECT_EQ(rows[static_cast<std::size_t>(y)], std::pair(span->Left, span->Right)) << y;
    }
}

// Column x of one mask is compared with column 13 - x of the other, so 0 meets 13. The corners are
// then looked at in the normalize mask alone: its bottom right is cut away, and by the mirror rule
// that is the bottom left of the mute mask.
TEST(Templates, MuteIsTheMirrorOfNormalizeAndBothAreCutTowardsTheDial) {
    const TBitmap& normalize = assets::Picture("imNormalizeMask");
    const TBitmap& mute = assets::Picture("imMuteMask");
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x)
            ASSERT_EQ(normalize.Pixel(x, y), mute.Pixel(13 - x, y)) << x << "," << y;
    EXPECT_EQ(normalize.Pixel(0, 0), gfx::clBlack);
    EXPECT_EQ(normalize.Pixel(13, 0), gfx::clBlack);
    EXPECT_EQ(normalize.Pixel(0, 13), gfx::clBlack);
    EXPECT_EQ(normalize.Pixel(13, 13), gfx::clWhite);
}

// A button picture, the mask giving its shape, and the key colour expected wherever that mask is
// white.
struct TKeyedCase {
    const char* Picture;
    const char* Mask;
    TColor Outside;
};

class KeyedButton : public ::testing::TestWithParam<TKeyedCase> {};

// Outside their shape the buttons carry their key colour; inside, greys only.
TEST_P(KeyedButton, IsKeyedOutsideAndGreyInside) {
    const TBitmap& picture = assets::Picture(GetParam().Picture);
    const TBitmap& mask = assets::Picture(GetParam().Mask);
    // The loop takes its bounds from the mask and reads the picture at the same places, which
    // relies on both having the same size. The size table above holds them to that.
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) {
            const gfx::TRGB pixel = gfx::ToRGB(picture.Pixel(x, y));
            // Cyan and light yellow cannot pass as grey, so for those buttons a key pixel inside
            // the shape fails too. The knob's key is white, which is itself a grey, so its inside
            // may contain it.
            if (mask.Pixel(x, y) == gfx::clWhite)
                EXPECT_EQ(picture.Pixel(x, y), GetParam().Outside) << x << "," << y;
            else
                EXPECT_TRUE(pixel.R == pixel.G && pixel.G == pixel.B) << x << "," << y;
        }
}

// The raised and the pressed picture share one mask, so a button keeps its outline when it is
// pushed.
INSTANTIATE_TEST_SUITE_P(
    Buttons, KeyedButton,
    ::testing::Values(TKeyedCase{"imPreNormalize", "imNormalizeMask", gfx::RGB(0, 255, 255)},
                      TKeyedCase{"imPreNormalizePressed", "imNormalizeMask", gfx::RGB(0, 255, 255)},
                      TKeyedCase{"imPreMute", "imMuteMask", gfx::RGB(255, 255, 128)},
                      TKeyedCase{"imPreMutePressed", "imMuteMask", gfx::RGB(255, 255, 128)},
                      TKeyedCase{"imPreKnob", "imKnobMask", gfx::clWhite}));

} // namespace
