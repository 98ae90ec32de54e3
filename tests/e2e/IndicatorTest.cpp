// The indicator names what the pointer is over, scrolls a name too long
// for it, and goes back to its idle text when the pointer leaves.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

namespace e2e {
namespace {

// Away from the window, on the bare desktop.
constexpr TPoint FarAway{-400, -300};
constexpr TPoint OverDial{39, 105};
// Several ticks of the indicator, which scrolls every 200 ms.
constexpr auto StandStill = 1s;

class IndicatorOnDesktop : public KorvaneOnDesktop {
protected:
    void SetUp() override {
        KorvaneOnDesktop::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(support::WaitUntil([&] { return !Shown().IsUniform(); }, ReactTimeout))
            << "the indicator shows no idle text";
        Idle = Shown();
    }

    TPicture Shown() const { return Grab(IndicatorText); }

    // Waits until the indicator shows something other than `before`.
    bool ChangesFrom(std::initializer_list<const TPicture*> before,
                     std::chrono::milliseconds timeout = ReactTimeout) const {
        return support::WaitUntil(
            [&] {
                const TPicture now = Shown();
                for (const TPicture* old : before)
                    if (now == *old) return false;
                return true;
            },
            timeout);
    }

    TPicture Idle;
};

TEST_F(IndicatorOnDesktop, NamesWhatThePointerIsOverAndScrollsALongName) {
    MoveTo(MinimizeButton);
    ASSERT_TRUE(ChangesFrom({&Idle})) << "hovering Minimize does not change the indicator";
    const TPicture minimize = Shown();
    EXPECT_FALSE(ChangesFrom({&minimize}, StandStill)) << "the short name moves";

    MoveTo(OverDial);
    ASSERT_TRUE(ChangesFrom({&Idle, &minimize}))
        << "hovering the dial shows the same as hovering Minimize";
    const TPicture dial = Shown();
    EXPECT_TRUE(ChangesFrom({&Idle, &minimize, &dial})) << "the dial's long name does not scroll";
}

// The short idle text set while the dial's long name scrolls is shown from
// its start, not cut at the position the long one left behind.
TEST_F(IndicatorOnDesktop, ShowsTheIdleTextWholeWhenThePointerLeavesALongName) {
    MoveTo(OverDial);
    ASSERT_TRUE(ChangesFrom({&Idle})) << "hovering the dial does not change the indicator";
    const TPicture dial = Shown();
    ASSERT_TRUE(ChangesFrom({&Idle, &dial})) << "the dial's long name does not scroll";

    MoveTo(FarAway);
    EXPECT_TRUE(support::WaitUntil([&] { return Shown() == Idle; }, ReactTimeout))
        << "the indicator does not show its idle text whole";
}

} // namespace
} // namespace e2e
