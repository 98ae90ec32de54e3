// Tray and window icons drawn at the size they are asked for: whole-pixel
// blocks, centred, never smoothed.

#include "platform/vcl/IconConversion.h"
#include "platform/vcl/IconScale.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int Side = vcl::TIconPicture::Size;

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

TEST_P(IconPlacement, TakesTheLargestWholeScaleAndCentres) {
    const TPlacementCase c = GetParam();
    const vcl::TIconPlacement place = vcl::PlaceIcon(c.IconSize);
    EXPECT_EQ(place.Scale, c.Scale);
    EXPECT_EQ(place.Offset, c.Offset);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPlacement, ::testing::ValuesIn(Placements),
                         [](const auto& info) { return std::to_string(info.param.IconSize); });

// Every pixel its own colour, the left column transparent.
vcl::TIconPicture Gradient() {
    vcl::TIconPicture icon;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            icon.Rgb.insert(icon.Rgb.end(), {static_cast<std::uint8_t>(x * 16),
                                             static_cast<std::uint8_t>(y * 16), 0x80});
            icon.Opaque.push_back(x != 0);
        }
    return icon;
}

QRgb Expected(int x, int y) {
    return x == 0 ? qRgba(0, 0, 0, 0) : qRgb(x * 16, y * 16, 0x80);
}

class IconDrawing : public ::testing::TestWithParam<int> {};

TEST_P(IconDrawing, AnIconAskedForASizeIsDrawnInBlocksAtThatSize) {
    const int size = GetParam();
    const QImage image =
        vcl::ToIcon(Gradient()).pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.width(), size);
    ASSERT_EQ(image.height(), size);
    const vcl::TIconPlacement place = vcl::PlaceIcon(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int px = x - place.Offset;
            const int py = y - place.Offset;
            const bool inside =
                px >= 0 && py >= 0 && px < Side * place.Scale && py < Side * place.Scale;
            const QRgb want = inside ? Expected(px / place.Scale, py / place.Scale) : 0;
            const QRgb got = image.pixel(x, y);
            ASSERT_EQ(qAlpha(got), qAlpha(want)) << "alpha at " << x << "," << y;
            if (qAlpha(want)) {
                ASSERT_EQ(got, want) << "at " << x << "," << y;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconDrawing, ::testing::Values(16, 22, 32, 48, 64, 256));

TEST(IconDrawingEdges, AMissingPixelListDrawsTransparentNotGarbage) {
    vcl::TIconPicture icon; // no pixels at all: a picture not made yet
    const QImage image = vcl::ToImage(icon);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0);
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Pixmaps need the toolkit's GUI part; the offscreen platform serves,
    // also when the tests are listed at build time.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
