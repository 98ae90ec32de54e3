#pragma once
// A window hidden to the tray comes back from the tray icon; on a desktop
// without a tray it would be lost, so there it goes to the taskbar instead.

#include "platform/vcl/Form.h"

namespace window {

// Said once at start-up where the desktop has no tray.
constexpr const char* NoTrayText = "No tray";
constexpr const char* NoTrayMessage =
    "the desktop has no system tray: the window minimizes to the taskbar";

// Hides the window to the tray, or iconifies it where there is none.
void HideToTray(vcl::TForm& form);

} // namespace window
