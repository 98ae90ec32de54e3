#pragma once
// A test of the keyboard hook: its own virtual display, the event loop the
// hook is called on, xdotool to type (through XTEST, as a user's keyboard
// would reach the server), and hook procedures that note their calls.

#include "VirtualDisplay.h"
#include "platform/keyboard/Hook.h"
#include "platform/keyboard/KeyData.h"
#include "platform/eventloop/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace keyboard::test {

constexpr auto KeyTimeout = std::chrono::seconds(5);

struct TCall {
    int Code = 0;
    WPARAM Key = 0;
    std::uint32_t Data = 0;
    bool operator==(const TCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TCall& call);

// What a procedure is called with for a key going down (after `wasDown`:
// an auto-repeat) or being released.
TCall Down(int key, std::uint32_t scanCode, bool wasDown = false);
TCall Up(int key, std::uint32_t scanCode);

// The calls of each procedure, in order.
extern std::vector<TCall> FirstCalls;
extern std::vector<TCall> SecondCalls;
LRESULT NoteFirst(int code, WPARAM wParam, LPARAM lParam);
// Answers 1, as a procedure that meant to swallow the key would.
LRESULT NoteSecondAndSwallow(int code, WPARAM wParam, LPARAM lParam);

class KeyboardHook : public ::testing::Test {
protected:
    KeyboardHook();
    ~KeyboardHook() override;

    // Installed for all threads; removed at the end of the test at the
    // latest, before its display goes.
    THookHandle Install(THookProc proc);
    // Runs xdotool with `arguments`, e.g. {"key", "a"}.
    static void Type(const std::vector<std::string>& arguments);
    // Handles events until `calls` holds `count` calls.
    bool WaitForCalls(const std::vector<TCall>& calls, std::size_t count);
    // Handles events for a while, for calls that should not come.
    void Settle();

    support::TVirtualDisplay Display;
    eventloop::TEventLoop Loop;
    std::vector<THookHandle> Installed;
};

} // namespace keyboard::test
