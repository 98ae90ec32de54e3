// The tray pictures chosen by design index, muted state and preset.

#include "window/TrayPictures.h"

#include <gtest/gtest.h>

#include <climits>

namespace window {
namespace {

// Both the colours and the opacity must match, so two icons that differ only in their mask count
// as different.
bool Same(const vcl::TIconPicture& a, const vcl::TIconPicture& b) {
    return a.Rgb == b.Rgb && a.Opaque == b.Opaque;
}

TEST(TrayPictures, AnIndexOutsideTheDesignsShowsDesignZero) {
    const TTrayPictures pictures;
    for (const bool muted : {false, true}) {
        // -1 and 4 lie just outside the valid 0 to 3. The two extremes catch arithmetic on the
        // index done before the range check.
        for (const int index : {-1, 4, 255, INT_MIN, INT_MAX})
            EXPECT_TRUE(Same(pictures.Icon(muted, index), pictures.Icon(muted, 0))) << index;
        // Guards the loop above: a lookup that gave design zero for everything would pass there
        // and fail here.
        for (int design = 1; design < TTrayPictures::DesignCount; ++design)
            EXPECT_FALSE(Same(pictures.Icon(muted, design), pictures.Icon(muted, 0))) << design;
    }
}

TEST(TrayPictures, MutedDesignsDifferFromTheirOriginals) {
    const TTrayPictures pictures;
    for (int design = 0; design < TTrayPictures::DesignCount; ++design) {
        const vcl::TIconPicture& icon = pictures.Icon(false, design);
        EXPECT_FALSE(Same(pictures.Icon(true, design), icon)) << design;
        // 16 by 16 pixels with three colour bytes each, 768 in all, and one opacity entry per
        // pixel, 256.
        EXPECT_EQ(icon.Rgb.size(), 16u * 16u * 3u);
        EXPECT_EQ(icon.Opaque.size(), 16u * 16u);
    }
}

TEST(TrayPictures, EachPresetHasAPlainAndAHighlightedIcon) {
    const TTrayPictures pictures;
    for (int preset = 1; preset <= 4; ++preset) {
        EXPECT_FALSE(Same(pictures.PresetIcon(preset, false), pictures.PresetIcon(preset, true)));
        if (preset > 1) {
            EXPECT_FALSE(Same(pictures.PresetIcon(preset, false), pictures.PresetIcon(1, false)));
        }
    }
    // Presets count from 1. A number outside them falls back to preset 1 but keeps the highlight
    // asked for.
    EXPECT_TRUE(Same(pictures.PresetIcon(9, true), pictures.PresetIcon(1, true)));
}

TEST(TrayPictures, TheMaskMakesTheCornersTransparent) {
    const TTrayPictures pictures;
    const vcl::TIconPicture& icon = pictures.Icon(false, 2); // the ball
    EXPECT_FALSE(icon.Opaque.front());
    // Entries run row by row, so index 136 is row 8, column 8, near the centre.
    EXPECT_TRUE(icon.Opaque[8 * 16 + 8]);
}

} // namespace
} // namespace window
