// The window as it first shows: its size, its place, its outline and its
// tray icon.

#include "KorvaneOnDesktop.h"

#include "Wait.h"

namespace e2e {
namespace {

using WindowOnDesktop = KorvaneOnDesktop;

TEST_F(WindowOnDesktop, StandsAtTheBottomRightOfTheWorkAreaAboveTheTrayStrip) {
    const std::optional<TRect> workArea = Desktop.Screen().WorkArea();
    ASSERT_TRUE(workArea);
    // Without a reserved strip the work area would reach the screen's bottom, and the position
    // check below could not tell the two apart.
    ASSERT_LT(workArea->Bottom(), Desktop.Screen().Bounds().Bottom()) << "no strip is reserved";
    EXPECT_EQ(Window.Area, (TRect{workArea->Right() - WindowWidth,
                                  workArea->Bottom() - WindowHeight, WindowWidth, WindowHeight}));
}

// The body is a rectangle and the dial below it a circle; around the
// circle the desktop shows through.
TEST_F(WindowOnDesktop, ShowsTheDesktopAroundTheDial) {
    struct TCase {
        TPoint Point;
        bool Desktop;
    };
    // True means the desktop's colour is expected. The first four points are the body's corners,
    // the next two lie on the dial's middle column, and the rest come in pairs left and right of
    // the circle.
    const TCase cases[] = {
        {{0, 0}, false},    {{79, 0}, false},   {{0, 93}, false},  {{79, 93}, false},
        {{40, 131}, false}, {{40, 100}, false}, {{0, 133}, true},  {{79, 133}, true},
        {{2, 125}, true},   {{77, 125}, true},  {{10, 132}, true}, {{70, 132}, true},
        {{1, 115}, true},   {{78, 115}, true},
    };
    // One grab serves all points, so they are judged on the same picture.
    const TPicture picture = Grab(WholeWindow);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at (" << c.Point.X << "," << c.Point.Y << ")");
        EXPECT_EQ(picture.At(c.Point.X, c.Point.Y) == support::DesktopColour, c.Desktop);
    }
}

TEST_F(WindowOnDesktop, PutsItsIconInTheTrayStrip) {
    const TRect workArea = *Desktop.Screen().WorkArea();
    std::optional<TWindow> icon;
    const bool shown = support::WaitUntil(
        [&] {
            // A window counts only if it starts at or below the work area's bottom and its pixels
            // are not all alike. An icon window not yet painted is therefore passed over and
            // looked at again on the next poll.
            for (const TWindow& window : OtherWindows())
                if (window.Area.Top >= workArea.Bottom() &&
                    !Desktop.Screen().Grab(window.Area).IsUniform())
                    icon = window;
            return icon.has_value();
        },
        ShowTimeout);
    ASSERT_TRUE(shown) << "no painted icon of the program in the tray";
    // The poll checked only the icon's top; this makes sure it does not run off the bottom of the
    // screen.
    EXPECT_LE(icon->Area.Bottom(), Desktop.Screen().Bounds().Bottom());
}

} // namespace
} // namespace e2e
