// "Random" draws any colours but always a valid scheme.

#include "window/RandomScheme.h"

#include <gtest/gtest.h>

#include <set>

namespace window {
namespace {

TEST(RandomScheme, OneDesignForBothStatesColoursWithAZeroTopByteAndAKnownGradient) {
    // std::mt19937 gives the same numbers for the same seed, so a failing run can be repeated.
    std::mt19937 generator(20261221);
    std::set<int> gradients;
    std::set<int> designs;
    for (int draw = 0; draw < 500; ++draw) {
        const TScheme scheme = RandomScheme(generator);
        EXPECT_EQ(scheme.Name, "Random");
        EXPECT_EQ(scheme.TrayIconMuted, scheme.TrayIconOriginal);
        EXPECT_GE(scheme.TrayIconOriginal, 0);
        EXPECT_LT(scheme.TrayIconOriginal, TTrayPictures::DesignCount);
        EXPECT_LE(scheme.Colours.FGradientType, gtCorner);
        const TColourScheme& c = scheme.Colours;
        // Red, green and blue fill the low 24 bits, so the shift leaves just the top byte. The
        // unsigned cast keeps a negative colour from shifting in copies of its sign bit.
        for (const gfx::TColor colour :
             {c.FBkgColor, c.FPresetsColor, c.FSliderColor, c.FHighColor, c.FMidColor, c.FLowColor,
              c.FIndicatorBkgColor, c.FIndicatorFrgColor})
            EXPECT_EQ(static_cast<std::uint32_t>(colour) >> 24, 0u);
        gradients.insert(c.FGradientType);
        designs.insert(scheme.TrayIconOriginal);
    }
    // Over 500 draws, a value that does not turn up points to a range cut short, not to bad luck.
    EXPECT_EQ(gradients.size(), 3u) << "every gradient comes up";
    EXPECT_EQ(designs.size(), 4u) << "every design comes up";
}

} // namespace
} // namespace window
