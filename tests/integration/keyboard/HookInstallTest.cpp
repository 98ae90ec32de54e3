// When the hook cannot be installed, and what becomes of it when the
// display goes away.

#include "HookFixture.h"

#include <cstdlib>
#include <optional>

namespace keyboard::test {
namespace {

constexpr int WH_KEYBOARD_LL = 13;
constexpr std::uint32_t SomeThread = 4242;
constexpr const char* UnservedDisplay = ":32001";

enum class TDisplayName { Served, Unset, Empty, Gone };

struct TRefusalRow {
    const char* Name;
    int HookType;
    THookProc Proc;
    std::uint32_t Thread;
    TDisplayName Display;
};

const TRefusalRow Refusals[] = {
    {"the low-level hook type", WH_KEYBOARD_LL, NoteFirst, AllThreads, TDisplayName::Served},
    {"no procedure", WH_KEYBOARD, nullptr, AllThreads, TDisplayName::Served},
    {"a single thread", WH_KEYBOARD, NoteFirst, SomeThread, TDisplayName::Served},
    {"no DISPLAY (a pure Wayland session)", WH_KEYBOARD, NoteFirst, AllThreads,
     TDisplayName::Unset},
    {"an empty DISPLAY", WH_KEYBOARD, NoteFirst, AllThreads, TDisplayName::Empty},
    {"a display nobody serves", WH_KEYBOARD, NoteFirst, AllThreads, TDisplayName::Gone},
};

void NameDisplay(TDisplayName name, const std::string& served) {
    switch (name) {
    case TDisplayName::Served:
        setenv("DISPLAY", served.c_str(), 1);
        break;
    case TDisplayName::Unset:
        unsetenv("DISPLAY");
        break;
    case TDisplayName::Empty:
        setenv("DISPLAY", "", 1);
        break;
    case TDisplayName::Gone:
        // Far above the numbers the test displays take (they take the
        // lowest free one), so no other test's display can answer.
        setenv("DISPLAY", UnservedDisplay, 1);
        break;
    }
}

TEST_F(KeyboardHook, RefusesWhatItCannotObserve) {
    for (const TRefusalRow& row : Refusals) {
        NameDisplay(row.Display, Display.Name());
        EXPECT_EQ(SetWindowsHookEx(row.HookType, row.Proc, nullptr, row.Thread), NoHook)
            << row.Name;
    }
}

// Only a desktop without an X11 display makes every later try fail too.
TEST_F(KeyboardHook, IsAvailableOnlyWhereAnX11DisplayAnswers) {
    const std::pair<TDisplayName, bool> rows[] = {{TDisplayName::Served, true},
                                                  {TDisplayName::Unset, false},
                                                  {TDisplayName::Empty, false},
                                                  {TDisplayName::Gone, false}};
    for (const auto& [name, available] : rows) {
        NameDisplay(name, Display.Name());
        EXPECT_EQ(HookAvailable(), available) << static_cast<int>(name);
    }
    setenv("DISPLAY", Display.Name().c_str(), 1);
}

TEST_F(KeyboardHook, KeepsTheProgramRunningWhenTheDisplayGoesAway) {
    const THookHandle hook = Install(NoteFirst);
    ASSERT_NE(hook, NoHook);
    Display.Stop();
    Settle();
    EXPECT_TRUE(FirstCalls.empty());
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
}

} // namespace
} // namespace keyboard::test
