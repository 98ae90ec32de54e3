// Tray and window icons drawn at the size they are asked for: whole-pixel
// blocks, centred, never smoothed.

#include "platform/vcl/IconConversion.h"
#include "platform/vcl/IconScale.h"

#include <gtest/gtest.h>

namespace {

// Checks how a small square icon is placed in a larger or smaller one, and then the pixels drawn
// from that placement. A table gives the expected scale and offset for many sizes. The drawing
// test takes its placement from the same function, so it relies on the table test for that and
// itself checks colours and transparency.
constexpr int Side = vcl::TIconPicture::Size;

// Offset is the gap before the picture on both axes, negative when the picture is cut.
struct TPlacementCase {
    int IconSize;
    int Scale;
    int Offset;
};

// The sizes tray hosts ask for, and the edges: smaller than the picture
// (cut, never squeezed) and sizes between two whole multiples.
const TPlacementCase Placements[] = {
    {16, 1, 0}, {22, 1, 3},  {24, 1, 4},   {32, 2, 0},  {44, 2, 6}, {48, 3, 0},
    {64, 4, 0}, {128, 8, 0}, {256, 16, 0}, {14, 1, -1}, {31, 1, 7}, {0, 1, -8},
};

class IconPlacement : public ::testing::TestWithParam<TPlacementCase> {};

// For 44 the scale is 44 / 16 = 2, and the offset (44 - 32) / 2 = 6. For 14 the scale stays at 1
// and the offset is (14 - 16) / 2 = -1. For 31 the spare 15 pixels give 7, the odd one falling
// after the picture.
TEST_P(IconPlacement, TakesTheLargestWholeScaleAndCentres) {
    const TPlacementCase c = GetParam();
    const vcl::TIconPlacement place = vcl::PlaceIcon(c.IconSize);
    EXPECT_EQ(place.Scale, c.Scale);
    EXPECT_EQ(place.Offset, c.Offset);
}

// The size is also the name of the case, and names must be unique, so list a size once.
INSTANTIATE_TEST_SUITE_P(Sizes, IconPlacement, ::testing::ValuesIn(Placements),
                         [](const auto& info) { return std::to_string(info.param.IconSize); });

// Every pixel its own colour, the left column transparent.
vcl::TIconPicture Gradient() {
    vcl::TIconPicture icon;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            // Three bytes a pixel, row by row; x * 16 reaches 240 at most and fits in a byte.
            icon.Rgb.insert(icon.Rgb.end(), {static_cast<std::uint8_t>(x * 16),
                                             static_cast<std::uint8_t>(y * 16), 0x80});
            icon.Opaque.push_back(x != 0);
        }
    return icon;
}

// The colour Gradient gives a pixel: (3, 2) is red 48, green 32, blue 0x80.
std::uint32_t Expected(int x, int y) {
    return x == 0 ? vcl::ArgbTransparent
                  : vcl::Opaque(static_cast<std::uint8_t>(x * 16),
                                static_cast<std::uint8_t>(y * 16), 0x80);
}

constexpr std::uint32_t Alpha(std::uint32_t pixel) {
    return pixel >> 24;
}

class IconDrawing : public ::testing::TestWithParam<int> {};

TEST_P(IconDrawing, AnIconAskedForASizeIsDrawnInBlocksAtThatSize) {
    const int size = GetParam();
    const vcl::TArgbPicture image = vcl::PixelScaled(vcl::ToArgb(Gradient()), size);
    ASSERT_EQ(image.Width, size);
    ASSERT_EQ(image.Height, size);
    const vcl::TIconPlacement place = vcl::PlaceIcon(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int px = x - place.Offset;
            const int py = y - place.Offset;
            const bool inside =
                px >= 0 && py >= 0 && px < Side * place.Scale && py < Side * place.Scale;
            // At size 48 the scale is 3 and the offset 0, so x = 45 to 47 all show source column
            // 15. Outside the picture 0 is wanted, which is fully transparent.
            const std::uint32_t want = inside ? Expected(px / place.Scale, py / place.Scale) : 0;
            const std::uint32_t got = image.Pixel(x, y);
            ASSERT_EQ(Alpha(got), Alpha(want)) << "alpha at " << x << "," << y;
            // The colour under a transparent pixel cannot be seen, so it is left unchecked.
            if (Alpha(want)) {
                ASSERT_EQ(got, want) << "at " << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconDrawing, ::testing::Values(16, 22, 32, 48, 64, 256));

TEST(IconDrawingEdges, AMissingPixelListDrawsTransparentNotGarbage) {
    vcl::TIconPicture icon; // no pixels at all: a picture not made yet
    const vcl::TArgbPicture image = vcl::ToArgb(icon);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            ASSERT_EQ(Alpha(image.Pixel(x, y)), 0u);
}

} // namespace
