/*
 * Hook procedures append their arguments to two global lists, which tests compare with calls built
 * by Down and Up. The procedures are free functions that cannot reach the fixture, so the lists
 * are global and its constructor empties them for each test. Calls arrive while the event loop
 * runs, so a test installs, types, then waits or settles before comparing.
 */
#include "HookFixture.h"

#include "ChildProcess.h"

#include <iomanip>

namespace keyboard::test {
namespace {

constexpr auto SettleTime = std::chrono::milliseconds(200);

} // namespace

std::vector<TCall> FirstCalls;
std::vector<TCall> SecondCalls;

std::ostream& operator<<(std::ostream& out, const TCall& call) {
    return out << "{code " << call.Code << ", key " << call.Key << ", data 0x" << std::hex
               << std::setw(8) << std::setfill('0') << call.Data << std::dec << "}";
}

TCall Down(int key, std::uint32_t scanCode, bool wasDown) {
    return {HC_ACTION, static_cast<WPARAM>(key), KeyData(scanCode, wasDown, false)};
}

TCall Up(int key, std::uint32_t scanCode) {
    // A release always reports the key as previously down, with the transition flag set.
    return {HC_ACTION, static_cast<WPARAM>(key), KeyData(scanCode, true, true)};
}

LRESULT NoteFirst(int code, WPARAM wParam, LPARAM lParam) {
    FirstCalls.push_back({code, wParam, static_cast<std::uint32_t>(lParam)});
    return 0;
}

LRESULT NoteSecondAndSwallow(int code, WPARAM wParam, LPARAM lParam) {
    SecondCalls.push_back({code, wParam, static_cast<std::uint32_t>(lParam)});
    return 1;
}

KeyboardHook::KeyboardHook() {
    FirstCalls.clear();
    SecondCalls.clear();
}

KeyboardHook::~KeyboardHook() {
    // Hooks a test has already removed are still listed; removing one again merely answers false.
    for (const THookHandle hook : Installed)
        UnhookWindowsHookEx(hook);
}

THookHandle KeyboardHook::Install(THookProc proc) {
    const THookHandle hook = SetWindowsHookEx(WH_KEYBOARD, proc, nullptr, AllThreads);
    if (hook != NoHook) Installed.push_back(hook);
    return hook;
}

void KeyboardHook::Type(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(support::RunProgram(command)) << "xdotool " << arguments.front() << " failed";
}

bool KeyboardHook::WaitForCalls(const std::vector<TCall>& calls, std::size_t count) {
    return Loop.RunUntil([&] { return calls.size() >= count; },
                         std::chrono::duration_cast<std::chrono::milliseconds>(KeyTimeout));
}

void KeyboardHook::Settle() {
    Loop.RunFor(SettleTime);
}

} // namespace keyboard::test
