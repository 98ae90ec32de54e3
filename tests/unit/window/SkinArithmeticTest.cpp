// Tinting, gradient and darkening arithmetic, from the cases the skin's
// colours must hit exactly.

#include "window/SkinArithmetic.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// The fields are int because a std::uint8_t sent to a stream prints as a character, which would
// make the failure message unreadable.
struct TTintCase {
    int Colour;
    int Template;
    int Expected;
};

class Tinting : public ::testing::TestWithParam<TTintCase> {};

TEST_P(Tinting, ScalesTheTemplateByColourOver192) {
    const TTintCase& c = GetParam();
    EXPECT_EQ(TintChannel(static_cast<std::uint8_t>(c.Template),
                          TintFactor(static_cast<std::uint8_t>(c.Colour))),
              c.Expected)
        << "colour " << c.Colour << " template " << c.Template;
}

// The last four rows come to 0.5, 3.5, 1.5 and 2.5 and expect 1, 3, 2 and 2. Neither rounding
// halves up nor rounding them to even gives all four, so an exact integer formula cannot replace
// the factor.
INSTANTIATE_TEST_SUITE_P(Channels, Tinting,
                         ::testing::Values(TTintCase{192, 191,
                                                     191}, // the silver face stays as drawn
                                           TTintCase{192, 255, 255}, TTintCase{192, 192, 192},
                                           TTintCase{255, 255, 255}, // capped
                                           TTintCase{255, 191, 254}, // 253.67
                                           TTintCase{0, 255, 0}, TTintCase{200, 0, 0},
                                           // Exact halves are decided by the factor's own rounding.
                                           TTintCase{1, 96, 1}, TTintCase{7, 96, 3},
                                           TTintCase{3, 96, 2}, TTintCase{5, 96, 2}));

// Step runs from 0, which gives From, to 32, which gives To.
struct TGradientCase {
    int From;
    int To;
    int Step;
    int Expected;
};

class Gradient : public ::testing::TestWithParam<TGradientCase> {};

TEST_P(Gradient, StepsBy32ndsWithHalvesToEven) {
    const TGradientCase& c = GetParam();
    EXPECT_EQ(
        GradientChannel(static_cast<std::uint8_t>(c.From), static_cast<std::uint8_t>(c.To), c.Step),
        c.Expected);
}

// From 255 to 207 is a fall of 48, so one step takes off 1.5 and 253.5 goes to the even 254. In
// the same way 0.5 goes down to 0 and 1.5 up to 2.
INSTANTIATE_TEST_SUITE_P(
    Steps, Gradient,
    ::testing::Values(TGradientCase{255, 207, 0, 255}, TGradientCase{255, 207, 1, 254}, // 253.5
                      TGradientCase{255, 255, 17, 255}, TGradientCase{255, 13, 32, 13},
                      TGradientCase{151, 255, 16, 203}, TGradientCase{0, 1, 16, 0}, // 0.5
                      TGradientCase{0, 3, 16, 2}));                                 // 1.5

TEST(Darkening, TakesAQuarterOffInWholeQuarters) {
    // Division comes before multiplication. Darkening 255 gives 255 / 4 = 63, times 3 = 189. The
    // lighter values fit whole thirds times four, capped at 255: 100 gives 33 * 4 = 132, and 192
    // would give 256.
    const struct {
        int Value, Darker, Lighter;
    } cases[] = {{255, 189, 255}, {1, 0, 0}, {4, 3, 4}, {192, 144, 255}, {100, 75, 132}, {0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(DarkenedChannel(static_cast<std::uint8_t>(c.Value)), c.Darker) << c.Value;
        EXPECT_EQ(LightenedChannel(static_cast<std::uint8_t>(c.Value)), c.Lighter) << c.Value;
    }
}

} // namespace
} // namespace window
