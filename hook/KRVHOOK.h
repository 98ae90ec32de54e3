#pragma once
// The keyboard-hook library's two exports (libKRVHOOK.so). The program
// links against it for SetMainHandle and loads it again by file name for
// the address of KeyboardProc, which it installs as the keyboard hook.

#include "platform/keyboard/KeyMessage.h"

#include <cstdint>

// Everything else in the library stays hidden (KRVHOOK.map).
#define KRVHOOK_API __attribute__((visibility("default")))

extern "C" {

// Sends the key event to the window stored by SetMainHandle: WM_KEYUP when
// bit 31 of the key data is set, otherwise WM_KEYDOWN, with the virtual-key
// code and the key data unchanged. Codes below 0 send nothing. Answers the
// next hook's result, 0: the hook host passes every event on by itself.
KRVHOOK_API keyboard::LRESULT KeyboardProc(int code, keyboard::WPARAM wParam,
                                           keyboard::LPARAM lParam);

// Stores `handle` (an X window id) in the shared block for every process
// that has the library loaded. False when this process has no block.
KRVHOOK_API bool SetMainHandle(std::uint32_t handle);
}
