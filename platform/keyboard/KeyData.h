#pragma once
// The key data a keyboard hook procedure receives as lParam: bits 0-15 the
// repeat count, 16-23 the scan code, 30 the previous key state (set when
// the key was down before: an auto-repeat or a release), 31 the transition
// state (set when the key is being released). Bits 24-29 (extended key,
// Alt held) stay clear: X11 does not tell them apart in the same way.

#include "KeyMessage.h"

#include <cstdint>

namespace keyboard {

constexpr std::uint32_t SingleRepeat = 1;
constexpr int ScanCodeShift = 16;
constexpr std::uint32_t ScanCodeMask = 0xFF;
constexpr std::uint32_t PreviousStateBit = 1u << 30;
constexpr std::uint32_t TransitionBit = 1u << 31;

constexpr std::uint32_t KeyData(std::uint32_t scanCode, bool wasDown, bool released) {
    return SingleRepeat | (scanCode & ScanCodeMask) << ScanCodeShift |
           (wasDown || released ? PreviousStateBit : 0) | (released ? TransitionBit : 0);
}

constexpr bool IsKeyRelease(LPARAM keyData) {
    return (static_cast<std::uint32_t>(keyData) & TransitionBit) != 0;
}

} // namespace keyboard
