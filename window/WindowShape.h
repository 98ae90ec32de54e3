#pragma once
// The window's outline and where it stands on the screen at start-up.

#include "platform/vcl/Types.h"

#include <cstdint>
#include <optional>

namespace window {

// The rectangle of the body united with the dial's ellipse, row by row as
// the body picture draws it, so no key colour shows at the rim.
vcl::TRegion WindowRegion();

struct TWindowPlace {
    int Left = 0;
    int Top = 0;
};

// A stored coordinate, or the bottom-right of the work area (of the screen
// when the desktop names none) when unreadable; then a negative one becomes
// 0 and one past the screen's far edge becomes the screen's size less the
// window's.
TWindowPlace PlaceFromSettings(std::optional<std::int32_t> storedX,
                               std::optional<std::int32_t> storedY, vcl::TRect screen,
                               std::optional<vcl::TRect> workArea, int width, int height);

// Where a window shown again from the tray stands: where it was, or
// centred above the last tray click; kept whole on the screen.
TWindowPlace RestorePlace(TWindowPlace current, bool storePosition, int clickX, int clickY,
                          vcl::TRect screen, int width, int height);

// The free edition's place: at the screen's right edge (not the work
// area's), its bottom on the work area's bottom, or on the screen's where
// that is unknown or would put the window off the screen.
TWindowPlace FreeEditionPlace(vcl::TRect screen, std::optional<vcl::TRect> workArea, int width,
                              int height);

} // namespace window
