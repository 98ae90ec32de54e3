// A key that reaches no program at all, on a display where nothing else
// happens: the server holds recorded events back until it next sends
// something to some client, and the hook must see to that itself. The key
// comes straight through XTEST on a connection that asks nothing else,
// where xdotool's own questions would flush the server.

#include "HookFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace keyboard::test {
namespace {

constexpr int A = 65;
constexpr std::uint32_t AScan = 30;

TEST_F(KeyboardHook, ReportsAKeyThatNoProgramReceives) {
    ::Display* keyboard = XOpenDisplay(nullptr);
    ASSERT_NE(keyboard, nullptr);
    // Auto-repeats held back would fill the server's buffer and so flush it.
    XAutoRepeatOff(keyboard);
    const KeyCode a = XKeysymToKeycode(keyboard, XK_a);
    XSync(keyboard, False);
    ASSERT_NE(Install(NoteFirst), NoHook);

    XTestFakeKeyEvent(keyboard, a, True, CurrentTime);
    XFlush(keyboard);
    EXPECT_TRUE(WaitForCalls(FirstCalls, 1));
    XTestFakeKeyEvent(keyboard, a, False, CurrentTime);
    XFlush(keyboard);
    EXPECT_TRUE(WaitForCalls(FirstCalls, 2));
    EXPECT_EQ(FirstCalls, (std::vector<TCall>{Down(A, AScan), Up(A, AScan)}));
    // Closing asks the server a question, so only after the calls.
    XCloseDisplay(keyboard);
}

} // namespace
} // namespace keyboard::test
