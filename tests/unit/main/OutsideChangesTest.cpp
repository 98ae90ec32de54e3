// Another program's changes reach the picture at most once a display
// frame: the first after a quiet frame at once, the rest of a burst once
// at the frame's end with the newest state; nothing waits when nothing
// came. The window's own changes are drawn at once, taking along one that
// waits.

#include "platform/vcl/Application.h"
#include "tests/unit/window/DisplayFixture.h"
#include "window/Layout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

namespace skintest {
namespace {

// Everything below the indicator: the dial, the knobs, the muted look.
constexpr gfx::TRect BelowIndicator{0, StoreRect.Top, WindowWidth, WindowHeight};

class OutsideChanges : public DisplayFixture {
protected:
    OutsideChanges() {
        Display.ComposeDisplay();
        PassFrame();
        Host = {};
    }
    // Another program sets the volume, and the mixer's event reaches the
    // controller.
    void ChangeVolume(std::uint32_t level) {
        System.ChangeByOtherProgram(0, VolumeId, {level, level});
        Controller.MixerControlChange();
    }
    bool ShowsTheState() {
        return Crop(Display.Buffer(), BelowIndicator) == Crop(FreshComposition(), BelowIndicator);
    }
    // The window's copies of the picture, whole or in part.
    int Copies() const { return Host.Repaints + static_cast<int>(Host.RepaintedRects.size()); }
    const std::uint32_t VolumeId = System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                                    mm::MIXERCONTROL_CONTROLTYPE_VOLUME);
    const std::uint32_t MuteId = System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                                  mm::MIXERCONTROL_CONTROLTYPE_MUTE);
};

TEST_F(OutsideChanges, ABurstDrawsTheFirstAtOnceAndTheNewestAtTheFrameEnd) {
    struct TCase {
        int Changes;
        int CopiesAtOnce;
        int CopiesAfterTheFrame;
    };
    for (const TCase c : {TCase{1, 1, 1}, TCase{2, 1, 2}, TCase{50, 1, 2}}) {
        SCOPED_TRACE(c.Changes);
        Host = {};
        for (int change = 1; change <= c.Changes; ++change)
            ChangeVolume(FullScale / 4 + static_cast<std::uint32_t>(change) * 300);
        EXPECT_EQ(Copies(), c.CopiesAtOnce);
        PassFrame();
        EXPECT_EQ(Copies(), c.CopiesAfterTheFrame);
        EXPECT_TRUE(ShowsTheState()) << "the newest state shows";
        PassFrame();
        EXPECT_EQ(Copies(), c.CopiesAfterTheFrame) << "nothing waits after a burst";
    }
}

TEST_F(OutsideChanges, TheWindowsOwnChangeDrawsAtOnceWithTheOneThatWaits) {
    ChangeVolume(FullScale / 4);
    ChangeVolume(FullScale / 2);
    ASSERT_EQ(Copies(), 1) << "the second waits for the frame's end";
    Controller.ToggleMute();
    EXPECT_TRUE(State().Muted);
    EXPECT_TRUE(ShowsTheState()) << "both changes are drawn at once";
    PassFrame();
    const int copies = Copies();
    EXPECT_EQ(copies, 2) << "and copied together";
    PassFrame();
    EXPECT_EQ(Copies(), copies) << "what waited was drawn with the window's change";
}

// What another program changes is copied where the picture changed: a
// volume change the knob's way and the indicator, a mute the whole dial.
TEST_F(OutsideChanges, EachCopyCoversWhatChangedAndAVolumeChangeNoMore) {
    const struct {
        const char* What;
        std::function<void()> Change;
        bool WithinTheDial; // no bigger than the dial's picture
    } cases[] = {
        {"volume", [this] { ChangeVolume(FullScale / 3); }, true},
        {"mute",
         [this] {
             System.ChangeByOtherProgram(0, MuteId, {1});
             Controller.MixerControlChange();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        PassFrame();
        Host = {};
        const gfx::TBitmap before = Display.Buffer();
        c.Change();
        PassFrame();
        ASSERT_TRUE(ShowsTheState());
        EXPECT_EQ(Host.Repaints, 0);
        ASSERT_EQ(Host.RepaintedRects.size(), 1u);
        const gfx::TRect copied = Host.RepaintedRects[0];
        const gfx::TRect changed = DifferingArea(before, Display.Buffer());
        EXPECT_EQ(gfx::Intersect(copied, changed), changed) << "a change was not copied";
        const int dialArea = Skin.Pictures().ilVolume.Width() * Skin.Pictures().ilVolume.Height();
        EXPECT_EQ(copied.Width() * copied.Height() < dialArea, c.WithinTheDial);
    }
}

} // namespace
} // namespace skintest
