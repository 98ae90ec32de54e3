// The arithmetic of Normalize, the volume tray icon and a preset's recall,
// and the knob places of a state, as tables of the cases that matter.

#include "window/MixerArithmetic.h"

#include <gtest/gtest.h>

#include <ostream>

namespace window {

inline bool operator==(TChannelPair a, TChannelPair b) {
    return a.Left == b.Left && a.Right == b.Right;
}
inline void PrintTo(TChannelPair pair, std::ostream* out) {
    *out << "{" << pair.Left << ", " << pair.Right << "}";
}

namespace {

constexpr TControlRange Usual{0, 65535, 1424};
// A device whose volume does not start at 0.
constexpr TControlRange Offset{1000, 21000, 434};

TEST(Normalize, TonesGoToHalfTheirSpanWithoutTheMinimum) {
    EXPECT_EQ(HalfSpan(Usual), 32767u);
    EXPECT_EQ(HalfSpan(Offset), 10000u);
    EXPECT_EQ(HalfSpan({}), 0u);
}

TEST(Normalize, KeepsBalanceWhileBringingMeanToHalfSpan) {
    const struct {
        TChannelPair Volume;
        TControlRange Range;
        TChannelPair Balanced, HalfSpan;
    } cases[] = {
        {{10000, 20000}, Usual, {15000, 15000}, {21845, 43689}},
        {{32767, 32767}, Usual, {32767, 32767}, {32767, 32767}},
        {{65535, 0}, Usual, {32767, 32767}, {65535, 0}},
        // Silence has no balance to keep: both go to half the span.
        {{0, 0}, Usual, {0, 0}, {32767, 32767}},
        {{0, 1}, Usual, {0, 0}, {32767, 32767}},
        // A very uneven pair stops at the top instead of passing it.
        {{0, 3}, Usual, {1, 1}, {0, 65535}},
        {{1000, 3000}, Offset, {2000, 2000}, {5000, 15000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Balanced(c.Volume), c.Balanced) << c.Volume.Left << "," << c.Volume.Right;
        EXPECT_EQ(HalfSpanVolume(c.Volume, c.Range), c.HalfSpan)
            << c.Volume.Left << "," << c.Volume.Right;
    }
}

TEST(TrayAdjust, MovesBothChannelsTwoStepsAndStopsAtTheBound) {
    const struct {
        TChannelPair Volume;
        bool Up;
        TChannelPair After;
    } cases[] = {
        {{30000, 30000}, true, {32848, 32848}},
        {{30000, 30000}, false, {27152, 27152}},
        {{64000, 64000}, true, {65535, 65535}},
        {{1000, 1000}, false, {0, 0}},
        // The balance holds until one channel meets the bound.
        {{10000, 64000}, true, {12848, 65535}},
        {{2000, 40000}, false, {0, 37152}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdjustedVolume(c.Volume, Usual, c.Up), c.After)
            << c.Volume.Left << "," << c.Volume.Right << (c.Up ? " up" : " down");
    EXPECT_EQ(AdjustedVolume({1100, 20900}, Offset, false), (TChannelPair{1000, 20032}));
    EXPECT_EQ(AdjustBound(Usual, true), (TChannelPair{65535, 65535}));
    EXPECT_EQ(AdjustBound(Offset, false), (TChannelPair{1000, 1000}));
}

TEST(RecallFallback, IsTheMiddleOfTheRange) {
    EXPECT_EQ(RangeMiddle(Usual), 32767u);
    EXPECT_EQ(RangeMiddle(Offset), 11000u);
    EXPECT_EQ(RangeMiddle({}), 0u);
}

TEST(RecallFallback, BringsAHandEditedValueInsideTheBounds) {
    const struct {
        std::int32_t Stored;
        std::uint32_t Expected;
    } cases[] = {
        {0, 0},
        {40000, 40000},
        {65535, 65535},
        {70000, 65535},
        // The registry's signed integer holds the device's unsigned value.
        {-1, 65535},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StoredValueInBounds(c.Stored, 0, 65535), c.Expected) << c.Stored;
    EXPECT_EQ(StoredValueInBounds(5, 1000, 21000), 1000u);
}

TEST(KnobPlaces, FollowTheValuesAndParkWithoutTheirControls) {
    TMixerState state;
    state.Ranges = {Usual, {0, 65535, 1023}, {0, 65535, 1023}};
    state.Volume = {0, 65535};
    state.Treble = 0;
    state.Bass = 65535;
    state.Controls = {true, true, true, true};
    TKnobPlaces knobs = KnobPlacesOf(state);
    EXPECT_EQ(knobs.Volume.X, 71);
    EXPECT_EQ(knobs.Volume.Y, 94);
    EXPECT_EQ(knobs.TrebleX, 8);
    EXPECT_EQ(knobs.BassX, 72);
    state.Reverse = true;
    EXPECT_EQ(KnobPlacesOf(state).Volume.X, 7);
    state.Controls = {};
    knobs = KnobPlacesOf(state);
    EXPECT_EQ(knobs.Volume.X, VolumeKnobParkedX);
    EXPECT_EQ(knobs.Volume.Y, DialCentreY);
    EXPECT_EQ(knobs.TrebleX, ToneKnobMiddleX);
    EXPECT_EQ(knobs.BassX, ToneKnobMiddleX);
}

} // namespace
} // namespace window
