#pragma once
// The desktop: screen and work-area rectangles, pointer buttons, timings.

#include "Types.h"

#include <optional>

namespace vcl {

TRect ScreenRect();
// The screen less panels and docks; none when the desktop does not say.
std::optional<TRect> WorkAreaRect();
// Whether the left button is down now.
bool LeftButtonIsDown();
// The desktop's double-click interval in milliseconds.
int DesktopDoubleClickInterval();

} // namespace vcl
