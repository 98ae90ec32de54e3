/*
 * Asks for a tray at each call, so nothing is remembered between calls.
 */
#include "TrayFallback.h"

#include "platform/vcl/TrayIcon.h"

namespace window {

void HideToTray(vcl::TForm& form) {
    if (vcl::TTrayIcon::TrayAvailable())
        form.Hide();
    else
        form.Minimize();
}

} // namespace window
