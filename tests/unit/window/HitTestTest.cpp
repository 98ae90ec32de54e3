// Which element the pointer is over, at the edges where regions meet.

#include "window/HitTest.h"

#include <gtest/gtest.h>

namespace window {
namespace {

// Checks pointer coordinates against the region HitTest names for them, first with the full set of
// regions and then with the free edition's. Each table feeds one parameterized test, and a failure
// prints the point. The points sit mostly on or just past a region's edge.
struct THitCase {
    int X, Y;
    THitRegion Expected;
};

class HitTesting : public ::testing::TestWithParam<THitCase> {};

TEST_P(HitTesting, NamesTheRegionUnderThePointer) {
    EXPECT_EQ(HitTest(GetParam().X, GetParam().Y), GetParam().Expected)
        << GetParam().X << "," << GetParam().Y;
}

// The dial reaches 32 from its centre at 39,94, rim included: 7 and 71 belong to it, 72 does not.
// Boxes exclude their right and bottom edges, so the indicator holds x 6 but not 74, and treble
// has ended at y 48. Points outside the window still give hrDrag.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTesting,
    ::testing::Values(THitCase{39, 94, hrDial}, THitCase{10, 65, hrNormalize},
                      THitCase{15, 68, hrDrag}, // in the box but inside the clearance circle
                      THitCase{18, 72, hrDial}, THitCase{70, 60, hrMute}, THitCase{7, 94, hrDial},
                      THitCase{71, 94, hrDial}, THitCase{72, 94, hrDrag},
                      THitCase{6, 15, hrIndicator}, THitCase{74, 15, hrDrag},
                      THitCase{40, 45, hrTreble}, THitCase{40, 48, hrDrag},
                      THitCase{40, 50, hrBass}, THitCase{63, 3, hrMinimize},
                      THitCase{5, 28, hrStore}, THitCase{19, 28, hrPreset1},
                      THitCase{74, 37, hrPreset4}, THitCase{0, 0, hrDrag},
                      THitCase{-5, 200, hrDrag}));

// A suite of its own, because a second TEST_P on HitTesting would run with the full edition's
// points too.
class FreeHitTesting : public ::testing::TestWithParam<THitCase> {};

// The free edition's indicator, Store, presets and Normalize are body.
TEST_P(FreeHitTesting, NamesOneOfItsSixRegions) {
    EXPECT_EQ(HitTest(GetParam().X, GetParam().Y, FreeHitRegions), GetParam().Expected)
        << GetParam().X << "," << GetParam().Y;
}

INSTANTIATE_TEST_SUITE_P(Points, FreeHitTesting,
                         ::testing::Values(THitCase{39, 94, hrDial}, THitCase{10, 65, hrDrag},
                                           THitCase{70, 60, hrMute}, THitCase{6, 15, hrDrag},
                                           THitCase{40, 45, hrTreble}, THitCase{40, 50, hrBass},
                                           THitCase{63, 3, hrMinimize}, THitCase{5, 28, hrDrag},
                                           THitCase{19, 28, hrDrag}, THitCase{74, 37, hrDrag}));

} // namespace
} // namespace window
