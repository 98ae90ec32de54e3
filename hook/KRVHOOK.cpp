#include "KRVHOOK.h"

#include "HookBlock.h"

#include "platform/keyboard/KeyData.h"
#include "platform/keyboard/KeyMessageSender.h"

namespace {

// Mapped when the library is loaded into a process, released when it is
// unloaded from it.
krvhook::TSharedBlock Block;

// What the end of the chain of hooks answers. The host calls every
// installed hook itself, so there is nothing further to call from here.
constexpr keyboard::LRESULT NextHookResult = 0;

} // namespace

extern "C" {

keyboard::LRESULT KeyboardProc(int code, keyboard::WPARAM wParam, keyboard::LPARAM lParam) {
    if (code >= 0) {
        const std::uint32_t message =
            keyboard::IsKeyRelease(lParam) ? keyboard::WM_KEYUP : keyboard::WM_KEYDOWN;
        keyboard::SendKeyMessage(Block.MainWindow(), message, wParam, lParam);
    }
    return NextHookResult;
}

bool SetMainHandle(std::uint32_t handle) {
    return Block.SetMainWindow(handle);
}
}
