// What the hook procedure is called with for keys typed on the desktop:
// the virtual-key code, and key data with the scan code (the kernel's key
// number, the PC scan code on the main block), the previous key state and
// the transition.

#include "HookFixture.h"

#include <chrono>

namespace keyboard::test {
namespace {

struct TKeyRow {
    const char* Name; // as xdotool names it
    int VirtualKey;
    std::uint32_t ScanCode;
};

constexpr TKeyRow Keys[] = {
    {"a", 65, 30},      {"z", 90, 44},       {"m", 77, 50},         {"n", 78, 49},
    {"0", 48, 11},      {"9", 57, 10},       {"F1", 112, 59},       {"F4", 115, 62},
    {"F12", 123, 88},   {"Shift_L", 16, 42}, {"Control_L", 17, 29}, {"Alt_L", 18, 56},
    {"Return", 13, 28}, {"Escape", 27, 1},   {"space", 32, 57},     {"Tab", 9, 15},
    {"Left", 37, 105},  {"Delete", 46, 111},
};

constexpr int Ctrl = 17, Shift = 16, M = 77;
constexpr std::uint32_t CtrlScan = 29, ShiftScan = 42, MScan = 50;

// Held past the server's auto-repeat delay (660 ms) for a few repeats.
constexpr auto HoldTime = std::chrono::milliseconds(1000);
constexpr std::size_t LeastRepeats = 3;

TEST_F(KeyboardHook, ReportsEachKeyWithItsVirtualKeyCodeAndScanCode) {
    ASSERT_NE(Install(NoteFirst), NoHook);
    std::vector<std::string> typing{"key"};
    std::vector<TCall> expected;
    for (const TKeyRow& key : Keys) {
        typing.push_back(key.Name);
        expected.push_back(Down(key.VirtualKey, key.ScanCode));
        expected.push_back(Up(key.VirtualKey, key.ScanCode));
    }
    Type(typing);
    ASSERT_TRUE(WaitForCalls(FirstCalls, expected.size()));
    Settle();
    EXPECT_EQ(FirstCalls, expected);
}

struct TSequenceRow {
    const char* Name;
    std::vector<std::string> Typing;
    std::vector<TCall> Expected;
};

TEST_F(KeyboardHook, ReportsModifiersAndKeysInTheOrderTheyReachTheServer) {
    const TSequenceRow rows[] = {
        {"a hotkey let go key first",
         {"keydown", "ctrl+shift+m", "keyup", "m", "keyup", "shift", "keyup", "ctrl"},
         {Down(Ctrl, CtrlScan), Down(Shift, ShiftScan), Down(M, MScan), Up(M, MScan),
          Up(Shift, ShiftScan), Up(Ctrl, CtrlScan)}},
        // xdotool's own combination lets go of the modifiers before the key.
        {"xdotool key ctrl+shift+m",
         {"key", "ctrl+shift+m"},
         {Down(Ctrl, CtrlScan), Down(Shift, ShiftScan), Down(M, MScan), Up(Shift, ShiftScan),
          Up(Ctrl, CtrlScan), Up(M, MScan)}},
    };
    ASSERT_NE(Install(NoteFirst), NoHook);
    for (const TSequenceRow& row : rows) {
        FirstCalls.clear();
        Type(row.Typing);
        ASSERT_TRUE(WaitForCalls(FirstCalls, row.Expected.size())) << row.Name;
        Settle();
        EXPECT_EQ(FirstCalls, row.Expected) << row.Name;
    }
}

TEST_F(KeyboardHook, MarksAutoRepeatedKeyDownsAsPreviouslyDown) {
    const TKeyRow& a = Keys[0];
    ASSERT_NE(Install(NoteFirst), NoHook);
    Type({"keydown", a.Name});
    Loop.RunFor(HoldTime);
    Type({"keyup", a.Name});
    ASSERT_TRUE(Loop.RunUntil(
        [&] { return !FirstCalls.empty() && FirstCalls.back() == Up(a.VirtualKey, a.ScanCode); },
        std::chrono::duration_cast<std::chrono::milliseconds>(KeyTimeout)));
    ASSERT_GE(FirstCalls.size(), LeastRepeats + 2);
    EXPECT_EQ(FirstCalls.front(), Down(a.VirtualKey, a.ScanCode));
    for (std::size_t i = 1; i + 1 < FirstCalls.size(); ++i)
        EXPECT_EQ(FirstCalls[i], Down(a.VirtualKey, a.ScanCode, true)) << "call " << i;
}

} // namespace
} // namespace keyboard::test
