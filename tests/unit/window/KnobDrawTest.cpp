// The three knobs drawn with save-under: moving one leaves the picture as
// a full composition would show it, a missing control draws nothing, and
// each knob names its level in the indicator.

#include "DisplayFixture.h"
#include "SchemeChange.h"

#include <functional>

namespace skintest {
namespace {

class Knobs : public DisplayFixture {
protected:
    Knobs() { Display.ComposeDisplay(); }
};

TEST_F(Knobs, MovingAKnobAwayRestoresWhatItCovered) {
    const std::function<void(Knobs&)> moves[] = {
        [](Knobs& t) { t.SetTone(mcTreble, 0); },
        [](Knobs& t) { t.SetTone(mcTreble, 33791); }, // one pixel right of the middle
        [](Knobs& t) { t.SetTone(mcBass, FullScale); },
        [](Knobs& t) { t.SetVolume(0, FullScale); },
        [](Knobs& t) { t.SetVolume(1424, FullScale); }, // overlapping its last place
        [](Knobs& t) { t.SetVolume(0, 0); },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        moves[i](*this);
        MoveKnobsToMixer();
        EXPECT_EQ(DifferingArea(Display.Buffer(), FreshComposition()), gfx::TRect{})
            << "move " << i;
    }
}

// A knob's move copies what changed on the screen and nothing more: the
// window shows what the buffer holds, at the cost of two knobs' squares,
// once the event that moved it is handled.
TEST_F(Knobs, AMoveCopiesOnlyWhereTheKnobWasAndIsNow) {
    Display.RepaintMovedKnobs();
    PassFrame();
    Host = {};
    const gfx::TBitmap before = Display.Buffer();
    // A drag's step: a few pixels.
    const TKnobPoint knob = State().Knobs.Volume;
    Controller.SetVolumeKnob(knob.X + 3, knob.Y + 4);
    Display.DrawVolumeKnob(true, true, true, false);
    Display.RepaintMovedKnobs();
    PassFrame();
    ASSERT_EQ(Host.RepaintedRects.size(), 1u);
    EXPECT_EQ(Host.Repaints, 0);
    const gfx::TRect copied = Host.RepaintedRects[0];
    const gfx::TRect changed = DifferingArea(before, Display.Buffer());
    EXPECT_EQ(gfx::Intersect(copied, changed), changed) << "a change was not copied";
    EXPECT_LE(copied.Width() * copied.Height(), (7 + 3) * (7 + 4)) << "more than the knob's way";
    Display.RepaintMovedKnobs();
    PassFrame();
    EXPECT_EQ(Host.RepaintedRects.size(), 1u) << "nothing moved since";
}

// A drag's moves come faster than the screen shows them: what moves within
// a display frame of the last copy is copied once, at the frame's end, and
// the last place is on the screen then.
TEST_F(Knobs, MovesWithinAFrameAreCopiedOnceAtItsEnd) {
    // A long frame, so that a busy machine cannot stretch the moves over two.
    constexpr auto LongFrame = std::chrono::milliseconds(500);
    const auto usualFrame = eventloop::DisplayFrame();
    eventloop::SetDisplayFrame(LongFrame);
    // Near the dial's centre, where each step keeps its place.
    Controller.SetVolumeKnob(39, 90);
    Display.DrawVolumeKnob(true, true, true, false);
    Display.RepaintMovedKnobs();
    PassFrame();
    Host = {};
    const TKnobPoint start = State().Knobs.Volume;
    const auto moveBy = [&](int dy) {
        Controller.SetVolumeKnob(start.X, start.Y + dy);
        Display.DrawVolumeKnob(true, true, true, false);
        Display.RepaintMovedKnobs();
    };
    moveBy(2);
    Loop.RunUntil([&] { return !Host.RepaintedRects.empty(); }, LongFrame / 2);
    ASSERT_EQ(Host.RepaintedRects.size(), 1u) << "the first move is copied at once";
    const gfx::TBitmap firstCopied = Display.Buffer();
    moveBy(4);
    moveBy(6);
    Loop.RunFor(std::chrono::milliseconds(50));
    EXPECT_EQ(Host.RepaintedRects.size(), 1u) << "copied again within the frame";
    Loop.RunUntil([&] { return Host.RepaintedRects.size() > 1; }, 2 * LongFrame);
    eventloop::SetDisplayFrame(usualFrame);
    ASSERT_EQ(Host.RepaintedRects.size(), 2u) << "both later moves in one copy";
    const gfx::TRect changed = DifferingArea(firstCopied, Display.Buffer());
    EXPECT_EQ(gfx::Intersect(Host.RepaintedRects[1], changed), changed);
    EXPECT_EQ(Display.DrawnKnobs().Volume.Y, start.Y + 6);
}

struct TMissingCase {
    std::uint32_t ControlType;
    gfx::TRect Removed;  // what the control adds to the picture
    int Knob;            // 0 treble, 1 bass, 2 volume; -1 for none
    gfx::TRect KnobAt20; // where that knob would stand at x = 20
};

class MissingControl : public ::testing::TestWithParam<TMissingCase> {};

TEST_P(MissingControl, RemovesExactlyItsPartOfThePicture) {
    const TMissingCase& c = GetParam();
    TDisplayRig full;
    TDisplayRig reduced(CardWithout({c.ControlType}));
    full.Display.ComposeDisplay();
    reduced.Display.ComposeDisplay();
    EXPECT_EQ(DifferingArea(full.Display.Buffer(), reduced.Display.Buffer()), c.Removed);
    if (c.Knob < 0) return;

    // Its knob operation does nothing at all, the others move their knobs.
    TDisplay& display = reduced.Display;
    const gfx::TBitmap before = display.Buffer();
    reduced.Controller.SetTrebleKnob(20);
    reduced.Controller.SetBassKnob(20);
    reduced.Controller.SetVolumeKnob(20, reduced.State().Knobs.Volume.Y);
    display.DrawTrebleKnob(true, true, true, true);
    display.DrawBassKnob(true, true, true, true);
    display.DrawVolumeKnob(true, true, true, true);
    const TKnobPlaces& drawn = display.DrawnKnobs();
    const int moved[] = {drawn.TrebleX, drawn.BassX, drawn.Volume.X};
    for (int knob = 0; knob < 3; ++knob)
        EXPECT_EQ(moved[knob] == 20, knob != c.Knob) << "knob " << knob;
    EXPECT_TRUE(Crop(before, c.KnobAt20) == Crop(display.Buffer(), c.KnobAt20));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MissingControl,
    ::testing::Values(
        // The tone bar and the knob at x 40; the groove stays.
        TMissingCase{mm::MIXERCONTROL_CONTROLTYPE_TREBLE, {8, 41, 72, 48}, 0, {16, 41, 23, 48}},
        TMissingCase{mm::MIXERCONTROL_CONTROLTYPE_BASS, {8, 50, 72, 57}, 1, {16, 50, 23, 57}},
        // The dial knob at the centre.
        TMissingCase{mm::MIXERCONTROL_CONTROLTYPE_VOLUME, {36, 91, 43, 98}, 2, {17, 91, 24, 98}},
        TMissingCase{mm::MIXERCONTROL_CONTROLTYPE_MUTE, {}, -1, {}}));

TEST_F(Knobs, NameTheirLevelsInTheIndicator) {
    const struct {
        std::function<void(Knobs&)> Set;
        std::function<void(TDisplay&)> Draw;
        const char* Text;
    } cases[] = {
        {[](Knobs& t) { t.SetTone(mcTreble, 0); },
         [](TDisplay& d) { d.DrawTrebleKnob(true, true, true, true); }, "TREBLE -14 @B"},
        {[](Knobs& t) { t.SetTone(mcTreble, 32767); },
         [](TDisplay& d) { d.DrawTrebleKnob(true, true, true, true); }, "TREBLE 0 @B"},
        {[](Knobs& t) { t.SetTone(mcTreble, FullScale); },
         [](TDisplay& d) { d.DrawTrebleKnob(true, true, true, true); }, "TREBLE 15 @B"},
        {[](Knobs& t) { t.SetTone(mcBass, 0); },
         [](TDisplay& d) { d.DrawBassKnob(false, false, false, true); }, "BASS -14 @B"},
        {[](Knobs& t) { t.SetVolume(FullScale, FullScale); },
         [](TDisplay& d) { d.DrawVolumeKnob(true, true, true, true); }, "VOLUME 100"},
        {[](Knobs& t) { t.SetVolume(0, FullScale); },
         [](TDisplay& d) { d.DrawVolumeKnob(true, true, true, true); }, "VOLUME 50"},
        {[](Knobs& t) { t.SetVolume(32767, 32767); },
         [](TDisplay& d) { d.DrawVolumeKnob(true, true, true, true); }, "VOLUME 50"},
    };
    for (const auto& c : cases) {
        c.Set(*this);
        Controller.ComputeDisplayState();
        c.Draw(Display);
        EXPECT_EQ(Display.IndicatorText(), c.Text);
    }
}

TEST_F(Knobs, RebuildingTheDialKeepsThemOverTheNewDial) {
    SetVolume(20000, 50000);
    MoveKnobsToMixer();
    ChangeScheme(Skin, [](TColourScheme& s) {
        s.FHighColor = gfx::RGB(10, 20, 30);
        s.FGradientType = gtCorner;
    });
    Display.SetIndicatorText("Treble");
    Display.RebuildDial();
    EXPECT_EQ(Host.Repaints, 1) << "only the composition repainted";
    EXPECT_EQ(DifferingArea(Display.Buffer(), FreshComposition()), gfx::TRect{});
    EXPECT_EQ(Display.IndicatorText(), "KORVANE");
    SetVolume(0, 0);
    MoveKnobsToMixer();
    EXPECT_EQ(DifferingArea(Display.Buffer(), FreshComposition()), gfx::TRect{});
}

} // namespace
} // namespace skintest
