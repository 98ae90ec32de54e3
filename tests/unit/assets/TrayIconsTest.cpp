// The tray icon lists: matching original and muted designs, and a plain and
// a highlighted icon for each preset.

#include "assets/Assets.h"
#include "platform/vcl/Exception.h"

#include <gtest/gtest.h>

namespace {

// A list's name and the exact number of icons it must hold.
struct TListCase {
    const char* Name;
    int Count;
};

class TrayIconList : public ::testing::TestWithParam<TListCase> {};

// Black in a mask is opaque and white lets the tray show through. Each icon needs at least one
// opaque pixel, or nothing of it would be seen.
TEST_P(TrayIconList, HoldsItsIconsWithMasksThatCutTheirOutline) {
    const gfx::TImageList list = assets::ImageList(GetParam().Name);
    EXPECT_EQ(list.Width(), assets::TrayIconSize);
    EXPECT_EQ(list.Height(), assets::TrayIconSize);
    // A wrong count ends the test here, before the icons are looked at one by one.
    ASSERT_EQ(list.Count(), GetParam().Count);
    for (int i = 0; i < list.Count(); ++i) {
        const gfx::TBitmap mask = list.Mask(i);
        // Counts by adding the comparison's result, which is 1 for a black pixel and 0 for any
        // other.
        int opaque = 0;
        for (int y = 0; y < mask.Height(); ++y)
            for (int x = 0; x < mask.Width(); ++x)
                opaque += mask.Pixel(x, y) == gfx::clBlack;
        EXPECT_GT(opaque, 0) << "icon " << i;
        // Every design leaves its corners to the tray, even the square preset buttons.
        EXPECT_EQ(mask.Pixel(0, 0), gfx::clWhite) << "icon " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Lists, TrayIconList,
                         ::testing::Values(TListCase{"ilOriginal", 4}, TListCase{"ilMuted", 4},
                                           TListCase{"ilPreset", 8}, TListCase{"ilAdjust", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Icons are paired by their index, so both lists must keep the same order and length. The count of
// 4 for each is checked by the cases above.
TEST(TrayIcons, EveryMutedDesignDiffersFromItsOriginal) {
    const gfx::TImageList original = assets::ImageList("ilOriginal");
    const gfx::TImageList muted = assets::ImageList("ilMuted");
    for (int i = 0; i < original.Count(); ++i)
        EXPECT_NE(original.Image(i), muted.Image(i)) << "design " << i;
}

TEST(TrayIcons, EachPresetHasDistinctPlainAndHighlightedIcons) {
    const gfx::TImageList presets = assets::ImageList("ilPreset");
    // Compares each pair once: 8 icons give 7 + 6 + ... + 1 = 28 comparisons. Starting at i + 1
    // keeps an icon from being compared with itself.
    for (int i = 0; i < presets.Count(); ++i)
        for (int j = i + 1; j < presets.Count(); ++j)
            EXPECT_NE(presets.Image(i), presets.Image(j)) << i << " and " << j;
}

TEST(TrayIcons, TheVolumeIconIsNoneOfTheOthers) {
    // This list holds a single icon, so index 0 is all of it.
    const gfx::TBitmap adjust = assets::ImageList("ilAdjust").Image(0);
    for (const char* name : {"ilOriginal", "ilMuted", "ilPreset"}) {
        const gfx::TImageList list = assets::ImageList(name);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_NE(list.Image(i), adjust) << name << " " << i;
    }
}

// A misspelt list name must raise an exception, not yield an empty list.
TEST(TrayIcons, UnknownListsAreAnError) {
    EXPECT_THROW(assets::ImageList("ilVolume"), vcl::Exception);
}

} // namespace
