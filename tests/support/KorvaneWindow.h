#pragma once
// What a user sees of korvane's main window, as the end-to-end tests and
// the whole-program benchmark look for it on the screen.

#include "XScreen.h"

namespace support {

constexpr int KorvaneWidth = 80;
constexpr int KorvaneHeight = 134;
// The dial with its knob below the body, in window pixels.
constexpr TRect KorvaneDial{0, 54, 80, 80};

// The main window is the program's only one of its size.
inline bool IsKorvaneMainWindow(const TWindow& window) {
    return window.Area.Width == KorvaneWidth && window.Area.Height == KorvaneHeight;
}

} // namespace support
