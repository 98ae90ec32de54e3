// Installing and removing hooks: every installed procedure sees every key
// whatever the others answer, a removed one is not called again, and the
// last removal ends the observation.

#include "HookFixture.h"

#include <filesystem>

namespace keyboard::test {
namespace {

constexpr int A = 65, B = 66;
constexpr std::uint32_t AScan = 30, BScan = 48;

std::size_t OpenDescriptors() {
    const std::filesystem::directory_iterator folder("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(folder), end(folder)));
}

TEST_F(KeyboardHook, CallsEveryInstalledHookUntilItIsRemoved) {
    const std::size_t descriptorsBefore = OpenDescriptors();
    const THookHandle first = Install(NoteFirst);
    const THookHandle second = Install(NoteSecondAndSwallow);
    ASSERT_NE(first, NoHook);
    ASSERT_NE(second, NoHook);
    ASSERT_NE(first, second);

    Type({"key", "a"});
    ASSERT_TRUE(WaitForCalls(FirstCalls, 2));
    const std::vector<TCall> typedA{Down(A, AScan), Up(A, AScan)};
    EXPECT_EQ(FirstCalls, typedA);
    EXPECT_EQ(SecondCalls, typedA);

    EXPECT_TRUE(UnhookWindowsHookEx(first));
    EXPECT_FALSE(UnhookWindowsHookEx(first));
    Type({"key", "b"});
    ASSERT_TRUE(WaitForCalls(SecondCalls, 4));
    Settle();
    EXPECT_EQ(FirstCalls, typedA);
    EXPECT_EQ(SecondCalls.back(), Up(B, BScan));

    EXPECT_TRUE(UnhookWindowsHookEx(second));
    // Its two connections to the display are closed.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

THookHandle SelfRemoving = NoHook;

LRESULT NoteFirstAndRemoveItself(int code, WPARAM wParam, LPARAM lParam) {
    NoteFirst(code, wParam, lParam);
    UnhookWindowsHookEx(SelfRemoving);
    return 0;
}

TEST_F(KeyboardHook, AHookMayRemoveItselfWhileItIsCalled) {
    SelfRemoving = Install(NoteFirstAndRemoveItself);
    ASSERT_NE(SelfRemoving, NoHook);
    Type({"key", "a", "b"});
    ASSERT_TRUE(WaitForCalls(FirstCalls, 1));
    Settle();
    EXPECT_EQ(FirstCalls, std::vector<TCall>{Down(A, AScan)});

    // The observation ended with it and starts again.
    ASSERT_NE(Install(NoteSecondAndSwallow), NoHook);
    Type({"key", "b"});
    ASSERT_TRUE(WaitForCalls(SecondCalls, 2));
    EXPECT_EQ(SecondCalls, (std::vector<TCall>{Down(B, BScan), Up(B, BScan)}));
    EXPECT_EQ(FirstCalls.size(), 1u);
}

} // namespace
} // namespace keyboard::test
