// Knob positions and indicator levels for the channel values the dial and
// sliders must place exactly, with the usual range 0..65535.

#include "window/KnobMapping.h"
#include "window/MixerArithmetic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace window {
namespace {

// Checks the conversions between channel values and knob places in both directions, the levels
// named in the indicator, and the mouse wheel's changes, as pure functions without a mixer or
// window. StepOf derives a step from a range, and the position and value functions take that step
// as an argument, so most tests share the two steps computed here. Placing and writing are not
// exact inverses: steps are whole numbers and pixels are coarse, so the tables for each direction
// hold their own numbers.
constexpr std::uint16_t FullRange = 65535;
const std::uint16_t VolumeStep = StepOf(0, FullRange, VolumeStepCount);
const std::uint16_t ToneStep = StepOf(0, FullRange, ToneStepCount);

struct TVolumeCase {
    std::uint32_t Left, Right;
    int X, Y;
};

class VolumeKnob : public ::testing::TestWithParam<TVolumeCase> {};

TEST_P(VolumeKnob, StandsWhereTheChannelPairPutsIt) {
    const TVolumeCase& c = GetParam();
    const TKnobPoint point = VolumeKnobPosition(c.Left, c.Right, 0, FullRange, VolumeStep, false);
    EXPECT_EQ(point.X, c.X);
    EXPECT_EQ(point.Y, c.Y);
}

// Runs over the same pairs as the test above, so a new row has to hold for both. Silent left with
// full right stands at 71, and reversed at 78 - 71 = 7.
TEST_P(VolumeKnob, ReversedChannelsMirrorItAboutTheCentre) {
    const TVolumeCase& c = GetParam();
    const TKnobPoint point = VolumeKnobPosition(c.Left, c.Right, 0, FullRange, VolumeStep, true);
    EXPECT_EQ(point.X, 2 * DialCentreX - c.X);
    EXPECT_EQ(point.Y, c.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, VolumeKnob,
    ::testing::Values(TVolumeCase{65535, 65535, 39, 62}, TVolumeCase{0, 0, 39, 126},
                      TVolumeCase{32767, 32767, 39, 94}, TVolumeCase{32768, 32768, 39, 94},
                      TVolumeCase{0, 65535, 71, 94}, TVolumeCase{65535, 0, 7, 94},
                      TVolumeCase{0, 32767, 62, 117}, TVolumeCase{16384, 16384, 39, 110}));

TEST(ToneKnob, SpansTheTrackAndNamesItsLevel) {
    // Division drops the remainder, so 64 steps of 1023 end at 65472, a little short of 65535.
    EXPECT_EQ(ToneStep, 1023);
    const struct {
        std::uint32_t Value;
        int X, Level;
    } cases[] = {{0, 8, -14}, {32767, 40, 0}, {32768, 40, 0}, {65535, 72, 15}};
    // Both values next to the middle have to give 40 and level 0. The levels run from -14 to 15,
    // so they are not symmetric about 0.
    for (const auto& c : cases) {
        EXPECT_EQ(ToneKnobX(c.Value, ToneStep), c.X) << c.Value;
        EXPECT_EQ(ToneLevel(c.Value, 0, FullRange), c.Level) << c.Value;
    }
}

TEST(VolumeLevel, CountsBothChannelsTogether) {
    EXPECT_EQ(VolumeLevel(65535, 65535, 0, FullRange), 100);
    EXPECT_EQ(VolumeLevel(32767, 32767, 0, FullRange), 50);
    EXPECT_EQ(VolumeLevel(0, 65535, 0, FullRange), 50);
    EXPECT_EQ(VolumeLevel(0, 0, 0, FullRange), 0);
}

struct TDialCase {
    int X, Y;
    std::uint32_t Left, Right;
};

class DialKnob : public ::testing::TestWithParam<TDialCase> {};

TEST_P(DialKnob, WritesTheChannelPairOfItsPosition) {
    const TDialCase& c = GetParam();
    const TChannelPair pair = VolumeValuesAt({c.X, c.Y}, 0, FullRange, VolumeStep, false);
    EXPECT_EQ(pair.Left, c.Left);
    EXPECT_EQ(pair.Right, c.Right);
    // Reversing swaps the two channels and leaves the amounts alone.
    const TChannelPair reversed = VolumeValuesAt({c.X, c.Y}, 0, FullRange, VolumeStep, true);
    EXPECT_EQ(reversed.Left, c.Right);
    EXPECT_EQ(reversed.Right, c.Left);
}

// The axes are turned by 45 degrees: moving up raises both channels, moving right raises the right
// one and lowers the left. At 45,80 the knob is 6 right and 14 up, so left and right gain in the
// ratio 14 - 6 to 14 + 6. From the centre's 32758 that is 6133 and 15334. The top of the dial
// writes 64974, not the full 65535.
INSTANTIATE_TEST_SUITE_P(
    Positions, DialKnob,
    ::testing::Values(TDialCase{39, 62, 64974, 64974}, TDialCase{39, 94, 32758, 32758},
                      TDialCase{39, 126, 541, 541}, TDialCase{71, 94, 541, 64974},
                      TDialCase{7, 94, 64974, 541}, TDialCase{62, 71, 32758, 65505},
                      TDialCase{45, 80, 38891, 48092}));

// A point outside keeps its direction and is shortened to radius 32. The pointer at 80,134 is 41
// right and 40 down, about 57.3 away, which scales to 23 and 22 and gives 62,116. Points inside or
// on the rim stay put.
TEST(DialKnob, IsPulledOntoItsCircleFromOutside) {
    const struct {
        int X, Y, ExpectedX, ExpectedY;
    } cases[] = {{100, 94, 71, 94}, {39, 0, 39, 62},  {80, 134, 62, 116},
                 {39, 94, 39, 94},  {71, 94, 71, 94}, {50, 100, 50, 100}};
    for (const auto& c : cases) {
        const TKnobPoint point = ClampVolumeKnob(c.X, c.Y);
        EXPECT_EQ(point.X, c.ExpectedX) << c.X << "," << c.Y;
        EXPECT_EQ(point.Y, c.ExpectedY) << c.X << "," << c.Y;
    }
}

TEST(ToneKnob, WritesItsStepCountFromTheTrackStart) {
    const struct {
        int PointerX, KnobX;
        std::uint32_t Value;
    } cases[] = {{0, 8, 0}, {8, 8, 0}, {40, 40, 32736}, {72, 72, 65472}, {79, 72, 65472}};
    // The pointer is held to the track from 8 to 72 first; the value is then (X - 8) x 1023, so 40
    // writes 32 x 1023 = 32736.
    for (const auto& c : cases) {
        EXPECT_EQ(ClampToneKnobX(c.PointerX), c.KnobX) << c.PointerX;
        EXPECT_EQ(ToneValueAt(c.KnobX, 0, ToneStep), c.Value) << c.KnobX;
    }
}

TEST(TinyRanges, NeverDivideByZero) {
    EXPECT_EQ(StepOf(0, 45, VolumeStepCount), 0);
    EXPECT_EQ(StepOf(10, 10, ToneStepCount), 0);
    // A step of 0 counts as 1, giving 8 + 20 = 28.
    EXPECT_EQ(ToneKnobX(20, 0), 28);
    EXPECT_EQ(ToneLevel(20, 0, 28), 6);
    // With an empty range the level is not held to 100.
    EXPECT_EQ(VolumeLevel(5, 5, 3, 3), 500);
    const TKnobPoint point = VolumeKnobPosition(1, 1, 0, 1, StepOf(0, 1, VolumeStepCount), false);
    EXPECT_EQ(point.X, DialCentreX);
}

} // namespace
} // namespace window

namespace window {
namespace {

struct TWheelCase {
    const char* Name;
    std::uint32_t Left, Right;
    std::uint16_t Minimum, Maximum, Step;
    int Notches;
    std::uint32_t WantLeft, WantRight;
};

class WheelVolumeTable : public ::testing::TestWithParam<TWheelCase> {};

TEST_P(WheelVolumeTable, MovesTheLouderChannelByTheStepAndTheOtherInProportion) {
    const TWheelCase& c = GetParam();
    const TChannelPair pair = WheelVolume(c.Left, c.Right, c.Minimum, c.Maximum, c.Step, c.Notches);
    EXPECT_EQ(pair.Left, c.WantLeft) << c.Name;
    EXPECT_EQ(pair.Right, c.WantRight) << c.Name;
}

// The louder channel moves by Step x Notches and is clamped, then the other is scaled to match:
// 20000 becomes 21000, so 10000 becomes 10500. In the offset range 110 and 60 are shares of 100
// and 50 above the minimum; 110 and 55 afterwards give 120 and 65. Values outside the range are
// clamped before the step, so 300 counts as 210 and ends at 200. Silence has no proportion, so
// both channels rise alike.
INSTANTIATE_TEST_SUITE_P(
    Notches, WheelVolumeTable,
    ::testing::Values(
        TWheelCase{"even up", 32767, 32767, 0, FullRange, 1424, 1, 34191, 34191},
        TWheelCase{"even down", 32767, 32767, 0, FullRange, 1424, -1, 31343, 31343},
        // Left at half of right stays at half.
        TWheelCase{"uneven up", 10000, 20000, 0, FullRange, 1000, 1, 10500, 21000},
        TWheelCase{"uneven down", 20000, 10000, 0, FullRange, 1000, -2, 18000, 9000},
        TWheelCase{"clamped at the top", 65000, 32500, 0, FullRange, 1424, 1, 65535, 32768},
        TWheelCase{"at the top stays", 65535, 65535, 0, FullRange, 1424, 3, 65535, 65535},
        TWheelCase{"clamped at the bottom", 1000, 500, 0, FullRange, 1424, -1, 0, 0},
        TWheelCase{"silence rises evenly", 0, 0, 0, FullRange, 1424, 1, 1424, 1424},
        TWheelCase{"several notches", 0, 0, 0, FullRange, 1424, 3, 4272, 4272},
        // A range that starts above zero: shares count from its minimum.
        TWheelCase{"offset range", 110, 60, 10, 210, 10, 1, 120, 65},
        TWheelCase{"values outside the range", 5, 300, 10, 210, 10, -1, 10, 200}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so the case
        // names keep to letters and spaces.
        std::string name = info.param.Name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(WheelToneValue, StepsAndStopsAtBothBounds) {
    EXPECT_EQ(WheelToneValue(32768, 0, FullRange, ToneStep, 1), 32768u + ToneStep);
    EXPECT_EQ(WheelToneValue(32768, 0, FullRange, ToneStep, -2), 32768u - 2 * ToneStep);
    EXPECT_EQ(WheelToneValue(65000, 0, FullRange, ToneStep, 1), 65535u);
    // The values are unsigned, so going below the minimum has to stop there and not wrap to a huge
    // number.
    EXPECT_EQ(WheelToneValue(500, 0, FullRange, ToneStep, -1), 0u);
    EXPECT_EQ(WheelToneValue(105, 100, 200, 10, -1), 100u);
}

// Want needs as many entries as Deltas, because the loop indexes both by the length of Deltas.
struct TNotchCase {
    const char* Name;
    std::vector<int> Deltas;
    std::vector<int> Want; // notches after each delta
};

TEST(WheelNotches, SmoothScrollingDeltasAddUpToWholeNotches) {
    // A notch is 120 units and the remainder is carried: three deltas of 100 leave 100, then 80,
    // then 60. After a turn the carried 100 is dropped, so -30 and -100 make -130 and yield a
    // notch; kept, it would have left only -30.
    const TNotchCase cases[] = {
        {"a mouse notch", {120, -120}, {1, -1}},
        {"two at once", {240}, {2}},
        {"smooth up", {40, 40, 40, 40}, {0, 0, 1, 0}},
        {"smooth down", {-60, -60, -60}, {0, -1, 0}},
        {"the rest waits", {100, 100, 100}, {0, 1, 1}},
        {"turning back drops what was gathered", {100, -30, -100}, {0, 0, -1}},
    };
    for (const TNotchCase& c : cases) {
        // Made anew for each case, so that no remainder passes from one to the next.
        TWheelNotches notches;
        for (std::size_t i = 0; i < c.Deltas.size(); ++i)
            EXPECT_EQ(notches.Add(c.Deltas[i]), c.Want[i]) << c.Name << " delta " << i;
    }
}

} // namespace
} // namespace window
