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
    static void PassFrame() {
        std::this_thread::sleep_for(eventloop::DisplayFrame() + std::chrono::milliseconds(2));
        vcl::TApplication::Instance()->ProcessMessages();
    }
    const std::uint32_t VolumeId = System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                                    mm::MIXERCONTROL_CONTROLTYPE_VOLUME);
};

TEST_F(OutsideChanges, ABurstDrawsTheFirstAtOnceAndTheNewestAtTheFrameEnd) {
    struct TCase {
        int Changes;
        int RepaintsAtOnce;
        int RepaintsAfterTheFrame;
    };
    for (const TCase c : {TCase{1, 1, 1}, TCase{2, 1, 2}, TCase{50, 1, 2}}) {
        SCOPED_TRACE(c.Changes);
        Host = {};
        for (int change = 1; change <= c.Changes; ++change)
            ChangeVolume(FullScale / 4 + static_cast<std::uint32_t>(change) * 300);
        EXPECT_EQ(Host.Repaints, c.RepaintsAtOnce);
        PassFrame();
        EXPECT_EQ(Host.Repaints, c.RepaintsAfterTheFrame);
        EXPECT_TRUE(ShowsTheState()) << "the newest state shows";
        PassFrame();
        EXPECT_EQ(Host.Repaints, c.RepaintsAfterTheFrame) << "nothing waits after a burst";
    }
}

TEST_F(OutsideChanges, TheWindowsOwnChangeDrawsAtOnceWithTheOneThatWaits) {
    ChangeVolume(FullScale / 4);
    ChangeVolume(FullScale / 2);
    ASSERT_EQ(Host.Repaints, 1) << "the second waits for the frame's end";
    Controller.ToggleMute();
    EXPECT_TRUE(State().Muted);
    EXPECT_TRUE(ShowsTheState()) << "both changes show at once";
    const int repaints = Host.Repaints;
    PassFrame();
    EXPECT_EQ(Host.Repaints, repaints) << "what waited was drawn with the window's change";
}

} // namespace
} // namespace skintest
