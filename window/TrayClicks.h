#pragma once
// Tells a single click on the tray icon from a double one: the first click
// starts the double-click timer, a second one before it fires marks the
// pair as a double click, and the timer's tick settles which it was.

#include "platform/vcl/Timer.h"

#include <functional>

namespace window {

class TTrayClicks {
public:
    // `settled` runs once per single or double click, from the timer.
    TTrayClicks(vcl::TTimer& tmDoubleClick, std::function<void(bool doubleClick)> settled);

    // Every click on the icon, the second of a double click included.
    void TrayClick();
    // The double-click timer's tick.
    void tmDoubleClickTimer();

    bool DoubleClickPending() const { return FDoubleClickPending; }

private:
    vcl::TTimer& FTimer;
    std::function<void(bool)> FSettled;
    bool FDoubleClickPending = false;
};

} // namespace window
